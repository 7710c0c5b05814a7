// The axes settings sheet of the 2D graph page, driven as a user would:
// what each page shows of the axes, what OK writes and what it refuses,
// the buttons that work out ranges, the Options page's switches, the
// Appearance page's fonts, colours and preset themes, and Return as OK.
#include "scenes2d/mvgraphaxisdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/mvnumericutilities.h"
#include "expressions/mvequationlistcontrol.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "scenes2d/mvaxislabelspage.h"
#include "scenes2d/mvaxisrangespage.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiscolorspage.h"
#include "scenes2d/mvgraphaxisoptionspage.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvlineselectorcombobox.h"

namespace {

// The page numbers are the zero-based positions that SelectPage and GetPage take. Their order
// matters as well: the Return test loops from the first to the last and adds each one to 3005 to
// get the page's help topic.
constexpr int RangesPage = 0;
constexpr int LabelsPage = 1;
constexpr int OptionsPage = 2;
constexpr int AppearancePage = 3;
// The style a refusal's message box must have exactly. MB_OK is zero, so the icon is the only bit
// set.
constexpr UINT ErrorStyle = MB_ICONEXCLAMATION | MB_OK;

using ranges = mvaxisrangespage;
using options = mvaxisoptionspage;
using colours = mvaxiscolorspage;

// Gives a window's text, cut at 255 characters. The buffer starts zeroed, so a call that fails
// gives an empty string.
std::u16string TextOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Works for check boxes and radio buttons alike; a third, indeterminate state would count as not
// checked.
bool IsChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Shared fixture of the sheet tests. Google Test builds a new one for each test, so a test starts
// with a fresh page and scene, but several Runs inside one test work on the same scene and see
// what the earlier ones wrote. The helpers that reach into the sheet go through sheet_, which is
// set only while Run is under way, so they belong inside the steps handed to Run.
class AxesSheet : public mvgraphpagetest {
protected:
    AxesSheet() : page_(20, 20, 420, 320) {}

    // A fatal failure here keeps the test body from running, so no test works on a page whose
    // window was not created.
    void SetUp() override { ASSERT_TRUE(page_.Create()); }

    mvgraphaxis& Scene() { return page_.GetScene(); }

    // Runs the sheet over the page's scene: act is what the user does on
    // the shown sheet, then (the answers to what follows) presses OK unless
    // the test says otherwise. Every answer must be taken.
    int Run(const std::function<void(mvgraphaxisdialog&)>& act,
            const std::function<void(mvscripteddialogs&)>& then = PressOk) {
        mvgraphaxisdialog sheet(&Scene(), &page_);
        // The steps run inside Execute and take no sheet of their own from most tests, so the
        // helpers find it through this pointer. It points at a local of Run and has to be cleared
        // before Run returns.
        sheet_ = &sheet;
        mvscripteddialogs script;
        // The act is queued as the first answer, before Execute, since Execute comes back only
        // when the sheet has closed. What then adds is answered afterwards, in the order it was
        // added.
        script.Act([&](HWND) { act(sheet); });
        then(script);
        const int result = sheet.Execute();
        sheet_ = nullptr;
        EXPECT_EQ(script.Unused(), 0u) << "every scripted answer was taken";
        // Keeps what was asked in this Run only; the next Run overwrites it, so a test has to look
        // at MessageBoxes before it runs the sheet again.
        asked_ = script.Asked();
        return result;
    }
    static void PressOk(mvscripteddialogs& script) { script.Press(IDOK); }
    std::vector<mvaskeddialog> MessageBoxes() const {
        std::vector<mvaskeddialog> boxes;
        // Picks out the message boxes, so that other kinds of dialog in the record do not upset a
        // count of them.
        std::copy_if(asked_.begin(), asked_.end(), std::back_inserter(boxes),
                     [](const mvaskeddialog& asked) { return asked.kind == mvdialogkind::MessageBox; });
        return boxes;
    }
    static void CancelSheet(mvscripteddialogs& script) { script.Cancel(); }
    // For an act that closes the sheet by itself. A scripted OK would then be left over and fail
    // the check in Run that every answer was taken.
    static void Nothing(mvscripteddialogs&) {}

    // A control of a page of the sheet, which is shown first.
    HWND Control(int page, int id) {
        // What SelectPage returns is ignored here. If the current page refuses to be left, as the
        // Options page does with a bad key count, the sheet stays where it is while the handle
        // still belongs to the page asked for.
        sheet_->SelectPage(page);
        return sheet_->GetPage(page)->GetDlgItem(id);
    }
    // Replaces the whole text in one go, unlike PressKey, which goes through the keyboard.
    void Type(int page, int id, const char16_t* text) { SetWindowTextW(Control(page, id), text); }
    void Click(int page, int id) {
        HWND control = Control(page, id);
        RECT rect;
        GetClientRect(control, &rect);
        // A client rectangle starts at 0, 0, so half of right and bottom is the middle of the
        // control.
        mvuserinput::Click(control, {rect.right / 2, rect.bottom / 2});
        // Lets the messages that the click caused be handled now, so that the next line of a test
        // can read their effect, such as an edit that has just been enabled.
        mvmessagepump::PumpPending();
    }
    // The scene holds the range twice, in its own array and in the grid, and both must agree. The
    // range texts are a third form that is not touched here; a test that depends on them sets them
    // itself.
    void SetXRange(double minimum, double maximum) {
        Scene().ranges[mvaxis::X_MIN] = Scene().grid.xMin = minimum;
        Scene().ranges[mvaxis::X_MAX] = Scene().grid.xMax = maximum;
    }

