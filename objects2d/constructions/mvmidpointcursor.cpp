/*
 * Places a point halfway between two parent points and, in the on-curve variant, shifts it onto
 * the curve both parents share. SetParent fills the two slots, and Recalculate hands them to
 * Compute and places the point only when that succeeds. The move operations are empty and
 * ConstrainPoint returns 0, so the position follows from the parents.
 */
#include "objects2d/constructions/mvmidpointcursor.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvplacedpointobject.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvmidpointcursor::mvmidpointcursor() {
    SetState(STATE_CONSTRUCTED);
    snapping_ = 0;
}

mvmidpointcursor::mvmidpointcursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

mvstring mvmidpointcursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvmidpointcursor::Recalculate() {
    // Cleared before computing, so with a parent absent it stays 0 and PlaceAt is not called.
    shown_ = 0;
    double x = 0.0;
    double y = 0.0;
    if (Compute(first_, second_, constructionVariant_, x, y)) {
        PlaceAt(x, y);
    }
}

void mvmidpointcursor::SetAxis(mvgrid* grid) {
    mvcursor::SetAxis(grid);
    if (constructionVariant_ == VARIANT_ON_CURVE) {
        state_ = (state_ & ~STATE_FREE) | STATE_ON_OBJECT;
    }
}

int mvmidpointcursor::ConstrainPoint(mvgridsnap*, double*, double*, int) {
    return 0;
}

void mvmidpointcursor::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // An object that is not an mvcursor is stored as null, which makes Compute return false.
        first_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1) {
        second_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvmidpointcursor::RemoveParent(mvaxisobject* parent, int) {
    // The slots are tested separately because one point may fill both; the index plays no part.
    if (parent != nullptr && parent == first_) {
        first_ = nullptr;
    }
    if (parent != nullptr && parent == second_) {
        second_ = nullptr;
    }
}

mvaxisobject* mvmidpointcursor::GetParent(int index) const {
    return index == 0 ? first_ : second_;
}

mvstring mvmidpointcursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return mvplacedpointobject::Details(GetName(), flags, *grid_, GetX(), GetY(), true) +
           mvaxisobject::GetDetailsText(flags);
}

void mvmidpointcursor::MoveTo(TDC*, double, double, int) {}

void mvmidpointcursor::MoveToPolar(TDC*, double, double, int) {}

// New operations

bool mvmidpointcursor::Compute(const mvcursor* first, const mvcursor* second, int32_t variant, double& x,
                               double& y) {
    if (first == nullptr || second == nullptr) {
        return false;
    }
    x = (first->GetX() + second->GetX()) / 2.0;
    y = (first->GetY() + second->GetY()) / 2.0;
    if (variant != VARIANT_ON_CURVE) {
        return true;
    }
    mvaxisobject* curve = first->GetParent(0);
    // Without a common curve the plain midpoint stands, and the result still counts as a success.
    if (curve == nullptr || curve != second->GetParent(0)) {
        return true;
    }
    // When the shared parent is itself a constructed point, its own first parent is taken as the
    // curve, one level deep.
    if (curve->GetCurveKind() == CURVE_CONSTRUCTED_POINT) {
        curve = curve->GetParent(0);
    }
    if (curve == nullptr) {
        return true;
    }
    // One coordinate of the midpoint is kept and the other is evaluated from the curve. On y = x *
    // x, parents (0, 0) and (2, 4) give the midpoint (1, 2), which becomes (1, 1). Other curve
    // kinds keep the plain midpoint.
    if (curve->GetCurveKind() == CURVE_Y_OF_X) {
        curve->EvaluateY(&y, x);
    } else if (curve->GetCurveKind() == CURVE_X_OF_Y) {
        curve->EvaluateY(&x, y);
    }
    return true;
}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record, whose mvaxisobject
// part carries the two points.

void mvmidpointcursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvmidpointcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Checked before anything is read, so an unknown version leaves the object's fields unchanged.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvmidpointcursor);
REGISTER_OBJECT_TYPE(mvmidpointcursor, mvmidpointcursor::TypeId);
