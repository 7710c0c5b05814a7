#include "scenes2d/mvgrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/locale.h"
#include "scenes2d/mvline.h"

namespace {

constexpr double FullTurn = mvangles::FullTurn;
constexpr double HalfTurn = mvangles::Pi;
constexpr double QuarterTurn = HalfTurn / 2;
constexpr double ThreeQuarterTurn = 3 * QuarterTurn;
constexpr double OneDegree = mvangles::DegreesToRadians;
// The widest range of a pi axis: twenty pi.
constexpr double LongestPiRange = 62.83185308;
// Texts of ticks are measured at ten significant figures.
constexpr int TickFigures = 10;
// How near its width must be to the fitted one, as a fraction, for an x
// range to count as square already.
constexpr double FittedWidthTolerance = 1e-12;

bool IsPiRange(double minimum, double maximum) {
    const double range = maximum - minimum;
    return range >= HalfTurn && range <= LongestPiRange;
}

// |numerator / denominator| in integers, 0 for a zero denominator.
int32_t WholeQuotient(LONG numerator, LONG denominator) {
    if (denominator == 0) {
        return 0;
    }
    return static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{numerator} / denominator), INT32_MAX));
}

double ExactQuotient(LONG numerator, LONG denominator) {
    return denominator == 0 ? 0.0 : std::fabs(static_cast<double>(numerator) / denominator);
}

int TextWidth(TDC& dc, const mvstring& text) {
    return dc.GetTextExtent(text.GetText(), text.GetLength()).cx;
}

} // namespace

// Construction

mvgrid::mvgrid()
    : drawOptions(TColor::White, TColor::Black, TColor::LtGray, TColor::Black, TColor::Black, 0.0, 0.0) {}

mvgrid::mvgrid(StreamableInit) : mvobject(streamableInit) {}

// Layout

void mvgrid::UpdateAxisPositions() {
    const bool atEdges = (options & OPTION_AXES_AT_EDGES) != 0;
    rangeState_ = 0;
    if (xMin <= 0 && xMax >= 0) {
        rangeState_ |= RANGE_X_HAS_ZERO;
    }
    if (yMin <= 0 && yMax >= 0) {
        rangeState_ |= RANGE_Y_HAS_ZERO;
    }
    const bool bothHaveZero = (rangeState_ & RANGE_X_HAS_ZERO) != 0 && (rangeState_ & RANGE_Y_HAS_ZERO) != 0;
    if (bothHaveZero && !atEdges) {
        rangeState_ |= RANGE_ORIGIN_INSIDE;
    }
    // Through 0 when it is in range, else along the end nearer to 0.
    if ((rangeState_ & RANGE_X_HAS_ZERO) != 0 && !atEdges) {
        yAxisX_ = 0;
        yAxisSide_ = Y_AXIS_AT_X_MIN;
    } else if (std::fabs(xMax) >= std::fabs(xMin)) {
        yAxisX_ = xMin;
        yAxisSide_ = Y_AXIS_AT_X_MIN;
    } else {
        yAxisX_ = xMax;
        yAxisSide_ = Y_AXIS_AT_X_MAX;
    }
    if ((rangeState_ & RANGE_Y_HAS_ZERO) != 0 && !atEdges) {
        xAxisY_ = 0;
        xAxisSide_ = X_AXIS_AT_Y_MIN;
    } else if (std::fabs(yMax) >= std::fabs(yMin)) {
        xAxisY_ = yMin;
        xAxisSide_ = X_AXIS_AT_Y_MIN;
    } else {
        xAxisY_ = yMax;
        xAxisSide_ = X_AXIS_AT_Y_MAX;
    }
}

void mvgrid::ComputeMapping() {
    xScale_ = (plotRect_.right - static_cast<double>(plotRect_.left)) / (xMax - xMin);
    xOffset_ = plotRect_.right - xMax * xScale_;
    yScale_ = (plotRect_.top - static_cast<double>(plotRect_.bottom)) / (yMax - yMin);
    yOffset_ = plotRect_.top - yScale_ * yMax;
}

