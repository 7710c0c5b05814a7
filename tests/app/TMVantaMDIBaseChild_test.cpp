// The page window base: undo snapshots and their limits, the page file
// (round trip, older versions, refused and damaged files, saving that never
// costs the old file), the page coordinates, the tool cursors, the command
// routing and the question before a modified page closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/mvappresults.h"
#include "core/mvstreams.h"
#include "mvtestapplicationfolder.h"
#include "mvtestfiles.h"
#include "mvtestpage.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "ui/TApxPrintout.h"
#include "ui/mvprinter.h"

namespace {

// Page tools and their commands.
constexpr UINT CmZoomIn = 2120;
constexpr UINT CmDrag = 2131;
constexpr UINT CmSelect = 2135;

int32_t SnapshotCount(const TMVantaMDIBaseChild& page) {
    return page.UndoList.GetInstance()->GetCount();
}

mvstring CurrentDescription(const TMVantaMDIBaseChild& page) {
    const auto* snapshot = dynamic_cast<const mvundooutstream*>(page.UndoList.GetCurrent());
    return snapshot != nullptr ? snapshot->GetDescription() : mvstring(u"<none>");
}

// The window answers by filling in the enabler passed to it, so this sees the state the window
// would report for its menu or button.
bool IsEnabled(TWindow& window, UINT command) {
    TCommandEnabler enabler(command);
    window.EvCommandEnable(enabler);
    return enabler.IsEnabled();
}

int CheckOf(TWindow& window, UINT command) {
    TCommandEnabler enabler(command);
    window.EvCommandEnable(enabler);
    return enabler.GetCheck();
}

// The resource id of the cursor shown now (a system cursor's for the arrow).
int ShownCursor() {
    // A cursor without a record gives 0, which is none of the ids the tests expect.
    const mvcursorrecord* record = mvcursorrecord::Find(GetCursor());
    return record != nullptr ? record->id : 0;
}

// Comparing with == would call -0.0 and 0.0 equal and a NaN different from itself; the bit pattern
// settles both cases.
uint64_t Bits(double value) {
    return std::bit_cast<uint64_t>(value);
}

// Every dialog that waits must have its answer scripted; the running
// application and a hand-driven clock.
class PageTest : public ::testing::Test {
protected:
    // A failure reported by the scripted dialogs becomes a test failure here. The handler it
    // replaces is kept so that the destructor can put it back.
    PageTest()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~PageTest() override {
        // Messages still waiting are handled while the application and this fixture's failure
        // handler are in place; a dialog they open would still be reported.
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // Changes of the page, each the given time after the one before.
    void ChangeEvery(TTestPage& page, int changes, uint64_t milliseconds) {
        // The clock moves before the point is added, so the first change is also the given time
        // after whatever came before the call. The coordinates start again at (0, 0) on each call,
        // which is why the tests tell states apart by the number of points.
        for (int change = 0; change < changes; ++change) {
            clock_.Advance(milliseconds);
            page.AddPoint(change, -change);
        }
    }
    // A page with history: as made, then two changes far apart.
    void MakeHistory(TTestPage& page) {
        // Leaves three snapshots, holding 0, 1 and 2 points, with the newest one current.
        page.SaveUndoState(false);
        ChangeEvery(page, 2, 1000);
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    // Members are built in this order and destroyed in reverse, so the manual clock is there
    // before the application is made and outlives it.
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
    mvtestfolder folder_;
};

// Undo

using PageUndo = PageTest;

TEST_F(PageUndo, TwoChangesCloseTogetherLeaveOneSnapshotHoldingTheSecond) {
    TTestPage page;
    page.SaveUndoState(false);
    // Counting from the first save, this change comes at 1000 ms and gets its own snapshot. The
    // next comes at 1200 ms, close enough to replace it, so two snapshots remain: no points, and
    // two points.
    ChangeEvery(page, 1, 1000);
    ChangeEvery(page, 1, 200);
    EXPECT_EQ(SnapshotCount(page), 2);
    EXPECT_EQ(page.Modified, 1);

    // The newest snapshot is the page as it is; undo goes back past both.
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_TRUE(page.Scene.points.empty());
    ASSERT_EQ(page.Redo(), 1);
    EXPECT_EQ(page.Scene.points.size(), 2u);

    // A run goes on while each change follows the previous one closely.
    ChangeEvery(page, 4, 400);
    ChangeEvery(page, 1, 1000);
    EXPECT_EQ(SnapshotCount(page), 4);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Scene.points.size(), 6u) << "the run's snapshot holds its last change";
}

TEST_F(PageUndo, ThePageAsMadeAndAStateGoneBackToAreNeverReplaced) {
    TTestPage page;
    page.SaveUndoState(false);
    // 100 ms is well within the time that merges changes elsewhere, so only the rule for the first
    // snapshot can keep the two apart.
    ChangeEvery(page, 1, 100);
    EXPECT_EQ(SnapshotCount(page), 2) << "the only snapshot is the page as made";

    ChangeEvery(page, 1, 1000);
    ASSERT_EQ(page.Undo(), 1);
    // The snapshots held 0, 1 and 2 points and undo went back to 1. This change drops the undone
    // third one and adds its own, so the count is 3 again; had it replaced the current state
    // instead, the count would be 2.
    ChangeEvery(page, 1, 100);
    ASSERT_EQ(SnapshotCount(page), 3);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Scene.points.size(), 1u) << "the state undo went back to stays";
}

TEST_F(PageUndo, TheFiftyFirstSnapshotDropsTheOldest) {
    TTestPage page;
    page.SaveUndoState(false);
    // At 600 ms apart no change merges with the one before, so there are 51 states for 50 places.
    // The first goes, index 0 then holds 1 point and index 49 holds 50.
    ChangeEvery(page, 50, 600);
    EXPECT_EQ(SnapshotCount(page), 50);
    ASSERT_EQ(page.GoToSnapshot(0), 1);
    EXPECT_EQ(page.Scene.points.size(), 1u) << "the page as made is gone";
    ASSERT_EQ(page.GoToSnapshot(49), 1);
    EXPECT_EQ(page.Scene.points.size(), 50u);
}

TEST_F(PageUndo, UndoTwiceThenAChangeDropsTheUndoneSnapshots) {
    TTestPage page;
    page.SaveUndoState(false);
    // Four snapshots with 0, 1, 2 and 3 points; the two undos below stop at the one with 1.
    ChangeEvery(page, 3, 600);
    EXPECT_TRUE(IsEnabled(page, CmUndoId));
    EXPECT_FALSE(IsEnabled(page, CmRedoId));
    ASSERT_EQ(page.Undo(), 1);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Scene.points.size(), 1u);
    EXPECT_TRUE(IsEnabled(page, CmRedoId));

