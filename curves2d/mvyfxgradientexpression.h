// mvyfxgradientexpression: a branch of a gradient function whose source is
// a y=f(x) curve (and any source kind but x=f(y), polar and parametric):
// the points (x, f'(x)) over the start-up range, f' being the source
// branch's central difference. It samples them with breaks where the
// gradient leaves the window or jumps across it (an asymptote is not
// bridged), finer steps at the edges of the domain in automatic mode, and
// the turning points of the source and of the gradient as pause points for
// slow plotting. The source branch is its only parent.
//
// mvxfygradientexpression is the same curve with the axes exchanged and
// no pauses.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvtypeids.h"
#include "curves2d/mvcartesiangradientequationstartupoptions.h"
#include "curves2d/mvgradientcurve.h"
#include "expressions/mvexpression.h"

class mvyfxgradientexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_Y_OF_X_GRADIENT_BRANCH;

    mvyfxgradientexpression();
    mvyfxgradientexpression(mvequation* owner, const mvstring& branchText);
    explicit mvyfxgradientexpression(StreamableInit);
    ~mvyfxgradientexpression() override;

    // mvobject: finds the pause points again.
    void Recalculate() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int repaint, int) override;
    int HitTest(TPoint* point) override;
    // The point onto the curve at its independent value (snapped first with
    // flag bit 0): the gradient's code; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // The gradient at the independent value, guarded on the page's range.
    int EvaluateY(double* out, double v) override;
    // A source branch of an expression class becomes the source.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    // The source lets go of the curve, and the curve of the source.
    void DetachFromParents(int first, int last) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int) const override { return source_; }

    // mvexpression, in slot order
    void CopyStartupOptions() override;
    // Samples the gradient into the buffer: 1 always.
    int Plot() override;
    // The equation's text in own-text mode (the stored boolean set).
    int PrepareEvaluator() override;
    mvconstantlist* GetConstantList() override;

    mvexpression* GetSource() const { return source_; }
    const std::vector<mvgradientsample>& GetSamples() const { return curve_.samples; }
    // Pause points (x, y) in order.
    struct pausepoint {
        double x;
        double y;
    };
    const std::vector<pausepoint>& GetPausePoints() const { return pausePoints_; }
    int32_t GetPauseCounter() const { return curve_.pauseCounter; }

    mvcartesiangradientequationstartupoptions options;

    DECLARE_STREAMER(mvyfxgradientexpression, 1);

protected:
    bool IsYOfX() const { return family_ == mvgradientcurve::FAMILY_Y_OF_X; }
    mvyfxgradientexpression(mvgradientcurve::Family family, mvequation* owner, const mvstring& branchText);
    mvyfxgradientexpression(mvgradientcurve::Family family, StreamableInit);

private:
    void FindPausePoints(mvaxisobject& curve);
    bool SnapToPip(double& v, double step) const;
    bool SnapToPause(double& v, double step) const;
    std::vector<double> PauseValues() const;
    // Whether a value lies outside the window's range of the dependent axis.
    bool OffWindow(double value) const;

    mvgradientcurve::Family family_;
    mvgradientcurve curve_;
    mvexpression* source_ = nullptr; // not owned
    std::vector<pausepoint> pausePoints_;
};
