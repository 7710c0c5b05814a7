/*
 * Keeps a page's undo history as a cursor over whole snapshots: adding settles the new buffer,
 * deletes the redo entries, prepends and trims, while undo and redo only move the cursor. Add cuts
 * a plain string buffer to size; AddShared turns the bytes into shared pieces and takes the string
 * back as scratch for the next NewSnapshotInScratch. Tick count, run flag and cursor together
 * decide whether an addition replaces the newest entry. Saving flattens each snapshot to raw
 * bytes, so loaded ones have plain string buffers again.
 */
#include "core/mvundolist.h"

#include <ios>
#include <memory>
#include <new>
#include <sstream>
#include <utility>

#include "core/mvresults.h"
#include "core/mvsharedsnapshotbuffer.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "core/mvundooutstream.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/clock.h"

namespace {

constexpr auto ReadWrite = std::ios_base::in | std::ios_base::out;

// A snapshot holding the given bytes, readable from its start.
mvundooutstream* SnapshotOver(std::string content, const mvstring& description) {
    return new mvundooutstream(new std::stringbuf(std::move(content), ReadWrite), description, true);
}

// A snapshot is whole once it is added: its buffer, grown in doublings
// while the page wrote itself, is cut to what it holds (unless little of it
// is unused, which a copy would not repay), and writing would go on at its
// end.
void FitToContent(mvundooutstream& snapshot) {
    auto* buffer = dynamic_cast<std::stringbuf*>(snapshot.GetBuffer());
    if (buffer == nullptr) {
        return;
    }
    // Moves the string out instead of copying it, which leaves the buffer empty until str() below
    // puts the content back.
    std::string content = std::move(*buffer).str();
    // With 8000 bytes held, a capacity of 9000 stays and 9001 is cut.
    if (content.capacity() - content.size() > content.size() / mvundolist::SnapshotSlackDivisor) {
        content.shrink_to_fit();
    }
    buffer->str(std::move(content));
    // Setting the string puts the write position at the start, where the next write would
    // overwrite the content.
    buffer->pubseekoff(0, std::ios_base::end, std::ios_base::out);
}

} // namespace

// Construction

mvundolist::mvundolist(uint32_t maximum, uint32_t intervalMilliseconds)
    : maximum_(maximum), interval_(intervalMilliseconds) {}

mvundolist::mvundolist(StreamableInit) : mvundolist(PageMaximum, PageInterval) {}

// New operations

int mvundolist::Add(mvundooutstream* snapshot) {
    if (snapshot != nullptr) {
        FitToContent(*snapshot);
    }
    return Insert(snapshot);
}

int mvundolist::AddShared(mvundooutstream* snapshot, const mvsharedsnapshotbuffer::TKnownSame* known) {
    auto* written = snapshot != nullptr ? dynamic_cast<std::stringbuf*>(snapshot->GetBuffer()) : nullptr;
    if (written == nullptr) {
        return Add(snapshot);
    }
    // Taken before Insert, which deletes the redo entries and moves the cursor.
    const mvundooutstream* current = CurrentSnapshot();
    const auto* previous =
        current != nullptr ? dynamic_cast<const mvsharedsnapshotbuffer*>(current->GetBuffer()) : nullptr;
    try {
        // The order matters: view() looks into the written string, so the shared buffer is built
        // before KeepAsScratch moves that string away, and KeepAsScratch needs the old buffer
        // still in place. When memory runs out here, the list and its redo entries are untouched.
        auto* shared = new mvsharedsnapshotbuffer(written->view(), previous, known);
        KeepAsScratch(*snapshot);
        snapshot->ReplaceBuffer(shared);
    } catch (const std::bad_alloc&) {
        delete snapshot;
        return MV_OUT_OF_MEMORY;
    }
    return Insert(snapshot);
}

mvundooutstream* mvundolist::NewSnapshotInScratch(const mvstring& description) {
    // The scratch is lent out, not copied: until AddShared or Discard brings a buffer back,
    // another snapshot made here starts without reserved memory.
    std::string storage = std::move(scratch_.bytes);
    scratch_.bytes = std::string();
    storage.clear();
    return SnapshotOver(std::move(storage), description);
}

void mvundolist::Discard(mvundooutstream* snapshot) {
    if (snapshot != nullptr) {
        KeepAsScratch(*snapshot);
        delete snapshot;
    }
}

