// mv3ddependentvectorobject: a 3D vector derived from one source vector
// (parent 1) and drawn from a point of the user's choice (parent 0): its
// negative, a multiple, a copy or the unit vector along it; the operation
// is the construction variant. The factor of a multiple is a formula over
// named constants of the page, typed in "Enter Multiply Factor" and stepped
// in the "Adjust Parameter" tool window, which the vector owns and stores.
#pragma once

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects3d/lines/mv3dvectorobject.h"

class mv3ddependentvectorobject : public mv3dvectorobject {
public:
    enum : int32_t { TYPE_DEPENDENT_VECTOR = 511 };
    enum : int32_t { NEGATIVE = 1, MULTIPLE = 2, COPY = 3, UNIT = 4 };
    static constexpr double DefaultFactor = 2.0;

    mv3ddependentvectorobject();
    explicit mv3ddependentvectorobject(StreamableInit);
    ~mv3ddependentvectorobject() override;

    // mvobject
    // By operation; none for another.
    mvstring GetName() const override;
    // The factor of a multiple: 1 OK (the vector can then be animated), 2
    // Cancel; other operations answer 2 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_DEPENDENT_VECTOR; }
    void GetConstants(mvconstantlist& constants) override;
    // The tool window's texts: the factor's formula and the step.
    void ApplyAnimationTexts() override;
    // The factor; the step (any index).
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3daxisobject
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    // Shows the factor's tool window, made on first use: 1, or 0 when it
    // cannot be made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    // A step of the factor (mvaxisobject::ANIMATE_...), then the vector,
    // its dependants and their device objects follow.
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dstraightlinebaseobject
    // The tail, then the components from the source's by the operation
    // (single precision): 1, the vector's result below 1, or 0 without a
    // source (the components stay).
    int ComputeLine() override;

    mvadjustableparameter& Factor() { return factor_; }
    mvconstantlist& GetFactorConstants() { return factorConstants_; }

    DECLARE_STREAMER(mv3ddependentvectorobject, 3);

private:
    mv3dvectorobject* source_ = nullptr;
    mvconstantlist factorConstants_;
    mvadjustableparameter factor_;
    // Set while the source is read: a ring of vectors (a damaged page)
    // meets it and stops.
    bool computing_ = false;
};
