// The device side of a parametric space curve: the thin line strip, the
// tube of 16 sides carried along the curve by moving frames, and drawing.
//
// A frame is a matrix whose rows are the normal N, the tangent T, the
// binormal B and the position P in scene coordinates: a local point
// (a, b, c) lies at P + a N + b T + c B. The tube's cross-section lies in
// the local a-c plane. The first frame is a Frenet frame at the start (or
// up to nine steps before it, while the curve has no curvature there);
// each later frame is the one before turned about the axis across the two
// tangents by the angle between them and moved to the new point, so the
// tube does not twist where the curvature turns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "expressions/mvexpressionresults.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "objects3d/equations/mv3dparametriccurveexpression.h"
#include "objects3d/equations/mv3dsampling.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// 2 pi / 16.
constexpr float SideAngle = 0.39269908175f;

D3DXVECTOR3 RowOf(const D3DXMATRIX& m, int row) {
    return D3DXVECTOR3(m.m[row][0], m.m[row][1], m.m[row][2]);
}

void SetRow(D3DXMATRIX& m, int row, const D3DXVECTOR3& v, float w) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
    m.m[row][3] = w;
}

// The matrix that maps normals as m maps points: the transpose of its
// inverse (m itself when it has none).
D3DXMATRIX NormalMatrix(const D3DXMATRIX& m) {
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr) {
        return m;
    }
    D3DXMATRIX transposed;
    D3DXMatrixTranspose(&transposed, &inverse);
    return transposed;
}

// The cross-section: 16 points on a circle of the radius in the local a-c
// plane, each with the unit sum of the inward normals of its two edges.
struct tubeprofile {
    explicit tubeprofile(float radius) {
        const int sides = mv3dparametriccurveexpression::TubeSides;
        for (int k = 0; k < sides; ++k) {
            points[k] = D3DXVECTOR3(radius * std::cos(k * SideAngle), 0.0f, radius * std::sin(k * SideAngle));
        }
        D3DXVECTOR3 edgeNormals[mv3dparametriccurveexpression::TubeSides];
        for (int k = 0; k < sides; ++k) {
            const D3DXVECTOR3 edge = points[(k + 1) % sides] - points[k];
            const D3DXVECTOR3 normal(-edge.z, 0.0f, edge.x);
            D3DXVec3Normalize(&edgeNormals[k], &normal);
        }
        for (int k = 0; k < sides; ++k) {
            const D3DXVECTOR3 sum = edgeNormals[(k + sides - 1) % sides] + edgeNormals[k];
            D3DXVec3Normalize(&normals[k], &sum);
        }
    }
    D3DXVECTOR3 points[mv3dparametriccurveexpression::TubeSides];
    D3DXVECTOR3 normals[mv3dparametriccurveexpression::TubeSides];
};

