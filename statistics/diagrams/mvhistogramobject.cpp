/*
 * Turns the classes of a grouped data set into bars and draws them, with an optional frequency
 * polygon through the middles of their tops. Recalculate builds bars_ from the parent data set,
 * and the extent, drawing, hit test, table and bar queries all read that list instead of the
 * classes. A bar's height is signed, negative when plotting down, and holds either a frequency or
 * a density, so FrequencyOf has to undo the density scaling. After a change of parent, options or
 * density unit, Recalculate must run before the bars agree with it again.
 */
#include "statistics/diagrams/mvhistogramobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/diagrams/mvhistogramdialog.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Details flags.
constexpr int DensityLabelId = 16254; // "fd"
constexpr int TableTitleId = 16342;
constexpr int ClassIntervalId = 16344;
constexpr int MidIntervalId = 16345;
constexpr int ClassWidthId = 16346;
constexpr int FrequencyId = 16347;
constexpr int CumulativeFrequencyId = 16348;
constexpr int DensityId = 16349;
// GetExtent passes LowerBound for the left and bottom ends of the axes and UpperBound for the
// right and top ends.
constexpr int LowerBound = 1;
constexpr int UpperBound = 0;
// Leaves a tenth of the tallest bar free beyond it: a height of 20 asks for 22 before the bound is
// rounded.
constexpr double ExtentHeadroom = 1.1;
constexpr TColor DefaultLineColour(152, 251, 152);
constexpr double DefaultGradientAngle = 90.0;
constexpr double DefaultTransparency = 30.0;

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

// Construction

mvhistogramobject::mvhistogramobject() {
    // These defaults apply to a newly made histogram. The transparency of 30 becomes a fill alpha
    // of 178 in FillAlpha.
    flags_ |= FLAG_FILLED;
    drawOptions_.lineColour = DefaultLineColour;
    drawOptions_.gradientAngle = DefaultGradientAngle;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
}

// Sets none of the defaults above; Streamer::Read fills in the density unit and options
// afterwards.
mvhistogramobject::mvhistogramobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvhistogramobject::~mvhistogramobject() = default;

// Overridden operations

mvstring mvhistogramobject::GetName() const {
    return Text(NameStringId);
}

void mvhistogramobject::Recalculate() {
    // Without a data set the existing bars stay as they are, which is why RemoveParent clears them
    // itself.
    if (data_ == nullptr) {
        return;
    }
    bars_.clear();
    // Discrete data moves each class down by half a unit so that whole values fall inside a bar
    // instead of on its edge: with unit 1, the class 10 to 15 is drawn from 9.5 to 14.5.
    const double shift = data_->discrete != 0 ? data_->unit / 2.0 : 0.0;
    for (const mvgroupeddataclass& c : data_->GetClasses()) {
        double h = c.frequency;
        if (Has(DENSITY)) {
            // A density is the frequency per densityUnit of x: 12 values in a class 5 wide with a
            // unit of 10 give 12 / 5 * 10 = 24.
            h = c.frequency / (c.upper - c.lower) * densityUnit;
        }
        // Plotting down is stored as a negative height, so code that needs a size takes the
        // absolute value.
        bars_.emplace_back(c.lower - shift, c.upper - shift, Has(PLOT_DOWN) ? -h : h);
    }
}

int mvhistogramobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    const auto state = [this](int32_t bit) {
        return static_cast<uint16_t>(Has(bit) ? BST_CHECKED : BST_UNCHECKED);
    };
    mvhistogramdialog::mvtransfer transfer;
    transfer.frequency = state(FREQUENCY);
    transfer.density = state(DENSITY);
    // The unit travels as typed mathematics, so the number becomes text and then internal form
    // before the edit control receives it.
    transfer.unit = mvequationstring(mvstring(densityUnit));
    transfer.unit.ToInternalForm();
    transfer.plotUp = state(PLOT_UP);
    transfer.plotDown = state(PLOT_DOWN);
    transfer.drawBars = state(DRAW_BARS);
    transfer.drawPolygon = state(DRAW_POLYGON);
    transfer.fill = static_cast<uint16_t>(Has(NO_FILL) ? BST_UNCHECKED : BST_CHECKED);
    mvhistogramdialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    const auto bitIf = [](uint16_t checked, int32_t bit) { return checked == BST_CHECKED ? bit : 0; };
    // Text that does not parse leaves densityUnit at its old value, and the rest of the edit still
    // takes effect.
    EvaluateTypedInto(transfer.unit, densityUnit);
    // Each pair of radio buttons yields exactly one bit, with density and down as the fallback.
    // The fill box is inverted, because the option stored is NO_FILL. The word is built afresh, so
    // no earlier bit survives an accepted edit. The bars keep their old heights until Recalculate
    // runs.
    const int32_t chosen = (transfer.frequency == BST_CHECKED ? FREQUENCY : DENSITY) |
                           (transfer.plotUp == BST_CHECKED ? PLOT_UP : PLOT_DOWN) |
                           bitIf(transfer.drawBars, DRAW_BARS) | bitIf(transfer.drawPolygon, DRAW_POLYGON) |
                           (transfer.fill == BST_CHECKED ? 0 : NO_FILL);
    options = chosen;
    return IDOK;
}

void mvhistogramobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    // The x range comes from the first and last bars alone, which relies on the classes being in
    // ascending order. With no bars, both ends are 0.
    const mvnumericutilities numbers;
    *xFrom = bars_.empty() ? 0.0 : numbers.NiceAxisBound(bars_.front().lower, LowerBound);
    *xTo = bars_.empty() ? 0.0 : numbers.NiceAxisBound(bars_.back().upper, UpperBound);
    double highest = 0.0;
    for (const mvhistogrambar& bar : bars_) {
        // Heights are negative when plotting down, so the tallest bar is found by size; the sign
        // returns below, where the range runs from 0 up or from the negative bound to 0.
        highest = std::max(highest, std::fabs(bar.height));
    }
    if (Has(PLOT_UP)) {
        *yFrom = 0.0;
        *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
    } else {
        *yFrom = numbers.NiceAxisBound(-ExtentHeadroom * highest, LowerBound);
        *yTo = 0.0;
    }
}

const mvaxisobjectdrawoptions& mvhistogramobject::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                                 int mask) {
    // Only colours named in the mask get a new grey. Draw uses these greys while the histogram is
    // selected, so they have to follow each change of line or fill colour.
    SetSelectionGreys(drawOptions_, options, mask);
    return mvaxisobject::SetDrawOptions(options, mask);
}

void mvhistogramobject::Draw(TDC* dc, int, int) {
    if (data_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    // Keeps the clip region in force before drawing, so that the last step can put it back. The
    // checks above return before the clip is changed, so no path leaves the device context
    // clipped.
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const bool selected = selected_ != 0;
    const TColor line = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TColor fill = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, line, fill);
    } else {
        DrawPlain(*dc, line, fill);
    }
    dc->SelectClipRgn(saved);
}

int mvhistogramobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    TPoint previousTop;
    for (size_t i = 0; i < bars_.size(); ++i) {
        const mvhistogrambar& bar = bars_[i];
        const auto [left, right, top, bottom, barTop] = PixelsOf(bar);
        if (Has(DRAW_BARS)) {
            // When plotting down, the bar's top value lies beyond its base, so the box is
            // normalised before the comparison. The edges count as hits, and so does the inside of
            // a bar drawn without fill.
            const TRect box = TRect(left, top, right, bottom).Normalized();
            if (point->x >= box.left && point->x <= box.right && point->y >= box.top &&
                point->y <= box.bottom) {
                return 1;
            }
        }
        // A polygon segment needs two bars, so the first bar only supplies a starting point.
        if (Has(DRAW_POLYGON) && i > 0 && mvline(previousTop, barTop).HitTest(*point) != 0) {
            return 1;
        }
        previousTop = barTop;
    }
    return 0;
}

void mvhistogramobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type gives null here, which the other methods treat as having no
        // data. The bars are not rebuilt until Recalculate.
        data_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

void mvhistogramobject::RemoveParent(mvaxisobject* parent, int) {
    // The parent is matched by pointer and not by index, so removing some other object changes
    // nothing. Clearing the bars keeps the bar queries from answering for data that is gone.
    if (parent != nullptr && parent == data_) {
        data_ = nullptr;
        bars_.clear();
    }
}

mvaxisobject* mvhistogramobject::GetParent(int index) const {
    return index == 0 ? data_ : nullptr;
}

mvstring mvhistogramobject::GetDetailsText(int flags) {
    if (grid_ == nullptr || data_ == nullptr) {
        return {};
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const int p = grid_->precision;
    // The label is the letter for frequency, or the density label with its unit: a unit of 10
    // gives "fd, 10" where the list separator is a comma. Right-to-left text uses Arabic letters
    // for f, n and s, and a right-to-left mark after m.
    const mvstring label = Has(FREQUENCY)
                               ? mvstring(rightToLeft ? u"\u0643" : u"f")
                               : Text(DensityLabelId) + separator + mvstring(u" ") + mvstring(densityUnit);
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u" ");
    }
    text += mvstring(u"(") + label + mvstring(u") - ") + data_->GetName() + mvstring(u": ");
    text += mvstring(rightToLeft ? u"\u0646=" : u"n=") + mvstring(data_->GetTotalFrequency()) + separator +
            mvstring(u" ");
    text += mvstring(rightToLeft ? u"m\u200F=" : u"m=") + mvstring(data_->GetMean(), p) + separator +
            mvstring(u" ");
    text += mvstring(rightToLeft ? u"\u0639=" : u"s=") + mvstring(data_->GetStandardDeviation(), p) +
            mvstring(u"\t");
    return text + mvaxisobject::GetDetailsText(flags);
}

