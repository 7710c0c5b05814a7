// mvoutstream: the program's side of every output stream: the table of the
// objects written so far. An object's id is a per-stream counter (1 for the
// first object written, then 2, 3 ...; 0 is null), never its address, so
// the bytes of a stream are the same in every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/mvobject.h"
#include "core/mvobjectidtable.h"

class mvrecordcache;
class opstream;

class mvoutstream : public mvobject {
public:
    // Results of WriteObjectId besides a negative stream error.
    enum : int {
        FirstMeeting = 1,   // a new id (or 0 for null) was written: the object's type and body follow
        AlreadyWritten = 2, // the id of an object written before: nothing follows
    };

    ~mvoutstream() override = default;

    // Writes count bytes: 1, or the stream's error code. The base writes
    // nothing and returns 1.
    virtual int WriteRaw(const void* buffer, size_t count);
    // Writes the object's 32-bit id; a null object is id 0 (FirstMeeting,
    // with nothing to follow).
    virtual int WriteObjectId(const mvobject* object);

    opstream* GetStream() const { return stream_; }

    // One id written: the object, its id, and whether it was new to the
    // stream (its record followed).
    struct TIdUse {
        const mvobject* object;
        int32_t id;
        bool introduced;
    };
    // While a log is given, each id written is added to it; null stops.
    void SetIdLog(std::vector<TIdUse>* log) { idLog_ = log; }
    // Room for ids of count objects, so that the table is not grown step by
    // step (a page's snapshot takes as many as the one before).
    void ReserveIds(size_t count) { ids_.Reserve(count); }
    // Exchanges the table of ids with the given one: a page's snapshots
    // write into one table's memory in turn, not into a new one each.
    void SwapIdTable(mvobjectidtable& table) { std::swap(ids_, table); }
    // The id the next new object gets.
    int32_t GetNextId() const { return static_cast<int32_t>(ids_.Size()) + 1; }
    // Whether the ids were written as they would be now: each object new
    // to the stream that was new then, each known one under the same id.
    // Nothing is changed.
    bool WouldWriteIds(const std::vector<TIdUse>& uses) const;
    // Takes the ids as written (bytes holding them written by other means):
    // the objects introduced get their ids, in order.
    void TakeIds(const std::vector<TIdUse>& uses);

    // The cache whose kept records this stream may write (null: none).
    mvrecordcache* GetRecordCache() const { return recordCache_; }
    void SetRecordCache(mvrecordcache* cache) { recordCache_ = cache; }

protected:
    mvoutstream() = default;
    void SetStream(opstream* stream) { stream_ = stream; }

private:
    opstream* stream_ = nullptr;
    mvobjectidtable ids_;
    std::vector<TIdUse>* idLog_ = nullptr;
    mvrecordcache* recordCache_ = nullptr;
};