// Writes the 192 vertices of one tube step from frame F to frame G x F (G
// the relative frame): each quadrilateral as two triangles and the same
// two again wound the other way with the normals negated.
mv3dmeshvertex* EmitTubeStep(mv3dmeshvertex* out, const tubeprofile& profile, const D3DXMATRIX& frame,
                             const D3DXMATRIX& relative, float normalFactor, D3DCOLOR colour) {
    const D3DXMATRIX frameNormals = NormalMatrix(frame);
    const D3DXMATRIX next = relative * frame;
    const D3DXMATRIX nextNormals = NormalMatrix(relative) * frameNormals;
    D3DXVECTOR3 previousPoints[mv3dparametriccurveexpression::TubeSides];
    D3DXVECTOR3 previousNormals[mv3dparametriccurveexpression::TubeSides];
    D3DXVECTOR3 nextPoints[mv3dparametriccurveexpression::TubeSides];
    D3DXVECTOR3 nextNormalsAt[mv3dparametriccurveexpression::TubeSides];
    for (int k = 0; k < mv3dparametriccurveexpression::TubeSides; ++k) {
        D3DXVec3TransformCoord(&previousPoints[k], &profile.points[k], &frame);
        D3DXVec3TransformNormal(&previousNormals[k], &profile.normals[k], &frameNormals);
        previousNormals[k] *= normalFactor;
        D3DXVec3TransformCoord(&nextPoints[k], &profile.points[k], &next);
        D3DXVec3TransformNormal(&nextNormalsAt[k], &profile.normals[k], &nextNormals);
        nextNormalsAt[k] *= normalFactor;
    }
    auto put = [&out, colour](const D3DXVECTOR3& p, const D3DXVECTOR3& n) {
        *out++ = mv3dmeshvertex{p.x, p.y, p.z, n.x, n.y, n.z, colour};
    };
    for (int k = 0; k < mv3dparametriccurveexpression::TubeSides; ++k) {
        const int k1 = (k + 1) % mv3dparametriccurveexpression::TubeSides;
        const D3DXVECTOR3& p0 = previousPoints[k];
        const D3DXVECTOR3& p1 = previousPoints[k1];
        const D3DXVECTOR3& c0 = nextPoints[k];
        const D3DXVECTOR3& c1 = nextPoints[k1];
        const D3DXVECTOR3& np0 = previousNormals[k];
        const D3DXVECTOR3& np1 = previousNormals[k1];
        const D3DXVECTOR3& nc0 = nextNormalsAt[k];
        const D3DXVECTOR3& nc1 = nextNormalsAt[k1];
        put(p0, np0);
        put(c0, nc0);
        put(c1, nc1);
        put(p0, -np0);
        put(c1, -nc1);
        put(c0, -nc0);
        put(p0, np0);
        put(c1, nc1);
        put(p1, np1);
        put(p0, -np0);
        put(p1, -np1);
        put(c1, -nc1);
    }
    return out;
}

} // namespace

// Overridden operations

HRESULT mv3dparametriccurveexpression::Render(IDirect3DDevice9* device, int) {
    const int clipping = BeginBoxClipping(device);
    if (clipping != 0) {
        return clipping;
    }
    device->SetFVF(VertexFormat);
    HRESULT drawn = 0;
    if (!IsThick()) {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        if (stripBuffer != nullptr && stripVertexCount >= 2) {
            device->SetStreamSource(0, stripBuffer, 0, VertexSize);
            drawn = device->DrawPrimitive(D3DPT_LINESTRIP, 0, static_cast<UINT>(stripVertexCount - 1));
        }
        const HRESULT ended = EndBoxClipping(device);
        return FAILED(drawn) ? drawn : ended;
    }
    SetAmbientColour(device,
                     IsSelectedWithEquation() ? drawOptions_.selectedColour : drawOptions_.lineColour);
    BeginTranslucentDrawing(device);
    drawn = DrawBuffers(device);
    const HRESULT ended = EndBoxClipping(device);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    return FAILED(drawn) ? drawn : ended;
}

HRESULT mv3dparametriccurveexpression::BuildMesh(IDirect3DDevice9* device) {
    if (grid3d_ == nullptr || device == nullptr) {
        return 0;
    }
    ReleaseStrip();
    ReleaseBuffers();
    vertexCount = 0;
    double start = 0.0;
    double finish = 0.0;
    double step = 0.0;
    GetRange(&start, &finish, &step);
    // The curve's colour, always opaque.
    const D3DCOLOR colour = GetVertexColour() | 0xFF000000u;
    if (!IsThick()) {
        BuildStrip(device, start, finish, step, colour);
    }
    return BuildTube(device, start, finish, step, colour);
}

// New operations

