// mvmovablerectangle: a box that the user drags about a page (text boxes,
// box-and-whisker diagrams), with a leader line from the box's edge to an
// end point that can be dragged too. A press within 4 pixels of the line's
// end drags the end; a press inside the box or on the line drags the box.
// Either starts once the mouse has moved more than 3 pixels and is shown
// as drag feedback (dotted outline and line in R2_NOTXORPEN) until the
// button goes up; the box and line then hold where they were dropped. An
// end dropped inside the box hides the line.
//
// Options: 1 moves the box vertically only, 2 horizontally only (both keep
// it still), 4 keeps the box's centre within the maximum distance of the
// distance anchor.
//
// Stream record, class version 2: the mvobject part, outer rectangle and
// box (TRect), last point and distance anchor (TPoint), word32 maximum
// distance, the leader line (embedded mvline), word32 line hidden, word32
// end inside, word32 options. Version 1 (read only) has no distance anchor,
// maximum distance or options. The drag state is not stored.
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRect.h"
#include "scenes2d/mvline.h"

class TWindow;

class mvmovablerectangle : public mvobject {
public:
    enum : int32_t {
        VerticalOnly = 0x1,
        HorizontalOnly = 0x2,
        KeepNearAnchor = 0x4,
    };
    // The cursor shown while dragging, from the window's module.
    static constexpr int DragCursorId = 24021;

    mvmovablerectangle();
    explicit mvmovablerectangle(StreamableInit) : mvmovablerectangle() {}

    // Follows one mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP,
    // WM_RBUTTONDOWN; others are ignored) of the window, drawing on its
    // context; the mouse is captured for the window while the button is down.
    void Track(TWindow* window, TDC& dc, UINT message, UINT keys, const TPoint& point);
    // Puts the drag feedback back after the window repainted during a drag;
    // nothing when no drag is active.
    void Draw(TDC& dc);

    const TRect& GetOuterRect() const { return outer_; }
    void SetOuterRect(const TRect& outer) { outer_ = outer; }
    const TRect& GetBox() const { return box_; }
    // Moves the box; the leader line follows it.
    void SetBox(const TRect& box);
    const mvline& GetLine() const { return line_; }
    // Moves the leader line's end; its start follows to the nearest part of the box.
    void SetLineEnd(const TPoint& end);
    // Takes a leader line worked out by the owner, as it stands; whether its
    // end lies in the box follows the line, so that what is stored depends
    // on the box and line alone, not on the line it replaced.
    void SetLine(const mvline& line);
    bool IsLineHidden() const { return lineHidden_ != 0; }
    void SetLineHidden(bool hidden) { lineHidden_ = hidden ? 1 : 0; }
    bool IsEndInside() const { return endInside_ != 0; }
    int32_t GetOptions() const { return options_; }
    void SetOptions(int32_t options) { options_ = options; }
    const TPoint& GetDistanceAnchor() const { return distanceAnchor_; }
    int32_t GetMaxDistance() const { return maxDistance_; }
    void SetDistanceLimit(const TPoint& anchor, int32_t maxDistance);
    // A drag of the box or of the line's end is under way.
    bool IsTracking() const { return boxDragActive_ || endDragActive_; }

    // Where the leader line meets a box (left, top, right, bottom as stored)
    // for an end point: a corner, or the middle of the side that faces it.
    static TPoint AttachPoint(const TPoint& end, const TRect& box);

    DECLARE_STREAMER(mvmovablerectangle, 2);

private:
    enum class DragMode { None, Box, End };

    void ButtonDown(TWindow* window, const TDC& dc, const TPoint& point);
    void MouseMove(TWindow* window, TDC& dc, UINT keys, const TPoint& point);
    void ButtonUp(TDC& dc);
    void MoveBox(TDC& dc, const TPoint& point);
    void MoveEnd(TDC& dc, const TPoint& point);
    void UpdateLine();
    // The feedback on the page: each shape is drawn once to show it and
    // once more to take it away.
    void ShowOutline(TDC& dc, bool show);
    void ShowLeader(TDC& dc, bool show);

    TRect outer_{0, 0, 0, 0};
    TRect box_{0, 0, 0, 0};
    TPoint lastPoint_{0, 0};
    TPoint distanceAnchor_{0, 0};
    int32_t maxDistance_ = 0;
    mvline line_{streamableInit};
    int32_t lineHidden_ = 1;
    int32_t endInside_ = 0;
    int32_t options_ = 0;

    DragMode dragMode_ = DragMode::None;
    bool boxDragActive_ = false;
    bool endDragActive_ = false;
    bool outlineShown_ = false;
    bool leaderShown_ = false;
};
