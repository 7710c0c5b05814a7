// The settings dialogs of polar, parametric and implicit equations as a
// user meets them through Edit: the automatic range shown for the page's
// angle unit, the edits enabled by Manual, typed values stored on OK, a
// wrong range refused with its message, Automatic shown but not stored
// before OK; the scan divisions following each other while equal, and
// refused outside 1 to 200. And the option records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "curves2d/mvimplicitequationstartupoptions.h"
#include "curves2d/mvimplicitsettingsdialog.h"
#include "curves2d/mvparametricsettingsdialog.h"
#include "curves2d/mvpolarequationstartupoptions.h"
#include "curves2d/mvpolarsettingsdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/curves2d/mvrecordtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using Ids = mvparametricsettingsdialog::TControlIds;

// Holds up to 255 characters. The zeroed buffer yields an empty string when the control has no
// text.
std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// IsWindowEnabled returns FALSE for a null handle as well, so an id the dialog does not have reads
// as disabled.
bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// TypeText takes no window, so the focus must be set first. The field is emptied so the typed text
// replaces the old value instead of joining it, and pumping lets the dialog handle the keystrokes
// before the caller reads other controls.
void Retype(HWND dialog, int id, const char16_t* text) {
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemTextW(dialog, id, u"");
    mvuserinput::TypeText(text);
    mvmessagepump::PumpPending();
}

// The point lies just inside the control's corner. Pending messages are pumped before returning,
// so the caller already sees what the click changed.
void Click(HWND dialog, int id) {
    mvuserinput::Click(GetDlgItem(dialog, id), POINT{4, 4});
    mvmessagepump::PumpPending();
}

// A snapshot taken while the dialog is open, because its controls are gone once Edit returns. The
// two flags start as the opposite of what the tests expect, so a Read that never ran fails the
// checks.
struct shown {
    std::u16string caption;
    std::u16string equation;
    std::u16string fields[3];
    bool automatic = false;
    bool editsEnabled = true;
};

// Must run inside a script's Act, where the dialog handle is valid. The fields come in the order
// start, finish, step, and the first edit stands for all three in editsEnabled.
shown Read(HWND dialog, const Ids& ids) {
    shown seen;
    WCHAR title[64] = {};
    GetWindowTextW(dialog, title, 64);
    seen.caption = title;
    seen.equation = ItemText(dialog, ids.equation);
    for (int field = 0; field < 3; ++field) {
        seen.fields[field] = ItemText(dialog, ids.edits[field]);
    }
    seen.automatic = IsDlgButtonChecked(dialog, ids.automatic) == BST_CHECKED;
    seen.editsEnabled = Enabled(dialog, ids.edits[0]);
    return seen;
}

// Counts the message boxes the script met and checks the wording of each on the way, so a box with
// another message fails the test even when the count is right. Dialogs of other kinds are skipped.
int MessagesAsked(const mvscripteddialogs& script) {
    int messages = 0;
    for (const mvaskeddialog& asked : script.Asked()) {
        if (asked.kind == mvdialogkind::MessageBox) {
            ++messages;
            EXPECT_EQ(asked.caption, u"Mirovanta Error");
            EXPECT_NE(asked.text.find(u"The finish value must be greater than the start value"),
                      std::u16string::npos);
        }
    }
    return messages;
}

// Gives each test a fresh page grid, x from -6 to 6 and y from -4 to 4, that belongs to the
// fixture. Options receive only a raw pointer to it through SetPage.
class ParameterSettingsDialog : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        grid_ = MakeCurveGrid(-6, 6, -4, 4);
    }

    // Fixes English (United States) for the test, so that numbers are shown and typed with a
    // decimal point, as in "0.1", whatever the machine's own settings.
    const mvscopedlocale english_{0x0409};
    std::unique_ptr<mvgrid> grid_;
    mvstring caption_;
};

