/*
 * Answers geometric questions about one plotted branch by sampling EvaluateY, and keeps the life
 * cycle of its computed points. AttachToEquation supplies the grid and constant list that
 * PrepareEvaluator needs before a formula can be evaluated. Prepare plots when no points are held,
 * and Invalidate drops them so that the next Prepare plots again. The line test, extent and
 * gradient take their steps from the grid's ranges, so their answers depend on the page as well as
 * the formula; the inverse rests on the line test. Circle, constants and descriptive text come
 * from the owning equation.
 */
#include "expressions/mvexpression.h"

#include <cmath>
#include <cstdlib>

#include "core/mvequationstring.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvequation.h"
#include "platform/owl/TColor.h"
#include "platform/owl/TDC.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Samples of the straight-line test: the range's ends and quarter points.
constexpr int LineSamples = 5;
// Steps of the derivative of the straight-line test and of the gradient,
// as fractions of the page's x range.
constexpr double LineStepFraction = 1.0 / 1000.0;
constexpr double GradientStepFraction = 1.0 / 10000.0;
// Samples of GetExtent over the independent range.
constexpr double ExtentSteps = 100.0;

// Only negative codes count as failure here; GetExtent and SumSquaredResiduals are stricter and
// use a value only when its code is 0.
bool Failed(int code) {
    return code < 0;
}

// Logical units per device pixel along one axis (at least 1).
int LogicalPerPixel(LONG windowExtent, LONG viewportExtent) {
    // The sign is dropped because an axis may run upwards. A window of 1000 units over 250 pixels
    // gives 4; a window smaller than its viewport divides to 0 and is raised to 1.
    const LONG units = viewportExtent != 0 ? std::labs(windowExtent / viewportExtent) : 1;
    return units != 0 ? static_cast<int>(units) : 1;
}

// Selects a GDI object for a scope and deletes it after putting back the
// one it replaced.
template <mvgdihandle Handle> class ScopedGdiObject {
public:
    ScopedGdiObject(HDC dc, Handle object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
    ~ScopedGdiObject() {
        // The old object must go back first: GDI does not delete a pen or brush while it is
        // selected into a device context.
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    // A copy would restore and delete the same handle a second time.
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

private:
    HDC dc_;
    Handle object_;
    HGDIOBJ previous_;
};

} // namespace

// Construction.

mvexpression::mvexpression() : xName_(u"x"), yName_(u"y") {
    functionNames.LoadLocalisedNames();
}

mvexpression::mvexpression(mvequation* owner, const mvstring& branchText) : mvexpression() {
    equation = owner;
    SetText(branchText);
}

mvexpression::mvexpression(StreamableInit) : mvaxisobject(streamableInit) {
    functionNames.LoadLocalisedNames();
}

mvexpression::~mvexpression() {
    Refresh();
}

// Overridden operations, in slot order.

int mvexpression::GetStraightLine(double* m, double* c) {
    const int result = MeasureStraightLine(m, c);
    recordStamp_.Set(flags_, result == 1 ? flags_ | FLAG_STRAIGHT_LINE : flags_ & ~FLAG_STRAIGHT_LINE);
    return result;
}

// 1 when the branch is a straight line over its range, with its slope and
// intercept.
int mvexpression::MeasureStraightLine(double* m, double* c) {
    double from = 0.0;
    double to = 0.0;
    if (!GetIndependentRange(from, to)) {
        return 0;
    }
    // The step comes from the x range even when the branch is x=f(y). The end samples also
    // evaluate h outside the range, so a branch undefined just beyond the page edge fails the
    // test.
    const double h = (grid_->xMax - grid_->xMin) * LineStepFraction;
    const double quarter = (to - from) / 4.0;
    double u = from;
    // For y = 2x + 1 on -10 to 10, h is 0.02 and the samples are -10, -5, 0, 5 and 10; the first
    // gives slope 2 and intercept -19 + 20 = 1, and the others must agree within LineTolerance.
    for (int sample = 0; sample < LineSamples; ++sample, u += quarter) {
        double w = 0.0;
        double below = 0.0;
        double above = 0.0;
        if (Failed(EvaluateY(&w, u)) || Failed(EvaluateY(&below, u - h)) ||
            Failed(EvaluateY(&above, u + h))) {
            return 0;
        }
        // Each sample is compared with the one before, not with the first. The outputs double as
        // working storage, so they are overwritten even when the result is 0.
        const double previousM = *m;
        const double previousC = *c;
        *m = (above - below) / (2.0 * h);
        *c = *m <= VerticalSlope ? w - *m * u : VerticalSlope;
        if (sample > 0 &&
            (std::fabs(*m - previousM) > LineTolerance || std::fabs(*c - previousC) > LineTolerance)) {
            return 0;
        }
    }
    return 1;
}

int mvexpression::GetCircle(mvpoint* centre, double* radius) {
    return equation != nullptr ? equation->GetCircle(centre, radius) : 0;
}

// A failed first sample leaves the caller's values as the starting bounds.
void mvexpression::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    double from = 0.0;
    double to = 0.0;
    if (!GetIndependentRange(from, to)) {
        return;
    }
    // Only the dependent pair of bounds is written; the pair for the independent axis stays as the
    // caller passed it.
    const bool yOfX = GetCurveKind() == CURVE_Y_OF_X;
    double* low = yOfX ? yFrom : xFrom;
    double* high = yOfX ? yTo : xTo;
    const double step = (to - from) / ExtentSteps;
    bool first = true;
    for (double u = from; u <= to; u += step) {
        double v = 0.0;
        if (EvaluateY(&v, u) == 0) {
            if (first || v < *low) {
                *low = v;
            }
            if (first || v > *high) {
                *high = v;
            }
        }
        first = false;
        // An empty range, or one too narrow for the step to move on.
        if (!(u + step > u)) {
            break;
        }
    }
}

