/*
 * Measures and shades the part of a histogram between two x limits. Recalculate settles the limits
 * from the mode and then has ComputeResults add up the frequency and the probability; it must run
 * after a limit or the mode changes, or the results are stale. Shades cuts the range into one
 * piece per bar, and the results, the drawing and the hit test all work from those pieces, so they
 * agree on what is covered. A drag goes from HandleMouse to Drag, which moves one limit,
 * recalculates and either redraws by itself or asks the caller to.
 */
#include "statistics/diagrams/mvprobabilitybyareaobject.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "statistics/diagrams/mvprobabilitybyareadialog.h"
#include "statistics/distributions/mvprobabilityhandles.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int LowerStringId = 16319;
constexpr int UpperStringId = 16320;
constexpr int FrequencyStringId = 16321;
constexpr int ProbabilityStringId = 16322;
constexpr double DefaultGradientAngle = 90.0;
constexpr double DefaultTransparency = 30.0;
// The limit marks of the exclusive-or mode start this many pixels below
// the axis.
constexpr int MarkPixelsBelowAxis = 4;

// Writes the number as text into a fixed buffer of the dialog's transfer record. Text that is too
// long is cut to Size - 1 characters, so that the terminator fits.
template <size_t Size> void CopyText(WCHAR (&target)[Size], double value) {
    const mvstring text(value);
    const std::u16string_view view = text.View().substr(0, Size - 1);
    std::copy(view.begin(), view.end(), target);
    target[view.size()] = u'\0';
}

} // namespace

// Construction

mvprobabilitybyareaobject::mvprobabilitybyareaobject() {
    // These defaults belong to a newly made object; one built for streaming goes through the other
    // constructor and does not get them.
    flags_ |= FLAG_FILLED;
    drawOptions_.gradientAngle = DefaultGradientAngle;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
}

mvprobabilitybyareaobject::mvprobabilitybyareaobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvprobabilitybyareaobject::~mvprobabilitybyareaobject() = default;

// Overridden operations

mvstring mvprobabilitybyareaobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

mvstring mvprobabilitybyareaobject::GetDescription() const {
    // The grid supplies the number of digits, so there is no text before the object is on an axis.
    if (grid_ == nullptr) {
        return {};
    }
    // The separator follows the user's locale, which keeps the items apart where the comma is the
    // decimal mark.
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const auto item = [this](int label, double value) {
        return mvstring::LoadLanguageText(label) + mvstring(u" = ") + mvstring(value, grid_->precision);
    };
    return item(LowerStringId, lowerX) + separator + item(UpperStringId, upperX) + separator +
           item(FrequencyStringId, frequency_) + separator + item(ProbabilityStringId, probability_);
}

void mvprobabilitybyareaobject::Recalculate() {
    // Without a histogram the limits and the results keep their last values.
    if (histogram_ == nullptr) {
        return;
    }
    const int bars = histogram_->GetBarCount();
    const double first = histogram_->GetBarLower(0);
    const double last = histogram_->GetBarUpper(bars - 1);
    // A cumulative mode overwrites both limits. With bars from 0 to 50, MODE_BELOW and a value of
    // 20 give 0 to 20, while MODE_ABOVE gives 20 to 50. MODE_BETWEEN leaves the limits as typed or
    // dragged.
    if (mode == MODE_BELOW) {
        lowerX = first;
        upperX = cumulativeBelow;
    } else if (mode == MODE_ABOVE) {
        lowerX = cumulativeAbove;
        upperX = last;
    }
    if (bars > 0) {
        lowerX = std::max(lowerX, first);
        upperX = std::min(upperX, last);
    }
    // Limits typed the wrong way round, such as 25 and 5, become 5 and 25. Shades walks from the
    // bar of lowerX up to the bar of upperX and relies on this order: reversed limits would give
    // no pieces, or a negative share within one bar.
    if (upperX < lowerX) {
        std::swap(lowerX, upperX);
    }
    ComputeResults();
}

