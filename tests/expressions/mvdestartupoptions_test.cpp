// The start-up options bases: start points of differential equations and
// the records of both classes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "expressions/mvdestartupoptions.h"

namespace {

template <class Options> std::string Record(const Options& options) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void. The
        // inner block ends the stream's life before the buffer is read.
        EXPECT_EQ(WriteEmbeddedObject(os, options), PS_OK);
    }
    return buffer.str();
}

// Hands the status back instead of checking it, so that tests can use it both for good records and
// for damaged ones.
template <class Options> int Read(const std::string& bytes, Options& options) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return ReadEmbeddedObject(is, options);
}

} // namespace

TEST(DifferentialOptions, StartPointsKeepTheirOrderAndIgnoreIndicesOutOfRange) {
    mvdestartupoptions options;
    EXPECT_EQ(options.startPointMode, mvdestartupoptions::MODE_MANUAL);
    EXPECT_EQ(options.GetStartPointCount(), 0);
    EXPECT_EQ(options.AddStartPoints(1.5, -2), 1);
    EXPECT_EQ(options.AddStartPoints(3, 4), 1);
    ASSERT_EQ(options.GetStartPointCount(), 2);
    EXPECT_EQ(options.GetStartPoint(0), mvpoint(1.5, -2, 0));
    EXPECT_EQ(options.GetStartPoint(1), mvpoint(3, 4, 0));
    // With two points the valid indices are 0 and 1, so -1 and 2 are the nearest ones outside.
    // Reading there gives the origin, and writing returns 0 without adding a point.
    for (int outside : {-1, 2}) {
        EXPECT_EQ(options.GetStartPoint(outside), mvpoint(0, 0, 0));
        EXPECT_EQ(options.SetStartPoint(outside, 9, 9), 0);
    }
    EXPECT_EQ(options.SetStartPoint(1, 5, 6), 1);
    EXPECT_EQ(options.GetStartPoint(1), mvpoint(5, 6, 0));
    EXPECT_EQ(options.GetStartPoint(0), mvpoint(1.5, -2, 0));
    options.RemoveAllStartPoints();
    EXPECT_EQ(options.GetStartPointCount(), 0);
}

// An empty list and a single point count as equal. The comparison includes the third coordinate:
// (1, 2, 0) twice is equal, and adding (1, 2, 0.5) ends that.
TEST(DifferentialOptions, AllStartPointsEqual) {
    mvdestartupoptions options;
    EXPECT_TRUE(options.AllStartPointsEqual());
    options.AddStartPoints(1, 2);
    EXPECT_TRUE(options.AllStartPointsEqual());
    options.AddStartPoints(1, 2);
    EXPECT_TRUE(options.AllStartPointsEqual());
    options.AppendStartPoint(mvpoint(1, 2, 0.5)); // a second-order start gradient differs
    EXPECT_FALSE(options.AllStartPointsEqual());
}

TEST(DifferentialOptions, CopiesShareTheStartPoints) {
    mvdestartupoptions options;
    options.AddStartPoints(1, 2);
    // The copy is made while there is one point, yet it reports two after the original gains
    // another. Changing the points through either object thus changes both, unlike an independent
    // copy.
    const mvdestartupoptions copy = options;
    options.AddStartPoints(3, 4);
    EXPECT_EQ(copy.GetStartPointCount(), 2);
}

TEST(DifferentialOptions, RecordsReadBackWhole) {
    mvequationstartupoptions base;
    base.SetEquationText(mvstring(u"y=sin x"));
    base.SetTrigCode(1);
    mvequationstartupoptions readBase{streamableInit};
    ASSERT_EQ(Read(Record(base), readBase), PS_OK);
    EXPECT_EQ(readBase.GetEquationText(), u"y=sin x");
    EXPECT_EQ(readBase.GetTrigCode(), 1);
    EXPECT_EQ(readBase.grid, nullptr);

    mvdestartupoptions options;
    options.SetEquationText(mvstring(u"y''=-y"));
    options.SetTrigCode(0);
    options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    options.AppendStartPoint(mvpoint(1, 2, -1));
    options.AppendStartPoint(mvpoint(-3.25, 0, 1));
    // Moves the list's cursor off the first point before writing. The record must still have both
    // points in their order, wherever the cursor stands.
    options.startPoints.MoveTo(1);
    const std::string bytes = Record(options);
    mvdestartupoptions read{streamableInit};
    ASSERT_EQ(Read(bytes, read), PS_OK);
    EXPECT_EQ(read.GetEquationText(), u"y''=-y");
    EXPECT_EQ(read.GetTrigCode(), 0);
    EXPECT_EQ(read.startPointMode, mvdestartupoptions::MODE_POINT_SET);
    ASSERT_EQ(read.GetStartPointCount(), 2);
    EXPECT_EQ(read.GetStartPoint(0), mvpoint(1, 2, -1));
    EXPECT_EQ(read.GetStartPoint(1), mvpoint(-3.25, 0, 1));

    // Each cut of the record fails and leaves nothing behind.
    for (size_t length = 0; length < bytes.size(); ++length) {
        // A new object for each length, from zero bytes to one short of the whole record, so that
        // no failed read can influence the next.
        mvdestartupoptions cut{streamableInit};
        EXPECT_LT(Read(bytes.substr(0, length), cut), 0) << length;
    }
}

TEST(DifferentialOptions, RecordWithMorePointsThanBytesFails) {
    mvdestartupoptions options;
    options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    options.AddStartPoints(1, 2);
    std::string bytes = Record(options);
    // The mode (2) and the count (1), made huge.
    const std::string modeAndCount("\x02\x00\x00\x00\x01\x00\x00\x00", 8);
    const size_t at = bytes.find(modeAndCount);
    ASSERT_NE(at, std::string::npos);
    // The offset 4 skips the mode and overwrites the count alone. Low byte first, FF FF FF 7F is
    // 2147483647, the largest signed 32-bit number; being positive, it passes a test for negative
    // counts and has to be refused against the length of the data.
    bytes.replace(at + 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    mvdestartupoptions read{streamableInit};
    EXPECT_EQ(Read(bytes, read), PS_BAD_LENGTH);
    EXPECT_EQ(read.GetStartPointCount(), 0);
}