    // The snapshots with 2 and 3 points are dropped and the new state is added, leaving 0, 1 and 2
    // points. Redo has nothing to go to, and one undo returns to the single point.
    ChangeEvery(page, 1, 100);
    EXPECT_EQ(SnapshotCount(page), 3);
    EXPECT_FALSE(IsEnabled(page, CmRedoId));
    EXPECT_EQ(page.Redo(), 0);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Scene.points.size(), 1u);
}

TEST_F(PageUndo, ASaveOfAnUnchangedPageMakesNoStep) {
    TTestPage page;
    page.SaveUndoState(false);
    // The pause rules out merging, so the count can stay at 1 only because the content is the
    // same.
    clock_.Advance(1000);
    page.SaveUndoState(true);
    EXPECT_EQ(SnapshotCount(page), 1);
    EXPECT_EQ(page.Modified, 0) << "nothing to save";
    EXPECT_FALSE(IsEnabled(page, CmUndoId));

    ChangeEvery(page, 1, 1000);
    ASSERT_EQ(page.Undo(), 1);
    clock_.Advance(1000);
    // A save normally drops the snapshots that were undone. This one finds the page equal to the
    // current snapshot and must leave the history alone, or the redo below would be lost.
    page.SaveUndoState(true);
    EXPECT_EQ(SnapshotCount(page), 2) << "the page is as the snapshot undo went back to";
    EXPECT_EQ(page.Redo(), 1) << "the newer one is still there";
}

TEST_F(PageUndo, NothingToGoToDoesNothing) {
    TTestPage page;
    // With no snapshot at all, each move reports 0 and does nothing.
    EXPECT_EQ(page.Undo(), 0);
    EXPECT_EQ(page.Redo(), 0);
    EXPECT_EQ(page.GoToSnapshot(0), 0);
    EXPECT_FALSE(IsEnabled(page, CmUndoId));
    page.SaveUndoState(false);
    // The point is put in without saving a snapshot, so a refused move that restored anything
    // after all would make it vanish. A single snapshot gives undo nowhere to go, even though the
    // page differs from it.
    page.Scene.points.emplace_back(5, 5, 5);
    EXPECT_EQ(page.Undo(), 0);
    EXPECT_EQ(page.GoToSnapshot(1), 0);
    EXPECT_EQ(page.GoToSnapshot(-1), 0);
    EXPECT_EQ(page.Scene.points.size(), 1u);
    // Going to the only snapshot is allowed although it is already the current one, and it
    // discards the unsaved point.
    ASSERT_EQ(page.GoToSnapshot(0), 1);
    EXPECT_TRUE(page.Scene.points.empty());
}

TEST_F(PageUndo, ASnapshotCarriesNoUndoListAndRestoringKeepsTheHistory) {
    TTestPage page;
    MakeHistory(page);
    page.PageFilePath = PathText(folder_ / "page.mvg");
    const auto* snapshot = dynamic_cast<const mvundooutstream*>(page.UndoList.GetCurrent());
    ASSERT_NE(snapshot, nullptr);
    std::string content;
    // The snapshot has to match the page's own image exactly. The list's class name is searched
    // for as a sign that the history was stored inside it; if it were, each snapshot would contain
    // all the earlier ones.
    ASSERT_TRUE(mvundolist::GetSnapshotContent(*snapshot, content));
    EXPECT_EQ(content, page.Image());
    EXPECT_EQ(content.find("mvundolist"), std::string::npos);

    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(SnapshotCount(page), 3);
    ASSERT_EQ(page.SavePageFile(), 1);
    // The same name must be found in the saved file, which shows that the search above looks for
    // the right text.
    EXPECT_NE(ReadWholeFile(folder_ / "page.mvg").find("mvundolist"), std::string::npos)
        << "a file holds the whole history";
}