int mv3dparametriccurveexpression::GetFrenetFrame(D3DXMATRIX* out, double t) {
    double point[3] = {};
    D3DXVECTOR3 first(0, 0, 0);
    D3DXVECTOR3 second(0, 0, 0);
    int result = EvaluatePoint(t, &point[0], &point[1], &point[2]);
    if (result == mvexpressionresults::EvaluateOk) {
        result = GetTangent(&first, t);
    }
    if (result == mvexpressionresults::EvaluateOk) {
        result = GetSecondDifference(&second, t);
    }
    if (result != mvexpressionresults::EvaluateOk) {
        return result;
    }
    const D3DXVECTOR3 position = PointToScene(point[0], point[1], point[2]);
    const D3DXVECTOR3 d1 = DirectionToScene(first);
    const D3DXVECTOR3 d2 = DirectionToScene(second);
    D3DXVECTOR3 tangent;
    D3DXVec3Normalize(&tangent, &d1);
    D3DXVECTOR3 curl;
    D3DXVec3Cross(&curl, &d1, &d2);
    D3DXVECTOR3 binormal;
    D3DXVec3Normalize(&binormal, &curl);
    D3DXVECTOR3 normal;
    int kind = 0;
    if (D3DXVec3Length(&binormal) != 0.0f) {
        D3DXVECTOR3 across;
        D3DXVec3Cross(&across, &curl, &d1);
        D3DXVec3Normalize(&normal, &across);
    } else {
        // No curvature: any normal across the tangent.
        D3DXVECTOR3 axis(1, 0, 0);
        if (tangent.x != 0.0f || tangent.y != 0.0f) {
            axis = D3DXVECTOR3(0, 0, 1);
        } else if (tangent.z != 0.0f) {
            axis = D3DXVECTOR3(0, 1, 0);
        }
        D3DXVec3Cross(&normal, &tangent, &axis);
        D3DXVec3Cross(&binormal, &normal, &tangent);
        kind = 1;
    }
    SetRow(*out, 0, normal, 0.0f);
    SetRow(*out, 1, tangent, 0.0f);
    SetRow(*out, 2, binormal, 0.0f);
    SetRow(*out, 3, position, 1.0f);
    return kind;
}

// The turn takes the previous tangent onto the new one. In a frame whose
// rows are left-handed (N x T = -B, as a regular Frenet frame's) the turn
// about the local axis runs the other way than in a right-handed one.
int mv3dparametriccurveexpression::GetRelativeFrame(D3DXMATRIX* out, double t, const D3DXMATRIX* previous) {
    double point[3] = {};
    D3DXVECTOR3 first(0, 0, 0);
    int result = EvaluatePoint(t, &point[0], &point[1], &point[2]);
    if (result == mvexpressionresults::EvaluateOk) {
        result = GetTangent(&first, t);
    }
    if (result != mvexpressionresults::EvaluateOk) {
        return result;
    }
    const D3DXVECTOR3 position = PointToScene(point[0], point[1], point[2]);
    const D3DXVECTOR3 direction = DirectionToScene(first);
    D3DXVECTOR3 tangent;
    D3DXVec3Normalize(&tangent, &direction);
    const D3DXVECTOR3 formerTangent = RowOf(*previous, 1);
    const D3DXVECTOR3 formerPosition = RowOf(*previous, 3);
    D3DXMATRIX transposed;
    D3DXMatrixTranspose(&transposed, previous);
    const D3DXVECTOR3 moved = position - formerPosition;
    D3DXVECTOR3 local;
    D3DXVec3TransformNormal(&local, &moved, &transposed);
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, local.x, local.y, local.z);
    D3DXVECTOR3 axis;
    D3DXVec3Cross(&axis, &formerTangent, &tangent);
    if (D3DXVec3Length(&axis) == 0.0f) {
        *out = translation;
        return 0;
    }
    D3DXVec3Normalize(&axis, &axis);
    const float cosine = std::clamp(D3DXVec3Dot(&tangent, &formerTangent), -1.0f, 1.0f);
    D3DXVECTOR3 localAxis;
    D3DXVec3TransformNormal(&localAxis, &axis, &transposed);
    D3DXVECTOR3 handed;
    const D3DXVECTOR3 formerNormal = RowOf(*previous, 0);
    const D3DXVECTOR3 formerBinormal = RowOf(*previous, 2);
    D3DXVec3Cross(&handed, &formerNormal, &formerTangent);
    const float sign = D3DXVec3Dot(&handed, &formerBinormal) < 0.0f ? -1.0f : 1.0f;
    D3DXMATRIX rotation;
    D3DXMatrixRotationAxis(&rotation, &localAxis, sign * std::acos(cosine));
    *out = rotation * translation;
    return 0;
}

// Helpers

