#include "core/mvinstream.h"

#include <algorithm>

#include "core/mvaxisobject.h"
#include "core/mvresults.h"
#include "platform/owl/ipstream.h"

mvinstream::~mvinstream() {
    ReleaseObjects();
}

int mvinstream::ReadRaw(void*, size_t) {
    return 1;
}

int mvinstream::ReadObjectId(int32_t& id, mvobject*& object) {
    id = 0;
    object = nullptr;
    uint8_t bytes[4] = {};
    const int result = ReadRaw(bytes, sizeof bytes);
    if (result < 1) {
        return result;
    }
    id = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                              (static_cast<uint32_t>(bytes[2]) << 16) |
                              (static_cast<uint32_t>(bytes[3]) << 24));
    if (id == 0) {
        return NewObject;
    }
    const auto known = static_cast<size_t>(id) - 1;
    if (id > 0 && known < objects_.size()) {
        object = objects_[known];
        return KnownObject;
    }
    if (id > 0 && known == objects_.size()) {
        objects_.push_back(nullptr);
        return NewObject;
    }
    if (stream_ != nullptr) {
        stream_->setError(PS_BAD_REFERENCE);
    }
    return PS_BAD_REFERENCE;
}

int mvinstream::RegisterObject(int32_t id, mvobject* object) {
    const auto index = static_cast<size_t>(id) - 1;
    if (id < 1 || index >= objects_.size() || objects_[index] != nullptr) {
        return PS_BAD_REFERENCE;
    }
    objects_[index] = object;
    if (object != nullptr) {
        object->AddReference();
        held_.push_back(object);
    }
    return MV_OK;
}

void mvinstream::LeaveOut(mvleftout kind, const mvobject* object) {
    ++leftOut_[kind];
    if (object != nullptr) {
        leftOutObjects_.push_back(object);
    }
}

bool mvinstream::IsLeftOut(const mvobject* object) const {
    return object != nullptr &&
           std::find(leftOutObjects_.begin(), leftOutObjects_.end(), object) != leftOutObjects_.end();
}

namespace {

// A parent that does not hold its dependant leaves the dependant a dangling
// pointer when it goes first. A read that fails may stop before a parent's
// list of dependants is read, so the objects of a failed stream, which go
// with it, give up such parents first.
void DropUnlinkedParents(const std::vector<mvobject*>& objects) {
    for (mvobject* object : objects) {
        auto* drawn = dynamic_cast<mvaxisobject*>(object);
        for (int index = drawn != nullptr ? drawn->GetParentCount() - 1 : -1; index >= 0; --index) {
            mvaxisobject* parent = drawn->GetParent(index);
            if (parent != nullptr && parent->GetChildren().GetInstance()->IndexOf(drawn, 0) < 0) {
                drawn->RemoveParent(parent, index);
            }
        }
    }
}

} // namespace

void mvinstream::ReleaseObjects() {
    if (stream_ != nullptr && !stream_->good()) {
        DropUnlinkedParents(held_);
    }
    stream_ = nullptr;
    // Taken out first. An object still held by the stream cannot go with
    // another one that is deleted here, so each goes once, when its own
    // reference is released.
    std::vector<mvobject*> held;
    held.swap(held_);
    objects_.clear();
    for (mvobject* object : held) {
        if (object->ReleaseReference() < 1) {
            delete object;
        }
    }
}