TEST_F(PageUndo, TheHintOfTheCommandDescribesItsSnapshot) {
    mvtestapplicationfolder strings("2101, \"Add an equation to the current axes\"\n");
    ASSERT_NE(strings.Module(), nullptr);
    // Declared after the strings, so it ends before the module it refers to is released.
    mvscopedlanguagemodule language(strings.Module());
    TTestPage page;
    ASSERT_TRUE(page.Create());
    // The snapshot takes its description from the string of the command being carried out, here
    // the one the folder above supplies.
    page.SendMessage(WM_COMMAND, TTestPage::CmAddPoint);
    EXPECT_EQ(CurrentDescription(page), u"Add an equation to the current axes");
    EXPECT_EQ(page.Modified, 1);

    clock_.Advance(1000);
    // The unit is changed so that there is a new state to store. Saving with false makes that
    // state the one the page is compared with, so Modified falls from 1 to 0 in spite of the
    // change.
    page.AngleUnit = 0;
    page.SaveUndoState(false);
    EXPECT_EQ(CurrentDescription(page), u"") << "outside a command";
    EXPECT_EQ(page.Modified, 0);

    // Undo and redo reach the page as its commands.
    page.SendMessage(WM_COMMAND, CmUndoId);
    // This index counts back from the newest snapshot: 1 after one undo, 0 again after the redo.
    // GoToSnapshot counts the other way, with 0 as the oldest.
    EXPECT_EQ(page.UndoList.GetCurrentIndex(), 1);
    page.SendMessage(WM_COMMAND, CmRedoId);
    EXPECT_EQ(page.UndoList.GetCurrentIndex(), 0);
}

// A page has changes to save only while it differs from its file (or from
// how it was made): a change undone, or taken back by hand, leaves nothing.
TEST_F(PageUndo, APageBroughtBackToItsSavedStateHasNothingToSave) {
    TTestPage page;
    page.SaveUndoState(false);
    ChangeEvery(page, 1, 1000);
    EXPECT_EQ(page.Modified, 1);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Modified, 0) << "undone back to the page as made";
    ASSERT_EQ(page.Redo(), 1);
    EXPECT_EQ(page.Modified, 1) << "redone";

    clock_.Advance(1000);
    // No undo is involved here: the page is emptied directly and then saved as a change. Modified
    // still becomes 0, because the content is compared with the page as made and not the place in
    // the history.
    page.Scene.points.clear();
    page.SaveUndoState(true);
    EXPECT_EQ(page.Modified, 0) << "the point taken away by hand";

    // Once saved with a point, the page as made differs from its file.
    ChangeEvery(page, 1, 1000);
    page.PageFilePath = PathText(folder_ / "saved.mvg");
    // Saving moves the reference from the empty page to the page with one point. From here undo
    // makes the page modified and redo makes it clean, the reverse of the checks above.
    ASSERT_EQ(page.SavePageFile(), 1);
    EXPECT_EQ(page.Modified, 0);
    ASSERT_EQ(page.Undo(), 1);
    EXPECT_EQ(page.Modified, 1) << "undone past the save";
    ASSERT_EQ(page.Redo(), 1);
    EXPECT_EQ(page.Modified, 0) << "back as saved";
}

// Page files

using PageFile = PageTest;

TEST_F(PageFile, APageSavedReopenedAndSavedAgainIsByteIdentical) {
    // A NaN with extra bits set, which survives only if the eight bytes are stored as they are.
    const double nan = std::bit_cast<double>(uint64_t{0x7FF8000000012345});
    TTestPage page;
    MakeHistory(page);
    // Values that a round trip through text or arithmetic could alter: negative zero, the smallest
    // and largest doubles, a NaN, an infinity, and 0.1, which has no exact binary form. They are
    // set without a snapshot, so the history still ends with MakeHistory's two points.
    page.Scene.points = {mvpoint(-0.0, DBL_TRUE_MIN, DBL_MAX), mvpoint(nan, -INFINITY, 0.1)};
    page.Controller.points = {mvpoint(5, 6, 7)};
    page.AngleUnit = 0;
    page.SignificantFigures = 7;
    page.InstructionsPath = PathText(folder_ / "docs" / "intro.rtf");
    page.PageFilePath = PathText(folder_ / "first.mvg");
    // Set by hand so that the save can be seen to clear it.
    page.Modified = 1;
    ASSERT_EQ(page.SavePageFile(), 1);
    EXPECT_EQ(page.Modified, 0);
    EXPECT_EQ(page.InstructionsPath, u"docs/intro.rtf") << "stored relative to the page file";

    TTestPage reopened;
    ASSERT_EQ(reopened.ReadPageFile(page.PageFilePath), 1);
    // One body was read, at version 6, which is the version a save writes.
    EXPECT_EQ(reopened.bodiesRead, std::vector<uint32_t>{6});
    ASSERT_EQ(reopened.Scene.points.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const mvpoint& read = reopened.Scene.points[i];
        const mvpoint& written = page.Scene.points[i];
        EXPECT_EQ(Bits(read.x), Bits(written.x));
        EXPECT_EQ(Bits(read.y), Bits(written.y));
        EXPECT_EQ(Bits(read.z), Bits(written.z));
    }
    EXPECT_EQ(reopened.Controller.points, page.Controller.points);
    EXPECT_EQ(reopened.AngleUnit, 0u);
    EXPECT_EQ(reopened.SignificantFigures, 7);
    EXPECT_EQ(reopened.InstructionsPath, u"docs/intro.rtf");
    EXPECT_EQ(SnapshotCount(reopened), 3);
    EXPECT_EQ(reopened.ResolvePagePath(reopened.InstructionsPath), u"docs/intro.rtf")
        << "no page file yet: as it is";

    // Reading a file does not set the page's own path. Until the caller sets it, a relative
    // instructions path has no folder to start from.
    reopened.PageFilePath = PathText(folder_ / "second.mvg");
    EXPECT_EQ(reopened.ResolvePagePath(reopened.InstructionsPath), PathText(folder_ / "docs" / "intro.rtf"));
    ASSERT_EQ(reopened.SavePageFile(), 1);
    // Comparing the whole files covers every stored item and its order, including the history, and
    // not just the fields checked above.
    EXPECT_EQ(ReadWholeFile(folder_ / "second.mvg"), ReadWholeFile(folder_ / "first.mvg"));
    // The history read from the file is the page's own: undo goes through it.
    ASSERT_EQ(reopened.Undo(), 1);
    // The restored history holds 0, 1 and 2 points, so one undo gives 1, although the scene read
    // from the file was in none of the snapshots.
    EXPECT_EQ(reopened.Scene.points.size(), 1u);
}

