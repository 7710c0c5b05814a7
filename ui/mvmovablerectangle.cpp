/*
 * Lets the user drag a box, or the free end of a leader line tied to it, with temporary feedback
 * drawn on the window. Track takes the mouse messages: a press chooses what is grabbed, moves past
 * a small threshold start and continue the drag, and the release erases the feedback while box_
 * and line_ keep the new position. The shown flags record what is on the screen, because a shape
 * is erased by drawing it a second time. It must therefore be hidden before its coordinates
 * change. Streamer saves and restores the state.
 */
#include "ui/mvmovablerectangle.h"

#include <cmath>
#include <cstdlib>

#include "core/mvstreams.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "ui/mvdragfeedback.h"

namespace {

// A drag starts once the mouse has moved more than this many pixels; a
// press this near the line's end takes the end.
constexpr int StartDistance = 3;
constexpr int EndGrip = 4;

} // namespace

mvmovablerectangle::mvmovablerectangle() = default;

void mvmovablerectangle::Track(TWindow* window, TDC& dc, UINT message, UINT keys, const TPoint& point) {
    switch (message) {
    case WM_LBUTTONDOWN:
        ButtonDown(window, dc, point);
        break;
    case WM_MOUSEMOVE:
        MouseMove(window, dc, keys, point);
        break;
    case WM_LBUTTONUP:
        ReleaseCapture();
        ButtonUp(dc);
        break;
    case WM_RBUTTONDOWN:
        if (IsTracking()) {
            ReleaseCapture();
        }
        break;
    default:
        break;
    }
}

void mvmovablerectangle::Draw(TDC& dc) {
    if (!IsTracking()) {
        return;
    }
    // The window was painted afresh: nothing of the feedback is on it.
    outlineShown_ = false;
    leaderShown_ = false;
    // With the flags cleared, these calls really draw; otherwise they would take the shapes as
    // already shown and do nothing.
    ShowOutline(dc, true);
    ShowLeader(dc, lineHidden_ == 0 && endInside_ == 0);
}

void mvmovablerectangle::SetBox(const TRect& box) {
    box_ = box;
    UpdateLine();
}

void mvmovablerectangle::SetLineEnd(const TPoint& end) {
    line_.x2 = end.x;
    line_.y2 = end.y;
    UpdateLine();
}

void mvmovablerectangle::SetLine(const mvline& line) {
    line_ = line;
    // Both ends are taken as given here; the start is attached to the box again at the next
    // UpdateLine.
    endInside_ = box_.Normalized().Contains(TPoint(line.x2, line.y2)) ? 1 : 0;
}

void mvmovablerectangle::SetDistanceLimit(const TPoint& anchor, int32_t maxDistance) {
    // The limit has an effect only while the KeepNearAnchor option is set.
    distanceAnchor_ = anchor;
    maxDistance_ = maxDistance;
}

// Picks the corner or side middle of the box that faces the line's end. The comparisons suit a box
// whose top is the larger y. For left 0, right 100, bottom 0 and top 50, the end (-10, 60) gives
// the corner (0, 50), (-10, 20) the side middle (0, 25), and (50, 60) the top middle (50, 50).
TPoint mvmovablerectangle::AttachPoint(const TPoint& end, const TRect& box) {
    const int x = end.x;
    const int y = end.y;
    // Halves of 64-bit sums: a box may reach the ends of the int range.
    const int middleX = static_cast<int>((int64_t{box.right} + box.left) / 2);
    const int middleY = static_cast<int>((int64_t{box.bottom} + box.top) / 2);
    if (x <= box.left && y <= box.bottom) {
        return {box.left, box.bottom};
    }
    if (x <= box.left && y >= box.top) {
        return {box.left, box.top};
    }
    if (x >= box.right && y >= box.top) {
        return {box.right, box.top};
    }
    if (x >= box.right && y <= box.bottom) {
        return {box.right, box.bottom};
    }
    if (x <= box.left) {
        return {box.left, middleY};
    }
    if (y >= box.top) {
        return {middleX, box.top};
    }
    if (x >= box.right) {
        return {box.right, middleY};
    }
    // Ends below the box between its sides come here, and so do ends inside it.
    return {middleX, box.bottom};
}

