/*
 * Implements a text box on a 2D page, holding plain or picture text, with a leader line to an
 * anchor that can be dragged. The box's position and the anchor are kept in world coordinates;
 * Layout turns the position, style and measured text into a logical rectangle, and
 * UpdateLeaderLine then derives the line from that rectangle and the anchor. Layout has to come
 * first, and both need the grid given to Attach. Mouse moves change the world coordinates, and
 * painting lays the box out again unless its outline is being tracked. The streaming code writes
 * one format and reads four.
 */
#include "objects2d/calculus/mvtextbox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "objects2d/calculus/mvdefaulttextboxstyle.h"
#include "objects2d/calculus/mvtextboxdialog.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TPrintDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Logical coordinates beyond these cannot be drawn.
constexpr double HorizontalLimit = 2147483647.0;
// The limits are doubles so that a coordinate can be compared before it is narrowed; converting a
// double outside the range of int is undefined.
constexpr double VerticalLimit = 2147483646.0;

// The shared default style is asked for only when an application object exists; otherwise the box
// starts from a plainly constructed style.
mvtextboxdrawoptions StartingStyle() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? DefaultTextBoxStyle() : mvtextboxdrawoptions();
}

int32_t StartingAlignment() {
    return IsRightToLeftLocale(GetUserDefaultLCID()) ? mvtextboxdrawoptions::ALIGN_RIGHT
                                                     : mvtextboxdrawoptions::ALIGN_LEFT;
}

} // namespace

// Construction

mvtextbox::mvtextbox() : style_(StartingStyle()), alignment_(StartingAlignment()) {}

mvtextbox::mvtextbox(const mvpoint& position) : mvtextbox() {
    position_.x = position.x;
    position_.y = position.y;
    position_.z = position.z;
}

// Skips the starting style and alignment, since ReadBody replaces them with the stored ones.
mvtextbox::mvtextbox(StreamableInit) : mvaxisobject(streamableInit) {}

mvtextbox::~mvtextbox() = default;

// Overridden operations

