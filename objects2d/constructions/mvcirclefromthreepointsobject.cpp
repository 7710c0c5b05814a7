/*
 * Fits a circle to three parent points, or a straight line when they lie on one. Solve turns the
 * points into a state and the coefficients a, b and c; Recalculate and SetAxis both run it through
 * SolveFromPoints. The state then steers the description, drawing, hit test and evaluation, so
 * these rely on a solve having been done since the points last changed. A parameter t runs along
 * the curve: an angle in the grid's unit on the circle, x on a sloping line and y on a vertical
 * one.
 */
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"

#include <cmath>

#include "core/mvangles.h"
#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvmatrix.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The first two constants are bits of the flags argument of GetPointParameter and can be combined.
constexpr int SnapFirst = 0x1;
constexpr int ParameterGiven = 0x2;
constexpr double QuarterTurn = 1.570796327;
constexpr double SteepGradient = 1e100;
constexpr int GradientSteps = 1000;

} // namespace

// Construction

mvcirclefromthreepointsobject::mvcirclefromthreepointsobject() {
    // The circle is followed by a parameter and not by x, since one x can have two y values. The
    // streamable constructor does not set these two members itself.
    curveKind_ = CURVE_PARAMETRIC;
    flags_ |= FLAG_CIRCLE;
}

mvcirclefromthreepointsobject::mvcirclefromthreepointsobject(StreamableInit)
    : mvlabelledaxisobject(streamableInit) {}

// Overridden operations

mvstring mvcirclefromthreepointsobject::GetName() const {
    return mvstring::LoadLanguageText(mvcircleobject::NameStringId);
}

mvstring mvcirclefromthreepointsobject::GetDescription() const {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    // Both the user's locale and the setting behind IsRightToLeft must agree before the Arabic
    // letters are used.
    const bool arabic = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    // U+200F is the right-to-left mark; it has no width and affects only the direction of the text
    // around it.
    const mvstring square(arabic ? u"\u00B2\u200F" : u"\u00B2");
    const auto number = [&grid](double value) { return mvstring(value, grid.precision); };
    mvequationstring text;
    switch (state_) {
    case STATE_CIRCLE: {
        // Negligible values become exactly 0, which the test in term needs in order to write plain
        // x and not a bracket with a tiny number.
        const double a = grid.ZeroIfNegligible(a_, mvgrid::KIND_X);
        const double b = grid.ZeroIfNegligible(b_, mvgrid::KIND_X);
        const double c = grid.ZeroIfNegligible(c_, mvgrid::KIND_X);
        const auto term = [&](const mvstring& name, double centre) {
            // The minus sign is joined to the number whatever its sign; TidyMathText gets the
            // finished text below.
            return centre == 0.0 ? name
                                 : mvstring(u"(") + name + mvstring(u"-") + number(centre) + mvstring(u")");
        };
        // The right side is the square of the radius, built from the rounded values so that it
        // agrees with the centre shown.
        text = mvequationstring(term(x, a) + square + mvstring(u"+") + term(y, b) + square + mvstring(u"=") +
                                number(a * a + b * b - c));
        break;
    }
    case STATE_LINE: {
        const double m = Slope();
        // The constant is the y-intercept: through (1, 1) with slope 2 it is 1 - 1 * 2 = -1.
        text = mvequationstring(y + mvstring(u"=") + number(m) + x + mvstring(u"+") +
                                number(points_[0]->GetY() - points_[0]->GetX() * m));
        break;
    }
    case STATE_VERTICAL:
        text = mvequationstring(x + mvstring(u"=") + number(points_[0]->GetX()));
        break;
    default:
        return mvstring::LoadLanguageText(NoCircleStringId) + mvstring(u"  ");
    }
    text.TidyMathText(mvequationstring::TidyAll);
    return text;
}

// Comparisons are exact: points that fix no circle give state 0, points on
// one line the line.
void mvcirclefromthreepointsobject::Recalculate() {
    mvlabelledaxisobject::Recalculate();
    SolveFromPoints();
}

