// mvobject: the root of every persistent class of the program. It adds a
// reference count (owned by the object lists that hold the object) and eight
// virtual operations to the stream library's streamable base.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvaxisobject;
class mvstring;
class TWindow;

class mvobject : public TStreamableBase {
public:
    mvobject() = default;
    // The streaming constructor: a new object has count 0 either way.
    explicit mvobject(StreamableInit) {}
    // Assignment copies nothing of this part: the target keeps its count.
    mvobject(const mvobject&) : TStreamableBase(), referenceCount_(0) {}
    mvobject& operator=(const mvobject&) { return *this; }
    ~mvobject() override = default;

    virtual mvstring GetName() const;
    virtual mvstring GetDescription() const;
    virtual int IsSelected() const { return 0; }
    virtual void Recalculate() {}
    virtual void SetSelected(int) {}
    // Opens the object's dialog over parent; a non-empty caption replaces its
    // title. 1 when the user pressed OK, 2 on cancel.
    virtual int Edit(TWindow* parent, mvstring& caption);

    // Record stamps (mvrecordcache): nonzero, a stamp that changes with
    // everything the object's record writes, including the objects it
    // embeds by reference; 0, the object is not tracked and its record is
    // written afresh each time. A class tracks only objects of exactly its
    // own class, since a subclass's fields are its own to track. The value
    // is the newest of mvchangestamps and changes only as they are renewed
    // (or note their change), so that passes can tell it did not change
    // without asking (mvlistgrowth).
    virtual uint64_t GetRecordStamp() const { return 0; }
    // This object as a drawn object, or null: what a dynamic_cast gives, for
    // the walks over every member of a page's lists at the cost of a call.
    virtual mvaxisobject* AsAxisObject() { return nullptr; }
    const mvaxisobject* AsAxisObject() const { return const_cast<mvobject*>(this)->AsAxisObject(); }

    // Reference count kept by the owning object lists.
    int32_t GetReferenceCount() const { return referenceCount_; }
    int32_t AddReference() { return ++referenceCount_; }
    int32_t ReleaseReference() { return --referenceCount_; }

    // Version 1 carries no data; derived records write it as their first
    // word (WriteBaseObject<mvobject>, ReadBaseObject<mvobject>).
    DECLARE_STREAMER(mvobject, 1);

private:
    int32_t referenceCount_ = 0;
};

// The object as a T, or null, as a dynamic_cast gives, without the cast's
// search of the class tree where a page's walks meet their usual members:
// drawn objects asked for as such, and objects of exactly class T.
template <class T, class Object> T* MemberCast(Object* object) {
    using Bare = std::remove_const_t<T>;
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Bare, mvaxisobject>) {
        return object->AsAxisObject();
    } else {
        return typeid(*object) == typeid(Bare) ? static_cast<T*>(object) : dynamic_cast<T*>(object);
    }
}
