/*
 * Measures how far each point lies from a line, vertically or horizontally, and shows the
 * distances as segments or squares together with the sum of their squares. Residuals() is the
 * common source: Recalculate sums what it returns, while Draw and HitTest turn the same list into
 * shapes. ResidualOf asks the line for the place where the segment meets it, SquareOf adds a
 * square in world units, and LogicalBox maps that to the page. The residuals are worked out afresh
 * on each call, so only the sum can lag behind the parents until the next Recalculate.
 */
#include "statistics/diagrams/mvleastsquaresresidualsobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "statistics/diagrams/mvleastsquaresresidualsdialog.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr double DefaultTransparency = 60.0;
// A residual's segment is hit within this many pixels across it.
constexpr int HitPixels = 5;

} // namespace

// Construction

mvleastsquaresresidualsobject::mvleastsquaresresidualsobject() {
    flags_ |= FLAG_FILLED | FLAG_NO_POINTS;
    curveKind_ = CURVE_THETA;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
}

mvleastsquaresresidualsobject::mvleastsquaresresidualsobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvleastsquaresresidualsobject::~mvleastsquaresresidualsobject() = default;

// Overridden operations

mvstring mvleastsquaresresidualsobject::GetName() const {
    return mvstring::LoadLanguageText(IsYOnX() ? YOnXNameStringId : XOnYNameStringId);
}

// Without a line the last sum stays as it was. Points that have no residual add nothing; lengths
// of 1 and 2 give 1 + 4 = 5.
void mvleastsquaresresidualsobject::Recalculate() {
    if (line_ == nullptr) {
        return;
    }
    sumOfSquares_ = 0.0;
    for (const mvresidual& r : Residuals()) {
        sumOfSquares_ += r.length * r.length;
    }
}

int mvleastsquaresresidualsobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    // The dialog works on this local record, so the object's own fields stay untouched unless OK
    // is pressed.
    mvleastsquaresresidualsdialog::mvtransfer transfer;
    transfer.drawLines = drawSquares != 0 ? BST_UNCHECKED : BST_CHECKED;
    transfer.drawSquares = drawSquares != 0 ? BST_CHECKED : BST_UNCHECKED;
    transfer.alwaysSquare = alwaysSquare != 0 ? BST_CHECKED : BST_UNCHECKED;
    mvleastsquaresresidualsdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // The two radio buttons exclude each other, so drawSquares alone settles the choice and
    // drawLines need not be read back.
    drawSquares = transfer.drawSquares == BST_CHECKED ? 1 : 0;
    alwaysSquare = transfer.alwaysSquare == BST_CHECKED ? 1 : 0;
    return IDOK;
}

void mvleastsquaresresidualsobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || line_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    // Holds the clipping in force before the plot area was set; it has to be selected again at the
    // end, or later drawing on this device context would stay clipped to the plot.
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const bool selected = selected_ != 0;
    const TColor line = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TColor fill = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    // Every mode but the smooth one goes to DrawPlain, which handles exclusive-or drawing itself.
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, line, fill);
    } else {
        DrawPlain(*dc, line, fill);
    }
    dc->SelectClipRgn(saved);
}

int mvleastsquaresresidualsobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || line_ == nullptr || point == nullptr) {
        return 0;
    }
    for (const mvresidual& r : Residuals()) {
        if (drawSquares != 0) {
            const auto square = SquareOf(r);
            if (square.has_value()) {
                // The corners come in the order SquareOf built them, so left may exceed right; the
                // comparisons below need them sorted. The edges count as hits.
                const TRect box = LogicalBox(*square).Normalized();
                if (point->x >= box.left && point->x <= box.right && point->y >= box.top &&
                    point->y <= box.bottom) {
                    return 1;
                }
            }
            // A residual whose square cannot be built is passed over, and the remaining ones are
            // still tested.
            continue;
        }
        const bool yOnX = IsYOnX();
        // A y-on-x segment is vertical, so the distance across it is measured in x and the
        // position along it in y; an x-on-y segment swaps the two.
        const int across =
            yOnX ? point->x - grid_->WorldToPixelX(r.px) : point->y - grid_->WorldToPixelY(r.py);
        // The tolerance is converted from pixels to the units of the point: a step of 20 per pixel
        // gives 5 * 20 = 100. The absolute value keeps it positive where an axis step is negative.
        const int reach = HitPixels * std::abs(yOnX ? grid_->GetXPixel() : grid_->GetYPixel());
        const int along = yOnX ? point->y : point->x;
        const int from =
            yOnX ? grid_->WorldToPixelY(std::min(r.py, r.ly)) : grid_->WorldToPixelX(std::min(r.px, r.lx));
        const int to =
            yOnX ? grid_->WorldToPixelY(std::max(r.py, r.ly)) : grid_->WorldToPixelX(std::max(r.px, r.lx));
        // World order need not survive the mapping, since a larger y can have a smaller page
        // coordinate, so the ends are sorted once more here.
        if (std::abs(across) <= reach && along >= std::min(from, to) && along <= std::max(from, to)) {
            return 1;
        }
    }
    return 0;
}

