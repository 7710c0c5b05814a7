/*
 * Takes two routes to a probability: whole r goes to Boost.Math, while r between whole numbers is
 * worked out as a sum of logarithms that is raised once at the end.
 */
#include "statistics/distributions/mvdiscreteprobabilities.h"

#include <cmath>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/poisson.hpp>

namespace {

// Errors come back as values (NaN, infinity), never as exceptions: the
// callers check their arguments first.
using quietpolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::discrete_quantile<boost::math::policies::integer_round_up>>;

bool IsWhole(double r) {
    return std::trunc(r) == r;
}

} // namespace

namespace mvdiscreteprobabilities {

double Binomial(int n, double p, double r) {
    // Also keeps n - k from going negative in the lgamma call below.
    if (r > n) {
        return 0.0;
    }
    if (IsWhole(r)) {
        return boost::math::pdf(boost::math::binomial_distribution<double, quietpolicy>(n, p), r);
    }
    const double k = std::trunc(r);
    // lgamma(m + 1) is the logarithm of m!, so n = 4 and r = 2.5 give k = 2 and the logarithm of
    // 6.
    const double logCoefficient = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
    // log1p keeps the digits of a very small p that 1 - p would round away.
    return std::exp(logCoefficient + r * std::log(p) + (n - r) * std::log1p(-p));
}

double Poisson(double mean, double r) {
    if (IsWhole(r)) {
        return boost::math::pdf(boost::math::poisson_distribution<double, quietpolicy>(mean), r);
    }
    return std::exp(r * std::log(mean) - mean - std::lgamma(std::trunc(r) + 1.0));
}

double PoissonQuantile(double mean, double u) {
    return boost::math::quantile(boost::math::poisson_distribution<double, quietpolicy>(mean), u);
}

} // namespace mvdiscreteprobabilities
