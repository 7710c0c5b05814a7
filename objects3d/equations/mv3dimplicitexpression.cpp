/*
 * Turns an implicit equation in x, y and z into a triangle mesh in a Direct3D vertex buffer by
 * marching cubes. PrepareEvaluator has to succeed first: it parses the formula and finds the y and
 * z terms, without which EvaluateF reports undefined and BuildMesh produces no triangles.
 * BuildMesh then samples F over a lattice, finds where the surface crosses the cube edges and
 * writes the faces with normals taken from further evaluations of F. Cube counts come from the
 * start-up options while the branch has them, otherwise from a default.
 */
#include "objects3d/equations/mv3dimplicitexpression.h"

#include <cmath>
#include <vector>

#include "core/mvstreams.h"
#include "expressions/mvexpressionresults.h"
#include "expressions/mvsecondaryterm.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "objects3d/equations/mvmarchingcubes.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

const mvstring YName(u"y");
const mvstring ZName(u"z");
constexpr int ZAxis = 2;

// The lattice of one build: F at every vertex of the cubes, NaN where it
// is not defined. Vertex (i, j, k) lies at (x0 + i dx, y0 + j dy, z0 + k dz).
class mvlattice {
public:
    // Each axis has one cube more than its count and one vertex more than its cubes, hence plus 2:
    // a count of 16 gives 17 cubes and 18 vertices.
    mvlattice(const int32_t cubes[3]) : sizes_{cubes[0] + 2, cubes[1] + 2, cubes[2] + 2} {
        values_.resize(static_cast<size_t>(sizes_[0]) * sizes_[1] * sizes_[2]);
    }
    double& At(int32_t i, int32_t j, int32_t k) {
        // x runs fastest, then y, then z. With 18 vertices per axis, (1, 2, 3) is at (3 * 18 + 2)
        // * 18 + 1 = 1009. Indices are not checked.
        return values_[(static_cast<size_t>(k) * sizes_[1] + j) * sizes_[0] + i];
    }
    int32_t Size(int axis) const { return sizes_[axis]; }

private:
    int32_t sizes_[3];
    std::vector<double> values_;
};

} // namespace

// Construction

mv3dimplicitexpression::mv3dimplicitexpression() {
    curveKind_ = CURVE_IMPLICIT_SURFACE;
}

mv3dimplicitexpression::mv3dimplicitexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dexpression(owner, branchText) {
    curveKind_ = CURVE_IMPLICIT_SURFACE;
}

mv3dimplicitexpression::mv3dimplicitexpression(StreamableInit) : mv3dexpression(streamableInit) {}

// Overridden operations

HRESULT mv3dimplicitexpression::Render(IDirect3DDevice9* device, int) {
    return RenderCutAlong(device, ZAxis);
}

int mv3dimplicitexpression::ConstrainPoint(mv3dgridsnap*, double*, double*, double*, double*, double*, int) {
    // No point can be constrained to this surface; the coordinates are left untouched.
    return mvexpressionresults::EvaluateUndefined;
}

// Options of another class leave the branch without options; none given
// keep the branch's.
void mv3dimplicitexpression::SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList,
                                        mv3dequationstartupoptions* newOptions, int32_t angleUseCode,
                                        int32_t curveKind) {
    // The base receives the options already held; newOptions replaces them only afterwards, once
    // its class is known.
    mv3dexpression::SetContext(grid, constantList, options, angleUseCode, curveKind);
    if (newOptions != nullptr) {
        options = dynamic_cast<mv3dimplicitequationstartupoptions*>(newOptions);
    }
}

