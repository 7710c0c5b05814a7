/*
 * Numbers the objects of an output stream and tells the caller whether a record must follow.
 * WriteObjectId enters an object when first met and repeats its id later; WouldWriteIds checks
 * logged ids against the table, and TakeIds enters them without writing.
 */
#include "core/mvoutstream.h"

#include <algorithm>

int mvoutstream::WriteRaw(const void*, size_t) {
    return 1;
}

int mvoutstream::WriteObjectId(const mvobject* object) {
    int32_t id = 0;
    int result = FirstMeeting;
    if (object != nullptr) {
        const auto [given, added] = ids_.Add(object, GetNextId());
        id = given;
        result = added ? FirstMeeting : AlreadyWritten;
        if (idLog_ != nullptr) {
            idLog_->push_back({object, id, added});
        }
    }
    // Low byte first whatever the machine's byte order: id 258 goes out as 2, 1, 0, 0.
    const uint8_t bytes[4] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                              static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24)};
    const int written = WriteRaw(bytes, sizeof bytes);
    return written < 1 ? written : result;
}

bool mvoutstream::WouldWriteIds(const std::vector<TIdUse>& uses) const {
    int32_t next = GetNextId();
    const auto introducedBefore = [&uses](const TIdUse* end, const TIdUse& use) {
        return std::any_of(uses.data(), end, [&use](const TIdUse& earlier) {
            return earlier.introduced && earlier.object == use.object && earlier.id == use.id;
        });
    };
    // With 5 as the next id, new objects logged as 5 and 6 pass. A later repeat of 5 is not in the
    // table yet, so it is looked for among the earlier entries.
    for (const TIdUse& use : uses) {
        const int32_t known = ids_.Find(use.object);
        if (use.introduced) {
            if (known != 0 || use.id != next++) {
                return false;
            }
        } else if (known != 0 ? known != use.id : !introducedBefore(&use, use)) {
            return false;
        }
    }
    return true;
}

void mvoutstream::TakeIds(const std::vector<TIdUse>& uses) {
    for (const TIdUse& use : uses) {
        if (use.introduced) {
            ids_.Add(use.object, use.id);
        }
    }
}