// Passes the values to the dialog as text and reads them back after OK; any other result leaves
// the object unchanged. The new values are just stored here: the limits are not fitted to the mode
// and the bars, nor the results renewed, until Recalculate runs.
int mvprobabilitybyareaobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    mvprobabilitybyareadialog::mvtransfer transfer;
    transfer.between = mode == MODE_BETWEEN ? BST_CHECKED : BST_UNCHECKED;
    transfer.below = mode == MODE_BELOW ? BST_CHECKED : BST_UNCHECKED;
    transfer.above = mode == MODE_ABOVE ? BST_CHECKED : BST_UNCHECKED;
    CopyText(transfer.lower, lowerX);
    CopyText(transfer.upper, upperX);
    CopyText(transfer.belowValue, cumulativeBelow);
    CopyText(transfer.aboveValue, cumulativeAbove);
    mvprobabilitybyareadialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    lowerX = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.lower);
    upperX = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.upper);
    cumulativeBelow = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.belowValue);
    cumulativeAbove = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.aboveValue);
    // If none of the three buttons is checked, the mode stays as it was.
    if (transfer.between == BST_CHECKED) {
        mode = MODE_BETWEEN;
    } else if (transfer.below == BST_CHECKED) {
        mode = MODE_BELOW;
    } else if (transfer.above == BST_CHECKED) {
        mode = MODE_ABOVE;
    }
    return IDOK;
}

void mvprobabilitybyareaobject::Draw(TDC* dc, int, int) {
    // The data set is required too, although the drawing does not read it: without it
    // ComputeResults has no total, and the shading would stand for nothing measured.
    if (histogram_ == nullptr || DataSet() == nullptr || grid_ == nullptr || dc == nullptr ||
        dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const bool selected = selected_ != 0;
    const TColor line = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TColor fill = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    // The pieces are worked out once and passed on, so that both drawing routines start from the
    // same geometry.
    const std::vector<mvshade> shades = Shades();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, shades, line, fill);
    } else {
        DrawPlain(*dc, shades, line, fill);
    }
    // The former clipping region comes back before the handles are drawn. They are centred on the
    // axis and may reach beyond the plot area, where the clip would cut them off.
    dc->SelectClipRgn(saved);
    DrawHandles(*dc);
}

int mvprobabilitybyareaobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT, TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    if (message == WM_LBUTTONDOWN) {
        // The lower handle is tried first and wins where the two overlap. The upper limit can
        // still be reached from there, as Drag exchanges the roles when the limits cross.
        draggingLower_ = IsOnProbabilityHandle(*point, HandleCentre(lowerX), px, py) ? 1 : 0;
        draggingUpper_ =
            draggingLower_ == 0 && IsOnProbabilityHandle(*point, HandleCentre(upperX), px, py) ? 1 : 0;
        if ((draggingLower_ != 0 || draggingUpper_ != 0) && window != nullptr) {
            // With the capture set, the moves and the release reach this window even when the
            // pointer leaves it, so the drag does not miss its end.
            SetCapture(window->GetHandle());
        }
        return 0;
    }
    // From here on a message counts only while a handle is held.
    if ((message != WM_MOUSEMOVE && message != WM_LBUTTONUP) ||
        (draggingLower_ == 0 && draggingUpper_ == 0)) {
        return 0;
    }
    const bool released = message == WM_LBUTTONUP;
    ShowHandleDragCursor(window, released);
    // A dragged limit is a free one. In a cumulative mode the Recalculate inside Drag would put
    // the limits back from the cumulative value. A press and release without a move between them
    // keeps the mode, and its limits are restored in just that way.
    if (!released) {
        mode = MODE_BETWEEN;
    }
    int result = Drag(dc, *point);
    if (released) {
        draggingLower_ = 0;
        draggingUpper_ = 0;
        // Drag returns 0 or MOUSE_RECOMPUTE, neither of which holds this bit, so adding it equals
        // setting it: a release yields 1 or 5.
        result += MOUSE_STATUS;
    }
    return result;
}

int mvprobabilitybyareaobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || histogram_ == nullptr || point == nullptr) {
        return HIT_NONE;
    }
    // The shading is tested before the handles, so a point lying on both counts as HIT_AREA.
    for (const mvshade& shade : Shades()) {
        // Logical y grows upwards and a bar may be plotted downwards, so top and bottom can come
        // in either order; the comparisons below need them sorted.
        const TRect box = ShadeBox(shade).Normalized();
        if (point->x >= box.left && point->x <= box.right && point->y >= box.top && point->y <= box.bottom) {
            return HIT_AREA;
        }
    }
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    for (double x : {lowerX, upperX}) {
        if (IsOnProbabilityHandle(*point, HandleCentre(x), px, py)) {
            return HIT_HANDLE;
        }
    }
    return HIT_NONE;
}

void mvprobabilitybyareaobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // The cast gives null for a parent of any other kind, which leaves the object without a
        // histogram.
        histogram_ = dynamic_cast<mvhistogramobject*>(parent);
    }
}

void mvprobabilitybyareaobject::RemoveParent(mvaxisobject* parent, int) {
    // The index is ignored and the pointer decides. The histogram is not owned, so it has to be
    // forgotten here; Recalculate, Draw, HitTest and Drag then do nothing.
    if (parent != nullptr && parent == histogram_) {
        histogram_ = nullptr;
    }
}

mvaxisobject* mvprobabilitybyareaobject::GetParent(int index) const {
    return index == 0 ? histogram_ : nullptr;
}

mvstring mvprobabilitybyareaobject::GetDetailsText(int flags) {
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    // The object's own line comes first, then a tab and the details of the base class.
    return text + GetDescription() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

mvgroupeddatasetobject* mvprobabilitybyareaobject::DataSet() const {
    // The data set is found through the histogram, as that one's parent 0. The result is null if
    // there is no histogram or its parent is of another kind.
    return histogram_ != nullptr ? dynamic_cast<mvgroupeddatasetobject*>(histogram_->GetParent(0)) : nullptr;
}

// The first bar holding Lower-x is covered from Lower-x, the last holding
// Upper-x up to Upper-x, the ones between whole.
std::vector<mvprobabilitybyareaobject::mvshade> mvprobabilitybyareaobject::Shades() const {
    std::vector<mvshade> shades;
    // The callers check histogram_ beforehand; it is used here without a test.
    const int first = histogram_->FindBarAt(lowerX);
    const int last = histogram_->FindBarAt(upperX);
    // A limit that falls in no bar gives no pieces at all, hence a frequency of 0 and nothing
    // shaded.
    if (first < 0 || last < 0) {
        return shades;
    }
    // With bars 0 to 10, 10 to 20 and 20 to 30 and the limits 5 and 25, the pieces are 5 to 10, 10
    // to 20 and 20 to 25, with shares 0.5, 1 and 0.5. Limits 5 and 8 within the first bar give one
    // piece with share 0.3. A bar without width gets share 0 instead of a division by zero.
    for (int i = first; i <= last; ++i) {
        const double a = histogram_->GetBarLower(i);
        const double b = histogram_->GetBarUpper(i);
        const double left = i == first ? lowerX : std::max(a, lowerX);
        const double right = std::min(upperX, b);
        const double share = b > a ? (right - left) / (b - a) : 0.0;
        shades.push_back({i, left, right, histogram_->GetBarHeight(i), share});
    }
    return shades;
}

TRect mvprobabilitybyareaobject::ShadeBox(const mvshade& shade) const {
    // GDI's Rectangle, drawn with the null pen, stops short of its right and bottom edges; the
    // extra pixel on these two sides makes up for that. The extra is one device pixel at the
    // current scale, not a fixed logical length.
    return TRect(grid_->WorldToPixelX(shade.left), grid_->WorldToPixelY(shade.height),
                 grid_->WorldToPixelX(shade.right) + grid_->GetXPixel(),
                 grid_->WorldToPixelY(0.0) - grid_->GetYPixel());
}

// A histogram plotted down stands for the same frequencies as plotted up.
void mvprobabilitybyareaobject::ComputeResults() {
    const mvgroupeddatasetobject* data = DataSet();
    // Without a data set the last results stay.
    if (data == nullptr) {
        return;
    }
    // Three bars with frequencies 4, 8 and 6, covered by 0.5, 1 and 0.5, give 2 + 8 + 3 = 13. Out
    // of a total of 20 that is a probability of 0.65. An empty data set gives 0 instead of a
    // division by zero.
    frequency_ = 0.0;
    for (const mvshade& shade : Shades()) {
        frequency_ += std::abs(histogram_->GetBarFrequency(shade.bar)) * shade.share;
    }
    const int total = data->GetTotalFrequency();
    probability_ = total > 0 ? frequency_ / total : 0.0;
}

void mvprobabilitybyareaobject::DrawSmooth(TDC& dc, const std::vector<mvshade>& shades, TColor line,
                                           TColor fill) const {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    // This follows the line style because it passes on the dash cap the pen has by then; only the
    // two end caps change. Square caps reach half a pen width past the ends, which closes the
    // corners where the separately drawn lines meet.
    pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, pen.GetDashCap());
    for (const mvshade& shade : shades) {
        const TRect box = ShadeBox(shade);
        FillDiagramBox(graphics, box, drawOptions_, fill);
        graphics.DrawLine(&pen, box.left, box.bottom, box.left, box.top);
        graphics.DrawLine(&pen, box.left, box.bottom, box.right, box.bottom);
        graphics.DrawLine(&pen, box.right, box.top, box.right, box.bottom);
    }
}