TEST_F(PageFile, InstructionsPathsAreStoredRelativeWheneverTheyCanBe) {
    TTestPage page;
    page.InstructionsPath = PathText(folder_ / "notes.rtf");
    // Called for its side effect: writing the page is what turns the instructions path into a
    // relative one.
    page.Image();
    EXPECT_EQ(page.InstructionsPath, PathText(folder_ / "notes.rtf"))
        << "an unsaved page keeps it as entered";

    // The folder "pages" is not created, so the relative path has to come from the names alone:
    // one step up from pages, then notes.rtf.
    page.PageFilePath = PathText(folder_ / "pages" / "page.mvg");
    page.Image();
    EXPECT_EQ(page.InstructionsPath, u"../notes.rtf");
    // The path is relative by now, and a second write must not make it relative once more.
    page.Image();
    EXPECT_EQ(page.InstructionsPath, u"../notes.rtf") << "saved twice, the same path";
    EXPECT_EQ(page.ResolvePagePath(page.InstructionsPath), PathText(folder_ / "notes.rtf"));
    // An absolute path is returned as it is whatever the page's folder, and an empty one stays
    // empty instead of becoming that folder.
    EXPECT_EQ(page.ResolvePagePath(mvstring(u"/abs/x.rtf")), u"/abs/x.rtf");
    EXPECT_EQ(page.ResolvePagePath(mvstring()), u"");
}

TEST_F(PageFile, TheStatisticsPageStoresNoAngleUnitAndNoController) {
    TTestPage page(mvpagefile::StatisticsPage);
    page.Scene.points = {mvpoint(1, 2, 3)};
    page.Controller.points = {mvpoint(4, 5, 6)};
    page.AngleUnit = 0; // switched to degrees after it was made
    page.PageFilePath = PathText(folder_ / "data.mvg");
    ASSERT_EQ(page.SavePageFile(), 1);
    // The header text begins after the 8 bytes of the stream header and the 4 bytes of its own
    // length.
    EXPECT_EQ(ReadWholeFile(folder_ / "data.mvg").find("Mirovanta Statistics Page File"), 12u);

    TTestPage reopened(mvpagefile::StatisticsPage);
    ASSERT_EQ(reopened.ReadPageFile(page.PageFilePath), 1);
    EXPECT_EQ(reopened.Scene.points, page.Scene.points);
    // The page was saved with unit 0. Reading back 1 shows that the file holds no unit and that
    // the value set when the page was made is left alone.
    EXPECT_EQ(reopened.AngleUnit, 1u) << "the unit its constructor set";
    EXPECT_TRUE(reopened.Controller.points.empty());
    EXPECT_EQ(reopened.GetPageKindTag(), u"mvg1d");
    EXPECT_EQ(TTestPage().GetPageKindTag(), u"mvg2d");
}

// A 2D page file of an older version, as that version stored it.
void WriteOlderGraphPage(const std::filesystem::path& path, uint32_t version, const mvundolist& history) {
    // The items go out in the order the reader expects them, so the order of these writes is the
    // file format itself.
    mvfileoutstream os(PathText(path));
    os.writeString("Mirovanta Graph Page File");
    os.writeWord32(version);
    os.writeWord32(mvpagefile::GraphPage);
    mvtestscene scene;
    scene.points = {mvpoint(8, 8, 8)};
    WriteEmbeddedObject(os, scene);
    os.writeWord32(0); // degrees
    os.writeWord32(9); // significant figures
    // The path and the controller come in with version 2 and the history with version 6, so
    // versions 2 to 5 have the same body here.
    if (version >= 2) {
        WriteEmbeddedObject(os, mvstring(u"stored.rtf"));
        mvtestscene controller;
        controller.points = {mvpoint(3, 3, 3)};
        WriteEmbeddedObject(os, controller);
    }
    if (version >= 6) {
        WriteEmbeddedObject(os, history);
    }
}

TEST_F(PageFile, EachVersionRestoresWhatItStored) {
    TTestPage source;
    // The source has one snapshot while each page below has three of its own, so the count shows
    // whose history the page ends up with.
    source.SaveUndoState(false);
    for (uint32_t version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        const std::filesystem::path path = folder_ / ("v" + std::to_string(version) + ".mvg");
        WriteOlderGraphPage(path, version, source.UndoList);
        TTestPage page;
        MakeHistory(page);
        // These differ from what the file holds, so an item the version lacks can be seen to stay.
        // Version 1 leaves own.rtf and (1, 1, 1); from version 2 on they become stored.rtf and (3,
        // 3, 3).
        page.InstructionsPath = mvstring(u"own.rtf");
        page.Controller.points = {mvpoint(1, 1, 1)};

        ASSERT_EQ(page.ReadPageFile(PathText(path)), 1);
        EXPECT_EQ(page.bodiesRead, std::vector<uint32_t>{version});
        EXPECT_EQ(page.Scene.points, std::vector<mvpoint>{mvpoint(8, 8, 8)});
        EXPECT_EQ(page.AngleUnit, 0u);
        EXPECT_EQ(page.SignificantFigures, 9);
        const bool laterItems = version >= 2;
        EXPECT_EQ(page.InstructionsPath, laterItems ? u"stored.rtf" : u"own.rtf");
        EXPECT_EQ(page.Controller.points.front(), laterItems ? mvpoint(3, 3, 3) : mvpoint(1, 1, 1));
        // Only a version 6 file brings a history. The older ones leave the page its own three
        // snapshots.
        EXPECT_EQ(SnapshotCount(page), version == 6 ? 1 : 3);
    }
}