    mvaxiscolorspage& Appearance() {
        sheet_->SelectPage(AppearancePage);
        return *dynamic_cast<mvaxiscolorspage*>(sheet_->GetPage(AppearancePage));
    }
    TColor ButtonColour(int id) { return Appearance().GetColourButton(id).GetColor(); }
    // Keys typed into the presets list, the list focused first.
    void PressPresetKeys(std::initializer_list<UINT> keys) {
        SetFocus(Control(AppearancePage, colours::PresetsId));
        for (const UINT key : keys) {
            mvuserinput::PressKey(key);
        }
    }

    TTopLevelPage page_;
    mvgraphaxisdialog* sheet_ = nullptr;
    std::vector<mvaskeddialog> asked_;
};

// The sheets

TEST_F(AxesSheet, ThePlainAxesSheetHasRangesAndLabelsUnderItsCaptionAndNoApply) {
    mvaxis axes;
    std::u16string caption;
    int pages = 0;
    uint32_t flags = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            caption = TextOf(window);
            // The caption, page count and flags are copied out while the sheet is open and
            // compared only after it has closed.
            auto* sheet = dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(window));
            pages = sheet->GetPageCount();
            flags = sheet->GetFlags();
        })
        .Cancel();
    // 2 is the value of IDCANCEL, the scripted answer. The 1 that other tests expect from Run is
    // IDOK.
    EXPECT_EQ(axes.Edit(nullptr), 2);
    EXPECT_EQ(caption, u"Edit Axes Settings");
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(flags, PSH_NOAPPLYNOW | PSH_HASHELP);
}

// Ranges page

TEST_F(AxesSheet, TheRangesShowMultiplesOfPiOnlyOnAPiAxisUpToTwentyPi) {
    struct Case {
        double xMax;
        bool piOption;
        const char16_t* shownMax;
        const char16_t* shownTicks;
    };
    // 20π is about 62.83, so an end of 70 is shown in decimals although the option is on, and the
    // tick step π/2 falls back to 1.5708 with it. Without the option even 2π is shown as 6.28319.
    const Case cases[] = {
        {2 * std::numbers::pi, true, u"2π", u"π/2"},
        {70, true, u"70", u"1.5708"},
        {2 * std::numbers::pi, false, u"6.28319", u"1.5708"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xMax << (c.piOption ? " in pi" : ""));
        SetXRange(0, c.xMax);
        // The cases share one scene, so the bit is cleared first and then set only where the case
        // wants it; otherwise the option of an earlier case would carry over.
        Scene().grid.options =
            (Scene().grid.options & ~mvgrid::OPTION_X_IN_PI) | (c.piOption ? mvgrid::OPTION_X_IN_PI : 0u);
        Scene().grid.xTickStep = std::numbers::pi / 2;
        std::u16string shown[3];
        Run(
            [&](mvgraphaxisdialog&) {
                shown[0] = TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::X_MIN]));
                shown[1] = TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::X_MAX]));
                shown[2] = TextOf(Control(RangesPage, ranges::StepIds[ranges::X_TICKS]));
            },
            CancelSheet);
        EXPECT_EQ(shown[0], u"0");
        EXPECT_EQ(shown[1], c.shownMax);
        EXPECT_EQ(shown[2], c.shownTicks);
    }
}

