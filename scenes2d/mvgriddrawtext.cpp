// The grid's printed numbers, with their ticks, and its axis names.
//
// Both drawing modes write the numbers with the platform's TextOut in the
// same places: x numbers centred under their tick, y numbers right-aligned
// left of the y axis with their digits centred on the tick. Smooth drawing
// differs only in its minus sign (U+2212) and its anti-aliased ticks.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/mvnumericutilities.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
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

// Texts of numbers written lately, for the same numbers at the next paint:
// an axis of a fine stored step writes thousands, each formatted at up to 42
// figures, and a page opened again or read back from its history paints a
// new grid with the same numbers. A text follows from the value, the grid's
// precision, the form (multiples of pi, smooth drawing's minus sign) and the
// locale's decimal separator and the interface's pi sign; the texts go when
// either of those changes, or when they fill the table.
class mvnumbertexts {
public:
    struct mvlocaleparts {
        std::u16string decimalSeparator;
        mvstring piSign;
        bool operator==(const mvlocaleparts& other) const {
            return decimalSeparator == other.decimalSeparator && piSign.View() == other.piSign.View();
        }
    };

    static mvnumbertexts& Recent() {
        thread_local mvnumbertexts texts;
        return texts;
    }

    const mvstring& Text(const mvgrid& grid, double value, bool inPi, bool smooth,
                         const mvlocaleparts& locale) {
        if (!(locale == locale_)) {
            texts_.clear();
            locale_ = locale;
        }
        const mvkey key{std::bit_cast<uint64_t>(value), grid.precision, inPi, smooth};
        if (const auto found = texts_.find(key); found != texts_.end()) {
            return found->second;
        }
        if (texts_.size() >= MaximumTexts) {
            texts_.clear();
        }
        return texts_.emplace(key, grid.NumberText(value, inPi, smooth)).first->second;
    }

private:
    // More than both axes of the most numbers a paint writes.
    static constexpr size_t MaximumTexts = 32768;

    struct mvkey {
        uint64_t bits;
        int32_t precision;
        bool inPi;
        bool smooth;
        bool operator==(const mvkey&) const = default;
    };
    struct mvkeyhash {
        size_t operator()(const mvkey& key) const {
            const uint64_t form =
                (uint64_t(uint32_t(key.precision)) << 2) | (key.inPi ? 2u : 0u) | (key.smooth ? 1u : 0u);
            return std::hash<uint64_t>()(key.bits ^ (form * 0x9E3779B97F4A7C15ull));
        }
    };

    std::unordered_map<mvkey, mvstring, mvkeyhash> texts_;
    mvlocaleparts locale_;
};

// Writes the numbers of one axis, each with its tick across the axis.
//
// Numbers of a long axis can lie far off the part being painted (thousands
// of them, or a plot far larger than the window): a text or tick that
// cannot reach the clip box is left out, and a number neither of whose
// parts can is not even formatted. However it is turned, a text lies within
// its advance of where it is written (within half of it when centred), plus
// twice the font's height for the cell and any ink beyond it. Before a
// number is formatted, its advance is bounded by the most characters its
// text can have times the font's widest character, plus the measured pi
// sign of a multiple of pi (a language's sign can be a word); once
// formatted, the text is measured, which costs nothing more: writing it
// measures it again, and the platform keeps the widths it measured.
//
// A number written less than a character's width along its axis from the
// one written before cannot be told apart from it: it is left out, tick
// kept. Numbers a user reads lie further apart than that; a tiny step under
// a large font would otherwise write thousands of texts over one another,
// each formatted and each reaching the clip box, where now the texts
// written are bounded by the span that can reach the clip box over a
// character's width.
class mvnumberwriter {
public:
    mvnumberwriter(const mvgrid& grid, mvgridpainter& painter, const TEXTMETRICW& metrics, int place,
                   UINT align, bool inPi)
        : grid_(grid), painter_(painter), place_(place), align_(align), inPi_(inPi),
          perCharacter_(std::abs(metrics.tmMaxCharWidth)),
          cellReach_(2 * int64_t{std::abs(metrics.tmHeight)}),
          apart_(std::abs(int64_t{metrics.tmAveCharWidth})) {
        longestAdvance_ = inPi ? LongestPiAdvance(grid.precision) : LongestPlainAdvance();
        locale_ = {GetUserDecimalSeparator(), mvnumericutilities::PiSign(0)};
    }

