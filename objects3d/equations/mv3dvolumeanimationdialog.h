// mv3dvolumeanimationdialog: "Adjust Volume" (template 5123), the tool
// window of a volume of revolution. A combo box chooses what it moves:
// the angle the solid is turned through ("Volume") or the area's number
// of divisions. Two auto-repeat buttons (and the Up and Down keys) step
// it; a value typed into the edit is applied when the edit loses the
// focus. For the angle, "Animate" sets up an automatic animation
// ("Automatic - Repeat" or "Automatic - Up/Down" between a start and a
// finish) run by timer 5151 every (10 - speed) x 20 ms in 3-degree steps:
// the down button starts it, the up button stops it.
//
// Start and finish are in the window's angle unit (the page's at its
// first calculation), converted when the page's unit changes. Every step
// redraws the page's Direct3D view at once, on the page's device of the
// moment. The volume owns the window and stores it; a window read from a
// page stays closed until the volume's tool is opened, and then starts
// again an animation that was running.
#pragma once

#include <cstdint>

#include "platform/owl/TResId.h"
#include "ui/mvanimationwindow.h"

class mv3dvolumeobject;
class mvbutton;
class mvequationeditcontrol;
class TButton;
class TComboBox;
class TMVantaMDIDirectX3dGraphChild;

class mv3dvolumeanimationdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5123;
    static constexpr int AnimateId = 8040;
    static constexpr int StepDownId = 8041; // manual: one step down; automatic: start
    static constexpr int StepUpId = 8042;   // manual: one step up; automatic: stop
    static constexpr int QuantityId = 8043;
    static constexpr int ValueId = 8044;
    static constexpr UINT_PTR TimerId = 5151;
    static constexpr int DivisionsStringId = 16246;
    static constexpr int TextLimit = 255;
    // Mode bits: one of the three ways, and whether the angle is moved.
    enum : int32_t {
        MODE_MANUAL = 0x1,
        MODE_REPEAT = 0x2,
        MODE_UP_DOWN = 0x4,
        MODE_WAYS = 0x7,
        MODE_ANGLE = 0x20,
    };
    // Angle units (those of the page grid).
    enum : int32_t { DEGREES = 0, RADIANS = 1 };
    static constexpr int32_t FewestSpeed = 1;
    static constexpr int32_t MostSpeed = 10;

    // transfer: the volume's record of the combo box and the edit.
    mv3dvolumeanimationdialog(mv3dvolumeobject* volume, TWindow* parent, void* transfer,
                              TResId resId = ResourceId, TModule* module = nullptr);
    explicit mv3dvolumeanimationdialog(StreamableInit);

    void SetupWindow() override;
    // Up and Down act as the step buttons, moving the focus to them.
    bool PreProcessMsg(MSG& msg) override;

    // Start 0 and finish a full turn in the unit.
    void SetAngleUnit(int32_t unit);
    // From the old unit to the other one, start and finish converted.
    void ConvertAngleUnit(int32_t oldUnit);
    // The edit shows the volume's value (an angle, or the divisions).
    void ShowValue();
    // (10 - speed) x 20 ms.
    UINT TimerPeriod() const;

    // 8041 (and Down): a step down, or the automatic animation started.
    void StepDownOrStart();
    // 8042 (and Up): a step up, or the automatic animation stopped.
    void StepUpOrStop();
    // 8040: "Animation Setup".
    void CmAnimate();
    void ApplyTypedValue();
    void ChooseQuantity();

    double start = 0.0;
    double finish = 6.283185308;
    int32_t speed = 5;
    int32_t mode = MODE_MANUAL;
    int32_t running = 0;
    int32_t direction = 1; // up and down: 1 up, 0 down
    int32_t angleUnit = RADIANS;

    DECLARE_STREAMER(mv3dvolumeanimationdialog, 1);

protected:
    void EvTimer(UINT timerId);
    LRESULT EvRepeatStep(WPARAM id, LPARAM);

private:
    mv3dvolumeobject* GetVolume() const;
    TMVantaMDIDirectX3dGraphChild* Get3dPage() const;
    bool IsManualOrDivisions() const;
    double ToRadians(double value) const;
    // A step of the volume on the page's device, then the page redrawn.
    void Animate(int action, double value);
    void Redraw() const;
    void UpdateIcons() const;

    TComboBox* quantity_;
    mvequationeditcontrol* value_;
    mvbutton* stepUp_;
    mvbutton* stepDown_;
    TButton* animate_;

    DECLARE_RESPONSE_TABLE(mv3dvolumeanimationdialog);
};
