// The 2D graph page's settings commands as a user gives them: Edit Axes
// (the axes sheet, with the page redrawn and undoable after OK and
// untouched after Cancel), Snap Settings, and Edit Page Settings (the
// page's name, instructions, angle unit and significant figures).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvgraphsettingsdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "mvtestfiles.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "scenes2d/mvaxiscolorspage.h"
#include "scenes2d/mvaxisoptionspage.h"
#include "scenes2d/mvaxisrangespage.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

// Sent as a bare WM_COMMAND id, so the test undoes by the same route as the page's other commands.
constexpr UINT CmUndo = 2184;
// Zero-based index for SelectPage. Elsewhere here 0 is the page with the ranges, 1 the one with
// the labels and 3 the one with the colour presets.
constexpr int OptionsPage = 2;

// A page of one fixed placement with no constructor arguments, so that a test can open one on the
// screen and build a second as a plain local to read the file back.
class TSettingsPage : public mvgraphpagetest::TTopLevelPage {
public:
    TSettingsPage() : TTopLevelPage(20, 20, 420, 320) {}
};

// The property sheet shown over the page.
TPropertySheet& SheetOf(HWND window) {
    // The window must be that of a TPropertySheet. The script's Act steps hand over the sheet's
    // own handle, which meets this.
    return *dynamic_cast<TPropertySheet*>(TWindow::GetWindowPtr(window));
}

// A control of a page of the sheet, the page shown first.
HWND SheetControl(HWND window, int page, int id) {
    // The chosen page stays in front after the call, so a click or key that follows reaches a
    // control that is showing. Page and id must belong together, since GetDlgItem looks in that
    // one page.
    TPropertySheet& sheet = SheetOf(window);
    sheet.SelectPage(page);
    return sheet.GetPage(page)->GetDlgItem(id);
}

// Clicks the middle of a control and then runs the waiting messages, so the dialog has dealt with
// the click before the script's next line reads or changes something.
void Click(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    // A client rectangle starts at (0,0), so half of right and bottom is its centre: a control 80
    // wide and 20 high is clicked at (40,10).
    mvuserinput::Click(control, {rect.right / 2, rect.bottom / 2});
    mvmessagepump::PumpPending();
}

// Returns at most 299 characters, as the buffer also holds the closing null. The buffer starts
// zeroed, so a control without text gives an empty string.
std::u16string TextOf(HWND window) {
    WCHAR text[300] = {};
    GetWindowTextW(window, text, 300);
    return text;
}

// The tests set up a script of dialog answers, send the command, and then look at the page. The
// script has to exist before the command, because the dialog runs inside it.
class GraphPageSettings : public mvgraphpagetest {
protected:
    std::unique_ptr<TSettingsPage> OpenPage() {
        auto page = std::make_unique<TSettingsPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        // Records the untouched page as the first snapshot. Undo needs it as the state to go back
        // to, and the tests that expect a count of 1 mean this one.
        page->SaveUndoState(false);
        return page;
    }

    // SendMessageW returns when the page has handled the command, its dialog included, so results
    // can be checked on the next line. Painting may still wait for Pump.
    static void Command(TMVantaMDIGraphChild& page, UINT id) {
        SendMessageW(page.GetHandle(), WM_COMMAND, id, 0);
    }

    // The count includes the opening snapshot: 1 means that no step was added since OpenPage.
    static int32_t SnapshotCount(TMVantaMDIGraphChild& page) {
        return page.UndoList.GetInstance()->GetCount();
    }

    // Google Test builds a new fixture for each test, so the tests do not see each other's page
    // files.
    mvtestfolder folder_;
};

// Edit Axes (2110)

