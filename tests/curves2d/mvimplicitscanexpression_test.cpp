// The implicit branch: the factories, the split at the relation sign, f as
// the difference of the sides, the grid scan (closed chains, poles, cells
// whose corners fail, corner zeros, saddles, whole divisions), drawing in
// every plot mode and again at each draw in plot mode 1, hits, points put
// on the nearest segment end, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "curves2d/mvimplicitscanexpression.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// A branch of the text (internal form) on the grid, split and parsed.
std::unique_ptr<mvimplicitscanexpression> MakeImplicit(const char16_t* text, mvgrid* grid,
                                                       double xDivisions = 100, double yDivisions = 100) {
    auto branch = std::make_unique<mvimplicitscanexpression>(nullptr, mvstring(text));
    // The list is static, so its address stays good after this function returns the branch.
    static mvconstantlist none;
    branch->AttachToEquation(grid, &none, 0, mvaxisobject::CURVE_IMPLICIT);
    branch->options.xDivisions = xDivisions;
    branch->options.yDivisions = yDivisions;
    // The result is dropped, so a text that fails to parse still gives a branch; tests of the
    // parse codes call PrepareEvaluator again and look at what it returns.
    branch->PrepareEvaluator();
    return branch;
}

// The two ends in world coordinates, not pixels.
struct segment {
    double x1, y1, x2, y2;
};

std::vector<segment> Segments(const mvimplicitscanexpression& branch) {
    std::vector<segment> segments;
    // Points 2k and 2k + 1 are the two ends of segment k, with no sharing between segments. The
    // bound k + 1 < pointCount also keeps the loop off the array when it is null and the count is
    // 0.
    for (int k = 0; k + 1 < branch.pointCount; k += 2) {
        const mvvalidatedmathscreenvalues& a = branch.points[k];
        const mvvalidatedmathscreenvalues& b = branch.points[k + 1];
        segments.push_back({a.first, a.second, b.first, b.second});
    }
    return segments;
}

TEST(ImplicitBranch, IsTheBranchOfImplicitEquations) {
    mvequation equation(mvequation::TYPE_IMPLICIT);
    // The equation code 20 and the type id 120 lead to the same class by two routes: the branch
    // registration and the object factory. Either way the caller owns the result and deletes it.
    mvexpression* branch = mvbranchregistration::CreateBranch(20, &equation, mvstring(u"x^2+y^2=4"));
    ASSERT_NE(dynamic_cast<mvimplicitscanexpression*>(branch), nullptr);
    EXPECT_EQ(branch->GetTypeId(), 120);
    delete branch;
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(120);
    EXPECT_NE(dynamic_cast<mvimplicitscanexpression*>(made), nullptr);
    delete made;
}

TEST(ImplicitBranch, SplitsAtTheFirstRelationSignOfTheFirstKindFound) {
    struct splitcase {
        const char16_t* text;
        const char16_t* left;
        const char16_t* right;
    };
    const splitcase cases[] = {
        {u"x^2+y^2=4", u"x^2+y^2", u"4"},
        {u"x<y<2", u"x", u"y<2"},
        {u"y<x=1", u"y<x", u"1"}, // "=" is looked for first
        {u"x>y", u"x", u"y"},
        {u"x\u2264y", u"x", u"y"},
        {u"x\u2265y", u"x", u"y"},
    };
    for (const splitcase& c : cases) {
        // Splitting needs no grid. In "x<y<2" the first "<" divides the text and the second stays
        // in the right side, while in "y<x=1" the "=" wins although "<" comes before it.
        const auto branch = MakeImplicit(c.text, nullptr);
        EXPECT_EQ(branch->leftText, c.left) << mvstring(c.text).ToUtf8();
        EXPECT_EQ(branch->rightText, c.right) << mvstring(c.text).ToUtf8();
    }
    // Without a sign the sides stay as they were.
    auto branch = MakeImplicit(u"x=y", nullptr);
    branch->SetText(mvstring(u"x+y"));
    // Attaching again runs the split on the new text. "x+y" holds no relation sign, so the sides
    // from "x=y" survive instead of being emptied.
    branch->AttachToEquation(nullptr, nullptr, 0, 4);
    EXPECT_EQ(branch->leftText, u"x");
    EXPECT_EQ(branch->rightText, u"y");
}