int mvtextbox::Edit(TWindow* parent, mvstring&) {
    // The transfer holds copies; the text, alignment and preset index are taken back from it only
    // after OK.
    mvtextboxtransfer transfer;
    transfer.text = text_;
    transfer.SetAlignment(alignment_);
    transfer.FillPresets(presetIndex_);
    mvtextboxdialog dialog(this, parent, transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    text_ = WithoutTabs(transfer.text);
    alignment_ = transfer.GetAlignment();
    presetIndex_ = transfer.presets.GetSelIndex();
    // The new text can change the box's size, and with it the place where the leader line starts.
    LayOutFor(parent);
    return IDOK;
}

int mvtextbox::HandleMouse(TWindow* window, TDC*, UINT message, UINT, TPoint* point) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || point == nullptr) {
        return 0;
    }
    const bool selectTool = application->MouseMode == 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (selectTool) {
            // HitTest gives one answer, so at most one of the two drag flags is set. The press
            // itself reports nothing; the moves that follow return 2 when they change something.
            const int hit = HitTest(point);
            draggingAnchor_ = hit == HIT_ANCHOR ? 1 : 0;
            draggingBox_ = hit == HIT_BOX ? 1 : 0;
            lastMouse_ = *point;
        }
        return 0;
    case WM_MOUSEMOVE:
        // The grid is tested here because MouseMove uses it without a test of its own.
        return selectTool && grid_ != nullptr ? MouseMove(window, *point) : 0;
    case WM_LBUTTONUP:
        // Not tied to the select tool, so a drag still ends if the tool has changed since the
        // press.
        if (IsDragging()) {
            draggingBox_ = 0;
            draggingAnchor_ = 0;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

// Moves the box's world position only: the anchor stays where it is, and the rectangle follows at
// the next layout. A zero offset returns 0, which MouseMove takes as nothing to do.
int mvtextbox::MoveBy(TDC*, double* dx, double* dy) {
    if (*dx == 0.0 && *dy == 0.0) {
        return 0;
    }
    position_.x += *dx;
    position_.y += *dy;
    return 1;
}

int mvtextbox::HitTest(TPoint* point) {
    const double reachX = 4 * PixelX();
    const double reachY = 4 * PixelY();
    // The anchor is tested before the box, so it can still be picked up where it lies on or near
    // the frame. The reach is 4 device pixels each way in logical units.
    if (std::fabs(static_cast<double>(point->x) - leaderLine_.x2) <= reachX &&
        std::fabs(static_cast<double>(point->y) - leaderLine_.y2) <= reachY) {
        return HIT_ANCHOR;
    }
    // Layout makes the top greater than the bottom, as logical y grows upwards, so the rectangle
    // is put in order before the test.
    if (rect_.Normalized().Contains(*point)) {
        return HIT_BOX;
    }
    // A hit on the leader line counts as a hit on the box, so dragging the line moves the box and
    // not the anchor.
    return outline_.GetLine().HitTest(*point) != 0 ? HIT_BOX : HIT_NONE;
}

// New operations

void mvtextbox::Attach(TDC& dc, mvgrid* grid) {
    grid_ = grid;
    if (grid == nullptr || dc.GetHDC() == nullptr) {
        return;
    }
    Layout(dc);
    // The anchor starts on the right bottom corner, which is known only after Layout has measured
    // the text.
    anchorPoint_.x = grid->PixelToWorldX(rect_.right);
    anchorPoint_.y = grid->PixelToWorldY(rect_.bottom);
    UpdateLeaderLine();
}

// The width is the widest line's, plus half an average character for an
// italic font or, for any weight that shares a bit with bold (every weight
// from 100 to 900), a pixel; the height is the text's drawn height.
void mvtextbox::Layout(TDC& dc) {
    if (grid_ == nullptr) {
        return;
    }
    // Text is measured in the font selected on the device, so this must come before the measuring;
    // each way out below has to restore the font.
    dc.SelectObject(style_.GetFont());
    const mvpicturetext* pictures = PictureText();
    double width = 0;
    // Picture text measures itself, so the loop over plain lines is given none.
    const int lines = pictures != nullptr ? 0 : text_.CountLines();
    for (int index = 0; index < lines; ++index) {
        const mvstring line = text_.GetLine(index);
        width = std::max(width, static_cast<double>(dc.GetTextExtent(line.GetText(), line.GetLength()).cx));
    }
    if (pictures != nullptr) {
        width = pictures->Measure(dc).cx;
    }
    const LOGFONTW font = style_.GetLogFont();
    if (font.lfItalic != 0) {
        TEXTMETRICW metrics;
        dc.GetTextMetrics(metrics);
        width += metrics.tmAveCharWidth / 2.0;
    } else if ((font.lfWeight & FW_BOLD) != 0) {
        width += grid_->GetXPixel();
    }
    // Set before the limits are checked, because SetLayoutRect stores nothing while the flag is 0;
    // without this, one failed layout would block the later ones too.
    layoutValid_ = 1;
    const double x = grid_->WorldToPixelX(position_.x);
    const double m = style_.margin * 100;
    // Unattached, the position is the middle of the box. With x = 5000, a width of 1200 and m =
    // 100 the box runs from 4300 to 5700; attached at the left it runs from 5000 to 6400, at the
    // right from 3600 to 5000.
    double left = x - std::trunc(width / 2) - m;
    double right = x + std::trunc(width / 2) + m;
    if ((attachFlags_ & ATTACH_LEFT) != 0) {
        left = x;
        right = x + width + 2 * m;
    } else if ((attachFlags_ & ATTACH_RIGHT) != 0) {
        left = x - width - 2 * m;
        right = x;
    }
    left = std::trunc(left);
    right = std::trunc(right);
    // The negated test also refuses NaN. It must precede the casts to int below, and on failure
    // the previous rectangle stays as it was.
    if (!(left > -HorizontalLimit && right < HorizontalLimit)) {
        layoutValid_ = 0;
        dc.RestoreFont();
        return;
    }
    TRect measure(static_cast<int>(left), 0, static_cast<int>(right), 0);
    // DT_CALCRECT measures without drawing; the absolute value is taken because the sign of the
    // height depends on the device's mapping mode.
    const double height =
        pictures != nullptr ? pictures->Measure(dc).cy
                            : std::abs(dc.DrawText(text_.GetText(), text_.GetLength(), measure, DT_CALCRECT));
    const double y = grid_->WorldToPixelY(position_.y);
    // The top is the larger number: y = 3000, a height of 400 and m = 100 give 3300 and 2700.
    // Attached at the top, the box runs from 3000 down to 2400.
    double top = y + std::trunc(height / 2) + m;
    double bottom = y - std::trunc(height / 2) - m;
    if ((attachFlags_ & ATTACH_TOP) != 0) {
        top = y;
        bottom = y - height - 2 * m;
    } else if ((attachFlags_ & ATTACH_BOTTOM) != 0) {
        top = y + height + 2 * m;
        bottom = y;
    }
    SetLayoutRect(left, std::trunc(top), right, std::trunc(bottom));
    dc.RestoreFont();
}

void mvtextbox::Paint(TDC& dc, int) {
    DrawFrame(dc);
    DrawText(dc);
}

void mvtextbox::DrawFrame(TDC& dc) {
    if (grid_ == nullptr) {
        return;
    }
    // While the outline is tracked, the rectangle and leader line keep their last values;
    // computing them afresh would give the outline a new box and line in the middle of the drag.
    const bool tracking = outline_.IsTracking();
    if (tracking) {
        outline_.Draw(dc);
    } else {
        Layout(dc);
    }
    if (layoutValid_ == 0) {
        return;
    }
    if (!tracking) {
        UpdateLeaderLine();
    }
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    const bool smooth = application != nullptr && application->Preferences.PlottingMode == 2;
    if (smooth) {
        DrawSmoothFrame(dc);
    } else {
        DrawPlainFrame(dc);
    }
    // With the anchor inside the box the leader line has no length, so there is no arrow to draw.
    if (anchorInside_ == 0) {
        DrawLeader(dc, smooth);
    }
    // The handle is for the user's hand: a printed or previewed sheet shows none.
    if (selected_ != 0 && IsAnchorInView() && dynamic_cast<const TPrintDC*>(&dc) == nullptr) {
        DrawAnchorHandle(dc);
    }
}

void mvtextbox::DrawText(TDC& dc) {
    // Relies on the rectangle and flag left by DrawFrame, which Paint calls first; a box that
    // could not be laid out gets no text.
    if (layoutValid_ != 1) {
        return;
    }
    static constexpr UINT Alignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // An alignment outside 0 to 2, which a stored box could carry, falls back to left instead of
    // indexing past the table.
    UINT format = alignment_ >= 0 && alignment_ <= 2 ? Alignments[alignment_] : DT_LEFT;
    if (IsRightToLeftLocale(GetUserDefaultLCID())) {
        format |= DT_RTLREADING;
    }
    dc.SelectObject(style_.GetFont());
    // The three settings are saved here and put back below, so the caller's later drawing is not
    // affected. DrawText expects left and top alignment when it places text in a rectangle.
    const int mode = dc.SetBkMode(TRANSPARENT);
    const TColor colour = dc.SetTextColor(style_.textColour);
    const UINT align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    TRect inside = TextRect();
    if (const mvpicturetext* pictures = PictureText()) {
        pictures->Draw(dc, inside, alignment_);
    } else {
        dc.DrawText(text_.GetText(), text_.GetLength(), inside, format);
    }
    dc.SetBkMode(mode);
    dc.SetTextColor(colour);
    dc.SetTextAlign(align);
    dc.RestoreObjects();
}

int mvtextbox::ApplyOutline(TWindow* window, TDC& dc) {
    if (grid_ == nullptr) {
        return 1;
    }
    // The world position is taken from the same point of the box that Layout places on it, an
    // attached edge or else the middle, so the new layout lands where the outline was dropped. The
    // outline's size is not taken over, as Layout measures the text again.
    const TRect& box = outline_.GetBox();
    double x = (static_cast<double>(box.left) + box.right) / 2;
    if ((attachFlags_ & ATTACH_LEFT) != 0) {
        x = box.left;
    } else if ((attachFlags_ & ATTACH_RIGHT) != 0) {
        x = box.right;
    }
    double y = (static_cast<double>(box.top) + box.bottom) / 2;
    if ((attachFlags_ & ATTACH_TOP) != 0) {
        y = box.top;
    } else if ((attachFlags_ & ATTACH_BOTTOM) != 0) {
        y = box.bottom;
    }
    position_.x = grid_->PixelToWorldX(std::trunc(x));
    position_.y = grid_->PixelToWorldY(std::trunc(y));
    if (window != nullptr) {
        const double pen = style_.frameThickness * 100;
        const int growX = mvTruncateToInt(std::max(2 * PixelX(), pen));
        const int growY = mvTruncateToInt(std::max(2 * PixelY(), pen));
        // These are still the bounds of the old rectangle, so this has to happen before Layout
        // replaces it, or the old picture would stay on the screen. The growth covers the part of
        // the pen that lies outside the rectangle.
        TRect bounds = GetBoundsInAxes();
        bounds.left -= growX;
        bounds.right += growX;
        bounds.top += growY;
        bounds.bottom -= growY;
        // InvalidateRect takes client coordinates, and the conversion can turn top and bottom
        // round, hence the ordering afterwards.
        dc.LPtoDP(bounds);
        window->InvalidateRect(bounds.Normalized(), true);
    }
    Layout(dc);
    // A shown line's end becomes the new anchor; when the line is hidden the anchor keeps its
    // world position.
    if (!outline_.IsLineHidden()) {
        const mvline& line = outline_.GetLine();
        anchorPoint_.x = grid_->PixelToWorldX(line.x2);
        anchorPoint_.y = grid_->PixelToWorldY(line.y2);
    }
    UpdateLeaderLine();
    Paint(dc, 0);
    return 1;
}

void mvtextbox::SetText(const mvstring& text) {
    // The rectangle still fits the old text until the next Layout.
    text_ = WithoutTabs(text);
}

// The line starts at the corner beyond which the anchor lies, or at the
// middle of the edge that faces it.
void mvtextbox::UpdateLeaderLine() {
    if (grid_ == nullptr) {
        return;
    }
    const TPoint anchor(grid_->WorldToPixelX(anchorPoint_.x), grid_->WorldToPixelY(anchorPoint_.y));
    // An inside anchor gets a line of no length on the right bottom corner. HitTest looks for the
    // anchor at the line's end, so it is picked up at that corner and can be dragged out again.
    // The flag keeps the line collapsed even when the box has since moved away from the anchor.
    if (IsInsideBox(anchor) || anchorInside_ == 1) {
        leaderLine_ = mvline(rect_.right, rect_.bottom, rect_.right, rect_.bottom);
    } else {
        const TPoint start = mvmovablerectangle::AttachPoint(anchor, rect_);
        leaderLine_ = mvline(start, anchor);
    }
    // Both branches make a new line, so the tolerance is set each time, and before the outline
    // gets the line that HitTest asks for.
    leaderLine_.tolerance = LeaderTolerance;
    outline_.SetLine(leaderLine_);
}

void mvtextbox::ApplyPreset(int index) {
    const int alignment = style_.ApplyPreset(index);
    // A negative answer from the preset leaves the box's alignment as it is.
    if (alignment >= 0) {
        alignment_ = alignment;
    }
}

TRect mvtextbox::GetBoundsInAxes() const {
    if (grid_ == nullptr) {
        return rect_;
    }
    const double p = PixelX();
    const double q = PixelY();
    const double x2 = leaderLine_.x2;
    const double y2 = leaderLine_.y2;
    const mvgrid& grid = *grid_;
    // The bounds are formed in double, where a line end near the limit of int plus five pixels can
    // pass it, so they are clamped before the cast.
    const auto clampInt = [](double value) {
        return static_cast<int>(
            std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    };
    // The bounds join the rectangle with five pixels around the leader line's end, enough for the
    // four-pixel handle, and are then cut to the visible range. A left edge of 1000, an end at 400
    // and a pixel of 20 give 300; if the range starts at 500 the result is 500.
    const double left =
        std::max<double>(std::min<double>(rect_.left, x2 - 5 * p), grid.WorldToPixelX(grid.xMin));
    const double right =
        std::min<double>(std::max<double>(rect_.right, x2 + 5 * p), grid.WorldToPixelX(grid.xMax));
    // Minimum and maximum change places against the left and right edges' pattern because logical
    // y grows upwards.
    const double top =
        std::min<double>(std::max<double>(rect_.top, y2 + 5 * q), grid.WorldToPixelY(grid.yMax));
    const double bottom =
        std::max<double>(std::min<double>(rect_.bottom, y2 - 5 * q), grid.WorldToPixelY(grid.yMin));
    return TRect(clampInt(left), clampInt(top), clampInt(right), clampInt(bottom));
}

mvstring mvtextbox::WithoutTabs(const mvstring& text) {
    mvstring result = text;
    result.Replace(mvstring(u"\t"), mvstring(TabReplacement));
    return result;
}

// Helpers

TRect mvtextbox::TextRect() const {
    // Takes off the margin that Layout added around the measured text; the top is lowered and the
    // bottom raised because the top is the larger y.
    const int m = mvTruncateToInt(style_.margin * 100);
    return TRect(rect_.left + m, rect_.top - m, rect_.right - m, rect_.bottom + m);
}

void mvtextbox::SetLayoutRect(double left, double top, double right, double bottom) {
    // Layout has already checked the horizontal limits; this checks the vertical ones, NaN
    // included. On failure the last rectangle is kept and the cleared flag stops the frame and the
    // text from being painted.
    if (layoutValid_ == 0 || !(bottom >= -VerticalLimit && top <= VerticalLimit)) {
        layoutValid_ = 0;
        return;
    }
    rect_ = TRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                  static_cast<int>(bottom));
    outline_.SetBox(rect_);
}

// Parses picture text once and keeps the source beside the result, so a changed text is noticed
// here and nobody has to reset the cache. The box owns the result, and a call after a change of
// text replaces it. Null means plain text, also for picture text without lines, and the callers
// then lay out and draw the text itself.
const mvpicturetext* mvtextbox::PictureText() {
    if (!mvpicturetext::IsPictureText(text_)) {
        return nullptr;
    }
    if (pictureText_ == nullptr || pictureSource_ != text_) {
        pictureText_ = std::make_shared<const mvpicturetext>(text_);
        pictureSource_ = text_;
    }
    return pictureText_->LineCount() > 0 ? pictureText_.get() : nullptr;
}

void mvtextbox::LayOutFor(TWindow* window) {
    if (window != nullptr && window->GetHandle() != nullptr) {
        TClientDC dc(window->GetHandle());
        if (auto* page = dynamic_cast<TMVantaMDIBaseChild*>(window)) {
            // Has to come before Layout, which measures the text with the device as it is set up
            // at that moment.
            page->PrepareDC(dc);
        }
        Layout(dc);
    }
    // Runs even without a usable window; the line is then derived from the rectangle of the last
    // layout.
    UpdateLeaderLine();
}

double mvtextbox::PixelX() const {
    // Without a grid the size is 0, so reaches computed from it shrink to nothing.
    return grid_ != nullptr ? std::fabs(grid_->GetXPixelExact()) : 0.0;
}

double mvtextbox::PixelY() const {
    return grid_ != nullptr ? std::fabs(grid_->GetYPixelExact()) : 0.0;
}

int mvtextbox::MouseMove(TWindow* window, const TPoint& point) {
    if (draggingBox_ != 0) {
        const double xScale = grid_->GetXScale();
        const double yScale = grid_->GetYScale();
        // The scales are logical units per world unit: at a scale of 200, a mouse move of 50 units
        // shifts the box by 0.25.
        double dx = (point.x - lastMouse_.x) / xScale;
        double dy = (point.y - lastMouse_.y) / yScale;
        if (MoveBy(nullptr, &dx, &dy) == 0) {
            return 0;
        }
        // Advances by what dx and dy hold after MoveBy, which gets them by address, turned back
        // into whole logical units, so the next move is measured from the place the box has
        // reached.
        lastMouse_ =
            TPoint(mvTruncateToInt(xScale * dx + lastMouse_.x), mvTruncateToInt(yScale * dy + lastMouse_.y));
        TModule* module = window != nullptr ? window->GetModule() : nullptr;
        if (HCURSOR cursor = module != nullptr ? module->LoadCursor(MoveCursorId) : nullptr) {
            SetCursor(cursor);
        }
        return 2;
    }
    if (draggingAnchor_ != 0) {
        // Has to be set before UpdateLeaderLine, which collapses the line while the flag is 1. The
        // anchor follows the mouse in both cases, so dragging it out of the box brings the line
        // back.
        anchorInside_ = IsInsideBox(point) ? 1 : 0;
        anchorPoint_.x = grid_->PixelToWorldX(point.x);
        anchorPoint_.y = grid_->PixelToWorldY(point.y);
        UpdateLeaderLine();
        return 2;
    }
    return 0;
}

// Strictly inside: an anchor on the frame gets its leader line from that
// edge's corner or middle.
bool mvtextbox::IsInsideBox(const TPoint& point) const {
    const TRect box = rect_.Normalized();
    return point.x > box.left && point.x < box.right && point.y > box.top && point.y < box.bottom;
}

bool mvtextbox::IsAnchorInView() const {
    // The grid must be set; DrawFrame calls this only after its own test for null.
    const mvgrid& grid = *grid_;
    return anchorPoint_.x >= grid.xMin && anchorPoint_.x <= grid.xMax && anchorPoint_.y >= grid.yMin &&
           anchorPoint_.y <= grid.yMax;
}

// Smooth drawing: the fill's gradient and transparency count here only.
void mvtextbox::DrawSmoothFrame(TDC& dc) {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    const TColor frame = style_.frameColour;
    const Gdiplus::Pen pen(Gdiplus::Color(frame.Red(), frame.Green(), frame.Blue()),
                           static_cast<Gdiplus::REAL>(style_.frameThickness * 100));
    // The fill and frame calls take a corner with a width and a height, and the raw rectangle
    // would give a negative height.
    const TRect box = rect_.Normalized();
    if (!style_.fillColour.IsNone()) {
        // Transparency is a percentage: 25 leaves 255 - 63.75 = 191.25, so alpha 191. The clamp
        // keeps values outside 0 to 100 from wrapping round in the byte.
        const auto alpha = static_cast<BYTE>(
            style_.transparencyOn ? std::clamp(mvTruncateToInt(255 - style_.transparency / 100 * 255), 0, 255)
                                  : 255);
        const TColor fill = style_.fillColour;
        const TColor second = style_.secondFillColour;
        const Gdiplus::Color first(alpha, fill.Red(), fill.Green(), fill.Blue());
        if (style_.gradientFill) {
            Gdiplus::LinearGradientBrush brush(
                Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), first,
                Gdiplus::Color(alpha, second.Red(), second.Green(), second.Blue()),
                static_cast<Gdiplus::REAL>(-style_.gradientAngle), FALSE);
            brush.SetGammaCorrection(TRUE);
            graphics.FillRectangle(&brush, box.left, box.top, box.Width(), box.Height());
        } else {
            const Gdiplus::SolidBrush brush(first);
            graphics.FillRectangle(&brush, box.left, box.top, box.Width(), box.Height());
        }
    }
    if (style_.frameShown != 0) {
        graphics.DrawRectangle(&pen, box.left, box.top, box.Width(), box.Height());
    }
}

