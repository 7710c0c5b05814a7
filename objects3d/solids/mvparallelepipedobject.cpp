/*
 * Builds a solid from a corner point and three edge vectors, which arrive as parents and may be
 * missing at any time. Two separate paths use them: Recalculate takes the volume from the edges'
 * components in axes values, and BuildMesh has FillMesh write the faces in scene coordinates. Both
 * check for missing parents before using them. Only the volume is stored with the object, so the
 * mesh has to be built again after reading.
 */
#include "objects3d/solids/mvparallelepipedobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvmatrix.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int ParallelepipedNameStringId = 15268;
constexpr int VolumeStringId = 16394;
constexpr int32_t ShapeKind = 6;

// The corners as sums of edges from the corner point.
enum : int { P, A, B, C, AB, AC, BC, ABC };
// The faces' triangles, each with its normal: n_ab, n_cb or n_ac, and a
// sign.
enum : int { NORMAL_AB, NORMAL_CB, NORMAL_AC };
// Each face is two triangles of three corners. The signs turn the normals outward when the edges
// are right-handed: with a, b, c along x, y, z, the face through C gets a x b = +z and the
// opposite one -z. Corner order, sign and the order of factors in FillMesh's cross products belong
// together.
constexpr struct {
    int corners[6];
    int normal;
    float sign;
} Faces[6] = {
    {{C, AC, ABC, C, ABC, BC}, NORMAL_AB, 1.0f},  {{B, AB, A, B, A, P}, NORMAL_AB, -1.0f},
    {{AC, A, AB, AC, AB, ABC}, NORMAL_CB, -1.0f}, {{P, C, BC, P, BC, B}, NORMAL_CB, 1.0f},
    {{P, A, AC, P, AC, C}, NORMAL_AC, 1.0f},      {{BC, ABC, AB, BC, AB, B}, NORMAL_AC, -1.0f},
};

// Swapping u and v reverses the result. Parallel edges have a zero cross product and so no
// direction.
D3DXVECTOR3 UnitCross(const D3DXVECTOR3& u, const D3DXVECTOR3& v) {
    D3DXVECTOR3 cross;
    D3DXVec3Cross(&cross, &u, &v);
    D3DXVec3Normalize(&cross, &cross);
    return cross;
}

} // namespace

// Construction

mvparallelepipedobject::mvparallelepipedobject() {
    flags_ |= FLAG_FILLED | FLAG_NO_POINT_STYLE;
    curveKind_ = ShapeKind;
    drawOptions_.capabilities = mv3dsolid::Capabilities;
}

mvparallelepipedobject::mvparallelepipedobject(StreamableInit) : mv3dsolidobject(streamableInit) {}

mvparallelepipedobject::~mvparallelepipedobject() {
    Refresh();
}

// Overridden operations

mvstring mvparallelepipedobject::GetName() const {
    return mvstring::LoadLanguageText(ParallelepipedNameStringId);
}

void mvparallelepipedobject::Recalculate() {
    double rows[3][3];
    for (int row = 0; row < 3; ++row) {
        if (edges_[row] == nullptr) {
            return;
        }
        for (int column = 0; column < 3; ++column) {
            rows[row][column] = edges_[row]->Component(column).GetValue();
        }
    }
    // The determinant's sign depends only on the order and handedness of the edges, so it is
    // dropped. Edges (1, 0, 0), (0, 2, 0) and (0, 0, 3) give 6.
    volume_ = std::fabs(mvmatrix(&rows[0][0], 3, 3).Determinant());
}

int mvparallelepipedobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mvparallelepipedobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type becomes null and counts as missing; an index outside 0 to 3
        // changes nothing.
        corner_ = dynamic_cast<mv3dcursor*>(parent);
    } else if (index >= 1 && index <= 3) {
        edges_[index - 1] = dynamic_cast<mv3dvectorobject*>(parent);
    }
}

void mvparallelepipedobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    if (parent == corner_) {
        corner_ = nullptr;
    }
    // The index is ignored and the loop does not stop at a match, because one vector may serve as
    // several edges.
    for (mv3dvectorobject*& edge : edges_) {
        if (edge == parent) {
            edge = nullptr;
        }
    }
}

mvaxisobject* mvparallelepipedobject::GetParent(int index) const {
    if (index == 0) {
        return corner_;
    }
    return index >= 1 && index <= 3 ? edges_[index - 1] : nullptr;
}

