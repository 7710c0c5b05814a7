/*
 * Keeps a point at the mean of its parents. The parent calls and the averaging are passed on to an
 * mvmeanparents member, and Recalculate turns its answer into a position. The moving operations
 * are empty, so the position changes through the parents.
 */
#include "objects2d/constructions/mvcentroidcursor.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvplacedpointobject.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvcentroidcursor::mvcentroidcursor() {
    SetState(STATE_CONSTRUCTED);
    // Snapping is off because the mean rarely falls on a grid step and must not be pulled to one.
    snapping_ = 0;
}

mvcentroidcursor::mvcentroidcursor(StreamableInit) : mvcursor(streamableInit) {}

// Overridden operations

mvstring mvcentroidcursor::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvcentroidcursor::Recalculate() {
    // Hidden first, so that a failed Mean does not leave the point showing at its former place.
    shown_ = 0;
    double x = 0.0;
    double y = 0.0;
    if (parents_.Mean(x, y)) {
        PlaceAt(x, y);
    }
}

int mvcentroidcursor::Edit(TWindow*, mvstring&) {
    // There is nothing to type in, so the edit counts as accepted without a dialog.
    return IDOK;
}

void mvcentroidcursor::SetParent(mvaxisobject* parent, int) {
    parents_.Set(parent);
}

void mvcentroidcursor::RemoveParent(mvaxisobject* parent, int) {
    parents_.Remove(parent);
}

int mvcentroidcursor::GetParentCount() const {
    return parents_.GetCount();
}

mvaxisobject* mvcentroidcursor::GetParent(int index) const {
    return parents_.Get(index);
}

mvstring mvcentroidcursor::GetDetailsText(int flags) {
    // Details takes the grid by reference, so this test must come before the call.
    if (grid_ == nullptr) {
        return mvstring();
    }
    return mvplacedpointobject::Details(GetName(), flags, *grid_, GetX(), GetY(), true) +
           mvaxisobject::GetDetailsText(flags);
}

void mvcentroidcursor::MoveTo(TDC*, double, double, int) {}

void mvcentroidcursor::MoveToPolar(TDC*, double, double, int) {}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record, whose mvaxisobject
// part carries the parents (the points, or the shape).

void mvcentroidcursor::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvcentroidcursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Tested before anything is read, so a refused record leaves the stream where it was.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvcentroidcursor);
REGISTER_OBJECT_TYPE(mvcentroidcursor, mvcentroidcursor::TypeId);
