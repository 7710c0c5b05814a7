#include "objects3d/solids/mv3dsphereobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvmatrix.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int SphereNameStringId = 15267;
constexpr int SphereNotDefined = -99;
constexpr double DefaultRadius = 1.0;

double Determinant4(const double (&rows)[4][4]) {
    return mvmatrix(&rows[0][0], 4, 4).Determinant();
}

} // namespace

// Construction

mv3dsphereobject::mv3dsphereobject() : radius_(DefaultRadius) {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE;
    drawOptions_.capabilities = mv3dsolid::Capabilities;
    D3DXMatrixIdentity(&translation_);
}

mv3dsphereobject::mv3dsphereobject(StreamableInit)
    : mv3dparametricexpression(streamableInit), centre_(streamableInit), radius_(DefaultRadius) {
    D3DXMatrixIdentity(&translation_);
}

// The ranges go with the sphere, so the surface forgets them first.
mv3dsphereobject::~mv3dsphereobject() {
    Refresh();
    options = nullptr;
}

// Overridden operations

mvstring mv3dsphereobject::GetName() const {
    return mvstring::LoadLanguageText(SphereNameStringId);
}

void mv3dsphereobject::Recalculate() {
    invalid_ = true;
    if (grid3d_ == nullptr) {
        return;
    }
    D3DXVECTOR3 centre;
    switch (constructionVariant_) {
    case TYPED_RADIUS:
        if (points_[0] == nullptr) {
            return;
        }
        centre = mv3dsolid::PositionOf(points_[0]);
        break;
    case THROUGH_POINT: {
        if (points_[0] == nullptr || points_[1] == nullptr) {
            return;
        }
        centre = mv3dsolid::PositionOf(points_[0]);
        double squares = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const double along =
                points_[0]->Coordinate(axis).GetValue() - points_[1]->Coordinate(axis).GetValue();
            squares += along * along;
        }
        radius_.value.parameter.Assign(std::sqrt(squares));
        break;
    }
    case THROUGH_FOUR_POINTS: {
        double radius = 0.0;
        if (!ThroughFourPoints(&centre, &radius)) {
            return;
        }
        radius_.Set(radius);
        break;
    }
    default:
        return;
    }
    D3DXMatrixTranslation(&translation_, centre.x, centre.y, centre.z);
    centre_ = mv3dpoint(centre.x, centre.y, centre.z);
    invalid_ = false;
}

int mv3dsphereobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ != TYPED_RADIUS) {
        return IDCANCEL;
    }
    const int result = radius_.Edit(parent);
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
    }
    return result;
}

void mv3dsphereobject::GetConstants(mvconstantlist& constants) {
    radius_.AppendConstants(constants);
}

void mv3dsphereobject::ApplyAnimationTexts() {
    radius_.value.ApplyTexts();
}

double mv3dsphereobject::GetValue(int) {
    return radius_.Get();
}

double mv3dsphereobject::GetAltValue(int) {
    return radius_.value.step;
}

void mv3dsphereobject::SetParent(mvaxisobject* parent, int index) {
    if (index >= 0 && index < 4) {
        points_[index] = dynamic_cast<mv3dcursor*>(parent);
    }
}

void mv3dsphereobject::RemoveParent(mvaxisobject* parent, int) {
    for (mv3dcursor*& point : points_) {
        if (parent != nullptr && point == parent) {
            point = nullptr;
        }
    }
}

mvaxisobject* mv3dsphereobject::GetParent(int index) const {
    return index >= 0 && index < 4 ? points_[index] : nullptr;
}

mvstring mv3dsphereobject::GetDetailsText(int flags) {
    return mv3dsolid::DetailsText(
        *this, radius_.DetailsText(invalid_, grid3d_ != nullptr ? grid3d_->precision : 0), flags);
}

// The ranges are the sphere's own: radians on every page.
void mv3dsphereobject::Set3dGrid(mvdirectx3dgrid* grid) {
    mv3daxisobject::Set3dGrid(grid);
    if (ranges_ == nullptr) {
        ranges_ = std::make_unique<mv3dparametricequationstartupoptions>();
        options = ranges_.get();
    }
}

void mv3dsphereobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    radius_.OnConstantChanged(*this, device, name);
}

int mv3dsphereobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    return radius_.OpenWindow(*this, parent);
}

void mv3dsphereobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    radius_.Animate(*this, device, mode, value);
}

int mv3dsphereobject::EvaluateX(double* out, double s, double t) {
    return Evaluate(0, s, t, out);
}

int mv3dsphereobject::EvaluateY(double* out, double s, double t) {
    return Evaluate(1, s, t, out);
}

