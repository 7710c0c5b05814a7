/*
 * Sums a discrete distribution's probabilities over a range of whole numbers and shows that range
 * as a draggable band on the grid's x axis. The ends lowerR and upperR and the mode are the shared
 * state: the dialog, the mouse and the stream set them, Recalculate turns them into result_, and
 * the drawing and the texts read them. Recalculate has to run after a change of ends or mode;
 * HandleMouse calls it itself, while Edit and the streamer do not. Layout gives drawing and hit
 * testing the same handle places, and it needs a grid. The dialog works on a separate transfer
 * record, so a cancelled edit leaves the object untouched.
 */
#include "statistics/distributions/mvdiscreteprobabilitycalcsobject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "statistics/distributions/mvprobabilityhandles.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Equals the length of the text arrays in mvtransfer; edits and buffers have to change together.
constexpr int TextLimit = 256;
// The plot area's clip grows by this many pixels, so handles at its edge show.
constexpr int ClipMarginPixels = 5;
// The band's least half height, in pixels.
constexpr int BandPixels = 6;
// Strings.
constexpr int CalcsVariableId = 16253; // "r"

mvstring Number(int32_t value) {
    return mvstring(static_cast<int>(value));
}

int WholeOf(const WCHAR* text) {
    return mvtypedlists::LeadingInteger(std::u16string_view(text));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdiscreteprobabilitycalcsdialog, mvdialog)
    EV_BN_CLICKED(mvdiscreteprobabilitycalcsdialog::BetweenId, UpdateEnabling),
    EV_BN_CLICKED(mvdiscreteprobabilitycalcsdialog::AtMostId, UpdateEnabling),
    EV_BN_CLICKED(mvdiscreteprobabilitycalcsdialog::AtLeastId, UpdateEnabling),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvdiscreteprobabilitycalcsobject::mvdiscreteprobabilitycalcsobject(StreamableInit)
    : mvprobabilitycalcsobject(streamableInit) {}

// Overridden operations

mvstring mvdiscreteprobabilitycalcsobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

mvstring mvdiscreteprobabilitycalcsobject::GetDescription() const {
    // The grid supplies the number of digits, so without one there is no text at all.
    if (grid_ == nullptr) {
        return {};
    }
    const mvstring r = mvstring::LoadLanguageText(CalcsVariableId);
    const int precision = grid_->precision;
    mvstring text(IsRightToLeftInterface() ? u"\u0644(" : u"P(");
    switch (mode) {
    case MODE_AT_MOST:
        text += r + mvstring(u"\u2264") + Number(upperR);
        break;
    case MODE_AT_LEAST:
        text += r + mvstring(u"\u2265") + Number(lowerR);
        break;
    default:
        // Equal ends shorten the text: 4 and 4 give "r=4" instead of "4≤r≤4".
        if (lowerR == upperR) {
            text += r + mvstring(u"=") + Number(lowerR);
        } else {
            text += Number(lowerR) + mvstring(u"\u2264") + r + mvstring(u"\u2264") + Number(upperR);
        }
        break;
    }
    return text + mvstring(u") = ") + mvstring(result_, precision) + mvstring(u" = ") +
           mvstring(100.0 * result_, precision) + mvstring(u"%");
}

// Sums P(r) over both ends inclusive; 3 to 5 adds the values at 3, 4 and 5. With lowerR above
// upperR the loop does not run and the result is 0. Without a distribution the previous result
// stays.
void mvdiscreteprobabilitycalcsobject::Recalculate() {
    if (distribution_ == nullptr) {
        return;
    }
    // The open end is fetched again on each call, so it follows the distribution when its
    // parameters change. MODE_BETWEEN leaves both ends as they were set.
    if (mode == MODE_AT_MOST) {
        lowerR = mvTruncateToInt(distribution_->GetRangeMin());
    } else if (mode == MODE_AT_LEAST) {
        upperR = mvTruncateToInt(distribution_->GetRangeMax());
    }
    result_ = 0.0;
    // The counter is 64 bits wide because upperR may be the largest 32-bit value; a 32-bit counter
    // would overflow on the step past it.
    for (int64_t r = lowerR; r <= upperR; ++r) {
        double p = 0.0;
        // A value whose evaluation fails with a negative code adds nothing, and the sum goes on.
        if (distribution_->EvaluateY(&p, static_cast<double>(r)) >= 0) {
            result_ += p;
        }
    }
}

