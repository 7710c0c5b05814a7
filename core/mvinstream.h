// mvinstream: the program's side of every input stream: the table of the
// objects read so far, so that an object that several others refer to is
// built once and shared again. Ids are the writer's per-stream counter
// (1, 2, 3 ... in the order objects were first written; 0 is null), so a
// new id must be the next one: any other value is a corrupt reference.
//
// The stream holds one reference to every object registered with it until
// the stream is destroyed, so that objects read but not yet placed in a list
// stay alive while the rest of the stream is read (a back-reference to them
// may still come). Whoever keeps such an object takes a reference to it (a
// list) before the stream ends: when the stream lets go, an object that
// nothing else holds is deleted, so a failed read leaks nothing and leaves
// no half-built object behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/mvobject.h"

class ipstream;

class mvinstream : public mvobject {
public:
    // Results of ReadObjectId besides a negative stream error.
    enum : int {
        KnownObject = 2, // the id was read before: object is what was made for it (null if nothing could be)
        NewObject = 3,   // a null reference (id 0), or a new id: make the object and register it
    };

    ~mvinstream() override;

    // Reads count bytes: 1, or the stream's error code. The base reads
    // nothing and returns 1.
    virtual int ReadRaw(void* buffer, size_t count);
    // Reads a 32-bit object id.
    virtual int ReadObjectId(int32_t& id, mvobject*& object);

    // Records the object made for a new id (null when none could be made).
    int RegisterObject(int32_t id, mvobject* object);

    // The platform side of this stream (null for the bare base).
    ipstream* GetStream() const { return stream_; }

    // What a reader passed over and read on without, so that the page can
    // say what it lost: an object of a type no longer made, a picture that
    // does not decode, a record that has no place.
    enum mvleftout : int { LeftOutObject, LeftOutPicture, LeftOutRecord, LeftOutKinds };
    // Counts one of the kind; an object given (read from this stream) is
    // kept out of the lists that read it.
    void LeaveOut(mvleftout kind, const mvobject* object = nullptr);
    bool IsLeftOut(const mvobject* object) const;
    int LeftOutCount(mvleftout kind) const { return leftOut_[kind]; }

protected:
    mvinstream() = default;
    explicit mvinstream(StreamableInit) {}
    void SetStream(ipstream* stream) { stream_ = stream; }
    // Lets go of the objects the stream made; each concrete stream calls it
    // first in its destructor, while the whole stream is still alive.
    void ReleaseObjects();

private:
    ipstream* stream_ = nullptr;
    // The object of each id (index id - 1).
    std::vector<mvobject*> objects_;
    // The objects whose reference the stream holds, in the order made.
    std::vector<mvobject*> held_;
    int leftOut_[LeftOutKinds] = {};
    std::vector<const mvobject*> leftOutObjects_;
};