// Fills without outlines; the exclusive-or mode marks the limits with
// lines, the plain mode outlines each part but for its base.
void mvprobabilitybyareaobject::DrawPlain(TDC& dc, const std::vector<mvshade>& shades, TColor line,
                                          TColor fill) const {
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // The pen and the brush must outlive their selection into the device context. The restore
    // calls at the end take them out before they are destroyed.
    const TPen pen(line, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(fill);
    dc.SelectObject(brush);
    // Drawing twice with R2_NOTXORPEN brings the former pixels back. Drag relies on it: a second
    // Draw with unchanged limits erases the first.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    const int markFoot = grid_->WorldToPixelY(0.0) - MarkPixelsBelowAxis * grid_->GetYPixel();
    for (const mvshade& shade : shades) {
        const TRect box = ShadeBox(shade);
        // Selected anew for each piece, because the lines at the end of the previous pass left the
        // real pen in place and the fill would get an outline.
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(box);
        dc.SelectObject(pen);
        if (exclusive) {
            // The ends are recognised by address, which works because the loop refers to the
            // vector's own elements; a copy would match neither. The lower mark goes with the
            // first piece, the upper one with the last, each as tall as its own bar.
            const bool first = &shade == &shades.front();
            const bool last = &shade == &shades.back() && shades.size() > 1;
            for (const auto& [marked, x] : {std::pair{first, lowerX}, std::pair{last, upperX}}) {
                if (marked) {
                    dc.MoveTo(grid_->WorldToPixelX(x), markFoot);
                    dc.LineTo(grid_->WorldToPixelX(x), box.top);
                }
            }
        } else {
            // One open path: up the left side, across the top and down the right side.
            dc.MoveTo(box.left, box.bottom);
            dc.LineTo(box.left, box.top);
            dc.LineTo(box.right, box.top);
            dc.LineTo(box.right, box.bottom);
        }
    }
    // The former drawing mode has to return, or whatever is drawn next on this device context
    // would be combined with the pixels below it.
    if (exclusive) {
        dc.SetROP2(previous);
    }
    dc.RestorePen();
    dc.RestoreBrush();
}

void mvprobabilitybyareaobject::DrawHandles(TDC& dc) const {
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    DrawProbabilityHandles(dc, {{HandleCentre(lowerX), false}, {HandleCentre(upperX), exclusive}},
                           drawOptions_.drawingMode, grid_->GetXPixel(), grid_->GetYPixel());
}

TPoint mvprobabilitybyareaobject::HandleCentre(double x) const {
    // Both handles sit on the x axis at their limits. Drawing, pressing and hit testing take the
    // centre from here, so a handle is grabbed where it is seen.
    return TPoint(grid_->WorldToPixelX(x), grid_->WorldToPixelY(0.0));
}

int mvprobabilitybyareaobject::Drag(TDC* dc, const TPoint& point) {
    if (histogram_ == nullptr || DataSet() == nullptr) {
        return 0;
    }
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor && dc != nullptr;
    // Erases the shading at the old limits. It has to happen before a limit changes, since the
    // same pixels must be drawn a second time.
    if (exclusive) {
        Draw(dc, 0, 0);
    }
    const int bars = histogram_->GetBarCount();
    // The limit stays within both the bars and the visible range. With bars from 0 to 50 and a
    // page that ends at 40, a pointer at 45 sets 40.
    const double low = std::max(grid_->xMin, histogram_->GetBarLower(0));
    const double high = std::min(grid_->xMax, histogram_->GetBarUpper(bars - 1));
    const double x = std::max(low, std::min(grid_->PixelToWorldX(point.x), high));
    (draggingLower_ != 0 ? lowerX : upperX) = x;
    // When the dragged limit passes the other one, the limits trade places and so do the drag
    // flags. With limits 10 and 20, dragging the lower to 25 gives 20 and 25, and the drag goes on
    // with the upper limit under the pointer.
    if (upperX < lowerX) {
        std::swap(lowerX, upperX);
        std::swap(draggingLower_, draggingUpper_);
    }
    Recalculate();
    int result = 0;
    // In the exclusive-or mode the new state is drawn at once and nothing is asked of the caller.
    // Otherwise, or without a device context, the caller learns from MOUSE_RECOMPUTE that the
    // picture is out of date.
    if (exclusive) {
        Draw(dc, 0, 0);
    } else {
        result = MOUSE_RECOMPUTE;
    }
    // Comes after Recalculate, so that dependent objects work from the new limits and results.
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    return result;
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (the histogram as its parent)
//   Lower-x, Upper-x, the cumulative-below and cumulative-above values, the
//   frequency and the probability: doubles
//   mode: word32 (0 between, 1 up to a value, 2 from a value)
// Version 1 has the same layout; its line colour is darkened and the object
// filled, as the histogram's first records are. The drag is not stored. Any
// other version fails with PS_UNKNOWN_VERSION.

void mvprobabilitybyareaobject::Streamer::Write(opstream& os) const {
    const mvprobabilitybyareaobject& area = *GetObject();
    WriteBaseObject<mvaxisobject>(&area, os);
    // Read takes the six doubles back by position, so this order is part of the record.
    for (double value : {area.lowerX, area.upperX, area.cumulativeBelow, area.cumulativeAbove,
                         area.frequency_, area.probability_}) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(area.mode));
}

int mvprobabilitybyareaobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvprobabilitybyareaobject& area = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&area, is) != PS_OK) {
        return is.result();
    }
    // The values go into locals first. If the record breaks off, the limits, results and mode of
    // the object stay untouched, although its base part has been read by then.
    double values[6];
    for (double& value : values) {
        value = is.readDouble();
    }
    const auto mode = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    area.lowerX = values[0];
    area.upperX = values[1];
    area.cumulativeBelow = values[2];
    area.cumulativeAbove = values[3];
    area.frequency_ = values[4];
    area.probability_ = values[5];
    area.mode = mode;
    // The adjustment changes what the base part has just loaded, so it can run only after a
    // complete read.
    if (classVersion == 1) {
        UpdateFirstVersion(area);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvprobabilitybyareaobject);
REGISTER_OBJECT_TYPE(mvprobabilitybyareaobject, mvprobabilitybyareaobject::TypeId);