// Fills the transfer record from the current range, runs the dialog and copies back the fields of
// the chosen kind only. result_ keeps its old value here, so Recalculate has to follow an IDOK.
int mvdiscreteprobabilitycalcsobject::Edit(TWindow* parent, mvstring&) {
    mvdiscreteprobabilitycalcsdialog::mvtransfer transfer;
    transfer.between = mode == MODE_BETWEEN ? 1 : 0;
    transfer.atMost = mode == MODE_AT_MOST ? 1 : 0;
    transfer.atLeast = mode == MODE_AT_LEAST ? 1 : 0;
    mvtypedlists::CopyToBuffer(transfer.lower, Number(lowerR));
    mvtypedlists::CopyToBuffer(transfer.upper, Number(upperR));
    // The one-sided edits start from the same two ends as the "between" edits, so the user can
    // change the kind of question without typing the numbers again.
    mvtypedlists::CopyToBuffer(transfer.atMostR, Number(upperR));
    mvtypedlists::CopyToBuffer(transfer.atLeastR, Number(lowerR));
    mvdiscreteprobabilitycalcsdialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    if (transfer.between != 0) {
        lowerR = WholeOf(transfer.lower);
        upperR = WholeOf(transfer.upper);
        mode = MODE_BETWEEN;
    } else if (transfer.atMost != 0) {
        // The end the user did not type comes from the distribution; without one the old end is
        // kept.
        lowerR = distribution_ != nullptr ? mvTruncateToInt(distribution_->GetRangeMin()) : lowerR;
        upperR = WholeOf(transfer.atMostR);
        mode = MODE_AT_MOST;
    } else {
        lowerR = WholeOf(transfer.atLeastR);
        upperR = distribution_ != nullptr ? mvTruncateToInt(distribution_->GetRangeMax()) : upperR;
        mode = MODE_AT_LEAST;
    }
    return IDOK;
}

void mvdiscreteprobabilitycalcsobject::Draw(TDC* dc, int, int) {
    if (distribution_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    // Layout uses grid_ unchecked, so the test above has to come first.
    const layout l = Layout();
    TRegion saved;
    dc->GetClipRgn(saved);
    TPoint corners[2] = {grid_->GetPlotRect().TopLeft(), grid_->GetPlotRect().BottomRight()};
    // Clip regions are given in device units while the plot rectangle is logical. Converting first
    // also makes the margin below count in real pixels, whatever the mapping.
    dc->LPtoDP(corners, 2);
    // A mapping whose y axis points upwards swaps top and bottom; Inflate needs them in order to
    // grow the rectangle rather than shrink it.
    TRect clip = TRect(corners[0], corners[1]).Normalized();
    clip.Inflate(ClipMarginPixels, ClipMarginPixels);
    dc->SelectClipRgn(TRegion(clip));
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    DrawBand(*dc, l, colour);
    DrawHandles(*dc, l);
    dc->SelectClipRgn(saved);
}

// A button press near a handle starts a drag, moves update the range, and the release applies the
// last position and ends the drag. Moves without a drag are ignored. The return value combines
// MOUSE_ flags that tell the caller what to refresh.
int mvdiscreteprobabilitycalcsobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT,
                                                  TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const layout l = Layout();
    if (message == WM_LBUTTONDOWN) {
        // The lower handle is tested first, so it wins where both are within reach of the point.
        if (NearHandle(*point, l.left, l)) {
            draggingLower_ = 1;
        } else if (NearHandle(*point, l.right, l)) {
            draggingUpper_ = 1;
        }
        // Capture keeps the moves and the release coming when the pointer leaves the window;
        // otherwise the drag could stay switched on.
        if (IsDragging() && window != nullptr && window->GetHandle() != nullptr) {
            SetCapture(window->GetHandle());
        }
        return 0;
    }
    if ((message != WM_MOUSEMOVE && message != WM_LBUTTONUP) || !IsDragging()) {
        return 0;
    }
    int result = 0;
    ShowHandleDragCursor(window, message == WM_LBUTTONUP);
    if (message == WM_MOUSEMOVE) {
        // Has to precede Recalculate, which in the one-sided modes would reset an end to the
        // distribution's range and undo the drag.
        mode = MODE_BETWEEN;
    }
    const bool exclusive = IsExclusiveOr() && dc != nullptr;
    // Drawing in exclusive-or a second time removes the old picture, so this has to happen while
    // the ends still have their old values.
    if (exclusive) {
        Draw(dc, 0, DrawingModeXor);
    }
    if (draggingLower_ != 0) {
        lowerR = DraggedR(point->x, true);
    } else {
        upperR = DraggedR(point->x, false);
    }
    // Keeps lowerR ≤ upperR while a handle is pulled past the other. With 3 to 5 and the lower
    // handle pulled to 7, the ends become 5 and 7 and the drag goes on with the upper handle.
    if (upperR < lowerR) {
        std::swap(lowerR, upperR);
        std::swap(draggingLower_, draggingUpper_);
    }
    Recalculate();
    if (exclusive) {
        Draw(dc, 0, DrawingModeXor);
    } else {
        result |= MOUSE_REDRAW;
    }
    // Comes after Recalculate, so that dependents see the new range and result.
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (message == WM_LBUTTONUP) {
        draggingLower_ = 0;
        draggingUpper_ = 0;
        result |= MOUSE_STATUS;
    }
    return result;
}

int mvdiscreteprobabilitycalcsobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return HIT_NONE;
    }
    const layout l = Layout();
    // Half the height that counts as a hit: the line thickness in logical units, but at least
    // BandPixels device pixels, so a thin band can still be picked.
    const int tolerance = std::max(mvTruncateToInt(drawOptions_.lineThickness * 100.0), BandPixels * l.py);
    // The band is tested before the handles, so a point on the inner side of a handle near the
    // axis answers HIT_BAND.
    if (point->x >= std::min(l.left, l.right) && point->x <= std::max(l.left, l.right) &&
        point->y >= l.axis - tolerance && point->y <= l.axis + tolerance) {
        return HIT_BAND;
    }
    return NearHandle(*point, l.left, l) || NearHandle(*point, l.right, l) ? HIT_HANDLE : HIT_NONE;
}

mvstring mvdiscreteprobabilitycalcsobject::GetDetailsText(int flags) {
    return ResultDetails(flags) + mvaxisobject::GetDetailsText(flags);
}

// Helpers

mvdiscreteprobabilitycalcsobject::layout mvdiscreteprobabilitycalcsobject::Layout() const {
    // The band reaches half a unit beyond each end: 3 to 5 is drawn from 2.5 to 5.5, and a single
    // value still has a width of 1. Pixel sizes are held to at least 1, so that tolerances never
    // become 0.
    return {grid_->WorldToPixelX(lowerR - 0.5), grid_->WorldToPixelX(upperR + 0.5), grid_->WorldToPixelY(0.0),
            std::max(1, std::abs(grid_->GetXPixel())), std::max(1, std::abs(grid_->GetYPixel()))};
}

bool mvdiscreteprobabilitycalcsobject::NearHandle(const TPoint& point, int x, const layout& l) const {
    return IsOnProbabilityHandle(point, TPoint(x, l.axis), l.px, l.py);
}

// Ceil for the lower end, floor for the upper, not below 0, held to the
// visible x range.
int mvdiscreteprobabilitycalcsobject::DraggedR(int x, bool lower) const {
    // Rounding goes inwards, which undoes the half unit of Layout: a lower handle at 2.5 gives 3
    // and an upper one at 5.5 gives 5.
    const double world = grid_->PixelToWorldX(x);
    double r = std::max(0.0, lower ? std::ceil(world) : std::floor(world));
    // std::clamp is undefined when its upper limit is below its lower one, hence the inner max. A
    // limit need not be whole: 8 held to an xMax of 6.5 becomes 6.5 and is then truncated to 6.
    r = std::clamp(r, grid_->xMin, std::max(grid_->xMin, grid_->xMax));
    return mvTruncateToInt(r);
}

