// mviterationdialog: the step-through window of the numerical iteration
// objects, a modeless tool window built in code (278 x 200 pixels, only
// its height can change). The user types the start value(s) in the
// "Parameters" frame; the buttons step the owner's iteration forward and
// back, each step drawn on the page by the owner and listed as one line
// under "Values", with the step count beside it. Leaving a start edit
// applies it and starts the list again; closing the window writes the typed
// texts back into the owner. Up and Down step forward and back.
//
// Not here: the icons of the step buttons (the program has no icon
// resources yet), and tab stops of the values list (the edit control has
// none: a step's two numbers are separated by a tab character).
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TWindow.h"

class mvbutton;
class mvequationeditcontrol;
class mviterationbaseobject;
class TStatic;

class mviterationdialog : public TWindow {
public:
    static constexpr int FirstStartId = 5980;
    static constexpr int SecondStartId = 5982;
    static constexpr int StepBackId = 5983;
    static constexpr int StepForwardId = 5984;
    static constexpr int ResultsId = 5985;
    static constexpr int ParametersStringId = 16210;
    static constexpr int ValuesStringId = 16244;
    static constexpr int Width = 278;
    static constexpr int MinimumHeight = 200;
    // Flag bits.
    enum : int32_t {
        LOCK_START_VALUES = 0x1, // both start edits disabled
        ONE_START_VALUE = 0x2,   // the second start value (label and edit) hidden
    };

    // transfer: three mvequationstrings of the owner: first and second start
    // value and the results text.
    mviterationdialog(mviterationbaseobject* owner, TWindow* parent, void* transfer,
                      TModule* module = nullptr);
    ~mviterationdialog() override;

    void SetupWindow() override;
    // Writes the edits into the owner's texts, then closes (the object stays).
    void CloseWindow(int retVal = 0) override;
    bool PreProcessMsg(MSG& msg) override;

    // The results list becomes text.
    void ShowResults(const mvstring& text);
    // The start edits show a and b, the step count n.
    void ShowInterval(double a, double b, int n);

    void StepForward();
    void StepBack();
    void ApplyStartValues();
    void RefreshPage();

    int32_t flags = ONE_START_VALUE;

protected:
    void EvSize(UINT sizeType, const TSize& size);
    LRESULT EvWindowPosChanging(WPARAM, LPARAM position);
    LRESULT EvRepeat(WPARAM id, LPARAM);

private:
    void ShowStepCount(int count);
    // Leaves the frame or edit where it is, its bottom at the client bottom minus margin.
    void StretchToBottom(TWindow* child, int margin);
    void MirrorForRightToLeft();

    mviterationbaseobject* owner_;
    std::unique_ptr<TFont> mathsFont_;
    std::unique_ptr<TFont> dialogFont_;
    TWindow* parametersFrame_;
    TStatic* firstLabel_;
    TStatic* secondLabel_;
    mvequationeditcontrol* firstStart_;
    mvequationeditcontrol* secondStart_;
    mvbutton* stepForward_;
    mvbutton* stepBack_;
    TWindow* valuesFrame_;
    TStatic* xHead_;
    TStatic* stepHead_;
    TStatic* stepCount_;
    mvequationeditcontrol* results_;

    DECLARE_RESPONSE_TABLE(mviterationdialog);
};