void mvtextbox::DrawPlainFrame(TDC& dc) {
    const TPen pen(style_.frameColour, mvTruncateToInt(style_.frameThickness * 100));
    // Rectangle outlines and fills in one call, so a hidden frame needs the null pen and an absent
    // fill the null brush; otherwise whatever is selected on the device would be used.
    if (style_.frameShown != 0) {
        dc.SelectObject(pen);
    } else {
        dc.SelectStockObject(NULL_PEN);
    }
    // Declared outside the branch so that the brush lives until RestoreObjects has deselected it;
    // a brush must not be deleted while a device still holds it.
    std::unique_ptr<TBrush> brush;
    if (style_.fillColour.IsNone()) {
        dc.SelectStockObject(NULL_BRUSH);
    } else {
        brush = std::make_unique<TBrush>(style_.fillColour);
        dc.SelectObject(*brush);
    }
    dc.Rectangle(rect_);
    dc.RestoreObjects();
}

void mvtextbox::DrawLeader(TDC& dc, bool smooth) {
    const int width = mvTruncateToInt(style_.frameThickness * 100);
    const TPen pen(style_.frameColour, width);
    const TBrush brush(style_.frameColour);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    // The head is at least five pixels long and grows with the line: a thickness of 0.5 gives 100
    // units, which wins while a pixel is smaller than 20 units.
    const int head = mvTruncateToInt(std::max(5 * PixelX(), 2 * style_.frameThickness * 100));
    constexpr int ArrowAtAnchor = 0x8 | mvline::ARROW_AT_END;
    leaderLine_.DrawWithArrow(dc, head, ArrowAtAnchor, 0,
                              smooth ? mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS : 0);
    dc.RestoreObjects();
}