int mvundolist::Insert(mvundooutstream* snapshot) {
    // Deletes the snapshot if Prepend fails; once the list has it, release() gives it up.
    std::unique_ptr<mvundooutstream> owned(snapshot);
    // Asked before the redo entries go, because the answer depends on where the cursor stood.
    const bool replacesNewest = ContinuesRun(GetTickCount());
    DropRedoEntries();
    if (GetInstance()->Prepend(owned.get()) != MV_OK) {
        return MV_OUT_OF_MEMORY;
    }
    owned.release();
    // The new entry is at 0, so the one it replaces is at 1 and the count stays as it was.
    // Otherwise, with a maximum of 50, the 51st entry pushes out index 50.
    if (replacesNewest) {
        RemoveAt(1);
    } else if (static_cast<uint32_t>(GetInstance()->GetCount()) > maximum_) {
        RemoveAt(GetInstance()->GetCount() - 1);
    }
    // The removals above move the cursor, so it is set last.
    MoveTo(0);
    return MV_OK;
}

// Once the redo entries are gone, index 0 is the entry the cursor was on, so the state being shown
// is the one deleted.
void mvundolist::RemoveNewest() {
    DropRedoEntries();
    if (GetInstance()->GetCount() > 0) {
        RemoveAt(0);
    }
    if (GetInstance()->GetCount() > 0) {
        MoveTo(0);
    }
    EndRun();
}

mvundooutstream* mvundolist::Undo() {
    return StepTo(GetCurrentIndex() + 1);
}

mvundooutstream* mvundolist::Redo() {
    return StepTo(GetCurrentIndex() - 1);
}

// For 160000 expected bytes this reserves 160000 + 10000 + 4096 = 174096. If the page comes out
// the same size, the unused 14096 is below the eighth (20000) at which FitToContent would
// reallocate.
mvundooutstream* mvundolist::NewSnapshot(const mvstring& description, size_t expectedSize) {
    // A little more than the page took before, which a change often adds to.
    const size_t room = expectedSize + expectedSize / (2 * SnapshotSlackDivisor) + SnapshotInitialSize;
    std::string storage;
    storage.reserve(room);
    return SnapshotOver(std::move(storage), description);
}

// A buffer of neither kind counts as 0, the same as an empty snapshot.
size_t mvundolist::GetContentSize(const mvundooutstream& snapshot) {
    if (const auto* shared = dynamic_cast<const mvsharedsnapshotbuffer*>(snapshot.GetBuffer())) {
        return shared->Size();
    }
    const auto* buffer = dynamic_cast<const std::stringbuf*>(snapshot.GetBuffer());
    return buffer != nullptr ? buffer->view().size() : 0;
}

bool mvundolist::HaveSameContent(const mvundooutstream& a, const mvundooutstream& b) {
    const auto* first = dynamic_cast<const std::stringbuf*>(a.GetBuffer());
    const auto* second = dynamic_cast<const std::stringbuf*>(b.GetBuffer());
    if (first != nullptr && second != nullptr) {
        return first->view() == second->view();
    }
    // A page compares its new snapshot with the shared one it shows.
    const auto* firstShared = dynamic_cast<const mvsharedsnapshotbuffer*>(a.GetBuffer());
    const auto* secondShared = dynamic_cast<const mvsharedsnapshotbuffer*>(b.GetBuffer());
    if (firstShared != nullptr && second != nullptr) {
        return firstShared->Equals(second->view());
    }
    if (secondShared != nullptr && first != nullptr) {
        return secondShared->Equals(first->view());
    }
    // Two shared snapshots also end up here, at the cost of flattening both.
    std::string one;
    std::string other;
    return GetSnapshotContent(a, one) && GetSnapshotContent(b, other) && one == other;
}

bool mvundolist::GetSnapshotContent(const mvundooutstream& snapshot, std::string& content) {
    std::streambuf* buffer = snapshot.GetBuffer();
    content.clear();
    if (buffer == nullptr) {
        return false;
    }
    // Reading moves the buffer's own position even though the snapshot is const, so the position
    // is noted here and put back after the read.
    const auto saved = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (saved == std::streampos(-1) || end == std::streampos(-1) ||
        buffer->pubseekpos(0, std::ios_base::in) != std::streampos(0)) {
        return false;
    }
    content.resize(static_cast<size_t>(end));
    const auto read = buffer->sgetn(content.data(), static_cast<std::streamsize>(content.size()));
    buffer->pubseekpos(saved, std::ios_base::in);
    return read == static_cast<std::streamsize>(content.size());
}

void mvundolist::RewindForReading(const mvundooutstream& snapshot) {
    if (snapshot.GetBuffer() != nullptr) {
        snapshot.GetBuffer()->pubseekpos(0, std::ios_base::in);
    }
}

// Helpers