    // Writes `value` at `at` with its tick from `tickFrom` to `tickTo`,
    // unless it lands on the pixels of the number before.
    void Paint(double value, const TPoint& at, const TPoint& tickFrom, const TPoint& tickTo) {
        if (!painter_.IsNewPlace(place_, at.x, at.y)) {
            return;
        }
        painter_.Line(mvgridpainter::AxisPen, tickFrom.x, tickFrom.y, tickTo.x, tickTo.y);
        if (!TextReaches(at, longestAdvance_) || !IsApartFromLastWritten(at)) {
            return;
        }
        const mvstring text = mvnumbertexts::Recent().Text(grid_, value, inPi_, painter_.IsSmooth(), locale_);
        if (TextReaches(at, Advance(text))) {
            painter_.Text(at.x, at.y, align_, text);
            lastWritten_ = at;
        }
    }

private:
    bool IsApartFromLastWritten(const TPoint& at) const {
        if (!lastWritten_) {
            return true;
        }
        const bool alongX = place_ == mvgridpainter::XNumberPlace;
        const int64_t distance = alongX ? int64_t{at.x} - lastWritten_->x : int64_t{at.y} - lastWritten_->y;
        return std::abs(distance) >= apart_;
    }

    int64_t LongestPlainAdvance() const {
        const size_t characters = GeneralFormatLengthLimit(NumberFigures, GetUserDecimalSeparator().size());
        return static_cast<int64_t>(characters) * perCharacter_;
    }

    int64_t LongestPiAdvance(int precision) const {
        const size_t characters = mvnumericutilities::PiMultipleLengthLimit(precision);
        return static_cast<int64_t>(characters) * perCharacter_ + Advance(mvnumericutilities::PiSign(0));
    }

    bool TextReaches(const TPoint& at, int64_t advance) const {
        const bool centred = (align_ & TA_CENTER) == TA_CENTER;
        const int64_t reach = (centred ? (advance + 1) / 2 : advance) + cellReach_;
        return painter_.Reaches(at, at, reach);
    }

    // The text's advance as measured, or its bound where it cannot be.
    int64_t Advance(const mvstring& text) const {
        const int64_t bound = static_cast<int64_t>(text.GetLength()) * perCharacter_;
        const int64_t measured =
            std::abs(int64_t{painter_.MeasuringDC().GetTextExtent(text.GetText(), text.GetLength()).cx});
        return measured > 0 ? measured : bound;
    }

    const mvgrid& grid_;
    mvgridpainter& painter_;
    int place_;
    UINT align_;
    bool inPi_;
    int64_t perCharacter_;
    int64_t cellReach_;
    int64_t apart_;
    int64_t longestAdvance_ = 0;
    std::optional<TPoint> lastWritten_;
    mvnumbertexts::mvlocaleparts locale_;
};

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
        mvgridpainter::Write(dc, WorldToPixelX(atLeft ? xMin : xMax),
                             mvOffsetWithinInt(WorldToPixelY(xAxisY_), double(gap) + XLabelGap),
                             (atLeft ? TA_LEFT : TA_RIGHT) | TA_BOTTOM, xLabel);
    }
    if (IsYAxisShown()) {
        const double end = yMax == 0 && IsOriginInside() ? yMin : yMax;
        mvgridpainter::Write(dc, mvOffsetWithinInt(WorldToPixelX(yAxisX_), double(gap) + YLabelGap),
                             mvOffsetWithinInt(WorldToPixelY(end), -double(numbersMetrics.tmAscent / 2)),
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
    const int textTop = mvOffsetWithinInt(WorldToPixelY(xAxisY_), -(tickLength / 2) - XNumbersGap);
    const mvgridpainter::tickends tick = painter.XTickEnds(tickHalf);
    mvnumberwriter writer(*this, painter, metrics, mvgridpainter::XNumberPlace, TA_CENTER | TA_TOP,
                          IsXPiScale());
    mvgridpainter::ForEachStep(firstXNumber_, xNumberStep, lastXNumber_ + xNumberStep / 2, [&](double raw) {
        const double v = ZeroIfNegligible(raw, KIND_X);
        if (v != 0 || !IsOriginInside()) {
            const int x = WorldToPixelX(v);
            writer.Paint(v, TPoint(x, textTop), TPoint(x, tick.from), TPoint(x, tick.to));
        }
        return v;
    });
}

void mvgrid::PaintYNumbers(mvgridpainter& painter, int tickLength, int tickHalf,
                           const TEXTMETRICW& metrics) const {
    const int ascent = metrics.tmAscent;
    const int textRight = mvOffsetWithinInt(WorldToPixelX(yAxisX_), -(tickLength / 2) - YNumbersGap);
    const mvgridpainter::tickends tick = painter.YTickEnds(tickHalf);
    mvnumberwriter writer(*this, painter, metrics, mvgridpainter::YNumberPlace, TA_RIGHT | TA_BASELINE,
                          IsYPiScale());
    mvgridpainter::ForEachStep(firstYNumber_, yNumberStep, lastYNumber_ + yNumberStep / 2, [&](double raw) {
        const double v = ZeroIfNegligible(raw, KIND_Y);
        if (v != 0 || !IsOriginInside()) {
            const int y = WorldToPixelY(v);
            writer.Paint(v, TPoint(textRight, mvOffsetWithinInt(y, -(ascent / 2))), TPoint(tick.from, y),
                         TPoint(tick.to, y));
        }
        return v;
    });
}
