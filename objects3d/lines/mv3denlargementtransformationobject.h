// mv3denlargementtransformationobject (type id 533): the image of a shape
// enlarged from a centre point (the second parent) by a factor, typed as a
// formula over the object's constants and stepped in the "Adjust
// Parameter" window. Negative factors turn the image through the centre;
// 0 collapses it onto the centre.
#pragma once

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects3d/lines/mv3dtransformationobject.h"

class mv3denlargementtransformationobject : public mv3dtransformationobject {
public:
    enum : int32_t { TYPE_ENLARGEMENT = 533 };

    mv3denlargementtransformationobject();
    // The image of source, built at once.
    explicit mv3denlargementtransformationobject(mv3dgroupobject* source);
    explicit mv3denlargementtransformationobject(StreamableInit);
    // The window goes before the factor it shows.
    ~mv3denlargementtransformationobject() override;

    // mvobject
    // "Enlargement Transformation".
    mvstring GetName() const override;
    // "Enter Enlargement Factor": 1 with the factor taken, or 2.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_ENLARGEMENT; }
    void GetConstants(mvconstantlist& constants) override;
    void ApplyAnimationTexts() override { factor_.ApplyTexts(); }
    double GetValue(int) override { return factor_.parameter.GetValue(); }
    double GetAltValue(int) override { return factor_.step; }
    // "Enlargement Transformation: Factor = 2", a tab, then the object's
    // details; empty without a page grid.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dgroupobject
    int GetFixedParentCount() const override { return 2; }

    mvadjustableparameter& Factor() { return factor_; }

    DECLARE_STREAMER(mv3denlargementtransformationobject, 3);

protected:
    int ComputeMap(D3DXMATRIX* map) override;
    mv3daxisobject* AcceptSecondParent(mvaxisobject* parent) override;

private:
    mvconstantlist constants_;
    mvadjustableparameter factor_;
};
