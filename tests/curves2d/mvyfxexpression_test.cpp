// The y=f(x) branch as the equation and the streams see it: the factory
// and type-id registrations, the options it copies from its equation,
// parsing, points put onto it, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "curves2d/mvcurves2dresults.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// Codes outside the known set, such as 99 and -1, must not yield null: they fall back to this same
// branch class. The factory's result belongs to the caller, so the loop deletes it on each pass,
// and the branch has to point back to the equation it was made for.
TEST(YfxBranch, IsTheBranchOfYOfXCodesAndOfUnknownOnes) {
    mvequation equation(mvequation::TYPE_Y_OF_X);
    for (int32_t code : {0, 2, 3, 99, -1}) {
        equation.SetTypeCode(code);
        mvexpression* branch = mvbranchregistration::CreateBranch(code, &equation, mvstring(u"y=x"));
        ASSERT_NE(dynamic_cast<mvyfxexpression*>(branch), nullptr) << code;
        EXPECT_EQ(branch->GetTypeId(), 100);
        EXPECT_EQ(branch->equation, &equation);
        delete branch;
    }
    // Creation by type id takes no equation; the number must match what GetTypeId returned above,
    // or an object could not be made again from its own id.
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(100);
    EXPECT_NE(dynamic_cast<mvyfxexpression*>(made), nullptr);
    delete made;
}

TEST(YfxBranch, TakesTheCartesianOptionsOfItsEquation) {
    const auto grid = MakeCurveGrid(-1, 1, -4, 4);
    mvequation equation(mvequation::TYPE_Y_OF_X);
    equation.SetAxis(grid.get());
    // The raw pointer is kept after it is handed over because the test changes the finish through
    // it later. That works only while the equation holds this very object and not a copy of it.
    auto* options = new mvcartesianequationstartupoptions(ManualRange(0, 10, 0.5));
    equation.SetStartupOptions(options);
    auto* branch = dynamic_cast<mvyfxexpression*>(equation.CreateBranch(0, mvstring(u"y=x^2"), mvstring()));
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->options.GetFinish(), 10.0);
    ASSERT_EQ(branch->PrepareEvaluator(), 1);
    branch->Plot();
    // The manual range decides the count, not the grid's -1 to 1: (10 - 0) / 0.5 is 20 steps, and
    // with both ends that makes 21 points.
    EXPECT_EQ(branch->pointCount, 21);
    // The copy is the branch's own.
    options->SetFinish(20);
    EXPECT_EQ(branch->options.GetFinish(), 10.0);
    // A change to the equation's options reaches an existing branch only through this call, so
    // code that edits them must copy again before it plots.
    branch->CopyStartupOptions();
    EXPECT_EQ(branch->options.GetFinish(), 20.0);
}

// The equation is of another type and gets no options here, so CopyStartupOptions must leave the
// branch's defaults alone. The first and last samples at -6 and 6 show that the grid's -1 to 1
// does not shorten the range.
TEST(YfxBranch, WithoutCartesianOptionsTheDefaultsHoldWhateverTheWindow) {
    const auto grid = MakeCurveGrid(-1, 1, -4, 4);
    mvequation equation(mvequation::TYPE_X_ONLY);
    equation.SetAxis(grid.get());
    auto* branch = dynamic_cast<mvyfxexpression*>(equation.CreateBranch(0, mvstring(u"y=x^2"), mvstring()));
    ASSERT_NE(branch, nullptr);
    branch->CopyStartupOptions();
    branch->PrepareEvaluator();
    branch->Plot();
    ASSERT_EQ(branch->pointCount, 802);
    EXPECT_EQ(branch->samples.GetIndependent(0), -6.0);
    EXPECT_EQ(branch->samples.GetIndependent(801), 6.0);
}

