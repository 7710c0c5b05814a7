/*
 * Derives a vector from one source vector: its negative, a multiple, a copy or its unit vector,
 * drawn from a tail point of its own. ComputeLine reads the source afresh and applies the
 * operation. Only the multiple uses the factor, which may be a formula over the constants in
 * factorConstants_. Editing, a changed constant and animation all alter that factor, and the last
 * two then call FollowChange so that the vector follows.
 */
#include "objects3d/lines/mv3ddependentvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "ui/mv3dparameteranimationdialog.h"

namespace {

// Names by operation, from NEGATIVE.
constexpr int DependentVectorNameStringIds[4] = {15230, 15231, 15232, 15233};
constexpr int EnterFactorStringId = 16051;
constexpr int FactorStringId = 16200;

} // namespace

// Construction

mv3ddependentvectorobject::mv3ddependentvectorobject() : factor_(DefaultFactor, factorConstants_) {
    // Both constructors set this, so a vector read from a stream gets the same kind of tool window
    // as a new one.
    factor_.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

mv3ddependentvectorobject::mv3ddependentvectorobject(StreamableInit)
    : mv3dvectorobject(streamableInit), factorConstants_(streamableInit),
      factor_(DefaultFactor, factorConstants_) {
    factor_.makeWindow = mv3dparameteranimationdialog::MakeFor;
}

// The window goes before the factor and constants it shows.
mv3ddependentvectorobject::~mv3ddependentvectorobject() {
    factor_.window.Reset();
}

// Overridden operations

mvstring mv3ddependentvectorobject::GetName() const {
    // NEGATIVE is the first table entry, so the variant is shifted down by it below; the check
    // keeps that index within the four names.
    if (constructionVariant_ < NEGATIVE || constructionVariant_ > UNIT) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(DependentVectorNameStringIds[constructionVariant_ - NEGATIVE]);
}

int mv3ddependentvectorobject::Edit(TWindow* parent, mvstring&) {
    // The other operations have no value to ask for, so they answer as a cancelled dialog does.
    if (constructionVariant_ != MULTIPLE) {
        return IDCANCEL;
    }
    const int result = factor_.Edit(parent, EnterFactorStringId, FactorStringId, mvstring());
    if (result == IDOK) {
        // Set only after OK; a cancelled dialog leaves the flags as they were.
        flags_ |= FLAG_ANIMATABLE;
    }
    return result;
}

void mv3ddependentvectorobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(factorConstants_);
}

void mv3ddependentvectorobject::ApplyAnimationTexts() {
    factor_.ApplyTexts();
}

double mv3ddependentvectorobject::GetValue(int) {
    // The index is ignored: the factor is the one value this vector offers, with its step from
    // GetAltValue.
    return factor_.parameter.GetValue();
}

double mv3ddependentvectorobject::GetAltValue(int) {
    return factor_.step;
}

void mv3ddependentvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        mv3dvectorobject::SetParent(parent, index);
    } else if (index == 1) {
        // A parent that is not a 3D vector leaves source_ null, and ComputeLine then returns 0.
        source_ = dynamic_cast<mv3dvectorobject*>(parent);
    }
}

void mv3ddependentvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mv3dvectorobject::RemoveParent(parent, index);
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mv3ddependentvectorobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return start_;
    case 1:
        return source_;
    default:
        return nullptr;
    }
}

void mv3ddependentvectorobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A constant the factor does not use costs no recomputation.
    if (factorConstants_.Contains(name) == 0) {
        return;
    }
    // The factor is evaluated before the change is followed, since ComputeLine multiplies by its
    // stored value.
    factor_.parameter.EvaluateIfTextual();
    FollowChange(*this, device, false);
}

int mv3ddependentvectorobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return factor_.OpenWindow(*this, parent, 0, FactorStringId);
}

void mv3ddependentvectorobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    // As with a changed constant, the new factor has to be in place before FollowChange.
    factor_.Step(mode, value);
    FollowChange(*this, device, true);
}

// The unit vector of a zero source is the zero vector.
int mv3ddependentvectorobject::ComputeLine() {
    const int result = mv3dvectorobject::ComputeLine();
    if (result < 1) {
        return result;
    }
    if (source_ == nullptr) {
        return 0;
    }
    // A vector that depends on itself through its source comes back here while the source is being
    // read; it keeps its present components and ends the loop.
    if (computing_) {
        return 1;
    }
    computing_ = true;
    D3DXVECTOR3 v;
    source_->GetVector3(&v);
    // Cleared straight after the read, so none of the returns below can leave the guard set.
    computing_ = false;
    D3DXVECTOR3 r;
    switch (constructionVariant_) {
    case NEGATIVE:
        r = -v;
        break;
    case MULTIPLE:
        // The factor is narrowed to single precision first: 0.5 times (2, 4, 6) gives (1, 2, 3),
        // and a factor of 0 gives the zero vector.
        r = v * static_cast<float>(factor_.parameter.GetValue());
        break;
    case COPY:
        r = v;
        break;
    case UNIT:
        // Divides by the length: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        D3DXVec3Normalize(&r, &v);
        break;
    default:
        // An unknown operation leaves the components alone but still counts as computed.
        return 1;
    }
    dx_.Assign(r.x);
    dy_.Assign(r.y);
    dz_.Assign(r.z);
    return 1;
}

// Persistence
//
// Record, version 3: word32 4 and the vector record (parents: tail point
// and source); the factor's constant list and the factor (embedded); the
// step (double); word32 1 and the tool window's record, or word32 0.
// Version 1 holds the vector part, the factor and the step; version 2 adds
// the constant list before the factor. From version 2 on the factor is
// bound to the list before it is read.

void mv3ddependentvectorobject::Streamer::Write(opstream& os) const {
    const mv3ddependentvectorobject& vector = *GetObject();
    WriteBaseObject<mv3dvectorobject>(&vector, os);
    // The order here is the order Read expects; the constant list precedes the factor whose
    // formula may refer to it.
    WriteEmbeddedObject(os, vector.factorConstants_);
    WriteEmbeddedObject(os, vector.factor_.parameter);
    os.writeDouble(vector.factor_.step);
    vector.factor_.WriteWindow(os);
}

int mv3ddependentvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3ddependentvectorobject& vector = *GetObject();
    if (ReadBaseObject<mv3dvectorobject>(&vector, is) != PS_OK) {
        return is.result();
    }
    // A source that cannot be kept is dropped, yet reading goes on, because the factor and step
    // still follow in the record.
    if (!KeepsReadParent(is, vector, vector.source_)) {
        vector.RemoveParent(vector.source_, 1);
    }
    mvevaluatedparameter& factor = vector.factor_.parameter;
    if (classVersion == 1) {
        // Version 1 has no constant list in the record, so the factor is detached from
        // factorConstants_ before it is read.
        factor.evaluator.SetConstantList(nullptr);
    } else if (ReadEmbeddedObject(is, vector.factorConstants_) != PS_OK) {
        return is.result();
    }
    if (ReadEmbeddedObject(is, factor) != PS_OK) {
        return is.result();
    }
    vector.factor_.step = is.readDouble();
    // Older records end at the step, and a stream that failed on it must not be read further.
    if (classVersion >= 3 && is.good()) {
        vector.factor_.ReadWindow(is, vector);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3ddependentvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3ddependentvectorobject, mv3ddependentvectorobject::TYPE_DEPENDENT_VECTOR);
