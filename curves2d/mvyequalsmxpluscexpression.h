// mvyequalsmxpluscexpression: the branch of the line "y=mx+c" (type code 7),
// whose gradient and intercept are the equation's named constants m and c.
// It keeps no samples: every value is m x + c, and the line is drawn from
// one side of the window to the other (column by column while it plots
// progressively). Dragging it with the mouse changes its own m (moving
// across) and c (moving up and down) at once and the constants when the
// button is released.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/mvtypeids.h"
#include "expressions/mvexpression.h"

class mvyequalsmxpluscexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_STRAIGHT_LINE_BRANCH;
    // The only text the branch draws.
    static constexpr std::u16string_view LineText = u"y=mx+c";
    // The change of m and of c for a drag of one unit.
    static constexpr double DragSensitivity = 0.1;

    mvyequalsmxpluscexpression();
    mvyequalsmxpluscexpression(mvequation* owner, const mvstring& branchText);
    explicit mvyequalsmxpluscexpression(StreamableInit);

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // repaint 0 advances progressive plotting by a chunk of columns; any
    // other value redraws what is done so far. Nothing unless the text is
    // exactly "y=mx+c".
    void Draw(TDC* dc, int repaint, int) override;
    // Button down starts a drag, moves drag the line, button up writes m
    // and c into the constants; 0 always.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // 1 within five device pixels above or below the line.
    int HitTest(TPoint* point) override;
    // Puts a point attached to the line onto it (snapping along x first
    // when asked): 0; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // m x + c: 0.
    int EvaluateY(double* out, double x) override;

    // mvexpression
    // Joins the page, then takes m and c from the constants of those names.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;

    double lastX = 0.0; // the last column drawn
    double lastY = 0.0;
    double m = 0.0;
    double c = 0.0;
    int32_t dragging = 0;
    int32_t lastMouseX = 0; // logical
    int32_t lastMouseY = 0;
    int32_t offWindow = 0; // the head marker sits on the x axis

    DECLARE_STREAMER(mvyequalsmxpluscexpression, 1);

private:
    // The segment between x1 and x2, its ends cut to the window's y range.
    void DrawSegment(TDC& dc, double x1, double x2, double y1, double y2, bool exclusive);
    // Columns from..to (logical x), a device pixel apart.
    void DrawColumns(TDC& dc, bool full, int from, int to);
    void DrawColumn(TDC& dc, int column, double x, double y);
    // The head marker at the last point (on the x axis when off the window).
    void DrawLastMarker(TDC& dc);
    void DrawMarker(TDC& dc, double x, double y);
    // Moves the line by the mouse's move from the last position (redrawing
    // it when there is a context).
    void Drag(TDC* dc, const TPoint& point);
    bool InsideWindow(double y) const;
};
