// mvparametricellipseobject: the ellipse whose foci are two points and whose
// sum of distances to the foci (the "Sum of Radii") is typed (variant 0) or
// taken from a third point the ellipse passes through (variant 1), type id
// 293. It is the parametric curve
//   x = cx + A cos t cos φ - B sin t sin φ,  y = cy + A cos t sin φ + B sin t cos φ
// (t in the page's angle unit), drawn from a start angle over a sweep; the
// sum, start and sweep are stepped and animated from the "Adjust Parameter"
// window. A sum shorter than the foci's distance gives no ellipse. Points
// can lie on it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvangles.h"
#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "curves2d/mvvalidatedparametricvalues.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "expressions/mvparametercombotransfer.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvmultiparameteranimationdialog.h"

class mvcursor;

class mvparametricellipseobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_PARAMETRIC_ELLIPSE;
    enum : int32_t { SUM_TYPED = 0, SUM_TO_POINT = 1 };
    enum : int { PARAMETER_SUM = 0, PARAMETER_START = 1, PARAMETER_SWEEP = 2, PARAMETER_COUNT = 3 };
    static constexpr int NameStringId = 15060;
    static constexpr int EnterSumStringId = 16105;
    static constexpr int SumStringId = 16260;
    static constexpr int StartAngleStringId = 16261;
    static constexpr int SweepAngleStringId = 16262;
    // Chords of the hit test over a full turn.
    static constexpr int HitChords = 100;
    // Constrain and GetPointParameter without a grid snap.
    static constexpr int NoSnap = -99;

    mvparametricellipseobject();
    explicit mvparametricellipseobject(StreamableInit);
    ~mvparametricellipseobject() override;

    // mvobject
    mvstring GetName() const override;
    // The sum of the distances to the foci.
    mvstring GetDescription() const override;
    // The centre, axes and turn from the foci (and the sum from the third
    // point in variant 1); nothing without both foci.
    void Recalculate() override;
    // A typed sum: the "Enter Sum of Radii" dialog (1 on OK); variant 1: 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // 1 while the ellipse exists.
    int GetStateFlag() override { return valid_; }
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The whole ellipse is tested, not only the drawn arc.
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    int GetParameterFlags(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return constructionVariant_ != SUM_TYPED ? 3 : 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // Takes a typed sum as the dialog's OK does (its constants, then the
    // text): the parameter's result.
    int SetSumText(const mvstring& text);
    double GetSum() const { return sum_.GetValue(); }
    // The arc from start through sweep (radians), as the window sets them.
    void SetArc(double start, double sweep);
    double GetSemiMajorAxis() const { return a_; }
    double GetSemiMinorAxis() const { return b_; }
    double GetCentreX() const { return cx_; }
    double GetCentreY() const { return cy_; }
    double GetTurn() const { return phi_; }
    const std::vector<mvvalidatedparametricvalues>& GetSamples() const { return samples_; }
    mvmultiparameteranimationdialog* GetAnimationWindow() const { return window_.Get(); }

    DECLARE_STREAMER(mvparametricellipseobject, 1);

private:
    // The point at angle t (radians).
    void PointAt(double t, double* x, double* y) const;
    // One sample a degree from the start through the sweep (at most a full
    // turn), those off the page hidden unless they join a visible piece.
    void BuildSamples();
    mvevaluatedparameter* Parameter(int index, double** step);
    double AngleFactor() const;
    double FullTurn() const;
    mvmultiparameteranimationdialog* MakeWindow();
    void FillTransfer();

    mvcursor* focus1_ = nullptr; // not owned
    mvcursor* focus2_ = nullptr;
    mvcursor* through_ = nullptr;
    mvanimationwindowslot<mvmultiparameteranimationdialog> window_;
    mvconstantlist constants_;
    std::vector<mvvalidatedparametricvalues> samples_;
    double a_ = 0.0;
    double b_ = 0.0;
    double spare_ = 0.0;
    double cx_ = 0.0;
    double cy_ = 0.0;
    double phi_ = 0.0;
    mvevaluatedparameter sum_{1.0};
    double sumStep_ = 0.1;
    mvevaluatedparameter start_{0.0};
    double startStep_ = mvangles::DegreesToRadians;
    mvevaluatedparameter sweep_{mvangles::FullTurn};
    double sweepStep_ = mvangles::DegreesToRadians;
    int32_t valid_ = 0;
    mvparametercombotransfer transfer_;
};