void mvgrid::Layout(TDC& dc, const TRect& client) {
    UpdateAxisPositions();
    ComputeTicks();
    const mvtextwidths widths = MeasureTexts(dc);

    const int marginX = mvTruncateToInt((static_cast<double>(client.right) - client.left) / 100 * 2);
    const int marginY = mvTruncateToInt((static_cast<double>(client.top) - client.bottom) / 100 * 2 +
                                        widths.numbersHeight / 2);
    plotRect_ =
        TRect(client.left + marginX, client.top - marginY, client.right - marginX, client.bottom + marginY);
    if ((options & OPTION_ARROWS) != 0) {
        // Room for the arrowheads, as long as they are drawn (pixel sizes of the previous layout).
        const double head = mvTruncateToInt(drawOptions.axesThickness * 4 * 100);
        plotRect_.right = mvTruncateToInt(plotRect_.right - 0.7 * std::max(head, 8.0 * xPixel_));
        plotRect_.top = mvTruncateToInt(plotRect_.top - 0.7 * std::max(head, 8.0 * yPixel_));
    }
    ComputeMapping();
    FitTextsInClient(widths, client, marginX, marginY);
    ComputePixelSizes(dc);
}

void mvgrid::ComputePixelSizes(TDC& dc) {
    const TSize window = dc.GetWindowExt();
    const TSize viewport = dc.GetViewportExt();
    xPixel_ = WholeQuotient(window.cx, viewport.cx);
    yPixel_ = WholeQuotient(window.cy, viewport.cy);
    xPixelWorld_ = (xPixel_ - xOffset_) / xScale_ - (0 - xOffset_) / xScale_;
    yPixelWorld_ = (yPixel_ - yOffset_) / yScale_ - (0 - yOffset_) / yScale_;
    xPixelExact_ = ExactQuotient(window.cx, viewport.cx);
    yPixelExact_ = ExactQuotient(window.cy, viewport.cy);
}

void mvgrid::FitSquare() {
    // 64-bit: a stored plot may span the whole logical range.
    const TRect plot = plotRect_.Normalized();
    if (int64_t{plot.bottom} - plot.top < 1) {
        return;
    }
    const double stepHeight =
        WorldToPixelY(firstYTick_ + yTickStep) - static_cast<double>(WorldToPixelY(firstYTick_));
    const double width = plotRect_.right - static_cast<double>(plotRect_.left);
    if (!(stepHeight > 0) || !(width > 0)) {
        return;
    }
    const double range = width / stepHeight * yTickStep;
    // Every layout of a square-locked page fits again: a range the last fit
    // gave stays as it is, or its ends would creep at each layout, and a page
    // saved and opened again would store another range.
    if (std::fabs((xMax - xMin) - range) <= FittedWidthTolerance * range) {
        return;
    }
    double fittedMin = xMin;
    double fittedMax = xMax;
    if (IsOriginInside()) {
        // The origin stays at the same fraction of the width.
        fittedMax = xMax / (xMax - xMin) * 100 * (range / 100);
        fittedMin = fittedMax - range;
    } else {
        fittedMax = xMin + range;
    }
    // Far from 0 a range of a few steps has no doubles between its ends:
    // the range stays as it is rather than become empty (which no page
    // could store).
    if (!IsSoundRange(fittedMin, fittedMax)) {
        return;
    }
    xMin = fittedMin;
    xMax = fittedMax;
    ComputeTicks();
}

// Mapping and clipping

// Within the clip the context has (a paint's update region), so that a
// paint of part of the page draws no curve beyond it.
void mvgrid::ClipToPlotArea(TRegion& saved, TDC& dc) const {
    const bool clipped = dc.GetClipRgn(saved);
    TPoint corners[2] = {plotRect_.TopLeft(), plotRect_.BottomRight()};
    dc.LPtoDP(corners, 2);
    const TRegion plot(TRect(corners[0], corners[1]).Normalized());
    if (clipped) {
        CombineRgn(plot, plot, saved, RGN_AND);
    }
    dc.SelectClipRgn(plot);
}

int mvgrid::HitTestAxes(const TPoint& point) const {
    if (IsXAxisShown()) {
        const int y = WorldToPixelY(xAxisY_);
        if (mvline(WorldToPixelX(xMin), y, WorldToPixelX(xMax), y).HitTest(point) != 0) {
            return 1;
        }
    }
    if (IsYAxisShown()) {
        const int x = WorldToPixelX(yAxisX_);
        return mvline(x, WorldToPixelY(yMin), x, WorldToPixelY(yMax)).HitTest(point);
    }
    return 0;
}

// Values and texts

double mvgrid::ZeroIfNegligible(double value, int kind) const {
    double range = 0;
    switch (kind) {
    case KIND_X:
        range = xMax - xMin;
        break;
    case KIND_Y:
        range = yMax - yMin;
        break;
    case KIND_ANGLE:
        range = ((xMax - xMin) + (yMax - yMin)) / 2;
        break;
    default:
        return value;
    }
    return std::fabs(value) < range / std::pow(10.0, 2.0 * precision) ? 0.0 : value;
}

