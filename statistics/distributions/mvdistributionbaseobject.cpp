/*
 * Provides what the distribution classes share: mean, deviation and scale count, bars and curves
 * on the grid, tables, description texts, fitting to data and the stream record. EvaluateY
 * supplies the probabilities for bars and tables, and CurveValue supplies the heights of the
 * curve. For continuous distributions Prepare fills samples_ with screen points, drawing and hit
 * testing read them, and Invalidate drops them. They therefore have to be invalidated when the
 * parameters or the grid change. Exclusive-or drawing bypasses that cache and computes the curve
 * afresh from the current parameters.
 */
#include "statistics/distributions/mvdistributionbaseobject.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/mvpageclientdc.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/random.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The generator's values run from 0 to 32767.
constexpr double BaseGeneratorScale = 0.000030517578125; // 1 / 32768
// UniformRandom keeps six decimals by scaling with this, truncating and scaling back.
constexpr double BaseMillionths = 1000000.0;
// 2π as the normal density has always written it.
constexpr double TwoPi = 6.283185308;
// Half the width of an open bar, in world units.
constexpr double BarHalfWidth = 0.125;
// Steps of the sampled curve across the visible x range.
constexpr int SampleSteps = 800;
// Hit tolerance of the curve, in pixels.
constexpr int HitPixels = 5;
// The curve's mode for an ordinary GDI pen; DrawCurve treats any value other than this and
// DrawingModeSmooth as exclusive-or.
constexpr int32_t DrawingModePlain = 0;
// Strings.
constexpr int FitToDataId = 16305;  // "Fit to Data"
constexpr int ScaledById = 16306;   // "Scaled by n"
constexpr int TableTitleId = 16342; // "Table of Values of"
constexpr int OmittedNoteId = 16343;
constexpr int BaseVariableId = 16253; // "r"
// Kind of value of mvgrid::ZeroIfNegligible for probabilities.
constexpr int ValueKind = 1;

// The symbols for one script; MeanAndVarianceText picks a set by the text direction it is asked
// for.
struct letters {
    const char16_t* mu;
    const char16_t* sigma;
    const char16_t* squared;
};
constexpr letters LatinLetters{u"\u03BC", u"\u03C3", u"\u00B2"};
// The last string ends with the invisible right-to-left mark U+200F, which keeps the neutral
// characters after it in right-to-left order.
constexpr letters ArabicLetters{u"\u0645", u"\u0639", u"\uFC22\u200F"};

// Whether the point is within limit of the segment, inside its box grown
// by the tolerances.
bool NearSegment(const TPoint& point, const TPoint& from, const TPoint& to, int tx, int ty, int limit) {
    const double length = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
    // Rejects a segment without length, which would mean a division by zero below; written this
    // way it rejects NaN too.
    if (!(length > 0)) {
        return false;
    }
    // The distance below is measured to the endless line through both points, so this box is what
    // limits the hit to the segment itself.
    if (point.x < std::min(from.x, to.x) - tx || point.x > std::max(from.x, to.x) + tx ||
        point.y < std::min(from.y, to.y) - ty || point.y > std::max(from.y, to.y) + ty) {
        return false;
    }
    // The cross product divided by the length is the distance from the line. For a segment from
    // (0,0) to (10,0) and the point (5,3) it is -30, so the distance is 30 / 10 = 3. Working in
    // doubles avoids integer overflow with large coordinates.
    const double cross = (double(from.y) - point.y) * (double(to.x) - from.x) -
                         (double(to.y) - from.y) * (double(from.x) - point.x);
    return std::fabs(cross) / length <= limit;
}

} // namespace

// Construction

mvdistributionbaseobject::mvdistributionbaseobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvdistributionbaseobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The general answer holds only mean and variance, so the range and step are ignored.
mvstring mvdistributionbaseobject::GetTableOfValues(double /*start*/, double /*end*/, double /*step*/) {
    if (grid_ == nullptr) {
        return {};
    }
    const int precision = grid_->precision;
    return mvstring(u"\u03BC = ") + mvstring(mean_, precision) + mvstring(u"\r\n\u03C3\u00B2 = ") +
           mvstring(standardDeviation_ * standardDeviation_, precision);
}

