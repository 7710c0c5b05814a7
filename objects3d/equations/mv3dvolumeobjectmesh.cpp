// The mesh of the volume of revolution: the area's strips mapped into the
// scene and turned about the axis there (so the solid is round on the
// screen whatever the axes' scales), in one block of vertices per 3-degree
// step, so that the first k blocks show the solid turned through 3k
// degrees. Each strip gives its outer and inner surfaces and its end faces,
// every face on both sides. A strip whose bounds cannot be found keeps its
// place in every block as triangles of no area, so the layout of the
// steps never shifts. The index buffer holds the identity sequence once,
// for drawing the mesh in chunks within the device's limits.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "platform/owl/TColorHLS.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int32_t SimpsonRule = 3;
constexpr UINT QuadVertices = 12; // two triangles, both sides
constexpr UINT StripVertices = 4 * QuadVertices;
constexpr double LighterShade = 0.2;
constexpr float MarkerHalfSize = 0.02f;

// The two bounds at both ends of a strip, in the scene, not yet turned.
struct mvstripprofile {
    bool found = false;
    D3DXVECTOR3 f0, g0, f1, g1;
};

D3DXVECTOR3 Turned(const D3DXVECTOR3& point, const D3DXVECTOR3& axisPoint, const D3DXMATRIX& rotation) {
    const D3DXVECTOR3 offset = point - axisPoint;
    D3DXVECTOR3 turned;
    D3DXVec3TransformCoord(&turned, &offset, &rotation);
    return axisPoint + turned;
}

// A quad's corners: at x0 and x1 (the strip's ends) on the step's first
// and second angle.
struct mvquad {
    D3DXVECTOR3 p00, p10, p01, p11;
    // The face normal by the diagonals, oriented as (p00, p10, p11) winds.
    D3DXVECTOR3 Normal() const {
        const D3DXVECTOR3 across = p11 - p00;
        const D3DXVECTOR3 down = p01 - p10;
        D3DXVECTOR3 normal;
        D3DXVec3Cross(&normal, &across, &down);
        D3DXVec3Normalize(&normal, &normal);
        return normal;
    }
};

mvquad TurnedQuad(const D3DXVECTOR3& at0, const D3DXVECTOR3& at1, const D3DXVECTOR3& axisPoint,
                  const D3DXMATRIX& first, const D3DXMATRIX& second) {
    return mvquad{Turned(at0, axisPoint, first), Turned(at1, axisPoint, first),
                  Turned(at0, axisPoint, second), Turned(at1, axisPoint, second)};
}

void Put(mv3dvertex*& out, const D3DXVECTOR3& p, const D3DXVECTOR3& n, D3DCOLOR colour) {
    *out++ = mv3dvertex{p.x, p.y, p.z, n.x, n.y, n.z, colour};
}

// The quad as two triangles with the normal n0 along its x0 edge and n1
// along its x1 edge, then wound the other way with the normals negated.
void AppendQuad(mv3dvertex*& out, const mvquad& q, const D3DXVECTOR3& n0, const D3DXVECTOR3& n1,
                D3DCOLOR colour) {
    Put(out, q.p00, n0, colour);
    Put(out, q.p10, n1, colour);
    Put(out, q.p11, n1, colour);
    Put(out, q.p00, n0, colour);
    Put(out, q.p11, n1, colour);
    Put(out, q.p01, n0, colour);
    Put(out, q.p00, -n0, colour);
    Put(out, q.p11, -n1, colour);
    Put(out, q.p10, -n1, colour);
    Put(out, q.p00, -n0, colour);
    Put(out, q.p01, -n0, colour);
    Put(out, q.p11, -n1, colour);
}

D3DXVECTOR3 Averaged(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    D3DXVECTOR3 sum = a + b;
    D3DXVec3Normalize(&sum, &sum);
    return sum;
}

TColor Lighter(TColor colour) {
    TColorHLS shade(colour);
    const double lighter = shade.GetLightness() + LighterShade;
    shade.SetLightness(lighter <= 1.0 ? lighter : shade.GetLightness() - LighterShade);
    return shade.HLSToRGB();
}

} // namespace

// The device objects

