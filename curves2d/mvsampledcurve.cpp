#include "curves2d/mvsampledcurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/mvstringlocale.h"
#include "curves2d/mvcurvepen.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpression.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The sample code of a valid sample that the drawers skip.
constexpr int32_t OffWindowCode = 1;

bool IsDrawable(const mvvalidatedmathscreenvalues& sample) {
    return sample.firstCode >= 0 && sample.secondCode >= 0 && sample.firstCode != OffWindowCode &&
           sample.secondCode != OffWindowCode;
}

// Logical units of a pen of the draw options' width (millimetres).
double PenWidth(const mvexpression& branch) {
    return branch.GetDrawOptions().lineThickness * 100.0;
}

// Draws each run of two points or more as one polyline: anti-aliased
// through GDI+ in the smooth mode, else with a round geometric GDI pen.
class mvrunpainter {
public:
    mvrunpainter(TDC& dc, const mvexpression& branch) : dc_(dc) {
        const COLORREF colour = mvsampledcurve::CurveColour(branch);
        const mvaxisobjectdrawoptions options = branch.GetDrawOptions();
        if (options.drawingMode == mvsampledcurve::SmoothMode) {
            graphics_.emplace(dc.GetHDC());
            ScaleForPrinterDC(*graphics_, dc);
            graphics_->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Color opaque;
            opaque.SetFromCOLORREF(colour);
            smoothPen_.emplace(opaque, static_cast<Gdiplus::REAL>(PenWidth(branch)));
            SetGdiplusPenLineStyle(*smoothPen_, options.dashStyle);
            return;
        }
        pen_.emplace(dc, colour, PenWidth(branch), PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                     mvsampledcurve::DrawsExclusive(branch));
    }
    mvrunpainter(const mvrunpainter&) = delete;
    mvrunpainter& operator=(const mvrunpainter&) = delete;

    // A run of a curve's samples holds a point a sample, up to hundreds of
    // thousands: each goes straight into the form its drawing takes.
    void Add(const mvvalidatedmathscreenvalues& sample) {
        if (graphics_) {
            smoothRun_.emplace_back(sample.screenX, sample.screenY);
        } else {
            run_.emplace_back(sample.screenX, sample.screenY);
        }
    }
    // Draws the run so far (when it has two points or more) and starts a new one.
    void EndRun() {
        if (smoothRun_.size() >= 2) {
            graphics_->DrawLines(&*smoothPen_, smoothRun_.data(), static_cast<INT>(smoothRun_.size()));
        }
        if (run_.size() >= 2) {
            dc_.Polyline(run_.data(), static_cast<int>(run_.size()));
        }
        smoothRun_.clear();
        run_.clear();
    }

private:
    TDC& dc_;
    std::optional<Gdiplus::Graphics> graphics_;
    std::optional<Gdiplus::Pen> smoothPen_;
    std::optional<mvcurvepen> pen_;
    std::vector<TPoint> run_;
    std::vector<Gdiplus::Point> smoothRun_;
};

} // namespace

// Operations.

void mvsampledcurve::Draw(TDC& dc, int repaint) {
    const int32_t last = branch_.pointCount - 1;
    // A chunk below 0 would never move the plot on.
    const int32_t chunk = std::max(branch_.chunkSize, 0);
    const int32_t state = branch_.GetPlotState();
    switch (state) {
    case PLOT_COMPLETE:
    case PLOT_FINISH:
        DrawRange(dc, 0, last);
        break;
    case PLOT_START:
        branch_.positionIndex = 0;
        branch_.SetPlotState(PLOT_PLOTTING);
        DrawRange(dc, 0, std::min(last, chunk));
        break;
    case PLOT_ALL_NOW:
        branch_.positionIndex = 0;
        DrawRange(dc, 0, last);
        break;
    case PLOT_PLOTTING:
        DrawRange(dc, 0,
                  std::min(last, repaint != 0 ? branch_.positionIndex - 1 : branch_.positionIndex + chunk));
        break;
    case PLOT_PAUSED:
        DrawRange(dc, 0, std::min(last, branch_.positionIndex - 1));
        break;
    default:
        return;
    }
    if (branch_.GetPlotState() != PLOT_PAUSED && branch_.positionIndex >= last) {
        branch_.SetPlotState(PLOT_COMPLETE);
    }
}

void mvsampledcurve::DrawRange(TDC& dc, int32_t from, int32_t to) {
    const mvvalidatedmathscreenvalues* samples = branch_.points.get();
    const int32_t count = samples != nullptr ? branch_.pointCount : 0;
    if (count > 0 && !TColor(CurveColour(branch_)).IsNone()) {
        DrawRuns(dc, from, to);
    }
    const int32_t state = branch_.GetPlotState();
    if (state != PLOT_PAUSED) {
        // Without samples the plot still moves on to its end.
        branch_.positionIndex = from > to ? from : to + 1;
        if (count > 0) {
            // Past the last sample the position stays at the last one.
            const mvvalidatedmathscreenvalues& sample =
                samples[std::clamp(branch_.positionIndex, 0, count - 1)];
            branch_.xPosition = orientation_ == mvadaptivesampler::Y_OF_X ? sample.first : sample.second;
        }
    }
    if ((state == PLOT_PLOTTING || state == PLOT_PAUSED) && to >= from && branch_.positionIndex < count - 1) {
        DrawHeadMarker(dc, to);
    }
}