// New operations

int mvdistributionbaseobject::Prepare(int flags) {
    // The samples are built once and kept until Invalidate. If BuildCurve had to give up, the list
    // is still empty and the next call tries again.
    if (continuous_ != 0 && samples_.empty()) {
        BuildCurve();
    }
    return mvaxisobject::Prepare(flags);
}

int mvdistributionbaseobject::Invalidate(int flags) {
    // The samples hold screen coordinates as well as values, so they are stale after a change of
    // scale as much as after a change of parameters.
    samples_.clear();
    samples_.shrink_to_fit();
    return mvaxisobject::Invalidate(flags);
}

// Only the count matters at this level; mean and deviation are left unchanged.
int mvdistributionbaseobject::FitToData(double /*mean*/, double /*standardDeviation*/, double n) {
    // Converting a double outside the int range is undefined, so NaN, infinities and anything from
    // 2^31 up in size give 0. Fractions are cut: 12.9 becomes 12.
    scaleCount_ = std::isfinite(n) && std::fabs(n) < 2147483648.0 ? static_cast<int32_t>(n) : 0;
    return 1;
}

double mvdistributionbaseobject::GetRandomValue() {
    return 0.0;
}

void mvdistributionbaseobject::SetAnimatedParameter(const mvstring& /*name*/) {}

// Lies as far below the mean as GetRangeMax lies above it. The value is neither rounded nor cut at
// 0; the discrete calculations truncate it to a whole number themselves.
double mvdistributionbaseobject::GetRangeMin() const {
    return mean_ - RangeDeviations * standardDeviation_;
}

double mvdistributionbaseobject::GetRangeMax() const {
    return mean_ + RangeDeviations * standardDeviation_;
}

int mvdistributionbaseobject::GetScaledProbability(double* out, double x) {
    const int code = EvaluateY(out, x);
    // Only a clean evaluation is scaled; with any other code the output stays as EvaluateY left
    // it, and the caller has to check the code.
    if (code == 0) {
        *out *= scaleCount_;
    }
    return code;
}

double mvdistributionbaseobject::NormalDensity(double x) const {
    // A deviation of 0 would divide by zero, so the density is taken as 0 everywhere.
    if (standardDeviation_ == 0.0) {
        return 0.0;
    }
    const double z = (x - mean_) / standardDeviation_;
    // With deviation 1 the density is about 0.3989 at the mean and about 0.2420 one deviation
    // away, where the exponential factor is 0.6065.
    return 1.0 / standardDeviation_ / std::sqrt(TwoPi) * std::exp(-z * z / 2.0);
}

double mvdistributionbaseobject::UniformRandom() {
    // The result is at least 0 and below 1: a generator value of 1 gives 0.00003 and the largest,
    // 32767, gives 0.999969.
    return std::trunc(mvrand() * BaseMillionths * BaseGeneratorScale) / BaseMillionths;
}

// Shared by the classes

std::vector<mvdistributionbaseobject::bar> mvdistributionbaseobject::VisibleBars(int lowest, int highest,
                                                                                 bool scaled) {
    std::vector<bar> bars;
    if (grid_ == nullptr) {
        return bars;
    }
    // Cuts the distribution's range to the visible one. Truncating an xMin of 1.5 gives 1, so a
    // bar just left of the plot may be included; clipping hides it when drawn.
    const int first = std::max(lowest, mvTruncateToInt(grid_->xMin));
    // The floor matters for negative limits: an xMax of -0.5 has to give -1, where truncation
    // alone would give 0.
    const int last = std::min(highest, mvTruncateToInt(std::floor(grid_->xMax)));
    for (int r = first; r <= last && r >= first; ++r) {
        double p = 0.0;
        if (EvaluateY(&p, r) == 0) {
            // Scaling turns a probability into an expected frequency: 0.25 with a count of 40
            // gives a bar of height 10.
            bars.push_back({r, scaled ? p * scaleCount_ : p});
        }
        // Leaves before the increment, so that a last value equal to the largest int does not
        // overflow.
        if (r == last) {
            break;
        }
    }
    return bars;
}