// Index 0 replaces the line, and a null there clears it. At other indices a null is ignored and
// the exact index is not used, as points_ does its own placing.
void mvleastsquaresresidualsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        line_ = parent;
    } else if (parent != nullptr) {
        points_.Set(parent);
    }
}

// The parent is recognised by its pointer, not by its index. Losing the line leaves line_ null,
// which Recalculate, Draw, HitTest and Residuals each check before using it.
void mvleastsquaresresidualsobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    if (parent == line_) {
        line_ = nullptr;
    } else if (points_.GetShape() == nullptr) {
        points_.Remove(parent);
    }
}

mvaxisobject* mvleastsquaresresidualsobject::GetParent(int index) const {
    // The line occupies index 0, so the points are shifted by one: index 1 is the first entry of
    // points_.
    return index == 0 ? line_ : points_.Get(index - 1);
}

mvstring mvleastsquaresresidualsobject::GetDetailsText(int flags) {
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    // Off a grid, the precision of a default-constructed grid is used, so the sum can still be
    // written.
    const int precision = grid_ != nullptr ? grid_->precision : mvgrid().precision;
    return text + mvstring(u"\u2211R\u00B2=") + mvstring(sumOfSquares_, precision) + mvstring(u"\t") +
           mvaxisobject::GetDetailsText(flags);
}

// New operations

std::vector<mvleastsquaresresidualsobject::mvresidual> mvleastsquaresresidualsobject::Residuals() const {
    // The result can be shorter than the list of points, because those without a residual are left
    // out; positions in the two lists must not be matched up.
    std::vector<mvresidual> residuals;
    if (line_ == nullptr) {
        return residuals;
    }
    for (const mvpoint& place : points_.Places()) {
        if (const auto r = ResidualOf(place)) {
            residuals.push_back(*r);
        }
    }
    return residuals;
}

// Helpers

// A function of x answers EvaluateY with its value and EvaluateXAt with
// the x at which it takes a value; a function of y the other way round.
std::optional<mvleastsquaresresidualsobject::mvresidual>
mvleastsquaresresidualsobject::ResidualOf(const mvpoint& place) const {
    // Example: for y = 2x + 1 and the point (1, 5), y-on-x asks for y at x = 1 and gets 3, so the
    // segment runs to (1, 3) with length 2. x-on-y asks where the line takes the value 5 and gets
    // x = 2, so it runs to (2, 5) with length 1. Lines of other curve kinds give no residuals.
    const int kind = line_->GetCurveKind();
    if (kind != CURVE_Y_OF_X && kind != CURVE_X_OF_Y) {
        return std::nullopt;
    }
    const bool yOnX = IsYOnX();
    const double along = yOnX ? place.x : place.y;
    // True when the wanted coordinate is the line's own function value; otherwise the line has to
    // be solved for its variable.
    const bool direct = (kind == CURVE_Y_OF_X) == yOnX;
    double met = 0.0;
    const int code = direct ? line_->EvaluateY(&met, along) : line_->EvaluateXAt(&met, along);
    // A failed evaluation or an infinite or undefined meeting place drops the point, which keeps
    // such values out of the sum and out of the pixel conversions.
    if (code < 0 || !std::isfinite(met)) {
        return std::nullopt;
    }
    if (yOnX) {
        return mvresidual{place.x, place.y, place.x, met, std::fabs(place.y - met)};
    }
    return mvresidual{place.x, place.y, met, place.y, std::fabs(place.x - met)};
}

std::optional<std::pair<mvpoint, mvpoint>>
mvleastsquaresresidualsobject::SquareOf(const mvresidual& r) const {
    double g = 0.0;
    if (line_->EvaluateGradient(&g, r.px) < 0) {
        return std::nullopt;
    }
    if (IsYOnX()) {
        // The side is picked from the gradient's sign and the point's side of the line. With
        // gradient 2, point (1, 5) and meeting place (1, 3), right is false, so x = 1 - 2 = -1 and
        // the square lies to the left, between (1, 3) and (-1, 5). A point below that line gets
        // its square on the right.
        const bool right = (g >= 0 && r.py <= r.ly) || (g < 0 && r.py > r.ly);
        const double x = right ? r.px + r.length : r.px - r.length;
        return std::pair{mvpoint(r.px, r.ly, 0), mvpoint(x, r.py, 0)};
    }
    // The same choice for a horizontal residual: from (1, 5) to (2, 5) with gradient 2, up is true
    // and the square reaches y = 6. In both cases the first corner lies on the residual at the
    // line, an order MadeSquare depends on.
    const bool up = (g >= 0 && r.px <= r.lx) || (g < 0 && r.px > r.lx);
    const double y = up ? r.py + r.length : r.py - r.length;
    return std::pair{mvpoint(r.lx, r.py, 0), mvpoint(r.px, y, 0)};
}

