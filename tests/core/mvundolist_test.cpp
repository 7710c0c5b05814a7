#include "core/mvundolist.h"

#include "core/mvrecordcache.h"
#include "core/mvresults.h"
#include "core/mvsharedsnapshotbuffer.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A snapshot that counts the live snapshots, so that tests see which are freed.
class mvcountedsnapshot : public mvundooutstream {
public:
    explicit mvcountedsnapshot(const mvstring& description)
        : mvundooutstream(new std::stringbuf(std::ios_base::in | std::ios_base::out), description, true) {
        ++live;
    }
    ~mvcountedsnapshot() override { --live; }
    static inline int live = 0;
};

mvstring Step(int number) {
    return mvstring(u"step ") + mvstring(number);
}

// A snapshot holding a small page: a text and a number.
mvundooutstream* PageSnapshot(int number) {
    mvundooutstream* snapshot = mvundolist::NewSnapshot(Step(number));
    WriteEmbeddedObject(*snapshot, mvstring(u"page"));
    snapshot->writeWord32(static_cast<uint32_t>(number));
    return snapshot;
}

std::string Content(const mvundooutstream* snapshot) {
    std::string content;
    EXPECT_TRUE(mvundolist::GetSnapshotContent(*snapshot, content));
    return content;
}

int32_t Count(const mvundolist& list) {
    return list.GetInstance()->GetCount();
}

mvstring DescriptionAt(const mvundolist& list, int32_t index) {
    return static_cast<mvundooutstream*>(list.GetInstance()->GetAt(index))->GetDescription();
}

// The steps of the entries, newest first.
std::vector<mvstring> Steps(const mvundolist& list) {
    std::vector<mvstring> steps;
    for (int32_t index = 0; index < Count(list); ++index) {
        steps.push_back(DescriptionAt(list, index));
    }
    return steps;
}

std::vector<mvstring> Steps(std::initializer_list<int> numbers) {
    std::vector<mvstring> steps;
    for (int number : numbers) {
        steps.push_back(Step(number));
    }
    return steps;
}

TEST(UndoList, KeepsTheNewestSnapshotsUpToItsMaximum) {
    mvscopedmanualclock clock(10000);
    {
        mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
        for (int step = 0; step <= 50; ++step) {
            clock.Advance(600);
            EXPECT_EQ(list.Add(new mvcountedsnapshot(Step(step))), 1);
        }
        EXPECT_EQ(Count(list), 50);
        EXPECT_EQ(mvcountedsnapshot::live, 50) << "the oldest snapshot is deleted";
        EXPECT_EQ(list.GetCurrentIndex(), 0);
        EXPECT_EQ(DescriptionAt(list, 0), Step(50));
        EXPECT_EQ(DescriptionAt(list, 49), Step(1));

        // A change of a run replaces the newest and leaves the oldest alone.
        clock.Advance(100);
        EXPECT_EQ(list.Add(new mvcountedsnapshot(Step(51))), 1);
        EXPECT_EQ(Count(list), 50);
        EXPECT_EQ(mvcountedsnapshot::live, 50);
        EXPECT_EQ(DescriptionAt(list, 0), Step(51));
        EXPECT_EQ(DescriptionAt(list, 1), Step(49));
        EXPECT_EQ(DescriptionAt(list, 49), Step(1));
    }
    EXPECT_EQ(mvcountedsnapshot::live, 0) << "the list deletes its snapshots";
}

TEST(UndoList, ASnapshotAddedKeepsItsContentAndWritesOnAtItsEnd) {
    mvundolist list(5, 0);
    // More than the first room of a snapshot, so that its buffer grew.
    mvundooutstream* snapshot = mvundolist::NewSnapshot(Step(1));
    const std::string page(mvundolist::SnapshotInitialSize + 100, 'p');
    snapshot->WriteRaw(page.data(), page.size());
    ASSERT_EQ(list.Add(snapshot), MV_OK);
    EXPECT_EQ(Content(snapshot), page);
    snapshot->WriteRaw("end", 3);
    EXPECT_EQ(Content(snapshot), page + "end");
}

