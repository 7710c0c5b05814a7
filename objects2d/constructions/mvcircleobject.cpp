/*
 * Draws, hit-tests, samples, animates and stores a circle or arc about a centre point. Drawing,
 * evaluation and the equation share one radius, which UpdateRadius refreshes from the parent
 * objects on Recalculate and SetAxis, and which a typed text replaces in the variant without such
 * parents. Start, sweep and their steps are held in radians, while the curve parameter and the
 * window's texts use the page's angle unit, so AngleFactor stands at each crossing between the
 * two. The animation calls take a number that Parameter turns into a value and its step. The
 * streamer at the end must read the parts in the order it writes them.
 */
#include "objects2d/constructions/mvcircleobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvevaluator.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Flag of GetPointParameter: the snap is switched to angle mode before its step is read.
constexpr int SnapFirst = 0x1;
// Flag of GetPointParameter: t is an input and only the place is wanted, so no search is made.
constexpr int ParameterGiven = 0x2;
constexpr double QuarterTurn = 1.570796327;
// Samples of a nearest-point search: beyond this many the step is widened.
constexpr double MaxSamples = 250000;

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// The chord from a to b passes within tolerance of the point: inside the
// chord's box grown by the tolerance, and near its line.
bool ChordPasses(double ax, double ay, double bx, double by, const TPoint& point, double tolerance) {
    // Both ends can land on the same logical unit when the curve is tiny. Such a chord has no
    // direction and would divide by zero below, so it counts as a miss.
    const double length = Distance(ax, ay, bx, by);
    if (length == 0.0) {
        return false;
    }
    const double px = point.x;
    const double py = point.y;
    // The distance below is to the endless line through a and b; without this box, points far
    // beyond either end would count as hits.
    if (px < std::min(ax, bx) - tolerance || px > std::max(ax, bx) + tolerance ||
        py < std::min(ay, by) - tolerance || py > std::max(ay, by) + tolerance) {
        return false;
    }
    // The cross product over the length is the perpendicular distance: for a (0,0), b (10,0) and
    // the point (4,3) it is |-30| / 10 = 3.
    return std::fabs((ay - py) * (bx - ax) - (ax - px) * (by - ay)) / length <= tolerance;
}

} // namespace

// Construction

mvcircleobject::mvcircleobject() {
    curveKind_ = CURVE_PARAMETRIC;
    flags_ |= FLAG_CIRCLE | FLAG_ANIMATABLE;
}

// Members start from their in-class defaults and Streamer::Read then fills in what the record
// holds; the arc stays a full turn unless an undo snapshot supplies another.
mvcircleobject::mvcircleobject(StreamableInit) : mvlabelledaxisobject(streamableInit) {}

mvcircleobject::~mvcircleobject() = default;

// Overridden operations

mvstring mvcircleobject::GetName() const {
    return Text(NameStringId);
}

void mvcircleobject::Recalculate() {
    mvlabelledaxisobject::Recalculate();
    if (centre_ != nullptr) {
        UpdateRadius();
    }
}