// Attaching places the label beside the circle. A circle just read holds
// its stored centre and state 1, whatever its points give: solved first,
// its label goes where the circle is, not where it was stored.
void mvcirclefromthreepointsobject::SetAxis(mvgrid* grid) {
    SolveFromPoints();
    mvlabelledaxisobject::SetAxis(grid);
}

void mvcirclefromthreepointsobject::SolveFromPoints() {
    // With a slot empty, the state and the coefficients stay as they were last solved or read.
    if (points_[0] == nullptr || points_[1] == nullptr || points_[2] == nullptr) {
        return;
    }
    // Solve writes the coefficients only for a circle, so after any other state they still hold
    // older numbers and must be read together with state_.
    state_ = Solve(points_[0]->GetPoint(), points_[1]->GetPoint(), points_[2]->GetPoint(), a_, b_, c_);
}

int32_t mvcirclefromthreepointsobject::Solve(const mvpoint& p1, const mvpoint& p2, const mvpoint& p3,
                                             double& a, double& b, double& c) {
    const double x1 = p1.x, y1 = p1.y;
    const double x2 = p2.x, y2 = p2.y;
    const double x3 = p3.x, y3 = p3.y;
    // Equal x values are sorted out first because the slopes further down divide by x2 - x1 and x3
    // - x1.
    if (x1 == x2) {
        if (x1 == x3) {
            if (y1 == y2) {
                return STATE_NONE;
            }
            // Three different heights on one x make a vertical line, as with (1, 0), (1, 2), (1,
            // 5). If the third point repeats one of the others, the code falls through to the
            // coincidence test below and ends with STATE_NONE.
            if (y3 != y1 && y3 != y2) {
                return STATE_VERTICAL;
            }
        }
        // Here x3 may differ, but the first two points are the same, so many circles would fit.
        if (y1 == y2) {
            return STATE_NONE;
        }
    }
    if ((x3 == x1 && y3 == y1) || (x3 == x2 && y3 == y2)) {
        return STATE_NONE;
    }
    // The slopes from the first point are compared within a tolerance, so nearly straight points
    // count as a line and not as a huge circle. (0, 0), (1, 1), (2, 2) give slopes 1 and 1. If
    // just one of x2 and x3 equals x1, the points cannot be on one line and the test is skipped.
    if (x1 != x2 && x3 != x1 && std::fabs((y2 - y1) / (x2 - x1) - (y3 - y1) / (x3 - x1)) < CollinearSlopes) {
        return STATE_LINE;
    }
    // Each point on the circle satisfies 2x * a + 2y * b - c = x * x + y * y, which is linear in
    // a, b and c. The three equations are solved by Cramer's rule: d is the determinant of the
    // factors, and each unknown replaces its own column by the sums s1 to s3.
    const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    const double d =
        mvmatrix({2 * x1, 2 * x2, 2 * x3, 2 * y1, 2 * y2, 2 * y3, -1, -1, -1}, 3, 3).Determinant();
    // Guards the divisions below.
    if (d == 0.0) {
        return STATE_NONE;
    }
    // For (0, 0), (2, 0), (0, 2) the sums are 0, 4, 4 and d is -16; the determinants -16, -16 and
    // 0 give a = 1, b = 1, c = 0, so the radius is the square root of 2.
    a = mvmatrix({s1, s2, s3, 2 * y1, 2 * y2, 2 * y3, -1, -1, -1}, 3, 3).Determinant() / d;
    b = mvmatrix({2 * x1, 2 * x2, 2 * x3, s1, s2, s3, -1, -1, -1}, 3, 3).Determinant() / d;
    c = mvmatrix({2 * x1, 2 * x2, 2 * x3, 2 * y1, 2 * y2, 2 * y3, s1, s2, s3}, 3, 3).Determinant() / d;
    return STATE_CIRCLE;
}

