// mvmultiparameteranimationdialog: the "Adjust Parameter" tool window
// (template 5146) of an object with several animated parameters (a
// circle's radius, start angle and sweep angle). A combo box chooses the
// current parameter, whose value shows in an edit (typed values are applied
// on leaving it or on Enter) and whose step the object keeps. Each parameter
// has its own range, mode and speed (mvmultiparameteranimationsettings, set
// up with "Animate"); the parameters are started, paused and stopped one by
// one or all together, and timer 5152 (every 10 ms, from the set-up until the
// window closes) moves each animating parameter every 11 - speed ticks.
// Manual parameters step with the current parameter's buttons.
//
// Angles: the object's values, the ranges and the stored records are in
// radians whatever the page's angle unit; texts show degrees on a page in
// degrees, and typed angles are taken in the page's unit. So an angle
// parameter sweeps its whole range in either unit.
//
// Like mvparameteranimationdialog, the window belongs to its object
// (mvanimationwindowslot); the object passes a combo record of its
// parameter names with the value and step texts (mvparametercombotransfer)
// and, before showing or reading the window, sizes it with SetParameters.
#pragma once

#include <cstdint>
#include <vector>

#include "expressions/mvparametercombotransfer.h"
#include "platform/owl/TResId.h"
#include "ui/mvanimationwindow.h"
#include "ui/mvmultiparameteranimationsettings.h"

class mvequationeditcontrol;
class TComboBox;

class mvmultiparameteranimationdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5146;
    static constexpr int PlayAllId = 8280; // start, pause or resume every automatic parameter
    static constexpr int StopAllId = 8281;
    static constexpr int AnimateId = 8282;
    static constexpr int BackId = 8283;    // current parameter: one step down, or stop
    static constexpr int ForwardId = 8284; // current parameter: one step up, or start and pause
    static constexpr int LargerStepId = 8285;
    static constexpr int SmallerStepId = 8286;
    static constexpr int ParameterId = 8287;
    static constexpr int ValueId = 8288;
    static constexpr int StepId = 8289;
    static constexpr UINT_PTR TimerId = 5152;
    static constexpr UINT TimerPeriod = 10;
    static constexpr int TextLimit = 255;
    // The state of the whole window.
    enum : int32_t { STOPPED = 0, RUNNING = 1, PAUSED = 2 };
    // Angle units of the page.
    static constexpr int32_t Degrees = 0;
    static constexpr int32_t Radians = 1;

    mvmultiparameteranimationdialog(mvaxisobject* object, TWindow* parent, mvparametercombotransfer* transfer,
                                    TResId resId = ResourceId, TModule* module = nullptr);
    // For reading: no object, no page.
    explicit mvmultiparameteranimationdialog(StreamableInit);

    void SetupWindow() override;
    void CloseWindow(int retVal = IDCANCEL) override;
    // Page Up and Down choose the parameter; Left and Right divide and
    // multiply the step by 10 (not while an edit has the focus); Up and
    // Down act as the current parameter's buttons.
    bool PreProcessMsg(MSG& msg) override;

    // count fresh records (stopped, manual, speed 5) for the object's
    // parameters: an angle (mvaxisobject::PARAMETER_ANGLE) from 0 to a full
    // turn by degrees, any other from 0 to 10 by 0.1; a whole-number
    // parameter's values truncated. The page's angle unit is kept.
    void SetParameters(int count, int angleUnit);
    void ShowValueText();
    void UpdateButtonImages();
    // The combo box chose another parameter.
    void SelectParameter();

    void CmPlayAll();
    void CmStopAll();
    void CmAnimate();
    void CmForward();
    void CmBack();
    void CmLargerStep();
    void CmSmallerStep();
    // Leaving the value edit: the typed value, when it evaluates, becomes
    // the current parameter's value.
    void ApplyValueText();

    int GetParameterCount() const { return static_cast<int>(settings_.size()); }
    mvmultiparameteranimationsettings& GetSettings(int index) {
        return settings_[static_cast<size_t>(index)];
    }
    int32_t GetCurrentIndex() const { return index_; }
    int32_t GetState() const { return state_; }

    DECLARE_STREAMER(mvmultiparameteranimationdialog, 1);

protected:
    LRESULT EvRepeat(WPARAM id, LPARAM);
    void EvTimer(UINT timerId);

private:
    mvmultiparameteranimationsettings* Current();
    bool CanAnimate() const { return object_ != nullptr && GetPage() != nullptr && !settings_.empty(); }
    void Animate(int mode, double value, int index);
    bool IsAngle(int index) const;
    // Typed angles are in degrees on a page in degrees.
    double TypedUnit(int index) const;
    bool AnyAutomaticIn(int32_t state) const;
    // The step edit shows the current parameter's step; b through format.
    void ShowStep(double step, int format);
    void ChangeStep(bool larger);

    std::vector<mvmultiparameteranimationsettings> settings_;
    int32_t index_ = 0;
    int32_t state_ = STOPPED;
    int32_t angleUnit_ = Radians;
    TComboBox* parameters_ = nullptr;
    mvequationeditcontrol* valueEdit_ = nullptr;
    mvequationeditcontrol* stepEdit_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvmultiparameteranimationdialog);
};
