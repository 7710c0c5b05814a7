#include "statistics/distributions/mvrectangularcontinuousdistributionobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/random.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/distributions/mvrectangulardialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr double ExtentMargin = 0.1;
// Steps across the visible x range.
constexpr int SampleSteps = 800;
// Hit tolerance, in pixels.
constexpr int HitPixels = 5;
constexpr int32_t DrawingModePlain = 0;
constexpr int32_t DrawingModeSmooth = 2;
constexpr double Millionths = 1000000.0;
constexpr double GeneratorRange = 32768.0;
// Strings.
constexpr int VariableId = 19081; // "x"

// Whether the point is within limit of the segment, inside its box grown
// by the tolerances.
bool NearSegment(const TPoint& point, const TPoint& from, const TPoint& to, int tx, int ty, int limit) {
    const double length = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
    if (!(length > 0)) {
        return false;
    }
    if (point.x < std::min(from.x, to.x) - tx || point.x > std::max(from.x, to.x) + tx ||
        point.y < std::min(from.y, to.y) - ty || point.y > std::max(from.y, to.y) + ty) {
        return false;
    }
    const double cross = (double(from.y) - point.y) * (double(to.x) - from.x) -
                         (double(to.y) - from.y) * (double(from.x) - point.x);
    return std::fabs(cross) / length <= limit;
}

} // namespace

// Construction

mvrectangularcontinuousdistributionobject::mvrectangularcontinuousdistributionobject() {
    continuous_ = 1;
}

mvrectangularcontinuousdistributionobject::mvrectangularcontinuousdistributionobject(StreamableInit)
    : mvdistributionbaseobject(streamableInit) {}

// Overridden operations

mvstring mvrectangularcontinuousdistributionobject::GetName() const {
    return Text(NameStringId);
}

void mvrectangularcontinuousdistributionobject::Recalculate() {
    mean_ = (a + b) / 2.0;
    const double variance = (a - b) * (a - b) / 12.0;
    standardDeviation_ = variance >= 0 ? std::sqrt(variance) : 0.0;
}

int mvrectangularcontinuousdistributionobject::Edit(TWindow* parent, mvstring&) {
    mvequationstringpair transfer{mvequationstring(mvstring(a)), mvequationstring(mvstring(b))};
    if (mvrectangulardialog::Run(parent, transfer, Text(VariableId)) != IDOK) {
        return IDCANCEL;
    }
    a = mvtypedlists::LeadingNumber(transfer.first.View());
    b = mvtypedlists::LeadingNumber(transfer.second.View());
    samples_.clear();
    return IDOK;
}

// a = b has no height to show: the y range is then that of width 1.
void mvrectangularcontinuousdistributionobject::GetExtent(double* xFrom, double* xTo, double* yFrom,
                                                          double* yTo) {
    const mvnumericutilities numbers;
    const double width = std::fabs(b - a);
    *xFrom = numbers.NiceAxisBound(a - width * ExtentMargin, LowerBound);
    *xTo = numbers.NiceAxisBound(b + width * ExtentMargin, UpperBound);
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom / (width > 0 ? width : 1.0), UpperBound);
}

int mvrectangularcontinuousdistributionobject::Prepare(int flags) {
    if (samples_.empty()) {
        BuildSamples();
    }
    return mvdistributionbaseobject::Prepare(flags);
}

int mvrectangularcontinuousdistributionobject::Invalidate(int flags) {
    samples_.clear();
    samples_.shrink_to_fit();
    return mvdistributionbaseobject::Invalidate(flags);
}

void mvrectangularcontinuousdistributionobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const int width = std::max(0, static_cast<int>(drawOptions_.lineThickness * 100.0));
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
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
        const TPen pen(colour, width);
        dc->SelectObject(pen);
        for (const auto& [from, to] : ColumnSegments(true)) {
            dc->MoveTo(from);
            dc->LineTo(to);
        }
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

int mvrectangularcontinuousdistributionobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const int tx = HitPixels * std::abs(grid_->GetXPixel());
    const int ty = HitPixels * std::abs(grid_->GetYPixel());
    const int limit = (tx + ty) / 2;
    if (drawOptions_.drawingMode == 1) {
        for (const auto& [from, to] : ColumnSegments(false)) {
            if (NearSegment(*point, from, to, tx, ty, limit)) {
                return 1;
            }
        }
        return 0;
    }
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const mvvalidatedmathscreenvalues& s = samples_[i];
        const mvvalidatedmathscreenvalues& t = samples_[i + 1];
        if (s.firstCode >= 0 && s.secondCode >= 0 && t.firstCode >= 0 && t.secondCode >= 0 &&
            NearSegment(*point, TPoint(s.screenX, s.screenY), TPoint(t.screenX, t.screenY), tx, ty, limit)) {
            return 1;
        }
    }
    return 0;
}

