/*
 * Gives a computed point its common behaviour: marker drawing, hit testing, snapping, text and
 * storage, with x_ and y_ as the shared state. Nothing here calculates the place; derived classes
 * set the two coordinates, and the methods here read them as they stand. WritePlace and ReadPlace
 * are helpers for the derived classes' records and must keep the same field order.
 */
#include "objects2d/constructions/mvplacedpointobject.h"

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "platform/owl/TDC.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr uint32_t RecordVersion = 1;

} // namespace

// Construction

mvplacedpointobject::mvplacedpointobject() {
    curveKind_ = CURVE_CONSTRUCTED_POINT;
    flags_ |= FLAG_FILLED;
    drawOptions_.capabilities = 0;
}

mvplacedpointobject::mvplacedpointobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

void mvplacedpointobject::Draw(TDC* dc, int, int) {
    // IsPlaced is asked last and lets a derived class suppress the marker, for example while a
    // parent is missing.
    if (grid_ != nullptr && dc != nullptr && dc->GetHDC() != nullptr && IsPlaced()) {
        const mvpoint place(x_, y_, 0.0);
        DrawResultMarkers(*dc, *this, *grid_, &place, 1);
    }
}

int mvplacedpointobject::HitTest(TPoint* point) {
    const mvpoint place(x_, y_, 0.0);
    return grid_ != nullptr && point != nullptr ? HitTestResultMarkers(*grid_, &place, 1, *point) : 0;
}

// The incoming coordinates are overwritten, not adjusted, so whatever is constrained to this
// object lands exactly on its place. Both pointers must be valid.
int mvplacedpointobject::ConstrainPoint(mvgridsnap*, double* x, double* y, int) {
    *x = x_;
    *y = y_;
    return 0;
}

// The argument x has no influence: the height is y_ everywhere.
int mvplacedpointobject::EvaluateY(double* out, double) {
    *out = y_;
    return 0;
}

mvstring mvplacedpointobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return Details(GetName(), flags, *grid_, x_, y_, false) + mvaxisobject::GetDetailsText(flags);
}

// New operations

mvstring mvplacedpointobject::Details(const mvstring& name, int flags, const mvgrid& grid, double x, double y,
                                      bool brackets) {
    // Static and fed with plain values, so mvratiocursor, which is not derived from this class,
    // can produce the same text.
    mvstring details;
    if ((flags & DETAILS_NO_NAME) == 0) {
        details = name + mvstring(u": ");
    }
    const mvstring pair = mvstring(x, grid.precision) + GetListSeparator(LOCALE_USER_DEFAULT) +
                          mvstring(u" ") + mvstring(y, grid.precision);
    details += brackets ? mvstring(u"(") + pair + mvstring(u")") : pair;
    return details + mvstring(u"\t");
}

// Persistence
//
// Record, version 1: word32 4, the mvaxisobject part (the parents), then x
// and y as doubles.

void mvplacedpointobject::WritePlace(opstream& os) const {
    WriteBaseObject<mvaxisobject>(this, os);
    os.writeDouble(x_);
    os.writeDouble(y_);
}

int mvplacedpointobject::ReadPlace(ipstream& is, uint32_t classVersion) {
    if (classVersion != RecordVersion) {
        return PS_UNKNOWN_VERSION;
    }
    // On failure x_ and y_ keep their former values.
    if (ReadBaseObject<mvaxisobject>(this, is) != PS_OK) {
        return is.result();
    }
    x_ = is.readDouble();
    y_ = is.readDouble();
    return is.result();
}