TEST_F(PageFile, RefusedAndDamagedFilesLeaveTheOpenPageAsItWas) {
    TTestPage writer;
    MakeHistory(writer);
    writer.InstructionsPath = mvstring(u"notes.rtf");
    writer.PageFilePath = PathText(folder_ / "good.mvg");
    ASSERT_EQ(writer.SavePageFile(), 1);
    const std::string good = ReadWholeFile(folder_ / "good.mvg");
    // Stream header, then the header text (length word and 25 characters),
    // then the version and kind words.
    constexpr size_t VersionOffset = 8 + 4 + 25;
    // Returns a copy of the good file with one word replaced, lowest byte first as the stream
    // stores it. The version lies at 8 + 4 + 25 = 37 and the kind four bytes further, at 41.
    auto withWord = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    std::string wrongHeader = good;
    // Changes the last of the 25 header characters and leaves the length word valid, so the text
    // is read in full and only the comparison can refuse it.
    wrongHeader[8 + 4 + 24] = 'X';

    // Paths the system refuses for reasons other than a missing file or a
    // refused permission, each told in its own words.
    std::filesystem::create_symlink("loop-b.mvg", folder_ / "loop-a.mvg");
    // Each link names the other, relative to the folder they share, so following either one never
    // reaches a file.
    std::filesystem::create_symlink("loop-a.mvg", folder_ / "loop-b.mvg");
    // 300 characters and the extension exceed the 255 bytes that common file systems allow for one
    // name.
    const std::filesystem::path longName = folder_ / (std::string(300, 'n') + ".mvg");

    const struct {
        const char* name;
        std::string bytes; // empty: no file at all
        int result;
        std::u16string message;
        std::filesystem::path path = {}; // empty: test.mvg, holding the bytes
    } cases[] = {
        {"version 0", withWord(VersionOffset, 0), MV_PAGE_NOT_LOADABLE, u"The page file is damaged"},
        {"version 7", withWord(VersionOffset, 7), MV_PAGE_NOT_LOADABLE,
         u"Cannot load the specified Mirovanta Page.\r\nIt may have been created in a more recent"},
        {"wrong header", wrongHeader, MV_PAGE_NOT_A_PAGE, u"This is not a Mirovanta page file."},
        {"a statistics page", withWord(VersionOffset + 4, mvpagefile::StatisticsPage), MV_PAGE_WRONG_KIND,
         u"This page is a kind of page that this window cannot show."},
        {"cut short in its history", good.substr(0, good.size() - 10), PS_BAD_LENGTH,
         u"The page file is damaged"},
        {"not a page stream", "Mirovanta Graph Page File", MV_PAGE_NOT_A_PAGE,
         u"This is not a Mirovanta page file."},
        {"missing", "", MV_PAGE_NOT_FOUND, u"The page file could not be found."},
        {"a loop of links", "", MV_PAGE_LINK_LOOP, u"The page file's path is a loop of symbolic links.",
         folder_ / "loop-a.mvg"},
        {"a name too long", "", MV_PAGE_NOT_READ, u"The page file could not be read: File name too long.",
         longName},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::filesystem::path path = test.path.empty() ? folder_ / "test.mvg" : test.path;
        if (test.path.empty()) {
            // Takes away the file of the case before; otherwise the case without a file would read
            // that one.
            std::filesystem::remove(path);
        }
        if (!test.bytes.empty()) {
            WriteWholeFile(path, test.bytes);
        }
        TTestPage page;
        // The snapshot is taken before the fields are set, so the history and the open page differ
        // and both have to survive the refused read.
        page.SaveUndoState(false);
        page.Scene.points = {mvpoint(4, 4, 4)};
        page.Controller.points = {mvpoint(2, 2, 2)};
        page.InstructionsPath = mvstring(u"mine.rtf");
        page.SignificantFigures = 3;
        page.AngleUnit = 1;
        // The image holds every stored item but no history, which is why the snapshots are counted
        // separately below.
        const std::string before = page.Image();

        mvscripteddialogs script;
        // One answer is enough, since a refused file must raise exactly one message.
        script.Press(IDOK);
        EXPECT_EQ(page.ReadPageFile(PathText(path)), test.result);
        // The history comes last in a file, so the file cut short by 10 bytes fails only after its
        // scene, path and controller could be read. None of that may remain in the page.
        EXPECT_EQ(page.Image(), before);
        EXPECT_EQ(SnapshotCount(page), 1);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Error");
        // Only the beginning is compared, because some of the expected texts in the table are just
        // the start of the message.
        EXPECT_TRUE(script.Asked()[0].text.starts_with(test.message)) << Utf16ToUtf8(script.Asked()[0].text);
        EXPECT_EQ(script.Asked()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
}

// The message says why in the system's words.
TEST_F(PageFile, AFailedSaveReportsWhyKeepsThePageModifiedAndTheOldFile) {
    const std::filesystem::path target = folder_ / "page.mvg";
    TTestPage page;
    page.PageFilePath = PathText(target);
    // This save succeeds and leaves the file that both failures below have to preserve.
    ASSERT_EQ(page.SavePageFile(), 1);
    const std::string old = ReadWholeFile(target);

    // The full disk is imitated by a limit of 100 bytes on the size of a file, which a page of 200
    // points far exceeds, so the write fails with EFBIG. The second case names a folder that does
    // not exist, which gives ENOENT.
    const struct {
        const char* name;
        std::filesystem::path path;
        rlim_t sizeLimit; // 0: none
        int reason;
    } cases[] = {
        {"a full disk", target, 100, EFBIG},
        {"a folder that cannot be written in", folder_ / "missing" / "page.mvg", 0, ENOENT},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        page.PageFilePath = PathText(test.path);
        page.Scene.points.assign(200, mvpoint(1, 2, 3));
        page.Modified = 1;
        mvscripteddialogs script;
        script.Press(IDOK);
        int result = 0;
        {
            // The limit lasts only for this block; left on, it would also restrict whatever the
            // test program writes afterwards.
            std::optional<mvscopedfilesizelimit> limit;
            if (test.sizeLimit != 0) {
                limit.emplace(test.sizeLimit);
            }
            result = page.SavePageFile();
        }
        EXPECT_EQ(result, MV_PAGE_NOT_SAVED);
        EXPECT_EQ(page.Modified, 1);
        EXPECT_EQ(ReadWholeFile(target), old);
        // Neither a partly written file nor the missing folder may be left behind.
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"page.mvg"});
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].text,
                  u"Unable to save Mirovanta Page\r\nThe page file could not be written: " +
                      Utf8ToUtf16(std::strerror(test.reason)) + u".");
        EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Error");
    }
}