int mvcirclefromthreepointsobject::GetCircle(mvpoint* centre, double* radius) {
    // On a line or without a solution the outputs are left untouched; the caller must look at the
    // result before using them.
    if (state_ != STATE_CIRCLE) {
        return 0;
    }
    *centre = mvpoint(a_, b_, 0.0);
    *radius = GetRadius();
    return 1;
}

// The circle, or the line where the points lie on one, in every drawing
// mode as a circle about a centre is drawn.
void mvcirclefromthreepointsobject::Draw(TDC* dc, int mode, int drawMode) {
    mvlabelledaxisobject::Draw(dc, mode, drawMode);
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr || state_ == STATE_NONE) {
        return;
    }
    const mvgrid& grid = *grid_;
    if (state_ != STATE_CIRCLE) {
        // A line that does not cross the visible range has no ends, and nothing is drawn.
        if (const auto ends = Line().VisibleEnds(grid)) {
            DrawObjectSegments(*dc, *this, grid, {*ends});
        }
        return;
    }
    const double r = GetRadius();
    // The box comes from converting its edges and not the radius, so a grid with different x and y
    // scales gets an ellipse.
    const int left = grid.WorldToPixelX(a_ - r);
    const int top = grid.WorldToPixelY(b_ + r);
    const int right = grid.WorldToPixelX(a_ + r);
    const int bottom = grid.WorldToPixelY(b_ - r);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        // The call needs a corner and a positive size. It starts at bottom with the height top -
        // bottom, which suits a device context where the larger y of the world has the larger
        // device y.
        graphics.DrawEllipse(&pen, left, bottom, right - left, top - bottom);
        return;
    }
    // The pen takes a whole width, so the scaled thickness is cut off: 0.755 becomes 75.
    const TPen pen(colour, mvTruncateToInt(drawOptions_.lineThickness * 100.0));
    dc->SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With R2_NOTXORPEN, drawing the same figure a second time restores what was beneath it. The
    // former mode is kept because the context is used for other drawing afterwards.
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const TPoint start(right, grid.WorldToPixelY(b_));
    // Equal start and end points make Arc draw the whole ellipse.
    dc->Arc(TRect(left, top, right, bottom), start, start);
    if (exclusive) {
        dc->SetROP2(previous);
    }
    // The pen is a local object and has to leave the context before it is destroyed.
    dc->RestorePen();
}

int mvcirclefromthreepointsobject::HitTest(TPoint* point) {
    if (grid_ != nullptr && point != nullptr) {
        const mvgrid& grid = *grid_;
        if (state_ == STATE_CIRCLE && mvcircleobject::HitsCircle(grid, a_, b_, GetRadius(), *point)) {
            return 1;
        }
        if (state_ == STATE_LINE || state_ == STATE_VERTICAL) {
            if (const auto ends = Line().VisibleEnds(grid)) {
                // The ends are converted to pixels because the point to be tested is in pixels.
                const mvline line(grid.WorldToPixelX(ends->first.x), grid.WorldToPixelY(ends->first.y),
                                  grid.WorldToPixelX(ends->second.x), grid.WorldToPixelY(ends->second.y));
                if (line.HitTest(*point) != 0) {
                    return 1;
                }
            }
        }
    }
    // Reached when the curve was missed or could not be tested, so the base class still gets its
    // turn.
    return mvlabelledaxisobject::HitTest(point);
}

int mvcirclefromthreepointsobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    double t = 0.0;
    // The bit is cleared because t is a local start value; left set, the call would evaluate the
    // curve at 0 and ignore the caller's x and y.
    return GetPointParameter(snap, x, y, &t, flags & ~ParameterGiven);
}

