// mvrecordcache: the records a page wrote into its last undo snapshot, kept
// per object, so that the next snapshot copies the bytes of every object
// that did not change instead of writing it again: after a change a page
// writes about what changed, not all of it.
//
// A kept record is used only when it is byte for byte what a write would
// give now: every object framed in it is tracked (mvobject::GetRecordStamp)
// and has the stamp it had, or is a value part (a text, an equation text,
// draw options) of such an object; the stream gives every object it refers
// to the id it gave then (ids go in order of first meeting); and the user's
// locale, which texts store, is the same. A record with an untracked object
// in it is not kept. The stamps are checked outermost first, so that an
// object is looked at only after the record that holds it was found
// unchanged: a tracked class embeds only objects it holds a reference to or
// owns, which so are alive.
//
// In the test build (sanitizers), a page written with kept records is
// written in full as well and the two compared (CheckAgainstFullWrite): a
// difference aborts, naming the classes of the kept record it lies in,
// since it is a change that did not renew a stamp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/mvchangestamp.h"
#include "core/mvobjectidtable.h"
#include "core/mvoutstream.h"
#include "core/mvsharedsnapshotbuffer.h"

class mvobject;
class opstream;

class mvrecordcache {
public:
    // Starts a page write into the stream: records not used by it are
    // dropped at EndWrite, and the stream gets the last write's table of
    // ids, emptied, with room for as many as it gave (unless it gave ids
    // already). EndWrite takes the table back: the stream writes no more
    // ids.
    void BeginWrite(mvoutstream& program);
    void EndWrite(mvoutstream& program);
    // Whether the last page write used kept records.
    bool ReusedInLastWrite() const { return !reuses_.empty(); }
    // The kept records the last page write placed where the write before
    // had them: bytes known the same as that write's, which a shared
    // snapshot needs not compare.
    const mvsharedsnapshotbuffer::TKnownSame& GetKnownSame() const { return knownSame_; }
    // Test build: the bytes of the last page write against a full write of
    // the same page; a difference aborts the program.
    void CheckAgainstFullWrite(std::string_view written, std::string_view full) const;
    // Writes the object as an embedded object into os, whose program side
    // is `program`: its kept record when that is still right, else afresh,
    // keeping the new record when it can be used again. PS_OK or the
    // stream's error.
    int WriteEmbedded(opstream& os, mvoutstream& program, const mvobject& object);

    // How many records were taken from the cache, and written, since the
    // cache was made (for tests and measurements).
    size_t GetReusedCount() const { return reused_; }
    size_t GetWrittenCount() const { return written_; }
    size_t GetKeptCount() const { return records_.size(); }
    // Whether this build checks every page written with kept records.
    static bool ChecksEveryReuse();

private:
    struct TRecord {
        std::string bytes;
        std::vector<mvoutstream::TIdUse> ids;
        // Every tracked object framed in the record, outermost first.
        std::vector<std::pair<const mvobject*, uint64_t>> stamps;
        uint32_t locale = 0;
        uint64_t generation = 0;
        // The newest of the stamps, which the last write found as they are.
        uint64_t newest = 0;
        // Where the last write placed it.
        size_t offset = 0;
    };

    // Where the last page write placed a kept record, for naming it.
    struct TReuse {
        size_t offset;
        size_t size;
        const mvobject* object;
    };

    bool IsReusable(const TRecord& record, const opstream& os, const mvoutstream& program) const;
    void MarkUsed(TRecord& record);
    // Writes the object afresh into os and, when every object in it is
    // tracked, fills `record` (false otherwise).
    bool WriteAndRecord(opstream& os, mvoutstream& program, const mvobject& object, TRecord& record);

    std::unordered_map<const mvobject*, TRecord> records_;
    std::vector<TReuse> reuses_;
    mvsharedsnapshotbuffer::TKnownSame knownSame_;
    // The table of ids lent to the stream being written, or kept between
    // writes.
    mvobjectidtable ids_;
    bool lentIds_ = false;
    uint64_t generation_ = 0;
    // Where the last write began, and the oldest stamp that has changed
    // since the write before: a record of older stamps is still right
    // without asking its objects (mvchangestamp).
    mvchangestamp::TMark writeMark_;
    uint64_t oldestChanged_ = 0;
    // Records given this write's generation: when all are, none is dropped.
    size_t usedInWrite_ = 0;
    size_t lastIdCount_ = 0;
    size_t reused_ = 0;
    size_t written_ = 0;
    bool writing_ = false;
};