TEST_F(PageFile, AWindowOfNoKindHasNoPageFile) {
    TMVantaMDIBaseChild base(nullptr);
    std::unique_ptr<mvundooutstream> snapshot(mvundolist::NewSnapshot(mvstring()));
    // Writing reports success yet puts nothing into the stream, so a window without a kind is not
    // treated as a failure.
    EXPECT_EQ(base.WritePage(*snapshot), 1);
    EXPECT_EQ(snapshot->tellp(), 0u);
    EXPECT_EQ(base.GetPageKind(), -1);
    EXPECT_EQ(base.GetPageKindTag(), u"");
    EXPECT_EQ(base.GetInstructionsFile(), u"");
}

// The window

using PageWindow = PageTest;

TEST_F(PageWindow, OneLogicalUnitIsAHundredthOfAMillimetreUpwardsFromTheBottomLeft) {
    TTestPage page;
    ASSERT_TRUE(page.Create());
    const int height = page.GetClientRect().Height();
    {
        // The first device context is released before the window is resized; a new one is taken
        // afterwards to see the mapping for the new size.
        TClientDC dc(page);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
        TPoint points[] = {{0, 0}, {2540, 2540}};
        ASSERT_TRUE(dc.LPtoDP(points, 2));
        EXPECT_EQ(points[0], TPoint(0, height));
        // 2540 hundredths of a millimetre are 25.4 mm, one inch, so the point moves by the
        // resolution in both directions. At 96 dots per inch and a height of 300 it lands at (96,
        // 204), since logical y grows upwards and device y downwards.
        EXPECT_EQ(points[1], TPoint(dpi, height - dpi));
    }
    page.MoveWindow(10, 10, 300, 150);
    TClientDC dc(page);
    TPoint origin(0, 0);
    ASSERT_TRUE(dc.LPtoDP(&origin));
    EXPECT_EQ(origin, TPoint(0, page.GetClientRect().Height())) << "the origin follows the size";

    WNDCLASSEXW windowClass;
    ASSERT_TRUE(GetClassInfoExW(GetLibraryInstance(), u"mvChildWindow", &windowClass));
    // With this style each window keeps a device context of its own, whose mapping lasts from one
    // use to the next.
    EXPECT_NE(windowClass.style & CS_OWNDC, 0u);
}

TEST_F(PageWindow, ToolCommandsSetTheSharedToolAndItsCursor) {
    TTestPage page;
    ASSERT_TRUE(page.Create());
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
    // word.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    // The order counts for the last row: selecting sets tool 0 but leaves 24014, the cursor of the
    // row before it.
    const struct {
        UINT command;
        int tool;
        int cursor;
    } commands[] = {
        {2120, 5, 24003},  {2121, 6, 24004},  {2122, 7, 24005},  {2123, 8, 24006},  {2124, 9, 24007},
        {2125, 10, 24008}, {2128, 13, 24011}, {2129, 14, 24012}, {2131, 15, 24001}, {2132, 17, 24015},
        {2133, 16, 24014}, {2135, 0, 24014}, // selecting keeps the cursor the page had
    };
    for (const auto& test : commands) {
        SCOPED_TRACE(test.command);
        page.SendMessage(WM_COMMAND, test.command);
        EXPECT_EQ(application_.MouseMode, test.tool);
        EXPECT_TRUE(IsEnabled(page, test.command));
        EXPECT_EQ(CheckOf(page, test.command), TCommandEnabler::Checked);
        // A second command is checked as well, to show that one tool at a time is marked. It is
        // the select command when zooming in is the one tested, and zooming in otherwise.
        EXPECT_EQ(CheckOf(page, test.command == CmZoomIn ? CmSelect : CmZoomIn), TCommandEnabler::Unchecked);
        page.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(page.GetHandle()), overClient);
        EXPECT_EQ(ShownCursor(), test.cursor);
    }

    // Tools the page kinds set, and tools without a cursor of their own.
    const struct {
        int tool;
        int cursor;
    } tools[] = {{18, 24013}, {19, 24018}, {20, 24023}, {21, 24024}, {4, 32512}, {12, 32512}, {40, 32512}};
    for (const auto& test : tools) {
        SCOPED_TRACE(test.tool);
        // The tool is set without any command, so the page has to look it up in the application
        // each time it is asked for a cursor.
        application_.MouseMode = test.tool;
        page.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(page.GetHandle()), overClient);
        EXPECT_EQ(ShownCursor(), test.cursor);
    }
    application_.MouseMode = 5;
    // Tool 5 has a cursor of its own over the client area, so the arrow can come only from the
    // hit-test code.
    page.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(page.GetHandle()), MAKELPARAM(HTCAPTION, 0));
    EXPECT_EQ(ShownCursor(), 32512) << "outside the client area: the arrow";
}

