#include "core/mvoutstream.h"

int mvoutstream::WriteRaw(const void*, size_t) {
    return 1;
}

int mvoutstream::WriteObjectId(const mvobject* object) {
    int32_t id = 0;
    int result = FirstMeeting;
    if (object != nullptr) {
        const auto [entry, added] = ids_.emplace(object, static_cast<int32_t>(ids_.size() + 1));
        id = entry->second;
        result = added ? FirstMeeting : AlreadyWritten;
    }
    const uint8_t bytes[4] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                              static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24)};
    const int written = WriteRaw(bytes, sizeof bytes);
    return written < 1 ? written : result;
}
