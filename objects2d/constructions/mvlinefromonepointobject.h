// mvlinefromonepointobject: a straight line through one point (type id
// 208): horizontal (kind 0), vertical (kind 1) or of a typed gradient (kind
// 2), the kind kept in the construction variant. The gradient is a typed
// formula that may name constants; the "Adjust Gradient" window steps it.
// A labelled object, and the base of the vector line.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "objects2d/constructions/mvstraightline.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvcursor;

class mvlinefromonepointobject : public mvlabelledaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_LINE_FROM_ONE_POINT;
    enum : int32_t { KIND_HORIZONTAL = 0, KIND_VERTICAL = 1, KIND_GRADIENT = 2 };
    static constexpr int HorizontalStringId = 15024; // then vertical, gradient
    static constexpr int GradientStringId = 15029;
    static constexpr int EnterGradientStringId = 16083;
    static constexpr int AdjustGradientStringId = 16088;
    static constexpr double DefaultStep = 0.1;

    // A straight line of gradient 1.
    mvlinefromonepointobject();
    explicit mvlinefromonepointobject(StreamableInit);
    ~mvlinefromonepointobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // Kind 2: the "Enter Gradient" dialog (1 on OK); other kinds 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int GetStraightLine(double* gradient, double* intercept) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    double DistanceFrom(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return gradient_.GetValue(); }
    double GetAltValue(int) override { return step_; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int) const override;
    mvstring GetDetailsText(int flags) override;

    const mvstraightline& GetLine() const { return line_; }
    const mvevaluatedparameter& GetGradient() const { return gradient_; }
    // Takes the typed gradient as the dialog's OK does: its constants, the
    // text, and the vertical mark when it is infinite. The parameter's result.
    int SetGradientText(const mvstring& text);
    bool IsVertical() const { return verticalMark_ != 0; }
    mvparameteranimationdialog* GetAdjustWindow() const { return window_.Get(); }

    DECLARE_STREAMER(mvlinefromonepointobject, 5);

protected:
    // What the vector line sets from its own form.
    mvcursor* point_ = nullptr; // not owned
    mvconstantlist constants_;
    mvevaluatedparameter gradient_{1.0};
    mvstraightline line_;

private:
    mvparameteranimationdialog* MakeWindow();

    mvanimationwindowslot<mvparameteranimationdialog> window_;
    double step_ = DefaultStep;
    int32_t verticalMark_ = 0;
    mvequationstringpair adjustTexts_;
};
