/*
 * Implements a doubly linked list of mvobject pointers with a built-in cursor: a node, its index
 * and two marks for running into either end. Insertions go through MakeNode, Link and
 * TakeReference, and removals end in RemoveCurrent, which unlinks the cursor's node and gives back
 * its reference. Moving and sorting are built from these steps and use the cursor as they work.
 * Each change of contents or order renews stamp_, and once the stamp has been read, cursor moves
 * count as changes too. reshapes_ counts the changes other than adding at the end.
 */
#include "core/mvdoublelistinstance.h"

#include <new>

#include "core/mvobject.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Case folding for name order: ASCII and the Latin-1 letters, which is what
// object names use; other characters compare by code unit.
char16_t FoldCase(char16_t c) {
    // Capitals lie 0x20 below their small letters in both ranges. 0xD7 is the multiplication sign
    // and would otherwise fold to the division sign at 0xF7.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

int CompareNoCase(const mvstring& a, const mvstring& b) {
    const std::u16string_view left = a.View();
    const std::u16string_view right = b.View();
    const size_t common = left.size() < right.size() ? left.size() : right.size();
    for (size_t i = 0; i < common; ++i) {
        const char16_t x = FoldCase(left[i]);
        const char16_t y = FoldCase(right[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When one name begins with the other, the shorter comes first: "Node" before "Node2". Digits
    // compare as characters, so "x10" comes before "x2".
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

} // namespace

// Construction.

mvdoublelistinstance::mvdoublelistinstance() = default;

mvdoublelistinstance::mvdoublelistinstance(StreamableInit) : useCount_(0) {}

mvdoublelistinstance::~mvdoublelistinstance() {
    // With RemoveByFlag, deleteOnRemove_ decides what happens to objects whose last reference
    // goes.
    RemoveAll(RemoveByFlag);
}

// Cursor moves do not renew the stamp themselves; the stored index is compared here, when someone
// asks. Reading also sets stampRead_, after which NoteCursorMoved and NoteLetGo begin to announce
// changes.
uint64_t mvdoublelistinstance::GetChangeStamp() const {
    stampRead_ = true;
    const int32_t stored = GetStoredIndex();
    if (stored != stampedIndex_) {
        stampedIndex_ = stored;
        stamp_.Renew();
    }
    return stamp_.Get();
}

void mvdoublelistinstance::NoteLetGo() const {
    if (stampRead_) {
        mvchangestamp::NoteChangeOf(stamp_.Get());
    }
}

// Cursor.

void mvdoublelistinstance::MoveTo(int32_t index) {
    // A new index is reached by stepping from the head. With three nodes, MoveTo(9) stops on index
    // 2 with atEnd_ set, and a negative index stays on the head.
    if (index != index_) {
        cursor_ = head_;
        index_ = 0;
        atStart_ = atEnd_ = count_ == 0;
        StepForward(index);
        NoteCursorMoved();
    } else {
        atStart_ = atEnd_ = cursor_ == nullptr;
    }
}

void mvdoublelistinstance::StepForward(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        MoveNext();
    }
}

const mvdoublelistnode* mvdoublelistinstance::MoveNext() {
    // On the last node the cursor stays and atEnd_ is set. The result is null just for an empty
    // list, so a loop has to end on atEnd_ and not on the returned node.
    if (index_ + 1 < count_) {
        cursor_ = cursor_->next;
        ++index_;
        atStart_ = atEnd_ = 0;
        NoteCursorMoved();
    } else {
        atEnd_ = 1;
        atStart_ = count_ == 0;
    }
    return cursor_;
}

void mvdoublelistinstance::MovePrevious() {
    // Mirrors MoveNext: on the first node the cursor stays and atStart_ is set.
    if (index_ - 1 >= 0) {
        cursor_ = cursor_->previous;
        --index_;
        atStart_ = atEnd_ = 0;
        NoteCursorMoved();
    } else {
        atStart_ = 1;
        atEnd_ = count_ == 0;
    }
}

void mvdoublelistinstance::MoveLast() {
    cursor_ = tail_;
    // An empty list gets index -1 and both marks.
    index_ = count_ - 1;
    atStart_ = atEnd_ = count_ == 0;
    NoteCursorMoved();
}

// Insertion.

int mvdoublelistinstance::Append(mvobject* object) {
    mvdoublelistnode* node = MakeNode(object);
    if (node == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    Link(node, tail_, nullptr);
    // Link has already counted the new node, so the last index is count_ - 1.
    index_ = count_ - 1;
    NoteCursorMoved();
    // The reference is taken once the node is linked; when no node could be made, the object and
    // the list stay as they were.
    TakeReference(object);
    return 1;
}

int mvdoublelistinstance::Prepend(mvobject* object) {
    mvdoublelistnode* node = MakeNode(object);
    if (node == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    Link(node, nullptr, head_);
    index_ = 0;
    NoteCursorMoved();
    TakeReference(object);
    return 1;
}

int mvdoublelistinstance::InsertAfter(mvobject* object) {
    // At the tail, or in an empty list, Append does the work, since tail_ has to change there.
    if (count_ == 0 || cursor_ == tail_) {
        return Append(object);
    }
    mvdoublelistnode* node = MakeNode(object);
    if (node == nullptr) {
        return 0;
    }
    Link(node, cursor_, cursor_->next);
    ++index_;
    NoteCursorMoved();
    TakeReference(object);
    return 1;
}

int mvdoublelistinstance::InsertBefore(mvobject* object) {
    if (count_ == 0 || cursor_ == head_) {
        return Prepend(object);
    }
    mvdoublelistnode* node = MakeNode(object);
    if (node == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    // The new node takes over the cursor's index, so index_ stays: with B current at 1 in A, B, C,
    // inserting X gives A, X, B, C and X is current at 1.
    Link(node, cursor_->previous, cursor_);
    TakeReference(object);
    return 1;
}

// Queries.

mvobject* mvdoublelistinstance::GetAt(int32_t index) const {
    // An index out of range yields the current object, not null; callers that need to know must
    // check the range first.
    if (index < 0 || index >= count_) {
        return GetCurrent();
    }
    return NodeAt(index)->object;
}

int32_t mvdoublelistinstance::IndexOf(const mvobject* object, int32_t start) const {
    // NodeAt needs a valid index, so a start past the end, or any start from 0 up in an empty
    // list, is answered here. Passing the last result plus one finds the next entry of the same
    // object.
    if (start >= count_) {
        return -1;
    }
    const int32_t first = start < 0 ? 0 : start;
    int32_t position = first;
    for (const mvdoublelistnode* node = NodeAt(first); node != nullptr; node = node->next, ++position) {
        if (node->object == object) {
            return position;
        }
    }
    return -1;
}

// Stops at the first node holding the object; when there is none, the cursor stays where it was.
int mvdoublelistinstance::MoveToObject(const mvobject* object) {
    int32_t position = 0;
    for (mvdoublelistnode* node = head_; node != nullptr; node = node->next, ++position) {
        if (node->object == object) {
            cursor_ = node;
            index_ = position;
            atStart_ = atEnd_ = 0;
            NoteCursorMoved();
            return 1;
        }
    }
    return 0;
}

mvstring mvdoublelistinstance::GetCurrentName() const {
    const mvobject* current = GetCurrent();
    return current != nullptr ? current->GetName() : mvstring();
}

// Removal.

void mvdoublelistinstance::RemoveCurrent(int mode) {
    if (mode == RemoveByFlag) {
        mode = deleteOnRemove_;
    }
    if (count_ == 0 || cursor_ == nullptr) {
        return;
    }
    mvdoublelistnode* node = cursor_;
    // The cursor goes to the following node, or to the new tail when the tail is removed. In the
    // middle index_ stays, because the next node moves into that place. count_ is still the old
    // value, so the new tail's index is count_ - 2.
    if (count_ == 1) {
        head_ = tail_ = cursor_ = nullptr;
        index_ = -1;
        atStart_ = atEnd_ = 1;
    } else if (node == head_) {
        head_ = node->next;
        head_->previous = nullptr;
        cursor_ = head_;
        index_ = 0;
        atStart_ = 1;
    } else if (node == tail_) {
        tail_ = node->previous;
        tail_->next = nullptr;
        cursor_ = tail_;
        index_ = count_ - 2;
        atEnd_ = 1;
    } else {
        node->previous->next = node->next;
        node->next->previous = node->previous;
        cursor_ = node->next;
    }
    --count_;
    ++reshapes_;
    Renewed();
    NoteCursorMoved();
    // Saved before the node is deleted. The reference is released whatever the mode, because
    // ReleaseReference is called before mode is tested.
    mvobject* object = node->object;
    delete node;
    // Last, when the list is consistent again: the object's destructor may
    // walk lists of its own.
    if (ownsObjects_ != 0 && object != nullptr && object->ReleaseReference() < 1 && mode != KeepObject) {
        delete object;
    }
}

int mvdoublelistinstance::RemoveObject(mvobject* object, int mode) {
    const int32_t former = index_;
    if (MoveToObject(object) == 0) {
        return 1;
    }
    RemoveCurrent(mode);
    // The cursor returns to its former index, not its former object: with C current in A, B, C, D,
    // removing A leaves D current at 2. An index that no longer exists leaves it where
    // RemoveCurrent put it.
    if (former >= 0 && former < count_) {
        MoveTo(former);
    }
    return 1;
}

void mvdoublelistinstance::RemoveAll(int mode) {
    // From the head, each RemoveCurrent takes the first node, so the objects are released in list
    // order.
    MoveTo(0);
    while (count_ > 0) {
        RemoveCurrent(mode);
    }
}

// Reordering.

void mvdoublelistinstance::SwapWithNext() {
    if (cursor_ != nullptr && cursor_->next != nullptr) {
        // The objects trade places while the nodes stay linked as they are. head_, tail_ and
        // index_ remain valid, and the cursor keeps its position but now holds the other object.
        mvobject* next = cursor_->next->object;
        cursor_->next->object = cursor_->object;
        cursor_->object = next;
        ++reshapes_;
        Renewed();
    }
}

void mvdoublelistinstance::MoveCurrentBy(int32_t offset) {
    if (count_ == 0 || cursor_ == nullptr || offset == 0) {
        return;
    }
    // Added in 64 bits, since index plus offset could overflow 32.
    const int64_t target = static_cast<int64_t>(index_) + offset;
    if (target < 0 || target > count_) {
        return;
    }
    // Mode 0 drops the node and the reference but never the object, which
    // takes its reference back at its new place.
    mvobject* object = cursor_->object;
    RemoveCurrent(KeepObject);
    // target is a position in the list after the removal. Moving B in A, B, C, D by 1 gives target
    // 2; in A, C, D that is D, and inserting before it gives A, C, B, D. Offsets 2 and 3 both put
    // B last.
    if (target >= count_) {
        Append(object);
    } else {
        MoveTo(static_cast<int32_t>(target));
        InsertBefore(object);
    }
}

void mvdoublelistinstance::SortByName() {
    if (count_ < 2) {
        return;
    }
    // Sorting drives the cursor through the list, so the current object is remembered and looked
    // up again at the end.
    mvobject* current = GetCurrent();
    for (bool swapped = true; swapped;) {
        swapped = false;
        MoveTo(0);
        for (int32_t position = 0; position < count_ - 1; ++position) {
            // Neighbours are swapped only when strictly out of order, which keeps equal names in
            // their order and lets the passes end. C, A, B becomes A, B, C in the first pass; the
            // second swaps nothing and is the last. Each node needs an object here, as its name is
            // read.
            if (CompareNoCase(cursor_->object->GetName(), cursor_->next->object->GetName()) > 0) {
                SwapWithNext();
                swapped = true;
            }
            MoveNext();
        }
    }
    MoveTo(0);
    if (current != nullptr) {
        MoveToObject(current);
    }
}

// Helpers.

mvdoublelistnode* mvdoublelistinstance::MakeNode(mvobject* object) {
    // The nothrow form returns null when memory runs out, which the callers check.
    auto* node = new (std::nothrow) mvdoublelistnode;
    if (node != nullptr) {
        node->object = object;
    }
    return node;
}

// Links the node between two neighbours (either may be null at an end) and
// puts the cursor on it.
void mvdoublelistinstance::Link(mvdoublelistnode* node, mvdoublelistnode* before, mvdoublelistnode* after) {
    node->previous = before;
    node->next = after;
    (before != nullptr ? before->next : head_) = node;
    (after != nullptr ? after->previous : tail_) = node;
    // index_ is left to the caller, which knows where the node went.
    cursor_ = node;
    ++count_;
    atStart_ = atEnd_ = 0;
    // Adding at the end moves no existing node, so it does not count as a reshape.
    if (after != nullptr) {
        ++reshapes_;
    }
    Renewed();
}

void mvdoublelistinstance::Renewed() const {
    if (stampRead_) {
        stamp_.Renew();
    } else {
        stamp_.RenewUnseen();
    }
}

void mvdoublelistinstance::NoteCursorMoved() const {
    // A cursor that differs from the stamped index is announced here, while the stamp itself is
    // renewed at the next GetChangeStamp.
    if (stampRead_ && GetStoredIndex() != stampedIndex_) {
        mvchangestamp::NoteChangeOf(stamp_.Get());
    }
}

void mvdoublelistinstance::TakeReference(mvobject* object) {
    // RemoveCurrent tests the same ownsObjects_ before releasing, so the flag must not change
    // while the list holds objects.
    if (ownsObjects_ != 0 && object != nullptr) {
        object->AddReference();
    }
}

const mvdoublelistnode* mvdoublelistinstance::NodeAt(int32_t index) const {
    const mvdoublelistnode* node = nullptr;
    // Walks from the nearer end and leaves the cursor alone. Among ten nodes, index 8 is one step
    // back from the tail. The index must lie from 0 to count_ - 1.
    if (index <= count_ / 2) {
        node = head_;
        for (int32_t i = 0; i < index; ++i) {
            node = node->next;
        }
    } else {
        node = tail_;
        for (int32_t i = count_ - 1; i > index; --i) {
            node = node->previous;
        }
    }
    return node;
}

// Persistence. Record, version 1: word32 node count, word32 cursor index,
// then every object as a platform object pointer, head first. Read back into
// an empty instance; the cursor is left on the last object.
void mvdoublelistinstance::Streamer::Write(opstream& os) const {
    const mvdoublelistinstance* list = GetObject();
    os.writeWord32(static_cast<uint32_t>(list->count_));
    os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
    for (const mvdoublelistnode* node = list->head_; node != nullptr; node = node->next) {
        WriteObjectPointer(os, node->object);
    }
}

int mvdoublelistinstance::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvdoublelistinstance* list = GetObject();
    const uint32_t count = is.readWord32();
    // The stored cursor index is read just to get past it.
    is.readWord32();
    if (!is.checkCount(count, 1)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvobject* object = nullptr;
        // An entry that yields no object is skipped, so the list may end up shorter than the
        // stored count.
        if (is.readObjectPointer(object) < 0 || object == nullptr) {
            continue;
        }
        // An object that encloses this list would own itself through it and
        // never be freed: only a corrupt stream points back to it.
        if (is.isBeingRead(object)) {
            is.setError(PS_BAD_REFERENCE);
        } else if (list->Append(object) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdoublelistinstance);
