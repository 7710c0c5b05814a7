/*
 * Builds small matrices and computes their determinants, directly up to order 3 and by recursion
 * over minors above that. Input comes column by column but is kept row by row, so code touching
 * values_ directly must use the row order of Get and Set.
 */
#include "objects2d/constructions/mvmatrix.h"

#include <algorithm>
#include <limits>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvmatrix::mvmatrix(const double* values, int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)),
      values_(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0.0) {
    // values_ is already filled with zeros at this point.
    if (values == nullptr) {
        return;
    }
    for (int col = 0; col < cols_; ++col) {
        for (int row = 0; row < rows_; ++row) {
            // In a 2 x 3 matrix, element (1, 0) is read from values[1] and stored at index 1 * 3 +
            // 0 = 3.
            Set(row, col, values[row + col * rows_]);
        }
    }
}

// A list of the wrong length is passed on as null, since the copying loop would otherwise read
// past its end.
mvmatrix::mvmatrix(std::initializer_list<double> values, int rows, int cols)
    : mvmatrix(rows > 0 && cols > 0 && values.size() == static_cast<size_t>(rows) * static_cast<size_t>(cols)
                   ? values.begin()
                   : nullptr,
               rows, cols) {}

mvmatrix::mvmatrix(StreamableInit) : mvobject(streamableInit) {}

// New operations

double mvmatrix::Determinant() const {
    if (rows_ != cols_ || rows_ < 1 || rows_ > MaxDeterminantOrder) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto m = [this](int row, int col) { return Get(row, col); };
    switch (rows_) {
    case 1:
        return m(0, 0);
    case 2:
        return m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
    case 3:
        return m(0, 0) * (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) -
               m(0, 1) * (m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) +
               m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1));
    // Orders 4 and 5 arrive here. Order 5 needs five minors of order 4, each needing four of order
    // 3, so 20 direct formulas end the recursion.
    default: {
        double sum = 0.0;
        double sign = 1.0;
        for (int col = 0; col < cols_; ++col) {
            sum += sign * m(0, col) * FirstRowMinor(col).Determinant();
            sign = -sign;
        }
        return sum;
    }
    }
}

// Helpers

mvmatrix mvmatrix::FirstRowMinor(int struck) const {
    mvmatrix minor(nullptr, rows_ - 1, cols_ - 1);
    for (int row = 1; row < rows_; ++row) {
        // Counts the kept columns: with column 1 of four struck, columns 0, 2 and 3 land in 0, 1
        // and 2.
        int to = 0;
        for (int col = 0; col < cols_; ++col) {
            if (col != struck) {
                minor.Set(row - 1, to++, Get(row, col));
            }
        }
    }
    return minor;
}

// Persistence
//
// Record, version 1: the mvobject part (word32 1) and nothing else; every
// user builds its matrix, takes the determinant and drops it.

void mvmatrix::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mvmatrix::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    // No elements follow, so a matrix read into an empty object stays 0 x 0 and its determinant is
    // NaN.
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvmatrix);