mvstring& mvgrid::FormatCoordinate(mvstring& out, double value, int kind) const {
    bool inPi = false;
    int zeroKind = KIND_ANGLE;
    switch (kind) {
    case KIND_X:
        zeroKind = KIND_X;
        inPi = (options & OPTION_X_IN_PI) != 0;
        break;
    case KIND_Y:
        zeroKind = KIND_Y;
        inPi = (options & OPTION_Y_IN_PI) != 0;
        break;
    case KIND_ANGLE:
    case KIND_POLAR_ANGLE:
        inPi = angleUnit != DEGREES;
        break;
    default:
        out = mvstring();
        return out;
    }
    const double shown = ZeroIfNegligible(value, zeroKind);
    if (inPi) {
        return FormatPiMultiple(out, shown);
    }
    out = mvstring(shown, precision);
    return out;
}

mvstring& mvgrid::FormatPiMultiple(mvstring& out, double value) const {
    out = mvnumericutilities().FormatPiMultiple(value, precision, 0);
    return out;
}

void mvgrid::CartesianToPolar(double& x, double& y) const {
    const double radius = std::sqrt(x * x + y * y);
    double angle = 0;
    if (x == 0 || y == 0) {
        // On an axis (or at the origin, which takes the positive x axis).
        angle = x < 0 ? HalfTurn : y > 0 ? QuarterTurn : y < 0 ? ThreeQuarterTurn : 0;
    } else {
        const double a = std::atan(std::fabs(y / x));
        angle = x > 0 ? (y > 0 ? a : FullTurn - a) : (y > 0 ? HalfTurn - a : a + HalfTurn);
    }
    x = radius;
    y = angleUnit == DEGREES ? angle / OneDegree : angle;
}

void mvgrid::PolarToCartesian(double& r, double& theta) const {
    const double angle = angleUnit == DEGREES ? theta * OneDegree : theta;
    const double radius = r;
    r = radius * std::cos(angle);
    theta = radius * std::sin(angle);
}

void mvgrid::SetAngleModeAndPrecision(int unit, int newPrecision) {
    angleUnit = unit;
    precision = newPrecision;
}

bool mvgrid::IsXPiScale() const {
    return (options & OPTION_X_IN_PI) != 0 && IsPiRange(xMin, xMax);
}

bool mvgrid::IsYPiScale() const {
    return (options & OPTION_Y_IN_PI) != 0 && IsPiRange(yMin, yMax);
}

// Helpers

mvstring mvgrid::TickText(double value, bool inPi, double negligible) const {
    if (inPi) {
        mvstring text;
        return FormatPiMultiple(text, value);
    }
    return mvstring(std::fabs(value) < negligible ? 0.0 : value, TickFigures);
}

// The numbers font (its height, the x tick texts at both ends and the
// widest y tick text) and the labels font (the y label).
mvgrid::mvtextwidths mvgrid::MeasureTexts(TDC& dc) const {
    mvtextwidths widths;
    if (drawOptions.labelsFont != nullptr) {
        dc.SelectObject(*drawOptions.labelsFont);
    }
    widths.yLabel = TextWidth(dc, yLabel);
    if (drawOptions.numbersFont != nullptr) {
        dc.SelectObject(*drawOptions.numbersFont);
    }
    const double xNegligible = (xMax - xMin) / std::pow(10.0, 2.0 * precision);
    const double pastLastX = firstXTick_ + xTickCount_ * xTickStep;
    widths.firstX = TextWidth(dc, TickText(firstXTick_, IsXPiScale(), xNegligible));
    widths.pastLastX = TextWidth(dc, TickText(pastLastX, IsXPiScale(), xNegligible));
    widths.widestY = WidestYTickText(dc);
    TEXTMETRICW metrics;
    if (dc.GetTextMetrics(metrics)) {
        widths.numbersHeight = metrics.tmHeight;
    }
    dc.RestoreFont();
    return widths;
}

bool mvgrid::mvyticktexts::SameTicks(const mvyticktexts& other) const {
    return firstTick == other.firstTick && step == other.step && count == other.count && inPi == other.inPi &&
           negligible == other.negligible && precision == other.precision && piSign == other.piSign &&
           decimalSeparator == other.decimalSeparator;
}

bool mvgrid::mvtextmeasure::operator==(const mvtextmeasure& other) const {
    return std::memcmp(&font, &other.font, sizeof font) == 0 && mapMode == other.mapMode &&
           windowExt == other.windowExt && viewportExt == other.viewportExt && pixelsX == other.pixelsX &&
           pixelsY == other.pixelsY;
}

