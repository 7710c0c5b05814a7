// mvpolynomialfit: the least-squares polynomial through n points, made for
// one recalculation of a best-fit polynomial. The degree asked for is
// lowered to the number of distinct x values less one (points on one
// vertical line give the mean of y); the normal equations are solved by
// Gaussian elimination with partial pivoting. Equations that are singular
// for their scale (a pivot negligible beside the largest entry) or that
// give a coefficient that is not finite are fitted at the next lower
// degree instead, so a fit never holds infinities or NaN; a leading
// coefficient of exactly 0 lowers the degree too.
#pragma once

#include <utility>
#include <vector>

#include "objects2d/constructions/mvnumericvector.h"

class mvpolynomialfit {
public:
    // Fits the pairs (x, y) at most at the degree asked for.
    mvpolynomialfit(int degree, const std::vector<std::pair<double, double>>& pairs);

    // Whether a polynomial was fitted (not without pairs, nor when even the
    // mean of y is not finite).
    bool IsFitted() const { return fitted_; }
    // The degree fitted.
    int degree;
    // Coefficient i of x^i, for i from 0 to the degree.
    mvnumericvector coefficients;

private:
    // The solution at degree d, or nothing when the equations are singular
    // for their scale or the solution is not finite.
    bool Solve(int d, const std::vector<std::pair<double, double>>& pairs);

    bool fitted_ = false;
};
