// The undo snapshots of a 2D page copy the records of unchanged equations
// from the snapshot before (mvrecordcache): through a user's changes each
// snapshot is still byte for byte what a full write of the page gives, and
// a change writes only what it changed afresh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/TMVantaMDIGraphChild.h"
#include "core/mvsharedsnapshotbuffer.h"
#include "core/mvundolist.h"
#include "core/mvundooutstream.h"
#include "expressions/mvequation.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxis.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

class SnapshotRecords : public mvgraphpagetest {
protected:
    void SetUp() override {
        ASSERT_TRUE(page_.Create());
        page_.SetFocus();
        Pump();
    }

    // The page written afresh, without the kept records.
    std::string FullWrite() {
        const std::unique_ptr<mvundooutstream> full(mvundolist::NewSnapshot(mvstring()));
        EXPECT_GE(page_.WritePage(*full), 1);
        std::string bytes;
        EXPECT_TRUE(mvundolist::GetSnapshotContent(*full, bytes));
        return bytes;
    }

    std::string NewestSnapshot() {
        std::string bytes;
        const auto* newest = dynamic_cast<const mvundooutstream*>(page_.UndoList.GetInstance()->GetAt(0));
        EXPECT_NE(newest, nullptr);
        if (newest != nullptr) {
            EXPECT_TRUE(mvundolist::GetSnapshotContent(*newest, bytes));
        }
        return bytes;
    }

    // Each step is a snapshot of its own, as a user is slower than the
    // undo list's interval.
    void Step() {
        clock_.Advance(mvundolist::PageInterval + 1);
        Pump();
    }

    void Enter(std::u16string_view text) {
        Step();
        EXPECT_EQ(EnterEquation(page_.GetHandle(), text), 0u);
        Pump();
    }

    // A snapshot of the page as it is now, from the kept records where
    // they hold, against a full write (painting goes on after a command's
    // own snapshot, so the page is compared as it stands).
    void ExpectSnapshotIsFullWrite(const char* step) {
        page_.PushUndoSnapshot(mvstring());
        EXPECT_EQ(NewestSnapshot(), FullWrite()) << "after " << step;
    }

    size_t Written() const { return page_.SnapshotRecords.GetWrittenCount(); }

    TTopLevelPage page_{20, 20, 420, 320};
};

TEST_F(SnapshotRecords, EverySnapshotThroughAUsersChangesIsAFullWrite) {
    for (const char16_t* text : {u"y=x^2", u"y=sin(x)", u"y=2x+1", u"y=x/3"}) {
        Enter(text);
        ExpectSnapshotIsFullWrite("adding an equation");
    }
    const size_t beforeAdd = Written();
    Enter(u"y=cos(x)");
    EXPECT_EQ(Written() - beforeAdd, 1u) << "only the new equation is written afresh";
    ExpectSnapshotIsFullWrite("adding a fifth equation");
    EXPECT_GT(page_.SnapshotRecords.GetReusedCount(), 0u);

    Step();
    EXPECT_EQ(AnswerEquationDialog(page_.GetHandle(), CmEditEquationId, u"y=x^2-1"), 0u);
    Pump();
    ExpectSnapshotIsFullWrite("editing the current equation's text");

    Step();
    mvequation* current = page_.GetScene().GetCurrentEquation();
    ASSERT_NE(current, nullptr);
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(0, 128, 0);
    options.dashStyle = 2;
    current->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                         mvaxisobjectdrawoptions::CHANGE_DASH_STYLE);
    page_.SaveUndoState(true);
    ExpectSnapshotIsFullWrite("changing its colour and style");

    Step();
    {
        mvscripteddialogs script;
        script.Press(IDYES);
        SendMessageW(page_.GetHandle(), WM_COMMAND, CmDeleteCurrentId, 0);
    }
    Pump();
    ExpectSnapshotIsFullWrite("deleting an equation");

    Step();
    SendMessageW(page_.GetHandle(), WM_COMMAND, CmUndoId, 0);
    Pump();
    SendMessageW(page_.GetHandle(), WM_COMMAND, CmRedoId, 0);
    Pump();
    ExpectSnapshotIsFullWrite("undo and redo");
    // The objects read back are new: the next snapshot writes them afresh.
    Enter(u"y=a*x+b");
    ExpectSnapshotIsFullWrite("adding an equation with constants after undo and redo");
    EXPECT_EQ(page_.GetScene().GetEquationCount(), 5);
    Enter(u"y=x^3");
    ExpectSnapshotIsFullWrite("adding one more");
}

// A page of several pieces changed in the middle of its list: the pieces
// its snapshot takes from the one before on the writer's word are those a
// full compare of the bytes takes, and the snapshot is a full write.
TEST_F(SnapshotRecords, PiecesTakenOnTheWritersWordAreThoseAFullCompareTakes) {
    using mvshared = mvsharedsnapshotbuffer;
    constexpr int Count = 40;
    constexpr int Middle = 12;
    mvequation* middle = nullptr;
    for (int i = 0; i < Count; ++i) {
        Enter(u"y=x/" + std::u16string(1, u'1' + i % 9) + std::u16string(1, u'0' + i / 9));
        if (i == Middle) {
            middle = page_.GetScene().GetCurrentEquation();
        }
    }
    ASSERT_NE(middle, nullptr);
    // The page as painted, then the change, each a snapshot of its own.
    Step();
    page_.PushUndoSnapshot(mvstring());
    Step();
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(0, 0, 200);
    middle->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    ASSERT_GE(page_.PushUndoSnapshot(mvstring()), 1);

    const auto sharedAt = [this](int32_t index) {
        const auto* snapshot =
            dynamic_cast<const mvundooutstream*>(page_.UndoList.GetInstance()->GetAt(index));
        return snapshot != nullptr ? dynamic_cast<const mvshared*>(snapshot->GetBuffer()) : nullptr;
    };
    const mvshared* newest = sharedAt(0);
    const mvshared* previous = sharedAt(1);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(previous, nullptr);
    const mvshared::TKnownSame& known = page_.SnapshotRecords.GetKnownSame();
    EXPECT_GE(known.ranges.size(), static_cast<size_t>(Count - 1)) << "every other equation is vouched for";
    EXPECT_EQ(known.since, previous->GetMark());
    const std::string bytes = NewestSnapshot();
    EXPECT_EQ(bytes, FullWrite());
    ASSERT_GT(bytes.size(), 3 * mvshared::PieceSize) << "the page spans several pieces";
    const mvshared compared(bytes, previous);
    EXPECT_GE(mvshared::SharedPieces(*previous, *newest), 1u);
    EXPECT_EQ(mvshared::SharedPieces(*previous, *newest), mvshared::SharedPieces(*previous, compared));
}