TRect mvleastsquaresresidualsobject::LogicalBox(const std::pair<mvpoint, mvpoint>& corners) const {
    return TRect(grid_->WorldToPixelX(corners.first.x), grid_->WorldToPixelY(corners.first.y),
                 grid_->WorldToPixelX(corners.second.x), grid_->WorldToPixelY(corners.second.y));
}

// The side across the residual takes the residual's length on the page.
TRect mvleastsquaresresidualsobject::MadeSquare(TRect box) const {
    // The edge on the residual, left or top, stays fixed and only the opposite edge moves. The
    // sign test keeps the side it lay on: for y-on-x, width 30 and height -40 make right = left +
    // 40, while width -30 and height -40 make it left - 40.
    const mvnumericutilities numbers;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (IsYOnX()) {
        box.right = box.left + (numbers.Sign(width) == numbers.Sign(height) ? height : -height);
    } else {
        box.bottom = box.top + (numbers.Sign(width) == numbers.Sign(height) ? width : -width);
    }
    return box.Normalized();
}

void mvleastsquaresresidualsobject::DrawSmooth(TDC& dc, TColor line, TColor fill) const {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    // The gradient is switched off in a copy, so the object's own options are unchanged.
    mvaxisobjectdrawoptions solid = drawOptions_;
    solid.gradientFill = false;
    for (const mvresidual& r : Residuals()) {
        if (drawSquares == 0) {
            graphics.DrawLine(&pen, grid_->WorldToPixelX(r.px), grid_->WorldToPixelY(r.py),
                              grid_->WorldToPixelX(r.lx), grid_->WorldToPixelY(r.ly));
            continue;
        }
        const auto square = SquareOf(r);
        if (!square.has_value()) {
            continue;
        }
        TRect box = LogicalBox(*square).Normalized();
        if (alwaysSquare != 0) {
            // Starts again from the unsorted box: sorting could exchange left and right, and
            // MadeSquare would then hold the wrong edge in place.
            box = MadeSquare(LogicalBox(*square));
        }
        // The fill goes first so that the outline stays visible on top of it.
        FillDiagramBox(graphics, box, solid, fill);
        graphics.DrawRectangle(&pen, box.left, box.top, box.Width(), box.Height());
    }
}

void mvleastsquaresresidualsobject::DrawPlain(TDC& dc, TColor line, TColor fill) const {
    const TPen pen(line, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(fill);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this raster operation, drawing the same shapes a second time restores what was beneath
    // them. The previous operation is kept only in that case and put back below.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (const mvresidual& r : Residuals()) {
        if (drawSquares == 0) {
            dc.MoveTo(grid_->WorldToPixelX(r.px), grid_->WorldToPixelY(r.py));
            dc.LineTo(grid_->WorldToPixelX(r.lx), grid_->WorldToPixelY(r.ly));
        } else if (const auto square = SquareOf(r)) {
            dc.Rectangle(LogicalBox(*square));
        }
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // Pen and brush are deselected before they go out of scope, as a GDI object should not be
    // destroyed while a device context still holds it.
    dc.RestoreBrush();
    dc.RestorePen();
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (its direction, then the line and the
//   points or their shape as its parents)
//   sum of squares: double
//   draw squares, always square: word32
// Version 1 has no always-square word; it reads as on, the default. Any
// other version fails with PS_UNKNOWN_VERSION.

void mvleastsquaresresidualsobject::Streamer::Write(opstream& os) const {
    // The order of these writes is the record format and must match Read; a further field needs a
    // new version number and a default for older records.
    const mvleastsquaresresidualsobject& residuals = *GetObject();
    WriteBaseObject<mvaxisobject>(&residuals, os);
    os.writeDouble(residuals.sumOfSquares_);
    os.writeWord32(static_cast<uint32_t>(residuals.drawSquares));
    os.writeWord32(static_cast<uint32_t>(residuals.alwaysSquare));
}

int mvleastsquaresresidualsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvleastsquaresresidualsobject& residuals = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&residuals, is) != PS_OK) {
        return is.result();
    }
    // The values are held in locals and assigned only if the stream is still good, so a record cut
    // short here leaves these three fields as they were.
    const double sum = is.readDouble();
    const auto squares = static_cast<int32_t>(is.readWord32());
    const auto always = classVersion >= 2 ? static_cast<int32_t>(is.readWord32()) : 1;
    if (is.good()) {
        residuals.sumOfSquares_ = sum;
        residuals.drawSquares = squares;
        residuals.alwaysSquare = always;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvleastsquaresresidualsobject);
REGISTER_OBJECT_TYPE(mvleastsquaresresidualsobject, mvleastsquaresresidualsobject::TypeId);
