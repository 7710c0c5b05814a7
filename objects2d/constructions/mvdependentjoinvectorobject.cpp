/*
 * Keeps a vector equal to the displacement between two points, the tail held by the base class and
 * the end held here. SetParent fills these places, RemoveParent empties them, and Recalculate
 * turns the two positions into components.
 */
#include "objects2d/constructions/mvdependentjoinvectorobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvdependentjoinvectorobject::mvdependentjoinvectorobject(StreamableInit) : mvvectorobject(streamableInit) {}

// Overridden operations

mvstring mvdependentjoinvectorobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvdependentjoinvectorobject::Recalculate() {
    if (GetTail() != nullptr && end_ != nullptr) {
        // A tail at (1, 2) and an end at (4, 6) give (3, 4).
        SetComponents(end_->GetX() - GetTail()->GetX(), end_->GetY() - GetTail()->GetY());
    }
    // Comes last so that the base class works from the new components.
    mvvectorobject::Recalculate();
}

void mvdependentjoinvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        SetTail(parent);
    } else if (index == 1) {
        // A parent that is no mvcursor leaves the end null, and Recalculate then keeps the old
        // components.
        end_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvdependentjoinvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mvvectorobject::RemoveParent(parent, index);
    // Checked apart from the base call, so a point serving as both tail and end is dropped here
    // too.
    if (parent != nullptr && parent == end_) {
        end_ = nullptr;
    }
}

mvaxisobject* mvdependentjoinvectorobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return GetTail();
    case 1:
        return end_;
    default:
        return nullptr;
    }
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part (the two points);
// the components are computed again.

void mvdependentjoinvectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvdependentjoinvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdependentjoinvectorobject);
REGISTER_OBJECT_TYPE(mvdependentjoinvectorobject, mvdependentjoinvectorobject::TypeId);
