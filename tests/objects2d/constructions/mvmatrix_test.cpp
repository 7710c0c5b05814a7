// The numeric work classes of the constructions: the matrix with its
// determinant and record, and the work arrays of least-squares fits.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvmatrix.h"
#include "objects2d/constructions/mvnumericvector.h"
#include "objects2d/constructions/mvsquarematrix.h"

namespace {

// Checks the results, bounds and memory layout of three small numeric classes. Matrices are built
// from a flat list with row and column counts, asked for determinants, and one is sent through a
// memory stream and back. The work arrays are written through the pointers that At returns. The
// two matrix classes order their cells differently: a list fills mvmatrix by columns, while
// mvsquarematrix lies in memory by rows.
TEST(Matrix, ValuesArriveColumnByColumn) {
    const mvmatrix m({1, 2, 3, 4, 5, 6}, 2, 3);
    EXPECT_EQ(m.GetRowCount(), 2);
    EXPECT_EQ(m.GetColumnCount(), 3);
    EXPECT_EQ(m.Get(0, 0), 1);
    EXPECT_EQ(m.Get(1, 0), 2);
    // Entry (row, column) is list item row + column * rows: (0, 1) is item 0 + 1 * 2 = 2, the
    // value 3.
    EXPECT_EQ(m.Get(0, 1), 3);
    EXPECT_EQ(m.Get(1, 2), 6);
}

TEST(Matrix, DeterminantsOfOrdersOneToFive) {
    struct mvcase {
        const char* name;
        // Aggregate initialisation keeps each list's backing array alive as long as cases itself;
        // a list assigned afterwards would dangle.
        std::initializer_list<double> columns;
        int order;
        double determinant;
    };
    const mvcase cases[] = {
        {"order 1", {-7}, 1, -7},
        {"order 2: columns (1, 2) and (3, 4)", {1, 2, 3, 4}, 2, -2},
        {"order 3", {2, 0, 1, -1, 3, 2, 4, 1, 5}, 3, 2 * (15 - 2) + 1 * (0 - 1) + 4 * (0 - 3)},
        {"order 3, singular", {1, 2, 3, 2, 4, 6, 7, 8, 9}, 3, 0},
        // Vandermonde matrices: the product of the differences of the nodes.
        {"order 4, nodes 1 2 3 5",
         {1, 1, 1, 1, 1, 2, 3, 5, 1, 4, 9, 25, 1, 8, 27, 125},
         4,
         1 * 2 * 4 * 1 * 3 * 2},
        {"order 5, nodes 0 1 2 3 4",
         {1, 1, 1, 1, 1, 0, 1, 2, 3, 4, 0, 1, 4, 9, 16, 0, 1, 8, 27, 64, 0, 1, 16, 81, 256},
         5,
         1 * 2 * 3 * 4 * 1 * 2 * 3 * 1 * 2 * 1},
        {"order 5, two rows swapped changes the sign",
         {1, 1, 1, 1, 1, 1, 0, 2, 3, 4, 1, 0, 4, 9, 16, 1, 0, 8, 27, 64, 1, 0, 16, 81, 256},
         5,
         -288},
    };
    for (const mvcase& c : cases) {
        const mvmatrix m(c.columns, c.order, c.order);
        EXPECT_DOUBLE_EQ(m.Determinant(), c.determinant) << c.name;
    }
}

TEST(Matrix, NoDeterminantWithoutASquareOfOrderOneToFive) {
    EXPECT_TRUE(std::isnan(mvmatrix({1, 2, 3, 4, 5, 6}, 2, 3).Determinant()));
    EXPECT_TRUE(std::isnan(mvmatrix(nullptr, 6, 6).Determinant()));
    EXPECT_TRUE(std::isnan(mvmatrix(nullptr, 0, 0).Determinant()));
    // A list of the wrong length gives zeros.
    EXPECT_EQ(mvmatrix({1, 2, 3}, 2, 2).Determinant(), 0);
}

TEST(Matrix, RecordHoldsTheBasePartOnly) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, mvmatrix({1, 2, 3, 4}, 2, 2)), PS_OK);
    }
    mvmemoryinstream is(&buffer, false);
    mvmatrix read(streamableInit);
    EXPECT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    // Reading reports success, yet the 2 by 2 size does not come back.
    EXPECT_EQ(read.GetRowCount(), 0);
}

TEST(WorkArrays, ZeroedAndAddressedRowByRow) {
    mvnumericvector vector(3);
    ASSERT_EQ(vector.GetCount(), 3);
    *vector.At(2) = 5;
    // Copied between two writes to the same cell: a copy sharing its array would show 6 below
    // instead of 5.
    const mvnumericvector copy = vector;
    *vector.At(2) = 6;
    EXPECT_EQ(*copy.At(2), 5); // deep
    EXPECT_EQ(*copy.At(0), 0);
    EXPECT_EQ(vector.At(3), nullptr);
    EXPECT_EQ(vector.At(-1), nullptr);

    mvsquarematrix matrix(3);
    *matrix.At(1, 2) = 7;
    EXPECT_EQ(matrix.At(1, 2) - matrix.At(0, 0), 2 + 1 * 3); // col + row * n
    // The mirrored cell, at offset 1 + 2 * 3 = 7 instead of 5, is untouched, so swapping the
    // arguments matters.
    EXPECT_EQ(*matrix.At(2, 1), 0);
    EXPECT_EQ(matrix.At(3, 0), nullptr);
    EXPECT_EQ(mvsquarematrix(-2).GetOrder(), 0);
}

} // namespace
