// Meshing implicit surfaces (mv3dimplicitexpression::BuildMesh: the
// lattice, marching cubes, gradient normals, both faces into the managed
// vertex buffer) beside a plain marching-cubes pass over the same cubes in
// this file: F once per lattice vertex, the same tables, the same normals
// (six evaluations per crossing) and the same triangles, written to memory.
// x^2+y^2+z^2=9 and SIN(x)+SIN(y)+SIN(z)=0 at 16 and 30 divisions, in the
// same run; items are cubes.
//
// The parametric sphere r=2 at 93 x 93 samples (a page in degrees, 0 to
// 360 by 4) is built (mv3dparametricexpression::BuildMesh) beside three
// evaluations per sample.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"
#include "objects3d/equations/mv3dimplicitexpression.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "objects3d/equations/mv3dparametricexpression.h"
#include "objects3d/equations/mvmarchingcubes.h"
#include "platform/d3d9/d3d9.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// The position in this array is the benchmark's first argument and the position in Divisions its
// second. ReportCubes labels index 0 as the sphere, so reordering the texts means changing the
// labels too.
const char16_t* const ImplicitTexts[] = {u"x^2+y^2+z^2=9", u"sin(x)+sin(y)+sin(z)=0"};
constexpr int32_t Divisions[] = {16, 30};

// A headless device, the page's grid and one equation built on them.
class mvbenchequation {
public:
    // The steps run in order: the grid, polar kind and text are in place before the text is
    // prepared, the startup options exist before they are refreshed, and the expressions are built
    // before they are prepared. GetExpression(0) is used only after all of this.
    mvbenchequation(const char16_t* typed, int32_t polarKind) {
        direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device);
        equation.Set3dGrid(&grid);
        equation.polarKind = polarKind;
        equation.text = mvstring(typed);
        equation.PrepareText(1);
        equation.CreateStartupOptions();
        equation.RefreshStartupOptions();
        equation.BuildExpressions();
        equation.PrepareExpressions();
    }
    // The equation is a member, so it is destroyed after this body has released the device. Its
    // device objects are therefore dropped first, while the device still exists.
    ~mvbenchequation() {
        equation.InvalidateDeviceObjects(device, 1);
        device->Release();
        direct3d_->Release();
    }
    // A copy would release the same device and Direct3D object a second time, and its equation
    // would have been set up with the other object's grid.
    mvbenchequation(const mvbenchequation&) = delete;
    mvbenchequation& operator=(const mvbenchequation&) = delete;

    mvdirectx3dgrid grid;
    mv3dequation equation;
    IDirect3DDevice9* device = nullptr;

private:
    IDirect3D9* direct3d_ = nullptr;
};

class mvbenchimplicit : public mvbenchequation {
public:
    // Both arguments are indices into the arrays above, not values. The base constructor has
    // already built the expressions when the division counts are written, but no mesh has been
    // built yet.
    mvbenchimplicit(int64_t text, int64_t divisions) : mvbenchequation(ImplicitTexts[text], 0) {
        auto* options = dynamic_cast<mv3dimplicitequationstartupoptions*>(equation.startupOptions);
        options->xDivisions = options->yDivisions = options->zDivisions = Divisions[divisions];
        surface = dynamic_cast<mv3dimplicitexpression*>(equation.GetExpression(0));
    }
    // Obtained from the equation and not deleted here; use it only while this object lives.
    mv3dimplicitexpression* surface = nullptr;
};

// Central differences along each axis, six evaluations in all. Each component is the lower sample
// minus the upper one, so the vector points to where F falls: if F rises along x, n.x is negative.
// The differences are not divided by 2h, because normalizing removes that common factor.
D3DXVECTOR3 Gradient(mv3dimplicitexpression& surface, double x, double y, double z) {
    const double h = mv3dimplicitexpression::NormalStep;
    double f[6];
    surface.EvaluateF(&f[0], x - h, y, z);
    surface.EvaluateF(&f[1], x + h, y, z);
    surface.EvaluateF(&f[2], x, y - h, z);
    surface.EvaluateF(&f[3], x, y + h, z);
    surface.EvaluateF(&f[4], x, y, z - h);
    surface.EvaluateF(&f[5], x, y, z + h);
    D3DXVECTOR3 n(static_cast<float>(f[0] - f[1]), static_cast<float>(f[2] - f[3]),
                  static_cast<float>(f[4] - f[5]));
    D3DXVec3Normalize(&n, &n);
    return n;
}

