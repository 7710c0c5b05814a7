/*
 * Finds where two parent objects cross and keeps at most two points for drawing, hit testing,
 * snapping and the details text. Recalculation tries a line with a circle in both orders, then two
 * circles, then a function with a vertical line, and stops at the first pairing that fits. The
 * points and their count are the shared state, and a count of -1 means coincident circles with no
 * points stored. The parents are plain pointers that this class does not delete, and a
 * recalculation may exchange them.
 */
#include "expressions/mvintersectionsolverobject.h"

#include <cmath>
#include <utility>

#include "core/mvnumericutilities.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvintersectionsolverobject, mvintersectionsolverobject::TypeId);

namespace {

mvfloatpoint ToFloat(double x, double y) {
    return mvfloatpoint{static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

// Construction

mvintersectionsolverobject::mvintersectionsolverobject() {
    curveKind_ = CURVE_CONSTRUCTED_POINT;
    flags_ |= FLAG_FILLED;
    drawOptions_.capabilities = 0; // no gradient or transparency for the markers
}

mvintersectionsolverobject::mvintersectionsolverobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvintersectionsolverobject::GetName() const {
    return LoadSolverText(NameStringId);
}

void mvintersectionsolverobject::Recalculate() {
    if (first_ == nullptr || second_ == nullptr) {
        return;
    }
    // Each helper returns true once the pair is of its kind, even with no crossing found, so false
    // means only that the next pairing should be tried. A line that misses its circle ends here
    // with a count of 0.
    if (IntersectLineAndCircle(first_, second_)) {
        return;
    }
    if (IntersectLineAndCircle(second_, first_)) {
        SwapParents(); // the line is the first parent from now on
        return;
    }
    if (IntersectTwoCircles()) {
        return;
    }
    IntersectFunctionAndVertical();
}

int mvintersectionsolverobject::Edit(TWindow* parent, mvstring&) {
    return EditParentOrder(*this, parent);
}

void mvintersectionsolverobject::Draw(TDC* dc, int, int) {
    // The count must be positive before the cast to size_t, since -1 would turn into a huge number
    // of markers.
    if (grid_ != nullptr && dc != nullptr && count_ > 0) {
        DrawResultMarkers(*dc, *this, *grid_, results_, static_cast<size_t>(count_));
    }
}

int mvintersectionsolverobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || count_ <= 0) {
        return 0;
    }
    return HitTestResultMarkers(*grid_, results_, static_cast<size_t>(count_), *point);
}

// Moves the point onto the nearest stored result; x and y must not be null, and with no results
// they stay untouched.
int mvintersectionsolverobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    if (snap == nullptr || count_ <= 0) {
        return MV_UNDEFINED;
    }
    const mvpoint* nearest = NearestResult(results_, static_cast<size_t>(count_), *x, *y);
    *x = nearest->x;
    *y = nearest->y;
    return 0;
}

int mvintersectionsolverobject::GetPointParameter(mvgridsnap*, double* x, double* y, double* parameter, int) {
    if (grid_ == nullptr || first_ == nullptr) {
        return MV_UNDEFINED;
    }
    mvpoint centre;
    double radius = 0.0;
    // GetCircle returns 0 for a parent that is no circle. The second parent is asked only when the
    // first is none, so with two circles the angle is measured about the centre of the first.
    if (first_->GetCircle(&centre, &radius) == 0 &&
        (second_ == nullptr || second_->GetCircle(&centre, &radius) == 0)) {
        return MV_UNDEFINED;
    }
    // Both variables go in as offsets from the centre and the conversion overwrites them: centre
    // (1, 2) and point (1, 5) enter as (0, 3). Only the angle is handed back.
    double r = *x - centre.x;
    double angle = *y - centre.y;
    grid_->CartesianToPolar(r, angle);
    *parameter = angle;
    return 0;
}

void mvintersectionsolverobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        first_ = parent;
    } else if (index == 1) {
        second_ = parent;
    }
}

mvaxisobject* mvintersectionsolverobject::GetParent(int index) const {
    return index == 0 ? first_ : index == 1 ? second_ : nullptr;
}

