#include "curves2d/mvyfxexpression.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/mvstreams.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvdirectcolumns.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

namespace {

// The finer step of direct plotting at the edge of the domain: a hundredth
// of a device pixel.
constexpr double EdgeColumnDivisor = 100.0;
// The flag of ConstrainPoint that snaps the point to the grid first.
constexpr int SnapFirst = 0x1;
// Bounds the points reserved ahead for one run of direct plotting.
constexpr double MaxReservedPoints = 65536.0;

} // namespace

// Construction.

mvyfxexpression::mvyfxexpression() = default;

mvyfxexpression::mvyfxexpression(mvequation* owner, const mvstring& branchText)
    : mvexpression(owner, branchText) {}

mvyfxexpression::mvyfxexpression(StreamableInit) : mvexpression(streamableInit), options(streamableInit) {}

mvyfxexpression::~mvyfxexpression() = default;

// Overridden operations, in slot order.

void mvyfxexpression::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        DrawDirect(*dc, repaint);
    } else {
        mvsampledcurve(*this, samples, orientation_).Draw(*dc, repaint);
    }
}

int mvyfxexpression::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    return mvsampledcurve(*this, samples, orientation_).HitTest(*point);
}

int mvyfxexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(mvgridsnap::SNAP_X);
        snap->SnapCartesian(x, y);
    }
    if (!options.IsAutomatic()) {
        *x = std::clamp(*x, options.GetStart(), std::max(options.GetStart(), options.GetFinish()));
    }
    return EvaluateY(y, *x);
}