// A small diamond on the anchor, on whole device pixels.
void mvtextbox::DrawAnchorHandle(TDC& dc) {
    TPoint end(leaderLine_.x2, leaderLine_.y2);
    // The trip to device units and back drops the fraction of a pixel from the line's end.
    dc.LPtoDP(&end);
    dc.DPtoLP(&end);
    // The same four pixels as in HitTest, so the diamond lies within the area that picks up the
    // anchor.
    const int p = static_cast<int>(4 * PixelX());
    const int q = static_cast<int>(4 * PixelY());
    const TPoint corners[] = {{end.x - p, end.y}, {end.x, end.y + q}, {end.x + p, end.y}, {end.x, end.y - q}};
    const TPen pen(TColor::Black, 1);
    const TBrush brush(TColor::LtYellow);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    dc.Polygon(corners, 4);
    dc.RestoreObjects();
}

// Persistence
//
// Version 4: word32 4 and the mvaxisobject part; the style, position and
// anchor point (embedded objects); the rectangle (4 × int32: left, top,
// right, bottom); the drag outline (embedded); word32 attach flags; the
// text and leader line (embedded); word32 selected, anchor inside,
// alignment and preset index.
// Version 3: as version 4 without the attach flags, anchor inside and
// preset index (anchor inside follows the outline's hidden line).
// Versions 1 and 2: word32 version and the mvobject part; position, anchor,
// rectangle, outline, text and leader line as in version 4; word32
// selected and alignment; the style inline: colours (text, frame, fill,
// version 2 also the second fill), thickness and margin (doubles), word32
// frame shown; version 2 then word32 gradient, double angle, word32
// transparency on, double transparency; both then word32 preset index and
// the font fields, where a face naming "Mirovanta" anywhere is the
// program's font. Version 1's tabs become spaces. No other version is read.