TEST(ImplicitBranch, FIsTheLeftSideLessTheRightAndParseErrorsComeFromTheirSide) {
    const auto branch = MakeImplicit(u"x*y=x+y", nullptr);
    double f = 0;
    // EvaluateXY returns 0 on success and puts left minus right into f: 3 * 4 - (3 + 4) = 5. The
    // order of the sides matters, as right minus left would give -5.
    ASSERT_EQ(branch->EvaluateXY(&f, 3, 4), 0);
    EXPECT_EQ(f, 12.0 - 7.0);
    // The bracket is left open in the left side here and in the right side below, so each side
    // must pass on its own parse error.
    EXPECT_EQ(MakeImplicit(u"(x=y", nullptr)->PrepareEvaluator(),
              mvexpressionresults::ParseUnbalancedBracket);
    EXPECT_EQ(MakeImplicit(u"x=(y", nullptr)->PrepareEvaluator(),
              mvexpressionresults::ParseUnbalancedBracket);
    EXPECT_EQ(MakeImplicit(u"x=q*y", nullptr)->PrepareEvaluator(), mvexpressionresults::ParseUnknownName);
    const auto root = MakeImplicit(u"SQR(x)=y", nullptr);
    // The left side has no real value at x = -1, and the failure comes back as a negative code.
    EXPECT_LT(root->EvaluateXY(&f, -1, 0), 0);
}

// The scan.

TEST(ImplicitScan, AClosedCurveGivesAClosedChainOfSegmentsOnIt) {
    // With the default 100 divisions over 10 units each cell is 0.1 wide.
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    for (const char16_t* text : {u"x^2+y^2=4", u"x^2+y^2+x^2*y^2=4"}) {
        const auto branch = MakeImplicit(text, grid.get());
        ASSERT_EQ(branch->Plot(), 1);
        const std::vector<segment> segments = Segments(*branch);
        ASSERT_GT(segments.size(), 20u) << mvstring(text).ToUtf8();
        // Every end is shared with another segment (with three others where
        // the curve passes exactly through a grid corner).
        std::map<std::pair<long long, long long>, int> ends;
        // Neighbouring cells work out a shared end separately and may differ in the last bits, so
        // the ends are matched after rounding to 1e-9.
        const auto key = [](double x, double y) {
            return std::pair{std::llround(x * 1e9), std::llround(y * 1e9)};
        };
        for (const segment& s : segments) {
            ++ends[key(s.x1, s.y1)];
            ++ends[key(s.x2, s.y2)];
            double f = 0;
            ASSERT_EQ(branch->EvaluateXY(&f, s.x1, s.y1), 0);
            // The bound is loose: on the circle f = x^2 + y^2 - 4 changes by about 4 * 0.1 = 0.4
            // along a cell edge near (2, 0), so a point anywhere on a crossed edge passes.
            EXPECT_LT(std::fabs(f), 0.5) << "the ends lie near the curve";
        }
        // A count of 1 would be a loose end, that is a gap in the chain. The corner case arises on
        // this grid, for example at (2, 0), which is both on the circle and a grid corner.
        for (const auto& [end, count] : ends) {
            EXPECT_TRUE(count == 2 || count == 4)
                << mvstring(text).ToUtf8() << " at " << end.first << ", " << end.second << ": " << count;
        }
        for (int i = 0; i < branch->pointCount; ++i) {
            const mvvalidatedmathscreenvalues& p = branch->points[i];
            EXPECT_EQ(p.firstCode, 0);
            EXPECT_EQ(p.secondCode, 0);
            // The scan stores pixel positions along with the world ones, and the two must agree
            // under the grid's mapping.
            EXPECT_EQ(p.screenX, grid->WorldToPixelX(p.first));
            EXPECT_EQ(p.screenY, grid->WorldToPixelY(p.second));
        }
    }
}