int mvcircleobject::Edit(TWindow* parent, mvstring&) {
    // In the other variants the radius follows from the parents, so there is no text to edit.
    if (constructionVariant_ != RADIUS_TYPED) {
        return IDCANCEL;
    }
    // The dialog works on a copy, so cancelling leaves the radius text as it was.
    mvequationstring text(radius_.text);
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(Text(EnterRadiusStringId).GetText());
    dialog.SetLabels(Text(RadiusStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetRadiusText(text);
    }
    return result;
}

void mvcircleobject::SetAxis(mvgrid* grid) {
    UpdateRadius();
    mvlabelledaxisobject::SetAxis(grid);
}

// Always answers 1. Without a centre point *centre is left as the caller had it, while the radius
// is still given.
int mvcircleobject::GetCircle(mvpoint* centre, double* radius) {
    if (centre_ != nullptr) {
        *centre = mvpoint(CentreX(), CentreY(), 0.0);
    }
    *radius = radius_.GetValue();
    return 1;
}

// The arc runs from the start through the sweep, counter-clockwise on the
// page as t grows; a full turn is the whole circle.
void mvcircleobject::Draw(TDC* dc, int mode, int drawMode) {
    // The base class draws first, even when the checks below then leave the circle itself undrawn.
    mvlabelledaxisobject::Draw(dc, mode, drawMode);
    if (dc == nullptr || dc->GetHDC() == nullptr || centre_ == nullptr || grid_ == nullptr) {
        return;
    }
    const mvgrid& grid = *grid_;
    const double cx = CentreX();
    const double cy = CentreY();
    const double r = radius_.GetValue();
    const int left = grid.WorldToPixelX(cx - r);
    const int top = grid.WorldToPixelY(cy + r);
    const int right = grid.WorldToPixelX(cx + r);
    const int bottom = grid.WorldToPixelY(cy - r);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const double start = start_.GetValue();
    const double sweep = sweep_.GetValue();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        // The box is built from min and abs because GDI+ wants a positive width and height, while
        // a negative radius swaps the edges. GDI+ takes degrees, so the stored radians are
        // divided: a sweep of π/2 becomes 90.
        graphics.DrawArc(&pen, std::min(left, right), std::min(top, bottom), std::abs(right - left),
                         std::abs(top - bottom),
                         static_cast<Gdiplus::REAL>(start / mvangles::DegreesToRadians),
                         static_cast<Gdiplus::REAL>(sweep / mvangles::DegreesToRadians));
        return;
    }
    const TPen pen(colour, mvTruncateToInt(drawOptions_.lineThickness * 100.0));
    dc->SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With R2_NOTXORPEN a second identical drawing restores the pixels under the first. The
    // previous mode is kept so it can be put back for whatever draws on this DC next.
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    // GDI's Arc takes two points instead of angles. After a full turn both fall on the same place,
    // which GDI draws as the complete ellipse.
    const TPoint from(grid.WorldToPixelX(cx + r * std::cos(start)),
                      grid.WorldToPixelY(cy + r * std::sin(start)));
    const TPoint to(grid.WorldToPixelX(cx + r * std::cos(start + sweep)),
                    grid.WorldToPixelY(cy + r * std::sin(start + sweep)));
    dc->Arc(TRect(left, top, right, bottom), from, to);
    if (exclusive) {
        dc->SetROP2(previous);
    }
    // The pen must be out of the DC before the local TPen is destroyed at the end of the method.
    dc->RestorePen();
}

// The whole circle is tested, not only the drawn arc.
int mvcircleobject::HitTest(TPoint* point) {
    if (grid_ != nullptr && point != nullptr && centre_ != nullptr &&
        HitsCircle(*grid_, CentreX(), CentreY(), radius_.GetValue(), *point)) {
        return 1;
    }
    return mvlabelledaxisobject::HitTest(point);
}

// Distance in logical units from the point to the whole circle, not only the drawn arc; -1 when
// there is nothing to measure.
double mvcircleobject::DistanceFrom(TPoint* point) {
    if (grid_ == nullptr || centre_ == nullptr || point == nullptr) {
        return -1.0;
    }
    const double x = grid_->PixelToWorldX(point->x);
    const double y = grid_->PixelToWorldY(point->y);
    const double cx = CentreX();
    const double cy = CentreY();
    const double away = Distance(cx, cy, x, y);
    const double r = std::fabs(radius_.GetValue());
    // Scales the direction from the centre to the point to length r: centre (0,0), r = 2 and the
    // point (3,4) give away = 5 and the nearest place (1.2, 1.6). At the centre itself there is no
    // direction, so the place at angle 0 is taken, which also avoids dividing by zero.
    const double nx = away > 0 ? cx + r * (x - cx) / away : cx + r;
    const double ny = away > 0 ? cy + r * (y - cy) / away : cy;
    return Distance(grid_->WorldToPixelX(nx), grid_->WorldToPixelY(ny), point->x, point->y);
}

int mvcircleobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    double t = 0.0;
    // The flag is cleared because t here is a local 0, not a caller's value; left set, it would
    // put each point at angle 0. The t that is found is dropped.
    return GetPointParameter(snap, x, y, &t, flags & ~ParameterGiven);
}

// The nearest of the samples spaced by the snap's angle step, the last one
// the full turn itself; a later sample wins only when strictly nearer.
int mvcircleobject::GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) {
    // Places the point at the given t. No snap is needed, and the first negative result, if there
    // is one, is passed on.
    if ((flags & ParameterGiven) != 0) {
        const int first = EvaluateXAt(x, *parameter);
        const int second = EvaluateYAt(y, *parameter);
        return first < 0 ? first : (second < 0 ? second : 0);
    }
    if (snap == nullptr) {
        return NoSnap;
    }
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
    }
    // The upper end is exclusive in NearestSample, hence the extra step: on a degree page with
    // step 15 the range runs to 375 and the samples are 0, 15, ... 360. A step that is not
    // positive is passed as 0, which NearestSample replaces.
    const double full = FullTurn();
    const double step = snap->thetaStep > 0.0 ? snap->thetaStep : 0.0;
    NearestSample(*this, 0.0, full + step, step, x, y, parameter);
    return 0;
}

void mvcircleobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // Only constants that the radius text uses matter here; a change to another name costs no
    // redraw.
    if (constants_.Find(name) == nullptr) {
        return;
    }
    // The text is evaluated again first, so that Recalculate already works with the new radius.
    radius_.EvaluateIfTextual();
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvcircleobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

// Here t is in the page's angle unit and is not held to the arc. With centre x = 1, radius 2 and t
// = 60 on a degree page, x = 1 + 2 · 0.5 = 2.
int mvcircleobject::EvaluateXAt(double* out, double t) {
    *out = CentreX() + radius_.GetValue() * std::cos(t * AngleFactor());
    return 0;
}

int mvcircleobject::EvaluateYAt(double* out, double t) {
    *out = CentreY() + radius_.GetValue() * std::sin(t * AngleFactor());
    return 0;
}

int mvcircleobject::EvaluateGradient(double* out, double t) {
    // The tangent runs a quarter turn ahead of the radius, and its tan is the slope: at 45 degrees
    // the direction is 135 degrees and the gradient about -1.
    const double angle = t * AngleFactor() + QuarterTurn;
    // A vertical direction plus another quarter turn is a multiple of a half turn. The comparison
    // with 0 is exact, so directions merely close to vertical get the large finite value of tan.
    if (std::fmod(angle + QuarterTurn, mvangles::Pi) == 0.0) {
        *out = VerticalGradient;
        return -1;
    }
    *out = std::tan(angle);
    return 0;
}

int mvcircleobject::EditAnimation(TWindow* window, mvstring&) {
    // FillTransfer formats through the grid without checking it, so the page must be there first.
    if (grid_ == nullptr) {
        return 0;
    }
    // The texts are filled before the window can be made, because it is handed a pointer to
    // transfer_.
    FillTransfer();
    if (window_.Ensure([this] { return MakeWindow(); }) == nullptr) {
        return 0;
    }
    return window_.Show(window);
}

// The current parameter's step from the window's step text, typed in the
// page's angle unit for an angle; a typed radius also takes the value text.
void mvcircleobject::ApplyAnimationTexts() {
    const int index = window_.Get() != nullptr ? window_.Get()->GetCurrentIndex() : 0;
    double* step = nullptr;
    mvevaluatedparameter* parameter = Parameter(index, &step);
    if (parameter == nullptr) {
        return;
    }
    if (parameter == &radius_ && !transfer_.valueText.IsEmpty()) {
        radius_.SetText(transfer_.valueText);
    }
    double typed = 0.0;
    // Text that gives no number leaves the step alone. Angles are turned into radians here: 5
    // typed on a degree page is stored as about 0.0873.
    if (EvaluateTypedNumber(transfer_.stepText, typed)) {
        *step = parameter == &radius_ ? typed : typed * AngleFactor();
    }
}