HRESULT mv3dvolumeobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    const HRESULT created = CreateClipTexture(device);
    if (created < 0) {
        return created;
    }
    if (device != nullptr && mesh_ == nullptr && indices_ == nullptr && !marker_.IsBuilt()) {
        BuildMesh(device);
    }
    return mv3daxisobject::RestoreDeviceObjects(device, flags);
}

HRESULT mv3dvolumeobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    ReleaseAndClear(mesh_);
    ReleaseAndClear(indices_);
    marker_.Release();
    const int released = ReleaseClipTexture();
    if (released < 0) {
        return released;
    }
    return mv3daxisobject::InvalidateDeviceObjects(device, flags);
}

// The solid grows a step a frame while the page plots slowly (plot states
// 1 and 4) and is shown whole after a plain redraw (2 and 6).
HRESULT mv3dvolumeobject::Render(IDirect3DDevice9* device, int flags) {
    if (grid3d_ != nullptr && BeginBoxClipping(device) == 0) {
        device->SetFVF(Vertex3dFormat);
        SetAmbientColour(device, IsSelected() != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1);
        BeginTranslucentDrawing(device);
        if (mesh_ != nullptr) {
            switch (plotState_) {
            case PLOT_START:
                plotState_ = PLOT_PLOTTING;
                ++stepsShown_;
                break;
            case PLOT_PLOTTING:
                ++stepsShown_;
                break;
            case PLOT_ALL_NOW:
            case PLOT_FINISH:
                stepsShown_ = StepsPerTurn + 1;
                break;
            default:
                break;
            }
            if (stepsShown_ >= StepsPerTurn) {
                stepsShown_ = StepsPerTurn;
                plotState_ = PLOT_COMPLETE;
            }
            const UINT triangles = static_cast<UINT>(verticesPerStep_) * static_cast<UINT>(stepsShown_) / 3;
            D3DCAPS9 caps{};
            device->GetDeviceCaps(&caps);
            const UINT chunk = std::min(caps.MaxPrimitiveCount / 3, caps.MaxVertexIndex / 3);
            device->SetStreamSource(0, mesh_, 0, sizeof(mv3dvertex));
            if (indices_ != nullptr && caps.MaxVertexIndex != 0 && chunk > 0) {
                device->SetIndices(indices_);
                for (UINT done = 0; done < triangles;) {
                    const UINT count = std::min(triangles - done, chunk);
                    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(3 * done), 0, 3 * count,
                                                 0, count);
                    done += count;
                }
            } else if (triangles > 0) {
                device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
            }
        }
        if (showCentroid_ != 0) {
            marker_.Draw(device, D3DPT_TRIANGLELIST);
        }
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        EndBoxClipping(device);
    }
    return mv3daxisobject::Render(device, flags);
}

double mv3dvolumeobject::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return PickBufferTriangles(mesh_, static_cast<UINT>(verticesPerStep_ * stepsShown_), origin, direction);
}

// New operations

int32_t mv3dvolumeobject::VerticesPerStep(int32_t* subStrips) const {
    if (grid3d_ == nullptr || area_ == nullptr) {
        return 0;
    }
    double a = 0.0;
    double b = 0.0;
    area_->GetLimits(&a, &b);
    if (!std::isfinite(a) || !std::isfinite(b) || a == b) {
        return 0;
    }
    const int32_t n = area_->GetDivisions();
    int32_t k = 1;
    if (area_->GetRule() != SimpsonRule) {
        if (subStrips != nullptr) {
            *subStrips = k;
        }
        return static_cast<int32_t>(StripVertices) * n;
    }
    double minimum[3];
    double maximum[3];
    grid3d_->GetRanges(&minimum[0], &minimum[1], &minimum[2], &maximum[0], &maximum[1], &maximum[2]);
    const int axis = area_->GetDirection() == mv3dareaobject::ALONG_Y ? 1 : 0;
    const double wanted = std::trunc(100 * (maximum[axis] - minimum[axis]) / (std::fabs(b - a) * n));
    const int32_t most = std::max(1, MostSimpsonStrips / n);
    k = wanted >= most ? most : std::max(1, static_cast<int32_t>(wanted));
    if (subStrips != nullptr) {
        *subStrips = k;
    }
    return 12 * (n + 2 * k * n + 1);
}

