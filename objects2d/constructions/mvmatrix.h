// mvmatrix: a dense matrix of doubles with a determinant, made for one
// calculation and dropped: the constructions that solve a small linear
// system by Cramer's rule (circles and centres through three points, conics
// through five, quadratics and cubics through points, 3D planes and solids)
// build one matrix per determinant they need.
//
// The values arrive column by column, as those callers lay out their
// systems: element (row r, column c) is values[r + c * rows].
//
// The determinant is defined for square matrices of order 1 to 5: order 2
// and 3 by their formulas, 4 and 5 by expansion along the first row over
// minors of one order less, the order of operations the stored pages'
// results were computed with. Any other shape has no determinant (NaN).
//
// The elements are never stored: the record holds the mvobject part only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/mvobject.h"

class mvmatrix : public mvobject {
public:
    // The largest order Determinant answers.
    static constexpr int MaxDeterminantOrder = 5;

    // A rows x cols matrix of the values given column by column; a null
    // values pointer gives zeros. Negative sizes count as 0.
    mvmatrix(const double* values, int rows, int cols);
    // The same, from a list of rows * cols values (zeros when the count
    // differs).
    mvmatrix(std::initializer_list<double> values, int rows, int cols);
    // For reading: an empty 0 x 0 matrix.
    explicit mvmatrix(StreamableInit);
    ~mvmatrix() override = default;

    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return cols_; }
    // Element (row, col); both must lie inside the matrix.
    double Get(int row, int col) const { return values_[static_cast<size_t>(row * cols_ + col)]; }
    void Set(int row, int col, double value) { values_[static_cast<size_t>(row * cols_ + col)] = value; }

    // The determinant of a square matrix of order 1 to 5; NaN otherwise.
    double Determinant() const;

    DECLARE_STREAMER(mvmatrix, 1);

private:
    // The square matrix left when the first row and column col are struck out.
    mvmatrix FirstRowMinor(int col) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<double> values_; // row by row
};
