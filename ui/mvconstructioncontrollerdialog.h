// mvconstructioncontrollerdialog: the "Construction Controller" tool window
// (template 5143) of a page's construction controller. Its buttons go to
// the first step, one step back, play or pause, one step forward and to the
// last step (the step buttons repeat while held); the Position slider shows
// and chooses the step, the Speed slider the pace of playing (timer 5151,
// 200 - 20 x speed ms a step), and Loop starts playing again from the first
// step at the end. Home, End, Up and Down work from anywhere in the window;
// Escape never closes it (the close box does).
//
// The page window is its parent: it receives undo (2184) and redo (2185)
// commands and message 0x505 with the step to show, sent at once.
//
// The buttons show their icons with BM_SETIMAGE: this platform never uses
// visual styles, so no image lists are made.
#pragma once

#include "core/mvcommandids.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvconstructioncontroller;
class THSlider;
class TCheckBox;

class mvconstructioncontrollerdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5143;
    static constexpr int PositionId = 8200;
    static constexpr int SpeedId = 8201;
    static constexpr int FirstId = 8202;
    static constexpr int BackId = 8203;
    static constexpr int PlayId = 8204;
    static constexpr int ForwardId = 8205;
    static constexpr int LastId = 8206;
    static constexpr int LoopId = 8207;
    static constexpr UINT_PTR TimerId = 5151;
    // What the page window is sent.
    static constexpr UINT GoToStepMessage = 0x505; // wParam the step, 0 the oldest snapshot

    mvconstructioncontrollerdialog(mvconstructioncontroller& controller, TWindow* parent,
                                   TResId resId = ResourceId, TModule* module = nullptr);

    void SetupWindow() override;
    // Stops playing first.
    void CloseWindow(int retVal = IDCANCEL) override;
    bool PreProcessMsg(MSG& msg) override;

    // The Position slider: 0 to the last step, a tick for each, at the current step.
    void SetPositionRange();
    void UpdateButtonImages();

    void CmFirst();
    void CmBack();
    void CmTogglePlay();
    void CmForward();
    void CmLast();
    void CmLoop();

protected:
    void CmOk() {}
    void CmCancel();
    LRESULT EvRepeat(WPARAM id, LPARAM);
    void EvTimer(UINT timerId);
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);

private:
    void SendToPage(UINT message, WPARAM wParam) const;
    void GoToStep(int32_t step) const;
    void ShowCurrentStep();
    void StartTimer();

    mvconstructioncontroller* controller_;
    THSlider* position_;
    THSlider* speed_;
    TCheckBox* loop_;

    DECLARE_RESPONSE_TABLE(mvconstructioncontrollerdialog);
};
