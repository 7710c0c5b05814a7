// mvundolist: a page's history of whole-page snapshots (mvundooutstream),
// newest first. The cursor marks the snapshot the page currently shows; the
// entries before it are the redo entries. The list owns its snapshots and
// keeps at most a maximum of them. Snapshots added less than the interval
// apart make a run, which keeps one entry holding its latest state, so the
// newest entry always holds the page as it is. It is saved inside the page
// file, snapshots and all; the run is not.
#pragma once

#include <cstdint>
#include <string>

#include "core/mvdoublelist.h"
#include "core/mvsharedsnapshotbuffer.h"

class mvstring;
class mvundooutstream;

class mvundolist : public mvdoublelist {
public:
    // The limits of a page window's list.
    static constexpr uint32_t PageMaximum = 50;
    static constexpr uint32_t PageInterval = 500;
    // First allocation of a new snapshot's growable buffer.
    static constexpr size_t SnapshotInitialSize = 4096;
    // A snapshot's buffer is cut to its content when more than this part of
    // it (1/n) is unused.
    static constexpr size_t SnapshotSlackDivisor = 8;

    mvundolist(uint32_t maximum, uint32_t intervalMilliseconds);
    // For reading: an empty list with a page window's limits.
    explicit mvundolist(StreamableInit);

    // Takes the snapshot: it becomes the newest entry and current, after the
    // redo entries are deleted. A snapshot within the interval of the
    // previous one continues its run and replaces the newest entry, except
    // the only entry (the page as made or opened) and an entry the cursor
    // was moved back to; otherwise, beyond the maximum, the oldest entry
    // goes. 1, or MV_OUT_OF_MEMORY (the snapshot deleted).
    int Add(mvundooutstream* snapshot);
    // The same for a snapshot made by NewSnapshotInScratch: its bytes are
    // kept in pieces shared with the current snapshot where they are the
    // same, and its buffer becomes the scratch again. Such a snapshot is
    // only read afterwards. Bytes its writer knows unchanged (when given)
    // need not be compared.
    int AddShared(mvundooutstream* snapshot, const mvsharedsnapshotbuffer::TKnownSame* known = nullptr);
    // A new empty snapshot over the list's scratch buffer, whose memory the
    // previous page written took: a page is written into memory it has
    // already, not into a megabyte taken afresh at every change.
    mvundooutstream* NewSnapshotInScratch(const mvstring& description);
    // Deletes a snapshot made by NewSnapshotInScratch that is not added,
    // keeping its buffer as the scratch.
    void Discard(mvundooutstream* snapshot);
    // Deletes the newest entry (after the redo entries) and ends the run:
    // for a page read whole from its file, whose newest entry it then writes
    // afresh. Nothing when the list is empty.
    void RemoveNewest();
    // Ends the run of changes: the next snapshot gets an entry of its own.
    // For a state put back by other means than Undo and Redo.
    void EndRun() { inRun_ = false; }
    // The next older snapshot, which becomes current, or null. Moving ends
    // the run.
    mvundooutstream* Undo();
    // The next newer snapshot, which becomes current, or null. Moving ends
    // the run.
    mvundooutstream* Redo();

    uint32_t GetMaximum() const { return maximum_; }
    uint32_t GetInterval() const { return interval_; }

    // A new empty snapshot over a growable buffer that it owns, for the page
    // to write itself into; room for about expectedSize bytes (the size of
    // the page's previous snapshot), so that a large page is not grown and
    // copied step by step.
    static mvundooutstream* NewSnapshot(const mvstring& description, size_t expectedSize = 0);
    // The size of the snapshot's content.
    static size_t GetContentSize(const mvundooutstream& snapshot);
    // Everything written into the snapshot; false when its buffer cannot be
    // read back.
    static bool GetSnapshotContent(const mvundooutstream& snapshot, std::string& content);
    // Whether the two snapshots hold the same bytes (false when either
    // cannot be read back).
    static bool HaveSameContent(const mvundooutstream& a, const mvundooutstream& b);
    // Moves the snapshot's read position to its start, so that an
    // mvundoinstream over its buffer reads the whole snapshot again.
    static void RewindForReading(const mvundooutstream& snapshot);

    DECLARE_STREAMER(mvundolist, 1);

private:
    // Puts the snapshot in as the newest entry (Add after the snapshot's
    // buffer is settled).
    int Insert(mvundooutstream* snapshot);
    // The entry at the cursor as a snapshot (null for anything else).
    mvundooutstream* CurrentSnapshot() const;
    // Moves the cursor to index, ending the run: the snapshot there, or null
    // (nothing moved) outside the list.
    mvundooutstream* StepTo(int32_t index);
    // Whether a snapshot taken at the tick count replaces the newest entry;
    // either way the run goes on from it.
    bool ContinuesRun(uint32_t now);
    void DropRedoEntries();
    void RemoveAt(int32_t index);
    // Takes the snapshot's written bytes as the scratch.
    void KeepAsScratch(mvundooutstream& snapshot);

    // The buffer pages are written into before their bytes are shared; a
    // copy of the list's handle starts without one.
    struct TScratch {
        TScratch() = default;
        TScratch(const TScratch&) {}
        TScratch& operator=(const TScratch&) { return *this; }
        std::string bytes;
    };

    uint32_t maximum_;
    uint32_t interval_;
    // The tick count of the previous snapshot, while a run goes on.
    uint32_t lastAddTime_ = 0;
    bool inRun_ = false;
    TScratch scratch_;
};
