// mvthetaexpression: the branch of a θ line θ=constant (type code 41): the
// whole line through the origin at that angle, solid on the side where r is
// positive and broken (dashed in plot mode 2, dotted otherwise) on the
// opposite side, both halves reaching beyond the window's corners. Points
// cannot be placed on it.
#pragma once

#include "core/mvtypeids.h"
#include "expressions/mvexpression.h"

class mvthetaexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_THETA_BRANCH;
    // The hit tolerance of the line, in logical units (1.5 mm).
    static constexpr int32_t HitTolerance = 150;

    mvthetaexpression();
    mvthetaexpression(mvequation* owner, const mvstring& branchText);
    explicit mvthetaexpression(StreamableInit);
    ~mvthetaexpression() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Draws both halves at once; the plot is then complete.
    void Draw(TDC* dc, int repaint, int) override;
    int HitTest(TPoint* point) override;
    // The angle (main variable 0): the evaluation's code.
    int EvaluateY(double* out, double) override;

    // mvexpression, in slot order
    // Parses the text after its "θ=".
    int PrepareEvaluator() override;

    DECLARE_STREAMER(mvthetaexpression, 1);

private:
    // The angle in radians and the distance beyond the window's farthest
    // corner; false when the angle has no value or there is no page.
    bool GetLine(double& angle, double& reach);
    TPoint PointAt(double angle, double distance) const;
};
