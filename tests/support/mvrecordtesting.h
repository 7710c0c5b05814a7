// Records of objects in tests: the bytes of an object written on a program
// memory stream, reading such bytes back, and records of any version built
// by hand in the frame the streams give an embedded object.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"

// The bytes of an object written by value on a program memory stream.
inline std::string RecordBytes(const TStreamableBase& object) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream stream(&buffer, false);
        WriteEmbeddedObject(stream, object);
    }
    return buffer.str();
}

// Reads such bytes into an object: the stream's result.
inline int ReadRecord(const std::string& bytes, TStreamableBase& object) {
    std::stringbuf buffer(bytes);
    mvmemoryinstream stream(&buffer, false);
    return ReadEmbeddedObject(stream, object);
}

// A record of the class in the frame of an embedded object, with the body a
// writer puts down (on a program stream, so embedded members are framed too).
inline std::string FramedRecord(const std::string& name, uint32_t version,
                                const std::function<void(opstream&)>& body) {
    std::stringbuf bodyBuffer;
    {
        mvmemoryoutstream stream(&bodyBuffer, false);
        body(stream);
    }
    const std::string bytes = bodyBuffer.str();
    std::stringbuf buffer;
    {
        mvmemoryoutstream stream(&buffer, false);
        stream.writeWord32(static_cast<uint32_t>(name.size()));
        stream.writeBytes(name.data(), name.size());
        stream.writeWord32(version);
        stream.writeWord32(static_cast<uint32_t>(bytes.size()));
        stream.writeBytes(bytes.data(), bytes.size());
    }
    return buffer.str();
}
