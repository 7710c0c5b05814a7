// ipstream: reads what opstream wrote. Every read first checks the bytes that
// are left, in the stream and in the body of the object being read; a read
// that would pass them fails with PS_TRUNCATED, sets the stream's error and
// yields zeros, so a reader can go on to its end and return result().
// Counts read from a stream are checked against the bytes left before
// anything is allocated for them (checkCount).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/pstream.h"

class TStreamableClass;

class ipstream : virtual public pstream {
public:
    // Reads from the buffer's current get position to its end.
    explicit ipstream(std::streambuf* buffer);
    ~ipstream() override = default;

    // Reads the stream header: PS_OK, or PS_BAD_HEADER / PS_UNKNOWN_VERSION
    // (with getVersion() the version read).
    int readVersion();

    uint8_t readByte();
    // Reads count bytes; on failure the destination is zero-filled.
    void readBytes(void* data, size_t count);
    uint16_t readWord16();
    uint32_t readWord32();
    // The 32-bit word that opstream::writeWord32 (or writeWord) wrote.
    uint32_t readWord() { return readWord32(); }
    double readDouble();
    // A string of any length that fits in what is left.
    std::string readString();
    // A string into a buffer of capacity bytes, terminator included: false
    // (with an empty buffer and PS_BAD_LENGTH) when it does not fit.
    bool readString(char* buffer, size_t capacity);

    // Bytes left in the stream, or in the body of the object being read.
    size_t bytesLeft() const;
    // True when count items of at least bytesEach bytes can be left in the
    // stream; otherwise the stream fails with PS_BAD_LENGTH.
    bool checkCount(uint64_t count, size_t bytesEach);

    // Reads an embedded object into an existing object of the stored class.
    int readObject(TStreamableBase& object);
    // Reads an object pointer: null, an object read before in this stream, or
    // a new object made by its class's streaming constructor. On failure the
    // result is null and any object made for it is deleted.
    int readObjectPointer(TStreamableBase*& object);
    // The same for pointers of a known class: PS_CLASS_MISMATCH when the
    // stored object is of another class.
    template <class T> int readObjectPointer(T*& object) {
        object = nullptr;
        bool created = false;
        TStreamableBase* read = nullptr;
        int result = readPointer(read, created);
        if (result < 0 || read == nullptr) {
            return result;
        }
        object = dynamic_cast<T*>(read);
        if (object == nullptr) {
            if (created) {
                delete read;
            }
            return fail(PS_CLASS_MISMATCH);
        }
        return result;
    }
    // Whether the object's body is being read, so that it encloses the read
    // in progress: an owner read inside it that took it would own itself.
    bool isBeingRead(const TStreamableBase* object) const;
    // Defers a check on what the body of `enclosing` (an object being read)
    // has yet to read until that body ends, read whole or not; a false
    // answer then fails the stream with PS_BAD_REFERENCE.
    void checkWhenRead(const TStreamableBase* enclosing, std::function<bool()> check);
    // The class names of the records open when the stream first failed,
    // outermost first: where a damaged stream broke (empty while good, or
    // when it broke outside every record).
    const std::vector<std::string>& failedRecords() const { return failedRecords_; }
    // Passes over one embedded object without reading it (a reader that
    // cannot make an object for it goes on with the next one).
    int skipObject();

protected:
    // A stream without a buffer fails every read until attach.
    ipstream() { setError(PS_OPEN_FAILED); }
    // Starts reading the buffer at its current get position.
    void attach(std::streambuf* buffer);

private:
    struct Frame {
        std::string name;
        uint32_t version = 0;
        uint32_t length = 0;
    };

    bool take(void* data, size_t count);
    void skip(size_t count);
    int fail(int code);
    bool readFrame(Frame& frame);
    // A frame of a registered class: its registration, or null (and the error).
    const TStreamableClass* readRegisteredFrame(Frame& frame);
    int readBody(const TStreamableClass& registered, TStreamableBase& object, const Frame& frame);
    int readPointer(TStreamableBase*& object, bool& created);
    // Runs and forgets the checks that waited for the object's body.
    void runChecksOf(const TStreamableBase* object);

    // Offsets from where reading began: the next byte, the end of the
    // stream, and the ends of the object bodies being read (innermost last).
    size_t position_ = 0;
    size_t end_ = 0;
    std::vector<size_t> bodyEnds_;
    // The objects whose bodies are being read (innermost last).
    std::vector<const TStreamableBase*> openObjects_;
    // Their class names, and those kept at the first failure.
    std::vector<const std::string*> openNames_;
    std::vector<std::string> failedRecords_;
    // Checks waiting for the end of an open object's body.
    struct PendingCheck {
        const TStreamableBase* enclosing;
        std::function<bool()> check;
    };
    std::vector<PendingCheck> pendingChecks_;
    // Objects read by pointer, in order; a back-reference is an index into it.
    std::vector<TStreamableBase*> pointers_;
};
