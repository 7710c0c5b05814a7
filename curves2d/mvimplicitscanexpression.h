// mvimplicitscanexpression: the branch of an implicit equation (type code
// 20), a relation between x and y that could not be solved for either. It
// splits its text at the relation sign into two sides, scans f(x, y) =
// left - right over a grid laid across the window (the equation's scan
// options give its columns and rows) and keeps the zero contour as separate
// segments, one per crossed cell by the sixteen cases of the cell's corner
// signs. Its sample buffer holds the segments' ends in pairs: points 2k and
// 2k + 1 are the ends of segment k. In plot mode 1 the scan runs again at
// every draw.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "curves2d/mvimplicitequationstartupoptions.h"
#include "expressions/mvexpression.h"

class mvsecondaryterm;

class mvimplicitscanexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_IMPLICIT_BRANCH;

    mvimplicitscanexpression();
    mvimplicitscanexpression(mvequation* owner, const mvstring& branchText);
    explicit mvimplicitscanexpression(StreamableInit);
    ~mvimplicitscanexpression() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // repaint 0 draws the next chunk of segments; any other value redraws
    // what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    // 1 within five device pixels of a segment.
    int HitTest(TPoint* point) override;
    // Moves the point to the nearest segment end (snapping off); 0, and
    // nothing changes without a snap object or segments.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;

    // mvexpression, in slot order
    // Joins the page, then splits the text at its relation sign.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    void CopyStartupOptions() override;
    // Scans the window into segments; 1 always (no segments without a grid).
    int Plot() override;
    // f(x, y) = left - right: 0, or the first side's failure code.
    int EvaluateXY(double* out, double x, double y) override;
    // Parses both sides with x and y: the left side's code when it fails,
    // else the right side's.
    int PrepareEvaluator() override;
    int SetConstantValue(const mvstring& constantName, double newValue) override;

    mvimplicitequationstartupoptions options;
    mvevaluator rightEvaluator; // the right side (the base's evaluator has the left)
    mvstring leftText;
    mvstring rightText;

    DECLARE_STREAMER(mvimplicitscanexpression, 1);

private:
    struct corner;
    class scan;

    // Draws segments from first on while their first end is below last;
    // the progress index ends at the first point not drawn.
    void DrawSegments(TDC& dc, int32_t first, int32_t last);
    // Binds an evaluator to the branch's constants and page and gives it x
    // and y; returns its y.
    mvsecondaryterm* BindVariables(mvevaluator& side);

    // The y of each side, bound when the sides are parsed.
    mvsecondaryterm* leftY_ = nullptr;
    mvsecondaryterm* rightY_ = nullptr;
};
