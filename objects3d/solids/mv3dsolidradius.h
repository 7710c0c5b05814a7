// mv3dsolidradius: the radius of a solid of the 3D page (cone, cylinder,
// sphere): a value the user may type as a formula over named constants,
// stepped in the solid's "Adjust Parameter" window, with the constants the
// formula names. The solid forwards its radius operations here; a change
// of the value makes the solid, its dependants and their device objects
// follow. The window goes with the radius.
#pragma once

#include "expressions/mvconstantlist.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "platform/d3d9/d3d9.h"

class mv3daxisobject;
class TWindow;

class mv3dsolidradius {
public:
    explicit mv3dsolidradius(double initial);
    mv3dsolidradius(double initial, StreamableInit);
    ~mv3dsolidradius() { value.window.Reset(); }
    mv3dsolidradius(const mv3dsolidradius&) = delete;
    mv3dsolidradius& operator=(const mv3dsolidradius&) = delete;

    double Get() const { return value.parameter.GetValue(); }
    // A value the parents give: its text becomes the number.
    void Set(double radius) { value.parameter.SetValue(radius); }
    void AppendConstants(mvconstantlist& list) { list.AppendAll(constants); }
    // When the formula names the constant, its value is computed again and
    // the solid follows.
    void OnConstantChanged(mv3daxisobject& solid, IDirect3DDevice9* device, const mvstring& name);
    // The "Enter Radius" dialog: 1 OK with the formula taken, 2 Cancel.
    int Edit(TWindow* parent);
    // Shows the solid's tool window, made on first use: 1, or 0 when it
    // cannot be made.
    int OpenWindow(mv3daxisobject& solid, TWindow* parent);
    // One step of the window (mvaxisobject::ANIMATE_...); the solid follows.
    void Animate(mv3daxisobject& solid, IDirect3DDevice9* device, int mode, double value);
    // "r = 2", or "Invalid".
    mvstring DetailsText(bool invalid, int precision) const;

    mvconstantlist constants;
    mvadjustableparameter value;
};