// A snapshot made with room for the page's previous size holds what is
// written, however much; two snapshots compare by their bytes alone.
TEST(UndoList, SnapshotsMadeWithRoomHoldTheirBytesAndCompareByThem) {
    mvundolist list(5, 0);
    const std::string page(3 * mvundolist::SnapshotInitialSize, 'p');
    std::unique_ptr<mvundooutstream> same(mvundolist::NewSnapshot(Step(1), page.size()));
    same->WriteRaw(page.data(), page.size());
    for (const size_t room : {size_t{0}, page.size() / 2, page.size(), 4 * page.size()}) {
        mvundooutstream* snapshot = mvundolist::NewSnapshot(Step(2), room);
        snapshot->WriteRaw(page.data(), page.size());
        ASSERT_EQ(list.Add(snapshot), MV_OK);
        EXPECT_EQ(Content(snapshot), page) << room;
        EXPECT_EQ(mvundolist::GetContentSize(*snapshot), page.size()) << room;
        EXPECT_TRUE(mvundolist::HaveSameContent(*snapshot, *same)) << room;
    }
    std::unique_ptr<mvundooutstream> other(mvundolist::NewSnapshot(Step(3), page.size()));
    other->WriteRaw(page.data(), page.size() - 1);
    other->WriteRaw("q", 1);
    EXPECT_FALSE(mvundolist::HaveSameContent(*other, *same));
}

TEST(UndoList, ARunKeepsOneEntryHoldingItsLatestState) {
    mvscopedmanualclock clock(0);
    {
        mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
        // The page as made is never replaced, even at tick count 0.
        EXPECT_EQ(list.Add(new mvcountedsnapshot(Step(0))), 1);
        EXPECT_EQ(list.Add(new mvcountedsnapshot(Step(1))), 1);
        EXPECT_EQ(Steps(list), Steps({1, 0}));

        clock.Advance(500);
        EXPECT_EQ(list.Add(new mvcountedsnapshot(Step(2))), 1);
        EXPECT_EQ(Steps(list), Steps({2, 0})) << "within the interval: replaced";
        EXPECT_EQ(mvcountedsnapshot::live, 2) << "the replaced snapshot is freed";
        EXPECT_EQ(list.GetCurrentIndex(), 0);

        // The interval runs from the latest change of the run, not its first.
        clock.Advance(500);
        list.Add(new mvcountedsnapshot(Step(3)));
        clock.Advance(501);
        list.Add(new mvcountedsnapshot(Step(4)));
        EXPECT_EQ(Steps(list), Steps({4, 3, 0}));

        // Ended by hand, the run leaves its entry; the next one starts a run.
        list.EndRun();
        list.Add(new mvcountedsnapshot(Step(5)));
        list.Add(new mvcountedsnapshot(Step(6)));
        EXPECT_EQ(Steps(list), Steps({6, 4, 3, 0}));
        EXPECT_EQ(list.GetCurrentIndex(), 0);
        EXPECT_EQ(mvcountedsnapshot::live, 4);
    }
    EXPECT_EQ(mvcountedsnapshot::live, 0);
}

TEST(UndoList, AStateGoneBackToIsNeverReplaced) {
    mvscopedmanualclock clock(10000);
    {
        mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
        for (int step = 0; step < 3; ++step) {
            clock.Advance(600);
            list.Add(new mvcountedsnapshot(Step(step)));
        }
        ASSERT_NE(list.Undo(), nullptr);

        // Soon after the last change, but the page shows step 1 now.
        clock.Advance(100);
        list.Add(new mvcountedsnapshot(Step(3)));
        EXPECT_EQ(Steps(list), Steps({3, 1, 0})) << "the redo entry went";
        EXPECT_EQ(mvcountedsnapshot::live, 3);
        list.Add(new mvcountedsnapshot(Step(4)));
        EXPECT_EQ(Steps(list), Steps({4, 1, 0})) << "the change after it continues the run";

        // Back and forth to the newest: that state stays too.
        ASSERT_NE(list.Undo(), nullptr);
        ASSERT_NE(list.Redo(), nullptr);
        list.Add(new mvcountedsnapshot(Step(5)));
        EXPECT_EQ(Steps(list), Steps({5, 4, 1, 0}));

        // Undo twice, then a change: both redo entries go.
        list.Undo();
        list.Undo();
        list.Add(new mvcountedsnapshot(Step(6)));
        EXPECT_EQ(Steps(list), Steps({6, 1, 0}));

        // The cursor moved back by hand within the run.
        list.Add(new mvcountedsnapshot(Step(7)));
        list.MoveTo(1);
        list.Add(new mvcountedsnapshot(Step(8)));
        EXPECT_EQ(Steps(list), Steps({8, 1, 0}));
        EXPECT_EQ(list.GetCurrentIndex(), 0);
        EXPECT_EQ(mvcountedsnapshot::live, 3);
    }
    EXPECT_EQ(mvcountedsnapshot::live, 0);
}

