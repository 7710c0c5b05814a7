// mvpiecewiseexpression: the branch of a piecewise function (type code 4),
// "y=" followed by the formulas of its pieces joined by the locale's list
// separator. The boundaries between the pieces are the equation's start-up
// options (mvpiecewiseequationstartupoptions): the left limit of each piece
// and the right limit of the last. A value of x is evaluated by the piece
// whose interval holds it. The branch samples the window at a plain step,
// skipping the sample before each inner boundary, so that the pieces are
// drawn as separate polylines; in plot mode 1 it draws column by column
// straight onto the window, moving the pen without a line where the piece
// changes. Its MathML form is the content markup of a piecewise function.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvtypeids.h"
#include "curves2d/mvbycasesequationstartupoptions.h"
#include "curves2d/mvbycasessubexpression.h"
#include "curves2d/mvsamplebuffer.h"
#include "expressions/mvexpression.h"

class mvpiecewiseexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_BY_CASES_BRANCH;
    // Values beyond this many window heights count as infinite.
    static constexpr double WindowHeightsLimit = 100000.0;
    // Steps of the sampling across the window.
    static constexpr double StepsAcrossWindow = 800.0;

    mvpiecewiseexpression();
    mvpiecewiseexpression(mvequation* owner, const mvstring& branchText);
    explicit mvpiecewiseexpression(StreamableInit);

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // repaint 0 advances progressive plotting by one step; any other value
    // redraws what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    // 1 within five device pixels of the sampled curve.
    int HitTest(TPoint* point) override;
    // Puts a point attached to the curve onto it (snapping along x first
    // when asked): the code of the value; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Samples when the branch holds no samples; Invalidate frees them.
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // The value of the piece that holds x: 0 valid, -99 in no piece, -1
    // beyond 100000 window heights, else the evaluator's code.
    int EvaluateY(double* out, double x) override;
    // With DETAILS_MATHML the definition as MathML content (empty when a
    // piece cannot be read), else the branch's details.
    mvstring GetDetailsText(int flags) override;

    // mvexpression, in slot order
    // Joins the page, then builds the pieces from the text and the boundary
    // values and prepares them.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    void CopyStartupOptions() override;
    // Samples the window; 1 always (no samples without a grid or memory).
    int Plot() override;
    // Prepares every piece: the last piece's parse result (1 without pieces).
    int PrepareEvaluator() override;

    // Direct plotting of columns from..to (logical x), w logical units apart.
    void DrawPixelColumns(TDC* dc, bool full, int from, int to, int w);

    mvpiecewiseequationstartupoptions options;
    // Direct-plotting state.
    double lastX = 0.0;
    double lastY = 0.0;
    int32_t pieceCount = 0;
    int32_t currentPiece = 0;  // the piece of the last evaluation
    int32_t previousPiece = 0; // the piece of the last column drawn
    std::unique_ptr<mvpiecewisesubexpression[]> pieces;
    int32_t offWindow = 0;   // the head marker of the last point sits on the x axis
    int32_t lastInvalid = 0; // the last column had no value
    // The samples of the last Plot (pointCount holds their number).
    mvsamplebuffer samples;

    DECLARE_STREAMER(mvpiecewiseexpression, 1);

private:
    // The plot-state machine of direct plotting.
    void DrawDirect(TDC& dc, int repaint);
    void BuildPieces();
    // One column of direct plotting.
    void PlotColumn(TDC& dc, bool full, double c, double next, int to);
    // The head marker at the last point (on the x axis when off the window).
    void DrawLastMarker(TDC& dc);
    void DrawMarker(TDC& dc, double x, double y);
    bool InsideWindow(double y) const;
    mvstring BuildMathML() const;
};
