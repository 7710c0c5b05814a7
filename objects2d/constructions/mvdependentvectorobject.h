// mvdependentvectorobject: a vector computed from another one and drawn from
// a chosen point (type id 215): by the kind, the perpendicular vector, the
// negative, a multiple by a factor k, an equal copy or the unit vector. It
// follows its source and its point; k is a formula over the vector's
// constants, stepped by the "Adjust Factor" window.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects2d/constructions/mvvectorobject.h"

class mvdependentvectorobject : public mvvectorobject {
public:
    static constexpr int32_t TypeId = TYPE_DEPENDENT_VECTOR;
    enum : int32_t {
        KIND_PERPENDICULAR = 0,
        KIND_NEGATIVE = 1,
        KIND_MULTIPLE = 2,
        KIND_COPY = 3,
        KIND_UNIT = 4
    };
    static constexpr int FirstNameStringId = 15036; // one per kind
    static constexpr int EnterFactorStringId = 16051;
    static constexpr int AdjustFactorStringId = 16091;
    static constexpr int FactorStringId = 16200;

    mvdependentvectorobject();
    explicit mvdependentvectorobject(StreamableInit);
    ~mvdependentvectorobject() override;

    // mvobject
    mvstring GetName() const override;
    // The components from the source by the kind, then the vector's line.
    void Recalculate() override;
    // A multiple: "Enter Multiply Factor" (1 after OK); other kinds 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return factor_.parameter.GetValue(); }
    double GetAltValue(int) override { return factor_.step; }
    // Index 0 the tail point, 1 the source vector.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // Takes the factor as the dialog's OK does.
    void SetFactorText(const mvstring& text);
    const mvevaluatedparameter& GetFactor() const { return factor_.parameter; }
    mvparameteranimationdialog* GetAdjustWindow() const { return factor_.window.Get(); }

    DECLARE_STREAMER(mvdependentvectorobject, 4);

private:
    mvvectorobject* source_ = nullptr; // not owned
    mvadjustableparameter factor_;
};