int mvyfxexpression::Prepare(int flags) {
    if (samples.IsEmpty()) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvyfxexpression::Invalidate(int flags) {
    samples.Clear();
    return mvexpression::Invalidate(flags);
}

int mvyfxexpression::EvaluateY(double* out, double x) {
    // The value is read only after the evaluation has written it: as
    // arguments of one call, the two would be evaluated in either order.
    const int code = evaluator.Evaluate(out, x);
    return GetCodeRules().Code(code, *out, x);
}

void mvyfxexpression::CopyStartupOptions() {
    if (equation == nullptr) {
        return;
    }
    if (const auto* cartesian =
            dynamic_cast<const mvcartesianequationstartupoptions*>(equation->GetStartupOptions())) {
        options = *cartesian;
    }
}

int mvyfxexpression::Plot() {
    SampleRange(options, mvadaptivesampler::STEEP_AND_EDGES);
    return 1;
}

int mvyfxexpression::PrepareEvaluator() {
    mvexpression::PrepareEvaluator();
    evaluator.SetMainVariableName(mvstring(IsYOfX() ? u"x" : u"y"));
    return evaluator.Parse(GetText().Mid(2, GetText().GetLength() - 1));
}

// New operations.

// The evaluator takes the points together; each result then meets the
// curve's rules as in EvaluateY.
void mvyfxexpression::EvaluateYMany(const double* xs, int count, double* values, int* codes) {
    evaluator.EvaluateMany(xs, count, values, codes);
    const coderules rules = GetCodeRules();
    if (rules.KeepsAll(xs, count, values, codes)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        codes[i] = rules.Code(codes[i], values[i], xs[i]);
    }
}

// With flag bit 0 the point first snaps along the independent axis only:
// its other coordinate comes from the curve. Every caller sets the snap's
// mode before it snaps, so the mode is left as set here.
int mvyfxexpression::ConstrainToCurve(mvaxisobject& curve, mvgridsnap* snap, double* x, double* y, int flags,
                                      mvadaptivesampler::Orientation orientation) {
    if (snap == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    const bool yOfX = orientation == mvadaptivesampler::Y_OF_X;
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(yOfX ? mvgridsnap::SNAP_X : mvgridsnap::SNAP_Y);
        snap->SnapCartesian(x, y);
    }
    return yOfX ? curve.EvaluateY(y, *x) : curve.EvaluateY(x, *y);
}

bool mvyfxexpression::SnapToPip(double* x, double step) const {
    if (grid_ == nullptr) {
        return false;
    }
    if (IsYOfX()) {
        return mvadaptivesampler::SnapToPip(*x, step, grid_->GetFirstXTick(), grid_->xTickStep, grid_->xMax);
    }
    return mvadaptivesampler::SnapToPip(*x, step, grid_->GetFirstYTick(), grid_->yTickStep, grid_->yMax);
}

void mvyfxexpression::DrawPixelColumns(TDC* dc, bool full, int from, int to, int w) {
    if (dc == nullptr || grid_ == nullptr || w < 1) {
        return;
    }
    const COLORREF colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    bool cosmetic = false;
    const DWORD style = DirectPenStyle(full, cosmetic);
    const mvcurvepen pen(*dc, colour, drawOptions_.lineThickness * 100.0, style,
                         mvsampledcurve::DrawsExclusive(*this), cosmetic);
    if (!(columnStep > 0.0)) {
        columnStep = w;
    }
    ColumnPass pass(*dc, full, w, PixelOf(IsYOfX() ? grid_->xMin : grid_->yMin),
                    PixelOf(IsYOfX() ? grid_->xMax : grid_->yMax));
    if (full) {
        pass.run.reserve(static_cast<size_t>(
            std::clamp(std::trunc((to - from) / columnStep + 1), 0.0, MaxReservedPoints)));
    }
    double c = from;
    for (; c <= to; c += columnStep) {
        const double x = IndependentAt(c);
        double y = 0.0;
        if (EvaluateColumn(pass, x, y) == mvexpressionresults::EvaluateOk) {
            PlotValidColumn(pass, c, x, y);
        } else {
            PlotInvalidColumn(pass, c, x, y);
        }
        lastX = x;
        lastY = y;
        AfterColumn(*dc, x);
    }
    SetXPosition(IndependentAt(c));
    pass.DrawRun();
}

void mvyfxexpression::SampleRange(const mvcartesianequationstartupoptions& range,
                                  mvadaptivesampler::Stepping stepping) {
    samples.Clear();
    pointCount = 0;
    if (grid_ == nullptr) {
        return;
    }
    const int32_t room = mvadaptivesampler::InitialRoom(range);
    if (room == 0) {
        return;
    }
    positionIndex = ProgressIndexOf(range, GetXPosition(), room);
    pointCount = mvadaptivesampler(*this, *grid_, orientation_, stepping).Sample(range, room, samples);
}

DWORD mvyfxexpression::DirectPenStyle(bool, bool& cosmetic) const {
    cosmetic = false;
    return PS_ENDCAP_FLAT | PS_JOIN_BEVEL;
}

// Helpers.

// A value beyond 100000 window heights (widths for x=f(y); whatever the evaluation left, also
// after an error) is infinite; a valid x outside start..finish is out of
// range.
mvyfxexpression::coderules mvyfxexpression::GetCodeRules() const {
    coderules rules{-INFINITY, INFINITY, options.GetStart(), options.GetFinish()};
    if (grid_ != nullptr) {
        const double low = IsYOfX() ? grid_->yMin : grid_->xMin;
        const double high = IsYOfX() ? grid_->yMax : grid_->xMax;
        const double span = high - low;
        rules.lowest = low - WindowHeightsLimit * span;
        rules.highest = high + WindowHeightsLimit * span;
    }
    return rules;
}

void mvyfxexpression::DrawDirect(TDC& dc, int repaint) {
    const int w = IsYOfX() ? grid_->GetXPixel() : grid_->GetYPixel();
    if (w < 1) {
        return; // not laid out yet
    }
    const double columnWidth = static_cast<double>(w) / std::max(branchFlag, 1);
    const int64_t chunkWidth = int64_t{std::max(GetChunkSize(), 0)} * w;
    const int left = PixelOf(IsYOfX() ? grid_->xMin : grid_->yMin) - 1;
    const int right = PixelOf(IsYOfX() ? grid_->xMax : grid_->yMax) + 1;
    const int position = PixelOf(GetXPosition());
    const int afterPosition = static_cast<int>(std::trunc(position + columnStep));
    const int32_t state = plotState_;
    const mvdirectcolumns step = mvdirectcolumns::Of(
        state, repaint != 0, {left, right, chunkWidth, position, afterPosition, position});
    if (!step.draw) {
        return;
    }
    // Drawing from the start takes the plain column step again.
    if (state == PLOT_COMPLETE || state == PLOT_START || state == PLOT_ALL_NOW) {
        columnStep = columnWidth;
    }
    if (step.starts) {
        SetPlotState(PLOT_PLOTTING);
    }
    if (step.finishes) {
        DrawLastMarker(dc);
    }
    DrawPixelColumns(&dc, step.full, step.from, step.to, w);
    if (step.redrawsPlotting) {
        DrawLastMarker(dc);
    }
    if (PixelOf(GetXPosition()) >= right) {
        SetPlotState(PLOT_COMPLETE);
    }
}

// Direct plotting.

void mvyfxexpression::ColumnPass::DrawRun() {
    if (run.size() >= 2) {
        dc.Polyline(run.data(), static_cast<int>(run.size()));
    }
    run.clear();
}

// The next column's value is looked up ahead; it serves again when that
// column comes.
int mvyfxexpression::EvaluateColumn(ColumnPass& pass, double x, double& y) {
    if (pass.aheadKnown && x == pass.aheadX) {
        y = pass.aheadY;
        return pass.aheadCode;
    }
    return EvaluateY(&y, x);
}

int mvyfxexpression::LookAhead(ColumnPass& pass, double column) {
    pass.aheadX = IndependentAt(column);
    pass.aheadCode = EvaluateY(&pass.aheadY, pass.aheadX);
    pass.aheadKnown = true;
    return pass.aheadCode;
}

// Columns step a hundredth of a pixel towards the edge of the domain.
void mvyfxexpression::PlotValidColumn(ColumnPass& pass, double c, double x, double y) {
    if (LookAhead(pass, c + columnStep) != mvexpressionresults::EvaluateOk) {
        columnStep = pass.w / EdgeColumnDivisor;
    }
    if (lastInvalid != 0) {
        columnStep = pass.w;
    }
    const bool markerShown = c + columnStep <= pass.rightPixel + 1;
    const TPoint point = PointOf(x, y);
    const TPoint last = PointOf(lastX, lastY);
    if (!InsideWindow(y) && !InsideWindow(lastY)) {
        // Off the window on both sides: the line breaks, the head rides the x axis.
        if (pass.full) {
            pass.DrawRun();
        } else {
            pass.dc.MoveTo(AxisPointOf(x));
            MoveMarkerToAxis(pass.dc, x, markerShown);
        }
    } else if (pass.full) {
        if (pass.run.empty() && lastInvalid == 0 && c >= pass.leftPixel) {
            pass.run.push_back(last);
        }
        pass.run.push_back(point);
    } else {
        if (c >= pass.leftPixel) {
            DrawLastMarker(pass.dc);
        }
        if (lastInvalid == 0 && c > pass.leftPixel) {
            pass.dc.MoveTo(last);
            pass.dc.LineTo(point);
        } else {
            pass.dc.MoveTo(point);
        }
        if (markerShown) {
            TPoint marker = point;
            DrawPointMarker(pass.dc, marker, false);
            offWindow = 0;
        }
    }
    if (!pass.full) {
        ShowStatusText(PlottingText(x, y, true), false);
    }
    lastInvalid = 0;
}

// Columns step a hundredth of a pixel back into the domain.
void mvyfxexpression::PlotInvalidColumn(ColumnPass& pass, double c, double x, double y) {
    if (lastInvalid == 0) {
        columnStep = pass.w;
    }
    if (LookAhead(pass, c + columnStep) == mvexpressionresults::EvaluateOk) {
        columnStep = pass.w / EdgeColumnDivisor;
    }
    if (pass.full) {
        pass.DrawRun();
    } else {
        ShowStatusText(PlottingText(x, y, false), false);
        MoveMarkerToAxis(pass.dc, x, true);
    }
    lastInvalid = 1;
}

// Takes the head marker off the last point and, when shown, puts it on
// the x axis at x.
void mvyfxexpression::MoveMarkerToAxis(TDC& dc, double x, bool shown) {
    DrawLastMarker(dc);
    if (shown) {
        TPoint onAxis = AxisPointOf(x);
        DrawPointMarker(dc, onAxis, false);
        offWindow = 1;
    }
}

void mvyfxexpression::DrawLastMarker(TDC& dc) {
    TPoint marker = LastMarkerPoint();
    DrawPointMarker(dc, marker, false);
}

TPoint mvyfxexpression::LastMarkerPoint() const {
    return offWindow != 0 ? AxisPointOf(lastX) : PointOf(lastX, lastY);
}

// Where progressive plotting resumes: the fraction of the range that the
// position has passed, in samples.
int32_t mvyfxexpression::ProgressIndexOf(const mvcartesianequationstartupoptions& range, double position,
                                         int32_t room) {
    const double span = range.GetFinish() - range.GetStart();
    const double index = std::trunc((position - range.GetStart()) / span * room + 0.5);
    return std::isfinite(index) ? static_cast<int32_t>(std::clamp(index, 0.0, static_cast<double>(room))) : 0;
}

bool mvyfxexpression::InsideWindow(double y) const {
    return IsYOfX() ? y >= grid_->yMin && y <= grid_->yMax : y >= grid_->xMin && y <= grid_->xMax;
}

TPoint mvyfxexpression::PointOf(double independent, double value) const {
    return IsYOfX() ? TPoint(grid_->WorldToPixelX(independent), grid_->WorldToPixelY(value))
                    : TPoint(grid_->WorldToPixelX(value), grid_->WorldToPixelY(independent));
}

TPoint mvyfxexpression::AxisPointOf(double independent) const {
    return IsYOfX() ? PointOf(independent, grid_->GetXAxisY()) : PointOf(independent, grid_->GetYAxisX());
}

int mvyfxexpression::PixelOf(double independent) const {
    return IsYOfX() ? grid_->WorldToPixelX(independent) : grid_->WorldToPixelY(independent);
}

double mvyfxexpression::IndependentAt(double pixel) const {
    return IsYOfX() ? grid_->PixelToWorldX(pixel) : grid_->PixelToWorldY(pixel);
}

mvstring mvyfxexpression::PlottingText(double independent, double value, bool valid) const {
    return IsYOfX() ? mvsampledcurve::PlottingText(*this, independent, value, valid, orientation_)
                    : mvsampledcurve::PlottingText(*this, value, independent, valid, orientation_);
}

// Persistence
//
// Record, version 1: word32 2 (the version of the mvexpression part), then
// the mvexpression record. The options and the direct-plotting state are
// not stored: the equation copies its options in again and drawing rebuilds
// the rest.

void mvyfxexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvyfxexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvexpression>(GetObject(), is);
}

uint64_t mvyfxexpression::GetRecordStamp() const {
    return typeid(*this) == typeid(mvyfxexpression) ? GetAxisObjectStamp() : 0;
}

REGISTER_STREAMABLE(mvyfxexpression);
REGISTER_OBJECT_TYPE(mvyfxexpression, mvyfxexpression::TypeId);
REGISTER_BRANCH_CLASS(mvyfxexpression, mvyfxexpression::TypeId);
