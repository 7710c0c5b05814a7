/*
 * Shows a reading of a cumulative frequency diagram as a vertical line at an x value and a
 * horizontal line at an F value, each with a handle on its axis. Recalculate ties F to a quarter,
 * half or three quarters of the diagram's total unless the reading is user defined; x is set on
 * its own. HandleMouse picks a handle on button down and passes later messages to Drag, which
 * changes one value and recalculates. The drawing and handle helpers use the grid unchecked, so
 * the public methods test it first.
 */
#include "statistics/diagrams/mvcumfreqmeasurementsobject.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/diagrams/mvcumfreqmeasurementsdialog.h"
#include "statistics/distributions/mvprobabilityhandles.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int RightToLeftXStringId = 19081;
// F of the quartiles and the median, in per cent of the total.
constexpr double KindPercent[] = {25.0, 50.0, 75.0};
// The band of a line that hits it reaches at least this many pixels.
constexpr int MinHitPixels = 6;

// Cuts the text to fit and always ends it with a null: a target of 255 characters takes at most
// 254 from the number.
template <size_t Size> void CopyText(WCHAR (&target)[Size], double value) {
    const mvstring text(value);
    const std::u16string_view view = text.View().substr(0, Size - 1);
    std::copy(view.begin(), view.end(), target);
    target[view.size()] = u'\0';
}

// Points on all four edges count as inside. The box is normalised because HitTest passes corners
// in drawing order, where top may be the larger value.
bool Inside(const TPoint& point, const TRect& box) {
    const TRect normal = box.Normalized();
    return point.x >= normal.left && point.x <= normal.right && point.y >= normal.top &&
           point.y <= normal.bottom;
}

} // namespace

// Construction

mvcumfreqmeasurementsobject::mvcumfreqmeasurementsobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvcumfreqmeasurementsobject::~mvcumfreqmeasurementsobject() = default;

// Overridden operations

mvstring mvcumfreqmeasurementsobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Gives text such as "x=2, F=20", rounded to the grid's precision and with the user's list
// separator. Without a grid there is no precision to use, so the text is empty.
mvstring mvcumfreqmeasurementsobject::GetDescription() const {
    if (grid_ == nullptr) {
        return {};
    }
    const bool rightToLeft = IsRightToLeftInterface();
    const mvstring xLabel = rightToLeft ? mvstring::LoadLanguageText(RightToLeftXStringId) : mvstring(u"x");
    // The right-to-left mark after F keeps the letter in place within right-to-left text.
    const mvstring fLabel(rightToLeft ? u"F\u200F" : u"F");
    return xLabel + mvstring(u"=") + mvstring(xValue, grid_->precision) +
           GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ") + fLabel + mvstring(u"=") +
           mvstring(fValue, grid_->precision);
}

void mvcumfreqmeasurementsobject::Recalculate() {
    // The range check also protects the array index below. A user-defined reading, or one without
    // a diagram, keeps its F value.
    if (diagram_ == nullptr || kind < KIND_LOWER_QUARTILE || kind > KIND_UPPER_QUARTILE) {
        return;
    }
    // A total of 80 gives 80 / 100 * 25 = 20 for the lower quartile and 60 for the upper.
    fValue = diagram_->GetTotalFrequency() / 100.0 * KindPercent[kind];
}

int mvcumfreqmeasurementsobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    mvcumfreqmeasurementsdialog::mvtransfer transfer;
    for (int32_t k = 0; k < 4; ++k) {
        transfer.kinds[k] = k == kind ? BST_CHECKED : BST_UNCHECKED;
    }
    CopyText(transfer.xValue, xValue);
    CopyText(transfer.fValue, fValue);
    mvcumfreqmeasurementsdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // User defined is the fallback if none of the first three buttons is checked, so the fourth
    // needs no test of its own.
    kind = KIND_USER_DEFINED;
    for (int32_t k = KIND_LOWER_QUARTILE; k <= KIND_UPPER_QUARTILE; ++k) {
        if (transfer.kinds[k] == BST_CHECKED) {
            kind = k;
        }
    }
    xValue = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.xValue);
    // F is taken over for every kind, but for a quartile or the median the next Recalculate with a
    // diagram replaces it.
    fValue = mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.fValue);
    // Marks x as chosen, so that a later SetAxis does not move it to the default place.
    placed_ = true;
    return IDOK;
}

// Chooses a starting x only for the first grid. Later grids, edited readings and loaded ones keep
// their value.
void mvcumfreqmeasurementsobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (grid == nullptr || placed_) {
        return;
    }
    xValue = grid->GetFirstXNumber();
    // A line on the left edge would be hard to see, so it moves one number step in: with xMin 0,
    // first number 0 and step 1, x becomes 1.
    if (xValue == grid->xMin) {
        xValue += grid->xNumberStep;
    }
    placed_ = true;
}

void mvcumfreqmeasurementsobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, colour);
    } else {
        DrawPlain(*dc, colour);
    }
    // The clip region is restored before the handles are drawn. They sit on the axes and would
    // otherwise be cut where they reach over the edge of the plot area.
    dc->SelectClipRgn(saved);
    std::vector<mvprobabilityhandle> handles;
    // A value outside the visible range loses its handle as well as its line.
    if (XShown()) {
        handles.push_back({XHandle(), false});
    }
    if (FShown()) {
        handles.push_back({FHandle(), false});
    }
    DrawProbabilityHandles(*dc, handles, drawOptions_.drawingMode, grid_->GetXPixel(), grid_->GetYPixel());
}

// A button down only selects the handle and captures the mouse; moves and the release do the work,
// and are ignored if no handle was hit.
int mvcumfreqmeasurementsobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT, TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    if (message == WM_LBUTTONDOWN) {
        draggingX_ = IsOnProbabilityHandle(*point, XHandle(), px, py) ? 1 : 0;
        // The x handle wins where the two overlap, so at most one of the flags is set and Drag can
        // treat "not x" as F.
        draggingF_ = draggingX_ == 0 && IsOnProbabilityHandle(*point, FHandle(), px, py) ? 1 : 0;
        if ((draggingX_ != 0 || draggingF_ != 0) && window != nullptr) {
            SetCapture(window->GetHandle());
        }
        return 0;
    }
    if ((message != WM_MOUSEMOVE && message != WM_LBUTTONUP) || (draggingX_ == 0 && draggingF_ == 0)) {
        return 0;
    }
    const bool released = message == WM_LBUTTONUP;
    ShowHandleDragCursor(window, released);
    if (!released) {
        // This must happen before Drag, whose Recalculate would otherwise reset a dragged F to its
        // quartile. Moving the x handle makes the reading user defined too, while a click without
        // a move leaves the kind alone.
        kind = KIND_USER_DEFINED;
    }
    int result = Drag(dc, *point);
    if (released) {
        draggingX_ = 0;
        draggingF_ = 0;
        // The release adds the status flag to Drag's result, so it is reported even in the
        // exclusive-or mode, where Drag returns 0.
        result |= MOUSE_STATUS;
    }
    return result;
}

int mvcumfreqmeasurementsobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return HIT_NONE;
    }
    const int penWidth = static_cast<int>(drawOptions_.lineThickness * 100.0);
    // The band is the larger of six pixels and the pen width on each side. If a pixel is 26 units
    // and the thickness 0.5, it is max(156, 50) = 156 units.
    const int hx = std::max(MinHitPixels * grid_->GetXPixel(), penWidth);
    const int hy = std::max(MinHitPixels * grid_->GetYPixel(), penWidth);
    const TPoint x = XHandle();
    const TPoint f = FHandle();
    const int top = grid_->WorldToPixelY(grid_->yMax);
    const int right = grid_->WorldToPixelX(grid_->xMax);
    // The bands are tested before the handles, so a point where both overlap reports the line. The
    // x band runs from the x axis to yMax and the F band from the y axis to xMax.
    if (Inside(*point, TRect(x.x - hx, top, x.x + hx, x.y)) ||
        Inside(*point, TRect(f.x, f.y - hy, right, f.y + hy))) {
        return HIT_LINE;
    }
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    if (IsOnProbabilityHandle(*point, x, px, py) || IsOnProbabilityHandle(*point, f, px, py)) {
        return HIT_HANDLE;
    }
    return HIT_NONE;
}

void mvcumfreqmeasurementsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent that is not a cumulative frequency diagram leaves the link null, and
        // Recalculate then keeps F as it is.
        diagram_ = dynamic_cast<mvcumulativefrequencyobject*>(parent);
    }
}

void mvcumfreqmeasurementsobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == diagram_) {
        // F keeps its last value once the diagram is gone.
        diagram_ = nullptr;
    }
}

mvaxisobject* mvcumfreqmeasurementsobject::GetParent(int index) const {
    return index == 0 ? diagram_ : nullptr;
}

