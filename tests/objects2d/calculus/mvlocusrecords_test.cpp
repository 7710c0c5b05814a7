// The records of the loci: fresh values, the shape record's corner array,
// and the clipping of line and segment records to the visible rectangle
// (x -6 to 6, y -4 to 4 unless a case says otherwise); and the trace's
// record, whose count of positions must fit in the bytes left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvlocusobject.h"

#include "objects2d/calculus/mvcircledefinition.h"
#include "objects2d/calculus/mvlinedefinition.h"
#include "objects2d/calculus/mvpointdefinition.h"
#include "objects2d/calculus/mvshapedefinition.h"

namespace {

// Checks the loci's plain records directly, with no page or window. Line records are filled by
// hand and clipped, mostly from a table of cases run through one parameterised test, with a
// separate test for a line that only touches a corner. Traces are written to a string and read
// back, once unchanged and once with a forged count. A line record has two independent parts, the
// point with its direction and the segment ends, and clipping for a segment needs both to be
// filled consistently.
TEST(LocusRecords, FreshRecordsAndSet) {
    mvpointdefinition point;
    mvcircledefinition circle;
    mvlinedefinition line;
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
    EXPECT_EQ(circle.centreX, 0.0);
    EXPECT_EQ(circle.centreY, 0.0);
    EXPECT_EQ(circle.radius, 1.0) << "a fresh circle record is the unit circle";
    EXPECT_EQ(line.end2Y, 0.0);
    mvcircledefinition& asCircle = circle;
    // The third number is the radius; the first two go to the centre.
    asCircle.Set(1, 2, 3, 4);
    EXPECT_EQ(circle.radius, 3.0);
    // The first pair is a point of the line and the second its direction.
    line.Set(1, 2, 3, 4);
    EXPECT_EQ(line.pointX, 1.0);
    EXPECT_EQ(line.directionY, 4.0);
    EXPECT_EQ(line.end1X, 0.0) << "the ends are written by the segment loci themselves";
}

TEST(LocusRecords, AShapeRecordTakesANewArrayOnlyForAnotherCount) {
    mvshapedefinition shape;
    EXPECT_EQ(shape.GetPointCount(), 0);
    shape.SetPointCount(3);
    shape.vertices[1] = {2.0, 5.0};
    shape.SetPointCount(3);
    EXPECT_EQ(shape.vertices[1].y, 5.0) << "the same count keeps the corners";
    shape.SetPointCount(4);
    // Fatal, because the next check reads a corner of the new array.
    ASSERT_EQ(shape.GetPointCount(), 4);
    EXPECT_EQ(shape.vertices[1].y, 0.0) << "another count makes a fresh array";
}

// One row of the table. Arrays given as {} are filled with zeros, which suits endless lines
// without ends and misses without a clipped part.
struct clipcase {
    const char* what;
    double point[2];
    double direction[2];
    double ends[4]; // segment ends x1, y1, x2, y2
    // 1 keeps the result within the two ends, 0 treats the record as an endless line.
    int segment;
    double rectangle[4]; // x min, x max, y min, y max
    int result;
    double clipped[4]; // x1, y1, x2, y2 when the result is 1
};

class LineClipping : public ::testing::TestWithParam<clipcase> {};

TEST_P(LineClipping, ClipsToTheRectangle) {
    const clipcase& c = GetParam();
    mvlinedefinition line;
    line.Set(c.point[0], c.point[1], c.direction[0], c.direction[1]);
    // Set leaves the ends alone, so they are written separately.
    line.end1X = c.ends[0];
    line.end1Y = c.ends[1];
    line.end2X = c.ends[2];
    line.end2Y = c.ends[3];
    // 99 lies outside the rectangles used, so a result that was never written cannot pass for a
    // right one.
    double x1 = 99;
    double x2 = 99;
    double y1 = 99;
    double y2 = 99;
    const double* r = c.rectangle;
    // The results are passed as x1, x2, y1, y2, while the table lists them as x1, y1, x2, y2.
    ASSERT_EQ(line.ClipToRectangle(&x1, &x2, &y1, &y2, r[0], r[1], r[2], r[3], c.segment), c.result)
        << c.what;
    // A miss promises nothing about the four results, so they are compared only after a hit.
    if (c.result == 1) {
        EXPECT_NEAR(x1, c.clipped[0], 1e-5) << c.what;
        EXPECT_NEAR(y1, c.clipped[1], 1e-5) << c.what;
        EXPECT_NEAR(x2, c.clipped[2], 1e-5) << c.what;
        EXPECT_NEAR(y2, c.clipped[3], 1e-5) << c.what;
    }
}

constexpr double View[4] = {-6, 6, -4, 4};

// In the segment rows the point is the first end and the direction leads to the second. The first
// row solves 2x + 1 = -4 and 2x + 1 = 4, giving x = -2.5 and 1.5. The last two rows have a side at
// 0, which must count as an ordinary side: y = x - 1 meets y = -4 at x = -3 and y = 0 at x = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineClipping,
    ::testing::Values(
        clipcase{"y = 2x + 1 crosses the bottom, then the top",
                 {0, 1},
                 {1, 2},
                 {},
                 0,
                 {-6, 6, -4, 4},
                 1,
                 {-2.5, -4, 1.5, 4}},
        clipcase{"a level line crosses only the left and right sides",
                 {0, 1},
                 {1, 0},
                 {},
                 0,
                 {-6, 6, -4, 4},
                 1,
                 {-6, 1, 6, 1}},
        clipcase{"a line missing the rectangle", {0, 10}, {1, 0}, {}, 0, {-6, 6, -4, 4}, 0, {}},
        clipcase{"a segment inside comes back unchanged",
                 {1, 1},
                 {1, 1},
                 {1, 1, 2, 2},
                 1,
                 {-6, 6, -4, 4},
                 1,
                 {1, 1, 2, 2}},
        clipcase{"a segment leaving on the right ends there",
                 {0, 0},
                 {10, 0},
                 {0, 0, 10, 0},
                 1,
                 {-6, 6, -4, 4},
                 1,
                 {0, 0, 6, 0}},
        clipcase{"a segment entering from the left starts there",
                 {-10, 0},
                 {10, 0},
                 {-10, 0, 0, 0},
                 1,
                 {-6, 6, -4, 4},
                 1,
                 {-6, 0, 0, 0}},
        clipcase{"a segment across the whole rectangle",
                 {-10, 0},
                 {20, 0},
                 {-10, 0, 10, 0},
                 1,
                 {-6, 6, -4, 4},
                 1,
                 {-6, 0, 6, 0}},
        clipcase{
            "a segment outside whose line crosses", {7, 0}, {3, 0}, {7, 0, 10, 0}, 1, {-6, 6, -4, 4}, 0, {}},
        clipcase{"a rectangle whose top is y = 0", {0, -1}, {1, 1}, {}, 0, {-6, 6, -4, 0}, 1, {-3, -4, 1, 0}},
        clipcase{"a rectangle whose right side is x = 0",
                 {0, 1},
                 {1, 0},
                 {},
                 0,
                 {-6, 0, -4, 4},
                 1,
                 {-6, 1, 0, 1}}));

