// Shared by the tests of stored records: what a writer puts into a program
// memory stream, the words, doubles and object frames of hand-made
// records, and reading such a record into an object.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"

namespace mvrecordtesting {

// What a writer puts into a program memory stream.
inline std::string Written(const std::function<void(opstream&)>& write) {
    std::stringbuf buffer(std::ios::out);
    mvmemoryoutstream os(&buffer, false);
    write(os);
    return buffer.str();
}

inline std::string Word(uint32_t value) {
    return Written([value](opstream& os) { os.writeWord32(value); });
}

inline std::string Double(double value) {
    return Written([value](opstream& os) { os.writeDouble(value); });
}

// A frame of the class with the body of the version.
inline std::string Frame(const char* className, uint32_t version, const std::string& body) {
    return Written([&](opstream& os) {
        os.writeString(className);
        os.writeWord32(version);
        os.writeWord32(static_cast<uint32_t>(body.size()));
        os.writeBytes(body.data(), body.size());
    });
}

inline int ReadInto(TStreamableBase& object, const std::string& image) {
    std::stringbuf buffer(image, std::ios::in);
    mvmemoryinstream is(&buffer, false);
    return ReadEmbeddedObject(is, object);
}

} // namespace mvrecordtesting
