// mvoutstream: the program's side of every output stream: the table of the
// objects written so far. An object's id is a per-stream counter (1 for the
// first object written, then 2, 3 ...; 0 is null), never its address, so
// the bytes of a stream are the same in every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "core/mvobject.h"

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

protected:
    mvoutstream() = default;
    void SetStream(opstream* stream) { stream_ = stream; }

private:
    opstream* stream_ = nullptr;
    std::unordered_map<const mvobject*, int32_t> ids_;
};