TEST(ImplicitScan, NoSegmentsAlongAPole) {
    const auto grid = MakeCurveGrid(-3, 3, -2, 2);
    grid->angleUnit = mvgrid::RADIANS;
    // Across a pole f jumps from large positive to large negative without passing through 0, so a
    // scan that went by the signs alone would draw a false segment there.
    const auto branch = MakeImplicit(u"TAN(x)=y^3+y", grid.get());
    ASSERT_EQ(branch->PrepareEvaluator(), 1);
    branch->Plot();
    ASSERT_GT(branch->pointCount, 0);
    // Where |y| < 1 the curve keeps tan x < 2, far from the poles at ±π/2.
    for (const segment& s : Segments(*branch)) {
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, {s.x2, s.y2}}) {
            if (std::fabs(y) < 1) {
                // tan x = 2 at x = 1.107, which is 0.46 short of the pole at 1.571. A limit of 0.3
                // leaves several cells of 0.06 as margin; the inner fabs covers the pole at -1.571
                // too.
                EXPECT_GT(std::fabs(std::fabs(x) - std::numbers::pi / 2), 0.3) << x << ", " << y;
            }
        }
    }
}

TEST(ImplicitScan, CellsWithAFailingCornerAreLeftOut) {
    const auto grid = MakeCurveGrid(-4, 4, -4, 4);
    // The 40 columns are 0.2 wide, so x = 0 is a column edge. A cell to its left has corners with
    // negative x, where the root fails, and must give nothing.
    const auto branch = MakeImplicit(u"SQR(x)=y", grid.get(), 40, 40);
    branch->Plot();
    ASSERT_GT(branch->pointCount, 0);
    for (const segment& s : Segments(*branch)) {
        EXPECT_GE(s.x1, 0.0);
        EXPECT_GE(s.x2, 0.0);
    }
}

TEST(ImplicitScan, ASaddleJoinsBottomWithRightAndLeftWithTop) {
    const auto grid = MakeCurveGrid(-1, 1, -1, 1);
    // The single cell has f = 1 at the bottom left and top right corners and -1 at the other two.
    // All four edges are crossed at their midpoints, which can be paired in two ways; the checks
    // fix the pairing, the order of the segments and the direction of each.
    const auto branch = MakeImplicit(u"x*y=0", grid.get(), 1, 1);
    branch->Plot();
    const std::vector<segment> segments = Segments(*branch);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].x1, 0);
    EXPECT_DOUBLE_EQ(segments[0].y1, -1);
    EXPECT_DOUBLE_EQ(segments[0].x2, 1);
    EXPECT_DOUBLE_EQ(segments[0].y2, 0);
    EXPECT_DOUBLE_EQ(segments[1].x1, -1);
    EXPECT_DOUBLE_EQ(segments[1].y1, 0);
    EXPECT_DOUBLE_EQ(segments[1].x2, 0);
    EXPECT_DOUBLE_EQ(segments[1].y2, 1);
}

TEST(ImplicitScan, ZeroCornersCountAsNonNegativeAndDivisionsAreWhole) {
    // y = 0 passes through a row of corners: the cells below it hold the
    // crossing, whose ends touch at the corners.
    const auto grid = MakeCurveGrid(-2, 2, -2, 2);
    const auto branch = MakeImplicit(u"y=0", grid.get(), 4, 4);
    branch->Plot();
    const std::vector<segment> segments = Segments(*branch);
    // One segment for each of the 4 columns. Cells above y = 0 have corners 0 and 1, which count
    // as the same sign, so the line is not found a second time from that side.
    ASSERT_EQ(segments.size(), 4u);
    for (const segment& s : segments) {
        EXPECT_EQ(s.y1, 0.0);
        EXPECT_EQ(s.y2, 0.0);
    }
    // 150.7 columns scan as 150: a vertical line crosses each of 3.9 → 3 rows once.
    const auto line = MakeImplicit(u"x=0.001", grid.get(), 150.7, 3.9);
    line->Plot();
    // Three segments of two points each. The value 0.001 keeps the line off the column edge at x =
    // 0, so no corner is exactly zero.
    EXPECT_EQ(line->pointCount, 6);
}

