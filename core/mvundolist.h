// mvundolist: a page's history of whole-page snapshots (mvundooutstream),
// newest first. The cursor marks the snapshot the page currently shows; the
// entries before it are the redo entries. The list owns its snapshots, keeps
// at most a maximum of them and refuses a snapshot that arrives within the
// interval of the previous one, so a burst of changes records only its first.
// It is saved inside the page file, snapshots and all.
#pragma once

#include <cstdint>
#include <string>

#include "core/mvdoublelist.h"

class mvstring;
class mvundooutstream;

class mvundolist : public mvdoublelist {
public:
    // The limits of a page window's list.
    static constexpr uint32_t PageMaximum = 50;
    static constexpr uint32_t PageInterval = 500;
    // First allocation of a new snapshot's growable buffer.
    static constexpr size_t SnapshotInitialSize = 4096;

    mvundolist(uint32_t maximum, uint32_t intervalMilliseconds);
    // For reading: an empty list with a page window's limits.
    explicit mvundolist(StreamableInit);

    // Takes the snapshot: it becomes the newest entry and current, after the
    // redo entries and, at the maximum, the oldest entry are deleted. A
    // snapshot within the interval of the previous call is deleted and the
    // list left as it was. 1, or MV_OUT_OF_MEMORY (the snapshot deleted).
    int Add(mvundooutstream* snapshot);
    // The next older snapshot, which becomes current, or null.
    mvundooutstream* Undo();
    // The next newer snapshot, which becomes current, or null.
    mvundooutstream* Redo();

    uint32_t GetMaximum() const { return maximum_; }
    uint32_t GetInterval() const { return interval_; }

    // A new empty snapshot over a growable buffer that it owns, for the page
    // to write itself into.
    static mvundooutstream* NewSnapshot(const mvstring& description);
    // Everything written into the snapshot; false when its buffer cannot be
    // read back.
    static bool GetSnapshotContent(const mvundooutstream& snapshot, std::string& content);
    // Moves the snapshot's read position to its start, so that an
    // mvundoinstream over its buffer reads the whole snapshot again.
    static void RewindForReading(const mvundooutstream& snapshot);

    DECLARE_STREAMER(mvundolist, 1);

private:
    // The entry at the cursor as a snapshot (null for anything else).
    mvundooutstream* CurrentSnapshot() const;
    void DropRedoEntries();
    void DropOldestAtMaximum();

    uint32_t maximum_;
    uint32_t interval_;
    // Tick count of the previous Add, and whether there was one: the first
    // snapshot is always taken, whatever the tick count.
    uint32_t lastAddTime_ = 0;
    bool added_ = false;
};
