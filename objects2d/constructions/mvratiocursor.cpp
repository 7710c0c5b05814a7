/*
 * Makes a ratio point usable as an ordinary cursor whose position comes from its parents and λ.
 * Most of the work is forwarded to ratio_; Recalculate takes the place from it and hands it to
 * PlaceAt. A changed constant leads to a new evaluation of λ, then a new place, then the display,
 * and that order matters because each step uses the result of the one before.
 */
#include "objects2d/constructions/mvratiocursor.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvplacedpointobject.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvratiocursor::mvratiocursor() {
    flags_ |= FLAG_ANIMATABLE;
    SetState(STATE_CONSTRUCTED);
    // Snapping is turned off because the position is dictated by A, B and λ.
    snapping_ = 0;
}

mvratiocursor::mvratiocursor(StreamableInit) : mvcursor(streamableInit), ratio_(streamableInit) {}

// Overridden operations

mvstring mvratiocursor::GetName() const {
    return mvstring::LoadLanguageText(mvratio::NameStringId);
}

void mvratiocursor::Recalculate() {
    // Cleared before the place is tried, so a point that loses A or B does not stay visible at its
    // old position.
    shown_ = 0;
    double x = 0.0;
    double y = 0.0;
    if (ratio_.Place(x, y)) {
        PlaceAt(x, y);
    }
}

int mvratiocursor::Edit(TWindow* parent, mvstring&) {
    return ratio_.Edit(parent);
}

void mvratiocursor::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // A constant that λ's list does not contain causes neither recalculation nor redrawing.
    if (ratio_.FollowConstant(name)) {
        Recalculate();
        ShowConstantChange(*this, dc);
    }
}

void mvratiocursor::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(ratio_.constants);
}

int mvratiocursor::EditAnimation(TWindow* window, mvstring&) {
    return ratio_.OpenWindow(*this, window);
}

void mvratiocursor::ApplyAnimationTexts() {
    ratio_.lambda.ApplyTexts();
}

void mvratiocursor::AdjustStep(TWindow* window, int action, double value, int) {
    ratio_.lambda.StepOnPage(*this, window, action, value, false);
}

mvstring mvratiocursor::FormatValue(double value, int flags, int index) {
    // Calls the mvaxisobject version by name, passing over mvcursor, since the value formatted
    // here is λ and not a coordinate.
    return mvaxisobject::FormatValue(value, flags, index);
}

void mvratiocursor::SetParent(mvaxisobject* parent, int index) {
    ratio_.SetParent(parent, index);
}

void mvratiocursor::RemoveParent(mvaxisobject* parent, int) {
    ratio_.RemoveParent(parent);
}

mvstring mvratiocursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    // The brackets are asked for here, unlike in mvplacedpointobject's own details; the base text
    // again comes straight from mvaxisobject.
    return mvplacedpointobject::Details(GetName(), flags, *grid_, GetX(), GetY(), true) +
           mvaxisobject::GetDetailsText(flags);
}

// The empty body overrides moving by hand; a position set here would be replaced at the next
// Recalculate anyway.
void mvratiocursor::MoveTo(TDC*, double, double, int) {}

void mvratiocursor::MoveToPolar(TDC*, double, double, int) {}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor record (whose mvaxisobject
// part carries A and B); the constants (embedded mvconstantlist); λ
// (embedded mvevaluatedparameter); the "Adjust Ratio" window (word32
// present, then its record). The step is not stored.

void mvratiocursor::Streamer::Write(opstream& os) const {
    const mvratiocursor& point = *GetObject();
    // The base part is the whole mvcursor record, so Read must name the same base class to stay
    // aligned with the stream.
    WriteBaseObject<mvcursor>(&point, os);
    point.ratio_.WriteValue(os);
    point.ratio_.lambda.WriteWindow(os);
}

int mvratiocursor::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvratiocursor& point = *GetObject();
    if (ReadBaseObject<mvcursor>(&point, is) != PS_OK) {
        return is.result();
    }
    point.ratio_.ReadValue(is);
    // The window is read only from a stream still in good state, so a failed λ record does not
    // lead to a window built from it.
    if (is.good()) {
        point.ratio_.lambda.ReadWindow(is, point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvratiocursor);
REGISTER_OBJECT_TYPE(mvratiocursor, mvratiocursor::TypeId);
