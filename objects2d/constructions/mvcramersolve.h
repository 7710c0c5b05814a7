// Small linear systems solved by Cramer's rule with mvmatrix determinants,
// as the curves laid through points (quadratics, cubics) solve theirs:
// each unknown is the determinant with its column replaced by the
// right-hand sides over the determinant of the coefficients. A determinant
// of exactly 0 means no solution.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "objects2d/constructions/mvmatrix.h"

// equations[r] holds the coefficients of row r, then its right-hand side.
template <size_t N>
std::optional<std::array<double, N>>
SolveByCramer(const std::array<std::array<double, N + 1>, N>& equations) {
    constexpr int n = static_cast<int>(N);
    // Column by column, the optional column replaced by the right-hand sides.
    const auto determinant = [&](int replaced) {
        std::array<double, N * N> values{};
        for (size_t c = 0; c < N; ++c) {
            for (size_t r = 0; r < N; ++r) {
                values[r + c * N] = static_cast<int>(c) == replaced ? equations[r][N] : equations[r][c];
            }
        }
        return mvmatrix(values.data(), n, n).Determinant();
    };
    const double d = determinant(-1);
    if (d == 0.0) {
        return std::nullopt;
    }
    std::array<double, N> solution{};
    for (int j = 0; j < n; ++j) {
        solution[static_cast<size_t>(j)] = determinant(j) / d;
    }
    return solution;
}
