// mvsquarematrix: an n x n matrix of doubles stored row by row, the work
// array of least-squares fits (the normal equations' matrix, which the fit
// solves in place). Copies are deep.
#pragma once

#include <cstddef>
#include <vector>

class mvsquarematrix {
public:
    // An n x n matrix of zeros (empty for n below 1).
    explicit mvsquarematrix(int n);

    int GetOrder() const { return order_; }
    // The address of element (row, col), that is of entry col + row * n of
    // the row-major array; null when either lies outside the matrix.
    double* At(int row, int col) { return IsCell(row, col) ? &values_[Index(row, col)] : nullptr; }
    const double* At(int row, int col) const {
        return IsCell(row, col) ? &values_[Index(row, col)] : nullptr;
    }

private:
    bool IsCell(int row, int col) const { return row >= 0 && row < order_ && col >= 0 && col < order_; }
    size_t Index(int row, int col) const { return static_cast<size_t>(col + row * order_); }

    int order_;
    std::vector<double> values_;
};
