/*
 * Derives a fixed point from three parent points by solving the circle through them and keeping
 * its centre. SetParent fills the three slots, Recalculate calls Compute and places the point, and
 * valid_ remembers the outcome for the details text. Compute and NoCentreDetails are static so
 * that the marked-square form of the centre can share them.
 */
#include "objects2d/constructions/mvcirclecentrecursor.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"
#include "objects2d/constructions/mvplacedpointobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {} // namespace

// Construction

mvcirclecentrecursor::mvcirclecentrecursor() {
    SetState(STATE_CONSTRUCTED);
    snapping_ = 0;
}

mvcirclecentrecursor::mvcirclecentrecursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

mvstring mvcirclecentrecursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvcirclecentrecursor::Recalculate() {
    // Hidden before the points are checked, so both ways of failing below leave the point hidden.
    shown_ = 0;
    if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
        // valid_ keeps its last value here: a missing point is not the same as three points
        // without a centre.
        return;
    }
    double x = 0.0;
    double y = 0.0;
    valid_ = Compute(points_, x, y) ? 1 : 0;
    if (valid_ != 0) {
        PlaceAt(x, y);
    }
}

int mvcirclecentrecursor::Edit(TWindow*, mvstring&) {
    return IDOK;
}

void mvcirclecentrecursor::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        // An object that is not an mvcursor casts to null, which empties the slot and does not
        // keep the former point.
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvcirclecentrecursor::RemoveParent(mvaxisobject* parent, int) {
    // The loop goes on after a match because one point may fill several slots, and a slot left
    // behind would point to a removed parent.
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvcirclecentrecursor::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

mvstring mvcirclecentrecursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    // Both branches describe this object itself; the base text added below follows in either case.
    const mvstring own = valid_ != 0
                             ? mvplacedpointobject::Details(GetName(), flags, *grid_, GetX(), GetY(), true)
                             : NoCentreDetails(GetName(), flags, mvstring(u"  "));
    return own + mvaxisobject::GetDetailsText(flags);
}

void mvcirclecentrecursor::MoveTo(TDC*, double, double, int) {}

void mvcirclecentrecursor::MoveToPolar(TDC*, double, double, int) {}

// New operations

bool mvcirclecentrecursor::Compute(mvcursor* const points[3], double& x, double& y) {
    if (points[0] == nullptr || points[1] == nullptr || points[2] == nullptr) {
        return false;
    }
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    const int32_t state = mvcirclefromthreepointsobject::Solve(points[0]->GetPoint(), points[1]->GetPoint(),
                                                               points[2]->GetPoint(), a, b, c);
    // Points on one line are refused too, although Solve reports them as a line: (0, 0), (1, 1)
    // and (2, 2) have no centre.
    if (state != mvcirclefromthreepointsobject::STATE_CIRCLE) {
        return false;
    }
    // Written on success only, so on failure the caller's x and y stay as they were. The third
    // coefficient c matters for the radius and is dropped.
    x = a;
    y = b;
    return true;
}

mvstring mvcirclecentrecursor::NoCentreDetails(const mvstring& name, int flags, const mvstring& ending) {
    const mvstring prefix = (flags & DETAILS_NO_NAME) == 0 ? name + mvstring(u": ") : mvstring();
    return prefix + mvstring::LoadLanguageText(NoCentreStringId) + ending;
}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record, whose mvaxisobject
// part carries the three points. Validity is not stored: a centre read
// counts as valid until it is next recalculated.

void mvcirclecentrecursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvcirclecentrecursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is refused before the base record is touched.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvcirclecentrecursor);
REGISTER_OBJECT_TYPE(mvcirclecentrecursor, mvcirclecentrecursor::TypeId);
