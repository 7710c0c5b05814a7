// One pick ray against the 80,000 triangles of a 200 by 200 cell surface
// mesh, with the 3D objects' ray and triangle test, beside GLM's
// glm::intersectRayTriangle on the same triangles, its peer. Each run walks
// every triangle and keeps the nearest hit, as a pick does.
#define GLM_ENABLE_EXPERIMENTAL
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtx/intersect.hpp>

#include "scene3d/mv3daxisobject.h"

namespace {

constexpr int Cells = 200;

// z = sin(2x) cos(2y) / 2 over [-1, 1]^2, two triangles a cell, wound so
// that they face a ray coming down from above.
const std::vector<D3DXVECTOR3>& Triangles() {
    static const std::vector<D3DXVECTOR3> triangles = [] {
        auto at = [](int row, int column) {
            const float x = -1.0f + 2.0f * static_cast<float>(column) / Cells;
            const float y = -1.0f + 2.0f * static_cast<float>(row) / Cells;
            return D3DXVECTOR3(x, y, 0.5f * std::sin(2 * x) * std::cos(2 * y));
        };
        std::vector<D3DXVECTOR3> corners;
        for (int row = 0; row < Cells; ++row) {
            for (int column = 0; column < Cells; ++column) {
                const D3DXVECTOR3 a = at(row, column), b = at(row, column + 1), c = at(row + 1, column),
                                  d = at(row + 1, column + 1);
                for (const D3DXVECTOR3& corner : {a, b, c, b, d, c}) {
                    corners.push_back(corner);
                }
            }
        }
        return corners;
    }();
    return triangles;
}

const D3DXVECTOR3 Origin(0.3f, -0.2f, 3.0f);
const D3DXVECTOR3 Direction(0.01f, 0.02f, -1.0f);

void BM_IntersectRayTriangle(benchmark::State& state) {
    const std::vector<D3DXVECTOR3>& corners = Triangles();
    for (auto _ : state) {
        double nearest = -1.0;
        for (size_t index = 0; index < corners.size(); index += 3) {
            double distance = 0;
            if (mv3daxisobject::IntersectRayTriangle(&Origin, &Direction, &corners[index],
                                                     &corners[index + 1], &corners[index + 2], &distance) &&
                (nearest < 0 || distance < nearest)) {
                nearest = distance;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corners.size() / 3));
}
BENCHMARK(BM_IntersectRayTriangle);

void BM_GlmIntersectRayTriangle(benchmark::State& state) {
    const std::vector<D3DXVECTOR3>& corners = Triangles();
    const glm::vec3 origin(Origin.x, Origin.y, Origin.z);
    const glm::vec3 direction(Direction.x, Direction.y, Direction.z);
    for (auto _ : state) {
        double nearest = -1.0;
        for (size_t index = 0; index < corners.size(); index += 3) {
            const glm::vec3 a(corners[index].x, corners[index].y, corners[index].z);
            const glm::vec3 b(corners[index + 1].x, corners[index + 1].y, corners[index + 1].z);
            const glm::vec3 c(corners[index + 2].x, corners[index + 2].y, corners[index + 2].z);
            glm::vec2 barycentric;
            float distance = 0;
            if (glm::intersectRayTriangle(origin, direction, a, b, c, barycentric, distance) &&
                (nearest < 0 || distance < nearest)) {
                nearest = distance;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corners.size() / 3));
}
BENCHMARK(BM_GlmIntersectRayTriangle);

} // namespace

BENCHMARK_MAIN();