mvundooutstream* mvundolist::CurrentSnapshot() const {
    return dynamic_cast<mvundooutstream*>(GetCurrent());
}

// A refused step leaves the run going as well: Redo at the newest entry asks for -1, Undo at the
// oldest of three asks for 3.
mvundooutstream* mvundolist::StepTo(int32_t index) {
    if (index < 0 || index >= GetInstance()->GetCount()) {
        return nullptr;
    }
    MoveTo(index);
    EndRun();
    return CurrentSnapshot();
}

// Time is measured from the previous snapshot, not from the run's start, so with an interval of
// 500, additions at 1000, 1400 and 1800 are one run. Across the wrap, 0xFFFFFF00 to 0x64 gives
// 356. The count is the one before the new entry goes in.
bool mvundolist::ContinuesRun(uint32_t now) {
    // Unsigned difference: right across the wrap of the tick count.
    const bool continues =
        inRun_ && now - lastAddTime_ <= interval_ && GetCurrentIndex() == 0 && GetInstance()->GetCount() > 1;
    lastAddTime_ = now;
    inRun_ = true;
    return continues;
}

void mvundolist::DropRedoEntries() {
    // The index is read once, since RemoveAt moves the cursor. From cursor 2, the front entry is
    // removed twice and the former entry 2 becomes the first.
    for (int32_t redoEntries = GetCurrentIndex(); redoEntries > 0; --redoEntries) {
        RemoveAt(0);
    }
}

void mvundolist::KeepAsScratch(mvundooutstream& snapshot) {
    if (auto* buffer = dynamic_cast<std::stringbuf*>(snapshot.GetBuffer())) {
        scratch_.bytes = std::move(*buffer).str();
    }
}

// Removal works only at the cursor, so callers that need a particular current entry must set it
// afterwards.
void mvundolist::RemoveAt(int32_t index) {
    MoveTo(index);
    GetInstance()->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
}

// Persistence
//
// Record, version 1:
//   word32 number of snapshots n
//   word32 current index (not used by the reader: the newest becomes current)
//   n times, newest first:
//     the description as an embedded mvstring
//     word32 byte length L of the snapshot's content
//     L bytes: the content, raw
// Entries that are not snapshots are not counted and not written.

void mvundolist::Streamer::Write(opstream& os) const {
    const mvundolist& list = *GetObject();
    const mvdoublelistinstance& instance = *list.GetInstance();
    // The reader needs the count first, so this loop must apply the same test as the writing loop
    // below.
    uint32_t snapshots = 0;
    for (const mvdoublelistnode* node = instance.GetHead(); node != nullptr; node = node->next) {
        snapshots += dynamic_cast<const mvundooutstream*>(node->object) != nullptr ? 1 : 0;
    }
    os.writeWord32(snapshots);
    os.writeWord32(static_cast<uint32_t>(list.GetStoredIndex()));
    std::string content;
    for (const mvdoublelistnode* node = instance.GetHead(); node != nullptr; node = node->next) {
        const auto* snapshot = dynamic_cast<const mvundooutstream*>(node->object);
        if (snapshot == nullptr) {
            continue;
        }
        if (!GetSnapshotContent(*snapshot, content)) {
            os.setError(PS_WRITE_FAILED);
            return;
        }
        WriteEmbeddedObject(os, snapshot->GetDescription());
        os.writeWord32(static_cast<uint32_t>(content.size()));
        os.writeBytes(content.data(), content.size());
    }
}

int mvundolist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvundolist& list = *GetObject();
    const uint32_t count = is.readWord32();
    // Read only to step over the word; the description follows it.
    is.readWord32(); // the stored index
    // Each entry holds at least its length word.
    if (!is.checkCount(count, sizeof(uint32_t))) {
        return is.result();
    }
    for (uint32_t entry = 0; entry < count && is.good(); ++entry) {
        mvstring description;
        ReadEmbeddedObject(is, description);
        const uint32_t length = is.readWord32();
        // Checked before a string of that length is allocated, as the word can name almost 4 GB.
        if (!is.checkCount(length, 1)) {
            break;
        }
        std::string content(length, '\0');
        is.readBytes(content.data(), length);
        if (!is.good()) {
            break;
        }
        mvundooutstream* snapshot = SnapshotOver(std::move(content), description);
        // Appending keeps the file's order, newest first. A snapshot the list did not take is
        // deleted here, and the error ends the loop.
        if (list.GetInstance()->Append(snapshot) != MV_OK) {
            delete snapshot;
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    list.MoveTo(0);
    return is.result();
}

REGISTER_STREAMABLE(mvundolist);