// The lattice is sampled once; each cube then reads its eight corners from
// it. Cube (i, j, k) has its origin at lattice vertex (i, j, k): the counts
// plus one cubes along each axis, the last reaching beyond the box (where
// the box clipping cuts it away).
HRESULT mv3dimplicitexpression::BuildMesh(IDirect3DDevice9* device) {
    // Returns before ReleaseBuffers, so without a grid or device an earlier mesh stays in place
    // and the result still reads as success.
    if (grid3d_ == nullptr || device == nullptr) {
        return 0;
    }
    ReleaseBuffers();
    int32_t cubes[3];
    GetCubeCounts(cubes);
    // Sized for the worst case, every cube holding faces, since the real number is known only
    // after meshing. Counts of 16 give 17 * 17 * 17 = 4913 cubes.
    const auto allCubes = static_cast<UINT>((cubes[0] + 1) * (cubes[1] + 1) * (cubes[2] + 1));
    D3DCAPS9 caps;
    HRESULT result = device->GetDeviceCaps(&caps);
    if (SUCCEEDED(result)) {
        // A cube can emit five triangles, each written twice, so VerticesPerCube must be at least
        // 30 or emit would run past the buffer. This capacity is replaced by the real count at the
        // end.
        vertexCount = static_cast<int32_t>(allCubes * VerticesPerCube);
        result = device->CreateVertexBuffer(allCubes * VerticesPerCube * VertexSize, BufferUsage(caps),
                                            VertexFormat, D3DPOOL_MANAGED, &vertexBuffer, nullptr);
    }
    void* data = nullptr;
    if (SUCCEEDED(result)) {
        result = vertexBuffer->Lock(0, 0, &data, 0);
    }
    if (FAILED(result)) {
        ReleaseBuffers();
        vertexCount = 0;
        return result;
    }
    // Index of the last vertex written; emit advances it before storing, so -1 means none yet.
    vertexIndex = -1;
    auto* out = static_cast<mv3dmeshvertex*>(data);

    const double origin[3] = {grid3d_->xMin, grid3d_->yMin, grid3d_->zMin};
    // Width of a cube in axes values. An axis from -8 to 8 with 16 cubes gives 1, and the last
    // lattice vertex, number 17, lies at 9. CubesAlong never returns less than 1, which keeps this
    // division valid.
    const double edge[3] = {(grid3d_->xMax - grid3d_->xMin) / cubes[0],
                            (grid3d_->yMax - grid3d_->yMin) / cubes[1],
                            (grid3d_->zMax - grid3d_->zMin) / cubes[2]};
    mvlattice lattice(cubes);
    for (int32_t k = 0; k < lattice.Size(2); ++k) {
        for (int32_t j = 0; j < lattice.Size(1); ++j) {
            for (int32_t i = 0; i < lattice.Size(0); ++i) {
                double value = 0.0;
                // Infinite results are treated like undefined ones, as interpolating towards them
                // would give no usable point.
                const bool defined = EvaluateF(&value, origin[0] + i * edge[0], origin[1] + j * edge[1],
                                               origin[2] + k * edge[2]) == mvexpressionresults::EvaluateOk &&
                                     std::isfinite(value);
                lattice.At(i, j, k) = defined ? value : std::nan("");
            }
        }
    }

    const D3DCOLOR colour = GetVertexColour();
    // Writes one vertex of a face: the position and normal in axes values
    // mapped into the scene.
    auto emit = [&](const D3DXVECTOR3& position, const D3DXVECTOR3& normal) {
        D3DXVECTOR3 sceneNormal;
        // The mapping into the scene can change a normal's length, so it is normalized again
        // afterwards.
        grid3d_->NormalToScene(&sceneNormal, &normal);
        D3DXVec3Normalize(&sceneNormal, &sceneNormal);
        ++vertexIndex;
        out[vertexIndex] = mv3dmeshvertex{static_cast<float>(grid3d_->ToSceneX(position.x)),
                                          static_cast<float>(grid3d_->ToSceneY(position.y)),
                                          static_cast<float>(grid3d_->ToSceneZ(position.z)),
                                          sceneNormal.x,
                                          sceneNormal.y,
                                          sceneNormal.z,
                                          colour};
    };
    for (int32_t k = 0; k <= cubes[2]; ++k) {
        for (int32_t j = 0; j <= cubes[1]; ++j) {
            for (int32_t i = 0; i <= cubes[0]; ++i) {
                double values[8];
                bool defined = true;
                for (int corner = 0; corner < 8; ++corner) {
                    const int* offset = mvmarchingcubes::CornerOffsets[corner];
                    values[corner] = lattice.At(i + offset[0], j + offset[1], k + offset[2]);
                    defined = defined && !std::isnan(values[corner]);
                }
                const int index = mvmarchingcubes::CubeIndex(values);
                const uint16_t crossed = mvmarchingcubes::EdgeTable[index];
                // One undefined corner drops the whole cube, whatever index its values gave, so
                // the surface stops short of the border of F's domain. No crossed edge means all
                // corners lie on the same side.
                if (!defined || crossed == 0) {
                    continue;
                }
                const double cubeOrigin[3] = {origin[0] + i * edge[0], origin[1] + j * edge[1],
                                              origin[2] + k * edge[2]};
                D3DXVECTOR3 points[12];
                D3DXVECTOR3 normals[12];
                // Only the crossed edges get a point and a normal; the other slots stay unset, and
                // the triangle row must not name them.
                for (int e = 0; e < 12; ++e) {
                    if ((crossed & (1 << e)) == 0) {
                        continue;
                    }
                    const int first = mvmarchingcubes::EdgeCorners[e][0];
                    const int second = mvmarchingcubes::EdgeCorners[e][1];
                    // Fraction of the way from the first corner to the second at which the surface
                    // is met.
                    const double t = mvmarchingcubes::Crossing(values[first], values[second]);
                    double at[3];
                    for (int axis = 0; axis < 3; ++axis) {
                        const int from = mvmarchingcubes::CornerOffsets[first][axis];
                        const int to = mvmarchingcubes::CornerOffsets[second][axis];
                        // Where both corners share an offset the coordinate is fixed. Where it
                        // runs from 1 to 0 with t = 0.25, the point is at 1 + 0.25 * (0 - 1) =
                        // 0.75 of the edge.
                        at[axis] = cubeOrigin[axis] + edge[axis] * (from + t * (to - from));
                    }
                    points[e] = D3DXVECTOR3(static_cast<float>(at[0]), static_cast<float>(at[1]),
                                            static_cast<float>(at[2]));
                    // Costs six evaluations of F for each crossed edge, repeated for every cube
                    // sharing that edge.
                    normals[e] = GradientNormal(at[0], at[1], at[2]);
                }
                const int8_t* row = mvmarchingcubes::TriangleTable[index];
                // Each three entries name the edges of one triangle; a negative entry ends the row
                // early.
                for (int t = 0; t < 15 && row[t] >= 0; t += 3) {
                    const int a = row[t];
                    const int b = row[t + 1];
                    const int c = row[t + 2];
                    emit(points[a], normals[a]);
                    emit(points[b], normals[b]);
                    emit(points[c], normals[c]);
                    // The same triangle again in reverse order with opposite normals, so that the
                    // sheet can be seen and lit from both sides even when back faces are culled.
                    emit(points[c], -normals[c]);
                    emit(points[b], -normals[b]);
                    emit(points[a], -normals[a]);
                }
            }
        }
    }
    // From capacity down to the vertices actually written; the rest of the buffer is unset and
    // must not be drawn.
    vertexCount = vertexIndex + 1;
    return vertexBuffer->Unlock();
}