// Helpers

void mvmovablerectangle::ButtonDown(TWindow* window, const TDC& dc, const TPoint& point) {
    if (window != nullptr && window->GetHandle() != nullptr) {
        // With the capture set, moves and the release still arrive when the mouse leaves the
        // window.
        SetCapture(window->GetHandle());
    }
    const TSize pixel = mvdragfeedback::UnitsPerPixel(dc);
    // The grip is given in pixels and scaled to the units of the device context: at 2 units per
    // pixel, 8 units away still counts and 9 does not. The 64-bit differences cannot overflow. The
    // end is tested before the box, so an end lying inside the box can still be pulled out.
    const bool onEnd = std::abs(static_cast<int64_t>(point.x) - line_.x2) <= int64_t{EndGrip} * pixel.cx &&
                       std::abs(static_cast<int64_t>(point.y) - line_.y2) <= int64_t{EndGrip} * pixel.cy;
    if (onEnd) {
        dragMode_ = DragMode::End;
    } else if (box_.Normalized().Contains(point) || line_.HitTest(point) != 0) {
        dragMode_ = DragMode::Box;
    } else {
        dragMode_ = DragMode::None;
    }
    // The press point serves as the origin for the drag threshold and for the first offset.
    lastPoint_ = point;
}

void mvmovablerectangle::MouseMove(TWindow* window, TDC& dc, UINT keys, const TPoint& point) {
    if ((keys & MK_LBUTTON) == 0) {
        return;
    }
    if (!IsTracking()) {
        const TRect moved = TRect(lastPoint_, point).Normalized();
        const TSize pixel = mvdragfeedback::UnitsPerPixel(dc);
        // A move of exactly 3 pixels in both directions starts nothing; 4 in either one does.
        // Returning here leaves lastPoint_ at the press point, so the first step covers the whole
        // distance and the box does not lag behind the mouse.
        if (dragMode_ == DragMode::None ||
            (moved.Width() <= StartDistance * pixel.cx && moved.Height() <= StartDistance * pixel.cy)) {
            return;
        }
        boxDragActive_ = dragMode_ == DragMode::Box;
        endDragActive_ = dragMode_ == DragMode::End;
    }
    if (TModule* module = window != nullptr ? window->GetModule() : nullptr) {
        if (HCURSOR cursor = module->LoadCursor(DragCursorId)) {
            SetCursor(cursor);
        }
    }
    if (boxDragActive_) {
        MoveBox(dc, point);
    } else {
        MoveEnd(dc, point);
    }
    lastPoint_ = point;
}

void mvmovablerectangle::MoveBox(TDC& dc, const TPoint& point) {
    // Each option blocks the other axis, so with both set the box stays where it is.
    const int dx = (options_ & VerticalOnly) != 0 ? 0 : point.x - lastPoint_.x;
    const int dy = (options_ & HorizontalOnly) != 0 ? 0 : point.y - lastPoint_.y;
    const TRect moved = box_.OffsetBy(dx, dy);
    if ((options_ & KeepNearAnchor) != 0) {
        // The limit applies to the centre of the box; doubles keep the sums from overflowing.
        const double cx = (static_cast<double>(moved.left) + moved.right) / 2 - distanceAnchor_.x;
        const double cy = (static_cast<double>(moved.top) + moved.bottom) / 2 - distanceAnchor_.y;
        // The fraction is dropped before the comparison: an offset of (30, 40) counts as 50, and
        // 100.9 still passes a limit of 100.
        if (static_cast<int64_t>(std::hypot(cx, cy)) > maxDistance_) {
            return;
        }
    }
    if (!(moved == box_)) {
        // The old outline must go while box_ still holds its coordinates, or the second drawing
        // would miss the first and leave it on the screen.
        ShowOutline(dc, false);
        box_ = moved;
    }
    ShowOutline(dc, true);
    if (lineHidden_ == 0) {
        // The leader is erased before UpdateLine moves its start, for the same reason as the
        // outline.
        ShowLeader(dc, false);
    }
    UpdateLine();
    if (lineHidden_ == 0) {
        ShowLeader(dc, endInside_ == 0);
    }
}

