// mvyfxinequalityexpression: the branch of an inequality in y (type code 1),
// y compared with f(x), such as y < x^2. Its boundary y = f(x) is sampled
// and drawn as a y=f(x) curve (at the plain step where it is steep, over the
// window in automatic mode), broken for a strict relation and solid for
// "≤" and "≥". The side it shades is dotted on a lattice of one point per
// 4 x 4 device pixels (mvinequalityregion): by default the points that fail
// the inequality, with the preference "Shade Accept Region" those that
// satisfy it. Only the first branch of an equation (of a text split at a
// plus-or-minus sign) dots; every branch draws its boundary.
//
// The inequality in x (mvxfyinequalityexpression) is the same with the roles
// of x and y exchanged.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "curves2d/mvinequalityregion.h"
#include "curves2d/mvyfxexpression.h"

class mvyfxinequalityexpression : public mvyfxexpression {
public:
    static constexpr int TypeId = TYPE_Y_INEQUALITY_BRANCH;
    // Device pixels between lattice points, across and down.
    static constexpr int LatticePitch = mvinequalityregion::LatticePitch;

    mvyfxinequalityexpression();
    mvyfxinequalityexpression(mvequation* owner, const mvstring& branchText);
    explicit mvyfxinequalityexpression(StreamableInit);

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Frees the dots with the samples.
    int Invalidate(int flags) override;
    // The boundary and the dots of the lattice columns drawn so far; in plot
    // mode 1 every fourth column is shaded as it is drawn.
    void Draw(TDC* dc, int repaint, int) override;
    // Puts a point onto the boundary (snapping along the independent axis
    // first when asked), not held to start..finish; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // The drawing preferences, then the dotted side chosen again from the
    // preference "InequalityShadeRegion".
    const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags) override;

    // mvexpression, in slot order
    // Joins the page, settles the relation and builds the region equation.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;
    // Samples the boundary and dots the region; 1 always.
    int Plot() override;
    // Prepares the region equation, then parses f: the parse result.
    int PrepareEvaluator() override;
    // The region equation first: its result when below 1, else the branch's.
    int SetConstantValue(const mvstring& constantName, double newValue) override;
    void SetVariableNames(const mvstring& newXName, const mvstring& newYName) override;

    const mvinequalityregion& GetRegion() const { return region_; }
    // The region mode bits (mvinequalityregion::MODE_...).
    int32_t GetRegionMode() const { return region_.GetMode(); }

    // Columns (rows) of direct plotting since drawing last started at the
    // window's edge.
    int32_t columnCounter = 0;

    DECLARE_STREAMER(mvyfxinequalityexpression, 1);

protected:
    // The x-inequality's constructors give the orientation.
    explicit mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation);
    mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation, mvequation* owner,
                              const mvstring& branchText);
    mvyfxinequalityexpression(mvadaptivesampler::Orientation orientation, StreamableInit);

    // Dotted while strict and drawn in full; cosmetic up to a quarter point.
    DWORD DirectPenStyle(bool full, bool& cosmetic) const override;
    // Every fourth column (row) of the first branch is shaded.
    void AfterColumn(TDC& dc, double x) override;

private:
    // The boundary samples of a range and the dots over them.
    void DrawSampleRange(TDC& dc, int32_t from, int32_t to);
    // The typed text in its internal form ("<=" as "≤").
    mvstring TypedForm() const;
    COLORREF DotColour() const;
    bool DrawsRegion() const { return GetBranchIndex() == 0; }

    mvinequalityregion region_;
};