TEST_F(ParameterSettingsDialog, ANewPolarEquationInADegreesPageShowsAFullTurnInDegrees) {
    grid_->angleUnit = mvgrid::DEGREES;
    mvpolarequationstartupoptions options;
    // The second argument is the trigonometric code. With 1 the automatic range is a full turn,
    // here 0 to 360 in steps of 1; the tests that pass 0 get -5 to 5 in steps of 0.1.
    options.SetPage(grid_.get(), 1);
    options.SetEquationText(mvstring(u"r=1+2cos(\u03B8)"));
    shown seen;
    mvscripteddialogs script;
    // The script is filled before Edit is called, since Edit returns only after the dialog has
    // closed. The lambda runs during that call and writes to seen by reference.
    script.Act([&](HWND dialog) { seen = Read(dialog, mvpolarsettingsdialog::Controls); }).Press(IDCANCEL);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_EQ(seen.caption, u"Edit Polar Equation Settings");
    EXPECT_EQ(seen.equation, u"r=1+2cos(\u03B8)");
    EXPECT_EQ(seen.fields[0], u"0");
    EXPECT_EQ(seen.fields[1], u"360");
    EXPECT_EQ(seen.fields[2], u"1");
    EXPECT_TRUE(seen.automatic);
    EXPECT_FALSE(seen.editsEnabled);
    // In radians the turn shows as a multiple of π.
    grid_->angleUnit = mvgrid::RADIANS;
    // The range was first worked out for degrees, so it is asked for again after the unit changes:
    // the finish of 360 becomes 2π.
    options.SetAutomaticRange();
    mvscripteddialogs again;
    again.Act([&](HWND dialog) { seen = Read(dialog, mvpolarsettingsdialog::Controls); }).Press(IDCANCEL);
    options.Edit(nullptr, caption_);
    EXPECT_EQ(seen.fields[1], u"2\u03C0");
}

TEST_F(ParameterSettingsDialog, ManualValuesAreStoredOnOkAndAutomaticIsShownButNotStoredBefore) {
    constexpr Ids ids = mvparametricsettingsdialog::Controls;
    mvparametricequationstartupoptions options;
    options.SetPage(grid_.get(), 0);
    shown first;
    shown afterAutomatic;
    bool enabledByManual = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            first = Read(dialog, ids);
            Click(dialog, ids.manual);
            enabledByManual = Enabled(dialog, ids.edits[0]) && Enabled(dialog, ids.edits[2]);
            Retype(dialog, ids.edits[0], u"1");
            Retype(dialog, ids.edits[1], u"9");
            // The edits accept an expression: 1/4 is stored as 0.25, a value binary floating point
            // holds exactly, so the check below can compare for equality.
            Retype(dialog, ids.edits[2], u"1/4");
            Click(dialog, ids.automatic);
            afterAutomatic = Read(dialog, ids);
            // Automatic has put -5, 5 and 0.1 back into the edits, so the manual values have to be
            // typed a second time for OK to store them.
            Click(dialog, ids.manual);
            Retype(dialog, ids.edits[0], u"1");
            Retype(dialog, ids.edits[1], u"9");
            Retype(dialog, ids.edits[2], u"1/4");
        })
        .Press(IDOK);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(first.caption, u"Edit Parametric Equation Settings");
    EXPECT_EQ(first.fields[0], u"-5");
    EXPECT_EQ(first.fields[1], u"5");
    EXPECT_EQ(first.fields[2], u"0.1");
    EXPECT_TRUE(enabledByManual);
    EXPECT_EQ(afterAutomatic.fields[0], u"-5") << "Automatic shows the automatic range again";
    EXPECT_EQ(afterAutomatic.fields[2], u"0.1");
    EXPECT_FALSE(afterAutomatic.editsEnabled);
    EXPECT_EQ(options.rangeMode, mvparametricequationstartupoptions::RANGE_MANUAL);
    EXPECT_EQ(options.start, 1.0);
    EXPECT_EQ(options.finish, 9.0);
    EXPECT_EQ(options.step, 0.25);
}

// Automatic changes nothing until OK: Cancel keeps a manual range whole.
TEST_F(ParameterSettingsDialog, AutomaticThenCancelKeepsTheOptions) {
    constexpr Ids ids = mvparametricsettingsdialog::Controls;
    mvparametricequationstartupoptions options;
    // The mode is set before SetPage and the three values after it, so the values stand whatever
    // range SetPage fills in.
    options.rangeMode = mvparametricequationstartupoptions::RANGE_MANUAL;
    options.SetPage(grid_.get(), 0);
    options.start = 2;
    options.finish = 3;
    options.step = 0.5;
    std::u16string shownStart;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            Click(dialog, ids.automatic);
            shownStart = ItemText(dialog, ids.edits[0]);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDCANCEL);
    // The edit showed the automatic start of -5 while the options still held 2, so the display and
    // the stored values really differed when Cancel came.
    EXPECT_EQ(shownStart, u"-5");
    EXPECT_EQ(options.rangeMode, mvparametricequationstartupoptions::RANGE_MANUAL);
    EXPECT_EQ(options.start, 2.0);
    EXPECT_EQ(options.finish, 3.0);
    EXPECT_EQ(options.step, 0.5);
    // The same choice with OK makes the range automatic.
    mvscripteddialogs ok;
    ok.Act([&](HWND dialog) { Click(dialog, ids.automatic); }).Press(IDOK);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(options.rangeMode, mvparametricequationstartupoptions::RANGE_AUTOMATIC);
    EXPECT_EQ(options.start, -5.0);
    EXPECT_EQ(options.step, 0.1);
}

