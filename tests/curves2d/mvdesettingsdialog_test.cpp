// The settings dialogs of differential equations: what they show of the
// options and give back on OK (steps, switches, iterations held, the mode,
// with Manual choosing the start-point tool), the controls each switch
// enables, and the point set edited through "Enter Start Points".
#include <gtest/gtest.h>

#include <string>

#include "curves2d/mvfirstorderdesettingsdialog.h"
#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvsecondorderdesettingsdialog.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "expressions/mvapplicationlink.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/platform/win/mvwintesting.h"
#include "ui/mvdeenterstartpointsdialog.h"

namespace {

using firstdialog = mvfirstorderdesettingsdialog;
using seconddialog = mvsecondorderdesettingsdialog;

// Runs each options object's Edit against dialogs driven by a script. A test queues its steps
// first, since Edit returns only once the dialog has been answered, and then compares the options
// and the application link with what the steps did. Checks inside an Act step see the controls
// while the dialog is up, and an Unused count of 0 afterwards shows that no queued step was
// skipped. The link stores the placement mode it is given, where its base discards it, so a choice
// of tool can be observed.
class placementapplication : public mvcurvetestapplication {
public:
    int GetPlacementMode() const override { return mode; }
    void SetPlacementMode(int placement) override { mode = placement; }
    int mode = 0;
};

class DifferentialSettings : public mvwindowtest {
protected:
    // Sends only the click notification and leaves the button's check state alone. Callers
    // therefore set the state first with CheckDlgButton or CheckRadioButton, which notify nobody,
    // and then click so that the dialog updates the controls depending on it.
    static void Click(HWND window, int id) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static bool Enabled(HWND window, int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; }
    static std::u16string Text(HWND window, int id) {
        // Zero-filled, so a control without text reads as an empty string; text beyond 127
        // characters would be cut.
        WCHAR text[128] = {};
        GetDlgItemTextW(window, id, text, 128);
        return text;
    }

    // Fixes the decimal point for a test's whole run, because steps are compared and typed as text
    // such as "0.25".
    const mvscopedlocale english_{0x0409};
    // Installed as the application link on construction and replaced by the previous one on
    // destruction. Each test gets a new fixture, so the mode starts at 0.
    placementapplication application_;
};

TEST_F(DifferentialSettings, FirstOrderShowsAndTakesTheOptions) {
    mvfirstorderdestartupoptions options;
    options.SetEquationText(mvstring(u"y'=x"));
    // Assigns the whole set instead of adding to it, so the x step starts manual, the y step
    // automatic, and the flags can be compared exactly after OK.
    options.flags = mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP;
    options.xStep = 0.25;
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            WCHAR title[64] = {};
            GetWindowTextW(window, title, 64);
            EXPECT_EQ(std::u16string(title), u"Edit Integral Function Options");
            EXPECT_EQ(Text(window, firstdialog::ID_EQUATION), u"y'=x");
            EXPECT_EQ(Text(window, firstdialog::ID_X_STEP), u"0.25");
            EXPECT_EQ(Text(window, firstdialog::ID_ITERATIONS), u"1000");
            EXPECT_TRUE(Enabled(window, firstdialog::ID_X_STEP));
            EXPECT_FALSE(Enabled(window, firstdialog::ID_Y_STEP));
            EXPECT_FALSE(Enabled(window, firstdialog::ID_ENTER_START_POINTS));
            // The box must be checked before the click: the dialog disables the x step in response
            // to the notification, as the next check expects.
            CheckDlgButton(window, firstdialog::ID_X_AUTO, BST_CHECKED);
            Click(window, firstdialog::ID_X_AUTO);
            EXPECT_FALSE(Enabled(window, firstdialog::ID_X_STEP));
            CheckDlgButton(window, firstdialog::ID_SLOPE_FIELD, BST_CHECKED);
            SetDlgItemTextW(window, firstdialog::ID_ITERATIONS, u"-5");
        })
        .Press(IDOK);
    mvstring caption(u"Edit Integral Function Options");
    EXPECT_EQ(options.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    // The automatic y step was never touched and has to survive beside the two switches set in the
    // script.
    EXPECT_EQ(options.flags, mvfirstorderdestartupoptions::FLAG_AUTO_X_STEP |
                                 mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP |
                                 mvfirstorderdestartupoptions::FLAG_SLOPE_FIELD);
    EXPECT_EQ(options.iterations, 0) << "a negative count is held to 0";
    EXPECT_EQ(options.startPointMode, mvdestartupoptions::MODE_MANUAL);
    EXPECT_EQ(application_.mode, mvapplicationlink::PlaceStartPoints)
        << "Manual chooses the start-point tool";

    // Cancel changes nothing.
    mvscripteddialogs cancelled;
    // Types 7, which differs from the 0 already held, so a value leaking through Cancel would
    // show.
    cancelled.Act([](HWND window) { SetDlgItemTextW(window, firstdialog::ID_ITERATIONS, u"7"); }).Cancel();
    mvstring none;
    EXPECT_NE(options.Edit(nullptr, none), IDOK);
    EXPECT_EQ(options.iterations, 0);
}

