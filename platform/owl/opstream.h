// opstream: writes plain data and framed objects in the format of
// docs/file-format.md. While an object is being written its bytes are kept
// in memory, so that its body length can be filled in once the body is
// complete; a top-level write goes to the buffer at once. A write that the
// buffer refuses sets PS_WRITE_FAILED; later writes are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/owl/pstream.h"

class TStreamableBase;

class opstream : virtual public pstream {
public:
    explicit opstream(std::streambuf* buffer);
    ~opstream() override = default;

    // Writes the stream header.
    void writeVersion();

    void writeByte(uint8_t value);
    void writeBytes(const void* data, size_t count);
    void writeWord16(uint16_t value);
    void writeWord32(uint32_t value);
    void writeWord(uint32_t value) { writeWord32(value); }
    void writeDouble(double value);
    // A null text is written as the empty one.
    void writeString(const char* text);
    void writeString(std::string_view text);

    // Writes the object as an embedded object (its class's frame and body):
    // PS_OK, or the stream's error.
    int writeObject(const TStreamableBase& object);
    // Writes an object pointer: null, a back-reference to an object written
    // by pointer before in this stream, or the object itself.
    int writeObjectPointer(const TStreamableBase* object);

    // Bytes written so far.
    size_t tellp() const { return written_; }

protected:
    // A stream without a buffer drops every write until attach.
    opstream() { setError(PS_OPEN_FAILED); }
    void attach(std::streambuf* buffer);

private:
    void put(const void* data, size_t count);
    int fail(int code);
    int writeFramed(const TStreamableBase& object);

    size_t written_ = 0;
    // Bytes of the outermost object being written; its frame starts at 0.
    std::vector<uint8_t> pending_;
    int depth_ = 0;
    std::unordered_map<const TStreamableBase*, uint32_t> pointers_;
};