int mvrectangularcontinuousdistributionobject::EvaluateY(double* out, double x) {
    const double width = b - a;
    if (width == 0) {
        return Undefined;
    }
    *out = x >= a && x <= b ? 1.0 / width : 0.0;
    return 0;
}

mvstring mvrectangularcontinuousdistributionobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    return mvstring(RightToLeft(flags) ? u"\u062B(" : u"R(") + mvstring(a) + ListSeparator() +
           mvstring(u" ") + mvstring(b) + mvstring(u"): ") + MeanAndVarianceText(flags);
}

double mvrectangularcontinuousdistributionobject::GetRandomValue() {
    const double r = mvrand();
    return a + std::trunc(r * Millionths / GeneratorRange) * (b - a) / Millionths;
}

// Helpers

void mvrectangularcontinuousdistributionobject::BuildSamples() {
    samples_.clear();
    if (grid_ == nullptr) {
        return;
    }
    const double xMin = grid_->xMin;
    const double xMax = grid_->xMax;
    const double step = (xMax - xMin) / SampleSteps;
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    samples_.reserve(SampleSteps + 2);
    const auto sample = [this](double x) {
        mvvalidatedmathscreenvalues record(x, 0.0);
        record.secondCode = EvaluateY(&record.second, x);
        record.screenX = grid_->WorldToPixelX(x);
        record.screenY = grid_->WorldToPixelY(record.second);
        return record;
    };
    mvvalidatedmathscreenvalues next = sample(xMin);
    for (double x = xMin; x < xMax + step && samples_.size() <= SampleSteps + 1; x += step) {
        mvvalidatedmathscreenvalues record = next;
        next = sample(std::min(record.first + step, xMax));
        if (record.secondCode == 0 && !IsOnPlot(record.second)) {
            const mvvalidatedmathscreenvalues* previous = samples_.empty() ? nullptr : &samples_.back();
            const int low = grid_->WorldToPixelY(grid_->yMin);
            const int high = grid_->WorldToPixelY(grid_->yMax);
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

std::vector<std::vector<TPoint>> mvrectangularcontinuousdistributionobject::SampleRuns() const {
    std::vector<std::vector<TPoint>> runs(1);
    for (const mvvalidatedmathscreenvalues& s : samples_) {
        if (s.firstCode >= 0 && s.secondCode >= 0 && s.firstCode != BreakCode && s.secondCode != BreakCode) {
            runs.back().push_back(TPoint(s.screenX, s.screenY));
        } else if (!runs.back().empty()) {
            runs.emplace_back();
        }
    }
    std::erase_if(runs, [](const std::vector<TPoint>& run) { return run.size() < 2; });
    return runs;
}

std::vector<std::pair<TPoint, TPoint>>
mvrectangularcontinuousdistributionobject::ColumnSegments(bool withinOnly) {
    std::vector<std::pair<TPoint, TPoint>> segments;
    const int pixel = std::abs(grid_->GetXPixel());
    if (pixel <= 0) {
        return segments;
    }
    const int first = grid_->WorldToPixelX(grid_->xMin);
    const int last = grid_->WorldToPixelX(grid_->xMax);
    const auto place = [this](int x, double& y) {
        double density = 0.0;
        const int code = EvaluateY(&density, grid_->PixelToWorldX(x));
        y = density;
        return code == 0;
    };
    for (int x = first; x + pixel <= last; x += pixel) {
        double y1 = 0.0, y2 = 0.0;
        if (!place(x, y1) || !place(x + pixel, y2)) {
            continue;
        }
        if (withinOnly && !IsOnPlot(y1) && !IsOnPlot(y2)) {
            continue;
        }
        segments.push_back(
            {TPoint(x, grid_->WorldToPixelY(y1)), TPoint(x + pixel, grid_->WorldToPixelY(y2))});
    }
    return segments;
}

bool mvrectangularcontinuousdistributionobject::IsOnPlot(double y) const {
    return y >= grid_->yMin && y <= grid_->yMax;
}

// Persistence
//
// Record, version 1:
//   word32 1, the mvdistributionbaseobject record
//   double a, double b
// The samples are not stored: Prepare makes them again.

void mvrectangularcontinuousdistributionobject::Streamer::Write(opstream& os) const {
    const mvrectangularcontinuousdistributionobject& d = *GetObject();
    WriteBaseObject<mvdistributionbaseobject>(&d, os);
    os.writeDouble(d.a);
    os.writeDouble(d.b);
}

int mvrectangularcontinuousdistributionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvrectangularcontinuousdistributionobject& d = *GetObject();
    if (ReadBaseObject<mvdistributionbaseobject>(&d, is) != PS_OK) {
        return is.result();
    }
    const double a = is.readDouble();
    const double b = is.readDouble();
    if (is.good()) {
        d.a = a;
        d.b = b;
        d.samples_.clear();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvrectangularcontinuousdistributionobject);
REGISTER_OBJECT_TYPE(mvrectangularcontinuousdistributionobject,
                     mvrectangularcontinuousdistributionobject::TypeId);