void mv3dparametriccurveexpression::BuildStrip(IDirect3DDevice9* device, double start, double finish,
                                               double step, D3DCOLOR colour) {
    stripVertexCount = 0;
    const int32_t samples = mv3dsampling::CountOf(finish - start, step, 1.5);
    if (samples == 0 ||
        FAILED(device->CreateVertexBuffer(static_cast<UINT>(samples) * VertexSize, D3DUSAGE_WRITEONLY,
                                          VertexFormat, D3DPOOL_MANAGED, &stripBuffer, nullptr))) {
        return;
    }
    void* data = nullptr;
    if (FAILED(stripBuffer->Lock(0, 0, &data, 0))) {
        ReleaseStrip();
        return;
    }
    auto* out = static_cast<mv3dmeshvertex*>(data);
    for (int32_t i = 0; i < samples; ++i) {
        const double t = samples == 1 ? start : start + i * (finish - start) / (samples - 1);
        double point[3] = {};
        if (EvaluatePoint(t, &point[0], &point[1], &point[2]) != mvexpressionresults::EvaluateOk) {
            continue;
        }
        const D3DXVECTOR3 at = PointToScene(point[0], point[1], point[2]);
        out[stripVertexCount++] = mv3dmeshvertex{at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, colour};
    }
    stripBuffer->Unlock();
}

// The walk runs over the samples start + j step from the start frame's
// (j = 1 - tries) while they lie below finish + step / 2, and emits a step
// from j = 1 on, never more than the buffer holds.
HRESULT mv3dparametriccurveexpression::BuildTube(IDirect3DDevice9* device, double start, double finish,
                                                 double step, D3DCOLOR colour) {
    const int32_t steps = mv3dsampling::CountOf(finish + step / 2.0 - start, step, 0.5);
    if (steps == 0 || steps > MaximumTubeSteps) {
        return 0;
    }
    const UINT vertices = static_cast<UINT>(steps) * VerticesPerTubeStep;
    D3DCAPS9 caps;
    HRESULT result = device->GetDeviceCaps(&caps);
    const UINT indexSize = caps.MaxVertexIndex > 0xFFFF ? 4 : 2;
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (SUCCEEDED(result)) {
        result =
            CreateLockedBuffers(device, vertices * VertexSize, D3DUSAGE_WRITEONLY, vertices * indexSize,
                                indexSize == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, &vertexData, &indexData);
    }
    if (FAILED(result)) {
        ReleaseBuffers();
        return result;
    }

    const float radius =
        IsThick() ? static_cast<float>(drawOptions_.lineThickness / 100.0 * 1.5) : ThinRadius;
    const tubeprofile profile(radius);
    D3DXMATRIX frame;
    D3DXMatrixIdentity(&frame);
    bool framed = false;
    int tries = 0;
    int last = 1;
    while (tries < StartFrameTries && last == 1) {
        D3DXMATRIX candidate = frame;
        last = GetFrenetFrame(&candidate, start - tries * step);
        ++tries;
        if (last >= 0) {
            frame = candidate;
        }
    }
    framed = last >= 0;
    const float normalFactor = tries == StartFrameTries ? -1.0f : 1.0f;

    auto* out = static_cast<mv3dmeshvertex*>(vertexData);
    int32_t emitted = 0;
    D3DXMATRIX relative;
    D3DXMatrixIdentity(&relative);
    for (int32_t j = 1 - tries; start + j * step < finish + step / 2.0; ++j) {
        const double t = start + j * step;
        if (!framed) {
            framed = GetFrenetFrame(&frame, t) >= 0;
            if (!framed) {
                continue;
            }
        }
        // Where the curve is not defined the last step's move is repeated;
        // before any move, the frame stays where it is.
        D3DXMATRIX now = relative;
        if (GetRelativeFrame(&now, t, &frame) == 0) {
            relative = now;
            if (j >= 1 && emitted < steps) {
                out = EmitTubeStep(out, profile, frame, relative, normalFactor, colour);
                ++emitted;
            }
        }
        frame = relative * frame;
    }
    const auto written = static_cast<uint32_t>(emitted) * VerticesPerTubeStep;
    FillModuloIndices(indexData, indexSize, written, IndexModulus(caps));
    vertexCount = static_cast<int32_t>(written);
    indexBuffer->Unlock();
    return vertexBuffer->Unlock();
}

void mv3dparametriccurveexpression::ReleaseStrip() {
    if (stripBuffer != nullptr) {
        stripBuffer->Release();
        stripBuffer = nullptr;
    }
    stripVertexCount = 0;
}
