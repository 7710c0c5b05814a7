// The pooling of a chi-squared table's rows: neighbouring classes are
// joined until both their observed and their expected frequencies reach 5,
// first from the lowest class upwards, then from the highest downwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct mvchisquaredrow {
    // The status a row gets when it was pooled into another.
    static constexpr int32_t Pooled = -4;

    double observed = 0.0;
    double expected = 0.0;
    int32_t observedStatus = 0; // 0 or more: valid
    int32_t expectedStatus = 0;

    bool IsValid() const { return observedStatus >= 0 && expectedStatus >= 0; }
};

// A group of rows reaching 5 is carried by its first row (forwards) or its
// last (backwards); the others are marked Pooled. A row that reaches 5
// alone keeps its values; rows of a group still open at the end stay.
void PoolChiSquaredRows(std::vector<mvchisquaredrow>& rows);