TEST_F(AxesSheet, OkWritesRangesTextsStepsAndAutoOptionsAndPiInTheTextsSetsTheSwitch) {
    // Kept to show later that the unreadable tick step left the grid's own value alone.
    const double before = Scene().grid.xTickStep;
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  Type(RangesPage, ranges::RangeIds[mvaxis::X_MIN], u"-π");
                  Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], u"2π");
                  Type(RangesPage, ranges::RangeIds[mvaxis::Y_MIN], u"-3");
                  Type(RangesPage, ranges::RangeIds[mvaxis::Y_MAX], u"5");
                  // The X numbers step has to stand on its own for π/2 to count, so its Auto box
                  // is cleared, but clicked only if it is checked: a click on a clear box would
                  // turn Auto on.
                  if (IsChecked(Control(RangesPage, ranges::AutoIds[ranges::X_NUMBERS]))) {
                      Click(RangesPage, ranges::AutoIds[ranges::X_NUMBERS]);
                  }
                  Type(RangesPage, ranges::StepIds[ranges::X_NUMBERS], u"π/2");
                  // The Auto box of the X ticks is left on, which is why this text does not stop
                  // OK. With Auto off, a step that does not evaluate is refused, as the refusal
                  // test shows.
                  Type(RangesPage, ranges::StepIds[ranges::X_TICKS], u"nonsense");
              }),
              1);
    const mvgraphaxis& scene = Scene();
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MIN], u"-π");
    EXPECT_EQ(scene.rangeTexts[mvaxis::X_MAX], u"2π");
    // The ends come from evaluating the typed text, so they are compared with a small tolerance,
    // whereas -3 and 5 must match exactly.
    EXPECT_NEAR(scene.ranges[mvaxis::X_MIN], -std::numbers::pi, 1e-8);
    EXPECT_NEAR(scene.grid.xMax, 2 * std::numbers::pi, 1e-8);
    EXPECT_EQ(scene.grid.yMin, -3);
    EXPECT_EQ(scene.grid.yMax, 5);
    EXPECT_NEAR(scene.grid.xNumberStep, std::numbers::pi / 2, 1e-8);
    EXPECT_EQ(scene.grid.options & mvgrid::OPTION_AUTO_X_NUMBERS, 0u);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_AUTO_X_STEP, 0u);
    EXPECT_EQ(scene.grid.xTickStep, before) << "an Auto step that does not evaluate keeps the grid's";
    EXPECT_EQ(scene.xPiLabels, 1);
    // Nothing typed for y contains π, so the switch is decided for each axis on its own.
    EXPECT_EQ(scene.yPiLabels, 0);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_X_IN_PI, 0u);

    // The second run types x texts without π over the first ones, the number step included. The
    // switch must go off again, which shows that it follows the texts on each OK and is not merely
    // turned on once.
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  Type(RangesPage, ranges::RangeIds[mvaxis::X_MIN], u"-3");
                  Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], u"3");
                  Type(RangesPage, ranges::StepIds[ranges::X_NUMBERS], u"1");
              }),
              1);
    EXPECT_EQ(Scene().xPiLabels, 0);
    EXPECT_EQ(Scene().grid.options & mvgrid::OPTION_X_IN_PI, 0u);
}

TEST_F(AxesSheet, ARefusedPageShowsItsMessageAndLeavesTheSheetOpenAndTheAxesAsTheyWere) {
    struct Case {
        const char16_t* xMin;
        const char16_t* xMax;
        const char16_t* xTicks;
        bool autoTicks;
        const char16_t* message;
    };
    // The first four cases break only the range: equal ends, reversed ends, text that does not
    // evaluate, and a span that overflows. In that one each end fits in a double, but the
    // difference, 2·10^308, is above the largest double, about 1.8·10^308. The last two have a
    // good range and a bad tick step with Auto off.
    const Case cases[] = {
        {u"2", u"2", u"1", true, u"Invalid axis ranges"},
        {u"5", u"-5", u"1", true, u"Invalid axis ranges"},
        {u"abc", u"5", u"1", true, u"Invalid axis ranges"},
        {u"-10^308", u"10^308", u"1", true, u"Invalid axis ranges"},
        {u"-5", u"5", u"0", false, u"Invalid numbers of pips spacing - Must be > 0"},
        {u"-5", u"5", u"x+", false, u"Invalid numbers of pips spacing - Must be > 0"},
    };
    // Read once before the loop, since no refused case may change the scene.
    const mvequationstring textBefore = Scene().rangeTexts[mvaxis::X_MIN];
    const double rangeBefore = Scene().grid.xMin;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << mvstring(c.xMin).ToUtf8() << " to " << mvstring(c.xMax).ToUtf8()
                                        << ", ticks " << mvstring(c.xTicks).ToUtf8());
        bool openAfterOk = false;
        EXPECT_EQ(Run(
                      [&](mvgraphaxisdialog& sheet) {
                          Type(RangesPage, ranges::RangeIds[mvaxis::X_MIN], c.xMin);
                          Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], c.xMax);
                          // Clicks only when the box differs from what the case wants, because a
                          // click flips it.
                          if (IsChecked(Control(RangesPage, ranges::AutoIds[ranges::X_TICKS])) !=
                              c.autoTicks) {
                              Click(RangesPage, ranges::AutoIds[ranges::X_TICKS]);
                          }
                          Type(RangesPage, ranges::StepIds[ranges::X_TICKS], c.xTicks);
                          // OK is pressed while the Labels page is showing, so the Ranges page has
                          // to be checked even though it is not the current one. Exactly one
                          // message box may come of the page change and OK together.
                          sheet.SelectPage(LabelsPage);
                          sheet.PressButton(PSBTN_OK);
                      },
                      [&](mvscripteddialogs& script) {
                          // This OK answers the message box, not the sheet. The next step then
                          // finds the sheet still visible, and Cancel closes it, which is why Run
                          // returns IDCANCEL.
                          script.Press(IDOK)
                              .Act([&](HWND sheet) { openAfterOk = IsWindowVisible(sheet) != FALSE; })
                              .Cancel();
                      }),
                  IDCANCEL);
        const std::vector<mvaskeddialog> boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, u"Mirovanta Error");
        EXPECT_EQ(boxes[0].style, ErrorStyle);
        EXPECT_TRUE(openAfterOk);
        // Both the text and the number are checked, so a page that wrote one of them before
        // refusing would be caught.
        EXPECT_EQ(Scene().rangeTexts[mvaxis::X_MIN], textBefore);
        EXPECT_EQ(Scene().grid.xMin, rangeBefore);
    }
}