TEST(ImplicitScan, WithoutAPageNothingIsScanned) {
    const auto branch = MakeImplicit(u"x^2+y^2=4", nullptr);
    // Plot returns 1 here as well, so that result alone does not mean there are points to read.
    EXPECT_EQ(branch->Plot(), 1);
    EXPECT_EQ(branch->points, nullptr);
}

// Points, hits and drawing.

TEST(ImplicitBranch, APointGoesToTheNearestSegmentEndWithoutSnapping) {
    const auto grid = MakeCurveGrid(-5, 5, -5, 5);
    const auto branch = MakeImplicit(u"x^2+y^2=4", grid.get(), 20, 20);
    double x = 3;
    double y = 0.1;
    mvgridsnap snap;
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_EQ(x, 3.0) << "no segments yet";
    branch->Plot();
    // Without a snap object the point stays where it is, even now that there are segments.
    EXPECT_EQ(branch->ConstrainPoint(nullptr, &x, &y, 1), 0);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(branch->ConstrainPoint(&snap, &x, &y, 1), 0);
    EXPECT_EQ(snap.mode, 0);
    EXPECT_NEAR(std::hypot(x, y), 2, 0.05);
    EXPECT_GT(x, 1.9);
    bool isEnd = false;
    for (int i = 0; i < branch->pointCount; ++i) {
        // Exact comparison is intended: the point takes the coordinates of a stored end and is not
        // projected onto the segment between two ends.
        isEnd = isEnd || (branch->points[i].first == x && branch->points[i].second == y);
    }
    EXPECT_TRUE(isEnd);
}

// The TEST_P cases take the plot mode from GetParam. The TEST_F cases on the same class pass a
// mode to Ready themselves, since GetParam has no value outside TEST_P.
class ImplicitDrawing : public mvcurvedrawtest, public ::testing::WithParamInterface<int> {};

TEST_P(ImplicitDrawing, TheCircleIsDrawnAndHitAndNothingElse) {
    mvimplicitscanexpression branch(nullptr, mvstring(u"x^2+y^2=4"));
    mvaxisobjectdrawoptions options = branch.GetDrawOptions();
    options.lineThickness = 0.5; // anti-aliased, each short segment of a thinner pen comes out pale
    branch.SetDrawOptions(options, 0x3FFF);
    Ready(branch, GetParam());
    DrawAll(branch);
    EXPECT_EQ(branch.GetPlotState(), PLOT_COMPLETE);
    for (double angle = 0; angle < 6.28; angle += 0.5) {
        EXPECT_TRUE(CurveAround(2 * std::cos(angle), 2 * std::sin(angle))) << angle;
    }
    // The centre and a point one unit outside catch stray segments on both sides of the curve.
    EXPECT_FALSE(CurveAround(0, 0));
    EXPECT_FALSE(CurveAround(3, 0));
    TPoint on(grid_->WorldToPixelX(0), grid_->WorldToPixelY(2));
    TPoint off(grid_->WorldToPixelX(0), grid_->WorldToPixelY(1));
    EXPECT_EQ(branch.HitTest(&on), 1);
    EXPECT_EQ(branch.HitTest(&off), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ImplicitDrawing, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Plain" : info.param == 1 ? "Direct" : "Smooth");
    });

TEST_F(ImplicitDrawing, ProgressivePlottingDrawsChunksOfSegments) {
    mvimplicitscanexpression branch(nullptr, mvstring(u"x^2+y^2=4"));
    Ready(branch, 0);
    branch.SetChunkSize(10);
    branch.SetPlotState(PLOT_START);
    const int ticks = TicksToComplete(branch);
    // The chunk size counts points, and a last partial chunk takes a tick of its own: 84 points
    // would need 9 ticks. As 10 is even, no segment is split between two ticks.
    EXPECT_EQ(ticks, (branch.pointCount + 9) / 10);
    EXPECT_EQ(branch.positionIndex, branch.pointCount);
}

