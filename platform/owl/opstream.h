// opstream: writes plain data and framed objects in the format of
// docs/file-format.md. An object's body length is filled in once the body
// is complete: in place in a memory buffer (std::stringbuf), which so
// takes each byte once; for any other buffer the outermost object's bytes
// are kept here until it is complete. A top-level write goes to the buffer
// at once. An object that fails leaves nothing of itself in the buffer. A
// write that the buffer refuses sets PS_WRITE_FAILED; later writes are
// dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/owl/pstream.h"

class TStreamableBase;
class TStreamer;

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
    // Writes the frame and body of the streamer's object (for the
    // registration's writer, which makes the streamer): PS_OK, or the
    // stream's error.
    int writeFramedBy(const TStreamer& streamer);

    // Bytes written so far.
    size_t tellp() const { return written_; }

    // For a cache of records: while a log is given, each object written
    // framed is added to it, outermost first; null stops logging.
    void setFramedLog(std::vector<const TStreamableBase*>* log) { framedLog_ = log; }
    // The bytes written from offset `from` to the end, when the buffer is a
    // memory buffer (false for any other).
    bool copyWritten(size_t from, std::string& bytes) const;
    // How many objects were written by pointer (writeObjectPointer).
    size_t pointerCount() const { return pointers_.size(); }

protected:
    // A stream without a buffer drops every write until attach.
    opstream() { setError(PS_OPEN_FAILED); }
    void attach(std::streambuf* buffer);

private:
    // Kept bytes above this are given back once the outermost object is
    // out, not held for the next one.
    static constexpr size_t KeptPendingBytes = 64 * 1024;

    // Bytes of an object gathered before they go to a memory buffer: one
    // copy call for many small writes.
    static constexpr size_t StageBytes = 16 * 1024;
    // A write this large (a kept record copied whole) goes to the memory
    // buffer itself, after the staged bytes: copied once, not twice.
    static constexpr size_t DirectBytes = 256;

    void put(const void* data, size_t count);
    void stage(const void* data, size_t count);
    void flushStage();
    int fail(int code);
    int writeFramed(const TStreamableBase& object);
    // Where the object's body length goes, and how many bytes of the
    // object are written, counted from the same start.
    size_t objectOffset() const;
    void fillLength(size_t lengthAt, uint32_t length);
    // The outermost object is complete (or failed): its bytes go to the
    // buffer, or what was written of it in place is taken back.
    void endOutermost(size_t start);

    size_t written_ = 0;
    // The buffer when it is a memory buffer, whose bytes are filled in place.
    std::stringbuf* inPlace_ = nullptr;
    // Bytes gathered for it, from stream offset stageStart_.
    std::unique_ptr<uint8_t[]> stage_;
    size_t stageStart_ = 0;
    size_t staged_ = 0;
    // Bytes of the outermost object being written, for other buffers; its
    // frame starts at 0.
    std::vector<uint8_t> pending_;
    int depth_ = 0;
    std::unordered_map<const TStreamableBase*, uint32_t> pointers_;
    std::vector<const TStreamableBase*>* framedLog_ = nullptr;
};
