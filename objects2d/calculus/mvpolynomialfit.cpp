/*
 * Fits a polynomial by least squares, solving the normal equations by elimination. The constructor
 * limits the degree to what the points can determine, then lowers it until Solve succeeds, and
 * last drops leading coefficients that are exactly zero. Solve replaces the stored coefficients
 * only when the whole solution is finite.
 */
#include "objects2d/calculus/mvpolynomialfit.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// x^k, with x^0 = 1 and 0^k = 0.
double Power(double x, int k) {
    if (k == 0) {
        return 1.0;
    }
    return x == 0.0 ? 0.0 : std::pow(x, k);
}

// Values are compared exactly, each with those before it, so x values 1, 1, 2 count as two.
int DistinctXCount(const std::vector<std::pair<double, double>>& pairs) {
    int distinct = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) {
            seen = pairs[j].first == pairs[i].first;
        }
        distinct += seen ? 0 : 1;
    }
    return distinct;
}

} // namespace

mvpolynomialfit::mvpolynomialfit(int asked, const std::vector<std::pair<double, double>>& pairs)
    : degree(asked), coefficients(0) {
    const int distinct = DistinctXCount(pairs);
    // Points at n distinct x determine at most degree n - 1; asking for 3 with x values 1, 1, 2
    // gives 1. Without points the degree becomes -1 and the loop below does not run.
    if (degree >= distinct - 1) {
        degree = distinct - 1;
    }
    for (; degree >= 0; --degree) {
        if (Solve(degree, pairs)) {
            fitted_ = true;
            break;
        }
    }
    if (!fitted_) {
        // Degree 0 does not mean a constant was fitted here: the coefficients are empty and
        // fitted_ stays false.
        degree = 0;
        coefficients = mvnumericvector(0);
        return;
    }
    // Only the degree shrinks; the vector keeps its length.
    while (degree > 0 && *coefficients.At(degree) == 0.0) {
        --degree;
    }
}

bool mvpolynomialfit::Solve(int d, const std::vector<std::pair<double, double>>& pairs) {
    const int m = d + 1;
    std::vector<double> matrix(static_cast<size_t>(m * m), 0.0);
    std::vector<double> rhs(static_cast<size_t>(m), 0.0);
    const auto at = [&](int row, int col) -> double& { return matrix[static_cast<size_t>(row * m + col)]; };
    // Row p sums x^(p + j) on the left and x^p * y on the right. Points (0, 1) and (1, 3) at
    // degree 1 give rows 2, 1 | 4 and 1, 1 | 3, hence 1 + 2x.
    for (const auto& [x, y] : pairs) {
        for (int p = 0; p <= d; ++p) {
            rhs[static_cast<size_t>(p)] += Power(x, p) * y;
            for (int j = 0; j <= d; ++j) {
                at(p, j) += Power(x, p + j);
            }
        }
    }
    double scale = 0.0;
    for (double entry : matrix) {
        scale = std::fmax(scale, std::fabs(entry));
    }
    // A pivot at or below this is rounding noise beside the largest entry.
    const double negligible = scale * m * DBL_EPSILON;
    for (int a = 0; a < m; ++a) {
        int pivot = a;
        for (int b = a + 1; b < m; ++b) {
            if (std::fabs(at(b, a)) > std::fabs(at(pivot, a))) {
                pivot = b;
            }
        }
        // Written as a negation so that a pivot that is not a number is rejected too.
        if (!(std::fabs(at(pivot, a)) > negligible)) {
            return false;
        }
        // Columns before a are already eliminated and are not read again, so the swap starts at a.
        for (int c = a; c < m; ++c) {
            std::swap(at(a, c), at(pivot, c));
        }
        std::swap(rhs[static_cast<size_t>(a)], rhs[static_cast<size_t>(pivot)]);
        for (int j = a + 1; j < m; ++j) {
            const double f = at(j, a) / at(a, a);
            for (int c = a; c < m; ++c) {
                at(j, c) -= f * at(a, c);
            }
            rhs[static_cast<size_t>(j)] -= f * rhs[static_cast<size_t>(a)];
        }
    }
    mvnumericvector solution(m);
    // Back substitution runs from the highest power down, as each row needs the coefficients after
    // it.
    for (int r = m - 1; r >= 0; --r) {
        double sum = rhs[static_cast<size_t>(r)];
        for (int i = r + 1; i < m; ++i) {
            sum -= at(r, i) * *solution.At(i);
        }
        *solution.At(r) = sum / at(r, r);
        // An overflow fails this degree, and the constructor goes on to the next lower one.
        if (!std::isfinite(*solution.At(r))) {
            return false;
        }
    }
    coefficients = solution;
    return true;
}
