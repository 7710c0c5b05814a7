// The grid's printed numbers, with their ticks, and its axis names.
//
// Both drawing modes write the numbers with the platform's TextOut in the
// same places: x numbers centred under their tick, y numbers right-aligned
// left of the y axis with their digits centred on the tick. Smooth drawing
// differs only in its minus sign (U+2212) and its anti-aliased ticks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgdiselection.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgridpainter.h"

namespace {

// Numbers are written at ten significant figures.
constexpr int NumberFigures = 10;
constexpr WCHAR MinusSign[] = u"\u2212";
// Gaps between the axes and their texts (logical units).
constexpr int XNumbersGap = 100;
constexpr int YNumbersGap = 200;
constexpr int XLabelGap = 100;
constexpr int YLabelGap = 200;

// A logical position moved by an offset, kept within the int range: axes
// far off the page lie at its ends.
int Offset(int position, double offset) {
    return mvTruncateToInt(position + offset);
}

void Write(TDC& dc, int x, int y, UINT align, const mvstring& text) {
    dc.SetTextAlign(align);
    dc.TextOut(x, y, text.GetText(), text.GetLength());
}

// The most characters a number at ten figures can have: sign, digits, the
// user's decimal separator and exponent, as in "-1.234567891E-308".
size_t PlainNumberLengthLimit() {
    return 16 + GetUserDecimalSeparator().size();
}

// Numbers of a long axis can lie far off the part being painted (thousands
// of them, or a plot far larger than the window): a number whose tick and
// text cannot reach the clip box is left out before it is formatted and
// measured. However it is aligned or turned, its text lies within its
// length times the font's widest character, and twice the height for the
// cell and any ink beyond it, of where it is written; its tick within
// tickReach of there.
class mvnumberreach {
public:
    mvnumberreach(const TDC& dc, const TEXTMETRICW& metrics, int64_t tickReach)
        : perCharacter_(std::abs(metrics.tmMaxCharWidth)),
          fixedReach_(2 * int64_t{std::abs(metrics.tmHeight)} + tickReach) {
        bounded_ = dc.GetClipBox(box_) != ERROR;
        box_.Normalize();
    }

    // Whether a number of `length` characters written at (x, y), with its
    // tick, can show.
    bool CanShow(int x, int y, size_t length) const {
        if (!bounded_) {
            return true;
        }
        const int64_t reach = static_cast<int64_t>(length) * perCharacter_ + fixedReach_;
        return Distance(x, box_.left, box_.right) <= reach && Distance(y, box_.top, box_.bottom) <= reach;
    }

private:
    static int64_t Distance(int64_t at, int64_t low, int64_t high) {
        return at < low ? low - at : at > high ? at - high : 0;
    }

    bool bounded_ = false;
    TRect box_;
    int64_t perCharacter_;
    int64_t fixedReach_;
};

// How far a tick from `from` to `to` across the axis, drawn with the axes'
// pen, reaches from a number's reference point `at` on the same line, with
// `along` the distance between point and tick along the axis.
int64_t TickReach(int64_t at, int64_t from, int64_t to, int64_t along, const mvgridpainter& painter) {
    const int64_t pixel = std::max(painter.PixelX(), painter.PixelY());
    return std::max(std::llabs(from - at), std::llabs(to - at)) + std::llabs(along) +
           static_cast<int64_t>(painter.AxisWidth()) + 2 * pixel;
}

} // namespace

// Drawing

void mvgrid::PaintNumbers(TDC& dc, TEXTMETRICW numbersMetrics) const {
    dc.SetTextColor(drawOptions.numbersColour);
    mvgridpainter painter(*this, dc);
    const double width = painter.AxisWidth();
    const int tickLength = mvTruncateToInt(painter.SmallerSide() / 100.0 + width);
    const int tickHalf =
        std::min(std::max(tickLength / painter.PixelX(), 2), mvTruncateToInt(width / painter.PixelX()) + 4);
    if (IsXAxisShown() && xNumberStep > 0) {
        PaintXNumbers(painter, tickLength, tickHalf, numbersMetrics);
    }
    if (IsYAxisShown() && yNumberStep > 0) {
        PaintYNumbers(painter, tickLength, tickHalf, numbersMetrics);
    }
}

// The x name above the axis at its right end, or at its left end when the
// axis ends at 0 and the y axis crosses it there; the y name right of the
// axis's top, or of its bottom when the y range ends at 0.
void mvgrid::PaintLabels(TDC& dc, TEXTMETRICW numbersMetrics) const {
    const mvgdiselection labelsFont(
        dc.GetHDC(), drawOptions.labelsFont != nullptr ? drawOptions.labelsFont->GetHandle() : HFONT{});
    dc.SetTextColor(drawOptions.labelsColour);
    const int gap = mvTruncateToInt(mvgridpainter::SmallerPlotSide(*this) / 100.0 * 1.5) / 2;
    if (IsXAxisShown()) {
        const bool yRangeOneSided = (yMin > 0 && yMax > 0) || (yMin < 0 && yMax < 0);
        const bool atLeft = xMax == 0 && !yRangeOneSided;
        Write(dc, WorldToPixelX(atLeft ? xMin : xMax), WorldToPixelY(xAxisY_) + gap + XLabelGap,
              (atLeft ? TA_LEFT : TA_RIGHT) | TA_BOTTOM, xLabel);
    }
    if (IsYAxisShown()) {
        const double end = yMax == 0 && IsOriginInside() ? yMin : yMax;
        Write(dc, WorldToPixelX(yAxisX_) + gap + YLabelGap, WorldToPixelY(end) - numbersMetrics.tmAscent / 2,
              TA_LEFT | TA_BASELINE, yLabel);
    }
}