mvstring mvhistogramobject::GetTableOfValues(double, double, double) {
    if (grid_ == nullptr || data_ == nullptr) {
        return {};
    }
    const mvstring tab(u"\t");
    const int p = grid_->precision;
    mvstring text = Text(TableTitleId) + mvstring(u" ") + GetName() + mvstring(u" [") + data_->GetName() +
                    mvstring(u"]:\r\n");
    text += Text(ClassIntervalId) + tab + Text(MidIntervalId) + tab + Text(ClassWidthId) + tab +
            Text(FrequencyId) + tab + Text(CumulativeFrequencyId);
    if (Has(DENSITY)) {
        text += tab + Text(DensityId);
    }
    text += mvstring(u"\r\n");
    // Recalculate took this shift off the bounds, and adding it back prints the class as the data
    // set has it: a bar from 9.5 to 14.5 is listed as 10 to 15. The mid-point still comes from the
    // shifted bounds, here 12.
    const double shift = data_->discrete != 0 ? data_->unit / 2.0 : 0.0;
    int cumulative = 0;
    double sf = 0.0;
    double sfx = 0.0;
    double sfx2 = 0.0;
    for (const mvhistogrambar& bar : bars_) {
        const double mid = (bar.lower + bar.upper) / 2.0;
        // The count is recovered from the bar, and its sign is dropped so that a downward
        // histogram lists the same table as an upward one.
        const int frequency = std::abs(FrequencyOf(bar));
        cumulative += frequency;
        text += data_->ClassIntervalText(bar.lower + shift, bar.upper + shift) + tab + mvstring(mid, p) +
                tab + mvstring(bar.upper - bar.lower, p) + tab + mvstring(frequency) + tab +
                mvstring(cumulative);
        if (Has(DENSITY)) {
            text += tab + mvstring(std::fabs(bar.height));
        }
        text += mvstring(u"\r\n");
        // Running sums of f, fx and fx² for the summary: a frequency of 3 at mid-point 12 adds 3,
        // 36 and 432.
        sf += frequency;
        sfx += frequency * mid;
        sfx2 += frequency * mid * mid;
    }
    return text + data_->TableSummary(sf, sfx, sfx2);
}

// Bars

double mvhistogramobject::GetBarLower(int i) const {
    // An index outside the list gives 0 instead of failing, as in the three queries that follow,
    // so a caller cannot tell it from a real 0 by the result.
    return i >= 0 && i < GetBarCount() ? bars_[static_cast<size_t>(i)].lower : 0.0;
}

double mvhistogramobject::GetBarUpper(int i) const {
    return i >= 0 && i < GetBarCount() ? bars_[static_cast<size_t>(i)].upper : 0.0;
}

double mvhistogramobject::GetBarHeight(int i) const {
    return i >= 0 && i < GetBarCount() ? bars_[static_cast<size_t>(i)].height : 0.0;
}

int mvhistogramobject::GetBarFrequency(int i) const {
    // The sign of the height is kept, so a bar plotted down gives a negative frequency.
    return i >= 0 && i < GetBarCount() ? FrequencyOf(bars_[static_cast<size_t>(i)]) : 0;
}