// Nothing without a grid, an area, a calculation, distinct limits or an
// axis; a failed buffer leaves the mesh out but still makes the cube.
HRESULT mv3dvolumeobject::BuildMesh(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr || area_ == nullptr || calculated_ == 0) {
        return 0;
    }
    int32_t k = 1;
    const int32_t perStep = VerticesPerStep(&k);
    D3DXVECTOR3 axisPoint;
    D3DXVECTOR3 axisDirection;
    HRESULT result = 0;
    if (perStep > 0 && SceneAxis(&axisPoint, &axisDirection)) {
        verticesPerStep_ = perStep;
        vertexCount_ = perStep * StepsPerTurn;
        result =
            device->CreateVertexBuffer(static_cast<UINT>(vertexCount_) * sizeof(mv3dvertex),
                                       D3DUSAGE_WRITEONLY, Vertex3dFormat, D3DPOOL_MANAGED, &mesh_, nullptr);
        if (result < 0) {
            mesh_ = nullptr;
        } else {
            void* data = nullptr;
            if (mesh_->Lock(0, 0, &data, 0) >= 0) {
                FillMesh(static_cast<mv3dvertex*>(data), axisPoint, axisDirection, k);
                mesh_->Unlock();
            }
            result = BuildIndices(device);
        }
    }
    if (showCentroid_ != 0) {
        BuildCentroidMarker(device);
    }
    return result;
}

HRESULT mv3dvolumeobject::BuildCentroidMarker(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr || calculated_ == 0) {
        return 0;
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const D3DXVECTOR3 centre(static_cast<float>(grid3d_->ToSceneX(centroid_.x)),
                             static_cast<float>(grid3d_->ToSceneY(centroid_.y)),
                             static_cast<float>(grid3d_->ToSceneZ(0.0)));
    return marker_.Build(device, MarkerCubeVertices, [&](mv3dvertex* out) {
        FillMarkerCube(out, centre, MarkerHalfSize, mv3dsolidbuffer::Opaque(colour));
        return MarkerCubeVertices;
    });
}

// Helpers

// About y = c (x = c along y), or about the line of the second parent
// through its point nearest the origin, pointing along the area's
// direction. Without a usable line there is no axis.
bool mv3dvolumeobject::SceneAxis(D3DXVECTOR3* point, D3DXVECTOR3* direction) const {
    const bool alongY = area_->GetDirection() == mv3dareaobject::ALONG_Y;
    const auto c = static_cast<float>(GetAxisValue());
    if (second_ == nullptr) {
        const D3DXVECTOR3 on = alongY ? D3DXVECTOR3(c, 0, 0) : D3DXVECTOR3(0, c, 0);
        grid3d_->ToScene(point, &on);
        *direction = alongY ? D3DXVECTOR3(0, 1, 0) : D3DXVECTOR3(1, 0, 0);
        return true;
    }
    double p[3] = {};
    double d[3] = {};
    if (!second_->GetStraightLine3d(&p[0], &p[1], &p[2], &d[0], &d[1], &d[2])) {
        return false;
    }
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    const double t = -(p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
    const D3DXVECTOR3 nearest(static_cast<float>(p[0] + t * d[0]), static_cast<float>(p[1] + t * d[1]),
                              static_cast<float>(p[2] + t * d[2]));
    const D3DXVECTOR3 ahead =
        nearest + D3DXVECTOR3(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]));
    D3DXVECTOR3 sceneAhead;
    grid3d_->ToScene(point, &nearest);
    grid3d_->ToScene(&sceneAhead, &ahead);
    *direction = sceneAhead - *point;
    if ((alongY ? direction->y : direction->x) < 0) {
        *direction = -*direction;
    }
    D3DXVec3Normalize(direction, direction);
    return D3DXVec3Length(direction) > 0.0f;
}