void mvcircleobject::AdjustStep(TWindow* window, int action, double value, int index) {
    double* step = nullptr;
    mvevaluatedparameter* parameter = Parameter(index, &step);
    if (parameter == nullptr) {
        return;
    }
    ChangeOnPage(*this, window, true, [&] {
        // When StepParameterValue does not handle the action, the typed texts are taken instead.
        // ApplyAnimationTexts goes by the window's current parameter, not by index.
        if (!StepParameterValue(*parameter, *step, action, value)) {
            ApplyAnimationTexts();
        }
        // Repeated steps leave rounding residue: 0.3 less 0.1 three times is about -2.8e-17, not
        // 0.
        ZeroNegligibleValues(grid_, {&radius_, &start_, &sweep_});
    });
}

// Gives the stored value, so angles come in radians whatever the page's unit; a number without a
// parameter gives 0.
double mvcircleobject::GetValue(int index) {
    double* step = nullptr;
    const mvevaluatedparameter* parameter = Parameter(index, &step);
    return parameter != nullptr ? parameter->GetValue() : 0.0;
}

double mvcircleobject::GetAltValue(int index) {
    double* step = nullptr;
    return Parameter(index, &step) != nullptr ? *step : 0.0;
}

int mvcircleobject::GetParameterFlags(int index) {
    double* step = nullptr;
    const mvevaluatedparameter* parameter = Parameter(index, &step);
    return parameter != nullptr && parameter != &radius_ ? PARAMETER_ANGLE : 0;
}

// The variant must be set before the parents, since it decides what index 1 means. An object of
// the wrong type casts to null and so empties the slot. The radius is not updated here but on the
// next Recalculate or SetAxis.
void mvcircleobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        centre_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1 && constructionVariant_ == RADIUS_TO_POINT) {
        radiusPoint_ = dynamic_cast<mvcursor*>(parent);
    } else if (index == 1 && constructionVariant_ == RADIUS_OF_LINE) {
        radiusLine_ = dynamic_cast<mvlinefromtwopointsobject*>(parent);
    }
}

// Parents are matched by pointer and the index is ignored, so a point serving as both centre and
// radius point leaves both slots at once.
void mvcircleobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    if (parent == centre_) {
        centre_ = nullptr;
    }
    if (parent == radiusPoint_) {
        radiusPoint_ = nullptr;
    }
    if (parent == radiusLine_) {
        radiusLine_ = nullptr;
    }
}

// The parent count is 2 in each variant, so callers must expect null here: a typed radius has
// nothing at index 1.
mvaxisobject* mvcircleobject::GetParent(int index) const {
    if (index == 0) {
        return centre_;
    }
    if (index == 1 && constructionVariant_ == RADIUS_TO_POINT) {
        return radiusPoint_;
    }
    if (index == 1 && constructionVariant_ == RADIUS_OF_LINE) {
        return radiusLine_;
    }
    return nullptr;
}

mvstring mvcircleobject::GetDescription() const {
    return EquationText(IsRightToLeftInterface());
}

mvstring mvcircleobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    // The letters follow the caller's flag, whereas GetDescription follows the interface language.
    return DetailsPrefix(GetName(), flags) + EquationText((flags & DETAILS_RIGHT_TO_LEFT) != 0) +
           mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

// (x-a)²+(y-b)²=r², a centre coordinate of 0 leaving its bracket out;
// empty without a page.
mvstring mvcircleobject::EquationText(bool arabic) const {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    // The Arabic form sets the superscript between right-to-left marks, so that it keeps its place
    // in right-to-left text.
    const mvstring square(arabic ? u"\u200F\u00B2\u200F" : u"\u00B2");
    // Rounding residue is cleared first, because term drops its bracket only for an exact 0.
    const double a = grid.ZeroIfNegligible(CentreX(), mvgrid::KIND_X);
    const double b = grid.ZeroIfNegligible(CentreY(), mvgrid::KIND_X);
    const double r = grid.ZeroIfNegligible(radius_.GetValue(), mvgrid::KIND_X);
    const auto term = [&](const mvstring& name, double centre) {
        return centre == 0.0 ? name
                             : mvstring(u"(") + name + mvstring(u"-") + mvstring(centre, grid.precision) +
                                   mvstring(u")");
    };
    // The radius is shown as a square and not multiplied out: centre (2,0) and radius 3 build
    // (x-2)²+y²=3².
    mvequationstring text(term(x, a) + square + mvstring(u"+") + term(y, b) + square + mvstring(u"=") +
                          mvstring(r, grid.precision) + square);
    text.TidyMathText(mvequationstring::TidyAll);
    return text;
}