TEST_F(ParameterSettingsDialog, AFinishEqualToTheStartIsRefusedAndTheDialogStaysOpen) {
    constexpr Ids ids = mvpolarsettingsdialog::Controls;
    mvpolarequationstartupoptions options;
    options.SetPage(grid_.get(), 1);
    bool openAfterRefusal = false;
    mvscripteddialogs script;
    // Each refused OK uses up two presses, one on the dialog and one to dismiss the message box.
    // The sequence is OK, box, correction, OK, box, Cancel; dropping a press would send the later
    // ones to the wrong window.
    script
        .Act([&](HWND dialog) {
            Click(dialog, ids.manual);
            Retype(dialog, ids.edits[0], u"2");
            Retype(dialog, ids.edits[1], u"2");
        })
        .Press(IDOK)
        .Press(IDOK) // the message box
        .Act([&](HWND dialog) {
            openAfterRefusal = IsWindowVisible(dialog) != FALSE;
            Retype(dialog, ids.edits[1], u"4");
            // The finish of 4 is now above the start of 2, so it is the zero step that causes the
            // second refusal. It brings the same message, which is why MessagesAsked expects two
            // alike.
            Retype(dialog, ids.edits[2], u"0");
        })
        .Press(IDOK)
        .Press(IDOK)
        .Press(IDCANCEL);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(MessagesAsked(script), 2);
    // Nothing left in the script shows that both message boxes really appeared and took their
    // presses.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(options.rangeMode, mvparametricequationstartupoptions::RANGE_AUTOMATIC);
    // None of the typed 2, 4 or 0 reached the options; the automatic finish in degrees is still
    // there.
    EXPECT_EQ(options.finish, 360.0);
}

// SetPage is not called here, and Edit answers IDCANCEL by itself. The script exists only to
// record a dialog if one should open.
TEST_F(ParameterSettingsDialog, WithoutAPageThereIsNoDialog) {
    mvparametricequationstartupoptions options;
    mvscripteddialogs script;
    EXPECT_EQ(options.Edit(nullptr, caption_), IDCANCEL);
    EXPECT_TRUE(script.Asked().empty());
}

// The implicit equation's scan grid.

TEST_F(ParameterSettingsDialog, EqualDivisionsFollowAsTypedAndOkStoresThem) {
    using mv = mvimplicitsettingsdialog;
    // Unlike the parametric options above, these open their dialog without a page having been set.
    mvimplicitequationstartupoptions options;
    options.SetEquationText(mvstring(u"x\u00B2+y\u00B2=4"));
    std::u16string caption;
    std::u16string equation;
    std::u16string followed;
    // Both flags start opposite to the expected result, so they fail if the lambda does not run.
    bool yEnabledWhileEqual = true;
    bool yEnabledAfter = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            WCHAR title[64] = {};
            GetWindowTextW(dialog, title, 64);
            caption = title;
            equation = ItemText(dialog, mv::ID_EQUATION);
            yEnabledWhileEqual = Enabled(dialog, mv::ID_Y_DIVISIONS);
            Retype(dialog, mv::ID_X_DIVISIONS, u"40");
            // Read straight after typing and before OK, so it shows that the Y edit copies X as
            // the text changes.
            followed = ItemText(dialog, mv::ID_Y_DIVISIONS);
            // The divisions start out equal, so this click turns that off. Y can then hold 150
            // beside an X of 40.
            Click(dialog, mv::ID_EQUAL);
            yEnabledAfter = Enabled(dialog, mv::ID_Y_DIVISIONS);
            Retype(dialog, mv::ID_Y_DIVISIONS, u"150");
        })
        .Press(IDOK);
    EXPECT_EQ(options.Edit(nullptr, caption_), IDOK);
    EXPECT_EQ(caption, u"Edit Implicit Equation Settings");
    EXPECT_EQ(equation, u"x\u00B2+y\u00B2=4");
    EXPECT_FALSE(yEnabledWhileEqual);
    EXPECT_EQ(followed, u"40");
    EXPECT_TRUE(yEnabledAfter);
    EXPECT_EQ(options.xDivisions, 40.0);
    EXPECT_EQ(options.yDivisions, 150.0);
    EXPECT_FALSE(options.equalDivisions);
}