// The plain pass: the vertices it writes.
size_t PlainMarchingCubes(mv3dimplicitexpression& surface, const mvdirectx3dgrid& grid, int32_t n,
                          std::vector<double>& lattice, std::vector<mv3dmeshvertex>& out) {
    // There are n + 1 cubes on each axis, one past the grid's maximum, and so n + 2 vertices. For
    // n = 16 that is 17 cubes and 18 vertices; vertex 16 lies on the maximum and vertex 17 one
    // cell beyond it.
    const int32_t size = n + 2;
    const double origin[3] = {grid.xMin, grid.yMin, grid.zMin};
    const double edge[3] = {(grid.xMax - grid.xMin) / n, (grid.yMax - grid.yMin) / n,
                            (grid.zMax - grid.zMin) / n};
    for (int32_t k = 0; k < size; ++k) {
        for (int32_t j = 0; j < size; ++j) {
            for (int32_t i = 0; i < size; ++i) {
                // i runs fastest, then j, then k. With size 18, the vertex i = 1, j = 2, k = 3 is
                // at (3 * 18 + 2) * 18 + 1 = 1009. The corner lookup below must use the same
                // layout.
                double& value = lattice[(static_cast<size_t>(k) * size + j) * size + i];
                if (surface.EvaluateF(&value, origin[0] + i * edge[0], origin[1] + j * edge[1],
                                      origin[2] + k * edge[2]) != 0) {
                    // A nonzero result means the evaluation failed; NaN carries that into the
                    // cube's corner values instead of a number that looks usable.
                    value = std::nan("");
                }
            }
        }
    }
    size_t written = 0;
    for (int32_t k = 0; k <= n; ++k) {
        for (int32_t j = 0; j <= n; ++j) {
            for (int32_t i = 0; i <= n; ++i) {
                double values[8];
                for (int c = 0; c < 8; ++c) {
                    const int* o = mvmarchingcubes::CornerOffsets[c];
                    values[c] = lattice[(static_cast<size_t>(k + o[2]) * size + j + o[1]) * size + i + o[0]];
                }
                const int index = mvmarchingcubes::CubeIndex(values);
                // Bit e is set when the surface crosses edge e. A cube with no crossing is left
                // here, before any interpolation or gradient is paid for.
                const uint16_t crossed = mvmarchingcubes::EdgeTable[index];
                if (crossed == 0) {
                    continue;
                }
                D3DXVECTOR3 points[12];
                D3DXVECTOR3 normals[12];
                for (int e = 0; e < 12; ++e) {
                    if ((crossed & (1 << e)) == 0) {
                        continue;
                    }
                    const int a = mvmarchingcubes::EdgeCorners[e][0];
                    const int b = mvmarchingcubes::EdgeCorners[e][1];
                    const double t = mvmarchingcubes::Crossing(values[a], values[b]);
                    double at[3];
                    for (int axis = 0; axis < 3; ++axis) {
                        const int from = mvmarchingcubes::CornerOffsets[a][axis];
                        const int to = mvmarchingcubes::CornerOffsets[b][axis];
                        // The position in cells is the cube's index plus the point along the edge.
                        // With i = 2, from = 1, to = 0 and t = 0.25 it is 2 + 1 - 0.25 = 2.75
                        // cells from the origin. On an axis the edge does not run along, to equals
                        // from and t drops out.
                        at[axis] = origin[axis] + edge[axis] * ((axis == 0   ? i
                                                                 : axis == 1 ? j
                                                                             : k) +
                                                                from + t * (to - from));
                    }
                    points[e] = D3DXVECTOR3(static_cast<float>(at[0]), static_cast<float>(at[1]),
                                            static_cast<float>(at[2]));
                    // Nothing is kept between cubes, so an edge shared by several cubes has its
                    // point and normal worked out again in each.
                    normals[e] = Gradient(surface, at[0], at[1], at[2]);
                }
                const int8_t* row = mvmarchingcubes::TriangleTable[index];
                // A row lists edge numbers, three to a triangle, up to five triangles; a negative
                // entry ends it early.
                for (int t = 0; t < 15 && row[t] >= 0; ++t) {
                    const D3DXVECTOR3& p = points[row[t]];
                    const D3DXVECTOR3& q = normals[row[t]];
                    // Each entry gives two vertices at one point with opposite normals, one for
                    // each face, so a cube writes at most 15 * 2 = 30.
                    out[written++] = mv3dmeshvertex{p.x, p.y, p.z, q.x, q.y, q.z, 0};
                    out[written++] = mv3dmeshvertex{p.x, p.y, p.z, -q.x, -q.y, -q.z, 0};
                }
            }
        }
    }
    return written;
}