int mvexpression::Prepare(int flags) {
    // A Plot result below 1 is returned at once, without reaching the base class. A Plot that
    // leaves points null is called again at the next Prepare.
    if (points == nullptr) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvexpression::Invalidate(int flags) {
    // Points and count are cleared together, so the count never outlives the array it describes.
    points.reset();
    pointCount = 0;
    return mvaxisobject::Invalidate(flags);
}

void mvexpression::GetConstants(mvconstantlist& list) {
    if (equation != nullptr) {
        equation->GetConstants(list);
    }
}

int mvexpression::EvaluateXAt(double* out, double value) {
    double m = 0.0;
    double c = 0.0;
    // Repeats the whole line test on each call, which also refreshes FLAG_STRAIGHT_LINE. With
    // slope 2 and intercept 1, the value 7 gives (7 - 1) / 2 = 3.
    if (GetStraightLine(&m, &c) == 0) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // A level line has no single inverse, and dividing by its slope would be a division by zero.
    if (m == 0.0) {
        *out = mvexpressionresults::LargestValue;
        return mvexpressionresults::EvaluateInfinite;
    }
    *out = (value - c) / m;
    return mvexpressionresults::EvaluateOk;
}

int mvexpression::EvaluateGradient(double* out, double u) {
    if (grid_ == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // Central difference: on a range of 20, h is 0.002, and u² at 3 gives (9.012004 - 8.988004) /
    // 0.004 = 6. If either sample fails, the output is left alone.
    const double h = (grid_->xMax - grid_->xMin) * GradientStepFraction;
    double below = 0.0;
    double above = 0.0;
    const int first = EvaluateY(&below, u - h);
    if (first < 0) {
        return first;
    }
    const int second = EvaluateY(&above, u + h);
    if (second >= 0) {
        *out = (above - below) / (2.0 * h);
    }
    return second;
}

mvstring mvexpression::GetDetailsText(int flags) {
    if (equation == nullptr) {
        return mvstring();
    }
    mvstring details;
    if ((flags & DETAILS_WITHOUT_NAME) == 0) {
        details = GetName() + mvstring(u": ");
    }
    // MathML is returned by itself: the name prefix built above is discarded, and no label or base
    // text follows.
    if ((flags & DETAILS_MATHML) != 0) {
        return equation->GetMathML();
    }
    const mvstring typed = equation->GetDescription();
    const mvstring tab(u"\t");
    details += typed + tab + GetLabel() + tab;
    if ((flags & DETAILS_CONSTANTS) != 0) {
        mvequationstring f;
        mvequationstring g;
        equation->GetFunctionDefinitions(f, g);
        const mvstring lineEnd(u"\r\n");
        if (typed.Find(mvstring(u"f("), 0) >= 0) {
            details += lineEnd + mvstring(u"f(x) = ") + f;
        }
        // Each "log(" also contains "g(", so only a surplus counts: "log(x)" gives 1 against 1 and
        // no line, "log(x)+g(x)" gives 2 against 1 and shows g.
        if (typed.CountOccurrences(mvstring(u"g(")) > typed.CountOccurrences(mvstring(u"log("))) {
            details += lineEnd + mvstring(u"g(x) = ") + g;
        }
    }
    return details + mvaxisobject::GetDetailsText(flags);
}

// New operations, in slot order.

void mvexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) {
    // Either pointer missing leaves the branch wholly unchanged, never half attached.
    if (grid == nullptr || list == nullptr) {
        return;
    }
    SetAxis(grid);
    constants = list;
    recordStamp_.Set(trigCode_, code);
    recordStamp_.Set(curveKind_, kind);
}

// Writes nothing to the output, so the returned 0 does not mean that a value is there.
int mvexpression::EvaluateXY(double*, double, double) {
    return 0;
}

void mvexpression::EvaluateYMany(const double* xs, int count, double* values, int* codes) {
    for (int i = 0; i < count; ++i) {
        codes[i] = EvaluateY(&values[i], xs[i]);
    }
}

int mvexpression::PrepareEvaluator() {
    // The constant list stays null until it is attached, so this has to follow AttachToEquation.
    if (grid_ == nullptr || constants == nullptr) {
        return 0;
    }
    evaluator.SetConstantList(constants);
    evaluator.SetAngleMode(grid_->angleUnit, false);
    return 1;
}

int mvexpression::SetConstantValue(const mvstring& constantName, double newValue) {
    return evaluator.SetConstantValue(constantName, newValue);
}

void mvexpression::SetVariableNames(const mvstring& newXName, const mvstring& newYName) {
    recordStamp_.Set(xName_, newXName);
    recordStamp_.Set(yName_, newYName);
}

// Further operations.

// Points are the free points of the list that give a position.
double mvexpression::SumSquaredResiduals(const mvdoublelist& pointList) {
    double sum = 0.0;
    mvdoublelistinstance* instance = pointList.GetInstance();
    for (instance->MoveTo(0); !instance->IsAtEnd(); instance->MoveNext()) {
        auto* point = dynamic_cast<mvaxisobject*>(instance->GetCurrent());
        double x = 0.0;
        double y = 0.0;
        double fx = 0.0;
        // On y = 2x + 1 the point (1, 5) adds (5 - 3)² = 4. Skipped points add nothing, so a list
        // without usable points gives 0, just like a perfect fit.
        if (point != nullptr && point->GetTypeId() == TYPE_FREE_POINT && point->GetPosition(&x, &y) == 1 &&
            EvaluateY(&fx, x) == 0) {
            sum += (y - fx) * (y - fx);
        }
    }
    return sum;
}

void mvexpression::DrawPointMarker(TDC& dc, TPoint& point, bool highlighted) {
    DrawSquareMarker(dc, point, highlighted ? TColor::LtRed : TColor::Black,
                     drawOptions_.drawingMode == DrawingModeXor);
}

void mvexpression::DrawSquareMarker(TDC& dc, TPoint& point, COLORREF colour, bool exclusive) {
    const HDC handle = dc.GetHDC();
    // Under R2_NOTXORPEN, drawing the same square twice restores the pixels beneath, which lets a
    // marker be erased by repeating it.
    const int previousMode = exclusive ? SetROP2(handle, R2_NOTXORPEN) : 0;
    {
        // Pen and brush share the colour so that outline and fill form one solid block. The inner
        // scope puts both back before the drawing mode is restored.
        const ScopedGdiObject pen(handle, CreatePen(PS_SOLID, 1, colour));
        const ScopedGdiObject brush(handle, CreateSolidBrush(colour));
        // Snapped to the device grid, so that the square is whole pixels.
        LPtoDP(handle, &point, 1);
        DPtoLP(handle, &point, 1);
        SIZE window{};
        SIZE viewport{};
        GetWindowExtEx(handle, &window);
        GetViewportExtEx(handle, &viewport);
        const int sx = LogicalPerPixel(window.cx, viewport.cx);
        const int sy = LogicalPerPixel(window.cy, viewport.cy);
        // At 4 units per pixel the square runs from x - 8 to x + 12: 20 units, or five pixels, as
        // Rectangle leaves out its right and bottom edges.
        Rectangle(handle, point.x - 2 * sx, point.y + 2 * sy, point.x + 3 * sx, point.y - 3 * sy);
    }
    if (exclusive) {
        SetROP2(handle, previousMode);
    }
}

void mvexpression::ShowStatusText(const mvstring& message, bool updateNow) {
    mvapplicationlink* application = mvapplicationlink::Get();
    if (application == nullptr) {
        return;
    }
    // Variable names in the message are localised only for a right-to-left interface; otherwise
    // the text passes unchanged.
    application->ShowStatusText(
        IsRightToLeftInterface() ? functionNames.LocaliseVariableNames(message) : message, updateNow);
}

// Helpers.

bool mvexpression::GetIndependentRange(double& from, double& to) const {
    if (grid_ == nullptr) {
        return false;
    }
    switch (GetCurveKind()) {
    case CURVE_Y_OF_X:
        from = grid_->xMin;
        to = grid_->xMax;
        return true;
    case CURVE_X_OF_Y:
        from = grid_->yMin;
        to = grid_->yMax;
        return true;
    // For other curve kinds the line test then gives 0 and GetExtent leaves all its bounds
    // untouched.
    default:
        return false;
    }
}