TEST(UndoList, TheIntervalBoundsARunAcrossTheTickCountWrap) {
    const struct {
        uint64_t start;
        uint32_t interval;
        uint64_t gap;
        bool replaced;
    } cases[] = {
        {10000, 500, 500, true},
        {10000, 500, 501, false},
        {10000, 0, 0, true},
        {10000, 0, 1, false},
        {0xFFFFFF00ull, 500, 0x100 + 100, true}, // the tick count wrapped to 100
        {0xFFFFFF00ull, 500, 0x100 + 400, false},
    };
    for (const auto& run : cases) {
        mvscopedmanualclock clock(run.start);
        mvundolist list(10, run.interval);
        list.Add(PageSnapshot(0));
        list.Add(PageSnapshot(1));
        clock.Advance(run.gap);
        list.Add(PageSnapshot(2));
        EXPECT_EQ(Steps(list), run.replaced ? Steps({2, 0}) : Steps({2, 1, 0}))
            << "interval " << run.interval << ", gap " << run.gap << ", from " << run.start;
    }
}

TEST(UndoList, UndoAndRedoWalkTheList) {
    mvscopedmanualclock clock(10000);
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    EXPECT_EQ(list.Undo(), nullptr);
    EXPECT_EQ(list.Redo(), nullptr);
    for (int step = 0; step < 4; ++step) {
        list.Add(PageSnapshot(step));
        clock.Advance(600);
    }
    const struct {
        bool undo;
        const char16_t* expected; // null: nothing to move to
        int32_t index;
    } walk[] = {
        {true, u"step 2", 1},  {true, u"step 1", 2},  {true, u"step 0", 3},  {true, nullptr, 3},
        {false, u"step 1", 2}, {false, u"step 2", 1}, {false, u"step 3", 0}, {false, nullptr, 0},
    };
    for (const auto& move : walk) {
        mvundooutstream* snapshot = move.undo ? list.Undo() : list.Redo();
        if (move.expected == nullptr) {
            EXPECT_EQ(snapshot, nullptr);
        } else {
            ASSERT_NE(snapshot, nullptr);
            EXPECT_EQ(snapshot->GetDescription(), mvstring(move.expected));
        }
        EXPECT_EQ(list.GetCurrentIndex(), move.index);
    }
    // Undo twice, then a change: the two newer snapshots go.
    list.Undo();
    list.Undo();
    list.Add(PageSnapshot(9));
    EXPECT_EQ(Count(list), 3);
    EXPECT_EQ(DescriptionAt(list, 0), Step(9));
    EXPECT_EQ(DescriptionAt(list, 1), Step(1));
}

TEST(UndoList, UndoWithOneSnapshotGivesNothing) {
    mvscopedmanualclock clock(10000);
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    list.Add(PageSnapshot(0));
    EXPECT_EQ(list.Undo(), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
}

// The bytes that write puts into a memory image.
template <class Writer> std::string Written(Writer write) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        write(os);
    }
    return buffer.str();
}

// The list as a page file carries it: an embedded object in a memory image.
std::string Save(const mvundolist& list) {
    return Written([&list](mvmemoryoutstream& os) { EXPECT_EQ(WriteEmbeddedObject(os, list), PS_OK); });
}

int Load(const std::string& bytes, mvundolist& list) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return ReadEmbeddedObject(is, list);
}