// The counterpart of the refused zero above: with Auto on, 0 passes and is stored as typed. This
// differs from an Auto step that does not evaluate, which leaves the grid's value as it was.
TEST_F(AxesSheet, AZeroTickStepWithAutoIsAcceptedAndStored) {
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  if (!IsChecked(Control(RangesPage, ranges::AutoIds[ranges::Y_TICKS]))) {
                      Click(RangesPage, ranges::AutoIds[ranges::Y_TICKS]);
                  }
                  Type(RangesPage, ranges::StepIds[ranges::Y_TICKS], u"0");
              }),
              1);
    EXPECT_EQ(Scene().grid.yTickStep, 0.0);
    EXPECT_NE(Scene().grid.options & mvgrid::OPTION_AUTO_Y_STEP, 0u);
}

TEST_F(AxesSheet, AStepEditIsEnabledOnlyWhileItsAutoBoxIsClear) {
    std::vector<bool> enabled;
    Run(
        [&](mvgraphaxisdialog&) {
            // AutoIds and StepIds run in parallel: the same index names the box and the edit of
            // one step.
            for (size_t index = 0; index < ranges::AutoIds.size(); ++index) {
                const bool automatic = IsChecked(Control(RangesPage, ranges::AutoIds[index]));
                const bool before = IsWindowEnabled(Control(RangesPage, ranges::StepIds[index])) != FALSE;
                Click(RangesPage, ranges::AutoIds[index]);
                const bool after = IsWindowEnabled(Control(RangesPage, ranges::StepIds[index])) != FALSE;
                // Records two checks for each step, whichever state the box starts in. With Auto
                // on at first, the edit must be disabled before the click and enabled after it,
                // and both comparisons give true; with Auto off it is the reverse.
                enabled.insert(enabled.end(), {before == !automatic, after == automatic});
            }
        },
        CancelSheet);
    // Four steps with two checks each give the eight values, so a missing step fails as well as a
    // wrong state.
    EXPECT_EQ(enabled, std::vector<bool>(8, true));
}

// Tries the three range buttons one after the other in a single sheet and reads the edits after
// each. The y range stays at its default span of 8 until the last button.
TEST_F(AxesSheet, TheRangeButtonsChangeOnlyTheEditsUntilOk) {
    SetXRange(-10, 10);
    Scene().rangeTexts[mvaxis::X_MIN] = mvequationstring(u"-10");
    Scene().rangeTexts[mvaxis::X_MAX] = mvequationstring(u"10");
    std::u16string equalRanges[2];
    std::u16string intelligent[4];
    double aspectSpan = 0;
    double yBeforeOk = 0;
    ASSERT_EQ(
        Run([&](mvgraphaxisdialog&) {
            Type(RangesPage, ranges::RangeIds[mvaxis::X_MIN], u"-10");
            Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], u"10");
            Click(RangesPage, ranges::EqualAspectId);
            // Reads the new x span back from the edits, since the scene does not have it yet. This
            // needs plain decimals: std::stod would stop at a π sign.
            aspectSpan =
                std::stod(mvstring(TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::X_MAX]))).ToUtf8()) -
                std::stod(mvstring(TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::X_MIN]))).ToUtf8());
            Click(RangesPage, ranges::IntelligentRangesId);
            for (int index = 0; index < 4; ++index) {
                intelligent[index] =
                    TextOf(Control(RangesPage, ranges::RangeIds[static_cast<size_t>(index)]));
            }
            // The button before this put -6 and 6 into the x edits, so -10 and 10 are typed again.
            // Equal Ranges must then carry just these to y.
            Type(RangesPage, ranges::RangeIds[mvaxis::X_MIN], u"-10");
            Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], u"10");
            Click(RangesPage, ranges::EqualRangesId);
            equalRanges[0] = TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::Y_MIN]));
            equalRanges[1] = TextOf(Control(RangesPage, ranges::RangeIds[mvaxis::Y_MAX]));
            // Still inside the act, so before OK: the grid must hold its old upper end here
            // although the edit already shows 10.
            yBeforeOk = Scene().grid.yMax;
        }),
        1);
    const TRect plot = Scene().grid.GetPlotRect();
    const double yShown = Scene().grid.yMax - Scene().grid.yMin;
    // Equal scales mean that the x span is the y span of 8 times the plot's width over its height.
    // For a plot 1.5 times as wide as high that is 12, and both sides come to 12 / 20 = 0.6. The
    // height is taken without its sign.
    EXPECT_NEAR(aspectSpan / 20.0, 1.0 * plot.Width() / std::abs(plot.Height()) * 8.0 / 20.0, 0.1)
        << "equal aspect widens x for equal scales";
    // The expected values follow the index order of RangeIds: both lower ends first, x then y, and
    // then both upper ends.
    EXPECT_EQ((std::vector<std::u16string>{intelligent[0], intelligent[1], intelligent[2], intelligent[3]}),
              (std::vector<std::u16string>{u"-6", u"-4", u"6", u"4"}))
        << "the default ranges of a page without equations";
    EXPECT_EQ(equalRanges[0], u"-10");
    EXPECT_EQ(equalRanges[1], u"10");
    EXPECT_EQ(yBeforeOk, 4) << "the axes wait for OK";
    EXPECT_EQ(yShown, 20);
}

