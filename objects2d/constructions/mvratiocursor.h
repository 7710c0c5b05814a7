// mvratiocursor: the point A + λ(B - A) on the line through two points
// (type id 403, "Ratio"): used like any point, but always computed, so it
// cannot be dragged. λ (2 at first) is typed in "Enter Ratio" and stepped
// by the "Adjust Ratio" window, which is stored with the point.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvratio.h"

class mvratiocursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_RATIO;

    mvratiocursor();
    explicit mvratiocursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // At A + λ(B - A); hidden while a point is missing.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int ConstrainPoint(mvgridsnap*, double*, double*, int) override { return 0; }
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return ratio_.lambda.parameter.GetValue(); }
    mvstring FormatValue(double value, int flags, int index) override;
    double GetAltValue(int) override { return ratio_.lambda.step; }
    int GetParameterFlags(int) override { return 0; }
    // Index 0 A, 1 B.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return ratio_.GetParent(index); }
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the point is never moved by hand.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    mvratio& GetRatio() { return ratio_; }

    DECLARE_STREAMER(mvratiocursor, 1);

private:
    mvratio ratio_;
};