void mvdiscreteprobabilitycalcsobject::DrawBand(TDC& dc, const layout& l, TColor colour) {
    // The ends are cut to the visible range, so a far-off end does not yield a huge coordinate.
    const int from = grid_->WorldToPixelX(std::max(grid_->xMin, lowerR - 0.5));
    int to = grid_->WorldToPixelX(std::min(grid_->xMax, upperR + 0.5));
    const int levels[2] = {l.axis - ProbabilityHandlePixels * l.py, l.axis + ProbabilityHandlePixels * l.py};
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        Gdiplus::Pen pen(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        for (int y : levels) {
            graphics.DrawLine(&pen, from, y, to, y);
        }
        return;
    }
    const TPen pen(colour, std::max(0, mvTruncateToInt(drawOptions_.lineThickness * 100.0)));
    dc.SelectObject(pen);
    const bool exclusive = IsExclusiveOr();
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    if (exclusive) {
        // In this mode the lines stop short of the right handle's centre, since pixels drawn twice
        // under R2_NOTXORPEN return to the background.
        to -= ProbabilityHandlePixels * l.px;
    }
    for (int y : levels) {
        dc.MoveTo(from, y);
        dc.LineTo(to, y);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // Deselects the pen before it goes out of scope; GDI does not delete a pen that is still
    // selected.
    dc.RestorePen();
}

void mvdiscreteprobabilitycalcsobject::DrawHandles(TDC& dc, const layout& l) {
    const bool smooth = drawOptions_.drawingMode == DrawingModeSmooth;
    std::vector<mvprobabilityhandle> handles;
    // Outside smooth mode a handle beyond the visible range is left out: with xMin 0 and lowerR 0
    // its centre would be at -0.5. In smooth mode both are passed on and the clip region cuts
    // them.
    if (smooth || lowerR - 0.5 >= grid_->xMin) {
        handles.push_back({TPoint(l.left, l.axis), false});
    }
    if (smooth || upperR + 0.5 <= grid_->xMax) {
        handles.push_back({TPoint(l.right, l.axis), IsExclusiveOr()});
    }
    DrawProbabilityHandles(dc, handles, drawOptions_.drawingMode, l.px, l.py);
}

bool mvdiscreteprobabilitycalcsobject::IsExclusiveOr() const {
    return drawOptions_.drawingMode == DrawingModeXor;
}

// The dialog

mvdiscreteprobabilitycalcsdialog::mvdiscreteprobabilitycalcsdialog(TWindow* parent, mvtransfer* transfer,
                                                                   TModule* module)
    : mvdialog(parent, ResourceId, module), between_(new TRadioButton(this, BetweenId)),
      atMost_(new TRadioButton(this, AtMostId)) {
    // No pointer is kept, because UpdateEnabling takes "at least" to be chosen when the other two
    // are off. The controls are created in the order of mvtransfer's fields, and OWL moves the
    // data in that order.
    new TRadioButton(this, AtLeastId);
    const int ids[4] = {LowerId, UpperId, AtMostRId, AtLeastRId};
    for (int i = 0; i < 4; ++i) {
        edits_[i] = new TEdit(this, ids[i], TextLimit);
    }
    SetTransferBuffer(transfer);
}

void mvdiscreteprobabilitycalcsdialog::SetupWindow() {
    // The base call creates the controls and loads the transfer data; UpdateEnabling reads the
    // check marks, so it has to come afterwards.
    mvdialog::SetupWindow();
    SetRightToLeftControlFonts({FirstRightToLeftLabelId, SecondRightToLeftLabelId});
    UpdateEnabling();
}

void mvdiscreteprobabilitycalcsdialog::UpdateEnabling() {
    const bool between = between_->GetCheck() == BST_CHECKED;
    const bool atMost = atMost_->GetCheck() == BST_CHECKED;
    // The indices follow the ids in the constructor: 0 and 1 are the two ends, 2 is "at most" and
    // 3 is "at least".
    edits_[0]->EnableWindow(between);
    edits_[1]->EnableWindow(between);
    edits_[2]->EnableWindow(!between && atMost);
    edits_[3]->EnableWindow(!between && !atMost);
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (its parent list holds the distribution)
//   word32 r1, word32 r2, word32 mode
// The result is not stored: it is recalculated.

void mvdiscreteprobabilitycalcsobject::Streamer::Write(opstream& os) const {
    const mvdiscreteprobabilitycalcsobject& calcs = *GetObject();
    WriteBaseObject<mvaxisobject>(&calcs, os);
    os.writeWord32(static_cast<uint32_t>(calcs.lowerR));
    os.writeWord32(static_cast<uint32_t>(calcs.upperR));
    os.writeWord32(static_cast<uint32_t>(calcs.mode));
}

int mvdiscreteprobabilitycalcsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdiscreteprobabilitycalcsobject& calcs = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&calcs, is) != PS_OK) {
        return is.result();
    }
    // Read into locals and stored only if the stream is still good, so a record that ends early
    // leaves the range and mode alone.
    const auto lower = static_cast<int32_t>(is.readWord32());
    const auto upper = static_cast<int32_t>(is.readWord32());
    const auto mode = static_cast<int32_t>(is.readWord32());
    if (is.good()) {
        calcs.lowerR = lower;
        calcs.upperR = upper;
        // An unknown mode, such as 7, falls back to MODE_BETWEEN, so the stored ends are used as
        // they stand.
        calcs.mode = mode >= MODE_BETWEEN && mode <= MODE_AT_LEAST ? mode : MODE_BETWEEN;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdiscreteprobabilitycalcsobject);
REGISTER_OBJECT_TYPE(mvdiscreteprobabilitycalcsobject, mvdiscreteprobabilitycalcsobject::TypeId);
