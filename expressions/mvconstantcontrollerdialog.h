// mvconstantcontrollerdialog: the Constant Controller, the modeless tool
// window (template 5034) through which the user plays the letters of a
// page. It lists the page's letters, shows and takes the selected letter's
// value and manual step (typed mathematics), steps a manual letter up or
// down, starts, pauses and stops the animations of one letter or of all,
// opens a letter's options, and runs timer 5151 every 10 ms that drives
// every animation of the page while the window is open. Every change goes
// to the page as message 0x502 with the letter's name.
//
// The page's constant controller makes it once and owns it (as its view);
// closing the window destroys it and stops the timer, and the controller
// makes it again when it is next shown. Escape does not close it. Its
// transfer record is the controller's mvparametercombotransfer.
//
// The buttons show their icons with BM_SETIMAGE: this platform never uses
// visual styles, so no image lists are made.
#pragma once

#include <vector>

#include "expressions/mvconstantcontroller.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvbutton;
class mvcontrolledconstant;
class mvequationeditcontrol;
class TButton;
class TComboBox;

class mvconstantcontrollerdialog : public mvdialog, public mvconstantcontrollerview {
public:
    static constexpr int ResourceId = 5034;
    static constexpr int PlayAllId = 5990;
    static constexpr int StopAllId = 5991;
    static constexpr int OptionsId = 5992;
    static constexpr int PlayOrIncreaseId = 5993;
    static constexpr int StopOrDecreaseId = 5994;
    static constexpr int FasterId = 5995;
    static constexpr int SlowerId = 5996;
    static constexpr int LetterId = 5997;
    static constexpr int ValueId = 5998;
    static constexpr int StepId = 5999;
    static constexpr UINT_PTR TimerId = 5151;
    static constexpr UINT TimerPeriod = 10;
    static constexpr int OptionsCaptionStringId = 16085;
    // Digits of a value or step shown after a button changed it.
    static constexpr int ShownDigits = 10;
    // The page message's lParam that asks for a complete redraw.
    static constexpr LPARAM FullRedraw = 0x10000;

    mvconstantcontrollerdialog(mvconstantcontroller& controller, TWindow* parent,
                               mvparametercombotransfer& transfer, TResId resId = ResourceId,
                               TModule* module = nullptr);

    void SetupWindow() override;
    bool EvInitDialog(HWND focus) override;
    void CloseWindow(int retVal = IDCANCEL) override;
    // The keys that play and step letters from anywhere in the window.
    bool PreProcessMsg(MSG& msg) override;

    // mvconstantcontrollerview
    TWindow* GetWindow() override { return this; }
    // Enables the controls the selected letter's mode allows and shows its
    // value and step.
    void UpdateControls() override;

    // The play, pause and step pictures of the buttons for the selected letter.
    void SetButtonImages();
    // The letter whose item is selected in the combo box, or null.
    mvcontrolledconstant* GetSelectedConstant() const;

    void CmPlayAll();
    void CmStopAll();
    void CmPlayOrIncrease();
    void CmStopOrDecrease();
    void CmFaster();
    void CmSlower();
    void CmOptions();
    void EvSelectConstant();
    void ApplyValueText();
    void ApplyStepText();

protected:
    LRESULT EvRepeatButton(WPARAM id, LPARAM);
    void CmOk();
    void CmCancel();
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvTimer(UINT timerId);

private:
    // The letters of the combo box, in its order.
    std::vector<mvcontrolledconstant*> Letters() const;
    static bool IsAnimated(const mvcontrolledconstant& letter);
    bool AnyAnimated() const;
    // Message 0x502 about the letter to the page.
    void SendChange(const mvcontrolledconstant& letter, LPARAM lParam) const;
    // In plotting mode 1 the page takes the old drawing away before a change.
    void SendChangeBeforeIfDirect(const mvcontrolledconstant& letter) const;
    void ShowNumber(mvequationeditcontrol& edit, double value, int digits) const;
    void RepaintButton(int id) const;
    void EnableButtons(int first, int last, bool enable) const;
    bool IsEntryControl(HWND window) const;
    // Enter in the letter, value or step field: on to the next control,
    // which applies an edited field.
    bool MoveOnFromEntry();

    mvconstantcontroller* controller_;
    TComboBox* letters_;
    mvequationeditcontrol* valueEdit_;
    mvequationeditcontrol* stepEdit_;
    TButton* optionsButton_;
    mvbutton* playAllButton_;
    mvbutton* stopAllButton_;
    mvbutton* playOrIncreaseButton_;
    mvbutton* stopOrDecreaseButton_;
    mvbutton* fasterButton_;
    mvbutton* slowerButton_;

    DECLARE_RESPONSE_TABLE(mvconstantcontrollerdialog);
};