mvstring mvcumfreqmeasurementsobject::GetDetailsText(int flags) {
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    return text + GetDescription() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

bool mvcumfreqmeasurementsobject::XShown() const {
    // Both limits count as visible, so a value that Drag has clamped to an edge still shows its
    // line and handle.
    return xValue >= grid_->xMin && xValue <= grid_->xMax;
}

bool mvcumfreqmeasurementsobject::FShown() const {
    return fValue >= grid_->yMin && fValue <= grid_->yMax;
}

TPoint mvcumfreqmeasurementsobject::XHandle() const {
    // The handle lies where the line meets the x axis, at the height the grid reports for that
    // axis; FHandle does the same on the y axis.
    return TPoint(grid_->WorldToPixelX(xValue), grid_->WorldToPixelY(grid_->GetXAxisY()));
}

TPoint mvcumfreqmeasurementsobject::FHandle() const {
    return TPoint(grid_->WorldToPixelX(grid_->GetYAxisX()), grid_->WorldToPixelY(fValue));
}

void mvcumfreqmeasurementsobject::DrawSmooth(TDC& dc, TColor colour) const {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    const TPoint x = XHandle();
    const TPoint f = FHandle();
    if (XShown()) {
        graphics.DrawLine(&pen, x.x, x.y, x.x, grid_->WorldToPixelY(grid_->yMax));
    }
    if (FShown()) {
        // The F line crosses the whole visible width, to both sides of the y axis, whereas the x
        // line starts at the x axis and goes to yMax.
        graphics.DrawLine(&pen, grid_->WorldToPixelX(grid_->xMin), f.y, grid_->WorldToPixelX(grid_->xMax),
                          f.y);
    }
}

// The lines stop short of the handles, which the exclusive-or mode would
// otherwise cut through.
void mvcumfreqmeasurementsobject::DrawPlain(TDC& dc, TColor colour) const {
    const TPen pen(colour, static_cast<int>(drawOptions_.lineThickness * 100.0));
    dc.SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With R2_NOTXORPEN, drawing the same line twice restores the background, which Drag uses to
    // erase it. The old mode is put back below so that later drawing is not affected.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    const int gap = ProbabilityHandlePixels;
    const TPoint x = XHandle();
    const TPoint f = FHandle();
    if (XShown()) {
        dc.MoveTo(x.x, x.y + gap * grid_->GetYPixel());
        dc.LineTo(x.x, grid_->WorldToPixelY(grid_->yMax));
    }
    if (FShown()) {
        // The F line is drawn in two pieces that leave a gap on each side of its handle.
        dc.MoveTo(f.x + gap * grid_->GetXPixel(), f.y);
        dc.LineTo(grid_->WorldToPixelX(grid_->xMax), f.y);
        dc.MoveTo(f.x - gap * grid_->GetXPixel(), f.y);
        dc.LineTo(grid_->WorldToPixelX(grid_->xMin), f.y);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen is local and must leave the device context before it is destroyed.
    dc.RestorePen();
}

int mvcumfreqmeasurementsobject::Drag(TDC* dc, const TPoint& point) {
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor && dc != nullptr;
    if (exclusive) {
        // This first drawing erases the reading, so it has to come before the values change;
        // afterwards the old place would be lost.
        Draw(dc, 0, 0);
    }
    if (draggingX_ != 0) {
        // Clamping keeps the handle within reach: with xMax 10, a pointer at 12 gives 10.
        xValue = std::clamp(grid_->PixelToWorldX(point.x), grid_->xMin, grid_->xMax);
    } else {
        fValue = std::clamp(grid_->PixelToWorldY(point.y), grid_->yMin, grid_->yMax);
    }
    Recalculate();
    if (exclusive) {
        Draw(dc, 0, 0);
        // The second drawing has already updated the screen, so no recomputation is requested.
        return 0;
    }
    return MOUSE_RECOMPUTE;
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the diagram as its parent)
//   x value, F value: doubles
//   kind: word32 (0 lower quartile, 1 median, 2 upper quartile, 3 user
//   defined)
// The drag is not stored. Any other version fails with PS_UNKNOWN_VERSION.

void mvcumfreqmeasurementsobject::Streamer::Write(opstream& os) const {
    const mvcumfreqmeasurementsobject& reading = *GetObject();
    WriteBaseObject<mvaxisobject>(&reading, os);
    // The values follow the base part in the order Read expects. The drag flags and placed_ are
    // left out, and Read sets placed_ itself.
    os.writeDouble(reading.xValue);
    os.writeDouble(reading.fValue);
    os.writeWord32(static_cast<uint32_t>(reading.kind));
}

int mvcumfreqmeasurementsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcumfreqmeasurementsobject& reading = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&reading, is) != PS_OK) {
        return is.result();
    }
    const double x = is.readDouble();
    const double f = is.readDouble();
    const auto kind = static_cast<int32_t>(is.readWord32());
    // The values are taken over together only if all three were read, so a short stream cannot
    // leave a mixture of old and new.
    if (is.good()) {
        reading.xValue = x;
        reading.fValue = f;
        reading.kind = kind;
        // Without this, the first SetAxis after loading would replace the stored x with the
        // default place.
        reading.placed_ = true;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvcumfreqmeasurementsobject);
REGISTER_OBJECT_TYPE(mvcumfreqmeasurementsobject, mvcumfreqmeasurementsobject::TypeId);
