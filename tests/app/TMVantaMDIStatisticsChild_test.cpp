// The statistics page window driven as a user would: data entered through
// its command with an undo step that undo and redo take back and forth, a
// refused deletion that records nothing, the enablers' answers, its own
// tool keys, the key lists' clicks, and the page saved and reopened with
// the tool windows that were open.
#include "app/TMVantaMDIStatisticsChild.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/mvdoublelistinstance.h"
#include "mvtestfiles.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "statistics/diagrams/mvmovingaverageobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

// The page gets no parent and the popup style, so it stands as a window of its own without the
// application's frame. Attr is filled in the constructor because Create() builds the window from
// it.
class TPage : public TMVantaMDIStatisticsChild {
public:
    TPage() : TMVantaMDIStatisticsChild(nullptr) {
        Attr.X = 20;
        Attr.Y = 20;
        Attr.W = 500;
        Attr.H = 400;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

class StatisticsPage : public mvgraphpagetest {
protected:
    // Gives back a created, focused page with one state saved on purpose while it is still empty.
    // That state is what the first undo returns to, so a test that creates its page otherwise has
    // to save its own before it counts on undo.
    std::unique_ptr<TPage> OpenPage() {
        auto page = std::make_unique<TPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        page->SaveUndoState(false);
        return page;
    }
    static void Command(TPage& page, UINT id) { SendMessageW(page.GetHandle(), WM_COMMAND, id, 0); }
    // Data sets and the objects drawn from them are kept in two separate lists, so entering data
    // raises this count and leaves Objects() alone.
    static int32_t DataSets(TPage& page) { return page.GetScene().dataSets.GetInstance()->GetCount(); }
    static int32_t Objects(TPage& page) { return page.GetScene().objects.GetInstance()->GetCount(); }
    static int32_t Snapshots(TPage& page) { return page.UndoList.GetInstance()->GetCount(); }
    // "&Enter Raw Data..." with the values typed into its grid.
    void EnterRawData(TPage& page, const char16_t* values, int rows) {
        // Both answers are queued before the command is sent: the dialog is modal, so SendMessageW
        // comes back only after it has closed. First the grid is filled, then OK is pressed, and
        // the order of the two calls is the order in which they are played.
        script_.Act([values, rows](HWND dialog) {
            // The range is one column wide and runs from row 1 to the given row count, with the
            // line breaks in the text parting the cells: "4\r\n5" with 2 rows puts 4 above 5. The
            // count passed by the caller has to agree with the lines in its text.
            SSSetRangeText(GetDlgItem(dialog, mvrawdatasetdialog::GridId), 1, 1, 1, rows, values, -1);
        });
        script_.Press(IDOK);
        // Changes close together in time can share one undo step. Moving the test clock on by five
        // seconds makes each entry a step of its own, which the counts in the tests depend on.
        clock_.Advance(5000);
        Command(page, 2238);
    }

    // Holds the answers queued for modal dialogs and keeps the text and caption of what was asked.
    // An answer must be queued before the command that needs it.
    mvscripteddialogs script_;
    mvtestfolder folder_;
};

TEST_F(StatisticsPage, EnteredDataRecordsAStepThatUndoAndRedoTakeBackAndForth) {
    auto page = OpenPage();
    // Counted after OpenPage() has saved its state, so the test checks the difference of one and
    // not an absolute number.
    const int32_t snapshots = Snapshots(*page);
    // A drawing tool is set beforehand; otherwise the later check for the select tool would pass
    // even if the command never touched the mouse mode.
    application_.MouseMode = mvstatisticsaxis::TOOL_SCRIBBLE;
    EnterRawData(*page, u"1\r\n2\r\n3", 3);
    ASSERT_EQ(DataSets(*page), 1);
    EXPECT_EQ(Snapshots(*page), snapshots + 1);
    EXPECT_EQ(application_.MouseMode, mvaxis::TOOL_SELECT) << "back to the select tool";
    EXPECT_EQ(page->GetScene().dataSetControl->GetCount(), 1) << "the key lists it";
    // Undo and redo read the page's contents anew, so the data set is looked up through the scene
    // again after each of them and no pointer to it is kept across the commands.
    Command(*page, CmUndoId);
    EXPECT_EQ(DataSets(*page), 0);
    Command(*page, CmRedoId);
    ASSERT_EQ(DataSets(*page), 1);
    EXPECT_EQ(page->GetScene().GetCurrentDataSet()->GetName(), mvstring(u"Raw Data 1"));
    // Undo goes back one step at a time.
    EnterRawData(*page, u"4\r\n5", 2);
    ASSERT_EQ(DataSets(*page), 2);
    // Only the second entry goes, from two data sets to one. Had both entries shared a step, the
    // count would drop to 0.
    Command(*page, CmUndoId);
    EXPECT_EQ(DataSets(*page), 1);
}

// Answered No, "&Delete Objects" leaves the page and its history as they were.
TEST_F(StatisticsPage, ARefusedDeletionRecordsNoStep) {
    auto page = OpenPage();
    mvstatisticsaxis& scene = page->GetScene();
    auto* normal = new mvnormaldistributionobject();
    normal->SetAxis(&scene.grid);
    scene.objects.GetInstance()->Append(normal);
    Command(*page, 2223); // Mean ±3 std. devs. on the distribution
    ASSERT_EQ(Objects(*page), 2);
    // The deletion works on the selection, so without this line there would be nothing to refuse
    // and the unchanged counts would prove nothing.
    normal->SetSelected(1);
    const int32_t snapshots = Snapshots(*page);
    // With time moved on, a step recorded by mistake would show as one more snapshot and could not
    // disappear into the step before it.
    clock_.Advance(5000);
    // Queued first, since the question comes up while the delete command is still being handled.
    script_.Press(IDNO);
    Command(*page, CmDeleteObjectsId);
    EXPECT_EQ(Objects(*page), 2);
    EXPECT_EQ(Snapshots(*page), snapshots);
}

TEST_F(StatisticsPage, EnablersFollowTheSceneAndThePagesOwnCommands) {
    auto page = OpenPage();
    // Each question gets a new enabler, so an answer left by an earlier command cannot be taken
    // for this one.
    const auto enabled = [&](UINT id) {
        TCommandEnabler enabler(id);
        page->EvCommandEnable(enabler);
        return enabler.IsEnabled();
    };
    EXPECT_FALSE(enabled(2304));
    EXPECT_FALSE(enabled(2362));
    EXPECT_FALSE(enabled(2361)) << "Find Area: a 2D construction, nothing to find here";
    EXPECT_TRUE(enabled(2238)) << "a command of the page";
    EXPECT_FALSE(enabled(2210)) << "no data set for a histogram";
    EXPECT_FALSE(enabled(2206));
    // The same command is asked about before and after: 2206 was refused on the empty page and is
    // allowed once a data set exists, so the answer has to come from the scene at the moment of
    // asking.
    EnterRawData(*page, u"4\r\n5", 2);
    EXPECT_TRUE(enabled(2206));
    EXPECT_TRUE(enabled(2239)) << "raw data not yet grouped";
    // This enabler is kept instead of going through the helper, because the page also sets a check
    // mark and a menu text on it, and both are read back afterwards.
    TCommandEnabler key(2195);
    page->EvCommandEnable(key);
    EXPECT_EQ(key.GetCheck(), TCommandEnabler::Checked);
    EXPECT_EQ(key.GetText(), u"Show Key");
}

// The point tool has no key here, and Alt does not swap select and point.
TEST_F(StatisticsPage, ToolKeysChooseTheStatisticsTools) {
    auto page = OpenPage();
    struct mvcase {
        UINT key;
        int tool;
    };
    // A tool lasts only as long as its key is held: '2' turns mode 0 into 20 on key down, and key
    // up brings back 0. For '1' and 'P' the expected tool is 0 itself, so these two show that the
    // keys pick nothing else.
    for (const mvcase& c : {mvcase{'1', 0}, mvcase{'P', 0}, mvcase{'2', 20}, mvcase{'X', 21}, mvcase{'4', 15},
                            mvcase{'8', 14}}) {
        application_.MouseMode = 0;
        SendMessageW(page->GetHandle(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(application_.MouseMode, c.tool) << static_cast<char>(c.key);
        SendMessageW(page->GetHandle(), WM_KEYUP, c.key, 0);
        EXPECT_EQ(application_.MouseMode, 0);
    }
    // Alt reaches a window as WM_SYSKEYDOWN with VK_MENU, not as WM_KEYDOWN. The matching key up
    // is sent after the check so that the page is not left with Alt held.
    SendMessageW(page->GetHandle(), WM_SYSKEYDOWN, VK_MENU, 0);
    EXPECT_EQ(application_.MouseMode, 0) << "select has no alternate";
    SendMessageW(page->GetHandle(), WM_SYSKEYUP, VK_MENU, 0);
}

TEST_F(StatisticsPage, TheInstructionsWindowWithoutAFileSaysSo) {
    auto page = OpenPage();
    // No instructions file was ever set for this page, so the command ends in a message box, and
    // its OK must be waiting before the command is sent.
    script_.Press(IDOK);
    Command(*page, CmInstructionsWindowId);
    // Asserted and not just expected, because the checks below read entry 0, which must exist.
    ASSERT_EQ(script_.Asked().size(), 1u);
    EXPECT_EQ(script_.Asked()[0].text,
              u"Unable to load Instructions File.\r\nEnsure that a valid file has been "
              u"specified in the Page Settings.");
    EXPECT_EQ(script_.Asked()[0].caption, u"Mirovanta Error");
}

// The page goes through save, read and save again. Comparing the two files whole catches anything
// that reading drops or alters, even where no single check looks for it.
TEST_F(StatisticsPage, APageSavedOpensAgainToTheSameBytes) {
    auto page = OpenPage();
    EnterRawData(*page, u"12\r\n30\r\n45\r\n87", 4);
    EXPECT_EQ(page->GetPageKindTag(), u"mvg1d");
    const std::string first = (folder_ / "data.mvg").string();
    // SavePageFile() takes no path and writes to PageFilePath, so the path is set before each
    // save.
    page->PageFilePath = mvstring::FromUtf8(first);
    ASSERT_EQ(page->SavePageFile(), 1);
    // The first page is destroyed and its remaining messages are handled before the second one
    // opens, so what the second shows can only have come from the file.
    page.reset();
    Pump();

    auto reopened = std::make_unique<TPage>();
    // The file is read while the page has no window yet. The key's list therefore has to be filled
    // when Create() makes it, which the count of 1 below confirms.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first)), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(DataSets(*reopened), 1);
    EXPECT_EQ(reopened->GetScene().GetCurrentDataSet()->GetRawDataSet()->GetCount(), 4);
    EXPECT_EQ(reopened->GetScene().dataSetControl->GetCount(), 1);
    const std::string second = (folder_ / "again.mvg").string();
    // A second name keeps the first file as it was for the comparison.
    reopened->PageFilePath = mvstring::FromUtf8(second);
    ASSERT_EQ(reopened->SavePageFile(), 1);
    EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
}

// A page with a data set of the values 1 to 5, its line graph and the line
// graph's moving average, the two tool windows open or closed as asked.
class SavedToolWindows : public StatisticsPage {
protected:
    // Either pointer may be null when its object has no tool window, so pass them through Shown()
    // unless the window is known to exist.
    struct TWindows {
        mvparameteranimationdialog* average = nullptr;
        mvparameteranimationdialog* dataSet = nullptr;
    };
    // What a tool window shows.
    struct TShown {
        // A default value stands for a closed window with no other details, so two closed windows
        // compare equal whatever they showed before.
        bool open = false;
        TPoint corner;
        std::u16string caption, value, step;
        bool operator==(const TShown&) const = default;
    };

    std::unique_ptr<TPage> PageWithAverage(bool averageOpen, bool dataSetOpen) {
        auto page = OpenPage();
        mvstatisticsaxis& scene = page->GetScene();
        auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
        dataSet->SetAxis(&scene.grid);
        dataSet->GetRawDataSet()->SetCount(5);
        for (int i = 0; i < 5; ++i) {
            // SetCount(5) has made room for the entries, and entry i takes the value i + 1, which
            // gives 1 to 5.
            dataSet->GetRawDataSet()->SetEntry(i, i + 1, 0);
        }
        dataSet->discrete = 1;
        // Called once the values and the discrete flag are in place, and before the line graph is
        // built on the data set.
        dataSet->Recalculate();
        scene.dataSets.GetInstance()->Append(dataSet);
        Command(*page, 2213); // "Line Graph"
        // This OK answers the dialog of the moving average command. The line graph command before
        // it needs no answer, and the key press must not be queued ahead of it.
        script_.Press(IDOK);
        Command(*page, 2214); // "Moving Average"
        EXPECT_EQ(Objects(*page), 2);
        EXPECT_TRUE(Average(*page).SetPeriod(2));
        mvstring caption;
        // Both windows are opened in every case, including those that want them closed. A closed
        // one is thus a window that was shown and then shut, not one that never existed.
        Average(*page).EditAnimation(page.get(), caption);
        dataSet->EditAnimation(page.get(), caption);
        const TWindows windows = WindowsOf(*page);
        // Moved as the user moves them, by their caption.
        windows.average->SetWindowPos(nullptr, TRect(300, 200, 300, 200), SWP_NOSIZE | SWP_NOZORDER);
        windows.dataSet->SetWindowPos(nullptr, TRect(40, 500, 40, 500), SWP_NOSIZE | SWP_NOZORDER);
        for (auto [window, open] :
             {std::pair(windows.average, averageOpen), {windows.dataSet, dataSetOpen}}) {
            if (!open) {
                SendMessageW(window->GetHandle(), WM_CLOSE, 0, 0);
            }
        }
        Pump();
        return page;
    }
    static mvmovingaverageobject& Average(TPage& page) {
        // The line graph was added first and is at index 0, the moving average at index 1. A page
        // read back must keep that order, since the same lookup is used on it.
        return *dynamic_cast<mvmovingaverageobject*>(page.GetScene().objects.GetInstance()->GetAt(1));
    }
    static TWindows WindowsOf(TPage& page) {
        return {Average(page).GetAnimationWindow(),
                page.GetScene().GetCurrentDataSet()->GetAnimationWindow()};
    }
    // No object, no window handle and a hidden window all count as closed and give the default
    // value, so a caller need not check the pointer first.
    static TShown Shown(mvparameteranimationdialog* window) {
        if (window == nullptr || window->GetHandle() == nullptr || !window->IsWindowVisible()) {
            return {};
        }
        const auto text = [window](int id) {
            WCHAR buffer[64] = {};
            GetDlgItemTextW(window->GetHandle(), id, buffer, 64);
            return std::u16string(buffer);
        };
        return {true, window->GetWindowRect().TopLeft(), window->GetWindowText(),
                text(mvparameteranimationdialog::ValueId), text(mvparameteranimationdialog::StepId)};
    }
    std::string Save(TPage& page, const char* name) {
        const std::string path = (folder_ / name).string();
        page.PageFilePath = mvstring::FromUtf8(path);
        EXPECT_EQ(page.SavePageFile(), 1);
        return path;
    }
};

// Opened as the full frame opens a file (read before the page's window
// exists) and read into a page already shown (as the control and undo
// read), the windows open at save are back where they stood with the
// object's values; a closed one stays closed; saved again, the same bytes.
TEST_F(SavedToolWindows, OpenAtSaveOpenAgainWithThePage) {
    const struct {
        bool averageOpen, dataSetOpen;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.averageOpen << c.dataSetOpen);
        TShown average, dataSet;
        std::string saved;
        {
            // The page lives only inside this block. What its windows showed is copied into plain
            // values first, because the window pointers die with the page.
            auto page = PageWithAverage(c.averageOpen, c.dataSetOpen);
            average = Shown(WindowsOf(*page).average);
            dataSet = Shown(WindowsOf(*page).dataSet);
            // Checks the starting point itself: if the windows were not open or closed as asked,
            // comparing the reopened page with them would mean little.
            ASSERT_EQ(average.open, c.averageOpen);
            ASSERT_EQ(dataSet.open, c.dataSetOpen);
            // As a page read back shows it: its current object selected.
            page->GetScene().SelectCurrentObjectAlone();
            saved = Save(*page, "tools.mvg");
        }
        Pump();
        // The literal values guard against both sides being wrong in the same way. The 2 is the
        // period set through SetPeriod(2), and the corner is where the window was moved to.
        if (c.averageOpen) {
            EXPECT_EQ(average.caption, u"Adjust Unit");
            EXPECT_EQ(average.value, u"2");
            EXPECT_EQ(average.step, u"1");
            EXPECT_EQ(average.corner, TPoint(300, 200));
        }

        auto opened = std::make_unique<TPage>();
        ASSERT_EQ(opened->ReadPageFile(mvstring::FromUtf8(saved)), 1);
        EXPECT_EQ(Shown(WindowsOf(*opened).average), TShown{}) << "not before the page has its window";
        ASSERT_TRUE(opened->Create());
        Pump();
        EXPECT_EQ(Shown(WindowsOf(*opened).average), average);
        EXPECT_EQ(Shown(WindowsOf(*opened).dataSet), dataSet);
        // Written as a plain comparison, so a failure reports only that the files differ and does
        // not print their contents.
        EXPECT_TRUE(ReadWholeFile(Save(*opened, "again.mvg")) == ReadWholeFile(saved)) << "saved again";

        // The other order: this page already has its window when the file is read, so the tool
        // windows can open without a later Create().
        auto shown = OpenPage();
        ASSERT_EQ(shown->ReadPageFile(mvstring::FromUtf8(saved)), 1);
        Pump();
        EXPECT_EQ(Shown(WindowsOf(*shown).average), average);
        EXPECT_EQ(Shown(WindowsOf(*shown).dataSet), dataSet);
    }
}

} // namespace
