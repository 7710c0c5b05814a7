/*
 * Keeps a plane given as a point and two directions, and turns its nine parameters into plane
 * coefficients. The parameters share one constant list owned by the object, which each evaluator
 * reaches by pointer. An edit copies the texts out to the dialog, then updates the list, binds the
 * evaluators and sets the texts, in that order. Editing does not compute the plane, so the details
 * text computes it for itself, while a changed constant leads to new values and then to the
 * followers.
 */
#include "objects3d/solids/mv3duserdefinedplaneobject.h"

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3duserdefinedplanedialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int UserDefinedPlaneNameStringId = 15246;
constexpr int InvalidStringId = 16300;
// The first row holds the Latin axis names, the second the Arabic ones for right-to-left details.
constexpr const char16_t* AxisNames[2][3] = {{u"x", u"y", u"z"}, {u"\u0633", u"\u0635", u"\u0639"}};
// What stands before each vector: "[x, y, z] = [", "] + λ[", "] + μ[".
constexpr const char16_t* VectorOpenings[3] = {u"] = [", u"] + \u03BB[", u"] + \u03BC["};

} // namespace

// Construction

mv3duserdefinedplaneobject::mv3duserdefinedplaneobject() {
    BindEvaluators();
}

mv3duserdefinedplaneobject::mv3duserdefinedplaneobject(StreamableInit)
    : mv3dplaneobject(streamableInit), constants_(streamableInit) {
    BindEvaluators();
}

mv3duserdefinedplaneobject::~mv3duserdefinedplaneobject() {
    // Called here because a base destructor could no longer reach this class's overrides or
    // members.
    Refresh();
}

// Overridden operations

mvstring mv3duserdefinedplaneobject::GetName() const {
    return mvstring::LoadLanguageText(UserDefinedPlaneNameStringId);
}

int mv3duserdefinedplaneobject::Edit(TWindow* parent, mvstring&) {
    mv3duserdefinedplanedialog::mvtransfer transfer;
    for (int index = 0; index < ParameterCount; ++index) {
        transfer.texts[index] = mvequationstring(parameters_[index]->GetText());
    }
    mv3duserdefinedplanedialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    // Any result but IDOK counts as Cancel. The dialog worked on a copy, so parameters and
    // constants are still as they were.
    if (result != IDOK) {
        return IDCANCEL;
    }
    mvstring typed;
    for (const mvequationstring& text : transfer.texts) {
        typed += text;
    }
    if (constants_.UpdateFromText(typed, mvstring(), true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
    // Binding comes before SetText, as in reading, so that the new texts meet the updated list.
    BindEvaluators();
    for (int index = 0; index < ParameterCount; ++index) {
        parameters_[index]->SetText(transfer.texts[index]);
    }
    return result;
}

void mv3duserdefinedplaneobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mv3duserdefinedplaneobject::SetParent(mvaxisobject*, int) {}

mvaxisobject* mv3duserdefinedplaneobject::GetParent(int) const {
    return nullptr;
}

mvstring mv3duserdefinedplaneobject::GetDetailsText(int flags) {
    mvstring details;
    if (grid3d_ != nullptr) {
        if ((flags & DETAILS_NO_NAME) == 0) {
            details = GetName() + mvstring(u": ");
        }
        // Computed afresh before noPlane_ is read, since the parameters may have changed after the
        // last computation.
        ComputePlane();
        if (noPlane_) {
            details += mvstring::LoadLanguageText(InvalidStringId);
        } else {
            const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
            const auto& names = AxisNames[(flags & DETAILS_RIGHT_TO_LEFT) != 0 ? 1 : 0];
            details += mvstring(u"[") + mvstring(names[0]) + separator + mvstring(names[1]) + separator +
                       mvstring(names[2]);
            for (int index = 0; index < ParameterCount; ++index) {
                // Indexes 0, 3 and 6 start a vector, the others follow a separator: index 3 writes
                // "] + λ[" and index 4 only the separator. The last vector is closed after the
                // loop.
                details += index % 3 == 0 ? mvstring(VectorOpenings[index / 3]) : separator;
                details += mvstring(parameters_[index]->GetValue(), grid3d_->precision);
            }
            details += mvstring(u"]");
        }
        details += mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

void mv3duserdefinedplaneobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    // A name this plane does not use costs nothing: no evaluation and no update of followers.
    if (constants_.Contains(name) == 0) {
        return;
    }
    for (mvevaluatedparameter* parameter : parameters_) {
        parameter->EvaluateIfTextual();
    }
    FollowChange(*this, device, false);
}

int mv3duserdefinedplaneobject::ComputePlane() {
    const D3DXVECTOR3 u(static_cast<float>(u1_.GetValue()), static_cast<float>(u2_.GetValue()),
                        static_cast<float>(u3_.GetValue()));
    // Since u x u is zero, u x (w - u) equals u x w. The default u = (1, 1, 1) and w = (0, 1, 1)
    // give k = (-1, 0, 0) and the normal (0, -1, 1).
    const D3DXVECTOR3 k(static_cast<float>(w1_.GetValue() - u.x), static_cast<float>(w2_.GetValue() - u.y),
                        static_cast<float>(w3_.GetValue() - u.z));
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &u, &k);
    const double a = normal.x, b = normal.y, c = normal.z;
    // The fourth value is the normal times p, so p satisfies ax + by + cz = d: the normal (0, -1,
    // 1) with p = (0, 0, 2) gives d = 2. Parallel directions make all four values zero.
    SetCoefficients(a, b, c, a * p1_.GetValue() + b * p2_.GetValue() + c * p3_.GetValue());
    return 1;
}

// Helpers

void mv3duserdefinedplaneobject::BindEvaluators() {
    for (mvevaluatedparameter* parameter : parameters_) {
        parameter->evaluator.SetConstantList(&constants_);
    }
}

// Persistence
//
// Record, version 2: word32 1 and the plane's record, the constant list of
// the typed texts, then the nine parameters p1 to w3. Version 1 has no
// constant list. The parameters are bound to the list before they are
// read, so that their texts parse with its constants. Other versions are
// not read.

void mv3duserdefinedplaneobject::Streamer::Write(opstream& os) const {
    const mv3duserdefinedplaneobject& plane = *GetObject();
    // Read takes the parts in this same order; a change here needs a new version there.
    WriteBaseObject<mv3dplaneobject>(&plane, os);
    WriteEmbeddedObject(os, plane.constants_);
    for (const mvevaluatedparameter* parameter : plane.parameters_) {
        WriteEmbeddedObject(os, *parameter);
    }
}

int mv3duserdefinedplaneobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3duserdefinedplaneobject& plane = *GetObject();
    if (ReadBaseObject<mv3dplaneobject>(&plane, is) != PS_OK) {
        return is.result();
    }
    plane.BindEvaluators();
    // A version 1 record goes straight to the parameters and leaves the list as constructed.
    if (classVersion >= 2 && ReadEmbeddedObject(is, plane.constants_) != PS_OK) {
        return is.result();
    }
    for (mvevaluatedparameter* parameter : plane.parameters_) {
        // Stops at the first failure; the parameters read before it keep their new values.
        if (ReadEmbeddedObject(is, *parameter) != PS_OK) {
            return is.result();
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3duserdefinedplaneobject);
REGISTER_3D_OBJECT_TYPE(mv3duserdefinedplaneobject, mv3duserdefinedplaneobject::TYPE_USER_DEFINED_PLANE);