void ReportCubes(benchmark::State& state) {
    // Cubes per axis, one more than the divisions: 16 gives 17 * 17 * 17 = 4913 items an
    // iteration.
    const int64_t n = Divisions[state.range(1)] + 1;
    state.SetItemsProcessed(state.iterations() * n * n * n);
    state.SetLabel(state.range(0) == 0 ? "sphere" : "sin+sin+sin");
}

void BM_PlainMarchingCubes(benchmark::State& state) {
    mvbenchimplicit bench(state.range(0), state.range(1));
    const int32_t n = Divisions[state.range(1)];
    std::vector<double> lattice(static_cast<size_t>(n + 2) * (n + 2) * (n + 2));
    // Room for the most any pass can write, 30 vertices a cube, since the pass does not check the
    // bound. Both buffers are allocated outside the timed loop.
    std::vector<mv3dmeshvertex> out(static_cast<size_t>(n + 1) * (n + 1) * (n + 1) * 30);
    bench.surface->BuildMesh(bench.device);
    // The comparison means something only if both sides do the same work, so the mesh is built
    // once to get its vertex count. Only the counts are compared, not the positions.
    if (PlainMarchingCubes(*bench.surface, bench.grid, n, lattice, out) !=
        static_cast<size_t>(bench.surface->vertexCount)) {
        state.SkipWithError("the plain pass and the surface made different triangles");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainMarchingCubes(*bench.surface, bench.grid, n, lattice, out));
    }
    ReportCubes(state);
}

void BM_ImplicitBuildMesh(benchmark::State& state) {
    mvbenchimplicit bench(state.range(0), state.range(1));
    // The first build is left out of the timing, so the loop measures rebuilds.
    bench.surface->BuildMesh(bench.device);
    for (auto _ : state) {
        bench.surface->BuildMesh(bench.device);
        benchmark::DoNotOptimize(bench.surface->vertexCount);
    }
    ReportCubes(state);
}

void ImplicitArguments(benchmark::internal::Benchmark* benchmark) {
    for (int64_t divisions : {0, 1}) {
        for (int64_t text : {0, 1}) {
            // The text is range(0) and the divisions range(1), the order the benchmarks read them
            // in.
            benchmark->Args({text, divisions});
        }
    }
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PlainMarchingCubes)->Apply(ImplicitArguments);
BENCHMARK(BM_ImplicitBuildMesh)->Apply(ImplicitArguments);

// The sphere r=2 over 93 x 93 samples: -4 to 364 degrees by 4 in both.
constexpr int SphereSamples = 93;

void BM_SphereThreeEvaluationsPerSample(benchmark::State& state) {
    mvbenchequation bench(u"r=2", mv3dequation::POLAR_SPHERICAL);
    auto* sphere = dynamic_cast<mv3dparametricexpression*>(bench.equation.GetExpression(0));
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < SphereSamples; ++i) {
            for (int j = 0; j < SphereSamples; ++j) {
                double xyz[3];
                // Samples 0 to 92 run from -4 to -4 + 4 * 92 = 364 degrees: the 91 samples from 0
                // to 360 and one more on either side.
                sphere->EvaluateX(&xyz[0], -4.0 + 4.0 * i, -4.0 + 4.0 * j);
                sphere->EvaluateY(&xyz[1], -4.0 + 4.0 * i, -4.0 + 4.0 * j);
                sphere->EvaluateZ(&xyz[2], -4.0 + 4.0 * i, -4.0 + 4.0 * j);
                // Every coordinate goes into the sum, so no evaluation can be optimized away.
                sum += xyz[0] + xyz[1] + xyz[2];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SphereSamples * SphereSamples);
    state.SetLabel("r=2, 93 x 93");
}

void BM_SphereBuildMesh(benchmark::State& state) {
    mvbenchequation bench(u"r=2", mv3dequation::POLAR_SPHERICAL);
    mv3dexpression* sphere = bench.equation.GetExpression(0);
    sphere->BuildMesh(bench.device);
    for (auto _ : state) {
        sphere->BuildMesh(bench.device);
        benchmark::DoNotOptimize(sphere->vertexCount);
    }
    // Items are samples here, not cubes. The count comes from SphereSamples and is not read from
    // the mesh, so it must be kept in step with the sampling the equation's options give.
    state.SetItemsProcessed(state.iterations() * SphereSamples * SphereSamples);
    state.SetLabel("r=2, 93 x 93");
}

BENCHMARK(BM_SphereThreeEvaluationsPerSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereBuildMesh)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
