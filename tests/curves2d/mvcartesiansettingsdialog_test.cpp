// The cartesian settings dialogs as a user meets them through Edit: the
// equation, the labels and the fitted range they show, the radio buttons
// enabling the edits or the pip check box, typed manual values taken on OK,
// a wrong range refused with its message while the dialog stays open, and
// the 3D page's form without the pip check box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "curves2d/mv3das2dcartesiansettingsdialog.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvcartesiansettingsdialog.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Ids = mvcartesiansettingsdialog::TControlIds;

std::u16string ItemText(HWND dialog, int id) {
    // Filled with zeros, so a control that is missing or has no text gives an empty string.
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

bool Enabled(HWND dialog, int id) {
    // A missing control also counts as disabled, since GetDlgItem then gives null and
    // IsWindowEnabled answers FALSE for it.
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// Replaces an edit's text as typed (the keys are taken before the next
// edit gets the focus).
void Retype(HWND dialog, int id, const char16_t* text) {
    // Typed keys go to the window that has the focus, so the focus is set first. The old text is
    // then cleared, because the keys would otherwise be added to it.
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemTextW(dialog, id, u"");
    mvuserinput::TypeText(text);
    mvmessagepump::PumpPending();
}

// A click on a radio button, as the mouse gives it.
void Click(HWND dialog, int id) {
    // The point lies a little inside the control's corner. The messages are pumped afterwards so
    // that the dialog has dealt with the click before a test asks which controls are enabled.
    mvuserinput::Click(GetDlgItem(dialog, id), POINT{4, 4});
    mvmessagepump::PumpPending();
}

class CartesianSettingsDialog : public mvdialogtest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before anything of this one is built on it.
        mvdialogtest::SetUp();
        grid_ = MakeCurveGrid(-6, 6, -4, 4);
        options_.SetPage(grid_.get(), 0);
        options_.SetEquationText(mvstring(u"y=x\u00B2"));
    }

    // Fixes the locale to English (United States) for the whole test, so that numbers are shown
    // and read with a decimal point whatever the machine's own settings are.
    const mvscopedlocale english_{0x0409};
    std::unique_ptr<mvgrid> grid_;
    mvcartesianequationstartupoptions options_;
    mvstring caption_;
};

TEST_F(CartesianSettingsDialog, ShowsTheEquationAndTheFittedRangeWithTheEditsDisabled) {
    constexpr Ids ids = mvcartesiansettingsdialog::Controls;
    std::u16string texts[6];
    // Each flag starts as the opposite of what is expected, so the checks fail if the scripted
    // step never runs.
    bool automatic = false;
    bool editsEnabled = true;
    bool pipsEnabled = false;
    std::u16string caption;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            WCHAR title[64] = {};
            GetWindowTextW(dialog, title, 64);
            caption = title;
            texts[0] = ItemText(dialog, ids.equation);
            for (int field = 0; field < 3; ++field) {
                // The three labels have consecutive ids in the order start, finish, step, and so
                // do the edits, which makes firstEdit + 2 the step.
                texts[1 + field] = ItemText(dialog, ids.firstLabel + field);
            }
            texts[4] = ItemText(dialog, ids.firstEdit);
            texts[5] = ItemText(dialog, ids.firstEdit + 2);
            automatic = IsDlgButtonChecked(dialog, ids.automatic) == BST_CHECKED;
            // Joined with "or", so that a single enabled edit is enough to fail the test; the test
            // of manual values uses "and" for the opposite reason.
            editsEnabled = Enabled(dialog, ids.firstEdit) || Enabled(dialog, ids.firstEdit + 2);
            pipsEnabled = Enabled(dialog, ids.pips);
        })
        .Press(IDCANCEL);
    // The queued steps run inside this call, so the captured variables hold their results only
    // after it returns.
    EXPECT_EQ(options_.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_EQ(caption, u"Edit Cartesian Equation Settings");
    EXPECT_EQ(texts[0], u"y=x\u00B2");
    EXPECT_EQ(texts[1], u"x-start:");
    EXPECT_EQ(texts[2], u"x-finish:");
    EXPECT_EQ(texts[3], u"x-step:");
    EXPECT_EQ(texts[4], u"-6");
    EXPECT_EQ(texts[5], u"0.015");
    EXPECT_TRUE(automatic);
    EXPECT_FALSE(editsEnabled);
    EXPECT_TRUE(pipsEnabled);
}

TEST_F(CartesianSettingsDialog, ManualValuesTypedAreTakenOnOk) {
    constexpr Ids ids = mvcartesiansettingsdialog::Controls;
    bool editsEnabled = false;
    bool pipsEnabled = true;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // The click has to come first: with the automatic range the edits are disabled, and
            // choosing manual enables them and disables the pip check box.
            Click(dialog, ids.manual);
            editsEnabled = Enabled(dialog, ids.firstEdit) && Enabled(dialog, ids.firstEdit + 2);
            pipsEnabled = Enabled(dialog, ids.pips);
            Retype(dialog, ids.firstEdit, u"0");
            Retype(dialog, ids.firstEdit + 1, u"10");
            // Typed as a fraction; OK evaluates it to 0.5.
            Retype(dialog, ids.firstEdit + 2, u"1/2");
        })
        .Press(IDOK);
    EXPECT_EQ(options_.Edit(nullptr, caption_), IDOK);
    EXPECT_TRUE(editsEnabled);
    EXPECT_FALSE(pipsEnabled);
    EXPECT_EQ(options_.GetManualRange(), 1);
    EXPECT_EQ(options_.GetStart(), 0.0);
    EXPECT_EQ(options_.GetFinish(), 10.0);
    EXPECT_EQ(options_.GetStep(), 0.5);
}