TEST(UndoList, SavedAndReloadedKeepsEverySnapshot) {
    mvscopedmanualclock clock(10000);
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    for (int step = 0; step < 5; ++step) {
        list.Add(PageSnapshot(step));
        clock.Advance(600);
    }
    list.Undo();
    list.Undo();

    mvundolist reloaded(mvundolist::PageMaximum, mvundolist::PageInterval);
    ASSERT_EQ(Load(Save(list), reloaded), PS_OK);
    ASSERT_EQ(Count(reloaded), 5);
    EXPECT_EQ(reloaded.GetCurrentIndex(), 0) << "the newest is current whatever was stored";
    for (int32_t index = 0; index < 5; ++index) {
        const auto* original = static_cast<mvundooutstream*>(list.GetInstance()->GetAt(index));
        const auto* read = static_cast<mvundooutstream*>(reloaded.GetInstance()->GetAt(index));
        EXPECT_EQ(read->GetDescription(), original->GetDescription());
        EXPECT_EQ(Content(read), Content(original));
    }

    // A loaded snapshot saved again and reloaded keeps its whole content.
    mvundolist again(mvundolist::PageMaximum, mvundolist::PageInterval);
    ASSERT_EQ(Load(Save(reloaded), again), PS_OK);
    ASSERT_EQ(Count(again), 5);
    EXPECT_EQ(Content(static_cast<mvundooutstream*>(again.GetInstance()->GetAt(4))),
              Content(static_cast<mvundooutstream*>(list.GetInstance()->GetAt(4))));

    // Restoring reads the page back, as often as asked.
    mvundooutstream* snapshot = again.Undo();
    ASSERT_NE(snapshot, nullptr);
    for (int restore = 0; restore < 2; ++restore) {
        mvundolist::RewindForReading(*snapshot);
        mvundoinstream is(snapshot->GetBuffer(), snapshot->GetDescription(), false);
        mvstring page;
        EXPECT_EQ(ReadEmbeddedObject(is, page), PS_OK);
        EXPECT_EQ(page, mvstring(u"page"));
        EXPECT_EQ(is.readWord32(), 3u);
        EXPECT_EQ(is.bytesLeft(), 0u);
    }
}

// A page's snapshot written into the list's scratch keeps its bytes in
// pieces shared with the snapshot before where they are the same: each
// reads back whole (across the pieces' seams, as often as asked), compares
// by its bytes, survives saving, and the scratch is written again.
TEST(UndoList, SharedSnapshotsKeepTheirBytesAndShareUnchangedPieces) {
    using mvshared = mvsharedsnapshotbuffer;
    mvscopedmanualclock clock(10000);
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    // A text longer than two pieces, so that reading it crosses seams.
    const std::u16string text(mvshared::PieceSize + 100, u'a');
    const auto write = [&](int number, const std::u16string& page) {
        mvundooutstream* snapshot = list.NewSnapshotInScratch(Step(number));
        WriteEmbeddedObject(*snapshot, mvstring(page));
        snapshot->writeWord32(static_cast<uint32_t>(number));
        return snapshot;
    };
    const auto plain = [&](int number, const std::u16string& page) {
        std::unique_ptr<mvundooutstream> snapshot(mvundolist::NewSnapshot(Step(number)));
        WriteEmbeddedObject(*snapshot, mvstring(page));
        snapshot->writeWord32(static_cast<uint32_t>(number));
        return snapshot;
    };
    const auto sharedOf = [](const mvundooutstream* snapshot) {
        return dynamic_cast<const mvshared*>(snapshot->GetBuffer());
    };

    mvundooutstream* first = write(1, text);
    const std::unique_ptr<mvundooutstream> firstPlain = plain(1, text);
    ASSERT_EQ(list.AddShared(first), MV_OK);
    ASSERT_NE(sharedOf(first), nullptr);
    EXPECT_EQ(Content(first), Content(firstPlain.get()));
    EXPECT_EQ(mvundolist::GetContentSize(*first), Content(firstPlain.get()).size());
    EXPECT_TRUE(mvundolist::HaveSameContent(*first, *firstPlain));
    EXPECT_TRUE(mvundolist::HaveSameContent(*firstPlain, *first));

    // The same page again: nothing changed, and the scratch is kept.
    mvundooutstream* again = write(1, text);
    EXPECT_TRUE(mvundolist::HaveSameContent(*first, *again));
    list.Discard(again);

    // A change at the end: the pieces before it are shared.
    clock.Advance(mvundolist::PageInterval + 1);
    const std::u16string longer = text + std::u16string(mvshared::PieceSize, u'b');
    mvundooutstream* second = write(2, longer);
    const std::unique_ptr<mvundooutstream> secondPlain = plain(2, longer);
    EXPECT_FALSE(mvundolist::HaveSameContent(*first, *second));
    ASSERT_EQ(list.AddShared(second), MV_OK);
    EXPECT_EQ(Content(second), Content(secondPlain.get()));
    EXPECT_EQ(Content(first), Content(firstPlain.get())) << "the older snapshot is unchanged";
    EXPECT_EQ(mvshared::SharedPieces(*sharedOf(first), *sharedOf(second)), 1u)
        << "only the first piece has the same bytes: the length in the text's frame comes before it ends";

    // Each restores its page, across the seams, as often as asked.
    for (const auto& [snapshot, page, number] :
         {std::tuple{list.Undo(), text, 1u}, std::tuple{list.Redo(), longer, 2u}}) {
        ASSERT_NE(snapshot, nullptr);
        for (int restore = 0; restore < 2; ++restore) {
            mvundolist::RewindForReading(*snapshot);
            mvundoinstream is(snapshot->GetBuffer(), snapshot->GetDescription(), false);
            EXPECT_EQ(is.bytesLeft(), mvundolist::GetContentSize(*snapshot));
            mvstring read;
            EXPECT_EQ(ReadEmbeddedObject(is, read), PS_OK);
            EXPECT_EQ(read, mvstring(page));
            EXPECT_EQ(is.readWord32(), number);
            EXPECT_EQ(is.bytesLeft(), 0u);
        }
    }

    // Saved and reloaded, the shared snapshots keep their bytes.
    mvundolist reloaded(mvundolist::PageMaximum, mvundolist::PageInterval);
    ASSERT_EQ(Load(Save(list), reloaded), PS_OK);
    ASSERT_EQ(Count(reloaded), 2);
    EXPECT_EQ(Content(static_cast<mvundooutstream*>(reloaded.GetInstance()->GetAt(0))),
              Content(secondPlain.get()));
    EXPECT_EQ(Content(static_cast<mvundooutstream*>(reloaded.GetInstance()->GetAt(1))),
              Content(firstPlain.get()));
}

