// Shared by the tests of the probability distributions and their
// calculations: a page grid over a white window (x from -1 to 11, y from
// -0.05 to 0.3 until a test lays out others), distributions attached to it,
// and a chi-squared test of a distribution's random values against its
// exact probabilities.
#pragma once

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/mvstringlocale.h"
#include "platform/win/locale.h"
#include "platform/win/random.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

class mvdistributiontest : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        LayOut(grid, -1, 11, -0.05, 0.3);
    }

    template <class Distribution> Distribution& Attach(Distribution& distribution) {
        distribution.SetAxis(&grid);
        distribution.Recalculate();
        return distribution;
    }

    static mvstring Separator() { return GetListSeparator(LOCALE_USER_DEFAULT); }

    // The statistic of count random values, after srand(seed), against
    // probability(k) over the values seen, the bins of expected count below
    // 5 merged into their neighbours; true when it stays below the 0.1 %
    // critical value of its degrees of freedom.
    static ::testing::AssertionResult PassesChiSquared(mvdistributionbaseobject& distribution,
                                                       const std::function<double(int)>& probability,
                                                       int first, int last, unsigned seed = 12345,
                                                       int count = 100000) {
        mvsrand(seed);
        std::map<int, int> observed;
        for (int i = 0; i < count; ++i) {
            const double value = distribution.GetRandomValue();
            if (value != static_cast<int>(value) || value < first || value > last) {
                return ::testing::AssertionFailure()
                       << "value " << value << " outside " << first << ".." << last;
            }
            ++observed[static_cast<int>(value)];
        }
        // (expected, observed) per bin; a short last bin joins the one before.
        std::vector<std::pair<double, double>> binned{{0.0, 0.0}};
        for (int k = first; k <= last; ++k) {
            if (binned.back().first >= 5.0) {
                binned.push_back({0.0, 0.0});
            }
            binned.back().first += count * probability(k);
            binned.back().second += observed[k];
        }
        if (binned.size() > 1 && binned.back().first < 5.0) {
            binned[binned.size() - 2].first += binned.back().first;
            binned[binned.size() - 2].second += binned.back().second;
            binned.pop_back();
        }
        double statistic = 0.0;
        for (const auto& [expected, seen] : binned) {
            statistic += (seen - expected) * (seen - expected) / expected;
        }
        const int bins = static_cast<int>(binned.size());
        const double critical = boost::math::quantile(boost::math::chi_squared(bins - 1), 0.999);
        if (statistic < critical) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "chi-squared " << statistic << " over " << bins - 1
                                             << " degrees of freedom reaches " << critical;
    }

    mvgrid grid;
};