int mv3dsphereobject::EvaluateZ(double* out, double s, double t) {
    return Evaluate(2, s, t, out);
}

// Helpers

// Row i of each determinant belongs to point i, with K = x² + y² + z²:
// A (x, y, z, 1), Bx (K, y, z, 1), By (K, x, z, 1), Bz (K, x, y, 1) and
// C (K, x, y, z). The centre is rounded to single precision before the
// radius is taken from it.
bool mv3dsphereobject::ThroughFourPoints(D3DXVECTOR3* centre, double* radius) const {
    double a[4][4], bx[4][4], by[4][4], bz[4][4], c[4][4];
    for (int row = 0; row < 4; ++row) {
        if (points_[row] == nullptr) {
            return false;
        }
        const double x = points_[row]->Coordinate(0).GetValue();
        const double y = points_[row]->Coordinate(1).GetValue();
        const double z = points_[row]->Coordinate(2).GetValue();
        const double k = x * x + y * y + z * z;
        const double rows[5][4] = {{x, y, z, 1}, {k, y, z, 1}, {k, x, z, 1}, {k, x, y, 1}, {k, x, y, z}};
        double(*targets[5])[4][4] = {&a, &bx, &by, &bz, &c};
        for (int which = 0; which < 5; ++which) {
            std::copy(rows[which], rows[which] + 4, (*targets[which])[row]);
        }
    }
    const double determinant = Determinant4(a);
    if (determinant == 0.0) {
        return false;
    }
    *centre = D3DXVECTOR3(static_cast<float>(0.5 * Determinant4(bx) / determinant),
                          static_cast<float>(-0.5 * Determinant4(by) / determinant),
                          static_cast<float>(0.5 * Determinant4(bz) / determinant));
    const double cx = centre->x, cy = centre->y, cz = centre->z;
    *radius = std::sqrt(cx * cx + cy * cy + cz * cz - Determinant4(c) / determinant);
    // Points all but in one plane give no usable sphere either.
    return std::isfinite(*radius) && std::isfinite(cx) && std::isfinite(cy) && std::isfinite(cz);
}

int mv3dsphereobject::Evaluate(int axis, double s, double t, double* out) const {
    if (grid3d_ == nullptr || invalid_) {
        return SphereNotDefined;
    }
    const double r = radius_.Get();
    const double u = r * std::sin(s);
    const D3DXVECTOR3 local(static_cast<float>(u * std::sin(t)), static_cast<float>(r * std::cos(s)),
                            static_cast<float>(u * std::cos(t)));
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &local, &translation_);
    const float components[3] = {placed.x, placed.y, placed.z};
    *out = components[axis];
    return 0;
}

// Persistence
//
// Record, version 2:
//   word32 1 and the parametric surface's record (its mv3daxisobject part
//     holds the mode and the four parents)
//   the centre (embedded mv3dpoint) and the radius (embedded
//     mvevaluatedparameter)
//   word32 1 while invalid, else 0
//   the constants of the radius's formula (embedded mvconstantlist)
// Version 1 ends before the constants: they are taken from the formula's
// letters again. The placement, the ranges, the step and the tool window
// are not stored: the next recalculation makes the placement, the grid
// gives the ranges and the step is 0.1 again.

void mv3dsphereobject::Streamer::Write(opstream& os) const {
    const mv3dsphereobject& sphere = *GetObject();
    WriteBaseObject<mv3dparametricexpression>(&sphere, os);
    WriteEmbeddedObject(os, sphere.centre_);
    WriteEmbeddedObject(os, sphere.radius_.value.parameter);
    os.writeWord32(sphere.invalid_ ? 1 : 0);
    sphere.radius_.value.WriteConstants(os);
}

int mv3dsphereobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dsphereobject& sphere = *GetObject();
    if (ReadBaseObject<mv3dparametricexpression>(&sphere, is) != PS_OK) {
        return is.result();
    }
    mv3dsolid::KeepHeldReadParents(is, sphere);
    if (ReadEmbeddedObject(is, sphere.centre_) != PS_OK ||
        ReadEmbeddedObject(is, sphere.radius_.value.parameter) != PS_OK) {
        return is.result();
    }
    const uint32_t invalid = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    sphere.invalid_ = invalid != 0;
    return sphere.radius_.value.ReadConstants(is, classVersion >= 2);
}

REGISTER_STREAMABLE(mv3dsphereobject);
REGISTER_3D_OBJECT_TYPE(mv3dsphereobject, mv3dsphereobject::TYPE_SPHERE);
