#include "statistics/data/mvstatisticsaxischisquared.h"

namespace {

constexpr double PoolingThreshold = 5.0;

// One pass in the given direction (step +1 or -1), starting at first.
void PoolPass(std::vector<mvchisquaredrow>& rows, int first, int step) {
    const int count = static_cast<int>(rows.size());
    double observed = 0.0;
    double expected = 0.0;
    int open = -1;
    for (int i = first; i >= 0 && i < count; i += step) {
        mvchisquaredrow& row = rows[static_cast<size_t>(i)];
        if (!row.IsValid()) {
            continue;
        }
        observed += row.observed;
        expected += row.expected;
        if (observed < PoolingThreshold || expected < PoolingThreshold) {
            if (open < 0) {
                open = i;
            }
            continue;
        }
        if (open >= 0) {
            mvchisquaredrow& carrier = rows[static_cast<size_t>(step > 0 ? open : i)];
            carrier.observed = observed;
            carrier.expected = expected;
            carrier.observedStatus = 0;
            carrier.expectedStatus = 0;
            // Forwards the carrier is the group's first row, backwards its
            // last: the rows after it (in the pass's order) are pooled.
            const int low = step > 0 ? open + 1 : i + 1;
            const int high = step > 0 ? i : open;
            for (int j = low; j <= high; ++j) {
                rows[static_cast<size_t>(j)].observedStatus = mvchisquaredrow::Pooled;
                rows[static_cast<size_t>(j)].expectedStatus = mvchisquaredrow::Pooled;
            }
        }
        observed = 0.0;
        expected = 0.0;
        open = -1;
    }
}

} // namespace

void PoolChiSquaredRows(std::vector<mvchisquaredrow>& rows) {
    PoolPass(rows, 0, 1);
    PoolPass(rows, static_cast<int>(rows.size()) - 1, -1);
}
