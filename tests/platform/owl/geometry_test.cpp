// Points, sizes and rectangles of the class library: the operations the
// program relies on and their stream form.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/owl/TRect.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

namespace {

// Checks the geometry types by worked values, first their arithmetic and set operations and then
// their stream form. Right and bottom edges are exclusive, which decides the results for width,
// touching and emptiness. The stream tests write through an opstream into a string buffer and read
// the same buffer back through an ipstream, whose result() tells whether the data sufficed.
TEST(OwlGeometry, RectangleMeasuresAndMoves) {
    TRect rect(10, 20, 50, 80);
    EXPECT_EQ(rect.Width(), 40);
    EXPECT_EQ(rect.Height(), 60);
    EXPECT_EQ(rect.Size(), TSize(40, 60));
    EXPECT_EQ(rect.Center(), TPoint(30, 50));
    EXPECT_EQ(rect.OffsetBy(-10, 5), TRect(0, 25, 40, 85));
    EXPECT_EQ(rect, TRect(10, 20, 50, 80)) << "OffsetBy leaves the rectangle alone";
    // Both calls change the rectangle and chain: Offset gives (11, 21, 51, 81), then Inflate moves
    // each side outward, by 1 across and 2 down.
    rect.Offset(1, 1).Inflate(1, 2);
    EXPECT_EQ(rect, TRect(10, 19, 52, 83));
    EXPECT_EQ(rect.MoveTo(0, 0), TRect(0, 0, 42, 64));
    EXPECT_EQ(TRect(TPoint(5, 5), TSize(10, 2)), TRect(5, 5, 15, 7));
}

TEST(OwlGeometry, NormalizedOrdersTheCorners) {
    EXPECT_EQ(TRect(10, 80, 5, 20).Normalized(), TRect(5, 20, 10, 80));
    TRect reversed(3, 3, 1, 1);
    reversed.Normalize();
    EXPECT_EQ(reversed, TRect(1, 1, 3, 3));
    EXPECT_FALSE(reversed.IsEmpty());
    // Reversed corners count as empty, so a rectangle dragged backwards needs Normalize before it
    // is tested or combined.
    EXPECT_TRUE(TRect(3, 3, 1, 1).IsEmpty());
    EXPECT_TRUE(TRect(0, 0, 0, 5).IsEmpty());
}

TEST(OwlGeometry, IntersectionUnionAndContainment) {
    const TRect a(0, 0, 10, 10);
    const TRect b(5, 5, 20, 20);
    const TRect apart(30, 30, 40, 40);
    EXPECT_EQ(a & b, TRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, TRect(0, 0, 20, 20));
    EXPECT_EQ(a & apart, TRect()) << "no overlap gives the null rectangle";
    EXPECT_TRUE((a & apart).IsNull());
    EXPECT_EQ(TRect() | b, b) << "an empty rectangle adds nothing to a union";
    EXPECT_TRUE(a.Touches(b));
    EXPECT_FALSE(a.Touches(TRect(10, 0, 20, 10))) << "sharing only an edge is not touching";
    // Sharing the right and bottom edges still counts as contained.
    EXPECT_TRUE(a.Contains(TRect(2, 2, 10, 10)));
    EXPECT_FALSE(a.Contains(b));
}

TEST(OwlGeometry, PointArithmetic) {
    TPoint point(3, 4);
    EXPECT_EQ(point + TPoint(1, 1), TPoint(4, 5));
    EXPECT_EQ(point - TPoint(5, 5), TPoint(-2, -1));
    EXPECT_EQ(-point, TPoint(-3, -4));
    EXPECT_EQ(point.OffsetBy(1, 2), TPoint(4, 6));
    point += TPoint(10, 10);
    EXPECT_EQ(point, TPoint(13, 14));
    EXPECT_EQ(TSize(2, 3) + TSize(1, 1), TSize(3, 4));
}

TEST(OwlGeometry, StreamFormIsSignedWordsInOrder) {
    std::stringbuf buffer;
    {
        opstream out(&buffer);
        out << TRect(-1, 2, 300, -400) << TPoint(-5, 6) << TSize(7, -8);
    }
    const std::string bytes = buffer.str();
    // Eight values of four bytes each: four for the rectangle, two for the point and two for the
    // size.
    ASSERT_EQ(bytes.size(), 32u);
    // Little-endian words: the rectangle's left is -1.
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\xFF'));
    // Byte 8 starts the third value, right. 300 is 0x12C, so its low byte, 0x2C, comes first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 300 & 0xFF);

    ipstream in(&buffer);
    TRect rect;
    TPoint point;
    TSize size;
    in >> rect >> point >> size;
    EXPECT_EQ(in.result(), PS_OK);
    EXPECT_EQ(rect, TRect(-1, 2, 300, -400));
    EXPECT_EQ(point, TPoint(-5, 6));
    EXPECT_EQ(size, TSize(7, -8));
}

TEST(OwlGeometry, TruncatedRectangleReadsZerosAndFails) {
    std::stringbuf buffer;
    {
        opstream out(&buffer);
        // Only the first of the rectangle's four values is written.
        out.writeWord32(7);
    }
    ipstream in(&buffer);
    // Starting from ones shows that the missing bottom is set to zero rather than left as it was.
    TRect rect(1, 1, 1, 1);
    in >> rect;
    EXPECT_NE(in.result(), PS_OK);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.bottom, 0);
}

} // namespace
