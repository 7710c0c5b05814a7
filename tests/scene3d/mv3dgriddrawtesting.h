// Shared by the older 3D page's tests: the logical point in the middle of
// the sample surface's cell nearest the eye. That cell is drawn last, so
// nothing covers its middle but its own fill.
#pragma once

#include <array>
#include <utility>

#include "objects3d/equations/SurfaceMeshGrid.h"
#include "platform/owl/TPoint.h"
#include "scene3d/mv3dgrid.h"

inline TPoint NearestCellMiddle(const mv3dgrid& grid) {
    const SurfaceMeshGrid* mesh = grid.GetSampleSurface();
    if (mesh == nullptr) {
        return TPoint(0, 0);
    }
    const auto corners = [](int row, int column) {
        return std::array<std::pair<int, int>, 4>{
            {{row, column}, {row + 1, column}, {row + 1, column + 1}, {row, column + 1}}};
    };
    std::pair<int, int> best{0, 0};
    double nearest = 1e300;
    for (int row = 0; row + 1 < mesh->GetRows(); ++row) {
        for (int column = 0; column + 1 < mesh->GetColumns(); ++column) {
            double depth = 0;
            for (const auto& [r, c] : corners(row, column)) {
                const SurfaceMeshGrid::Vertex& v = mesh->VertexAt(r, c);
                depth += grid.EyeDistance(v.x, v.y, v.z) / 4;
            }
            if (depth < nearest) {
                nearest = depth;
                best = {row, column};
            }
        }
    }
    double x = 0, y = 0;
    for (const auto& [r, c] : corners(best.first, best.second)) {
        const SurfaceMeshGrid::Vertex& v = mesh->VertexAt(r, c);
        int sx = 0, sy = 0;
        grid.WorldToScreen(v.x, v.y, v.z, &sx, &sy);
        x += sx / 4.0;
        y += sy / 4.0;
    }
    return TPoint(static_cast<int>(x), static_cast<int>(y));
}
