// The exact probabilities of the binomial and Poisson distributions, for
// every n and mean (Boost.Math: no factorials or coefficients that
// overflow), and the Poisson quantile that sampling needs where exp(-mean)
// underflows.
#pragma once

namespace mvdiscreteprobabilities {

// P(X = r) of B(n, p) for 0 < p < 1, n >= 0: exact at whole r (0 past n);
// between whole numbers p^r C(n, trunc r) (1 - p)^(n - r), taken through
// logarithms.
double Binomial(int n, double p, double r);
// P(X = r) of Poi(mean) for mean > 0 and r >= 0: exact at whole r;
// between them mean^r e^-mean / trunc(r)!, through logarithms.
double Poisson(double mean, double r);
// The smallest k whose cumulative probability P(X <= k) reaches u, for
// mean > 0 and 0 <= u < 1.
double PoissonQuantile(double mean, double u);

} // namespace mvdiscreteprobabilities