// Labels page

TEST_F(AxesSheet, LabelsShowTheAxisAndVariableNamesAndDefaultLabelsRestoresThem) {
    // One axis label and one variable name are changed, on different axes, so the page has to show
    // a mix of changed and default names.
    Scene().grid.xLabel = mvstring(u"time");
    Scene().labels[3] = mvstring(u"s");
    std::u16string shown[4];
    // Starts as true so that the final check passes only if the control was really read and found
    // disabled.
    bool activeEnabled = true;
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  shown[0] = TextOf(Control(LabelsPage, mvaxislabelspage::XLabelId));
                  shown[1] = TextOf(Control(LabelsPage, mvaxislabelspage::YLabelId));
                  shown[2] = TextOf(Control(LabelsPage, mvaxislabelspage::XVariableId));
                  shown[3] = TextOf(Control(LabelsPage, mvaxislabelspage::YVariableId));
                  activeEnabled = IsWindowEnabled(Control(LabelsPage, mvaxislabelspage::ActiveLabelsId));
                  // Must come before the typing, as it resets all four names. Afterwards labels 0
                  // and 3 show what the button restored, and 1 and 2 what was typed over it.
                  Click(LabelsPage, mvaxislabelspage::DefaultLabelsId);
                  Type(LabelsPage, mvaxislabelspage::YLabelId, u"height");
                  Type(LabelsPage, mvaxislabelspage::XVariableId, u"t");
              }),
              1);
    EXPECT_EQ(shown[0], u"time");
    EXPECT_EQ(shown[1], u"y");
    EXPECT_EQ(shown[2], u"x");
    EXPECT_EQ(shown[3], u"s");
    EXPECT_FALSE(activeEnabled);
    EXPECT_EQ(Scene().labels[0], u"x") << "Default Labels gave x";
    // An axis label is written both to the scene's labels and to the grid, so both are checked.
    EXPECT_EQ(Scene().grid.xLabel, u"x");
    EXPECT_EQ(Scene().labels[1], u"height");
    EXPECT_EQ(Scene().grid.yLabel, u"height");
    EXPECT_EQ(Scene().labels[2], u"t");
    EXPECT_EQ(Scene().labels[3], u"y");
}

// Every page

TEST_F(AxesSheet, ReturnOnAnyPagePressesOkAndEachPageHasItsHelpTopic) {
    for (int page = RangesPage; page <= AppearancePage; ++page) {
        SCOPED_TRACE(page);
        int topic = 0;
        EXPECT_EQ(Run(
                      [&](mvgraphaxisdialog& sheet) {
                          sheet.SelectPage(page);
                          topic = dynamic_cast<mvpropertypage*>(sheet.GetPage(page))->GetHelpTopic();
                          // The key goes straight to the page's own window, with no control
                          // focused by the test, so the page itself has to turn Return into OK.
                          sheet.GetPage(page)->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
                      },
                      Nothing),
                  IDOK);
        EXPECT_EQ(topic, 3005 + page);
    }
    // Return typed in an edit is the sheet's default button.
    EXPECT_EQ(Run(
                  [&](mvgraphaxisdialog&) {
                      Type(RangesPage, ranges::RangeIds[mvaxis::X_MAX], u"7");
                      SetFocus(Control(RangesPage, ranges::RangeIds[mvaxis::X_MAX]));
                      mvuserinput::PressKey(VK_RETURN);
                  },
                  Nothing),
              IDOK);
    // The 7 typed just before Return has reached the grid, so Return saves the sheet and does not
    // merely close it.
    EXPECT_EQ(Scene().grid.xMax, 7);
}

// Options page

