// mv3drotationtransformationobject (type id 531): the image of a shape
// turned by an angle about the x, y or z axis (variants 0 to 2) or about a
// straight line of the page (variant 3, the second parent), by the right-
// hand rule. The angle is typed (a formula over the object's constants)
// and stepped in the "Adjust Parameter" window; it is read in the page's
// angle unit, which the object learns at its first page grid.
#pragma once

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects3d/lines/mv3dtransformationobject.h"

class mv3dstraightlinebaseobject;

class mv3drotationtransformationobject : public mv3dtransformationobject {
public:
    enum : int32_t { TYPE_ROTATION = 531 };
    // Variants: the axis.
    enum : int32_t { ABOUT_X = 0, ABOUT_Y = 1, ABOUT_Z = 2, ABOUT_LINE = 3 };
    // The stored angle's unit.
    enum : int32_t { UNIT_UNKNOWN = -1, UNIT_DEGREES = 0, UNIT_RADIANS = 1 };

    mv3drotationtransformationobject();
    // The image of source, built at once.
    explicit mv3drotationtransformationobject(mv3dgroupobject* source);
    explicit mv3drotationtransformationobject(StreamableInit);
    // The window goes before the angle it shows.
    ~mv3drotationtransformationobject() override;

    // mvobject
    // "Rotation Transformation".
    mvstring GetName() const override;
    // Follows a change of the page's unit, then maps.
    void Recalculate() override;
    // "Enter Rotation Angle": 1 with the angle taken, 2 (also without a page
    // grid).
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_ROTATION; }
    void GetConstants(mvconstantlist& constants) override;
    void ApplyAnimationTexts() override;
    double GetValue(int) override { return angle_.parameter.GetValue(); }
    double GetAltValue(int) override { return angle_.step; }
    // "Rotation Transformation: θ=90°", a tab, then the object's details;
    // empty without a page grid.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // The first grid gives the unit (and, to a new rotation, its angle).
    void Set3dGrid(mvdirectx3dgrid* grid) override;
    void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) override;
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;
    void Animate(IDirect3DDevice9* device, int mode, double value) override;

    // mv3dgroupobject
    int GetFixedParentCount() const override { return constructionVariant_ == ABOUT_LINE ? 2 : 1; }

    // New operations
    // The typed angle: its constants, then its value, in the page's unit.
    int SetAngleText(const mvstring& text);
    int32_t GetAngleUnit() const { return unit_; }
    // The angle as the dialogs show it: "90°", or a multiple of π.
    mvstring AngleText(double angle) const;
    mvadjustableparameter& Angle() { return angle_; }

    DECLARE_STREAMER(mv3drotationtransformationobject, 4);

protected:
    int ComputeMap(D3DXMATRIX* map) override;
    mv3daxisobject* AcceptSecondParent(mvaxisobject* parent) override;

private:
    bool IsRadians() const;
    void ShowWindowTexts();

    mvconstantlist constants_;
    mvadjustableparameter angle_;
    int32_t unit_ = UNIT_UNKNOWN;
    // Read from a page: the angle and step are the stored ones.
    bool valuesRead_ = false;
};
