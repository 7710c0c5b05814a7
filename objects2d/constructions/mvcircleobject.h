// mvcircleobject: the circle or arc a user draws about a centre point (type
// id 227). The construction variant says how the radius is given: 0 a typed
// number or formula (which may name constants), 1 the distance to a second
// point, 2 the length of a line through two points. A start angle and a
// sweep (radians) make it an arc; the radius (variant 0), start and sweep
// are stepped and animated from the "Adjust Parameter" window. A labelled
// object, a parameter curve (x = cx + r cos t, y = cy + r sin t, t in the
// page's angle unit) and a curve points can lie on.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvangles.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "expressions/mvparametercombotransfer.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvmultiparameteranimationdialog.h"

class mvcursor;
class mvlinefromtwopointsobject;

class mvcircleobject : public mvlabelledaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_CIRCLE;
    enum : int32_t { RADIUS_TYPED = 0, RADIUS_TO_POINT = 1, RADIUS_OF_LINE = 2 };
    // The animated parameters, numbered from 0 in this order; without a
    // typed radius the start angle is number 0.
    enum : int { PARAMETER_RADIUS = 0, PARAMETER_START = 1, PARAMETER_SWEEP = 2 };
    static constexpr int NameStringId = 15056;
    static constexpr int EnterRadiusStringId = 16055;
    static constexpr int RadiusStringId = 16205;
    static constexpr int StartAngleStringId = 16261;
    static constexpr int SweepAngleStringId = 16262;
    static constexpr double DefaultRadiusStep = 0.1;
    // Chords of the hit test over a full turn.
    static constexpr int HitChords = 100;
    // The answer of the gradient where the tangent is vertical.
    static constexpr double VerticalGradient = 1.7976931348623157e308;
    // Constrain and GetPointParameter without a grid snap.
    static constexpr int NoSnap = -99;

    mvcircleobject();
    explicit mvcircleobject(StreamableInit);
    ~mvcircleobject() override;

    // mvobject
    mvstring GetName() const override;
    // Its equation, as the details text gives it.
    mvstring GetDescription() const override;
    void Recalculate() override;
    // A typed radius: the "Enter Radius" dialog (1 on OK); other variants 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    // The radius is brought up to date before the label is placed.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    int GetCircle(mvpoint* centre, double* radius) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    double DistanceFrom(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    int EvaluateGradient(double* out, double t) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    int GetParameterFlags(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // What the circles share: the chord hit test of a whole circle in
    // logical units (HitChords chords, 5 device pixels either side), and the
    // nearest of a curve's samples from `from` while below `to` by step
    // (a later sample wins only when strictly nearer; a step that is not
    // positive, or would take more than 250,000 samples, is widened).
    static bool HitsCircle(const mvgrid& grid, double cx, double cy, double r, const TPoint& point);
    // The same chord test for any closed curve: pointAt(t, x, y) gives its
    // point at t over one turn in radians.
    using CurvePoint = std::function<void(double t, double* x, double* y)>;
    static bool HitsClosedCurve(const mvgrid& grid, const CurvePoint& pointAt, const TPoint& point);
    static void NearestSample(mvaxisobject& curve, double from, double to, double step, double* x, double* y,
                              double* t);

    double GetRadius() const { return radius_.GetValue(); }
    const mvevaluatedparameter& GetRadiusParameter() const { return radius_; }
    // Takes a typed radius as the dialog's OK does (its constants, then the
    // text): the parameter's result.
    int SetRadiusText(const mvstring& text);
    double GetStartAngle() const { return start_.GetValue(); }
    double GetSweepAngle() const { return sweep_.GetValue(); }
    // The arc from start through sweep (radians), as the window sets them.
    void SetArc(double start, double sweep);
    mvmultiparameteranimationdialog* GetAnimationWindow() const { return window_.Get(); }

    DECLARE_STREAMER(mvcircleobject, 5);

private:
    // The equation (x-a)²+(y-b)²=r², in Arabic letters when asked.
    mvstring EquationText(bool arabic) const;
    // The radius from the second point or the line, in variants 1 and 2.
    void UpdateRadius();
    // The parameter that animation number index stands for, with its step.
    mvevaluatedparameter* Parameter(int index, double** step);
    int ParameterCount() const { return constructionVariant_ == RADIUS_TYPED ? 3 : 2; }
    // The page's angle unit in radians per unit, and its full turn.
    double AngleFactor() const;
    double FullTurn() const;
    double CentreX() const;
    double CentreY() const;
    mvmultiparameteranimationdialog* MakeWindow();
    void FillTransfer();

    mvcursor* centre_ = nullptr; // not owned
    mvcursor* radiusPoint_ = nullptr;
    mvlinefromtwopointsobject* radiusLine_ = nullptr;
    mvanimationwindowslot<mvmultiparameteranimationdialog> window_;
    mvconstantlist constants_;
    mvevaluatedparameter radius_{1.0};
    double radiusStep_ = DefaultRadiusStep;
    mvevaluatedparameter start_{0.0};
    double startStep_ = mvangles::DegreesToRadians;
    mvevaluatedparameter sweep_{mvangles::FullTurn};
    double sweepStep_ = mvangles::DegreesToRadians;
    mvparametercombotransfer transfer_;
};
