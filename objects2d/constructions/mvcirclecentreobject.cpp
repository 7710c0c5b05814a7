/*
 * Marks the centre of the circle through three parent points as a place on the grid. The solving
 * is left to mvcirclecentrecursor::Compute, and the result goes to x_ and y_ of the base class,
 * which also writes and reads the record. The flag valid_ links the parts: Recalculate sets it,
 * IsPlaced reports it to the base, and the details text depends on it.
 */
#include "objects2d/constructions/mvcirclecentreobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcirclecentrecursor.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvcirclecentreobject::mvcirclecentreobject(StreamableInit) : mvplacedpointobject(streamableInit) {}

// Overridden operations

mvstring mvcirclecentreobject::GetName() const {
    return mvstring::LoadLanguageText(mvcirclecentrecursor::NameStringId);
}

void mvcirclecentreobject::Recalculate() {
    if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
        // The place and valid_ both keep their last values while a slot is empty.
        return;
    }
    double x = 0.0;
    double y = 0.0;
    valid_ = mvcirclecentrecursor::Compute(points_, x, y) ? 1 : 0;
    // Without a centre the old place stays in x_ and y_, and valid_ alone marks it as not to be
    // used.
    if (valid_ != 0) {
        x_ = x;
        y_ = y;
    }
}

void mvcirclecentreobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        // The cast gives null for an object of another kind, so the slot is then empty.
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvcirclecentreobject::RemoveParent(mvaxisobject* parent, int) {
    // Each slot is checked, since the same point may have been set at more than one index.
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvcirclecentreobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

mvstring mvcirclecentreobject::GetDetailsText(int flags) {
    // Without a grid the base method is called even when there is no centre, so that case is
    // handled in one place.
    if (grid_ != nullptr && valid_ == 0) {
        return mvcirclecentrecursor::NoCentreDetails(GetName(), flags, mvstring(u"\t")) +
               mvaxisobject::GetDetailsText(flags);
    }
    return mvplacedpointobject::GetDetailsText(flags);
}

// Persistence: the record of mvplacedpointobject, version 1 (word32 4, the
// mvaxisobject part with the three points, then x and y). Validity is not
// stored.

void mvcirclecentreobject::Streamer::Write(opstream& os) const {
    GetObject()->WritePlace(os);
}

int mvcirclecentreobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadPlace(is, classVersion);
}

REGISTER_STREAMABLE(mvcirclecentreobject);
REGISTER_OBJECT_TYPE(mvcirclecentreobject, mvcirclecentreobject::TypeId);