std::optional<mvgrid::mvtextmeasure> mvgrid::NumbersMeasure(TDC& dc) const {
    mvtextmeasure measure;
    if (drawOptions.numbersFont == nullptr || !drawOptions.numbersFont->GetObject(measure.font)) {
        return std::nullopt;
    }
    measure.mapMode = dc.GetMapMode();
    measure.windowExt = dc.GetWindowExt();
    measure.viewportExt = dc.GetViewportExt();
    measure.pixelsX = dc.GetDeviceCaps(LOGPIXELSX);
    measure.pixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    return measure;
}

// Ticks far closer than their texts' precision repeat a text over many
// neighbouring ticks: each run of one text is kept once (a text that comes
// back later is kept again, which leaves the widest as it is). A page opened
// again or read back from a snapshot gets a new grid with the same ticks, so
// the texts made lately are shared between grids.
const mvgrid::mvyticktexts& mvgrid::YTickTexts() const {
    mvyticktexts ticks;
    ticks.firstTick = firstYTick_;
    ticks.step = yTickStep;
    ticks.count = yTickCount_;
    ticks.inPi = IsYPiScale();
    ticks.negligible = (yMax - yMin) / std::pow(10.0, 2.0 * precision);
    ticks.precision = precision;
    if (ticks.inPi) {
        ticks.piSign = mvnumericutilities::PiSign(0); // the interface's language decides it
    }
    ticks.decimalSeparator = GetUserDecimalSeparator();
    if (yTickTexts_ != nullptr && yTickTexts_->SameTicks(ticks)) {
        return *yTickTexts_;
    }
    thread_local std::array<std::shared_ptr<const mvyticktexts>, 4> recent;
    thread_local size_t nextRecent = 0;
    for (const auto& made : recent) {
        if (made != nullptr && made->SameTicks(ticks)) {
            yTickTexts_ = made;
            return *made;
        }
    }
    for (int i = 0; i < ticks.count; ++i) {
        mvstring text = TickText(ticks.firstTick + i * ticks.step, ticks.inPi, ticks.negligible);
        if (ticks.distinct.empty() || text.View() != ticks.distinct.back().View()) {
            ticks.distinct.push_back(std::move(text));
        }
    }
    yTickTexts_ = std::make_shared<const mvyticktexts>(std::move(ticks));
    recent[nextRecent] = yTickTexts_;
    nextRecent = (nextRecent + 1) % recent.size();
    return *yTickTexts_;
}

// With the numbers font selected on dc.
int mvgrid::WidestYTickText(TDC& dc) const {
    const mvyticktexts& texts = YTickTexts();
    const std::optional<mvtextmeasure> measure = NumbersMeasure(dc);
    if (measure.has_value() && texts.measuredWith == measure) {
        return texts.widest;
    }
    int widest = 0;
    for (const mvstring& text : texts.distinct) {
        widest = std::max(widest, TextWidth(dc, text));
    }
    texts.measuredWith = measure;
    texts.widest = widest;
    return widest;
}

// Moves the plot's edges in until the texts beside the axes fit in the
// client area, remapping after each move. Differences are 64-bit: logical
// coordinates of far-off axes reach the ends of the 32-bit range.
void mvgrid::FitTextsInClient(const mvtextwidths& widths, const TRect& client, int marginX, int marginY) {
    const int64_t leftRoom = int64_t{client.left} + marginX;
    const int64_t rightRoom = int64_t{client.right} - marginX;
    const int64_t bottomRoom = int64_t{client.bottom} + marginY;
    const int64_t topRoom = int64_t{client.top} - marginY;
    const int height = widths.numbersHeight;
    if (widths.firstX / 2 > WorldToPixelX(xMin) - leftRoom) {
        plotRect_.left += widths.firstX / 2;
        ComputeMapping();
    }
    if (widths.pastLastX / 2 > rightRoom - WorldToPixelX(xMax)) {
        plotRect_.right -= widths.pastLastX / 2;
        ComputeMapping();
    }
    if (widths.widestY > WorldToPixelX(yAxisX_) - leftRoom) {
        plotRect_.left += widths.widestY;
        ComputeMapping();
    }
    if (height > WorldToPixelY(xAxisY_) - bottomRoom) {
        plotRect_.bottom = std::min(plotRect_.top, plotRect_.bottom + height);
        ComputeMapping();
    }
    if (height > topRoom - WorldToPixelY(xAxisY_)) {
        plotRect_.top = std::max(plotRect_.bottom, plotRect_.top - height);
        ComputeMapping();
    }
    if (widths.yLabel > rightRoom - WorldToPixelX(yAxisX_)) {
        plotRect_.right -= widths.yLabel;
        ComputeMapping();
    }
}