bool mvcircleobject::HitsCircle(const mvgrid& grid, double cx, double cy, double r, const TPoint& point) {
    // Here t is in radians whatever the page's unit, unlike in EvaluateXAt.
    return HitsClosedCurve(
        grid,
        [cx, cy, r](double t, double* x, double* y) {
            *x = cx + r * std::cos(t);
            *y = cy + r * std::sin(t);
        },
        point);
}

bool mvcircleobject::HitsClosedCurve(const mvgrid& grid, const CurvePoint& pointAt, const TPoint& point) {
    const double tolerance = mvstraightline::HitPixels * grid.GetXPixelExact();
    // With 100 chords each spans 3.6 degrees. A chord strays from the circle by about 0.0005 of
    // the radius, so by half a unit at a radius of 1,000 logical units.
    const double step = mvangles::FullTurn / HitChords;
    // The chords are compared after mapping to logical units, so the tolerance looks the same on
    // screen even when the two axes have different scales.
    const auto logical = [&](double t, double* px, double* py) {
        double x = 0.0;
        double y = 0.0;
        pointAt(t, &x, &y);
        *px = grid.WorldToPixelX(x);
        *py = grid.WorldToPixelY(y);
    };
    for (int chord = 0; chord < HitChords; ++chord) {
        const double t = chord * step;
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        logical(t, &ax, &ay);
        logical(t + step, &bx, &by);
        if (ChordPasses(ax, ay, bx, by, point, tolerance)) {
            return true;
        }
    }
    return false;
}

void mvcircleobject::NearestSample(mvaxisobject& curve, double from, double to, double step, double* x,
                                   double* y, double* t) {
    // Written as a negation so that NaN is caught along with 0 and negative steps. Over 360
    // degrees a step of 0.001 would take 360,000 samples, so it becomes 360 / 250,000 = 0.00144.
    if (!(step > 0.0) || (to - from) / step > MaxSamples) {
        step = (to - from) / MaxSamples;
    }
    double nearest = 0.0;
    // The results start from the caller's place: if the range is empty or no sample has a value, x
    // and y stay as they were and t is from.
    double bestX = *x;
    double bestY = *y;
    double bestT = from;
    bool found = false;
    for (int64_t k = 0;; ++k) {
        // Multiplying instead of adding up the step keeps rounding errors from piling up, which
        // could gain or lose a sample at the end.
        const double sample = from + static_cast<double>(k) * step;
        if (!(sample < to)) {
            break;
        }
        double sx = 0.0;
        double sy = 0.0;
        // A negative answer means the curve has no point there, so the sample is passed over and
        // the search goes on.
        if (curve.EvaluateXAt(&sx, sample) < 0 || curve.EvaluateYAt(&sy, sample) < 0) {
            continue;
        }
        // *x and *y must still hold the place asked about during the whole search; that is why the
        // best sample is kept apart and written back only after the loop.
        const double d = Distance(sx, sy, *x, *y);
        if (!found || d < nearest) {
            found = true;
            nearest = d;
            bestX = sx;
            bestY = sy;
            bestT = sample;
        }
    }
    *x = bestX;
    *y = bestY;
    *t = bestT;
}

int mvcircleobject::SetRadiusText(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    // Constants are looked for in the internal form of the text, though the parameter below is
    // given the text as typed. When there are some, the list is sorted and set back to its first
    // entry.
    if (constants_.UpdateFromText(typed.GetInternalForm(), mvstring(), true) !=
        mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.MoveTo(0);
    }
    // The list is attached before the text is set, so that names in the new text can be resolved.
    radius_.evaluator.SetConstantList(&constants_);
    return radius_.SetText(text);
}