TEST(LocusRecords, ALineThroughACornerMeetsTwoSidesThere) {
    mvlinedefinition line;
    // The line y = -10 - x touches the rectangle only at (-6, -4), where the left side and the
    // bottom each give a crossing. That still counts as a hit, with both ends equal.
    line.Set(-6, -4, 1, -1);
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
    ASSERT_EQ(line.ClipToRectangle(&x1, &x2, &y1, &y2, View[0], View[1], View[2], View[3], 0), 1);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2) << "the drawn part has no length";
}

// A trace's record body, and a read of one.
std::string TraceBody(const mvlocusobject& trace) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream before the buffer is read, so nothing written can still
        // be held back in it.
        mvmemoryoutstream os(&buffer, false);
        mvlocusobject::Streamer(const_cast<mvlocusobject*>(&trace)).Write(os);
    }
    return buffer.str();
}

int ReadTrace(const std::string& bytes, uint32_t version, mvlocusobject& trace) {
    // The stream is given a buffer of its own, made from a copy of the bytes.
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return mvlocusobject::Streamer(&trace).Read(is, version);
}

TEST(TraceRecord, RoundTripsAndRefusesCountsTheBytesCannotHold) {
    // An empty trace's count is the record's last word but one.
    mvlocusobject empty;
    const std::string written = TraceBody(empty);
    // Made with the constructor meant for reading, so its contents come from the record.
    mvlocusobject copy{streamableInit};
    ASSERT_EQ(ReadTrace(written, 1, copy), PS_OK);
    // Comparing a second writing covers the whole record without naming its fields.
    EXPECT_EQ(TraceBody(copy), written);
    EXPECT_EQ(ReadTrace(written, 2, copy), PS_UNKNOWN_VERSION);
    std::string huge = written;
    // 2^30 positions. Multiplied by a size divisible by four this wraps to 0 in 32 bits, so a
    // check done that way would let it through.
    const uint32_t count = 0x40000000;
    for (int i = 0; i < 4; ++i) {
        // Overwrites the count with its lowest byte first, as 00 00 00 40, and leaves the last
        // four bytes as they were.
        huge[huge.size() - 8 + i] = static_cast<char>(count >> (8 * i));
    }
    mvlocusobject bad{streamableInit};
    EXPECT_LT(ReadTrace(huge, 1, bad), 0);
    // The refused read must not leave positions behind.
    EXPECT_TRUE(bad.GetPositions().empty());
}

} // namespace