// On the lines the parameter runs over minus one full turn to one, covering
// x (state 2) or y (state 3) in that range.
int mvcirclefromthreepointsobject::GetPointParameter(mvgridsnap* snap, double* x, double* y,
                                                     double* parameter, int flags) {
    // In this direction the parameter is the input and x and y are the outputs; without the bit,
    // the nearest place to x and y is sought and the parameter is an output. No snap object is
    // needed here.
    if ((flags & ParameterGiven) != 0) {
        const int first = EvaluateXAt(x, *parameter);
        const int second = EvaluateYAt(y, *parameter);
        return first < 0 ? first : (second < 0 ? second : 0);
    }
    if (snap == nullptr) {
        return mvcircleobject::NoSnap;
    }
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
    }
    const double full = FullTurn();
    // A step that is zero or negative is passed on as 0.
    const double step = snap->thetaStep > 0.0 ? snap->thetaStep : 0.0;
    const double from = state_ == STATE_CIRCLE ? 0.0 : -full;
    // The upper limit lies one step beyond the full turn. In degrees with a step of 15 the circle
    // is sampled over 0 to 375 and a line over -360 to 375.
    mvcircleobject::NearestSample(*this, from, full + step, step, x, y, parameter);
    return 0;
}

int mvcirclefromthreepointsobject::EvaluateXAt(double* out, double t) {
    switch (state_) {
    case STATE_CIRCLE:
        *out = a_ + GetRadius() * std::cos(t * AngleFactor());
        return 0;
    // On a sloping line t is x itself, and EvaluateYAt finds the matching y; on a vertical line
    // the roles are exchanged. Both methods must use the same meaning of t.
    case STATE_LINE:
        *out = t;
        return 0;
    case STATE_VERTICAL:
        *out = points_[0] != nullptr ? points_[0]->GetX() : 0.0;
        return 0;
    default:
        return NoCurve;
    }
}

int mvcirclefromthreepointsobject::EvaluateYAt(double* out, double t) {
    switch (state_) {
    case STATE_CIRCLE:
        *out = b_ + GetRadius() * std::sin(t * AngleFactor());
        return 0;
    // Measured from the first point: for (1, 1) and (3, 5) the slope is 2, and t = 2 gives 1 + (2
    // - 1) * 2 = 3.
    case STATE_LINE:
        *out = points_[0] != nullptr ? points_[0]->GetY() + (t - points_[0]->GetX()) * Slope() : 0.0;
        return 0;
    case STATE_VERTICAL:
        *out = t;
        return 0;
    default:
        return NoCurve;
    }
}

// The circle's tangent; on the lines a central difference over a
// thousandth of the x range, steep where the x step vanishes.
int mvcirclefromthreepointsobject::EvaluateGradient(double* out, double t) {
    if (state_ == STATE_CIRCLE) {
        // The tangent stands a quarter turn ahead of the radius. At 45 degrees the angle is 135
        // degrees and the gradient is -1.
        const double angle = t * AngleFactor() + QuarterTurn;
        // Adding another quarter turn makes a vertical tangent a multiple of a half turn. The
        // comparison with 0 is exact, so an angle that is merely close goes on to tan.
        if (std::fmod(angle + QuarterTurn, mvangles::Pi) == 0.0) {
            *out = mvcircleobject::VerticalGradient;
            // A value has been written even though the result is not 0.
            return -1;
        }
        *out = std::tan(angle);
        return 0;
    }
    if (grid_ == nullptr) {
        return NoCurve;
    }
    const double width = grid_->xMax - grid_->xMin;
    // For a range 20 wide h is 0.02, so the two samples lie 0.04 apart in t.
    const double h = width / GradientSteps;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // The four calls are made in this order before the loop starts. The first result that is not 0
    // is returned, which is also how STATE_NONE ends.
    for (int result : {EvaluateXAt(&x0, t - h), EvaluateYAt(&y0, t - h), EvaluateXAt(&x1, t + h),
                       EvaluateYAt(&y1, t + h)}) {
        if (result != 0) {
            return result;
        }
    }
    const double dx = x1 - x0;
    // The limit shrinks with the grid's precision: width 20 and precision 3 give 0.00002. On a
    // vertical line both x values are equal, so dx is 0 and the steep value is used.
    if (std::fabs(dx) > width / std::pow(10.0, 2 * grid_->precision)) {
        *out = (y1 - y0) / dx;
        return 0;
    }
    *out = SteepGradient;
    return NoCurve;
}

void mvcirclefromthreepointsobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 3) {
        // A parent that is no mvcursor is stored as null, and SolveFromPoints then waits for a
        // proper point.
        points_[index] = dynamic_cast<mvcursor*>(parent);
    }
}

void mvcirclefromthreepointsobject::RemoveParent(mvaxisobject* parent, int) {
    // No early exit, because the same point can stand in more than one slot.
    for (mvcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mvcirclefromthreepointsobject::GetParent(int index) const {
    return index >= 0 && index < 3 ? points_[index] : nullptr;
}

mvstring mvcirclefromthreepointsobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvstring name = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    // The tab separates the curve's own text from what the base class adds about the object.
    return name + GetDescription() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

double mvcirclefromthreepointsobject::GetRadius() const {
    // Follows from c = a * a + b * b - r * r: with a = 1, b = 2 and c = 1 the root of 4 gives 2.
    // The value has a meaning only in STATE_CIRCLE.
    return std::sqrt(a_ * a_ + b_ * b_ - c_);
}

// Helpers

mvstraightline mvcirclefromthreepointsobject::Line() const {
    // Without a first point there is nothing to anchor the line, so a default one is returned.
    if (points_[0] == nullptr) {
        return {};
    }
    if (state_ == STATE_VERTICAL) {
        // A vertical line has no slope as y of x, so it is given as x of y with slope 0 and the
        // constant x.
        return {0.0, points_[0]->GetX(), CURVE_X_OF_Y};
    }
    const double m = Slope();
    return {m, points_[0]->GetY() - points_[0]->GetX() * m, CURVE_Y_OF_X};
}

double mvcirclefromthreepointsobject::Slope() const {
    // Needs the first two points, with different x values. Solve reports STATE_LINE only when x1
    // and x2 differ, so callers should have that state.
    return (points_[1]->GetY() - points_[0]->GetY()) / (points_[1]->GetX() - points_[0]->GetX());
}

double mvcirclefromthreepointsobject::AngleFactor() const {
    // Turns t into radians for sin and cos; without a grid t is taken as radians already.
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? mvangles::DegreesToRadians : 1.0;
}

double mvcirclefromthreepointsobject::FullTurn() const {
    // Must follow the same choice of unit as AngleFactor, or the sampled range would not match one
    // turn.
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? 360.0 : mvangles::FullTurn;
}

// Persistence
//
// Record, version 2: word32 1 and the labelled part (the three points);
// a, b and c as doubles. The state is not stored: the next recalculation
// sets it. Version 1 holds the mvaxisobject part (word32 4 and the part)
// instead of the labelled part, and no label.

void mvcirclefromthreepointsobject::Streamer::Write(opstream& os) const {
    const mvcirclefromthreepointsobject& object = *GetObject();
    // The base part comes first and the coefficients follow in the order a, b, c; Read depends on
    // exactly this order.
    WriteBaseObject<mvlabelledaxisobject>(&object, os);
    os.writeDouble(object.a_);
    os.writeDouble(object.b_);
    os.writeDouble(object.c_);
}

int mvcirclefromthreepointsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcirclefromthreepointsobject& object = *GetObject();
    // The version decides which base part lies in the stream; reading the wrong one would shift
    // the numbers that follow.
    const int base = classVersion >= 2 ? ReadBaseObject<mvlabelledaxisobject>(&object, is)
                                       : ReadBaseObject<mvaxisobject>(&object, is);
    // After a failed base part the coefficients are not read and keep their former values.
    if (base != PS_OK) {
        return is.result();
    }
    if (classVersion < 2) {
        // A version 1 record brings no label, so the one the object may already have is dropped.
        object.DropLabel();
    }
    object.a_ = is.readDouble();
    object.b_ = is.readDouble();
    object.c_ = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvcirclefromthreepointsobject);
REGISTER_OBJECT_TYPE(mvcirclefromthreepointsobject, mvcirclefromthreepointsobject::TypeId);