TEST_F(GraphPageSettings, NewRangesRedrawThePageAndOneUndoBringsTheOldPictureBack) {
    auto page = OpenPage();
    ASSERT_EQ(AnswerEquationDialog(page->GetHandle(), CmEnterEquationId, u"y=x/2"), 0u);
    Pump();
    const COLORREF curve = page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour;
    // The probe lies at height 2.5 because the curve y=x/2 crosses the axis at height 0, so the
    // colour found here is the axis and not the curve.
    EXPECT_TRUE(ColourNear(*page, 0, 2.5, page->GetScene().grid.drawOptions.axesColour))
        << "the y axis in the middle of -6 to 6";
    // Taken after the equation's own step, so that the later comparison counts just what the sheet
    // adds.
    const int32_t snapshots = SnapshotCount(*page);
    mvscripteddialogs script;
    script
        .Act([](HWND sheet) {
            // The mvaxis constants index both the scene's ranges and RangeIds, which pairs each
            // text with its edit field.
            const std::pair<int, const char16_t*> typed[] = {{mvaxis::X_MIN, u"-2"},
                                                             {mvaxis::X_MAX, u"10"},
                                                             {mvaxis::Y_MIN, u"-3"},
                                                             {mvaxis::Y_MAX, u"7"}};
            for (const auto& [index, text] : typed) {
                SetWindowTextW(SheetControl(sheet, 0, mvaxisrangespage::RangeIds[static_cast<size_t>(index)]),
                               text);
            }
        })
        .Press(IDOK);
    // Moves the test clock on, so that the equation and the axis change do not fall at the same
    // time.
    clock_.Advance(5000);
    Command(*page, CmEditAxesId);
    Pump();
    EXPECT_EQ(script.Unused(), 0u);
    const COLORREF axes = page->GetScene().grid.drawOptions.axesColour;
    EXPECT_TRUE(ColourNear(*page, 0, 2.5, axes)) << "the y axis at the new origin";
    // x=4 is the middle of -2 to 10, the same place in the window that x=0 had in the middle of -6
    // to 6. A leftover of the old picture would show here.
    EXPECT_FALSE(ColourNear(*page, 4, 2.5, axes)) << "where the axis was, in the new view";
    // 8/2 is 4, and x=8 lies beyond the old limit of 6, so the curve must have been worked out for
    // the new range and not just moved.
    EXPECT_TRUE(ColourNear(*page, 8, 4, curve)) << "the curve is drawn where the old view ended";
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
    EXPECT_EQ(page->Modified, 1);

    Command(*page, CmUndo);
    Pump();
    EXPECT_EQ(page->GetScene().grid.xMin, -6);
    EXPECT_TRUE(ColourNear(*page, 0, 2.5, axes));
    // In the view from -2 to 10 the axis stood 2 units from the left edge. In the restored view
    // from -6 that place is x=-4.
    EXPECT_FALSE(ColourNear(*page, -4, 2.5, axes)) << "where the edited axis was drawn";
    EXPECT_TRUE(ColourNear(*page, 4, 2, curve));
}

TEST_F(GraphPageSettings, CancelLeavesThePageAsItsFileHoldsIt) {
    auto page = OpenPage();
    page->PageFilePath = mvstring::FromUtf8((folder_ / "page.mvg").string());
    ASSERT_EQ(page->SavePageFile(), 1);
    // The bytes written before the sheet opens are the measure: a setting that leaked through
    // Cancel into the saved data would make the second file differ.
    const std::string saved = ReadWholeFile(folder_ / "page.mvg");
    mvscripteddialogs script;
    script
        .Act([](HWND sheet) {
            // The script changes three different pages of the sheet, so Cancel has to drop the
            // edits of each one and not just those of the page in front.
            SetWindowTextW(SheetControl(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MIN]), u"-20");
            Click(SheetControl(sheet, OptionsPage, mvaxisoptionspage::KeyRightId));
            // CB_SETCURSEL moves the selection without sending CBN_SELCHANGE, unlike the key
            // presses that choose a preset in the next test.
            SendMessageW(SheetControl(sheet, 3, mvaxiscolorspage::PresetsId), CB_SETCURSEL, 2, 0);
        })
        .Cancel();
    clock_.Advance(5000);
    Command(*page, CmEditAxesId);
    Pump();
    EXPECT_EQ(SnapshotCount(*page), 1) << "no undo step";
    EXPECT_EQ(page->Modified, 0);
    ASSERT_EQ(page->SavePageFile(), 1);
    EXPECT_EQ(ReadWholeFile(folder_ / "page.mvg"), saved);
}

