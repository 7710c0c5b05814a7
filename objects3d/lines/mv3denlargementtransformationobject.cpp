/*
 * Scales the image of a shape about a centre point by a factor that is a formula. Typing, a
 * changed constant and an animation step all work on factor_; the latter two then call
 * FollowChange to pass the change on, while ComputeMap turns the current factor and centre into
 * the matrix. constants_ holds the named values the formula uses and has to outlive factor_, which
 * is built on it.
 */
#include "objects3d/lines/mv3denlargementtransformationobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mv3dparameteranimationdialog.h"

namespace {

constexpr int EnlargementTransformationNameStringId = 15259;
constexpr int EnterFactorStringId = 16052;
constexpr int FactorStringId = 16200;
constexpr int FactorDetailsStringId = 16302;
constexpr int DetailsWithoutName = 0x2;
constexpr double DefaultFactor = 2.0;
constexpr double DefaultStep = 0.1;

} // namespace

// Construction

mv3denlargementtransformationobject::mv3denlargementtransformationobject()
    : factor_(DefaultFactor, constants_) {
    flags_ |= FLAG_ANIMATABLE;
    factor_.step = DefaultStep;
    factor_.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

// Delegates first, so factor_ and its window maker are in place before SetParent brings in the
// source. No centre is set yet, so ComputeMap answers MAP_NOT_READY until a second parent arrives.
mv3denlargementtransformationobject::mv3denlargementtransformationobject(mv3dgroupobject* source)
    : mv3denlargementtransformationobject() {
    SetParent(source, 0);
}

// constants_ precedes factor_ in the class, so the list exists when the factor is built on it;
// swapping the two members would hand over an unbuilt list. The step and window maker are set
// again since this constructor does not delegate.
mv3denlargementtransformationobject::mv3denlargementtransformationobject(StreamableInit)
    : mv3dtransformationobject(streamableInit), constants_(streamableInit),
      factor_(DefaultFactor, constants_) {
    factor_.step = DefaultStep;
    factor_.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

mv3denlargementtransformationobject::~mv3denlargementtransformationobject() {
    factor_.window.Reset();
}

// Overridden operations

mvstring mv3denlargementtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(EnlargementTransformationNameStringId);
}

int mv3denlargementtransformationobject::Edit(TWindow* parent, mvstring&) {
    return factor_.Edit(parent, EnterFactorStringId, FactorStringId, mvstring());
}

void mv3denlargementtransformationobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

mvstring mv3denlargementtransformationobject::GetDetailsText(int flags) {
    if (grid3d_ == nullptr) {
        return mvstring();
    }
    mvstring details = (flags & DetailsWithoutName) != 0 ? mvstring() : GetName() + mvstring(u": ");
    details += mvstring::LoadLanguageText(FactorDetailsStringId) + mvstring(u" = ") +
               mvstring(factor_.parameter.GetValue(), grid3d_->precision);
    return details + mvstring(u"\t") + mv3daxisobject::GetDetailsText(flags);
}

void mv3denlargementtransformationobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A constant that the factor's list does not hold cannot alter the factor, so nothing is
    // re-evaluated or passed on.
    if (constants_.Contains(name) == 0) {
        return;
    }
    // Has to come before FollowChange, which would otherwise pass on the old factor.
    factor_.parameter.EvaluateIfTextual();
    FollowChange(*this, device, false);
}

int mv3denlargementtransformationobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return factor_.OpenWindow(*this, parent, 0, FactorStringId);
}

void mv3denlargementtransformationobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    factor_.Step(mode, value);
    FollowChange(*this, device, true);
}

// Helpers

// v' = c + k (v - c).
int mv3denlargementtransformationobject::ComputeMap(D3DXMATRIX* map) {
    // The plain cast relies on AcceptSecondParent, which lets in only an mv3dcursor or null.
    auto* centre = static_cast<mv3dcursor*>(second_);
    if (centre == nullptr) {
        return MAP_NOT_READY;
    }
    D3DXVECTOR3 c;
    centre->GetPosition(&c);
    const auto k = static_cast<float>(factor_.parameter.GetValue());
    D3DXMATRIX toCentre;
    D3DXMATRIX scale;
    D3DXMATRIX back;
    // Direct3D multiplies row vectors from the left, so the product applies toCentre, then scale,
    // then back. With centre x 1 and factor 2, x 3 goes to 2, 4 and 5; factor -1 gives 2, -2 and
    // -1, and factor 0 lands on 1.
    D3DXMatrixTranslation(&toCentre, -c.x, -c.y, -c.z);
    D3DXMatrixScaling(&scale, k, k, k);
    D3DXMatrixTranslation(&back, c.x, c.y, c.z);
    *map = toCentre * scale * back;
    return MAP_READY;
}

mv3daxisobject* mv3denlargementtransformationobject::AcceptSecondParent(mvaxisobject* parent) {
    return dynamic_cast<mv3dcursor*>(parent);
}

// Persistence
//
// Record, version 3:
//   word32 1 and the mv3dgroupobject record (parents: the source, the
//     centre, then any points)
//   the factor's constants (embedded mvconstantlist)
//   the factor (embedded mvevaluatedparameter), double step
//   the "Adjust Parameter" window: word32 present, then its record
// Version 1 has no constants and no window; 2 adds the constants.

void mv3denlargementtransformationobject::Streamer::Write(opstream& os) const {
    const mv3denlargementtransformationobject& enlargement = *GetObject();
    WriteBaseObject<mv3dgroupobject>(&enlargement, os);
    WriteEmbeddedObject(os, enlargement.constants_);
    WriteEmbeddedObject(os, enlargement.factor_.parameter);
    os.writeDouble(enlargement.factor_.step);
    enlargement.factor_.WriteWindow(os);
}

int mv3denlargementtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3denlargementtransformationobject& enlargement = *GetObject();
    if (ReadBaseObject<mv3dgroupobject>(&enlargement, is) != PS_OK) {
        return is.result();
    }
    mvevaluatedparameter& factor = enlargement.factor_.parameter;
    // The evaluator is tied to this object's list, and the list is filled before the factor is
    // read, so that names in the formula can be looked up.
    factor.evaluator.SetConstantList(&enlargement.constants_);
    if (classVersion >= 2 && ReadEmbeddedObject(is, enlargement.constants_) != PS_OK) {
        return is.result();
    }
    if (ReadEmbeddedObject(is, factor) != PS_OK) {
        return is.result();
    }
    enlargement.factor_.step = is.readDouble();
    enlargement.flags_ &= ~FLAG_DRAGGABLE;
    // Records of versions 1 and 2 end at the step, and a stream that has failed by now is not
    // asked for a window.
    if (classVersion >= 3 && is.good()) {
        enlargement.factor_.ReadWindow(is, enlargement);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3denlargementtransformationobject);
REGISTER_3D_OBJECT_TYPE(mv3denlargementtransformationobject,
                        mv3denlargementtransformationobject::TYPE_ENLARGEMENT);