TEST_F(AxesSheet, OptionsShowTheSwitchesOfTheAxesAndOkWritesThem) {
    // The bits under test are cleared first, so that the boxes found checked come from the three
    // options set here and not from defaults. The masks 0xF03 and 0x38 are used again after OK to
    // compare the same bits.
    Scene().grid.options = (Scene().grid.options & ~0xF03u) | mvgrid::OPTION_X_AXIS_ONLY |
                           mvgrid::OPTION_POLAR_GRID | mvgrid::OPTION_ARROWS;
    Scene().grid.minorDivisions = 4;
    Scene().options = (Scene().options & ~0x38) | mvaxis::OPTION_KEY_BELOW;
    Scene().keyRows = 3;
    std::vector<int> checked;
    std::vector<std::u16string> choices;
    std::u16string entries;
    std::u16string chosen;
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  // Relies on the ids from AxesNoneId to KeyRightId being consecutive.
                  // SubDivisionsId lies within that run but is a list, not a button, so it is
                  // skipped.
                  for (int id = options::AxesNoneId; id <= options::KeyRightId; ++id) {
                      if (id != options::SubDivisionsId && IsChecked(Control(OptionsPage, id))) {
                          checked.push_back(id);
                      }
                  }
                  HWND list = Control(OptionsPage, options::SubDivisionsId);
                  for (int index = 0; index < SendMessageW(list, CB_GETCOUNT, 0, 0); ++index) {
                      WCHAR text[16] = {};
                      SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text));
                      choices.emplace_back(text);
                  }
                  chosen = TextOf(list);
                  entries = TextOf(Control(OptionsPage, options::MaxEntriesId));
                  Click(OptionsPage, options::AxesAllId);
                  Click(OptionsPage, options::AlwaysOutsideId);
                  Click(OptionsPage, options::SquareFormatId);
                  // The arrows were on, so this click turns them off, and the bit must be missing
                  // from the final comparison.
                  Click(OptionsPage, options::ShowArrowsId);
                  Click(OptionsPage, options::CartesianId);
                  Click(OptionsPage, options::KeyRightId);
                  // Index 4 is the entry 5, because the list goes 0, 2, 3, 4, 5 and has no 1.
                  // CB_SETCURSEL sends the parent no selection notice, so the new choice has to be
                  // found without one.
                  SendMessageW(list, CB_SETCURSEL, 4, 0);
                  Type(OptionsPage, options::MaxEntriesId, u"4");
              }),
              1);
    // Showing only the x axis appears on the page as the y axis being hidden.
    EXPECT_EQ(checked, (std::vector<int>{options::HideYAxisId, options::ShowArrowsId, options::PolarId,
                                         options::KeyBelowId}));
    EXPECT_EQ(choices, (std::vector<std::u16string>{u"0", u"2", u"3", u"4", u"5", u"6", u"10"}));
    EXPECT_EQ(chosen, u"4");
    EXPECT_EQ(entries, u"3");
    const uint32_t grid = Scene().grid.options;
    EXPECT_EQ(grid & 0xF03u, mvgrid::OPTION_AXES | mvgrid::OPTION_AXES_AT_EDGES | mvgrid::OPTION_GRID_LINES);
    EXPECT_NE(grid & mvgrid::OPTION_AUTO_X_STEP, 0u) << "the other bits stay";
    EXPECT_EQ(Scene().options & 0x38, mvaxis::OPTION_SQUARE_PLOT | mvaxis::OPTION_KEY_RIGHT);
    EXPECT_EQ(Scene().grid.minorDivisions, 5);
    EXPECT_EQ(Scene().keyRows, 4);
}

TEST_F(AxesSheet, NoAxesAndNoGridClearTheirBits) {
    // Both are set first so that finding them cleared afterwards means something.
    Scene().grid.options |= mvgrid::OPTION_AXES | mvgrid::OPTION_GRID_LINES;
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  Click(OptionsPage, options::AxesNoneId);
                  Click(OptionsPage, options::GridNoneId);
                  Click(OptionsPage, options::KeyNoneId);
              }),
              1);
    EXPECT_EQ(Scene().grid.options & 0x303u, 0u);
    EXPECT_EQ(Scene().options & (mvaxis::OPTION_KEY_BELOW | mvaxis::OPTION_KEY_RIGHT), 0);
}

