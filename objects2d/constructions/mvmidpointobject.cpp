/*
 * Computes the mid-point with the formula it shares with mvmidpointcursor, so the two types cannot
 * drift apart. SetParent and RemoveParent maintain the two point slots, Recalculate turns them
 * into x_ and y_, and the streamer hands the whole record to the base class.
 */
#include "objects2d/constructions/mvmidpointobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvmidpointobject::mvmidpointobject(StreamableInit) : mvplacedpointobject(streamableInit) {}

// Overridden operations

mvstring mvmidpointobject::GetName() const {
    return mvstring::LoadLanguageText(mvmidpointcursor::NameStringId);
}

void mvmidpointobject::Recalculate() {
    double x = 0.0;
    double y = 0.0;
    // Compute fills locals, so x_ and y_ keep their last position when it returns false because a
    // point is missing.
    if (mvmidpointcursor::Compute(first_, second_, constructionVariant_, x, y)) {
        x_ = x;
        y_ = y;
    }
}

void mvmidpointobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        first_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1) {
        second_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvmidpointobject::RemoveParent(mvaxisobject* parent, int) {
    // The index is ignored and both slots are compared, because one point may fill both.
    if (parent != nullptr && parent == first_) {
        first_ = nullptr;
    }
    if (parent != nullptr && parent == second_) {
        second_ = nullptr;
    }
}

mvaxisobject* mvmidpointobject::GetParent(int index) const {
    return index == 0 ? static_cast<mvaxisobject*>(first_) : static_cast<mvaxisobject*>(second_);
}

// Persistence: the record of mvplacedpointobject, version 1.

void mvmidpointobject::Streamer::Write(opstream& os) const {
    GetObject()->WritePlace(os);
}

int mvmidpointobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadPlace(is, classVersion);
}

REGISTER_STREAMABLE(mvmidpointobject);
REGISTER_OBJECT_TYPE(mvmidpointobject, mvmidpointobject::TypeId);
