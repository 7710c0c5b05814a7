// The straight-line base: the driving axis, clipping to the axes box, the
// direction mask and the record.
#include "objects3d/lines/mv3dstraightlinebaseobject.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// One row of the driving-axis test: a direction, the axis set before Recalculate and the axis
// expected after it. Axes are coded as bits: 1 for x, 2 for y, 4 for z.
struct mvaxiscase {
    double dx, dy, dz;
    int32_t before, after;
};

// A failed write is recorded by EXPECT and whatever bytes came out are still returned; ASSERT
// can't be used in a function that returns a value.
std::string Write(const TStreamableBase& object) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    EXPECT_EQ(os.writeObject(object), PS_OK);
    return buffer.str();
}

} // namespace

TEST(StraightLineBase, NewLineHasItsDefaults) {
    mv3dstraightlinebaseobject line;
    double values[6];
    line.GetPointAndComponents(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    EXPECT_EQ(std::vector<double>(values, values + 6), std::vector<double>({0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(line.GetDrivingAxis(), 1);
    EXPECT_EQ(line.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE, mvaxisobject::FLAG_STRAIGHT_LINE);
    EXPECT_EQ(line.GetTypeId(), 506);
    EXPECT_EQ(line.GetName(), u"Straight Line Base");
    EXPECT_EQ(line.PickDistance(nullptr, nullptr), -1.0) << "no mesh, no hit";
}

// The axis moves when the direction has no component along it. The rows agree with stepping x to y
// to z and back to x until a component is found: (2, 0, 3) from y goes to z, and (0, 0, 1) from x
// passes y and ends on z.
TEST(StraightLineBase, DrivingAxisLeavesCoordinatesTheLineDoesNotChange) {
    const mvaxiscase cases[] = {
        {0, 0, 1, 1, 4}, {0, 0, 1, 2, 4}, {0, 0, 1, 4, 4}, // along z ends on z
        {1, 0, 0, 1, 1}, {1, 0, 0, 2, 1}, {1, 0, 0, 4, 1}, // along x ends on x
        {0, 1, 0, 1, 2}, {0, 1, 0, 4, 2},                  // along y ends on y
        {1, 1, 0, 4, 1}, {0, 1, 1, 1, 2}, {2, 0, 3, 2, 4}, // first rule that applies
        {1, 2, 3, 2, 2},                                   // a component along it: kept
    };
    for (const mvaxiscase& test : cases) {
        mv3dstraightlinebaseobject line;
        line.SetPointAndComponents(0, 0, 0, test.dx, test.dy, test.dz);
        line.SetDrivingAxis(test.before);
        line.Recalculate();
        EXPECT_EQ(line.GetDrivingAxis(), test.after)
            << test.dx << " " << test.dy << " " << test.dz << " from " << test.before;
    }
}

TEST(StraightLineBase, DirectionMaskTellsWhichCoordinatesVary) {
    mv3dstraightlinebaseobject line;
    EXPECT_EQ(line.GetDirectionMask(), 7);
    // The point adds no bit and the sign of a component does not matter: -2 along y gives 2, where
    // the default direction (1, 1, 1) gave 1 + 2 + 4 = 7.
    line.SetPointAndComponents(1, 2, 3, 0, -2, 0);
    EXPECT_EQ(line.GetDirectionMask(), 2);
    line.SetPointAndComponents(1, 2, 3, 0, 0, 0);
    EXPECT_EQ(line.GetDirectionMask(), 0);
}

class LineClipping : public ::testing::Test {
protected:
    void SetUp() override { line.Set3dGrid(&grid); } // the box -4 to 4 on each axis

    // Answers the number of ends found. Both ends start at 99, outside the box, so one left
    // unwritten by the first call of a test can't pass for a real end; a second call starts with
    // the ends of the first.
    int32_t Clip(double x0, double y0, double z0, double dx, double dy, double dz) {
        line.SetPointAndComponents(x0, y0, z0, dx, dy, dz);
        return line.ClipToAxesBox(&first, &second);
    }

    mvdirectx3dgrid grid;
    mv3dstraightlinebaseobject line;
    D3DXVECTOR3 first{99, 99, 99}, second{99, 99, 99};
};

TEST_F(LineClipping, ALineThroughTheBoxEndsOnTwoFaces) {
    ASSERT_EQ(Clip(0, 0, 0, 1, 0.5, 0), 2);
    EXPECT_EQ(first, D3DXVECTOR3(-4, -2, 0));
    EXPECT_EQ(second, D3DXVECTOR3(4, 2, 0));
}

TEST_F(LineClipping, AlongZEndsOnTheZFaces) {
    // The line starts at z = 3 and moves 2 a step, so it meets the faces at steps -3.5 and 0.5.
    // The end on the lower face comes first.
    ASSERT_EQ(Clip(1, 2, 3, 0, 0, 2), 2);
    EXPECT_EQ(first, D3DXVECTOR3(1, 2, -4));
    EXPECT_EQ(second, D3DXVECTOR3(1, 2, 4));
}

TEST_F(LineClipping, ACornerCountsOnceAndTheOtherCrossingIsSecond) {
    // Through the corner (-4, -4, -4), which the x, y and z faces all give,
    // and out through the top face.
    ASSERT_EQ(Clip(-4, -4, -4, 1, 1, 2), 2);
    // At 2 a step, z goes from -4 to 4 in 4 steps, by which x and y have come from -4 to 0.
    EXPECT_EQ(first, D3DXVECTOR3(-4, -4, -4));
    EXPECT_EQ(second, D3DXVECTOR3(0, 0, 4));
    // Touching the box only at one corner.
    ASSERT_EQ(Clip(4, 4, 4, 1, -1, 0), 1);
    EXPECT_EQ(first, D3DXVECTOR3(4, 4, 4));
}

TEST_F(LineClipping, ALineInAFaceIsKept) {
    ASSERT_EQ(Clip(0, 0, 4, 1, 0, 0), 2);
    EXPECT_EQ(first, D3DXVECTOR3(-4, 0, 4));
    EXPECT_EQ(second, D3DXVECTOR3(4, 0, 4));
}

TEST_F(LineClipping, NothingForAMissZeroDirectionOrNoGrid) {
    EXPECT_EQ(Clip(0, 0, 9, 1, 0, 0), 0) << "above the box";
    EXPECT_EQ(Clip(0, 0, 0, 0, 0, 0), 0) << "zero direction";
    mv3dstraightlinebaseobject loose;
    EXPECT_EQ(loose.ClipToAxesBox(&first, &second), 0) << "no grid";
}

TEST(StraightLineBase, RecordRoundTripsByteForByteAndLeavesTheDrivingAxis) {
    mv3dstraightlinebaseobject line;
    line.SetPointAndComponents(1, -2, 3.5, 0, 0, 4);
    line.SetDrivingAxis(4);
    const std::string bytes = Write(line);

    mvmemoryinstream is(new std::stringbuf(bytes), true);
    mv3dstraightlinebaseobject read{streamableInit};
    ASSERT_EQ(is.readObject(read), PS_OK);
    double values[6];
    read.GetPointAndComponents(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5]);
    EXPECT_EQ(std::vector<double>(values, values + 6), std::vector<double>({1, -2, 3.5, 0, 0, 4}));
    // The line was written with axis 4, so 1 is the value of a new line. Reading does not
    // recalculate either, or the direction along z would have moved the axis to 4.
    EXPECT_EQ(read.GetDrivingAxis(), 1) << "not stored";
    EXPECT_EQ(Write(read), bytes);
}