mvstring mvgrid::NumberText(double value, bool inPi, bool smooth) const {
    mvstring text;
    if (inPi) {
        FormatPiMultiple(text, value);
    } else {
        text = mvstring(value, NumberFigures);
    }
    if (smooth && text.View().find(u'-') != std::u16string_view::npos) {
        text.Replace(mvstring(u"-"), mvstring(MinusSign));
    }
    return text;
}

// Helpers
//
// Each number gets a tick across its axis. A value that is negligible for
// its range counts as 0, which the origin takes when both axes pass through
// it; the next value is counted from the one written. A number that would
// land on the pixels of the one before is left out with its tick.

void mvgrid::PaintXNumbers(mvgridpainter& painter, int tickLength, int tickHalf,
                           const TEXTMETRICW& metrics) const {
    TDC& dc = painter.GetDC();
    const TPoint& origin = painter.Origin();
    const int pixelY = painter.PixelY();
    const int textTop = Offset(WorldToPixelY(xAxisY_), -(tickLength / 2) - XNumbersGap);
    const int tickTop = Offset(origin.y, -double(tickHalf) * pixelY);
    const int tickBottom = Offset(origin.y, (double(tickHalf) + painter.TickOverhang()) * pixelY);
    const bool inPi = IsXPiScale();
    const mvnumberreach reach(dc, metrics, TickReach(textTop, tickTop, tickBottom, 0, painter));
    const size_t longestPlain = PlainNumberLengthLimit();
    mvgridpainter::ForEachStep(firstXNumber_, xNumberStep, lastXNumber_ + xNumberStep / 2, [&](double raw) {
        const double v = ZeroIfNegligible(raw, KIND_X);
        if (v == 0 && IsOriginInside()) {
            return v;
        }
        const int x = WorldToPixelX(v);
        if (!painter.IsNewPlace(mvgridpainter::XNumberPlace, x, textTop)) {
            return v;
        }
        if (!inPi && !reach.CanShow(x, textTop, longestPlain)) {
            return v;
        }
        const mvstring text = NumberText(v, inPi, painter.IsSmooth());
        if (!reach.CanShow(x, textTop, text.GetLength())) {
            return v;
        }
        painter.Line(mvgridpainter::AxisPen, x, tickTop, x, tickBottom);
        Write(dc, x, textTop, TA_CENTER | TA_TOP, text);
        return v;
    });
}

void mvgrid::PaintYNumbers(mvgridpainter& painter, int tickLength, int tickHalf,
                           const TEXTMETRICW& metrics) const {
    TDC& dc = painter.GetDC();
    const TPoint& origin = painter.Origin();
    const int pixelX = painter.PixelX();
    const int ascent = metrics.tmAscent;
    const int textRight = Offset(WorldToPixelX(yAxisX_), -(tickLength / 2) - YNumbersGap);
    const int tickLeft = Offset(origin.x, -double(tickHalf) * pixelX);
    const int tickRight = Offset(origin.x, (double(tickHalf) + painter.TickOverhang()) * pixelX);
    const bool inPi = IsYPiScale();
    const mvnumberreach reach(dc, metrics, TickReach(textRight, tickLeft, tickRight, ascent / 2, painter));
    const size_t longestPlain = PlainNumberLengthLimit();
    mvgridpainter::ForEachStep(firstYNumber_, yNumberStep, lastYNumber_ + yNumberStep / 2, [&](double raw) {
        const double v = ZeroIfNegligible(raw, KIND_Y);
        if (v == 0 && IsOriginInside()) {
            return v;
        }
        const int y = WorldToPixelY(v);
        const int textY = Offset(y, -(ascent / 2));
        if (!painter.IsNewPlace(mvgridpainter::YNumberPlace, textRight, textY)) {
            return v;
        }
        if (!inPi && !reach.CanShow(textRight, textY, longestPlain)) {
            return v;
        }
        const mvstring text = NumberText(v, inPi, painter.IsSmooth());
        if (!reach.CanShow(textRight, textY, text.GetLength())) {
            return v;
        }
        painter.Line(mvgridpainter::AxisPen, tickLeft, y, tickRight, y);
        Write(dc, textRight, textY, TA_RIGHT | TA_BASELINE, text);
        return v;
    });
}