int mvhistogramobject::FindBarAt(double x) const {
    for (size_t i = 0; i < bars_.size(); ++i) {
        // Both ends are inclusive, so an x on the edge shared by two bars belongs to the earlier
        // one. An x in a gap or outside the bars gives -1.
        if (bars_[i].lower <= x && x <= bars_[i].upper) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Helpers

mvhistogramobject::mvbarpixels mvhistogramobject::PixelsOf(const mvhistogrambar& bar) const {
    // Uses grid_ unchecked, so callers test it first. Top is the y of the bar's height and bottom
    // the y of zero, whichever lies higher on the screen; the last point, above the middle of the
    // class, is the polygon's corner.
    const int top = grid_->WorldToPixelY(bar.height);
    return {grid_->WorldToPixelX(bar.lower), grid_->WorldToPixelX(bar.upper), top, grid_->WorldToPixelY(0.0),
            TPoint(grid_->WorldToPixelX((bar.lower + bar.upper) / 2.0), top)};
}

int mvhistogramobject::FrequencyOf(const mvhistogrambar& bar) const {
    if (!Has(DENSITY)) {
        return static_cast<int>(bar.height);
    }
    // Reverses the density formula in Recalculate: a height of 24 with unit 10 and width 5 gives
    // 24 / 10 * 5 = 12. Rounding, not truncating, absorbs the floating-point error of the round
    // trip. The density option and unit must be those the bars were built with.
    const double frequency = bar.height / densityUnit * (bar.upper - bar.lower);
    // A unit of 0 makes the height 0 and the quotient 0 / 0, which has no integer value, so the
    // result is 0.
    return std::isfinite(frequency) ? static_cast<int>(std::lround(frequency)) : 0;
}

// Bars without smoothing, each filled (solid or a gradient, at the fill
// transparency) and outlined on three sides; the polygon anti-aliased.
void mvhistogramobject::DrawSmooth(TDC& dc, TColor line, TColor fill) {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    // One unit of line thickness is 100 logical units, so a thickness of 0.5 gives a pen 50 wide;
    // DrawPlain uses the same scale.
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    TPoint previousTop;
    for (size_t i = 0; i < bars_.size(); ++i) {
        const mvhistogrambar& bar = bars_[i];
        // Set again for each bar, because the polygon branch below leaves anti-aliasing on.
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        const auto [left, right, top, bottom, barTop] = PixelsOf(bar);
        if (Has(DRAW_BARS)) {
            if (!Has(NO_FILL)) {
                // The fill goes down before the outline, which would otherwise be half covered by
                // it.
                FillDiagramBox(graphics, TRect(left, top, right, bottom), drawOptions_, fill);
            }
            // Square caps extend each stroke by half the pen width, which closes the corners
            // between the separately drawn sides.
            pen.SetEndCap(Gdiplus::LineCapSquare);
            graphics.DrawLine(&pen, left, bottom, left, top);
            graphics.DrawLine(&pen, left, top, right, top);
            graphics.DrawLine(&pen, right, top, right, bottom);
        }
        if (Has(DRAW_POLYGON)) {
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            if (i > 0) {
                // The segment ends at the middle of the current bar, and both bars it crosses are
                // already painted, so no later fill hides it.
                graphics.DrawLine(&pen, previousTop.x, previousTop.y, barTop.x, barTop.y);
            }
        }
        previousTop = barTop;
    }
}

void mvhistogramobject::DrawPlain(TDC& dc, TColor line, TColor fill) {
    // This mode uses a solid GDI pen and an opaque brush, so the dash style, transparency and
    // gradient have no effect here.
    const TPen pen(line, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(fill);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    TPoint previousTop;
    for (size_t i = 0; i < bars_.size(); ++i) {
        const mvhistogrambar& bar = bars_[i];
        const auto [left, right, top, bottom, barTop] = PixelsOf(bar);
        if (Has(DRAW_BARS)) {
            if (!Has(NO_FILL)) {
                // FillRect leaves out the right edge of its rectangle, so one pixel more brings
                // the fill up to the outline.
                dc.FillRect(TRect(left, top, right + grid_->GetXPixel(), bottom), brush);
            }
            dc.MoveTo(left, bottom);
            dc.LineTo(left, top);
            dc.LineTo(right, top);
            dc.LineTo(right, bottom);
        }
        if (Has(DRAW_POLYGON) && i > 0) {
            dc.MoveTo(previousTop);
            dc.LineTo(barTop);
        }
        previousTop = barTop;
    }
    // The pen and brush are locals and must be out of the device context before they are destroyed
    // at the end of the method.
    dc.RestorePen();
    dc.RestoreBrush();
}

// Persistence
//
// mvhistogrambar, version 1: the mvobject part only.
//
// mvhistogramobject, version 2:
//   word32 4, the mvaxisobject part (the data set as its parent)
//   density unit: double; options: word32
// Version 1 has the same fields; its line colour is darkened when read and
// the object marked filled, as later versions draw it. The bars are not
// stored. Any other version fails with PS_UNKNOWN_VERSION.

void mvhistogrambar::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mvhistogrambar::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

void mvhistogramobject::Streamer::Write(opstream& os) const {
    const mvhistogramobject& histogram = *GetObject();
    // Read takes the fields in this same order, so a change here needs a new version number and a
    // matching branch there.
    WriteBaseObject<mvaxisobject>(&histogram, os);
    os.writeDouble(histogram.densityUnit);
    os.writeWord32(static_cast<uint32_t>(histogram.options));
}

int mvhistogramobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvhistogramobject& histogram = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&histogram, is) != PS_OK) {
        return is.result();
    }
    const double unit = is.readDouble();
    const auto options = static_cast<int32_t>(is.readWord32());
    // The two values wait in locals until the stream proves good, so a short record leaves the
    // density unit and options untouched.
    if (!is.good()) {
        return is.result();
    }
    histogram.densityUnit = unit;
    histogram.options = options;
    if (classVersion == 1) {
        // Runs after the base part is read, since it darkens the line colour that part has just
        // restored.
        UpdateFirstVersion(histogram);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvhistogrambar);
REGISTER_STREAMABLE(mvhistogramobject);
REGISTER_OBJECT_TYPE(mvhistogramobject, mvhistogramobject::TypeId);