TEST_F(AxesSheet, AKeyCountOutsideOneToTenKeepsThePage) {
    bool stayed = false;
    EXPECT_EQ(Run(
                  [&](mvgraphaxisdialog& sheet) {
                      Type(OptionsPage, options::MaxEntriesId, u"11");
                      // SelectPage returns false when the current page refuses to be left. Here
                      // the check comes on changing the page, without OK being pressed.
                      stayed = !sheet.SelectPage(RangesPage);
                  },
                  [](mvscripteddialogs& script) { script.Press(IDOK).Cancel(); }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(MessageBoxes().size(), 1u) << "the validator says why";
    EXPECT_EQ(Scene().keyRows, 3);
}

// Appearance page

TEST_F(AxesSheet, AppearanceShowsTheGridAndKeyAndOkWritesThem) {
    mvgriddrawoptions look = Scene().grid.drawOptions;
    look.axesColour = TColor(10, 20, 30);
    // The grid keeps thicknesses in millimetres while the list works in points, so half a point is
    // converted here and must read back as 0.5.
    look.gridLineThickness = 0.5 * colours::PointInMillimetres;
    Scene().grid.drawOptions = look;
    Scene().key->SetBackgroundColor(TColor(200, 210, 220));
    TColor shownAxes;
    TColor shownKey;
    double shownGrid = 0;
    ASSERT_EQ(Run([&](mvgraphaxisdialog&) {
                  shownAxes = ButtonColour(colours::AxesColourId);
                  shownKey = ButtonColour(colours::KeyBackgroundId);
                  shownGrid = dynamic_cast<mvlineselectorcombobox*>(
                                  Appearance().ChildWithId(colours::GridThicknessId))
                                  ->GetSelectedThickness();
                  // The colours are set on the buttons directly, without going through a colour
                  // dialog.
                  Appearance().GetColourButton(colours::BackgroundId).SetColor(TColor(1, 2, 3));
                  Appearance().GetColourButton(colours::KeyBorderId).SetColor(TColor(4, 5, 6));
              }),
              1);
    EXPECT_EQ(shownAxes, TColor(10, 20, 30));
    EXPECT_EQ(shownKey, TColor(200, 210, 220));
    EXPECT_DOUBLE_EQ(shownGrid, 0.5);
    // The background is held by the scene and by the grid's draw options, and OK has to write
    // both.
    EXPECT_EQ(Scene().backgroundColour, TColor(1, 2, 3));
    EXPECT_EQ(Scene().grid.drawOptions.backgroundColour, TColor(1, 2, 3));
    EXPECT_EQ(Scene().grid.drawOptions.axesColour, TColor(10, 20, 30));
    EXPECT_NEAR(Scene().grid.drawOptions.gridLineThickness, 0.5 * colours::PointInMillimetres, 1e-12);
    EXPECT_EQ(Scene().key->GetFrameColor(), TColor(4, 5, 6));
    // Themes also set the subdivisions, Graph Paper to 5 for example, so 0 shows that changing
    // single colours applied none.
    EXPECT_EQ(Scene().grid.minorDivisions, 0) << "no theme was chosen";
}

TEST_F(AxesSheet, GraphPaperChosenFromTheListGivesItsWholeLook) {
    // Cleared so that the arrows found at the end must come from the theme.
    Scene().grid.options &= ~mvgrid::OPTION_ARROWS;
    int dpi = 0;
    ASSERT_EQ(Run(
                  [&](mvgraphaxisdialog&) {
                      // The key's font is kept in pixels, so the expected height needs the
                      // screen's resolution, which is read while the page's window exists.
                      dpi = TClientDC(Appearance().GetHandle()).GetDeviceCaps(LOGPIXELSY);
                      // F4 drops the list, the Down keys move through it and Return chooses. The
                      // number of Down keys is not the index of the entry: in the Escape test the
                      // same keys leave index 5 selected.
                      PressPresetKeys({VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                  },
                  [](mvscripteddialogs& script) { script.Act([](HWND) {}).Press(IDOK); }),
              1);
    const mvgraphaxis& scene = Scene();
    const mvgriddrawoptions& look = scene.grid.drawOptions;
    EXPECT_EQ(scene.backgroundColour, TColor(250, 250, 200));
    EXPECT_EQ(look.axesColour, TColor(0, 147, 0));
    EXPECT_EQ(look.gridLineColour, TColor(60, 179, 113));
    EXPECT_NEAR(look.axesThickness, 1.5 * colours::PointInMillimetres, 1e-12);
    EXPECT_NEAR(look.gridLineThickness, 0.25 * colours::PointInMillimetres, 1e-12);
    LOGFONTW numbers{};
    LOGFONTW labels{};
    ASSERT_TRUE(look.numbersFont->GetObject(numbers));
    ASSERT_TRUE(look.labelsFont->GetObject(labels));
    // An inch is 2540 hundredths of a millimetre and 72 points, so 11 points come to 388. The
    // minus sign tells Windows that this is the height of the characters, not of the whole line
    // cell.
    EXPECT_EQ(numbers.lfHeight, -MulDiv(11, 2540, 72)) << "11 points in 0.01 mm";
    EXPECT_EQ(labels.lfHeight, -MulDiv(11, 2540, 72));
    EXPECT_EQ(scene.grid.minorDivisions, 5);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_ARROWS, 0u);
    EXPECT_EQ(scene.keyRows, 3);
    EXPECT_EQ(scene.key->GetBackgroundColor(), TColor(209, 239, 223));
    LOGFONTW key{};
    ASSERT_TRUE(scene.key->GetFont()->GetObject(key));
    // At 96 dots per inch, for example, 12 points are 16 pixels.
    EXPECT_EQ(key.lfHeight, -MulDiv(12, dpi, 72)) << "12 points in pixels of the screen";
    EXPECT_EQ(std::u16string(key.lfFaceName), u"Arial for Mirovanta Uni");
}

TEST_F(AxesSheet, EscapeOverAThemeShowsItWhenNoneWasChosenAndRestoresTheOneChosenBefore) {
    struct Case {
        std::vector<UINT> before; // keys that choose a theme first
        std::vector<UINT> browse; // keys of the drop that Escape ends
        TColor background;
        int selection;
    };
    // In the first case nothing was chosen before, so the theme that Escape was pressed over stays
    // shown with index 0. In the second, Graph Paper was chosen, and moving up three times before
    // Escape must bring back its background and index 5.
    const Case cases[] = {
        {{}, {VK_F4, VK_DOWN, VK_ESCAPE}, TColor::Black, 0},
        {{VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
         {VK_F4, VK_UP, VK_UP, VK_UP, VK_ESCAPE},
         TColor(250, 250, 200),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.size());
        TColor background;
        TColor key;
        int selection = -1;
        Run(
            [&](mvgraphaxisdialog&) {
                SetFocus(Control(AppearancePage, colours::PresetsId));
                for (const UINT pressed : c.before) {
                    mvuserinput::PressKey(pressed);
                }
            },
            [&](mvscripteddialogs& script) {
                // Choosing, browsing and reading are separate steps: the keys in before belong to
                // the first act, those in browse to the next, and the colours and index are read
                // in a step of their own after Escape.
                script
                    .Act([&](HWND) {
                        for (const UINT pressed : c.browse) {
                            mvuserinput::PressKey(pressed);
                        }
                    })
                    .Act([&](HWND) {
                        background = ButtonColour(colours::BackgroundId);
                        key = ButtonColour(colours::KeyBorderId);
                        selection = static_cast<int>(
                            SendMessageW(Control(AppearancePage, colours::PresetsId), CB_GETCURSEL, 0, 0));
                    })
                    .Cancel();
            });
        EXPECT_EQ(background, c.background);
        EXPECT_EQ(key, c.selection == 0 ? TColor::White : TColor::Black) << "the key border follows";
        EXPECT_EQ(selection, c.selection);
    }
}

// A theme adds its own arrows and nothing else: what the Options page
// cleared stays cleared.
TEST_F(AxesSheet, AThemeAddsOnlyItsArrowsToTheGridOptions) {
    // Both bits start on, so the two clicks on the Options page turn them off. The theme is chosen
    // after that, in the same sheet, and would bring them back if it wrote more than its arrows.
    Scene().grid.options |= mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AXES_AT_EDGES;
    ASSERT_EQ(Run(
                  [&](mvgraphaxisdialog&) {
                      Click(OptionsPage, options::GridNoneId);
                      Click(OptionsPage, options::AlwaysOutsideId);
                      // One Down more than for Graph Paper.
                      PressPresetKeys({VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                  },
                  [](mvscripteddialogs& script) { script.Act([](HWND) {}).Press(IDOK); }),
              1);
    EXPECT_EQ(Scene().grid.options & (mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_AXES_AT_EDGES), 0u);
    EXPECT_NE(Scene().grid.options & mvgrid::OPTION_ARROWS, 0u) << "Whiteboard's arrows";
    EXPECT_EQ(Scene().keyRows, 2) << "Whiteboard's key entries";
}

TEST_F(AxesSheet, FontsAreChosenInPointsAndKeptInTheirUnits) {
    mvfontchoice serif;
    serif.face = u"Liberation Serif";
    // Font sizes here are in tenths of a point, so 140 is 14 points.
    serif.pointSize = 140;
    serif.color = RGB(200, 0, 0);
    // A copy that differs in size only, so the key must get the same face and colour as the
    // numbers.
    mvfontchoice key = serif;
    key.pointSize = 100;
    int dpi = 0;
    ASSERT_EQ(Run(
                  [&](mvgraphaxisdialog&) {
                      dpi = TClientDC(Appearance().GetHandle()).GetDeviceCaps(LOGPIXELSY);
                      Click(AppearancePage, colours::NumbersFontId);
                  },
                  [&](mvscripteddialogs& script) {
                      // The answers alternate between the sheet and the font dialog that each
                      // click opens. The Cancel closes the dialog for the labels font, not the
                      // sheet, and only the last OK answers the sheet.
                      script.ChooseFont(serif)
                          .Act([&](HWND) { Click(AppearancePage, colours::LabelsFontId); })
                          .Cancel()
                          .Act([&](HWND) { Click(AppearancePage, colours::KeyFontId); })
                          .ChooseFont(key)
                          .Press(IDOK);
                  }),
              1);
    const mvgriddrawoptions& look = Scene().grid.drawOptions;
    LOGFONTW numbers{};
    LOGFONTW labels{};
    LOGFONTW keyFont{};
    ASSERT_TRUE(look.numbersFont->GetObject(numbers));
    ASSERT_TRUE(look.labelsFont->GetObject(labels));
    ASSERT_TRUE(Scene().key->GetFont()->GetObject(keyFont));
    // 140 tenths times 254 over 72 equals 14 points times 2540 over 72, about 494 hundredths of a
    // millimetre.
    EXPECT_EQ(numbers.lfHeight, -MulDiv(140, 254, 72)) << "14 points in 0.01 mm";
    EXPECT_EQ(std::u16string(numbers.lfFaceName), u"Liberation Serif");
    // The font dialog also returns a colour, which goes to the text along with the font.
    EXPECT_EQ(look.numbersColour, TColor(200, 0, 0));
    EXPECT_EQ(std::u16string(labels.lfFaceName), u"Arial for Mirovanta Uni") << "the cancelled dialog";
    EXPECT_EQ(look.labelsColour, TColor::Black);
    // The divisor is 720 because the size is in tenths of a point: 10 points at 96 dots per inch
    // give 13 pixels.
    EXPECT_EQ(keyFont.lfHeight, -MulDiv(100, dpi, 720)) << "the key's font in pixels";
    EXPECT_EQ(Scene().key->GetTextColor(), TColor(200, 0, 0));
}

} // namespace
