// mvscribbleobject: a freehand stroke on a 2D page (type id 274). In the
// scribble mouse mode each press, drag and release makes one scribble: the
// points under the mouse are captured in world coordinates as it moves
// (a move within the same pixel adds none) and drawn as a polyline with
// round ends, each new piece drawn as it comes. In the ordinary mode a
// scribble can be selected and dragged whole. No parents, parameters or
// dialog; the stroke is stored with the page as captured.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "platform/owl/TPoint.h"

class mvscribbleobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_SCRIBBLE;
    static constexpr int NameStringId = 15107; // "Scribble"
    // The application's mouse modes that the scribble answers.
    static constexpr int OrdinaryMouseMode = 0;
    static constexpr int ScribbleMouseMode = 20;

    mvscribbleobject();
    explicit mvscribbleobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // None: lists show the name alone.
    mvstring GetDescription() const override { return mvstring(); }
    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The points' logical places again from their world places.
    int Prepare(int flags) override;
    // The whole stroke, or only its newest piece while one is captured,
    // clipped to the plot area.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Capture in the scribble mode, drag in the ordinary mode: the page's
    // update bits.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // Moves every point by (dx, dy) world units: 1, or 0 for no move.
    int MoveBy(TDC* dc, double* dx, double* dy) override;
    int HitTest(TPoint* point) override;
    // No point can be placed on a scribble: snapping is switched off.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double) override;
    mvstring GetDetailsText(int flags) override;

    const std::vector<mvvalidatedmathscreenvalues>& GetPoints() const { return points_; }
    bool IsCapturing() const { return capturing_ != 0; }
    bool IsDragging() const { return dragging_ != 0; }

    DECLARE_STREAMER(mvscribbleobject, 1);

private:
    int CaptureMouse(TWindow* window, TDC* dc, UINT message, const TPoint& point);
    int DragMouse(TDC* dc, UINT message, const TPoint& point);
    // A captured point at the logical place, coded against the ranges.
    void AppendPoint(const TPoint& point);
    // The codes of a point outside the page's x or y range.
    void SetRangeCodes(mvvalidatedmathscreenvalues& point) const;
    void DrawPlain(TDC& dc, COLORREF colour, int width) const;
    void DrawSmooth(TDC& dc, COLORREF colour, int width) const;
    TPoint LogicalOf(size_t index) const;

    std::vector<mvvalidatedmathscreenvalues> points_;
    TPoint lastPoint_{0, 0};
    uint8_t capturing_ = 0;
    uint8_t dragging_ = 0;
    uint8_t drawingNewest_ = 0;
};