TEST_F(CartesianSettingsDialog, AWrongRangeIsRefusedWithItsMessageAndTheDialogStaysOpen) {
    constexpr Ids ids = mvcartesiansettingsdialog::Controls;
    bool openAfterRefusal = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            Click(dialog, ids.manual);
            // The start is still the fitted -6, so a finish of -7 makes the range fall.
            Retype(dialog, ids.firstEdit + 1, u"\u22127"); // finish below start
        })
        .Press(IDOK)
        .Press(IDOK) // the message box
        .Act([&](HWND dialog) {
            // Read after the message box has been answered, which shows that the refusal did not
            // close the dialog.
            openAfterRefusal = IsWindowVisible(dialog) != FALSE;
            Retype(dialog, ids.firstEdit + 1, u"3");
            // The range now rises, from -6 to 3, so this second refusal is due to the step of zero
            // alone.
            Retype(dialog, ids.firstEdit + 2, u"0");
        })
        .Press(IDOK)
        .Press(IDOK)
        .Press(IDCANCEL);
    EXPECT_EQ(options_.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_TRUE(openAfterRefusal);
    int messages = 0;
    for (const mvaskeddialog& asked : script.Asked()) {
        // Only message boxes are counted, as the list can hold dialogs of other kinds too.
        if (asked.kind == mvdialogkind::MessageBox) {
            ++messages;
            EXPECT_EQ(asked.caption, u"Mirovanta Error");
            EXPECT_NE(asked.text.find(u"The finish value must be greater than the start value"),
                      std::u16string::npos);
            // The mask picks out the icon, so the buttons of the box are not checked here.
            EXPECT_EQ(asked.style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
        }
    }
    EXPECT_EQ(messages, 2);
    // No step is left over, so each press found the dialog or message box it was queued for.
    EXPECT_EQ(script.Unused(), 0u);
    // Nothing changed.
    EXPECT_EQ(options_.GetManualRange(), 0);
    // The fitted finish, not the 3 typed before Cancel.
    EXPECT_EQ(options_.GetFinish(), 6.0);
}

TEST_F(CartesianSettingsDialog, ThePipCheckBoxIsTakenForAutomaticOptions) {
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // Sets the check mark directly, without a click; the state is read when OK closes the
            // dialog.
            CheckDlgButton(dialog, mvcartesiansettingsdialog::Controls.pips, BST_CHECKED);
        })
        .Press(IDOK);
    EXPECT_EQ(options_.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(options_.GetEvaluateOnPips(), 1);
    EXPECT_EQ(options_.GetManualRange(), 0);
}

TEST_F(CartesianSettingsDialog, TheThreeDPageFormHasNoPipCheckBoxAndLabelsAlongY) {
    // This form has its own table of control ids, so the ids of the plain cartesian dialog must
    // not be used for its labels and edits.
    constexpr Ids ids = mv3das2dcartesiansettingsdialog::Controls;
    mvcartesiansettingstransfer transfer;
    // The transfer record is filled by hand and run directly, with no options object behind it.
    // The flag marks the range as manual.
    transfer.Fill(mvstring(u"x=y+1"), true, mvstring(u"-2"), mvstring(u"2"), mvstring(u"0.02"));
    std::u16string label;
    std::u16string start;
    bool hasPips = true;
    bool editsEnabled = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            label = ItemText(dialog, ids.firstLabel);
            start = ItemText(dialog, ids.firstEdit);
            // Looks on this form for the id that the check box has on the other one.
            hasPips = GetDlgItem(dialog, mvcartesiansettingsdialog::Controls.pips) != nullptr;
            editsEnabled = Enabled(dialog, ids.firstEdit);
            Retype(dialog, ids.firstEdit + 2, u"0.5");
        })
        .Press(IDOK);
    // The last argument is false for a range along y, which is what turns the labels into
    // "y-start:" and the like.
    EXPECT_EQ(transfer.RunDialog(mvcartesiansettingstransfer::ThreeDAs2DDialogId, nullptr, mvstring(), false),
              IDOK);
    EXPECT_EQ(label, u"y-start:");
    EXPECT_EQ(start, u"-2");
    EXPECT_FALSE(hasPips);
    // No radio button was clicked: the edits are enabled from the start because the record was
    // filled as manual.
    EXPECT_TRUE(editsEnabled);
    // The record holds the step as typed text; no number has been made of it yet.
    EXPECT_EQ(transfer.stepText.GetInternalForm(), u"0.5");
    EXPECT_EQ(transfer.manual, 1);
}

} // namespace