mvstring mvintersectionsolverobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring text;
    // Bit 0x2 leaves out the leading name. With a count of 0 or -1 no coordinates follow, and the
    // inherited details still come after the tab.
    if ((flags & 0x2) == 0) {
        text = GetName() + mvstring(u": ");
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const auto pointText = [&](const mvpoint& point) {
        return mvstring(point.x, grid_->precision) + separator + mvstring(u" ") +
               mvstring(point.y, grid_->precision);
    };
    if (count_ >= 1) {
        text += pointText(results_[0]);
    }
    if (count_ == 2) {
        text += mvstring(u" ") + LoadSolverText(AndStringId) + mvstring(u" ") + pointText(results_[1]);
    }
    return text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

bool mvintersectionsolverobject::IntersectLineAndCircle(mvaxisobject* line, mvaxisobject* circle) {
    double gradient = 0.0;
    double intercept = 0.0;
    mvpoint centre;
    double radius = 0.0;
    if (line->GetStraightLine(&gradient, &intercept) == 0 || circle->GetCircle(&centre, &radius) == 0) {
        return false;
    }
    // y = mx + c through (0, c) along (1, m); x = my + c through (c, 0) along (m, 1).
    const bool yOfX = line->GetCurveKind() == CURVE_Y_OF_X;
    // For example, y = 2x + 3 gives the point (0, 3) and direction (1, 2), while x = 2y + 3 gives
    // (3, 0) and (2, 1). A vertical line x = 3 has gradient 0 and so runs along (0, 1), with no
    // infinite slope to handle.
    const mvfloatpoint point = yOfX ? ToFloat(0.0, intercept) : ToFloat(intercept, 0.0);
    const mvfloatpoint direction = yOfX ? ToFloat(1.0, gradient) : ToFloat(gradient, 1.0);
    mvfloatpoint found[2];
    int count = 0;
    if (!mvnumericutilities().IntersectLineCircle(point, direction, ToFloat(centre.x, centre.y), radius,
                                                  found, &count)) {
        count = 0;
    }
    StoreResults(found, count);
    return true;
}

bool mvintersectionsolverobject::IntersectTwoCircles() {
    mvpoint centre1;
    mvpoint centre2;
    double radius1 = 0.0;
    double radius2 = 0.0;
    if (first_->GetCircle(&centre1, &radius1) == 0 || second_->GetCircle(&centre2, &radius2) == 0) {
        return false;
    }
    mvfloatpoint found[2];
    int count = 0;
    if (!mvnumericutilities().IntersectCircles(ToFloat(centre1.x, centre1.y), radius1,
                                               ToFloat(centre2.x, centre2.y), radius2, found, &count)) {
        // A failed call still carries news when the count is SameCircle, so that value is kept;
        // every other failure counts as no crossing.
        count = count == SameCircle ? SameCircle : 0;
    }
    StoreResults(found, count);
    return true;
}

void mvintersectionsolverobject::IntersectFunctionAndVertical() {
    if (first_->GetCurveKind() == CURVE_Y_OF_X) {
        SwapParents(); // the line x = constant comes first
    }
    double x = 0.0;
    double y = 0.0;
    // The vertical line yields its constant x, which is then fed to the function: x = 2 with y =
    // x^2 gives (2, 4). The order matters, as the second call uses the first one's output.
    if (first_->EvaluateY(&x, 0.0) != 0 || second_->EvaluateY(&y, x) != 0) {
        return;
    }
    results_[0] = mvpoint(x, y, 0.0);
    count_ = 1;
}

void mvintersectionsolverobject::SwapParents() {
    // Only the order changes, so GetParent(0) afterwards returns the former second parent.
    std::swap(first_, second_);
}

// A count of -1 is stored without copying points, and the limit of 2 keeps the loop inside
// results_. The coordinates arrive as floats, so these results have single precision although they
// are held in an mvpoint.
void mvintersectionsolverobject::StoreResults(const mvfloatpoint* points, int count) {
    count_ = count;
    for (int i = 0; i < count && i < 2; ++i) {
        results_[i] = mvpoint(points[i].x, points[i].y, 0.0);
    }
}

// Persistence
//
// Record, version 2:
//   the mvaxisobject part (word32 4, then its record, with both parents)
//   word32 result count (-1 the same circle twice, else 0 to 2)
//   as many embedded mvpoint records as the count
// Version 1 has no count: one point, read into the first result, the count
// staying as it is. Other versions are not read. A count outside -1..2 fails
// with MV_BAD_SOLVER_RECORD.

void mvintersectionsolverobject::Streamer::Write(opstream& os) const {
    const mvintersectionsolverobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeWord32(static_cast<uint32_t>(object.count_));
    // With a count of -1 the loop does not run, so the record ends after the count.
    for (int i = 0; i < object.count_; ++i) {
        WriteEmbeddedObject(os, object.results_[i]);
    }
}

int mvintersectionsolverobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvintersectionsolverobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    if (classVersion == 1) {
        ReadEmbeddedObject(is, object.results_[0]);
        return is.result();
    }
    const auto count = static_cast<int32_t>(is.readWord32());
    // The stream is tested before the range, so a failed read is reported with the stream's own
    // code and not as a bad solver record.
    if (!is.good()) {
        return is.result();
    }
    if (count < SameCircle || count > 2) {
        return MV_BAD_SOLVER_RECORD;
    }
    // Set only after the range check, so a refused record leaves the old count in place and the
    // loop below cannot pass the end of results_.
    object.count_ = count;
    for (int i = 0; i < count; ++i) {
        ReadEmbeddedObject(is, object.results_[i]);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvintersectionsolverobject);