// The profile of every strip once (each position evaluated once; Simpson's
// rule one position past the end, to smooth the last normals), then each
// step's block: the strips turned to the step's two angles.
void mv3dvolumeobject::FillMesh(mv3dvertex* out, const D3DXVECTOR3& axisPoint,
                                const D3DXVECTOR3& axisDirection, int32_t k) const {
    const int32_t rule = area_->GetRule();
    const bool alongY = area_->GetDirection() == mv3dareaobject::ALONG_Y;
    const int32_t n = area_->GetDivisions();
    const int32_t strips = k * n;
    double a = 0.0;
    double b = 0.0;
    area_->GetLimits(&a, &b);
    const double h = (b - a) / strips;
    const double c = GetAxisValue();

    // The bounds at each position, the second one down to the axis line.
    std::vector<char> found(static_cast<size_t>(strips) + 2);
    std::vector<double> f(found.size());
    std::vector<double> g(found.size());
    for (size_t j = 0; j < found.size(); ++j) {
        const double t = a + static_cast<double>(j) * h;
        found[j] =
            area_->EvaluateFirstBound(&f[j], t) == 0 && area_->EvaluateSecondBound(&g[j], t, true) == 0;
    }
    const auto scene = [&](double t, double value) {
        const D3DXVECTOR3 axes = alongY ? D3DXVECTOR3(static_cast<float>(value), static_cast<float>(t), 0)
                                        : D3DXVECTOR3(static_cast<float>(t), static_cast<float>(value), 0);
        D3DXVECTOR3 point;
        grid3d_->ToScene(&point, &axes);
        return point;
    };
    // The inner point of an end where the axis passes between the bounds
    // becomes the axis there: a full disc rather than a washer.
    const auto inner = [&](double t, double fv, double gv, const D3DXVECTOR3& outer) {
        D3DXVECTOR3 point = scene(t, gv);
        if (second_ == nullptr) {
            return (fv - c) * (gv - c) < 0 ? scene(t, c) : point;
        }
        const auto foot = [&](const D3DXVECTOR3& q) {
            const D3DXVECTOR3 offset = q - axisPoint;
            return axisPoint + D3DXVec3Dot(&offset, &axisDirection) * axisDirection;
        };
        const D3DXVECTOR3 toOuter = outer - foot(outer);
        const D3DXVECTOR3 toInner = point - foot(point);
        return D3DXVec3Dot(&toOuter, &toInner) < 0 ? foot(point) : point;
    };
    std::vector<mvstripprofile> profile(static_cast<size_t>(strips) + 1);
    for (int32_t i = 0; i <= strips; ++i) {
        const bool lookAhead = i == strips;
        if (lookAhead && rule != SimpsonRule) {
            break;
        }
        const int32_t at0 = rule == 1 ? i + 1 : i;
        const int32_t at1 = rule == 0 ? i : i + 1;
        mvstripprofile& strip = profile[static_cast<size_t>(i)];
        strip.found = found[static_cast<size_t>(at0)] && found[static_cast<size_t>(at1)];
        if (!strip.found) {
            continue;
        }
        const double x0 = a + i * h;
        const double x1 = x0 + h;
        strip.f0 = scene(x0, f[static_cast<size_t>(at0)]);
        strip.f1 = scene(x1, f[static_cast<size_t>(at1)]);
        strip.g0 = inner(x0, f[static_cast<size_t>(at0)], g[static_cast<size_t>(at0)], strip.f0);
        strip.g1 = inner(x1, f[static_cast<size_t>(at1)], g[static_cast<size_t>(at1)], strip.f1);
    }

    const bool selected = IsSelected() != 0;
    const TColor plain = selected ? drawOptions_.selectedColour : drawOptions_.fillColour1;
    const D3DCOLOR colours[2] = {WithTransparency(plain), WithTransparency(Lighter(plain))};
    const double stepAngle = mvangles::FullTurn / StepsPerTurn;
    std::vector<D3DXVECTOR3> outerNormals(profile.size());
    std::vector<D3DXVECTOR3> innerNormals(profile.size());
    std::vector<mvquad> outers(profile.size());
    std::vector<mvquad> inners(profile.size());
    double theta = 0.0;
    for (int32_t step = 0; step < StepsPerTurn; ++step, theta += stepAngle) {
        D3DXMATRIX first;
        D3DXMATRIX second;
        D3DXMatrixRotationAxis(&first, &axisDirection, static_cast<float>(theta));
        D3DXMatrixRotationAxis(&second, &axisDirection, static_cast<float>(theta + stepAngle));
        for (size_t i = 0; i < profile.size(); ++i) {
            if (profile[i].found) {
                outers[i] = TurnedQuad(profile[i].f0, profile[i].f1, axisPoint, first, second);
                inners[i] = TurnedQuad(profile[i].g0, profile[i].g1, axisPoint, first, second);
                outerNormals[i] = outers[i].Normal();
                innerNormals[i] = inners[i].Normal();
            }
        }
        mv3dvertex* block = out + static_cast<size_t>(step) * static_cast<size_t>(verticesPerStep_);
        std::memset(block, 0, static_cast<size_t>(verticesPerStep_) * sizeof(mv3dvertex));
        mv3dvertex* at = block;
        for (int32_t i = 0; i < strips; ++i) {
            const bool simpson = rule == SimpsonRule;
            const bool left = !simpson || i % k == 0;
            const bool right = !simpson || i == strips - 1;
            const UINT share = 2 * QuadVertices + (left ? QuadVertices : 0) + (right ? QuadVertices : 0);
            const auto index = static_cast<size_t>(i);
            if (!profile[index].found) {
                at += share;
                continue;
            }
            const D3DCOLOR colour = !simpson && i % 2 == 1 ? colours[1] : colours[0];
            // Simpson's profile is smooth: normals along an edge shared with
            // a neighbouring sub-strip are the two faces' average.
            const auto edgeNormals = [&](const std::vector<D3DXVECTOR3>& normals, D3DXVECTOR3& n0,
                                         D3DXVECTOR3& n1) {
                n0 = n1 = normals[index];
                if (simpson && i > 0 && profile[index - 1].found) {
                    n0 = Averaged(normals[index - 1], normals[index]);
                }
                if (simpson && profile[index + 1].found) {
                    n1 = Averaged(normals[index], normals[index + 1]);
                }
            };
            D3DXVECTOR3 n0;
            D3DXVECTOR3 n1;
            edgeNormals(outerNormals, n0, n1);
            AppendQuad(at, outers[index], n0, n1, colour);
            edgeNormals(innerNormals, n0, n1);
            AppendQuad(at, inners[index], n0, n1, colour);
            const mvstripprofile& strip = profile[index];
            if (left) {
                const mvquad face = TurnedQuad(strip.f0, strip.g0, axisPoint, first, second);
                const D3DXVECTOR3 normal = face.Normal();
                AppendQuad(at, face, normal, normal, colour);
            }
            if (right) {
                const mvquad face = TurnedQuad(strip.f1, strip.g1, axisPoint, first, second);
                const D3DXVECTOR3 normal = face.Normal();
                AppendQuad(at, face, normal, normal, colour);
            }
        }
    }
}