// Every cursor the pages and the tracker choose is a picture of the
// library's own, its hot spot on it; no two meanings share a picture
// except the two moves of the tracker.
TEST_F(PageWindow, EveryCursorIsAPictureOfItsOwnWithItsHotSpotOnIt) {
    std::vector<std::vector<uint32_t>> pictures;
    // Both ends are included, which makes 31 pictures.
    for (int id = 24000; id <= 24030; ++id) {
        SCOPED_TRACE(id);
        const HCURSOR cursor = LoadCursorW(GetLanguageModule(), MAKEINTRESOURCEW(id));
        const mvcursorrecord* record = mvcursorrecord::Find(cursor);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->width, 32);
        EXPECT_EQ(record->height, 32);
        ASSERT_EQ(record->pixels.size(), 32u * 32u);
        EXPECT_LT(record->hotSpot.x, record->width);
        EXPECT_LT(record->hotSpot.y, record->height);
        // The top byte of a pixel is its opacity. More than 30 and fewer than 512 of the 1024
        // pixels must be mostly opaque.
        const auto opaque = std::count_if(record->pixels.begin(), record->pixels.end(),
                                          [](uint32_t pixel) { return (pixel >> 24) > 128; });
        EXPECT_GT(opaque, 30) << "something to see";
        EXPECT_LT(opaque, 32 * 32 / 2) << "the page shows around it";
        pictures.push_back(record->pixels);
    }
    // A picture is found by its id less 24000. That holds because a failed assertion in the loop
    // ends the test, so no picture is ever skipped.
    const auto same = [&](int a, int b) { return pictures[a - 24000] == pictures[b - 24000]; };
    EXPECT_FALSE(same(24017, 24016)) << "a point and an object";
    EXPECT_FALSE(same(24017, 24018)) << "over a point and placing one";
    EXPECT_FALSE(same(24003, 24004)) << "zoom in and out";
    EXPECT_TRUE(same(24029, 24030));
    // One below the first id, to show that the lookup fails for an unknown cursor instead of
    // returning some default.
    EXPECT_EQ(LoadCursorW(GetLanguageModule(), MAKEINTRESOURCEW(23999)), nullptr) << "no such cursor";
}

TEST_F(PageWindow, TheDragCursorShowsTheLeftButtonHeld) {
    TTestPage page;
    ASSERT_TRUE(page.Create());
    page.SendMessage(WM_COMMAND, CmDrag);
    // The input goes in as mouse movement and buttons, and no WM_SETCURSOR is sent by hand, so the
    // messages must be pumped before the cursor is read.
    mvuserinput::MoveMouseTo(page, {50, 50});
    mvmessagepump::PumpPending();
    EXPECT_EQ(ShownCursor(), 24001);
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_EQ(ShownCursor(), 24002);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    // The mouse moves to a new place after the release, so the page is asked for its cursor again
    // with the button up.
    mvuserinput::MoveMouseTo(page, {60, 60});
    mvmessagepump::PumpPending();
    EXPECT_EQ(ShownCursor(), 24001);
}

// A frame window (the MDI client's place) holding an MDI child that holds
// the page; the child saves the page when asked to.
class TTestFrame : public TWindow {
public:
    TTestFrame() : TWindow(static_cast<TWindow*>(nullptr), u"frame") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 600;
        Attr.H = 500;
    }
    std::vector<UINT> commands;

protected:
    // Only records the command, so the test can see when it arrives while the windows stay open.
    void CmCloseAll() { commands.push_back(TMVantaMDIBaseChild::CmCloseAllPages); }
    DECLARE_RESPONSE_TABLE(TTestFrame);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TTestFrame, TWindow)
    EV_COMMAND(TMVantaMDIBaseChild::CmCloseAllPages, CmCloseAll),
END_RESPONSE_TABLE;
// clang-format on

class TTestChild : public TWindow {
public:
    explicit TTestChild(TWindow* frame) : TWindow(frame, u"Page 1") { Attr.W = 500, Attr.H = 400; }
    // The page needs this window as its parent and so is made after it. It has to be assigned
    // before a save command arrives, because CmSavePage uses it without a check.
    TTestPage* page = nullptr;

protected:
    void CmSavePage() { page->SavePageFile(); }
    DECLARE_RESPONSE_TABLE(TTestChild);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TTestChild, TWindow)
    EV_COMMAND(TMVantaMDIBaseChild::CmSave, CmSavePage),
END_RESPONSE_TABLE;
// clang-format on

TEST_F(PageWindow, AcceleratorCommandsAreLeftAndCloseAllGoesToTheClient) {
    TTestFrame frame;
    // Nothing here deletes the child or the page; as usual in OWL, a parent window deletes its
    // children.
    auto* child = new TTestChild(&frame);
    auto* page = new TTestPage(mvpagefile::GraphPage, child);
    ASSERT_TRUE(frame.Create());
    // The two sends differ only in the high word. With the accelerator code the page leaves the
    // command alone; with 0 it adds the point.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(TTestPage::CmAddPoint, TMVantaMDIBaseChild::AcceleratorCode));
    EXPECT_TRUE(page->Scene.points.empty());
    page->SendMessage(WM_COMMAND, MAKEWPARAM(TTestPage::CmAddPoint, 0));
    EXPECT_EQ(page->Scene.points.size(), 1u);

    page->SendMessage(WM_COMMAND, TMVantaMDIBaseChild::CmCloseAllPages);
    EXPECT_TRUE(frame.commands.empty()) << "posted, not sent";
    mvmessagepump::PumpPending();
    // The page is two levels below the frame, so the command has to pass the child window and
    // arrive exactly once.
    EXPECT_EQ(frame.commands, std::vector<UINT>{TMVantaMDIBaseChild::CmCloseAllPages});
}

