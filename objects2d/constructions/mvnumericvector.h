// mvnumericvector: a vector of doubles of fixed length, the work array of
// least-squares fits (the normal equations' right-hand side and solution).
// Copies are deep.
#pragma once

#include <cstddef>
#include <vector>

class mvnumericvector {
public:
    // n zeros (none for n below 1).
    explicit mvnumericvector(int n);

    int GetCount() const { return static_cast<int>(values_.size()); }
    // The address of element i, or null when i lies outside the vector.
    double* At(int i) { return IsIndex(i) ? &values_[static_cast<size_t>(i)] : nullptr; }
    const double* At(int i) const { return IsIndex(i) ? &values_[static_cast<size_t>(i)] : nullptr; }

private:
    bool IsIndex(int i) const { return i >= 0 && static_cast<size_t>(i) < values_.size(); }

    std::vector<double> values_;
};