mvstring mvparallelepipedobject::GetDetailsText(int flags) {
    const int precision = grid3d_ != nullptr ? grid3d_->precision : 0;
    return mv3dsolid::DetailsText(
        *this, mvstring::LoadLanguageText(VolumeStringId) + mvstring(u" = ") + mvstring(volume_, precision),
        flags);
}

// New operations

HRESULT mvparallelepipedobject::BuildMesh(IDirect3DDevice9* device) {
    // Released before the checks, so a solid that has lost a parent does not keep its old mesh.
    // That case returns 0, which is S_OK, not an error.
    mesh_.Release();
    if (grid3d_ == nullptr || corner_ == nullptr || edges_[0] == nullptr || edges_[1] == nullptr ||
        edges_[2] == nullptr) {
        return 0;
    }
    // FillMesh uses the grid and all four parents unchecked, so it relies on the test above. It
    // writes 2 copies x 6 faces x 2 triangles x 3 corners = 72 vertices, which must match
    // MeshVertices.
    return mesh_.Build(device, MeshVertices, [this](mv3dvertex* vertices) { return FillMesh(vertices); });
}

// Helpers

// The corners are summed in axes values and taken to the scene; the edges
// and normals are then those of the scene's corners. The second copy is
// the first with each triangle's last two corners swapped and its normal
// negated.
UINT mvparallelepipedobject::FillMesh(mv3dvertex* vertices) {
    D3DXVECTOR3 p, a, b, c;
    corner_->GetPosition(&p);
    edges_[0]->GetVector3(&a);
    edges_[1]->GetVector3(&b);
    edges_[2]->GetVector3(&c);
    // The order must be that of the corner enum, since Faces and the edges below index by it.
    const D3DXVECTOR3 sums[8] = {p, p + a, p + b, p + c, p + a + b, p + a + c, p + b + c, p + a + b + c};
    D3DXVECTOR3 corners[8];
    for (int k = 0; k < 8; ++k) {
        grid3d_->ToScene(&corners[k], &sums[k]);
    }
    const D3DXVECTOR3 edgeA = corners[A] - corners[P];
    const D3DXVECTOR3 edgeB = corners[B] - corners[P];
    const D3DXVECTOR3 edgeC = corners[C] - corners[P];
    const D3DXVECTOR3 normals[3] = {UnitCross(edgeA, edgeB), UnitCross(edgeC, edgeB),
                                    UnitCross(edgeA, edgeC)};
    // The colour is written into each vertex, so a new selection state or colour reaches the mesh
    // only when it is filled again.
    const D3DCOLOR colour =
        mv3dsolidbuffer::Opaque(selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour);
    mv3dvertex* out = vertices;
    for (int copy = 0; copy < 2; ++copy) {
        const float flip = copy == 0 ? 1.0f : -1.0f;
        for (const auto& face : Faces) {
            // All six vertices of a face carry the same normal, which is why corners are repeated
            // and not shared between faces.
            const D3DXVECTOR3 normal = flip * face.sign * normals[face.normal];
            for (int triangle = 0; triangle < 2; ++triangle) {
                const int* corner = face.corners + 3 * triangle;
                // Swapping two corners reverses the winding: the first face's second triangle is
                // C, ABC, BC in the first copy and C, BC, ABC in the second.
                const int order[3] = {corner[0], copy == 0 ? corner[1] : corner[2],
                                      copy == 0 ? corner[2] : corner[1]};
                for (int k : order) {
                    *out++ = mv3dvertex{corners[k].x, corners[k].y, corners[k].z, normal.x,
                                        normal.y,     normal.z,     colour};
                }
            }
        }
    }
    return static_cast<UINT>(out - vertices);
}

// Persistence
//
// Record, version 1: word32 1 and the mv3daxisobject part (the corner and
// the three edges as parents 0 to 3), then the volume (double). The mesh
// is not stored.

void mvparallelepipedobject::Streamer::Write(opstream& os) const {
    const mvparallelepipedobject& solid = *GetObject();
    WriteBaseObject<mv3daxisobject>(&solid, os);
    os.writeDouble(solid.volume_);
}

int mvparallelepipedobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvparallelepipedobject& solid = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&solid, is) != PS_OK) {
        return is.result();
    }
    mv3dsolid::KeepHeldReadParents(is, solid);
    // Read into a local first, so a failed read leaves the volume unchanged.
    const double volume = is.readDouble();
    if (is.good()) {
        solid.volume_ = volume;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvparallelepipedobject);
REGISTER_3D_OBJECT_TYPE(mvparallelepipedobject, mvparallelepipedobject::TYPE_PARALLELEPIPED);