void mvcircleobject::SetArc(double start, double sweep) {
    // Both angles are taken as given, in radians, without wrapping them into one turn.
    start_.SetValue(start);
    sweep_.SetValue(sweep);
}

// Helpers

void mvcircleobject::UpdateRadius() {
    // A typed radius is never touched here. If the centre, point or line that a variant needs is
    // gone, the last radius stays in force.
    if (centre_ == nullptr) {
        return;
    }
    if (constructionVariant_ == RADIUS_TO_POINT && radiusPoint_ != nullptr) {
        radius_.SetValue(Distance(CentreX(), CentreY(), radiusPoint_->GetX(), radiusPoint_->GetY()));
    } else if (constructionVariant_ == RADIUS_OF_LINE && radiusLine_ != nullptr) {
        const mvpoint first = radiusLine_->GetFirstPoint();
        const mvpoint second = radiusLine_->GetSecondPoint();
        radius_.SetValue(Distance(first.x, first.y, second.x, second.y));
    }
}

mvevaluatedparameter* mvcircleobject::Parameter(int index, double** step) {
    // Without a typed radius the numbers shift by one: 0 is the start, 1 the sweep, and 2 becomes
    // 3, which matches nothing.
    const int number = constructionVariant_ == RADIUS_TYPED ? index : index + 1;
    // Negative numbers are caught before the shift counts; otherwise -1 would become 0 and name
    // the radius in a variant that does not offer it. *step is left unset whenever null is
    // returned.
    switch (index < 0 ? -1 : number) {
    case PARAMETER_RADIUS:
        *step = &radiusStep_;
        return &radius_;
    case PARAMETER_START:
        *step = &startStep_;
        return &start_;
    case PARAMETER_SWEEP:
        *step = &sweepStep_;
        return &sweep_;
    default:
        return nullptr;
    }
}

double mvcircleobject::AngleFactor() const {
    // Multiply by this to turn page units into radians, divide to show stored angles. Without a
    // page the unit is the radian, in step with FullTurn.
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? mvangles::DegreesToRadians : 1.0;
}

double mvcircleobject::FullTurn() const {
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? 360.0 : mvangles::FullTurn;
}

double mvcircleobject::CentreX() const {
    // Without a centre point the circle is evaluated about the origin, so callers need no check of
    // their own.
    return centre_ != nullptr ? centre_->GetX() : 0.0;
}

double mvcircleobject::CentreY() const {
    return centre_ != nullptr ? centre_->GetY() : 0.0;
}

mvmultiparameteranimationdialog* mvcircleobject::MakeWindow() {
    // The window keeps working on transfer_, a member of this object. The parameter count depends
    // on the variant, which must therefore be known before the window is made.
    auto* window = new mvmultiparameteranimationdialog(this, nullptr, &transfer_);
    window->SetParameters(ParameterCount(), grid_ != nullptr ? grid_->angleUnit : mvgrid::RADIANS);
    return window;
}

void mvcircleobject::FillTransfer() {
    // Cleared first, since the names would otherwise be added again each time the window is
    // opened.
    transfer_.letters.Clear();
    mvstring step;
    if (constructionVariant_ == RADIUS_TYPED) {
        transfer_.letters.AddString(Text(RadiusStringId).GetText(), true);
        transfer_.valueText = mvequationstring(radius_.text);
        grid_->FormatCoordinate(step, radiusStep_, mvgrid::KIND_X);
    } else {
        // The value and step shown belong to the first name in the list, here the start angle. The
        // default step of one degree reads 1 on a degree page and about 0.01745 on a radian page.
        grid_->FormatCoordinate(transfer_.valueText, start_.GetValue() / AngleFactor(), mvgrid::KIND_ANGLE);
        grid_->FormatCoordinate(step, startStep_ / AngleFactor(), mvgrid::KIND_ANGLE);
    }
    transfer_.stepText = mvequationstring(step);
    // The names must be added in the order Parameter numbers them, because the window's current
    // index is passed straight to it.
    transfer_.letters.AddString(Text(StartAngleStringId).GetText(), constructionVariant_ != RADIUS_TYPED);
    transfer_.letters.AddString(Text(SweepAngleStringId).GetText());
}