// The point set goes to "Enter Start Points" and comes back as points.
TEST_F(DifferentialSettings, ThePointSetIsEditedInTheStartPointsDialog) {
    mvfirstorderdestartupoptions options;
    options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    options.AppendStartPoint(mvpoint(1, 2, 0));
    options.AppendStartPoint(mvpoint(3, 4, 0));
    std::u16string shown;
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            EXPECT_TRUE(Enabled(window, firstdialog::ID_ENTER_START_POINTS));
            // Opens a second dialog on top of this one; the next Act and the first OK go to it,
            // the last OK to the settings dialog.
            Click(window, firstdialog::ID_ENTER_START_POINTS);
        })
        .Act([&](HWND window) {
            WCHAR cell[16] = {};
            // Cells are addressed by column, then row, both from 1: column 1, row 2 is the x of
            // the second point, 3.
            SSGetCellText(GetDlgItem(window, mvdeenterstartpointsdialog::ID_GRID), 1, 2, cell, 16);
            shown = cell;
            // Row 3 lies just past the two existing points, so filling its x and y adds a third.
            SSSetCellText(GetDlgItem(window, mvdeenterstartpointsdialog::ID_GRID), 1, 3, u"pi");
            SSSetCellText(GetDlgItem(window, mvdeenterstartpointsdialog::ID_GRID), 2, 3, u"0");
        })
        .Press(IDOK) // Enter Start Points
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(shown, u"3");
    // Stops the test here on a wrong count, as the lines below index up to the third point.
    ASSERT_EQ(options.GetStartPointCount(), 3);
    EXPECT_EQ(options.GetStartPoint(1), mvpoint(3, 4, 0));
    // The cell takes an expression, not just digits. The expected value is pi rounded to nine
    // decimals, about 4e-10 off, which the tolerance covers.
    EXPECT_NEAR(options.GetStartPoint(2).x, 3.141592654, 1e-9);
    EXPECT_EQ(application_.mode, 0) << "only Manual chooses the tool";
}

TEST_F(DifferentialSettings, SecondOrderShowsAndTakesTheOptions) {
    mvsecondorderdestartupoptions options;
    options.startPointMode = mvdestartupoptions::MODE_POINT;
    mvscripteddialogs script;
    script
        .Act([](HWND window) {
            EXPECT_EQ(IsDlgButtonChecked(window, seconddialog::ID_POINT), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(window, seconddialog::ID_SINGLE), BST_CHECKED);
            EXPECT_TRUE(Enabled(window, seconddialog::ID_SINGLE_GRADIENT));
            EXPECT_FALSE(Enabled(window, seconddialog::ID_GRADIENT_LIST));
            // The step is automatic by default, so its box stays disabled until the script clears
            // that switch.
            EXPECT_FALSE(Enabled(window, seconddialog::ID_STEP));
            // Moves the selection within the range from single to multiple without notifying the
            // dialog; the click after it is what enables the gradient list.
            CheckRadioButton(window, seconddialog::ID_SINGLE, seconddialog::ID_MULTIPLE,
                             seconddialog::ID_MULTIPLE);
            Click(window, seconddialog::ID_MULTIPLE);
            EXPECT_TRUE(Enabled(window, seconddialog::ID_GRADIENT_LIST));
            SetDlgItemTextW(window, seconddialog::ID_GRADIENT_LIST, u"1, 2");
            CheckDlgButton(window, seconddialog::ID_AUTO, BST_UNCHECKED);
            Click(window, seconddialog::ID_AUTO);
            SetDlgItemTextW(window, seconddialog::ID_STEP, u"0.05");
            CheckDlgButton(window, seconddialog::ID_DRAW_GRADIENT, BST_CHECKED);
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(script.Asked()[0].caption, u"Edit 2nd Order D.E. Options");
    // Stopping off screen comes from the defaults, and the absent automatic-step flag shows that
    // unchecking the box took effect.
    EXPECT_EQ(options.flags, mvsecondorderdestartupoptions::FLAG_MULTIPLE |
                                 mvsecondorderdestartupoptions::FLAG_DRAW_GRADIENT |
                                 mvsecondorderdestartupoptions::FLAG_STOP_OFF_SCREEN);
    EXPECT_EQ(options.step, 0.05);
    // The list typed as "1, 2" comes back without its space and parses into two gradients.
    EXPECT_EQ(options.gradientText, u"1,2");
    EXPECT_EQ(options.GetGradientCount(), 2);
    EXPECT_EQ(options.startPointMode, mvdestartupoptions::MODE_POINT);
    EXPECT_EQ(application_.mode, 0);
}

} // namespace
