// The Preferences sheet, driven through its controls as a user would: each
// page filled from the record and written back on OK only, the Reset
// buttons, the level's effect on thick lines, the whiteboard bits, the
// anti-aliasing slider against what the adapter offers, and an OK refused
// for its accuracy, which changes nothing.
#include "app/mvapplicationoptionsdialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mv3dgraphingpreferencespage.h"
#include "app/mvapplicationoptions.h"
#include "app/mvgeneralpreferencespage.h"
#include "app/mvplottingpreferencespage.h"
#include "app/mvwhiteboardpreferencespage.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

namespace {

// Zero-based positions of the pages, as SelectPage and GetPage take them; the first test pins the
// order through the tab texts.
constexpr int PlottingPage = 0;
constexpr int GeneralPage = 1;
constexpr int WhiteboardPage = 2;
constexpr int GraphingPage = 3;

using plotting = mvplottingpreferencespage;
using general = mvgeneralpreferencespage;
using whiteboard = mvwhiteboardpreferencespage;
using graphing = mv3dgraphingpreferencespage;

// The buffer starts zeroed, so a window without text gives an empty string; a text longer than 255
// characters is cut there.
std::u16string TextOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Every field of the record, for comparing whole records.
std::vector<double> Fields(const mvapplicationoptions& o) {
    // Integers convert to double exactly, so comparing two of these vectors is an exact comparison
    // of the records. A field left out here could change on Cancel without a test noticing.
    return {
        double(o.SlowPlotSpeed),          double(o.PlottingMode),          double(o.GlobalThickLines),
        o.GlobalThickLineThickness,       double(o.InequalityShadeRegion), double(o.ComplexityMode),
        double(o.ShowComplexitySelector), double(o.NoShiftMultiSelect),    double(o.UseSymbolicCalculations),
        double(o.DisableUnhide),          double(o.GlobalAccuracy),        double(o.IWBMode),
        double(o.IWBModeOptions),         double(o.AntiAliasingQuality),   double(o.ForceSoftwareRendering),
        double(o.TabbedWorkspace),        double(o.ArabicHybridVersion)};
}

// A record far from the defaults in every field the pages show.
mvapplicationoptions Changed() {
    mvapplicationoptions o;
    o.SlowPlotSpeed = 8;
    o.PlottingMode = 0;
    o.GlobalThickLines = 0;
    // The record holds millimetres while the page speaks of points: 0.25 points are 0.08786495, so
    // 4.5 points are about 1.58157.
    o.GlobalThickLineThickness = 4.5 * plotting::MillimetresPerPoint;
    o.InequalityShadeRegion = 1;
    o.ComplexityMode = 0;
    o.ShowComplexitySelector = 0;
    o.NoShiftMultiSelect = 1;
    o.UseSymbolicCalculations = 1;
    o.DisableUnhide = 1;
    o.GlobalAccuracy = 7;
    // 5 is bits 1 and 4, so the first and third whiteboard boxes start checked and the other two
    // clear.
    o.IWBModeOptions = 5;
    o.AntiAliasingQuality = 1;
    // Left off because forcing software rendering disables the quality slider, and the round trip
    // of AntiAliasingQuality needs it working.
    o.ForceSoftwareRendering = 0;
    return o;
}

// Each test sets options_, runs the modal sheet through Run or RunAndClose, and checks the record
// afterwards. The helpers that reach controls go through sheet_, so they work only inside the
// action passed to those two.
class Preferences : public ::testing::Test {
protected:
    // The failure handler goes in with the first member, before the application and the parent
    // window are built, so a scripted dialog failing from then on fails the test.
    Preferences()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        parent_.Attr.Style = WS_POPUP | WS_VISIBLE;
        parent_.Attr.W = 400;
        parent_.Attr.H = 300;
        EXPECT_TRUE(parent_.Create());
        mvmessagepump::PumpPending();
    }
    // Messages still queued are handled while the parent window exists and the test's handler is
    // in place; only then is the earlier handler put back.
    ~Preferences() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Runs the sheet over the record: the script's answers in order, the
    // first of them the sheet's; every answer must be taken.
    int Run(const std::function<void(mvscripteddialogs&)>& answers) {
        mvapplicationoptionsdialog sheet(options_, &parent_);
        sheet_ = &sheet;
        // The script must be filled before Execute, which returns only once the sheet has closed;
        // the answers are taken during that call.
        mvscripteddialogs script;
        answers(script);
        const int result = sheet.Execute();
        // The sheet is local to this call, so the pointer is cleared before it could dangle.
        sheet_ = nullptr;
        EXPECT_EQ(script.Unused(), 0u) << "every scripted answer was taken";
        // Kept in the fixture because the script ends with this call, while MessageTexts is used
        // after it.
        asked_ = script.Asked();
        return result;
    }
    // Runs the sheet, acts on it and presses OK (or Cancel).
    int RunAndClose(const std::function<void()>& action, bool ok = true) {
        // The lambdas capture by reference, which holds because Run has finished with them before
        // this returns. The action comes first in the script, the closing button second.
        return Run([&](mvscripteddialogs& script) {
            script.Act([&](HWND) { action(); });
            if (ok) {
                script.Press(IDOK);
            } else {
                script.Cancel();
            }
        });
    }
    // Covers the last Run only, since asked_ is replaced each time. Dialogs of other kinds are
    // skipped, and the texts stay in the order they were asked.
    std::vector<std::u16string> MessageTexts() const {
        std::vector<std::u16string> texts;
        for (const mvaskeddialog& asked : asked_) {
            if (asked.kind == mvdialogkind::MessageBox) {
                texts.push_back(asked.text);
            }
        }
        return texts;
    }