// Two hundred of a user's steps (adds, edits of the text and the colour,
// deletes), each at an equation chosen along the list. Each snapshot is the
// bytes of a full write of the page when it was taken (this build writes
// the page in full beside every snapshot that kept records, and aborts on a
// difference; the snapshot that ends a step is compared here as well), and
// undo back through the whole history and redo forward again give, at each
// step, exactly those bytes.
TEST_F(SnapshotRecords, UndoAndRedoOverTwoHundredStepsGiveEachStepsFullWrite) {
    constexpr int Steps = 200;
    const auto markOf = [](const mvundooutstream* snapshot) {
        const auto* shared = snapshot != nullptr
                                 ? dynamic_cast<const mvsharedsnapshotbuffer*>(snapshot->GetBuffer())
                                 : nullptr;
        return shared != nullptr ? shared->GetMark() : 0;
    };
    // The bytes of every snapshot when it was taken, by its write's mark.
    std::map<uint64_t, std::string> taken;
    const auto keepNewSnapshots = [&] {
        const mvdoublelistinstance& history = *page_.UndoList.GetInstance();
        for (int32_t index = 0; index < history.GetCount(); ++index) {
            const auto* snapshot = dynamic_cast<const mvundooutstream*>(history.GetAt(index));
            const uint64_t mark = markOf(snapshot);
            ASSERT_NE(mark, 0u) << "every snapshot shares its pieces";
            if (taken.count(mark) == 0) {
                ASSERT_TRUE(mvundolist::GetSnapshotContent(*snapshot, taken[mark]));
            }
        }
    };
    const auto choose = [this](int step) {
        page_.GetScene().equations.MoveTo((step * 7) % page_.GetScene().GetEquationCount());
    };
    for (int step = 0; step < Steps; ++step) {
        const std::u16string number =
            std::u16string(1, u'1' + step % 9) + std::u16string(1, u'0' + step / 9 % 10);
        switch (page_.GetScene().GetEquationCount() < 3 ? 0 : step % 5) {
        case 1:
            choose(step);
            Step();
            EXPECT_EQ(AnswerEquationDialog(page_.GetHandle(), CmEditEquationId, u"y=x^2/" + number), 0u);
            Pump();
            break;
        case 3: {
            choose(step);
            Step();
            mvaxisobjectdrawoptions options;
            options.lineColour = TColor(0, static_cast<uint8_t>(step), 200);
            page_.GetScene().GetCurrentEquation()->SetDrawOptions(
                options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
            page_.SaveUndoState(true);
            break;
        }
        case 4: {
            choose(step);
            Step();
            mvscripteddialogs script;
            script.Press(IDYES);
            SendMessageW(page_.GetHandle(), WM_COMMAND, CmDeleteCurrentId, 0);
            Pump();
            break;
        }
        default:
            Enter(u"y=x/" + number + (step % 2 == 0 ? u"+a" : u""));
            break;
        }
        // Painting after the command may change what the page writes: the
        // step ends with a snapshot of the page as it stands.
        Step();
        page_.PushUndoSnapshot(mvstring());
        ASSERT_EQ(NewestSnapshot(), FullWrite()) << "step " << step;
        keepNewSnapshots();
    }
    const auto expectShown = [&](const char* road, int32_t moves) {
        const auto* snapshot = dynamic_cast<const mvundooutstream*>(page_.UndoList.GetCurrent());
        std::string shown;
        ASSERT_TRUE(snapshot != nullptr && mvundolist::GetSnapshotContent(*snapshot, shown));
        const auto kept = taken.find(markOf(snapshot));
        ASSERT_NE(kept, taken.end()) << road << " " << moves;
        EXPECT_EQ(shown, kept->second) << "the bytes after " << moves << " " << road;
    };
    const int32_t history = page_.UndoList.GetInstance()->GetCount();
    ASSERT_EQ(history, static_cast<int32_t>(mvundolist::PageMaximum)) << "the history is full";
    for (int32_t undone = 1; undone < history; ++undone) {
        ASSERT_GT(page_.Undo(), 0) << "undo " << undone;
        expectShown("undos", undone);
    }
    EXPECT_EQ(page_.Undo(), 0) << "nothing older than the history";
    for (int32_t redone = 1; redone < history; ++redone) {
        ASSERT_GT(page_.Redo(), 0) << "redo " << redone;
        expectShown("redos", redone);
    }
    EXPECT_EQ(page_.Redo(), 0) << "nothing newer than the last step";
    // The page read back from the last step and painted writes it again.
    Step();
    page_.PushUndoSnapshot(mvstring());
    EXPECT_EQ(NewestSnapshot(), FullWrite());
}

} // namespace