int mv3dimplicitexpression::PrepareEvaluator() {
    // Cleared first, so that after any failure below EvaluateF reports undefined instead of using
    // terms of an earlier formula.
    yTerm_ = nullptr;
    zTerm_ = nullptr;
    const int prepared = mv3dexpression::PrepareEvaluator();
    if (prepared < 1) {
        return prepared;
    }
    evaluator.SetMainVariableName(mvstring(u"x"));
    // Both names are made known before parsing, so the formula can refer to them. A term that
    // already exists is kept; a new one starts at 0.
    for (const mvstring* name : {&YName, &ZName}) {
        if (evaluator.FindSecondaryTerm(*name) == nullptr && evaluator.AddSecondaryTerm(*name, 0.0) != 1) {
            return mvexpressionresults::OutOfMemory;
        }
    }
    const int equals = text.Find(mvstring(u"="), 0);
    // Text without an equals sign is parsed whole.
    const int parsed = evaluator.Parse(equals < 0 ? text : text.Mid(0, equals - 1));
    if (parsed == mvexpressionresults::ParseOk) {
        yTerm_ = evaluator.FindSecondaryTerm(YName);
        zTerm_ = evaluator.FindSecondaryTerm(ZName);
    }
    return parsed;
}

void mv3dimplicitexpression::ForgetStartupOptions(const mv3dequationstartupoptions* gone) {
    // Compares addresses only. Once the pointer is cleared, GetCubeCounts uses the default rather
    // than calling an object that is gone.
    if (gone != nullptr && options == gone) {
        options = nullptr;
    }
}

// New operations

int mv3dimplicitexpression::EvaluateF(double* out, double x, double y, double z) {
    if (yTerm_ == nullptr || zTerm_ == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // y and z reach the evaluator through its terms and must be set before Evaluate; x is passed
    // as the main variable. The terms keep their values until the next call.
    yTerm_->SetValue(y);
    zTerm_->SetValue(z);
    return evaluator.Evaluate(out, x);
}

void mv3dimplicitexpression::GetCubeCounts(int32_t counts[3]) const {
    for (int axis = 0; axis < 3; ++axis) {
        counts[axis] = options != nullptr ? options->CubesAlong(axis) : DefaultCubes;
    }
}

// Helpers

// The direction in which F falls, unit length; zero where F cannot be
// evaluated around the point.
D3DXVECTOR3 mv3dimplicitexpression::GradientNormal(double x, double y, double z) {
    // Steps to both sides of the point along each axis, in axes values. The step is the same for
    // all three, so dividing by 2h would change only the length, which is normalized away.
    const double h = NormalStep;
    double f[6] = {};
    const int codes[6] = {EvaluateF(&f[0], x - h, y, z), EvaluateF(&f[1], x + h, y, z),
                          EvaluateF(&f[2], x, y - h, z), EvaluateF(&f[3], x, y + h, z),
                          EvaluateF(&f[4], x, y, z - h), EvaluateF(&f[5], x, y, z + h)};
    for (int code : codes) {
        // One failed sample is enough for a zero normal; the caller still draws the point.
        if (code != mvexpressionresults::EvaluateOk) {
            return D3DXVECTOR3(0, 0, 0);
        }
    }
    // Lower side minus upper side makes the vector point downhill. For F = x * x + y * y + z * z -
    // 1 at (1, 0, 0), x gives (1 - h)² - (1 + h)² = -4h and the others 0, hence (-1, 0, 0).
    D3DXVECTOR3 normal(static_cast<float>(f[0] - f[1]), static_cast<float>(f[2] - f[3]),
                       static_cast<float>(f[4] - f[5]));
    D3DXVec3Normalize(&normal, &normal);
    return normal;
}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record).

void mv3dimplicitexpression::Streamer::Write(opstream& os) const {
    // Nothing of this class is added to the record: the terms and the mesh are produced again by
    // PrepareEvaluator and BuildMesh.
    WriteBranchRecord(os, *GetObject());
}

int mv3dimplicitexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dimplicitexpression);
REGISTER_3D_OBJECT_TYPE(mv3dimplicitexpression, mv3dimplicitexpression::TYPE_IMPLICIT);