void mvtextbox::Streamer::Write(opstream& os) const {
    GetObject()->WriteBody(os);
}

int mvtextbox::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Tested before anything is read, so an unknown version leaves the box untouched.
    if (classVersion < 1 || classVersion > 4) {
        return PS_UNKNOWN_VERSION;
    }
    return GetObject()->ReadBody(is, classVersion);
}

void mvtextbox::WriteBody(opstream& os) const {
    // The order of these writes is the stored format, and ReadBody takes the fields back in the
    // same order; a change in one needs the same change in the other, under a new version.
    WriteBaseObject<mvaxisobject>(this, os);
    WriteEmbeddedObject(os, style_);
    WriteEmbeddedObject(os, position_);
    WriteEmbeddedObject(os, anchorPoint_);
    os << rect_;
    WriteEmbeddedObject(os, outline_);
    os.writeWord32(static_cast<uint32_t>(attachFlags_));
    WriteEmbeddedObject(os, text_);
    WriteEmbeddedObject(os, leaderLine_);
    for (int32_t value : {selected_, anchorInside_, alignment_, presetIndex_}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
}

int mvtextbox::ReadBody(ipstream& is, uint32_t version) {
    // A drag is not stored, so a box that has been read starts idle.
    draggingBox_ = 0;
    draggingAnchor_ = 0;
    // The older versions begin with a different base part and hold the style field by field, so
    // they cannot share the reading below.
    if (version < 3) {
        return ReadOldBody(is, version);
    }
    // The chain stops at the first part that fails, so nothing more is taken from a stream that is
    // already in error.
    if (ReadBaseObject<mvaxisobject>(this, is) < 0 || ReadEmbeddedObject(is, style_) < 0 ||
        ReadEmbeddedObject(is, position_) < 0 || ReadEmbeddedObject(is, anchorPoint_) < 0) {
        return is.result();
    }
    is >> rect_;
    if (ReadEmbeddedObject(is, outline_) < 0) {
        return is.result();
    }
    attachFlags_ = version >= 4 ? static_cast<int32_t>(is.readWord32()) : 0;
    if (ReadEmbeddedObject(is, text_) < 0 || ReadEmbeddedObject(is, leaderLine_) < 0) {
        return is.result();
    }
    selected_ = static_cast<int32_t>(is.readWord32());
    if (version >= 4) {
        anchorInside_ = static_cast<int32_t>(is.readWord32());
        alignment_ = static_cast<int32_t>(is.readWord32());
        presetIndex_ = static_cast<int32_t>(is.readWord32());
    } else {
        // In version 3 the alignment follows the selected flag directly; reading an anchor flag
        // here would shift the fields after it.
        alignment_ = static_cast<int32_t>(is.readWord32());
        anchorInside_ = outline_.IsLineHidden() ? 1 : 0;
        presetIndex_ = 0;
    }
    return is.result();
}

int mvtextbox::ReadOldBody(ipstream& is, uint32_t version) {
    if (ReadBaseObject<mvobject>(this, is) < 0 || ReadEmbeddedObject(is, position_) < 0 ||
        ReadEmbeddedObject(is, anchorPoint_) < 0) {
        return is.result();
    }
    is >> rect_;
    if (ReadEmbeddedObject(is, outline_) < 0 || ReadEmbeddedObject(is, text_) < 0 ||
        ReadEmbeddedObject(is, leaderLine_) < 0) {
        return is.result();
    }
    selected_ = static_cast<int32_t>(is.readWord32());
    alignment_ = static_cast<int32_t>(is.readWord32());
    mvtextboxdrawoptions& style = style_;
    style.textColour = TColor(is.readWord32());
    style.frameColour = TColor(is.readWord32());
    style.fillColour = TColor(is.readWord32());
    // Version 1 has no such field, and reading one would take the first bytes of the thickness
    // instead.
    if (version == 2) {
        style.secondFillColour = TColor(is.readWord32());
    }
    style.frameThickness = is.readDouble();
    style.margin = is.readDouble();
    style.frameShown = static_cast<int32_t>(is.readWord32());
    if (version == 2) {
        style.gradientFill = is.readWord32() != 0;
        style.gradientAngle = is.readDouble();
        style.transparencyOn = is.readWord32() != 0;
        style.transparency = is.readDouble();
    }
    presetIndex_ = static_cast<int32_t>(is.readWord32());
    const LOGFONTW font = ReadTextBoxFont(is, true);
    // The plain numbers above are read without tests, so the stream's state is checked once here,
    // before the font is passed to the style.
    if (!is.good()) {
        return is.result();
    }
    style.SetFont(font);
    attachFlags_ = 0;
    // Depends on the outline read above, as these versions store no flag of their own.
    anchorInside_ = outline_.IsLineHidden() ? 1 : 0;
    if (version == 1) {
        text_ = WithoutTabs(text_);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvtextbox);
