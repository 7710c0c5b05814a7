// mvobject: the root of every persistent class of the program. It adds a
// reference count (owned by the object lists that hold the object) and seven
// virtual operations to the stream library's streamable base.
#pragma once

#include <cstdint>

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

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
    // own class, since a subclass's fields are its own to track.
    virtual uint64_t GetRecordStamp() const { return 0; }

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