namespace {

// The logical-unit segments of a bar: the line, or the three sides of the
// open bar (left upwards, top, right upwards).
std::vector<std::pair<TPoint, TPoint>> BarSides(const mvgrid& grid, int r, double height, bool open) {
    const int foot = grid.WorldToPixelY(0.0);
    const int top = grid.WorldToPixelY(height);
    if (!open) {
        const int x = grid.WorldToPixelX(r);
        return {{TPoint(x, foot), TPoint(x, top)}};
    }
    // An open bar for r = 3 runs from 2.875 to 3.125. DrawBars relies on the order of the sides
    // and on both uprights running from foot to top.
    const int left = grid.WorldToPixelX(r - BarHalfWidth);
    const int right = grid.WorldToPixelX(r + BarHalfWidth);
    return {{TPoint(left, foot), TPoint(left, top)},
            {TPoint(left, top), TPoint(right, top)},
            {TPoint(right, foot), TPoint(right, top)}};
}

} // namespace

// Draws lines or open bars clipped to the plot area, with GDI+ in smooth mode and with a GDI pen
// otherwise. The caller's clip region is put back at the end.
void mvdistributionbaseobject::DrawBars(TDC* dc, const std::vector<bar>& bars, barshape shape) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const bool open = shape == barshape::OPEN_BAR;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        Gdiplus::Pen pen(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        // GDI+ draws the three sides as separate lines, so square caps are needed to fill the
        // corners where they meet.
        if (open) {
            pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
        }
        for (const bar& b : bars) {
            for (const auto& [from, to] : BarSides(*grid_, b.r, b.height, open)) {
                graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
            }
        }
    } else {
        const LOGBRUSH solid{BS_SOLID, colour, 0};
        const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | (open ? PS_JOIN_MITER : 0);
        const TPen pen(style,
                       static_cast<DWORD>(std::max(0, mvTruncateToInt(drawOptions_.lineThickness * 100.0))),
                       solid);
        dc->SelectObject(pen);
        // LINE_WITHOUT_XOR bars are drawn normally even in exclusive-or mode, so drawing them
        // again does not remove them.
        const bool exclusive =
            drawOptions_.drawingMode == DrawingModeXor && shape != barshape::LINE_WITHOUT_XOR;
        const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
        for (const bar& b : bars) {
            const auto sides = BarSides(*grid_, b.r, b.height, open);
            if (open) {
                // The path goes up the left side, across and down the right side, which is why the
                // third side is taken in reverse. As one polyline its corners are joined and not
                // drawn twice, which exclusive-or would cancel.
                const TPoint path[4] = {sides[0].first, sides[0].second, sides[2].second, sides[2].first};
                dc->Polyline(path, 4);
            } else {
                dc->MoveTo(sides[0].first);
                dc->LineTo(sides[0].second);
            }
        }
        if (exclusive) {
            dc->SetROP2(previous);
        }
        // The pen is about to go out of scope and GDI does not delete a selected pen, so the old
        // one is put back first.
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

int mvdistributionbaseobject::HitBars(const TPoint& point, const std::vector<bar>& bars,
                                      barshape shape) const {
    if (grid_ == nullptr) {
        return 0;
    }
    // Tests the same segments that DrawBars draws, so a click deep inside an open bar, away from
    // its sides, does not count as a hit.
    for (const bar& b : bars) {
        for (const auto& [from, to] : BarSides(*grid_, b.r, b.height, shape == barshape::OPEN_BAR)) {
            if (mvline(from, to).HitTest(point) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

// The sampled curve

void mvdistributionbaseobject::BuildCurve() {
    samples_.clear();
    if (grid_ == nullptr) {
        return;
    }
    const double xMin = grid_->xMin;
    const double xMax = grid_->xMax;
    // The visible range is divided evenly: -4 to 4 gives steps of 0.01.
    const double step = (xMax - xMin) / SampleSteps;
    // Rejects an empty or reversed range, NaN and infinity; samples_ then stays empty and nothing
    // is drawn from it.
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    samples_.reserve(SampleSteps + 2);
    // Takes one point: the value with its result code, and its screen place. A failed evaluation
    // is recorded too, so that SampleRuns can split the curve there.
    const auto sample = [this](double x) {
        mvvalidatedmathscreenvalues record(x, 0.0);
        record.secondCode = CurveValue(&record.second, x);
        record.screenX = grid_->WorldToPixelX(x);
        record.screenY = grid_->WorldToPixelY(record.second);
        return record;
    };
    // Counted steps: a running sum of steps could add a second point at xMax.
    mvvalidatedmathscreenvalues next = sample(xMin);
    // The loop works one point ahead: "next" is already known when a record is judged, since
    // keeping a point depends on both its neighbours.
    for (int i = 0; i <= SampleSteps; ++i) {
        mvvalidatedmathscreenvalues record = next;
        // The last step uses xMax itself, so rounding in the multiplication cannot leave the curve
        // short of the edge.
        next = sample(i + 1 >= SampleSteps ? xMax : std::min(xMin + (i + 1) * step, xMax));
        // A point off the plot is kept only beside a usable neighbour, so that the line still runs
        // out to the plot's edge. With a visible range of 0 to 1 and the values 1.3, 1.2 and 0.9,
        // the first becomes a break while 1.2 stays, because 0.9 is visible.
        if (record.secondCode == 0 && !IsOnPlot(record.second)) {
            const mvvalidatedmathscreenvalues* previous = samples_.empty() ? nullptr : &samples_.back();
            const int low = grid_->WorldToPixelY(grid_->yMin);
            const int high = grid_->WorldToPixelY(grid_->yMax);
            // The previous point also counts as a neighbour when its evaluation failed. Its place
            // is compared in screen units, with min and max because screen y may run against world
            // y.
            const bool previousKeeps =
                previous != nullptr && previous->secondCode != BreakCode &&
                (previous->firstCode < 0 || previous->secondCode < 0 ||
                 (previous->screenY >= std::min(low, high) && previous->screenY <= std::max(low, high)));
            const bool nextKeeps = next.secondCode == 0 && IsOnPlot(next.second);
            if (!previousKeeps && !nextKeeps) {
                record.secondCode = BreakCode;
            }
        }
        samples_.push_back(record);
    }
}

std::vector<std::vector<TPoint>> mvdistributionbaseobject::SampleRuns() const {
    // Starts with one empty run, so that back() is valid from the first point on.
    std::vector<std::vector<TPoint>> runs(1);
    for (const mvvalidatedmathscreenvalues& s : samples_) {
        if (s.firstCode >= 0 && s.secondCode >= 0 && s.firstCode != BreakCode && s.secondCode != BreakCode) {
            runs.back().push_back(TPoint(s.screenX, s.screenY));
        } else if (!runs.back().empty()) {
            // A new run starts only if the current one holds points, so several breaks in a row
            // make a single gap: two good points, two breaks and three good points give runs of 2
            // and 3.
            runs.emplace_back();
        }
    }
    // A lone point makes no line. Dropping such runs also lets the drawing code pass each run on
    // without checking its size.
    std::erase_if(runs, [](const std::vector<TPoint>& run) { return run.size() < 2; });
    return runs;
}

// Computes the curve anew with one segment per device pixel column, so it shows parameters changed
// since the samples were built. The grid has to exist; DrawCurve and HitCurve check that before
// calling.
std::vector<std::pair<TPoint, TPoint>> mvdistributionbaseobject::ColumnSegments(bool withinOnly) {
    std::vector<std::pair<TPoint, TPoint>> segments;
    const int pixel = std::abs(grid_->GetXPixel());
    // A pixel size of 0 would keep the loop below from ever advancing.
    if (pixel <= 0) {
        return segments;
    }
    const int first = grid_->WorldToPixelX(grid_->xMin);
    const int last = grid_->WorldToPixelX(grid_->xMax);
    const auto place = [this](int x, double& y) {
        double density = 0.0;
        const int code = CurveValue(&density, grid_->PixelToWorldX(x));
        y = density;
        return code == 0;
    };
    // With first 100, last 130 and a pixel of 10 units, the segments are 100 to 110, 110 to 120
    // and 120 to 130. A remainder narrower than a pixel is left out.
    for (int x = first; x + pixel <= last; x += pixel) {
        double y1 = 0.0, y2 = 0.0;
        if (!place(x, y1) || !place(x + pixel, y2)) {
            continue;
        }
        // A segment is dropped only when both its ends are off the plot, so lines crossing the
        // edge are kept and the clip region trims them.
        if (withinOnly && !IsOnPlot(y1) && !IsOnPlot(y2)) {
            continue;
        }
        segments.push_back(
            {TPoint(x, grid_->WorldToPixelY(y1)), TPoint(x + pixel, grid_->WorldToPixelY(y2))});
    }
    return segments;
}

bool mvdistributionbaseobject::IsOnPlot(double y) const {
    // Both limits count as on the plot, and NaN does not.
    return y >= grid_->yMin && y <= grid_->yMax;
}

void mvdistributionbaseobject::DrawCurve(TDC* dc) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // The thickness is scaled by 100 to logical units, so 0.25 becomes 25. Negative values become
    // 0, which GDI draws one pixel wide with a simple pen.
    const int width = std::max(0, static_cast<int>(drawOptions_.lineThickness * 100.0));
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        // Each run is drawn as one polyline, so the gaps between runs stay open. DrawLines needs
        // at least two points, which SampleRuns guarantees.
        for (const std::vector<TPoint>& run : SampleRuns()) {
            std::vector<Gdiplus::Point> points;
            for (const TPoint& p : run) {
                points.push_back(Gdiplus::Point(p.x, p.y));
            }
            graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
        }
    } else if (drawOptions_.drawingMode == DrawingModePlain) {
        const LOGBRUSH solid{BS_SOLID, colour, 0};
        const TPen pen(PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND, static_cast<DWORD>(width), solid);
        dc->SelectObject(pen);
        for (const std::vector<TPoint>& run : SampleRuns()) {
            dc->Polyline(run.data(), static_cast<int>(run.size()));
        }
        dc->RestorePen();
    } else {
        // Exclusive-or, so that drawing the curve again takes it away.
        const TPen pen(colour, width);
        dc->SelectObject(pen);
        const int previous = dc->SetROP2(R2_NOTXORPEN);
        // Erasing works only if both calls produce the same segments, so the first curve has to be
        // drawn over before the parameters change.
        for (const auto& [from, to] : ColumnSegments(true)) {
            dc->MoveTo(from);
            // LineTo leaves out its end point, so with a thin pen neighbouring segments do not
            // draw their shared pixel twice, which would make it vanish.
            dc->LineTo(to);
        }
        dc->SetROP2(previous);
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

int mvdistributionbaseobject::HitCurve(const TPoint& point) {
    if (grid_ == nullptr) {
        return 0;
    }
    // The tolerance is fixed in device pixels and converted for each axis; the distance limit is
    // the average of the two. With pixels of 10 by 10 units all three are 50.
    const int tx = HitPixels * std::abs(grid_->GetXPixel());
    const int ty = HitPixels * std::abs(grid_->GetYPixel());
    const int limit = (tx + ty) / 2;
    // Follows the way the curve was drawn: in this mode from fresh columns, otherwise from the
    // samples.
    if (drawOptions_.drawingMode == DrawingModeXor) {
        for (const auto& [from, to] : ColumnSegments(false)) {
            if (NearSegment(point, from, to, tx, ty, limit)) {
                return 1;
            }
        }
        return 0;
    }
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const mvvalidatedmathscreenvalues& s = samples_[i];
        const mvvalidatedmathscreenvalues& t = samples_[i + 1];
        if (s.firstCode >= 0 && s.secondCode >= 0 && t.firstCode >= 0 && t.secondCode >= 0 &&
            NearSegment(point, TPoint(s.screenX, s.screenY), TPoint(t.screenX, t.screenY), tx, ty, limit)) {
            return 1;
        }
    }
    return 0;
}

// Recalculates this distribution first, since the dependents build on its values, and only then
// asks for a repaint. The dependents are updated even if the window has no handle yet.
void mvdistributionbaseobject::RecalculateAndRepaint(TWindow* window) {
    Recalculate();
    mvpageclientdc context(window);
    RecalculateDependents(context.Get(), 0);
    if (window != nullptr && window->GetHandle() != nullptr) {
        window->Invalidate(true);
    }
}

// The mean is a parameter, so a caller can show another one than mean_, while the variance is the
// square of the member: a deviation of 2 shows as 4.
mvstring mvdistributionbaseobject::MeanAndVarianceText(int flags, double mean) const {
    const letters& l = RightToLeft(flags) ? ArabicLetters : LatinLetters;
    const int precision = grid_ != nullptr ? grid_->precision : 4;
    // The separator comes from the user's locale, so that it suits the way numbers are written
    // there.
    return mvstring(l.mu) + mvstring(u"=") + mvstring(mean, precision) + ListSeparator() + mvstring(u" ") +
           mvstring(l.sigma) + mvstring(l.squared) + mvstring(u"=") +
           mvstring(standardDeviation_ * standardDeviation_, precision);
}

mvstring mvdistributionbaseobject::ComposeDetailsText(const mvstring& head, int flags, bool fitted) {
    if (grid_ == nullptr) {
        return {};
    }
    mvstring text = head;
    if (fitted) {
        text += mvstring(u" - ") + Text(FitToDataId) + mvstring(u" - ") + Text(ScaledById);
    }
    text += mvstring(u": ") + MeanAndVarianceText(flags);
    // Adds the text of each dependent distribution, such as an approximation, after "≈".
    // Dependants of other kinds, like probability calculations, fail the cast and are passed over.
    for (mvaxisobject* dependant : Dependants()) {
        if (auto* child = dynamic_cast<mvdistributionbaseobject*>(dependant)) {
            text += mvstring(u" \u2248 ") + child->GetDetailsText(flags);
        }
    }
    return text;
}

mvstring mvdistributionbaseobject::TableTitle() {
    const int flags = IsRightToLeftInterface() ? DETAILS_RIGHT_TO_LEFT : 0;
    return Text(TableTitleId) + mvstring(u" ") + GetDetailsText(flags) + mvstring(u"\r\n");
}

// Lists P(X=k), P(X≤k) and P(X≥k) as tab-separated rows from one running sum. The sum starts at 0,
// so first has to be the lowest value with any probability; otherwise the cumulative columns are
// off.
mvstring mvdistributionbaseobject::ProbabilityTable(int first, int last, bool listAll) {
    if (grid_ == nullptr) {
        return {};
    }
    const mvstring r = Text(BaseVariableId);
    mvstring text = TableTitle();
    if (IsRightToLeftInterface()) {
        const mvstring open = mvstring(u"\u0644(\uFC18");
        text += r + mvstring(u"\t") + open + mvstring(u"=") + r + mvstring(u")\t") + open +
                mvstring(u"\u2264") + r + mvstring(u")\t") + open + mvstring(u"\u2265") + r +
                mvstring(u")\r\n");
    } else {
        text += r + mvstring(u"\tP(X=") + r + mvstring(u")\tP(X\u2264") + r + mvstring(u")\tP(X\u2265") + r +
                mvstring(u")\r\n");
    }
    double below = 0.0; // P(X <= r - 1)
    bool omitted = false;
    for (int k = first; k <= last && k >= first; ++k) {
        double p = 0.0;
        if (EvaluateY(&p, k) == 0) {
            // With the probabilities 0.2, 0.5 and 0.3 for 0, 1 and 2, the row for 1 shows 0.5,
            // then 0.2 + 0.5 = 0.7, then 1 - 0.2 = 0.8.
            const double atMost = below + p;
            if (listAll || p >= ListedProbability) {
                text += mvstring(k) + mvstring(u"\t") + TableNumber(p) + mvstring(u"\t") +
                        TableNumber(atMost) + mvstring(u"\t") + TableNumber(1.0 - below) + mvstring(u"\r\n");
            } else {
                omitted = true;
            }
            // Has to run for omitted rows as well, or the later cumulative values would lack their
            // share.
            below = atMost;
        }
        // Stops before the increment, which would overflow if last is the largest int.
        if (k == last) {
            break;
        }
    }
    EndTable(text, omitted);
    return text;
}

// Uses grid_ unchecked; callers have to test it first, as ProbabilityTable does.
mvstring mvdistributionbaseobject::TableNumber(double value) const {
    return mvstring(grid_->ZeroIfNegligible(value, ValueKind), grid_->precision);
}

mvstring mvdistributionbaseobject::PlainTableNumber(double value) const {
    return mvstring(grid_->ZeroIfNegligible(value, ValueKind));
}

// Expects text to end with a line break and takes it off, so the table ends without an empty line.
// The note about omitted rows brings its own break.
void mvdistributionbaseobject::EndTable(mvstring& text, bool omitted) {
    if (text.GetLength() >= 2) {
        text.Delete(text.GetLength() - 2, 2);
    }
    if (omitted) {
        text += mvstring(u"\r\n") + Text(OmittedNoteId);
    }
}

// Returns the first match in list order, or null if no dependant has that type.
mvaxisobject* mvdistributionbaseobject::FindDependant(int32_t typeId) const {
    for (mvaxisobject* child : Dependants()) {
        if (child->GetTypeId() == typeId) {
            return child;
        }
    }
    return nullptr;
}

std::vector<mvaxisobject*> mvdistributionbaseobject::Dependants() const {
    std::vector<mvaxisobject*> dependants;
    const mvdoublelistinstance* list = children_.GetInstance();
    // The child list may not exist yet; the result is then empty.
    for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i) {
        // Children that are not axis objects are skipped. The caller gets a separate list of
        // pointers, so it has to stop using them once a child is deleted.
        if (auto* child = dynamic_cast<mvaxisobject*>(list->GetAt(i))) {
            dependants.push_back(child);
        }
    }
    return dependants;
}

void mvdistributionbaseobject::FitTo(mvgroupeddatasetobject* data) {
    if (data == nullptr) {
        return;
    }
    // When the grouped data were made from a raw data set, that set's own mean, deviation and
    // count are used in place of the grouped ones.
    if (auto* raw = dynamic_cast<mvrawdatasetobject*>(data->GetParent(0))) {
        FitToData(raw->GetMean(), raw->GetStandardDeviation(), raw->GetCount());
    } else {
        FitToData(data->GetMean(), data->GetStandardDeviation(), data->GetTotalFrequency());
    }
}

mvstring mvdistributionbaseobject::ListSeparator() {
    return GetListSeparator(LOCALE_USER_DEFAULT);
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part
//   mean, standard deviation: doubles
//   scale count, continuous flag: word32
// Distribution classes start their records with word32 1 and this record.
// Any other version fails with PS_UNKNOWN_VERSION and changes nothing.

void mvdistributionbaseobject::Streamer::Write(opstream& os) const {
    // The samples are not stored, since Prepare can build them again from these values and the
    // grid.
    const mvdistributionbaseobject& distribution = *GetObject();
    WriteBaseObject<mvaxisobject>(&distribution, os);
    os.writeDouble(distribution.mean_);
    os.writeDouble(distribution.standardDeviation_);
    os.writeWord32(static_cast<uint32_t>(distribution.scaleCount_));
    os.writeWord32(static_cast<uint32_t>(distribution.continuous_));
}

int mvdistributionbaseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdistributionbaseobject& distribution = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&distribution, is) != PS_OK) {
        return is.result();
    }
    // The fields have to be read in the order Write puts them out. They go to locals first, so a
    // stream that ends early does not leave a new mean beside an old deviation.
    const double mean = is.readDouble();
    const double standardDeviation = is.readDouble();
    const auto scaleCount = static_cast<int32_t>(is.readWord32());
    const auto continuous = static_cast<int32_t>(is.readWord32());
    if (is.good()) {
        distribution.mean_ = mean;
        distribution.standardDeviation_ = standardDeviation;
        distribution.scaleCount_ = scaleCount;
        distribution.continuous_ = continuous;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdistributionbaseobject);