    // A control of a page of the sheet, which is shown first.
    HWND Control(int page, int id) {
        // Selecting the page has a lasting effect: a page never shown writes nothing on OK, so
        // using any control also makes its page take part in the write.
        sheet_->SelectPage(page);
        return sheet_->GetPage(page)->GetDlgItem(id);
    }
    void ShowEveryPage() {
        for (int page = 0; page < sheet_->GetPageCount(); ++page) {
            sheet_->SelectPage(page);
        }
    }
    // Sends mouse input to the middle of the control, so a client area of 80 by 20 is hit at (40,
    // 10). Pumping afterwards lets the page react before the next step.
    void Click(int page, int id) {
        HWND control = Control(page, id);
        RECT rect;
        GetClientRect(control, &rect);
        mvuserinput::Click(control, {rect.right / 2, rect.bottom / 2});
        mvmessagepump::PumpPending();
    }
    bool Checked(int page, int id) {
        return SendMessageW(Control(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // BM_SETCHECK sends the page no click notification, unlike Click, so this suits boxes whose
    // state matters only when OK reads them.
    void SetChecked(int page, int id, bool checked) {
        SendMessageW(Control(page, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    int SliderPosition(int page, int id) {
        return static_cast<int>(SendMessageW(Control(page, id), TBM_GETPOS, 0, 0));
    }
    std::pair<int, int> SliderRange(int page, int id) {
        HWND slider = Control(page, id);
        return {static_cast<int>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0)),
                static_cast<int>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0))};
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    // Declared before the application and the window so that it is in force when they are built;
    // the captions and messages the tests expect are English.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    TWindow parent_{static_cast<TWindow*>(nullptr), u"parent"};
    mvapplicationoptions options_;
    // Set only while Run executes the sheet, null otherwise.
    mvapplicationoptionsdialog* sheet_ = nullptr;
    std::vector<mvaskeddialog> asked_;
};

// Limits with the given number of quality levels. Levels count from 0, so an offer of 4 makes 3
// the best one; the offer lasts as long as the mvscopedd3dlimits holding it.
mvd3d9limits Offering(DWORD levels) {
    mvd3d9limits limits;
    limits.multisampleQualityLevels = levels;
    return limits;
}

} // namespace

TEST_F(Preferences, FourPagesUnderItsCaptionEachWithTheHelpTopicAndCancelChangesNothing) {
    options_ = Changed();
    const std::vector<double> before = Fields(options_);
    // Gathered while the sheet is open and compared later, because its windows are gone once
    // RunAndClose returns.
    std::u16string caption;
    std::vector<std::u16string> tabs;
    std::vector<int> topics;
    EXPECT_EQ(RunAndClose(
                  [&] {
                      caption = TextOf(sheet_->GetHandle());
                      for (int page = 0; page < sheet_->GetPageCount(); ++page) {
                          sheet_->SelectPage(page);
                          tabs.push_back(TextOf(sheet_->GetPage(page)->GetHandle()));
                          topics.push_back(
                              dynamic_cast<mvpropertypage*>(sheet_->GetPage(page))->GetHelpTopic());
                          Click(page, mvpreferencespage::ResetId);
                      }
                  },
                  false),
              IDCANCEL);
    EXPECT_EQ(caption, u"Preferences");
    EXPECT_EQ(tabs, (std::vector<std::u16string>{u"Plotting", u"General", u"Whiteboard", u"3D Graphing"}));
    EXPECT_EQ(topics, std::vector<int>(4, 3053));
    EXPECT_EQ(Fields(options_), before) << "every page reset, then Cancel";
    // Edit opens a sheet of its own, so this part needs its own script and leaves sheet_ null.
    mvscripteddialogs script;
    script.Cancel();
    EXPECT_EQ(options_.Edit(&parent_), IDCANCEL) << "through the record's Edit";
}

TEST_F(Preferences, OkWithoutChangesKeepsEveryFieldButABestQualityBecomesTheBestLevel) {
    // The stored quality of 1 lies within the four levels offered, so the slider can show it and
    // OK can write it back unchanged.
    const mvscopedd3dlimits offering(Offering(4));
    options_ = Changed();
    const std::vector<double> before = Fields(options_);
    EXPECT_EQ(RunAndClose([&] { ShowEveryPage(); }), IDOK);
    EXPECT_EQ(Fields(options_), before);

    // With four levels, -2 is shown as the slider's top, and OK then stores that position, 3, in
    // its place.
    options_.AntiAliasingQuality = -2;
    RunAndClose([&] { ShowEveryPage(); });
    EXPECT_EQ(options_.AntiAliasingQuality, 3);

    // A page never shown writes nothing.
    options_.AntiAliasingQuality = -2;
    RunAndClose([] {});
    EXPECT_EQ(options_.AntiAliasingQuality, -2);
}

TEST_F(Preferences, ResetOnEveryPageAndOkStoresTheDefaults) {
    const mvscopedd3dlimits offering(Offering(4));
    options_ = Changed();
    options_.ComplexityMode = 1; // the level stays, so thick lines come from the Plotting page
    // Changed leaves this at 0, which is also the value expected after Reset; starting from 1
    // makes the last check mean something.
    options_.ForceSoftwareRendering = 1;
    RunAndClose([&] {
        for (int page = 0; page < sheet_->GetPageCount(); ++page) {
            Click(page, mvpreferencespage::ResetId);
        }
    });
    EXPECT_EQ(options_.SlowPlotSpeed, 5);
    EXPECT_EQ(options_.PlottingMode, 2);
    EXPECT_EQ(options_.GlobalThickLines, 1);
    // This is 2.25 points, nine times the 0.08786495 of 0.25 points. The comparison is exact, so a
    // conversion that rounded differently would fail.
    EXPECT_EQ(options_.GlobalThickLineThickness, 0.79078455) << "exactly the stored default";
    EXPECT_EQ(options_.InequalityShadeRegion, 0);
    EXPECT_EQ(options_.ComplexityMode, 1);
    EXPECT_EQ(options_.ShowComplexitySelector, 1);
    EXPECT_EQ(options_.NoShiftMultiSelect, 0);
    EXPECT_EQ(options_.UseSymbolicCalculations, 0);
    EXPECT_EQ(options_.DisableUnhide, 0);
    EXPECT_EQ(options_.GlobalAccuracy, 4);
    // All four boxes checked: 1 + 2 + 4 + 8.
    EXPECT_EQ(options_.IWBModeOptions, 15);
    EXPECT_EQ(options_.AntiAliasingQuality, 3) << "the top of the slider";
    EXPECT_EQ(options_.ForceSoftwareRendering, 0);
}

TEST_F(Preferences, PlottingPageShowsAndWritesSpeedModeAndThickness) {
    options_ = Changed();
    int speed = 0;
    // Each starts as the opposite of what is expected, so an action that never ran cannot pass.
    bool normal = false, enhanced = true, thick = true;
    RunAndClose([&] {
        speed = SliderPosition(PlottingPage, plotting::SpeedId);
        normal = Checked(PlottingPage, plotting::NormalPlottingId);
        enhanced = Checked(PlottingPage, plotting::EnhancedPlottingId);
        thick = Checked(PlottingPage, plotting::ThickLinesId);
        SendMessageW(Control(PlottingPage, plotting::SpeedId), TBM_SETPOS, TRUE, 2);
        Click(PlottingPage, plotting::EnhancedPlottingId);
        Click(PlottingPage, plotting::ThickLinesId);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so what OK stores cannot depend on that
        // notification. Entry 0 is the thinnest width checked here.
        SendMessageW(Control(PlottingPage, plotting::ThicknessId), CB_SETCURSEL, 0, 0);
    });
    EXPECT_EQ(speed, 8);
    EXPECT_TRUE(normal);
    EXPECT_FALSE(enhanced);
    EXPECT_FALSE(thick);
    EXPECT_EQ(options_.SlowPlotSpeed, 2);
    EXPECT_EQ(options_.PlottingMode, 2);
    EXPECT_EQ(options_.GlobalThickLines, 1);
    EXPECT_EQ(options_.GlobalThickLineThickness, 0.08786495) << "0.25 points";

    // A width that is none of the list's keeps its value.
    options_.GlobalThickLineThickness = 1.234;
    RunAndClose([&] { ShowEveryPage(); });
    EXPECT_EQ(options_.GlobalThickLineThickness, 1.234);
}

// The level remembered when the sheet opened decides whether OK touches
// the thick lines.
TEST_F(Preferences, ChangingTheLevelSetsThickLinesAndKeepingItLeavesThem) {
    // Level 0 is Standard and 1 is Advanced. In the first row the level goes from 1 to 0 and thick
    // lines from 0 to 1; the second row is the reverse.
    const struct {
        const char* name;
        int levelBefore;
        int thickBefore;
        int chosen;
        int thickAfter;
    } cases[] = {
        {"Standard from Advanced", 1, 0, general::StandardLevelId, 1},
        {"Advanced from Standard", 0, 1, general::AdvancedLevelId, 0},
        {"Advanced kept", 1, 0, general::AdvancedLevelId, 0},
        {"Standard kept", 0, 1, general::StandardLevelId, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        options_.ComplexityMode = test.levelBefore;
        options_.GlobalThickLines = test.thickBefore;
        // Only the General page is shown, so the Plotting page writes nothing and cannot be the
        // source of the thick lines value.
        RunAndClose([&] { Click(GeneralPage, test.chosen); });
        EXPECT_EQ(options_.ComplexityMode, test.chosen == general::StandardLevelId ? 0 : 1);
        EXPECT_EQ(options_.GlobalThickLines, test.thickAfter);
    }
}

TEST_F(Preferences, GeneralPageHidesSymbolicCalculationsButKeepsItsStateAndReadsTheAccuracy) {
    options_ = Changed();
    bool symbolicVisible = true;
    std::u16string accuracy;
    RunAndClose([&] {
        // Control has already shown the page, so an invisible box here is hidden itself and not
        // merely on a page behind another.
        symbolicVisible = IsWindowVisible(Control(GeneralPage, general::SymbolicId));
        accuracy = TextOf(Control(GeneralPage, general::AccuracyId));
        // The upper end of the accepted range of 1 to 10.
        SetWindowTextW(Control(GeneralPage, general::AccuracyId), u"10");
        Click(GeneralPage, general::ShadeRejectId);
        Click(GeneralPage, general::DisableUnhideId);
    });
    EXPECT_FALSE(symbolicVisible);
    EXPECT_EQ(accuracy, u"7");
    EXPECT_EQ(options_.GlobalAccuracy, 10);
    EXPECT_EQ(options_.UseSymbolicCalculations, 1);
    EXPECT_EQ(options_.InequalityShadeRegion, 0);
    EXPECT_EQ(options_.DisableUnhide, 0);
    EXPECT_EQ(options_.NoShiftMultiSelect, 1);
}

// OK refused for its accuracy shows why and keeps the sheet open; every
// page's changes wait, so a Cancel then leaves the record as it was,
// whether the refusing page is the one shown or was left earlier.
TEST_F(Preferences, AnOkRefusedForTheAccuracyChangesNothing) {
    // 11 and 0 lie just outside the range at either end, and the third text has no number at all.
    // generalShown chooses whether the refusing page is in front when OK is pressed.
    const struct {
        const char* name;
        const char16_t* accuracy;
        bool generalShown;
    } cases[] = {
        {"above ten, on the page", u"11", true},
        {"zero, on another page", u"0", false},
        {"not a number, on another page", u"x", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        options_ = Changed();
        const std::vector<double> before = Fields(options_);
        int shownAfterOk = -1;
        // Three answers in order: the action on the sheet, OK for the message box that the refusal
        // raises, and Cancel for the sheet that stayed open.
        EXPECT_EQ(Run([&](mvscripteddialogs& script) {
                      script
                          .Act([&](HWND) {
                              // These clicks give three pages something to write: level 0 becomes
                              // 1, the clear fourth whiteboard box is checked, and thick lines go
                              // on. A partial write would show in the record.
                              Click(GeneralPage, general::AdvancedLevelId);
                              Click(WhiteboardPage, whiteboard::OptionIds[3]);
                              Click(PlottingPage, plotting::ThickLinesId);
                              // Fetched without Control, which would bring the General page to the
                              // front; the Plotting page has to stay shown for the cases that
                              // refuse from another page.
                              HWND edit = sheet_->GetPage(GeneralPage)->GetDlgItem(general::AccuracyId);
                              SetWindowTextW(edit, test.accuracy);
                              if (test.generalShown) {
                                  sheet_->SelectPage(GeneralPage);
                              }
                              // Pressed from inside the action, not by the script, so that the
                              // page in front after the refusal can be read while the sheet is
                              // open.
                              sheet_->PressButton(PSBTN_OK);
                              shownAfterOk = sheet_->GetCurrentPageIndex();
                          })
                          .Press(IDOK)
                          .Cancel();
                  }),
                  IDCANCEL);
        EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Value is not in the range 1 to 10."});
        // The refusal brings the General page forward even when Plotting was shown.
        EXPECT_EQ(shownAfterOk, GeneralPage);
        EXPECT_EQ(Fields(options_), before);
    }
}

TEST_F(Preferences, WhiteboardBoxesAreTheOptionBits) {
    options_.IWBModeOptions = 5 | 0x30; // bits beyond the four boxes
    std::vector<bool> shown;
    RunAndClose([&] {
        for (const int id : whiteboard::OptionIds) {
            shown.push_back(Checked(WhiteboardPage, id));
            // Each box is read before it is set. Only the second stays checked, giving 2, so the
            // bits of 0x30 are not carried over.
            SetChecked(WhiteboardPage, id, id == whiteboard::OptionIds[1]);
        }
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(options_.IWBModeOptions, 2) << "only Display Keyboard";
}

TEST_F(Preferences, TheQualitySliderRunsToTheAdaptersBestLevelAndShowsTheStoredOneWithin) {
    const mvscopedd3dlimits offering(Offering(4));
    const struct {
        int stored;
        int shown;
    } cases[] = {{7, 3}, {-2, 3}, {-1, -1}, {1, 1}, {-5, -1}};
    // Stored values from -1 to 3 are shown as they are; 7 is held to the top, -5 to the bottom,
    // and -2 stands for the best level and not for a value below the range.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        options_.AntiAliasingQuality = test.stored;
        std::pair<int, int> range;
        int position = 0;
        bool enabled = false;
        RunAndClose(
            [&] {
                range = SliderRange(GraphingPage, graphing::QualityId);
                position = SliderPosition(GraphingPage, graphing::QualityId);
                enabled = IsWindowEnabled(Control(GraphingPage, graphing::QualityId));
            },
            false);
        EXPECT_EQ(range, std::make_pair(-1, 3));
        EXPECT_EQ(position, test.shown);
        EXPECT_TRUE(enabled);
    }
}

TEST_F(Preferences, ForcingSoftwareRenderingDisablesTheSliderAndClearingItProbesAgain) {
    const mvscopedd3dlimits offering(Offering(4));
    options_.AntiAliasingQuality = 2;
    bool forcedEnabled = true, clearedEnabled = false;
    int clearedPosition = 0;
    RunAndClose([&] {
        // Three clicks from a clear box turn it on, off and on again, so OK stores 1. The position
        // read after the second click shows that disabling the slider did not lose the 2.
        Click(GraphingPage, graphing::SoftwareRenderingId);
        forcedEnabled = IsWindowEnabled(Control(GraphingPage, graphing::QualityId));
        Click(GraphingPage, graphing::SoftwareRenderingId);
        clearedEnabled = IsWindowEnabled(Control(GraphingPage, graphing::QualityId));
        clearedPosition = SliderPosition(GraphingPage, graphing::QualityId);
        Click(GraphingPage, graphing::SoftwareRenderingId);
    });
    EXPECT_FALSE(forcedEnabled);
    EXPECT_TRUE(clearedEnabled);
    EXPECT_EQ(clearedPosition, 2);
    EXPECT_EQ(options_.ForceSoftwareRendering, 1);

    // Forced in the record: disabled from the start.
    bool enabled = true;
    // The record already holds 1 from the run above, and no click is made before the slider is
    // looked at.
    RunAndClose([&] { enabled = IsWindowEnabled(Control(GraphingPage, graphing::QualityId)); }, false);
    EXPECT_FALSE(enabled);
}

TEST_F(Preferences, WithoutMultisamplingTheSliderIsDisabled) {
    // No offer is put in place here, so the test relies on the limits then in force having no
    // multisampling. The stored 2 does not enable the slider.
    options_.AntiAliasingQuality = 2;
    bool enabled = true;
    RunAndClose([&] { enabled = IsWindowEnabled(Control(GraphingPage, graphing::QualityId)); }, false);
    EXPECT_FALSE(enabled);
}