TEST(YfxBranch, ParsesTheTextAfterItsYEquals) {
    struct mvparsecase {
        const char16_t* text;
        int result;
        double at;
        double value;
    };
    const mvparsecase cases[] = {
        {u"y=x^2", 1, 3, 9},
        {u"y=2*SIN(x)", 1, 3, 2 * std::sin(3 * std::numbers::pi / 180)}, // degrees, the default
        {u"y=(x", mvexpressionresults::ParseUnbalancedBracket, 0, 0},
        {u"y=q*x", mvexpressionresults::ParseUnknownName, 0, 0}, // no such constant
    };
    // The branches are made without a grid. PrepareEvaluator gives 1 for success and the parser's
    // own code for a failure, and the main variable must be x in both cases. Only a parsed text is
    // evaluated: x^2 at 3 gives 9, while 2*SIN(3) in degrees gives about 0.105.
    for (const mvparsecase& c : cases) {
        const auto branch = MakeYfx(c.text, nullptr, {}, false);
        const std::string name = mvstring(c.text).ToUtf8();
        EXPECT_EQ(branch->PrepareEvaluator(), c.result) << name;
        EXPECT_EQ(branch->evaluator.GetMainVariableName(), u"x");
        if (c.result == 1) {
            double y = 0;
            EXPECT_EQ(branch->EvaluateY(&y, c.at), 0);
            EXPECT_NEAR(y, c.value, 1e-9) << name;
        }
    }
}

TEST(YfxBranch, PointsAreConstrainedOntoTheCurveAndIntoAManualRange) {
    const auto grid = MakeCurveGrid(-6, 6, -4, 4);
    const auto branch = MakeYfx(u"y=x^2", grid.get(), ManualRange(0, 2, 0.5));
    double x = 3;
    double y = 0;
    // Without a snap object the call returns early with NoSnap and leaves x as it was, even though
    // 3 lies outside the manual range of 0 to 2.
    EXPECT_EQ(branch->ConstrainPoint(nullptr, &x, &y, 0), mvcurves2dresults::NoSnap);
    EXPECT_EQ(x, 3.0);
    // The snap object is the page's; this branch only needs one to exist.
    alignas(std::max_align_t) unsigned char snapStandIn[64] = {};
    auto* snap = reinterpret_cast<mvgridsnap*>(snapStandIn);
    // With a snap object x is first held to the range and y then follows from the held value: 3
    // becomes 2, and y is 2^2 = 4. Computing y from the incoming x would give 9.
    EXPECT_EQ(branch->ConstrainPoint(snap, &x, &y, 0), 0);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 4.0);
    x = -1;
    EXPECT_EQ(branch->ConstrainPoint(snap, &x, &y, 0), 0);
    EXPECT_EQ(x, 0.0);
    // Automatic ranges do not hold the point.
    branch->options.SetManualRange(0);
    x = 3;
    // With the manual flag off, x = 3 stays, though the stored finish is still 2, and the result
    // changes from 0 to 2.
    EXPECT_EQ(branch->ConstrainPoint(snap, &x, &y, 0), 2);
    EXPECT_EQ(x, 3.0);
}

// Records.

TEST(YfxBranchRecord, RoundTripsTheBranchPart) {
    mvyfxexpression written(nullptr, mvstring(u"y=x^2"));
    written.SetName(mvstring(u"Equation 1"));
    written.SetLabel(mvstring(u"Positive Branch"));
    written.SetXPosition(1.25);
    written.SetChunkSize(7);
    written.SetBranchIndex(1);
    const std::string bytes = Record(written);
    // word32 2 (the branch part's version) opens the record.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));

    mvyfxexpression read(streamableInit);
    // The version passed here is that of the whole record and is separate from the word 2 that
    // opens the bytes, which belongs to the branch part. The two numbers change independently.
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.GetText(), u"y=x^2");
    EXPECT_EQ(read.GetName(), u"Equation 1");
    EXPECT_EQ(read.GetLabel(), u"Positive Branch");
    EXPECT_EQ(read.GetXPosition(), 1.25);
    EXPECT_EQ(read.GetChunkSize(), 7);
    EXPECT_EQ(read.GetBranchIndex(), 1);
    // The options are not stored: the equation copies them in again.
    EXPECT_EQ(read.options.GetStep(), 0.015);
}

TEST(YfxBranchRecord, OtherVersionsAndTruncatedRecordsFail) {
    mvyfxexpression written(nullptr, mvstring(u"y=x"));
    const std::string bytes = Record(written);
    mvyfxexpression read(streamableInit);
    // The bytes are the same valid ones as a version 1 record; the version number alone causes the
    // refusal.
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Only the sign is checked for the cut record: reading must end in a negative status,
    // whichever one it is.
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() / 2), 1, read), 0);
}

} // namespace