// Persistence
//
// Record, version 5: word32 1 and the labelled part (the variant and the
// parents); the constants (embedded mvconstantlist); the radius (embedded
// mvevaluatedparameter); the "Adjust Parameter" window as its slot stores
// it. Page files keep no arc: a circle read from one is whole. Undo
// snapshots add the start and sweep angles (radians) and the radius, start
// and sweep steps as doubles, so that undoing keeps an arc an arc.
// Older versions (no label):
//   1: word32 4 and the mvaxisobject part; the radius as a double
//   2: the mvaxisobject part; the radius embedded
//   3: the mvaxisobject part; constants; radius
//   4: as 3, then word32 window flag and, when set, an older one-parameter
//      window's record, which is read and dropped

void mvcircleobject::Streamer::Write(opstream& os) const {
    const mvcircleobject& object = *GetObject();
    WriteBaseObject<mvlabelledaxisobject>(&object, os);
    WriteEmbeddedObject(os, object.constants_);
    WriteEmbeddedObject(os, object.radius_);
    object.window_.Write(os);
    // The kind of stream decides: only undo snapshots get the five doubles. Their order must match
    // the reads at the end of Read.
    if (dynamic_cast<const mvundooutstream*>(&os) != nullptr) {
        for (double value : {object.start_.GetValue(), object.sweep_.GetValue(), object.radiusStep_,
                             object.startStep_, object.sweepStep_}) {
            os.writeDouble(value);
        }
    }
}

int mvcircleobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Unknown versions are turned away before anything is read or the object is changed.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcircleobject& object = *GetObject();
    // The base part comes first for a reason: it restores the variant that MakeWindow and
    // Parameter depend on later.
    const int base = classVersion >= 5 ? ReadBaseObject<mvlabelledaxisobject>(&object, is)
                                       : ReadBaseObject<mvaxisobject>(&object, is);
    if (base != PS_OK) {
        return is.result();
    }
    if (classVersion < 5) {
        object.DropLabel();
    }
    if (classVersion >= 3) {
        ReadEmbeddedObject(is, object.constants_);
        // The evaluator needs the constants before the radius is read, as its formula may name
        // them.
        object.radius_.evaluator.SetConstantList(&object.constants_);
    }
    if (classVersion == 1) {
        object.radius_.SetValue(is.readDouble());
    } else {
        ReadEmbeddedObject(is, object.radius_);
    }
    if (classVersion == 4) {
        // Read only to move the stream past the old window's record; the slot is local and goes
        // when this block ends.
        mvanimationwindowslot<mvparameteranimationdialog> older;
        mvequationstringpair texts;
        older.Read(is,
                   [&object, &texts] { return new mvparameteranimationdialog(&object, nullptr, &texts); });
    } else if (classVersion == 5) {
        object.window_.Read(is, [&object] { return object.MakeWindow(); });
    }
    if (classVersion == 5 && dynamic_cast<const mvundoinstream*>(&is) != nullptr && is.good()) {
        const double start = is.readDouble();
        const double sweep = is.readDouble();
        // Braced initialisers are evaluated from left to right, so the three reads happen in the
        // order the steps were written; as function arguments they would have no fixed order.
        const double steps[3] = {is.readDouble(), is.readDouble(), is.readDouble()};
        // All five values are taken or none: a snapshot that ends early leaves the arc and steps
        // at their defaults.
        if (is.good()) {
            object.SetArc(start, sweep);
            object.radiusStep_ = steps[0];
            object.startStep_ = steps[1];
            object.sweepStep_ = steps[2];
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvcircleobject);
REGISTER_OBJECT_TYPE(mvcircleobject, mvcircleobject::TypeId);
