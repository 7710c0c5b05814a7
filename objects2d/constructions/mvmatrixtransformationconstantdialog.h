// mvmatrixtransformationconstantdialog: the tool window (template 5042) of a
// matrix transformation: "Adjust Constant Value" steps or animates the
// chosen constant of the matrix, "Adjust Number of Transformations" the
// number n when the matrix has none. The four entries show as typed.
//
// In the manual mode the up and down buttons (and keys) step by the step;
// in the automatic modes down starts the animation from the start value
// and up stops it: timer 5151 moves the value through the range (repeat or
// up and down, mvanimationrange) at the speed of "Animation Setup".
// Page Up and Page Down choose the constant; Left and Right divide and
// multiply the step by 10.
//
// The object owns the window (mvanimationwindowslot) and passes its record
// (mvparametercombotransfer: the constant names, the value and the step
// texts). The window is stored with the object; one read while playing
// starts again when it is shown.
#pragma once

#include <cstdint>

#include "expressions/mvparametercombotransfer.h"
#include "platform/owl/TResId.h"
#include "ui/mvanimationrange.h"
#include "ui/mvanimationwindow.h"

class mvbutton;
class mvequationeditcontrol;
class mvmatrixtransformationobject;
class TComboBox;

class mvmatrixtransformationconstantdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5042;
    static constexpr int EntryIds[4] = {6071, 6072, 6073, 6074}; // a, c, b, d
    static constexpr int AnimateId = 6075;
    static constexpr int UpId = 6076;   // manual: one step up; automatic: stop
    static constexpr int DownId = 6077; // manual: one step down; automatic: start
    static constexpr int ConstantsId = 6078;
    static constexpr int ValueId = 6079;
    static constexpr int StepId = 6080;
    static constexpr UINT_PTR TimerId = 5151;
    static constexpr int TextLimit = 255;
    static constexpr int CountCaptionStringId = 16068;    // "Adjust Number of Transformations"
    static constexpr int ConstantCaptionStringId = 16069; // "Adjust Constant Value"

    mvmatrixtransformationconstantdialog(mvmatrixtransformationobject* object, TWindow* parent,
                                         mvparametercombotransfer* transfer, TResId resId = ResourceId,
                                         TModule* module = nullptr);
    // For reading: no object, no page.
    explicit mvmatrixtransformationconstantdialog(StreamableInit);

    // The controls as the object stands; a window read while playing plays on.
    void SetupWindow() override;
    bool PreProcessMsg(MSG& msg) override;

    // Caption, enabled controls, value and the entries' texts.
    void RefreshControls();
    // The value box: the current value, or n without constants.
    void ShowValue();
    void StepUp();
    void StepDown();
    void ApplyTypedValue();
    void SelectConstant();
    void CmAnimate();

    mvanimationrange range;
    int32_t playing = 0;   // 1 while the automatic timer runs
    int32_t direction = 1; // up and down: 1 upwards

    DECLARE_STREAMER(mvmatrixtransformationconstantdialog, 1);

protected:
    void EvTimer(UINT timerId);
    LRESULT EvRepeat(WPARAM id, LPARAM);

private:
    mvmatrixtransformationobject* GetMatrix() const;
    // An object, on a 2D graph page.
    bool CanAct() const;
    bool HasConstants() const;
    // ChangeValue on a context of the page, then the page repaints.
    void Change(int kind, double value);
    // Takes the controls' texts into the object.
    void TakeTexts();
    void UpdateButtonImages();
    void ChangeStep(bool larger);

    TComboBox* constants_;
    mvequationeditcontrol* valueEdit_;
    mvequationeditcontrol* stepEdit_;
    mvbutton* upButton_;
    mvbutton* downButton_;

    DECLARE_RESPONSE_TABLE(mvmatrixtransformationconstantdialog);
};