// The identity sequence modulo the device's limit, once; a buffer that
// cannot be filled is not kept, so nothing draws from it.
HRESULT mv3dvolumeobject::BuildIndices(IDirect3DDevice9* device) {
    D3DCAPS9 caps{};
    device->GetDeviceCaps(&caps);
    const UINT limit = caps.MaxVertexIndex != 0 ? std::min(caps.MaxPrimitiveCount, caps.MaxVertexIndex)
                                                : caps.MaxPrimitiveCount;
    if (limit == 0) {
        return 0;
    }
    const bool wide = caps.MaxVertexIndex > 0xFFFF;
    const UINT count = static_cast<UINT>(vertexCount_);
    HRESULT result = device->CreateIndexBuffer(count * (wide ? 4 : 2), D3DUSAGE_WRITEONLY,
                                               wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                               &indices_, nullptr);
    if (result < 0) {
        indices_ = nullptr;
        return result;
    }
    void* data = nullptr;
    result = indices_->Lock(0, 0, &data, 0);
    if (result < 0) {
        ReleaseAndClear(indices_);
        return result;
    }
    for (UINT i = 0; i < count; ++i) {
        if (wide) {
            static_cast<uint32_t*>(data)[i] = i % limit;
        } else {
            static_cast<uint16_t*>(data)[i] = static_cast<uint16_t>(i % limit);
        }
    }
    indices_->Unlock();
    return result;
}
