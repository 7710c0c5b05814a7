/*
 * Derives a line from two points and presents it as a distance, a gradient with its triangle, or a
 * whole line. Recalculate turns the points into line_ and coincident_; drawing and hit tests then
 * go through GetVisibleEnds, which cuts the line to the page, and GetTriangle, which adds the legs
 * for the gradient kind. Ends, legs and lengths are read from the points at the time of the call,
 * while slope and intercept come from the last Recalculate, so it has to run after a point moves.
 */
#include "objects2d/constructions/mvlinefromtwopointsobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"

namespace {

constexpr char16_t Increment = u'\u2206';
constexpr char16_t Infinity = u'\u221E';
constexpr char16_t RightToLeftMark = u'\u200F';
constexpr uint32_t CoincidentSinceVersion = 2;

TPoint Logical(const mvgrid& grid, const mvpoint& point) {
    return TPoint(grid.WorldToPixelX(point.x), grid.WorldToPixelY(point.y));
}

// HitTest measures in pixels through this, for the line itself and for both legs of the triangle.
mvline LogicalLine(const mvgrid& grid, const mvpoint& from, const mvpoint& to) {
    return mvline(Logical(grid, from), Logical(grid, to));
}

// A sign, marked right to left for the Arabic notation.
mvstring Sign(char16_t sign, int flags) {
    std::u16string text(1, sign);
    if ((flags & DETAILS_RIGHT_TO_LEFT) != 0) {
        text += RightToLeftMark;
    }
    return mvstring(text.c_str());
}

} // namespace

// Construction

mvlinefromtwopointsobject::mvlinefromtwopointsobject() {
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvlinefromtwopointsobject::mvlinefromtwopointsobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvlinefromtwopointsobject::GetName() const {
    switch (constructionVariant_) {
    case KIND_DISTANCE:
        return mvstring::LoadLanguageText(DistanceStringId);
    case KIND_GRADIENT:
        return mvstring::LoadLanguageText(GradientStringId);
    case KIND_STRAIGHT_LINE:
        return mvstring::LoadLanguageText(StraightLineStringId);
    default:
        return mvstring();
    }
}

// Points at one place keep the last line.
void mvlinefromtwopointsobject::Recalculate() {
    if (first_ == nullptr || second_ == nullptr) {
        return;
    }
    // Cleared before the tests below, so points that have moved apart become a line again.
    coincident_ = 0;
    const double x1 = first_->GetX();
    const double y1 = first_->GetY();
    const double x2 = second_->GetX();
    const double y2 = second_->GetY();
    // The choice of form keeps the divisor from being zero: equal x values use x as a function of
    // y, and equal points have already returned.
    if (x2 - x1 == 0.0) {
        if (y2 - y1 == 0.0) {
            coincident_ = 1;
            // Leaves before curveKind_ is touched, so it still matches the form of the line kept
            // in line_.
            return;
        }
        // The run is zero here, so m is zero and the intercept is x1: (2, 1) and (2, 5) give x =
        // 2.
        const double m = (x2 - x1) / (y2 - y1);
        line_ = {m, x1 - y1 * m, CURVE_X_OF_Y};
    } else {
        // The points (1, 2) and (3, 8) give m = 6 / 2 = 3 and the intercept 2 - 1 * 3 = -1.
        const double m = (y2 - y1) / (x2 - x1);
        line_ = {m, y1 - x1 * m, CURVE_Y_OF_X};
    }
    curveKind_ = line_.curveKind;
}

int mvlinefromtwopointsobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

int mvlinefromtwopointsobject::GetSegment(double* x1, double* y1, double* x2, double* y2) {
    // The whole-line kind has no segment. On a result of 0 the four outputs are left unwritten.
    if (!IsSegment() || first_ == nullptr || second_ == nullptr) {
        return 0;
    }
    *x1 = first_->GetX();
    *y1 = first_->GetY();
    *x2 = second_->GetX();
    *y2 = second_->GetY();
    return 1;
}

void mvlinefromtwopointsobject::Draw(TDC* dc, int, int) {
    mvpoint from;
    mvpoint to;
    // GetVisibleEnds answers 0 for success, and that also means grid_ is set, which the calls
    // below dereference.
    if (dc == nullptr || dc->GetHDC() == nullptr || coincident_ != 0 || GetVisibleEnds(from, to) != 0) {
        return;
    }
    mvpoint lower;
    mvpoint corner;
    mvpoint upper;
    if (GetTriangle(lower, corner, upper)) {
        // The sloping side is cut to the page; the two legs are passed at full length.
        DrawObjectSegments(*dc, *this, *grid_, {{from, to}, {lower, corner}, {corner, upper}});
    } else {
        DrawObjectSegments(*dc, *this, *grid_, {{from, to}});
    }
}

int mvlinefromtwopointsobject::HitTest(TPoint* point) {
    mvpoint from;
    mvpoint to;
    if (point == nullptr || GetVisibleEnds(from, to) != 0) {
        return 0;
    }
    if (LogicalLine(*grid_, from, to).HitTest(*point) != 0) {
        return 1;
    }
    mvpoint lower;
    mvpoint corner;
    mvpoint upper;
    // GetTriangle is false for the other kinds and for level or upright segments, so there the
    // sloping line alone can be hit.
    if (GetTriangle(lower, corner, upper) && (LogicalLine(*grid_, lower, corner).HitTest(*point) != 0 ||
                                              LogicalLine(*grid_, corner, upper).HitTest(*point) != 0)) {
        return 1;
    }
    return 0;
}

// A segment keeps the point between its ends in the line's free coordinate.
int mvlinefromtwopointsobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    if (!line_.IsLine()) {
        return 0;
    }
    // Stays empty for the whole-line kind, which leaves the point free along the line.
    std::optional<std::pair<double, double>> range;
    if (IsSegment() && first_ != nullptr && second_ != nullptr) {
        const bool ofX = line_.curveKind == CURVE_Y_OF_X;
        const double a = ofX ? first_->GetX() : first_->GetY();
        const double b = ofX ? second_->GetX() : second_->GetY();
        // The points may come in either order, and Constrain gets the smaller value first: (5, 0)
        // and (1, 4) give the range 1 to 5 in x.
        range = std::pair{std::min(a, b), std::max(a, b)};
    }
    return line_.Constrain(snap, x, y, flags, range);
}

void mvlinefromtwopointsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent that is no mvcursor is stored as null, and Recalculate does nothing until both
        // points are present.
        first_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1) {
        second_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvlinefromtwopointsobject::RemoveParent(mvaxisobject* parent, int) {
    // Both places are checked, since one point may have been set as first and second alike.
    if (parent != nullptr && parent == first_) {
        first_ = nullptr;
    }
    if (parent != nullptr && parent == second_) {
        second_ = nullptr;
    }
}

mvaxisobject* mvlinefromtwopointsobject::GetParent(int index) const {
    // Every index other than 0 answers with the second point.
    return index == 0 ? first_ : second_;
}

mvstring mvlinefromtwopointsobject::GetDetailsText(int flags) {
    if (grid_ == nullptr || first_ == nullptr || second_ == nullptr) {
        return mvstring();
    }
    mvstring details = DetailsPrefix(GetName(), flags);
    const double dx = second_->GetX() - first_->GetX();
    const double dy = second_->GetY() - first_->GetY();
    // Comes before the kinds, so coincident points show the invalid text and not a distance of 0
    // or a stale equation.
    if (coincident_ != 0) {
        details += mvstring::LoadLanguageText(InvalidStringId) + mvstring(u"\t");
    } else if (constructionVariant_ == KIND_DISTANCE) {
        // For the points (1, 2) and (4, 6), dx = 3 and dy = 4 give 5.
        details += mvstring(std::sqrt(dx * dx + dy * dy), grid_->precision) + mvstring(u"\t");
    } else if (constructionVariant_ == KIND_GRADIENT) {
        details += GradientDetails(flags);
    } else if (constructionVariant_ == KIND_STRAIGHT_LINE) {
        details += line_.Equation(*grid_, flags);
    }
    return details + mvaxisobject::GetDetailsText(flags);
}

// New operations

int mvlinefromtwopointsobject::GetVisibleEnds(mvpoint& from, mvpoint& to) const {
    if (first_ == nullptr || second_ == nullptr || grid_ == nullptr) {
        return NoEnds;
    }
    if (!line_.IsLine()) {
        // Leaves from and to as the caller set them.
        return 0;
    }
    const mvgrid& grid = *grid_;
    const bool ofX = line_.curveKind == CURVE_Y_OF_X;
    const double low = ofX ? grid.xMin : grid.yMin;
    const double high = ofX ? grid.xMax : grid.yMax;
    double u0 = low;
    double u1 = high;
    if (IsSegment()) {
        const double a = ofX ? first_->GetX() : first_->GetY();
        const double b = ofX ? second_->GetX() : second_->GetY();
        // Each end is clamped to the page separately, keeping first before second. On a page from
        // -10 to 10, points at 3 and 25 give 3 and 10; points at 12 and 25 both give 10, a piece
        // of no length.
        u0 = std::min(high, std::max(a, low));
        u1 = std::max(low, std::min(b, high));
    }
    const auto ends = line_.VisibleEnds(grid, u0, u1);
    if (!ends.has_value()) {
        return NoEnds;
    }
    from = ends->first;
    to = ends->second;
    return 0;
}

mvpoint mvlinefromtwopointsobject::GetFirstPoint() const {
    return first_ != nullptr ? mvpoint(first_->GetX(), first_->GetY(), 0.0) : mvpoint();
}

mvpoint mvlinefromtwopointsobject::GetSecondPoint() const {
    return second_ != nullptr ? mvpoint(second_->GetX(), second_->GetY(), 0.0) : mvpoint();
}

// Helpers

bool mvlinefromtwopointsobject::GetTriangle(mvpoint& lower, mvpoint& corner, mvpoint& upper) const {
    if (constructionVariant_ != KIND_GRADIENT || first_ == nullptr || second_ == nullptr) {
        return false;
    }
    const mvpoint a = GetFirstPoint();
    const mvpoint b = GetSecondPoint();
    // With either coordinate equal one leg would have no length, so there is no triangle.
    if (a.x == b.x || a.y == b.y) {
        return false;
    }
    lower = a.y < b.y ? a : b;
    upper = a.y < b.y ? b : a;
    // Right angle below or above neither point but at the upper one's x and the lower one's y: (1,
    // 5) and (4, 2) put it at (1, 2).
    corner = mvpoint(upper.x, lower.y, 0.0);
    return true;
}

// The gradient (1/m for a line of y, infinity for a vertical one, "-" for
// no rise and no run), then the rise and the run.
mvstring mvlinefromtwopointsobject::GradientDetails(int flags) const {
    // Uses grid_ and both points unchecked; GetDetailsText tests them before calling.
    const int precision = grid_->precision;
    const double dx = second_->GetX() - first_->GetX();
    const double dy = second_->GetY() - first_->GetY();
    mvstring gradient;
    if (dx == 0.0 && dy == 0.0) {
        gradient = mvstring(u"-");
    } else if (line_.curveKind == CURVE_X_OF_Y) {
        // In this form the stored gradient is run over rise, hence the reciprocal; zero is caught
        // first because it would be the divisor.
        gradient = line_.gradient == 0.0 ? Sign(Infinity, flags) : mvstring(1.0 / line_.gradient, precision);
    } else {
        gradient = mvstring(line_.gradient, precision);
    }
    const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    // Rise and run are shown without sign, so direction appears in the gradient alone: (1, 8) and
    // (3, 2) give gradient -3, rise 6 and run 2.
    return gradient + mvstring(u"\t") + Sign(Increment, flags) + y + mvstring(u"=") +
           mvstring(std::fabs(dy), precision) + GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ") +
           Sign(Increment, flags) + x + mvstring(u"=") + mvstring(std::fabs(dx), precision) + mvstring(u"\t");
}

// Persistence
//
// Record, version 2: word32 4 and the mvaxisobject part (the kind and the
// two points); gradient and intercept (doubles); word32 coincident.
// Version 1 has no coincident word.

void mvlinefromtwopointsobject::Streamer::Write(opstream& os) const {
    const mvlinefromtwopointsobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeDouble(object.line_.gradient);
    os.writeDouble(object.line_.intercept);
    os.writeWord32(static_cast<uint32_t>(object.coincident_));
}

int mvlinefromtwopointsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlinefromtwopointsobject& object = *GetObject();
    // Has to come first: curveKind_, copied into line_ below, belongs to the base part.
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.line_.gradient = is.readDouble();
    object.line_.intercept = is.readDouble();
    object.line_.curveKind = object.curveKind_;
    // For a version 1 record coincident_ keeps its initial 0 until Recalculate compares the
    // points.
    if (classVersion >= CoincidentSinceVersion) {
        object.coincident_ = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mvlinefromtwopointsobject);
REGISTER_OBJECT_TYPE(mvlinefromtwopointsobject, mvlinefromtwopointsobject::TypeId);
