// pstream: the state shared by the persistent input and output streams: the
// stream buffer they run over, the stream version and the first error met.
// The byte format (stream header, object frames, strings, pointers) is
// described in docs/file-format.md.
//
// Implemented: binary streams over any std::streambuf (files through
// fpbase, memory through std::stringbuf), little-endian on every machine.
// Not implemented: the platform's module ids (one module here) and text or
// old-style (version 0) streams.
#pragma once

#include <cstdint>
#include <streambuf>

// Result codes of the persistent streams. A stream keeps the first failure;
// after it every read gives zeros and every write is dropped.
enum PStreamResult : int {
    PS_OK = 1,                 // success (the result of an operation, never an error)
    PS_OUT_OF_MEMORY = -100,   // an allocation failed
    PS_TRUNCATED = -901,       // a read needs more bytes than the stream or the object's body has left
    PS_BAD_HEADER = -902,      // the stream header is missing or is not ours
    PS_UNKNOWN_CLASS = -903,   // an object frame names a class that nobody registered
    PS_UNKNOWN_VERSION = -904, // a stream or class version that its reader does not know
    PS_BAD_LENGTH = -905,      // a length or count larger than what is left, or a body that its
                               // reader did not consume exactly
    PS_BAD_REFERENCE = -906,   // an object pointer or id that the writer never gave
    PS_CLASS_MISMATCH = -907,  // a stored object read into (or as) an object of another class
    PS_NOT_STREAMABLE = -908,  // an object of a class that is not registered was written
    PS_WRITE_FAILED = -909,    // the buffer took fewer bytes than were written
    PS_OPEN_FAILED = -910,     // a file stream could not open its file, or a stream has no buffer
    PS_TOO_DEEP = -911,        // objects nested deeper than MaxNesting (each read inside another's body)
};

class pstream {
public:
    // The stream version that writeVersion writes and that a stream without
    // a header (a memory stream) carries.
    static constexpr uint32_t CurrentVersion = 1;
    // The first four bytes of a stream header.
    static constexpr char HeaderMagic[4] = {'M', 'V', 'O', 'S'};
    // Longest registered class name that a frame may carry.
    static constexpr uint32_t MaxClassNameLength = 255;
    // Deepest nesting of object bodies a reader follows. A page nests one
    // body in another along each chain of dependants read first by its
    // parent, so this is a chain of some hundreds of constructions each
    // made from the one before; deeper, reading would exhaust the stack.
    static constexpr size_t MaxNesting = 1000;

    virtual ~pstream() = default;
    pstream(const pstream&) = delete;
    pstream& operator=(const pstream&) = delete;

    std::streambuf* rdbuf() const { return buffer_; }
    uint32_t getVersion() const { return version_; }

    bool good() const { return error_ == 0; }
    // The first error (a negative PStreamResult or a reader's own code), 0 while good.
    int error() const { return error_; }
    // PS_OK while good, else the error: what a Streamer's Read returns at its end.
    int result() const { return error_ == 0 ? PS_OK : error_; }
    // Records a failure; the first one stays. Codes of 0 or more are ignored.
    void setError(int code) {
        if (error_ == 0 && code < 0) {
            error_ = code;
        }
    }

protected:
    // The first byte of an object pointer.
    enum PointerTag : uint8_t {
        PointerNull = 0,    // nothing follows
        PointerIndexed = 1, // word32: the index (from 1) of an object written by pointer before
        PointerObject = 2,  // the object's frame and body follow
    };

    pstream() = default;
    // A stream that takes a new buffer starts again without error.
    void clearError() { error_ = 0; }

    std::streambuf* buffer_ = nullptr;
    uint32_t version_ = CurrentVersion;

private:
    int error_ = 0;
};
