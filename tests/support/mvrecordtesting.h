// Records of objects in tests: what a writer puts down on a program memory
// stream, the bytes of an object written so, reading such bytes back, and
// records of any version built by hand (words, doubles and the frame the
// streams give an embedded object).
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"

// What a writer puts down on a program memory stream (so embedded members
// are framed too).
inline std::string Written(const std::function<void(opstream&)>& write) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream stream(&buffer, false);
        write(stream);
    }
    return buffer.str();
}

inline std::string Word(uint32_t value) {
    return Written([value](opstream& stream) { stream.writeWord32(value); });
}

inline std::string Double(double value) {
    return Written([value](opstream& stream) { stream.writeDouble(value); });
}

// The bytes of an object written by value on a program memory stream.
inline std::string RecordBytes(const TStreamableBase& object) {
    return Written([&object](opstream& stream) { WriteEmbeddedObject(stream, object); });
}

// Reads such bytes into an object: the stream's result.
inline int ReadRecord(const std::string& bytes, TStreamableBase& object) {
    std::stringbuf buffer(bytes);
    mvmemoryinstream stream(&buffer, false);
    return ReadEmbeddedObject(stream, object);
}

// A record of the class in the frame of an embedded object, with the body.
inline std::string FramedRecord(const std::string& name, uint32_t version, const std::string& body) {
    return Written([&](opstream& stream) {
        stream.writeString(name);
        stream.writeWord32(version);
        stream.writeWord32(static_cast<uint32_t>(body.size()));
        stream.writeBytes(body.data(), body.size());
    });
}

// The same with the body a writer puts down.
inline std::string FramedRecord(const std::string& name, uint32_t version,
                                const std::function<void(opstream&)>& body) {
    return FramedRecord(name, version, Written(body));
}