TEST_F(GraphPageSettings, EverySheetValueOutlivesSavingAndReopening) {
    auto page = OpenPage();
    mvscripteddialogs script;
    script
        .Act([](HWND sheet) {
            // Typed as text with π, so the file has to carry the wording as well as the number.
            // Both are compared after reopening.
            SetWindowTextW(SheetControl(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MIN]), u"-π");
            SetWindowTextW(SheetControl(sheet, 0, mvaxisrangespage::RangeIds[mvaxis::X_MAX]), u"3π");
            SetWindowTextW(SheetControl(sheet, 1, 5431), u"height");
            Click(SheetControl(sheet, OptionsPage, mvaxisoptionspage::KeyRightId));
            Click(SheetControl(sheet, OptionsPage, mvaxisoptionspage::PolarId));
            // Has to come before the preset is chosen: the preset then replaces the 4 by its own
            // 3, which is what the test expects of keyRows.
            SetWindowTextW(SheetControl(sheet, OptionsPage, mvaxisoptionspage::MaxEntriesId), u"4");
            // Keys go to the window with the focus, so the combo box takes it first. F4 opens the
            // list, each Down moves one entry on and Return accepts the choice.
            SetFocus(SheetControl(sheet, 3, mvaxiscolorspage::PresetsId));
            for (const UINT key : {VK_F4, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
                mvuserinput::PressKey(key);
            }
        })
        .Press(IDOK);
    clock_.Advance(5000);
    Command(*page, CmEditAxesId);
    Pump();
    ASSERT_EQ(script.Unused(), 0u);
    const mvgraphaxis& edited = page->GetScene();
    EXPECT_NE(edited.options & mvaxis::OPTION_KEY_RIGHT, 0);
    EXPECT_EQ(edited.keyRows, 3) << "Graph Paper's key entries came after Max Entries";
    EXPECT_EQ(edited.grid.minorDivisions, 5);

    page->PageFilePath = mvstring::FromUtf8((folder_ / "axes.mvg").string());
    ASSERT_EQ(page->SavePageFile(), 1);
    // A fresh page without a window, so what it holds after reading comes from the file or its own
    // defaults.
    TSettingsPage reopened;
    ASSERT_EQ(reopened.ReadPageFile(page->PageFilePath), 1);
    const mvgraphaxis& read = reopened.GetScene();
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(read.rangeTexts[index], edited.rangeTexts[index]);
        EXPECT_EQ(read.ranges[index], edited.ranges[index]);
    }
    EXPECT_EQ(read.xPiLabels, 1);
    EXPECT_EQ(read.labels[1], u"height");
    EXPECT_EQ(read.options, edited.options);
    EXPECT_EQ(read.grid.options, edited.grid.options);
    EXPECT_EQ(read.grid.minorDivisions, 5);
    EXPECT_EQ(read.keyRows, edited.keyRows);
    // Checked against fixed colours and not against the edited page, which also proves that the
    // preset was applied before saving.
    EXPECT_EQ(read.backgroundColour, TColor(250, 250, 200));
    EXPECT_EQ(read.grid.drawOptions.gridLineColour, TColor(60, 179, 113));
    EXPECT_EQ(read.grid.drawOptions.axesThickness, edited.grid.drawOptions.axesThickness);
    LOGFONTW numbers{};
    ASSERT_TRUE(read.grid.drawOptions.numbersFont->GetObject(numbers));
    // 11 points in hundredths of a millimetre: 11 * 2540 / 72 rounds to 388, so the height is
    // -388. The minus sign asks for character height and not cell height.
    EXPECT_EQ(numbers.lfHeight, -MulDiv(11, 2540, 72));
    ASSERT_NE(read.key, nullptr);
    EXPECT_EQ(read.key->GetBackgroundColor(), TColor(209, 239, 223));
}

// Snap Settings (2111)

// The command records the page after its dialog; cancelled, the page is
// as its last snapshot holds it, which makes no step.
TEST_F(GraphPageSettings, SnapSettingsCancelledMakeNoUndoStep) {
    auto page = OpenPage();
    mvscripteddialogs script;
    script.Cancel();
    clock_.Advance(5000);
    Command(*page, CmSnapSettingsId);
    // Shows that the dialog did open. Without this check, a command that did nothing would pass
    // the two checks below as well.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(SnapshotCount(*page), 1);
    EXPECT_EQ(page->Modified, 0);
}

// Edit Page Settings (2109)

TEST_F(GraphPageSettings, ANewNameRenamesThePathButNotTheFile) {
    auto page = OpenPage();
    page->PageFilePath = mvstring::FromUtf8((folder_ / "parabola.mvg").string());
    ASSERT_EQ(page->SavePageFile(), 1);
    const std::string saved = ReadWholeFile(folder_ / "parabola.mvg");
    std::u16string shownName;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shownName = TextOf(GetDlgItem(dialog, mvgraphsettingsdialog::NameId));
            SetWindowTextW(GetDlgItem(dialog, mvgraphsettingsdialog::NameId), u"quadratic");
        })
        .Press(IDOK);
    Command(*page, CmEditSettingsId);
    EXPECT_EQ(shownName, u"parabola");
    // The folder and the extension stay, and just the name between them changes. The file on disk
    // keeps its old name and bytes, as the checks below show.
    EXPECT_EQ(page->PageFilePath, mvstring::FromUtf8((folder_ / "quadratic.mvg").string()));
    EXPECT_EQ(page->GetWindowText(), u"quadratic");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"parabola.mvg"});
    EXPECT_EQ(ReadWholeFile(folder_ / "parabola.mvg"), saved);
}

// With no path to take a name from, the dialog shows the window title, and OK writes the new name
// back there while the path stays empty.
TEST_F(GraphPageSettings, APageWithoutAFileTakesTheNameAsItsTitle) {
    auto page = OpenPage();
    page->SetWindowText(u"Page 1");
    std::u16string shownName;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            shownName = TextOf(GetDlgItem(dialog, mvgraphsettingsdialog::NameId));
            SetWindowTextW(GetDlgItem(dialog, mvgraphsettingsdialog::NameId), u"Circles");
        })
        .Press(IDOK);
    Command(*page, CmEditSettingsId);
    EXPECT_EQ(shownName, u"Page 1");
    EXPECT_EQ(page->GetWindowText(), u"Circles");
    EXPECT_TRUE(page->PageFilePath.IsEmpty());
}