// The pieces of equal bytes are the previous snapshot's own; a skip moves
// across seams as a read does.
TEST(UndoList, SharedPiecesAreTheSameWhereTheBytesAre) {
    using mvshared = mvsharedsnapshotbuffer;
    std::string page(3 * mvshared::PieceSize + 10, 'p');
    const mvshared before(page, nullptr);
    page[mvshared::PieceSize + 5] = 'q';
    const mvshared after(page, &before);
    EXPECT_EQ(mvshared::SharedPieces(before, after), 3u) << "all but the changed piece";
    EXPECT_TRUE(after.Equals(page));
    EXPECT_FALSE(before.Equals(page));
    EXPECT_EQ(after.Size(), page.size());
    const mvshared empty("", &after);
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_TRUE(empty.Equals(""));

    mvundooutstream snapshot(new mvshared(page, &before), mvstring(), true);
    mvundoinstream is(snapshot.GetBuffer(), mvstring(), false);
    EXPECT_EQ(is.bytesLeft(), page.size());
    std::string head(mvshared::PieceSize + 5, '\0');
    is.readBytes(head.data(), head.size());
    EXPECT_EQ(head, page.substr(0, head.size()));
    EXPECT_EQ(is.readByte(), 'q');
    EXPECT_EQ(is.bytesLeft(), page.size() - mvshared::PieceSize - 6);
    std::string rest(is.bytesLeft(), '\0');
    is.readBytes(rest.data(), rest.size());
    EXPECT_EQ(rest, page.substr(mvshared::PieceSize + 6));
    EXPECT_EQ(is.bytesLeft(), 0u);
    EXPECT_TRUE(is.good());
    // Seeking lands inside a piece, from any end.
    std::streambuf& buffer = *snapshot.GetBuffer();
    EXPECT_EQ(buffer.pubseekpos(mvshared::PieceSize + 5, std::ios_base::in),
              std::streampos(mvshared::PieceSize + 5));
    EXPECT_EQ(buffer.sgetc(), 'q');
    EXPECT_EQ(buffer.pubseekoff(-1, std::ios_base::end, std::ios_base::in), std::streampos(page.size() - 1));
    EXPECT_EQ(buffer.sbumpc(), 'p');
    EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(buffer.pubseekoff(1, std::ios_base::end, std::ios_base::in), std::streampos(-1));
}

