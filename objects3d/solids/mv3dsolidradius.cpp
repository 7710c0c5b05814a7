/*
 * Holds a radius as a formula parameter and passes its changes on to the solid handed in by the
 * caller. A changed constant or an animation step first updates the number in value, and only then
 * does FollowChange let the solid follow, so that order must stay. Edit takes the typed formula
 * but does not call FollowChange itself.
 */
#include "objects3d/solids/mv3dsolidradius.h"

#include "objects3d/lines/mv3dvertexbuffer.h"
#include "ui/mv3dparameteranimationdialog.h"

namespace {

constexpr int InvalidStringId = 16300;
constexpr int RadiusStringId = 16205;
constexpr int EnterRadiusStringId = 16055;

} // namespace

// Construction

mv3dsolidradius::mv3dsolidradius(double initial) : value(initial, constants) {
    value.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

mv3dsolidradius::mv3dsolidradius(double initial, StreamableInit)
    : constants(streamableInit), value(initial, constants) {
    value.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

// Operations

void mv3dsolidradius::OnConstantChanged(mv3daxisobject& solid, IDirect3DDevice9* device,
                                        const mvstring& name) {
    // A constant the formula does not name leaves both the value and the solid untouched.
    if (constants.Contains(name) == 0) {
        return;
    }
    value.parameter.EvaluateIfTextual();
    FollowChange(solid, device, false);
}

int mv3dsolidradius::Edit(TWindow* parent) {
    return value.Edit(parent, EnterRadiusStringId, RadiusStringId, mvstring());
}

int mv3dsolidradius::OpenWindow(mv3daxisobject& solid, TWindow* parent) {
    return value.OpenWindow(solid, parent, 0, RadiusStringId);
}

void mv3dsolidradius::Animate(mv3daxisobject& solid, IDirect3DDevice9* device, int mode, double step) {
    value.Step(mode, step);
    FollowChange(solid, device, true);
}

mvstring mv3dsolidradius::DetailsText(bool invalid, int precision) const {
    return invalid ? mvstring::LoadLanguageText(InvalidStringId)
                   : mvstring(u"r = ") + mvstring(Get(), precision);
}
