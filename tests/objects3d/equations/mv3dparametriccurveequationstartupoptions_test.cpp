// Start-up options of parametric space curves and their base: defaults,
// the defaults of each angle-use code, the context, and the records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// The constructor's range is the radian turn, 6.283185308 / 50 = 0.12566370616, although the angle
// use starts at 99. DefaultsFor would give that code -5 to 5, so the two sets of defaults are
// separate.
TEST(ParametricCurveOptions, NewOptionsRunAFullTurnInFiftySteps) {
    const mv3dparametriccurveequationstartupoptions options;
    EXPECT_EQ(options.start, 0.0);
    EXPECT_EQ(options.finish, 6.283185308);
    EXPECT_EQ(options.step, 0.12566370616);
    EXPECT_EQ(options.grid, nullptr);
    EXPECT_TRUE(options.text.IsEmpty());
    EXPECT_EQ(options.angleUse, 99);
    mvstring caption;
    EXPECT_EQ(const_cast<mv3dparametriccurveequationstartupoptions&>(options).Edit(nullptr, caption), 2)
        << "no dialog without the page's grid";
}

// Angle uses 1 and 2 take a full turn in the page's unit: 50 steps in mode 1, 60 steps of 6
// degrees in mode 0. Other codes, the initial 99 among them, take -5 to 5 in 100 steps whatever
// the mode.
TEST(ParametricCurveOptions, DefaultsFollowTheAngleUseAndTheAngleMode) {
    struct mvdefaultscase {
        int32_t angleUse;
        int32_t angleMode;
        double start;
        double finish;
        double step;
    };
    const mvdefaultscase cases[] = {
        {1, 1, 0, 6.283185308, 0.12566370616},
        {2, 1, 0, 6.283185308, 0.12566370616},
        {1, 0, 0, 360, 6},
        {2, 0, 0, 360, 6},
        {0, 1, -5, 5, 0.1},
        {0, 0, -5, 5, 0.1},
        {99, 1, -5, 5, 0.1},
    };
    for (const mvdefaultscase& c : cases) {
        // Fresh options for each case, so a range left by the case before cannot pass for this
        // one.
        mv3dparametriccurveequationstartupoptions options;
        options.angleUse = c.angleUse;
        options.DefaultsFor(c.angleMode);
        EXPECT_EQ(options.start, c.start) << c.angleUse << " " << c.angleMode;
        EXPECT_EQ(options.finish, c.finish) << c.angleUse << " " << c.angleMode;
        EXPECT_EQ(options.step, c.step) << c.angleUse << " " << c.angleMode;
    }
}

TEST(ParametricCurveOptions, TheContextIsStoredAndWithoutAGridTheRangeStays) {
    mv3dparametriccurveequationstartupoptions options;
    // 2 is neither default start (0 or -5), so any reset by SetContext would show.
    options.start = 2;
    options.SetContext(nullptr, 0);
    EXPECT_EQ(options.angleUse, 0);
    EXPECT_EQ(options.start, 2.0);
}

TEST(ParametricCurveOptionsRecord, RoundTripsTextCodeAndRange) {
    // Each value differs from a new object's default, so a field that is not restored fails its
    // comparison.
    mv3dparametriccurveequationstartupoptions written;
    written.text = mvstring(u"x=cos t, y=sin t, z=t/5");
    written.angleUse = 1;
    written.start = -1.5;
    written.finish = 12.5;
    written.step = 0.25;
    mv3dparametriccurveequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(Record(written), 1, read), PS_OK);
    EXPECT_EQ(read.text, u"x=cos t, y=sin t, z=t/5");
    EXPECT_EQ(read.angleUse, 1);
    EXPECT_EQ(read.start, -1.5);
    EXPECT_EQ(read.finish, 12.5);
    EXPECT_EQ(read.step, 0.25);
}

TEST(ParametricCurveOptionsRecord, OtherVersionsAndTruncatedRecordsChangeNothing) {
    mv3dparametriccurveequationstartupoptions written;
    written.start = 4;
    written.angleUse = 2;
    const std::string bytes = Record(written);
    mv3dparametriccurveequationstartupoptions read;
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Three bytes short, the record still begins correctly and fails only towards its end.
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() - 3), 1, read), 0);
    // One object takes both failed reads: its start is still the default 0, not the written 4.
    EXPECT_EQ(read.start, 0.0);

    // The base part alone: version 2 is not read either.
    mv3dequationstartupoptions base;
    base.angleUse = 1;
    mv3dequationstartupoptions readBase;
    EXPECT_EQ(ReadRecord(Record(base), 2, readBase), PS_UNKNOWN_VERSION);
    EXPECT_EQ(readBase.angleUse, 99);
    // The same bytes now load as version 1, so the version number alone caused the refusal above.
    ASSERT_EQ(ReadRecord(Record(base), 1, readBase), PS_OK);
    EXPECT_EQ(readBase.angleUse, 1);
}

} // namespace