// In plot mode 1 each draw scans the window as it is then.
TEST_F(ImplicitDrawing, DirectPlottingScansAgainAtEachDraw) {
    mvimplicitscanexpression branch(nullptr, mvstring(u"x^2+y^2=4"));
    Ready(branch, 1);
    // Ready has already scanned once. The value is copied now because the draw below replaces the
    // points.
    const double before = branch.points[0].first;
    grid_->xMin = 0;
    // Changing xMin alone leaves the pixel mapping as it was; it has to be computed again before
    // drawing.
    grid_->ComputeMapping();
    DrawAll(branch);
    for (int i = 0; i < branch.pointCount; ++i) {
        EXPECT_GE(branch.points[i].first, -1e-9) << "the scan covers the window as it is now";
    }
    // This shows that the first scan did reach left of 0, without which the loop above would prove
    // nothing about scanning again.
    EXPECT_LT(before, 0.0);
}

// Records.

TEST(ImplicitRecords, TheBranchWritesItsBasePartAndTheOptionsTheirDivisions) {
    mvimplicitscanexpression written(nullptr, mvstring(u"x^2+y^2=4"));
    written.SetName(mvstring(u"Equation 1"));
    const std::string bytes = Record(written);
    // The literal holds zero bytes, so its length is given; otherwise the string would end after
    // the first byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    mvimplicitscanexpression read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.GetText(), u"x^2+y^2=4");
    EXPECT_EQ(read.GetName(), u"Equation 1");
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);

    mvimplicitequationstartupoptions options;
    options.xDivisions = 50;
    // The fraction must survive the record: divisions are cut to whole numbers when scanning, not
    // when stored.
    options.yDivisions = 150.7;
    options.equalDivisions = false;
    options.SetEquationText(mvstring(u"x^2+y^2=4"));
    const std::string optionBytes = Record(options);
    mvimplicitequationstartupoptions again(streamableInit);
    ASSERT_EQ(ReadRecord(optionBytes, 1, again), PS_OK);
    EXPECT_EQ(again.xDivisions, 50.0);
    EXPECT_EQ(again.yDivisions, 150.7);
    EXPECT_FALSE(again.equalDivisions);
    EXPECT_EQ(again.GetEquationText(), u"x^2+y^2=4");
    EXPECT_EQ(ReadRecord(optionBytes, 2, again), PS_UNKNOWN_VERSION);
    // Every shorter piece of the record, the empty one included, must fail with a negative code.
    for (size_t length = 0; length < optionBytes.size(); ++length) {
        EXPECT_LT(ReadRecord(optionBytes.substr(0, length), 1, again), 0) << length;
    }
}

// A page cannot ask for a scan grid the dialog would refuse: divisions
// above 200 (or not a number) fail the read, those below 1 are held to 1.
TEST(ImplicitRecords, StoredDivisionsAboveTwoHundredFailAndBelowOneAreHeld) {
    struct divisionscase {
        double stored;
        double read; // 0: the read fails
    };
    // Not-a-number compares false with everything, so a plain "above 200" test would let it
    // through; it needs a case of its own.
    const divisionscase cases[] = {{1e9, 0}, {200.5, 0}, {std::nan(""), 0}, {-5, 1},
                                   {0.5, 1}, {200, 200}, {37, 37}};
    for (const divisionscase& c : cases) {
        mvimplicitequationstartupoptions options;
        // Writing applies no bounds, which lets the test store values that only the read refuses
        // or holds.
        options.xDivisions = c.stored;
        options.yDivisions = c.stored;
        mvimplicitequationstartupoptions read(streamableInit);
        ASSERT_EQ(ReadRecord(Record(options), 1, read), c.read == 0 ? MV_BEYOND_RECORD_BOUND : int{PS_OK})
            << c.stored;
        if (c.read != 0) {
            EXPECT_EQ(read.xDivisions, c.read) << c.stored;
            EXPECT_EQ(read.yDivisions, c.read) << c.stored;
        }
    }
}

} // namespace