TEST_F(PageWindow, AModifiedPageAsksBeforeItCloses) {
    // Yes closes the page only if the save succeeded, No closes it and leaves it modified, and
    // Cancel keeps it open.
    const struct {
        const char* name;
        int answer;
        bool savable;
        bool closes;
        int modifiedAfter;
    } cases[] = {
        {"yes, saved", IDYES, true, true, 0},
        {"yes, but the save failed", IDYES, false, false, 1},
        {"no", IDNO, true, true, 1},
        {"cancel", IDCANCEL, true, false, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TTestFrame frame;
        auto* child = new TTestChild(&frame);
        child->page = new TTestPage(mvpagefile::GraphPage, child);
        ASSERT_TRUE(frame.Create());
        child->page->Modified = 1;
        // The folder "no" does not exist, so a save there fails. The page asks its parent to save,
        // stays modified, and so must refuse to close.
        child->page->PageFilePath =
            PathText(test.savable ? folder_ / "page.mvg" : folder_ / "no" / "page.mvg");
        mvscripteddialogs script;
        script.Press(test.answer);
        if (!test.savable) {
            script.Press(IDOK); // the save's error
        }
        EXPECT_EQ(child->page->CanClose(), test.closes);
        EXPECT_EQ(child->page->Modified, test.modifiedAfter);
        ASSERT_FALSE(script.Asked().empty());
        EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Warning");
        EXPECT_EQ(script.Asked()[0].text, u"Do you want to save the changes made to \"Page 1\"?");
        // 0x33 is MB_YESNOCANCEL (3) combined with MB_ICONEXCLAMATION (0x30).
        EXPECT_EQ(script.Asked()[0].style, 0x33u);
        // Each scripted answer must have been used, which in the failing case proves that the
        // save's own error was shown too.
        EXPECT_EQ(script.Unused(), 0u);
    }
}

TEST_F(PageWindow, APageClosesWithoutAQuestionWhenNothingIsToBeAsked) {
    TTestPage page;
    ASSERT_TRUE(page.Create());
    mvscripteddialogs script; // any question would fail
    EXPECT_TRUE(page.CanClose()) << "not modified";
    page.Modified = 1;
    // Clears this one flag and keeps the others. The page is still modified, so only the setting
    // can suppress the question.
    application_.Configuration.ConfigurationFlags &= ~TMVantaApp::AskToSaveChanges;
    EXPECT_TRUE(page.CanClose()) << "the configuration asks for no question";
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(PageWindow, PrintingAllowsHugeSizes) {
    TTestPage page;
    ASSERT_TRUE(page.Create());
    MINMAXINFO info = {};
    // Asked first without printing, to show that the usual limit is below 32000 and that the later
    // values come from PrintingDepth.
    page.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_LT(info.ptMaxTrackSize.x, 32000);
    application_.PrintingDepth = 1;
    page.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxSize.x, 32000);
    EXPECT_EQ(info.ptMaxSize.y, 32000);
    EXPECT_EQ(info.ptMaxTrackSize.x, 32000);
    EXPECT_EQ(info.ptMaxTrackSize.y, 32000);
}

TEST_F(PageWindow, APrintoutIsTitledByThePageOrElseItsFrame) {
    // The last text of 300 characters must come back cut to 260. The empty one falls back to "Page
    // 1", the title of the window that holds the page.
    const struct {
        const char* name;
        std::u16string pageText;
        std::u16string title;
    } cases[] = {
        {"the page's own text", u"Parabola", u"Parabola"},
        {"no text: the frame's title", u"", u"Page 1"},
        {"at most 260 characters", std::u16string(300, u'P'), std::u16string(260, u'P')},
    };
    mvprinter printer;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TTestFrame frame;
        auto* child = new TTestChild(&frame);
        auto* page = new TTestPage(mvpagefile::GraphPage, child);
        ASSERT_TRUE(frame.Create());
        page->SetWindowText(test.pageText.c_str());
        const std::unique_ptr<TPrintout> printout = page->CreatePrintout(printer);
        EXPECT_EQ(std::u16string(printout->GetTitle()), test.title);
        // The title is read through the base class; the window and the scaling need the page's own
        // kind of printout.
        const auto* pagePrintout = dynamic_cast<const TApxPrintout*>(printout.get());
        ASSERT_NE(pagePrintout, nullptr);
        EXPECT_EQ(pagePrintout->GetWindow(), page);
        EXPECT_TRUE(pagePrintout->GetScaleToPage());
    }
}

TEST_F(PageWindow, APageIsNeverMirrored) {
    // Both pages ask for the right-to-left layout. Under locale 1025, Arabic, the style is gone
    // after creation; under 1033, US English, it stays as requested.
    const struct {
        LCID locale;
        bool mirrored;
    } cases[] = {{1025, false}, {1033, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.locale);
        mvscopedlocale locale(test.locale);
        TTestPage page;
        // Set before Create, because the extended style is applied when the window is made.
        page.Attr.ExStyle = WS_EX_LAYOUTRTL;
        ASSERT_TRUE(page.Create());
        EXPECT_EQ((page.GetExStyle() & WS_EX_LAYOUTRTL) != 0, test.mirrored);
    }
}

} // namespace