// Bytes the writer vouches for are not compared, yet a piece is shared
// exactly where a full compare shares it: the bytes between vouched ranges
// are compared, and ranges vouched against another snapshot are ignored.
TEST(UndoList, VouchedRangesShareWhatAFullCompareShares) {
    using mvshared = mvsharedsnapshotbuffer;
    constexpr size_t P = mvshared::PieceSize;
    const std::string page(4 * P + 300, 'p');
    const mvshared::TKnownSame firstWrite{1, 0, {}};
    const mvshared before(page, nullptr, &firstWrite);
    // Records every 1,000 bytes with 8-byte gaps between them, one running
    // across each seam.
    std::vector<std::pair<size_t, size_t>> records;
    for (size_t at = 8; at + 1000 <= page.size(); at += 1008) {
        records.emplace_back(at, 1000);
    }
    struct TCase {
        const char* name;
        size_t changedAt;
        uint64_t since;
    };
    const TCase cases[] = {
        {"a change in a gap", 2 * 1008 + 3, 1},
        {"a change in a gap of the last piece", 4 * P + 290, 1},
        {"a change in a gap next to a seam", 16 * 1008 + 4, 1},
        {"a change inside a range vouched against another snapshot", P + 500, 7},
    };
    for (const TCase& test : cases) {
        std::string changed = page;
        changed[test.changedAt] = 'q';
        // Vouched ranges hold no change unless vouched against another one.
        mvshared::TKnownSame known{2, test.since, {}};
        for (const auto& [at, size] : records) {
            if (test.since != 1 || test.changedAt < at || test.changedAt >= at + size) {
                known.ranges.emplace_back(at, size);
            }
        }
        const mvshared vouched(changed, &before, &known);
        const mvshared compared(changed, &before);
        EXPECT_TRUE(vouched.Equals(changed)) << test.name;
        EXPECT_EQ(vouched.GetMark(), 2u) << test.name;
        EXPECT_EQ(mvshared::SharedPieces(before, vouched), 4u) << test.name;
        EXPECT_EQ(mvshared::SharedPieces(before, vouched), mvshared::SharedPieces(before, compared))
            << test.name;
    }
    if (mvrecordcache::ChecksEveryReuse()) {
        // A writer that vouched for a change is caught by the test build.
        std::string changed = page;
        changed[P + 500] = 'q';
        const mvshared::TKnownSame wrong{2, 1, records};
        EXPECT_DEATH(mvshared(changed, &before, &wrong), "vouched unchanged");
    }
}

TEST(UndoList, AnEmptySnapshotRoundTrips) {
    mvscopedmanualclock clock(10000);
    mvundolist list(10, 0);
    list.Add(mvundolist::NewSnapshot(mvstring(u"nothing")));
    mvundolist reloaded(10, 0);
    ASSERT_EQ(Load(Save(list), reloaded), PS_OK);
    ASSERT_EQ(Count(reloaded), 1);
    const auto* snapshot = static_cast<mvundooutstream*>(reloaded.GetCurrent());
    EXPECT_EQ(snapshot->GetDescription(), mvstring(u"nothing"));
    EXPECT_EQ(Content(snapshot), std::string());
}

TEST(UndoList, TruncatedRecordsFailWithoutHarm) {
    mvscopedmanualclock clock(10000);
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    for (int step = 0; step < 3; ++step) {
        list.Add(PageSnapshot(step));
        clock.Advance(600);
    }
    const std::string bytes = Save(list);
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvundolist reloaded(mvundolist::PageMaximum, mvundolist::PageInterval);
        EXPECT_LT(Load(bytes.substr(0, length), reloaded), 0) << "cut at " << length;
    }
}

// A record body written by hand through the list's own Streamer.
int ReadUndoListBody(const std::string& body, uint32_t version, mvundolist& list) {
    mvmemoryinstream is(new std::stringbuf(body), true);
    return mvundolist::Streamer(&list).Read(is, version);
}

std::string Words(std::initializer_list<uint32_t> words) {
    return Written([words](mvmemoryoutstream& os) {
        for (uint32_t word : words) {
            os.writeWord32(word);
        }
    });
}

TEST(UndoList, CountsAndLengthsAreCheckedBeforeAllocating) {
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    EXPECT_EQ(ReadUndoListBody(Words({0xFFFFFFFFu, 0}), 1, list), PS_BAD_LENGTH);
    EXPECT_EQ(Count(list), 0);

    // One entry whose length claims far more than is left.
    const std::string huge = Written([](mvmemoryoutstream& os) {
        os.writeWord32(1);
        os.writeWord32(0);
        WriteEmbeddedObject(os, mvstring(u"huge"));
        os.writeWord32(0xFFFFFFF0u);
        os.writeWord32(7);
    });
    EXPECT_EQ(ReadUndoListBody(huge, 1, list), PS_BAD_LENGTH);
    EXPECT_EQ(Count(list), 0);
}

TEST(UndoList, ReadsOnlyVersionOne) {
    mvundolist list(mvundolist::PageMaximum, mvundolist::PageInterval);
    EXPECT_EQ(ReadUndoListBody(Words({0, 0}), 2, list), PS_UNKNOWN_VERSION);
    EXPECT_EQ(ReadUndoListBody(Words({0, 0}), 1, list), PS_OK);
}

} // namespace