TEST_F(ParameterSettingsDialog, DivisionsOutsideOneToTwoHundredAreRefused) {
    using mv = mvimplicitsettingsdialog;
    mvimplicitequationstartupoptions options;
    bool openAfterRefusal = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            Retype(dialog, mv::ID_X_DIVISIONS, u"201");
            // Retype leaves the focus in the edit, so Enter reaches the dialog from there, as it
            // would for a user. The scripted IDOK that follows is for the message, not for the
            // dialog.
            mvuserinput::PressKey(VK_RETURN);
        })
        .Press(IDOK) // the validator's message
        .Act([&](HWND dialog) {
            openAfterRefusal = IsWindowVisible(dialog) != FALSE;
            // 201 and 0 are the nearest whole numbers outside the range on either side.
            Retype(dialog, mv::ID_X_DIVISIONS, u"0");
            mvuserinput::PressKey(VK_RETURN);
        })
        .Press(IDOK)
        .Act([&](HWND dialog) {
            Retype(dialog, mv::ID_X_DIVISIONS, u"50");
            // 50 is accepted, so this Enter closes the dialog and no further press is scripted.
            mvuserinput::PressKey(VK_RETURN);
        });
    EXPECT_EQ(options.Edit(nullptr, caption_), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(script.Unused(), 0u);
    int refusals = 0;
    for (const mvaskeddialog& asked : script.Asked()) {
        // The whole text is compared, so a message box with any other wording is not counted and
        // the total falls short of 2.
        refusals +=
            asked.kind == mvdialogkind::MessageBox && asked.text == u"Value is not in the range 1 to 200."
                ? 1
                : 0;
    }
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(options.xDivisions, 50.0);
    EXPECT_EQ(options.yDivisions, 50.0) << "equal divisions";
}

// Records and factories.

TEST(ParameterRangeOptions, TheFactoryMakesThemAndTheirRecordsRoundTrip) {
    // The numbers are the equation type codes given to the factory. The unique_ptr takes ownership
    // of each object it returns.
    std::unique_ptr<mvequationstartupoptions> polar(mvstartupoptionsregistration::CreateOptions(40));
    std::unique_ptr<mvequationstartupoptions> parametric(mvstartupoptionsregistration::CreateOptions(50));
    std::unique_ptr<mvequationstartupoptions> implicit(mvstartupoptionsregistration::CreateOptions(20));
    EXPECT_NE(dynamic_cast<mvpolarequationstartupoptions*>(polar.get()), nullptr);
    EXPECT_NE(dynamic_cast<mvparametricequationstartupoptions*>(parametric.get()), nullptr);
    // Tells the two kinds apart: code 50 must not produce a polar object, even though both kinds
    // share one record layout, as shown further down.
    EXPECT_EQ(dynamic_cast<mvpolarequationstartupoptions*>(parametric.get()), nullptr);
    EXPECT_NE(dynamic_cast<mvimplicitequationstartupoptions*>(implicit.get()), nullptr);
    EXPECT_EQ(mvpolarequationstartupoptions::Streamer::Version, 2u);
    EXPECT_EQ(mvparametricequationstartupoptions::Streamer::Version, 2u);

    mvpolarequationstartupoptions written;
    written.SetEquationText(mvstring(u"r=\u03B8"));
    written.SetTrigCode(0);
    written.start = -1;
    written.finish = 7;
    written.step = 0.25;
    written.rangeMode = mvparametricequationstartupoptions::RANGE_MANUAL;
    const std::string bytes = Record(written);
    // The base part's version word opens it; the range mode closes it.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    // RANGE_MANUAL is stored as a four-byte 1, lowest byte first.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01\x00\x00\x00", 4));
    mvpolarequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 2, read), PS_OK);
    EXPECT_EQ(read.GetEquationText(), u"r=\u03B8");
    EXPECT_EQ(read.start, -1.0);
    EXPECT_EQ(read.finish, 7.0);
    EXPECT_EQ(read.step, 0.25);
    EXPECT_EQ(read.rangeMode, mvparametricequationstartupoptions::RANGE_MANUAL);
    // The same bytes offered as version 1 are refused, so the version passed by the caller
    // decides, not the content.
    EXPECT_EQ(ReadRecord(bytes, 1, read), PS_UNKNOWN_VERSION);
    // A polar record reads into parametric options unchanged. A field added to only one of the two
    // would break this.
    mvparametricequationstartupoptions sameLayout(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 2, sameLayout), PS_OK);
    EXPECT_EQ(sameLayout.finish, 7.0);
    // Cuts the record at every length from empty to one byte short. Each must give a negative
    // code, so no field, not even the closing range mode, may be treated as optional.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_LT(ReadRecord(bytes.substr(0, length), 2, sameLayout), 0) << length;
    }
}

} // namespace
