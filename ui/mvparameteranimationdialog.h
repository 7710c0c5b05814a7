// mvparameteranimationdialog: the "Adjust Parameter" tool window (template
// 5072) of an object with one animated parameter (a point's place on a
// curve, a radius, a gradient, a number of terms). It shows the parameter's
// value and step as typed mathematics; two auto-repeat buttons step the
// parameter down and up, and "Animate" opens the "Animation Setup" dialog.
// In an automatic mode the buttons start and stop timer 5151, which moves
// the parameter through its range (mvanimationrange). Every change goes
// through the object (mvaxisobject::AdjustStep on parameter 0), which
// recalculates and redraws itself and its dependants; the window then has
// the page repainted.
//
// The object owns the window (mvanimationwindowslot) and passes its own
// value and step texts as the transfer record, so the window's edits write
// straight into the object. The window is stored with the object; one read
// while its animation ran starts again when it is next shown. Angle
// parameters keep their range in the page's angle unit, which the object
// converts (ConvertAngleUnits) when the page's unit changes.
//
// The buttons show their icons with BM_SETIMAGE: this platform never uses
// visual styles, so no image lists are made.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/owl/TResId.h"
#include "ui/mvanimationrange.h"
#include "ui/mvanimationwindow.h"

class mvbutton;
class mvequationeditcontrol;
class TButton;

class mvparameteranimationdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5072;
    static constexpr int AnimateId = 7274;
    static constexpr int StepDownId = 7280; // manual: one step down; automatic: start
    static constexpr int StepUpId = 7281;   // manual: one step up; automatic: stop
    static constexpr int ParameterNameId = 7282;
    static constexpr int ValueId = 7283;
    static constexpr int StepId = 7284;
    static constexpr UINT_PTR TimerId = 5151;
    static constexpr int ParameterStringId = 16247;
    static constexpr int TextLimit = 255;
    // Angle units of SetDefaultRange and ConvertAngleUnits.
    static constexpr int Degrees = 0;
    static constexpr int Radians = 1;
    // ConvertAngleUnits modes.
    static constexpr int DegreesToRadians = 0;
    static constexpr int RadiansToDegrees = 1;

    // texts: the object's value and step texts, the transfer record.
    mvparameteranimationdialog(mvaxisobject* object, TWindow* parent, mvequationstringpair* texts,
                               TResId resId = ResourceId, TModule* module = nullptr);
    // For reading: no object, no page.
    explicit mvparameteranimationdialog(StreamableInit);

    void SetupWindow() override;
    // The arrow keys: Left and Right divide and multiply the step by 10 (not
    // while an edit has the focus), Up and Down step up and down.
    bool PreProcessMsg(MSG& msg) override;

    // Has the page repaint (unless the application draws objects straight
    // onto the page); 0 when the parent is no page window.
    virtual int RefreshPage();
    // Button 7281: one step up, or stops the animation.
    virtual void StepForwardOrStop();
    // Button 7280: one step down, or starts the animation from the start.
    virtual void StepBackOrStart();

    // Start 0 and the flags; finish 10 and step 1, or for an angle
    // (mvanimationrange::ANGLE) a full turn by sixteenths in radians (unit
    // Radians), else 360 by 4; a whole-number parameter's values truncated.
    void SetDefaultRange(int flags, int angleUnit);
    // For an angle parameter: start, finish and step into radians
    // (DegreesToRadians) or degrees. Returns mode.
    int ConvertAngleUnits(int mode);
    // The edits show the object's value and step.
    void ShowObjectTexts();
    // The button icons of the present mode.
    void UpdateButtonImages();
    // "Animate": the set-up dialog over the range, then its choices.
    void CmAnimate();
    // Leaving an edit: the typed texts go into the object, which takes them.
    void ApplyEditTexts();

    mvstring parameterName;
    mvanimationrange range;
    int32_t running = 0;   // 1 while the automatic timer runs
    int32_t direction = 1; // up and down: 1 forward (adding the step), 0 back

    DECLARE_STREAMER(mvparameteranimationdialog, 1);

protected:
    // Moves the parameter (mode mvaxisobject::ANIMATE_...) through the
    // object on the page. Windows of other objects drive their own.
    virtual void Animate(int mode, double value);
    // Whether the buttons, timer and texts have something to act on.
    bool CanAnimate() const { return object_ != nullptr && GetPage() != nullptr; }
    // After a change: the texts, the page and its status text.
    void ShowChange();
    void StartTimer();

    void EvTimer(UINT timerId);
    LRESULT EvRepeatStep(WPARAM id, LPARAM);

private:
    bool IsAngle() const { return (range.flags & mvanimationrange::ANGLE) != 0; }

    mvequationeditcontrol* valueEdit_ = nullptr;
    mvequationeditcontrol* stepEdit_ = nullptr;
    mvbutton* stepDownButton_ = nullptr;
    mvbutton* stepUpButton_ = nullptr;
    TButton* animateButton_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvparameteranimationdialog);
};