TEST_F(GraphPageSettings, DegreesAndFiguresReachTheScene) {
    struct Case {
        const char16_t* figures;
        int expected;
    };
    // The order matters, as one page runs through all the cases. 0, ab and 11 are refused and
    // leave the 7 from the first case; 10 is taken, and the empty text then leaves 10.
    const Case cases[] = {{u"7", 7}, {u"0", 7}, {u"ab", 7}, {u"11", 7}, {u"10", 10}, {u"", 10}};
    auto page = OpenPage();
    ASSERT_EQ(page->GetAngleUnit(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figures, c.figures + std::char_traits<char16_t>::length(c.figures)));
        bool radians = false;
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                radians = IsDlgButtonChecked(dialog, mvgraphsettingsdialog::RadiansId) == BST_CHECKED;
                Click(GetDlgItem(dialog, mvgraphsettingsdialog::DegreesId));
                SetWindowTextW(GetDlgItem(dialog, mvgraphsettingsdialog::FiguresId), c.figures);
            })
            .Press(IDOK);
        Command(*page, CmEditSettingsId);
        EXPECT_EQ(page->GetAngleUnit(), 0u);
        EXPECT_EQ(page->GetScene().angleUnit, mvgrid::DEGREES);
        EXPECT_EQ(page->SignificantFigures, c.expected);
        EXPECT_EQ(page->GetScene().precision, c.expected);
        // Just the first case finds the page in radians, since each OK leaves it in degrees for
        // the next one.
        if (&c == &cases[0]) {
            EXPECT_TRUE(radians) << "the page was in radians";
        }
    }
}

TEST_F(GraphPageSettings, BrowseOffersTheInstructionsFilesAndCancelKeepsThePath) {
    auto page = OpenPage();
    const std::filesystem::path lesson = folder_ / "lesson.rtf";
    WriteWholeFile(lesson, "{\\rtf1}");
    std::u16string afterCancel;
    mvscripteddialogs script;
    // The click opens the file dialog from within the settings dialog, so the Cancel that follows
    // answers the file dialog. The next Act is back in the settings dialog.
    script.Act([&](HWND dialog) { Click(GetDlgItem(dialog, mvgraphsettingsdialog::BrowseId)); })
        .Cancel()
        .Act([&](HWND dialog) {
            afterCancel = TextOf(GetDlgItem(dialog, mvgraphsettingsdialog::InstructionsId));
            Click(GetDlgItem(dialog, mvgraphsettingsdialog::BrowseId));
        })
        .ChooseFile(mvstring::FromUtf8(lesson.string()).GetText())
        .Press(IDOK);
    Command(*page, CmEditSettingsId);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(afterCancel, u"");
    // The settings dialog and two file dialogs make three. The assertion also guards the index
    // below, where entry 1 is the first file dialog.
    ASSERT_GE(script.Asked().size(), 3u);
    const mvaskeddialog& open = script.Asked()[1];
    EXPECT_EQ(open.kind, mvdialogkind::OpenFile);
    EXPECT_EQ(open.text, u"Rich Text Format (*.rtf)|*.rtf|HTML Files (*.htm;*.html)|*.htm;*.html|"
                         u"Compiled Help Files (*.chm)|*.chm|All Files (*.*)|*.*|");
    EXPECT_EQ(open.style, mvgraphsettingsdialog::BrowseFlags);
    EXPECT_EQ(page->GetInstructionsPath(), mvstring::FromUtf8(lesson.string()));
}

TEST_F(GraphPageSettings, AtTheStandardLevelRadiansCannotBeChosenButShowsItsState) {
    auto page = OpenPage();
    // Set after the page has opened and without ApplyPreferences, so the page itself is still in
    // radians when the dialog shows it.
    application_.Preferences.ComplexityMode = 0;
    // Both start as the opposite of what is expected, so the test fails if the script's step does
    // not run.
    bool enabled = true;
    bool checked = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            enabled = IsWindowEnabled(GetDlgItem(dialog, mvgraphsettingsdialog::RadiansId)) != FALSE;
            checked = IsDlgButtonChecked(dialog, mvgraphsettingsdialog::RadiansId) == BST_CHECKED;
        })
        .Cancel();
    Command(*page, CmEditSettingsId);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(checked);
    EXPECT_EQ(page->GetAngleUnit(), 1u) << "Cancel changes nothing";
}

} // namespace