int mvsampledcurve::HitTest(const TPoint& point) const {
    const mvgrid* grid = branch_.GetGrid();
    const mvvalidatedmathscreenvalues* samples = branch_.points.get();
    if (grid == nullptr || samples == nullptr || branch_.pointCount < 2) {
        return 0;
    }
    // Exact logical sizes of a device pixel, so that the reach is five
    // whole pixels at any resolution.
    const double u = HitPixels * std::fabs(grid->GetXPixelExact());
    const double v = HitPixels * std::fabs(grid->GetYPixelExact());
    const double reach = std::trunc((u + v) / 2);
    const double px = point.x;
    const double py = point.y;
    for (int32_t i = 1; i < branch_.pointCount; ++i) {
        const mvvalidatedmathscreenvalues& a = samples[i - 1];
        const mvvalidatedmathscreenvalues& b = samples[i];
        if (!a.IsValid() || !b.IsValid()) {
            continue;
        }
        const double x1 = a.screenX;
        const double y1 = a.screenY;
        const double x2 = b.screenX;
        const double y2 = b.screenY;
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (length == 0) {
            continue;
        }
        if (px < std::min(x1, x2) - u || px > std::max(x1, x2) + u || py < std::min(y1, y2) - v ||
            py > std::max(y1, y2) + v) {
            continue;
        }
        if (std::fabs((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1)) / length <= reach) {
            return 1;
        }
    }
    return 0;
}

mvstring mvsampledcurve::PlottingText(const mvexpression& branch, double x, double y, bool valid,
                                      mvadaptivesampler::Orientation orientation) {
    const int precision = branch.GetGrid() != nullptr ? branch.GetGrid()->precision : 4;
    const mvstring invalid(u"Invalid");
    const bool yOfX = orientation == mvadaptivesampler::Y_OF_X;
    const mvstring xText = valid || yOfX ? mvstring(x, precision) : invalid;
    const mvstring yText = valid || !yOfX ? mvstring(y, precision) : invalid;
    return mvstring(u"x = ") + xText + GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" y = ") + yText;
}

COLORREF mvsampledcurve::CurveColour(const mvexpression& branch) {
    const mvaxisobjectdrawoptions options = branch.GetDrawOptions();
    return branch.IsSelected() != 0 ? options.selectedColour : options.lineColour;
}

bool mvsampledcurve::DrawsExclusive(const mvexpression& branch) {
    return branch.GetDrawOptions().drawingMode == DirectMode && branch.constants != nullptr &&
           branch.constants->GetInstance()->GetCount() > 0;
}

// Helpers.

void mvsampledcurve::DrawRuns(TDC& dc, int32_t from, int32_t to) const {
    const mvvalidatedmathscreenvalues* samples = branch_.points.get();
    const int32_t first = std::max(from, 0);
    const int32_t last = std::min(to, branch_.pointCount - 1);
    mvrunpainter painter(dc, branch_);
    for (int32_t i = first; i <= last; ++i) {
        if (IsDrawable(samples[i])) {
            painter.Add(samples[i]);
        } else {
            painter.EndRun();
        }
    }
    painter.EndRun();
}

// The marker on the last sample drawn: on the axis of the independent
// variable where the curve lies off the window or has no value (then
// highlighted), with the sample's values in the status bar.
void mvsampledcurve::DrawHeadMarker(TDC& dc, int32_t index) {
    const mvgrid* grid = branch_.GetGrid();
    if (grid == nullptr || index < 0 || index >= branch_.pointCount) {
        return;
    }
    const mvvalidatedmathscreenvalues& sample = branch_.points[index];
    const int32_t code = ValueCode(index);
    const bool yOfX = orientation_ == mvadaptivesampler::Y_OF_X;
    TPoint marker(sample.screenX, sample.screenY);
    if (code != 0) {
        if (yOfX) {
            marker.y = grid->WorldToPixelY(grid->GetXAxisY());
        } else {
            marker.x = grid->WorldToPixelX(grid->GetYAxisX());
        }
    }
    branch_.DrawPointMarker(dc, marker, code < 0);
    if (branch_.GetPlotState() == PLOT_PLOTTING) {
        branch_.ShowStatusText(PlottingText(branch_, sample.first, sample.second, code >= 0, orientation_),
                               false);
    }
}

int32_t mvsampledcurve::ValueCode(int32_t index) const {
    const mvvalidatedmathscreenvalues& sample = branch_.points[index];
    return orientation_ == mvadaptivesampler::Y_OF_X ? sample.secondCode : sample.firstCode;
}