void mvmovablerectangle::MoveEnd(TDC& dc, const TPoint& point) {
    ShowLeader(dc, false);
    SetLineEnd(point);
    // Dragging the end into the box hides the line, and later box drags leave it hidden until the
    // end is pulled out again.
    lineHidden_ = endInside_;
    ShowLeader(dc, endInside_ == 0);
}

void mvmovablerectangle::ButtonUp(TDC& dc) {
    if (IsTracking()) {
        // Both shapes are removed before the drag flags are cleared; box_ and line_ are not
        // touched, so the result of the drag stays.
        ShowLeader(dc, false);
        ShowOutline(dc, false);
        boxDragActive_ = false;
        endDragActive_ = false;
        mvdragfeedback::Finish(dc);
    }
    // This also ends a press that never became a drag.
    dragMode_ = DragMode::None;
}

void mvmovablerectangle::UpdateLine() {
    const TPoint end(line_.x2, line_.y2);
    // The box goes in unnormalized, as AttachPoint tells top from bottom by their values; the test
    // for the end inside needs ordered edges.
    const TPoint attach = AttachPoint(end, box_);
    line_.x1 = attach.x;
    line_.y1 = attach.y;
    endInside_ = box_.Normalized().Contains(end) ? 1 : 0;
}

void mvmovablerectangle::ShowOutline(TDC& dc, bool show) {
    // Drawing only on a change of state matters: a repeated call to show would otherwise wipe out
    // the outline.
    if (outlineShown_ != show) {
        mvdragfeedback(dc).DrawRectangle(box_);
        outlineShown_ = show;
    }
}

void mvmovablerectangle::ShowLeader(TDC& dc, bool show) {
    if (leaderShown_ != show) {
        mvdragfeedback(dc).DrawLine(line_);
        leaderShown_ = show;
    }
}

// Persistence
//
// Version 2: the mvobject part (word32 1); outer rectangle and box (TRect);
// last point and distance anchor (TPoint); word32 maximum distance; the
// leader line as an embedded mvline; word32 line hidden, end inside and
// options. Version 1 (read only): the mvobject part, outer rectangle, box,
// last point, the leader line, word32 line hidden and end inside.

void mvmovablerectangle::Streamer::Write(opstream& os) const {
    const mvmovablerectangle& rectangle = *GetObject();
    WriteBaseObject<mvobject>(&rectangle, os);
    os << rectangle.outer_ << rectangle.box_ << rectangle.lastPoint_ << rectangle.distanceAnchor_;
    os.writeWord32(static_cast<uint32_t>(rectangle.maxDistance_));
    WriteEmbeddedObject(os, rectangle.line_);
    // The order of this list is part of the stream format and must match the order in Read.
    for (int32_t value : {rectangle.lineHidden_, rectangle.endInside_, rectangle.options_}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
}

int mvmovablerectangle::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    mvmovablerectangle& rectangle = *GetObject();
    if (ReadBaseObject<mvobject>(&rectangle, is) != PS_OK) {
        return is.result();
    }
    // The fields are read into a temporary object and copied only if the stream is still good, so
    // a broken stream leaves these members as they were. For version 1 the anchor, the distance
    // limit and the options keep the values of a newly made object.
    mvmovablerectangle read;
    is >> read.outer_ >> read.box_ >> read.lastPoint_;
    if (classVersion == 2) {
        is >> read.distanceAnchor_;
        read.maxDistance_ = static_cast<int32_t>(is.readWord32());
    }
    ReadEmbeddedObject(is, read.line_);
    read.lineHidden_ = static_cast<int32_t>(is.readWord32());
    read.endInside_ = static_cast<int32_t>(is.readWord32());
    if (classVersion == 2) {
        read.options_ = static_cast<int32_t>(is.readWord32());
    }
    if (is.good()) {
        rectangle.outer_ = read.outer_;
        rectangle.box_ = read.box_;
        rectangle.lastPoint_ = read.lastPoint_;
        rectangle.distanceAnchor_ = read.distanceAnchor_;
        rectangle.maxDistance_ = read.maxDistance_;
        rectangle.line_ = read.line_;
        rectangle.lineHidden_ = read.lineHidden_;
        rectangle.endInside_ = read.endInside_;
        rectangle.options_ = read.options_;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvmovablerectangle);
