// mvdoublelistinstance: the shared body of an object list (mvdoublelist is
// its handle): a doubly linked list of objects with one cursor, counted by
// the handles that use it. An owning instance keeps the reference count of
// every object it holds (one per node), and a removal that drops an object's
// last reference may delete it, as the removal mode says:
//   0 drop the node (and the reference), never delete;
//   1 also delete the object when its count has fallen below 1;
//   2 the instance's delete-on-remove flag decides (1 for every list made).
// The index is the cursor's position from 0; -1 for a list that was never
// walked or was emptied. At-start and at-end are set by steps that find no
// node beyond the cursor.
#pragma once

#include <cstdint>

#include "core/mvchangestamp.h"

#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvobject;
class mvstring;

struct mvdoublelistnode {
    mvobject* object = nullptr;
    mvdoublelistnode* next = nullptr;
    mvdoublelistnode* previous = nullptr;
};

class mvdoublelistinstance : public TStreamableBase {
public:
    // Removal modes.
    enum : int { KeepObject = 0, DeleteUnreferenced = 1, RemoveByFlag = 2 };

    // Used by one handle, empty, owning, deleting on remove.
    mvdoublelistinstance();
    // Used by no handle yet: the handle that reads it takes it.
    explicit mvdoublelistinstance(StreamableInit);
    ~mvdoublelistinstance() override;
    mvdoublelistinstance(const mvdoublelistinstance&) = delete;
    mvdoublelistinstance& operator=(const mvdoublelistinstance&) = delete;

    virtual void MoveTo(int32_t index);

    // 1, or -100 when no node can be made (the list is unchanged).
    int Append(mvobject* object);
    int Prepend(mvobject* object);
    // 1, or 0 when no node can be made.
    int InsertAfter(mvobject* object);
    int InsertBefore(mvobject* object);

    void StepForward(int32_t count);
    const mvdoublelistnode* MoveNext();
    void MovePrevious();
    void MoveLast();

    // The object at index, leaving the cursor and flags as they are; an index
    // outside the list gives the object at the cursor (null when empty).
    mvobject* GetAt(int32_t index) const;
    // The first position at or after start that holds the object, or -1.
    int32_t IndexOf(const mvobject* object, int32_t start) const;
    // Cursor to the first node holding the object: 1, or 0 when absent.
    int MoveToObject(const mvobject* object);
    // The name of the object at the cursor; empty for an empty list.
    mvstring GetCurrentName() const;

    void RemoveCurrent(int mode);
    // Removes the first node holding the object; always 1.
    int RemoveObject(mvobject* object, int mode);
    void RemoveAll(int mode);
    void SwapWithNext();
    void MoveCurrentBy(int32_t offset);
    // Stable sort by name, case-insensitively.
    void SortByName();

    int32_t GetCount() const { return count_; }
    int32_t GetCurrentIndex() const { return index_; }
    // The cursor index as records store it: -1 for an empty list, which a
    // walk leaves at index 0 without a cursor, so that what is saved does
    // not depend on whether an empty list was ever walked.
    int32_t GetStoredIndex() const { return count_ == 0 ? -1 : index_; }
    // The object at the cursor, or null when there is none.
    mvobject* GetCurrent() const { return cursor_ != nullptr ? cursor_->object : nullptr; }
    bool IsAtStart() const { return atStart_ != 0; }
    bool IsAtEnd() const { return atEnd_ != 0; }
    // The nodes, for walks that must not move the shared cursor.
    const mvdoublelistnode* GetHead() const { return head_; }
    const mvdoublelistnode* GetTail() const { return tail_; }

    bool OwnsObjects() const { return ownsObjects_ != 0; }
    // A list that only refers to objects held elsewhere switches this off
    // right after construction.
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns ? 1 : 0; }

    // Handles sharing this instance.
    // A stamp that changes with what a record of the list writes: its
    // objects, their order and the stored cursor index.
    uint64_t GetChangeStamp() const;
    // For a handle that takes the list over: the records of its new owner
    // change.
    void RenewChangeStamp() { Renewed(); }
    // For a handle that lets the list go: the stamp its owner's record read
    // through the handle is another from now on.
    void NoteLetGo() const;
    // Never the same for two instances, even where one lay before.
    uint64_t GetSerial() const { return serial_; }
    // Counts the changes of the nodes other than objects appended at the
    // tail: while it stays, the first nodes hold what they held.
    uint64_t GetReshapeCount() const { return reshapes_; }

    int32_t AddUse() { return ++useCount_; }
    int32_t ReleaseUse() { return --useCount_; }

    DECLARE_STREAMER(mvdoublelistinstance, 1);

private:
    mvdoublelistnode* MakeNode(mvobject* object);
    void Link(mvdoublelistnode* node, mvdoublelistnode* before, mvdoublelistnode* after);
    void TakeReference(mvobject* object);
    const mvdoublelistnode* NodeAt(int32_t index) const;
    // The stamp renewed; noted only when something read it.
    void Renewed() const;
    // After the cursor moved: the stamp reads otherwise once it is asked.
    void NoteCursorMoved() const;

    int32_t useCount_ = 1;
    int32_t count_ = 0;
    mvdoublelistnode* head_ = nullptr;
    mvdoublelistnode* cursor_ = nullptr;
    mvdoublelistnode* tail_ = nullptr;
    int32_t index_ = -1;
    int32_t atStart_ = 1;
    int32_t atEnd_ = 1;
    int32_t deleteOnRemove_ = 1;
    int32_t ownsObjects_ = 1;
    // Renewed by every change of the nodes; a cursor move is seen when the
    // stamp is asked for, so that walking the list and coming back to the
    // same place keeps the stamp.
    mutable mvchangestamp stamp_;
    mutable int32_t stampedIndex_ = -1;
    // Whether the stamp was ever read (a record's stamp reads it).
    mutable bool stampRead_ = false;
    const uint64_t serial_ = stamp_.Get();
    uint64_t reshapes_ = 0;
};
