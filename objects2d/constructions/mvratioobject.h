// mvratioobject: the place A + λ(B - A) as a small marked square (type id
// 212, "Ratio"), a place points can be put on. It shares λ, its dialog and
// its "Adjust Ratio" window with the ratio point (mvratio).
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvplacedpointobject.h"
#include "objects2d/constructions/mvratio.h"

class mvratioobject : public mvplacedpointobject {
public:
    static constexpr int32_t TypeId = TYPE_RATIO_OBJECT;

    mvratioobject();
    explicit mvratioobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // At A + λ(B - A); kept while a point is missing.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return ratio_.lambda.parameter.GetValue(); }
    double GetAltValue(int) override { return ratio_.lambda.step; }
    // Index 0 A, 1 B.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override { return ratio_.GetParent(index); }

    mvratio& GetRatio() { return ratio_; }

    DECLARE_STREAMER(mvratioobject, 4);

protected:
    bool IsPlaced() const override {
        return ratio_.GetParent(0) != nullptr && ratio_.GetParent(1) != nullptr;
    }

private:
    mvratio ratio_;
};
