// Differential-equation branches: first order (Heun steps in x or y, the
// backward pass, the closed-curve stop, off-screen marks, the slope field,
// hit tests, points put on the curve, a followed start point) and second
// order (fixed step, passes bounded by the window, y' beside y), their
// drawing by records and directly, and their records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "curves2d/mvfirstorderdestartupoptions.h"
#include "curves2d/mvfirstorderdifferentialexpression.h"
#include "curves2d/mvsecondorderdestartupoptions.h"
#include "curves2d/mvsecondorderdifferentialexpression.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

using first = mvfirstorderdifferentialexpression;
using second = mvsecondorderdifferentialexpression;

class Differential : public mvcurvedrawtest {
protected:
    // An equation of the typed text on the grid with start points, its
    // options adjusted before its branches are built.
    template <class Options>
    mvequation& Equation(const char16_t* typed, std::initializer_list<mvpoint> starts,
                         const std::function<void(Options&)>& adjust = {}) {
        equation_ = std::make_unique<mvequation>();
        equation_->SetAxis(grid_.get());
        equation_->SetText(mvstring(typed));
        EXPECT_EQ(equation_->PrepareText(1), 1);
        EXPECT_EQ(equation_->CreateStartupOptions(), 1);
        auto& options = dynamic_cast<Options&>(*equation_->GetStartupOptions());
        for (const mvpoint& start : starts) {
            options.AppendStartPoint(start);
        }
        if (adjust) {
            adjust(options);
        }
        equation_->BuildConstants();
        equation_->BuildBranches();
        equation_->PrepareBranches();
        equation_->Prepare(0);
        return *equation_;
    }
    first& FirstBranch(int index) { return dynamic_cast<first&>(*equation_->GetBranch(index)); }
    second& SecondBranch(int index) { return dynamic_cast<second&>(*equation_->GetBranch(index)); }

    const mvscopedlocale english_{0x0409};
    std::unique_ptr<mvequation> equation_;
};

// y' = x from (0, 0): forward to the right edge, then back from the start
// to the left edge; every record lies on y = x²/2.
TEST_F(Differential, FirstOrderFollowsTheSolutionBothWays) {
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)});
    ASSERT_EQ(equation_->GetBranchCount(), 2);
    EXPECT_TRUE(FirstBranch(0).IsSlopeField());
    first& branch = FirstBranch(1);
    EXPECT_EQ(branch.GetTypeId(), 130);
    ASSERT_GT(branch.records.size(), 10u);
    int backwardStart = -1;
    for (size_t i = 0; i < branch.records.size(); ++i) {
        const auto& record = branch.records[i];
        EXPECT_GE(record.firstCode, 0);
        EXPECT_NEAR(record.second, record.first * record.first / 2, 2e-5) << record.first;
        if (i > 0 && record.first == 0 && record.second == 0) {
            backwardStart = static_cast<int>(i);
        }
    }
    // Both halves meet at the start.
    ASSERT_GT(backwardStart, 0);
    // Each half ends above the window, on its own side.
    EXPECT_GT(branch.records[backwardStart - 1].first, 2);
    EXPECT_GT(branch.records[backwardStart - 1].second, grid_->yMax);
    EXPECT_LT(branch.records.back().first, -2);
    EXPECT_GT(branch.records.back().second, grid_->yMax);
    EXPECT_EQ(branch.records[backwardStart - 1].firstCode, mvsampledcurve::OffWindowCode);
    EXPECT_EQ(branch.pointCount, static_cast<int32_t>(branch.records.size()));
}

// A circle y' = -x/y closes on its start after a turn: no backward pass.
TEST_F(Differential, FirstOrderStopsWhereTheCurveCloses) {
    Equation<mvfirstorderdestartupoptions>(u"y'=-x/y", {mvpoint(2, 0.001, 0)});
    first& branch = FirstBranch(1);
    ASSERT_GT(branch.records.size(), 10u);
    EXPECT_LT(branch.records.size(), 1000u);
    for (const auto& record : branch.records) {
        if (record.IsValid()) {
            EXPECT_NEAR(std::hypot(record.first, record.second), 2, 0.02);
        }
    }
    const auto& last = branch.records.back();
    EXPECT_NEAR(last.first, 2, 0.05);
    EXPECT_NEAR(last.second, 0, 0.05);
}

TEST_F(Differential, WithoutTheStopOnlyTheForwardHalfIsKept) {
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)}, [](mvfirstorderdestartupoptions& o) {
        o.flags &= ~mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN;
        o.iterations = 2000;
    });
    first& branch = FirstBranch(1);
    EXPECT_EQ(branch.records.size(), 2000u);
    int marked = 0;
    for (const auto& record : branch.records) {
        EXPECT_GE(record.first, 0);
        marked += record.firstCode == mvsampledcurve::OffWindowCode ? 1 : 0;
    }
    EXPECT_GT(marked, 1000) << "records off the window are kept but marked";
}

// A start where the slope has no value: every record after the first
// repeats it as invalid. Iterations of 0 give no records at all.
TEST_F(Differential, FailingSlopesGiveInvalidRecords) {
    Equation<mvfirstorderdestartupoptions>(u"y'=ln(x)", {mvpoint(-1, 0, 0)});
    first& branch = FirstBranch(1);
    ASSERT_GT(branch.records.size(), 2u);
    EXPECT_TRUE(branch.records[0].IsValid());
    for (size_t i = 1; i < branch.records.size(); ++i) {
        EXPECT_EQ(branch.records[i].firstCode, -99);
        EXPECT_EQ(branch.records[i].first, -1);
    }
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)},
                                           [](mvfirstorderdestartupoptions& o) { o.iterations = 0; });
    EXPECT_TRUE(FirstBranch(1).records.empty());
}

// Stepping in y with a corrector slope of 0 would put x at infinity: the
// point is marked invalid and stays finite.
TEST_F(Differential, ACorrectorSlopeOfZeroNeverReachesPixels) {
    Equation<mvfirstorderdestartupoptions>(u"y'=10(1-y)", {mvpoint(0, 0, 0)},
                                           [](mvfirstorderdestartupoptions& o) {
                                               o.flags &= ~mvfirstorderdestartupoptions::FLAG_AUTO_Y_STEP;
                                               o.yStep = 1;
                                               o.iterations = 5;
                                           });
    first& branch = FirstBranch(1);
    ASSERT_GE(branch.records.size(), 2u);
    EXPECT_EQ(branch.records[1].steppingInY, 1);
    EXPECT_EQ(branch.records[1].firstCode, -99);
    for (const auto& record : branch.records) {
        EXPECT_TRUE(std::isfinite(record.first) && std::isfinite(record.second));
    }
}

TEST_F(Differential, TheSlopeFieldHas441SegmentsAndIsNeverHit) {
    UseWindow(-10, 10, -10, 10);
    Equation<mvfirstorderdestartupoptions>(u"y'=1/x", {mvpoint(1, 0, 0)});
    first& field = FirstBranch(0);
    ASSERT_EQ(field.records.size(), 882u);
    // At x = 0 the slope is infinite: vertical segments.
    for (int row = 0; row <= 20; ++row) {
        const auto& a = field.records[2 * (row * 21 + 10)];
        const auto& b = field.records[2 * (row * 21 + 10) + 1];
        EXPECT_EQ(a.screenX, grid_->WorldToPixelX(0));
        EXPECT_EQ(a.screenX, b.screenX);
        EXPECT_GT(b.screenY - a.screenY, 0);
    }
    TPoint onField(field.records[0].screenX, field.records[0].screenY);
    EXPECT_EQ(field.HitTest(&onField), 0);
    // The solution y = ln x is hit on its records and not far off them.
    first& solution = FirstBranch(1);
    TPoint onCurve(grid_->WorldToPixelX(std::exp(1.0)), grid_->WorldToPixelY(1.0));
    EXPECT_EQ(solution.HitTest(&onCurve), 1);
    TPoint away(grid_->WorldToPixelX(5), grid_->WorldToPixelY(-5));
    EXPECT_EQ(solution.HitTest(&away), 0);
    // A point goes onto the nearest record.
    mvgridsnap snap;
    snap.SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
    double x = 2.0;
    double y = 3.0;
    EXPECT_EQ(solution.ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_EQ(snap.mode, 0);
    EXPECT_NEAR(y, std::log(x), 1e-3);
    EXPECT_GT(x, 2.5);
}

TEST_F(Differential, SecondOrderGivesSineAndItsGradient) {
    UseWindow(-6, 6, -4, 4);
    Equation<mvsecondorderdestartupoptions>(u"y\"=-y", {mvpoint(0, 0, 1)},
                                            [](mvsecondorderdestartupoptions& o) {
                                                o.flags |= mvsecondorderdestartupoptions::FLAG_DRAW_GRADIENT;
                                            });
    second& branch = SecondBranch(0);
    EXPECT_EQ(branch.GetTypeId(), 131);
    EXPECT_DOUBLE_EQ(branch.stepInUse, 0.01);
    double low = 0;
    double high = 0;
    for (const auto& record : branch.records) {
        ASSERT_GE(record.firstCode, 0);
        EXPECT_NEAR(record.second, std::sin(record.first), 1e-4);
        EXPECT_NEAR(record.gradient, std::cos(record.first), 1e-2);
        low = std::min(low, record.first);
        high = std::max(high, record.first);
    }
    EXPECT_LT(low, -6);
    EXPECT_GT(high, 6);
}

TEST_F(Differential, SecondOrderPassesAndSteps) {
    // y'' = 1 is a parabola, which the step follows exactly.
    Equation<mvsecondorderdestartupoptions>(
        u"y\"=1", {mvpoint(0, 0, 0)}, [](mvsecondorderdestartupoptions& o) {
            o.flags &= ~mvsecondorderdestartupoptions::FLAG_STOP_OFF_SCREEN;
        });
    second& parabola = SecondBranch(0);
    for (const auto& record : parabola.records) {
        EXPECT_GE(record.first, 0) << "only the forward pass without the stop";
        EXPECT_NEAR(record.second, record.first * record.first / 2, 1e-9);
    }
    EXPECT_LE(parabola.records.back().first, grid_->xMax + 2 * parabola.stepInUse);

    // A typed step of 0, below 0 or not a number counts as the automatic
    // one; a tiny step is held to a hundred-thousandth of the width.
    for (const double typed : {0.0, -1.0, std::nan(""), 1e-30}) {
        Equation<mvsecondorderdestartupoptions>(u"y\"=0", {mvpoint(0, 0, 0)},
                                                [&](mvsecondorderdestartupoptions& o) {
                                                    o.flags &= ~mvsecondorderdestartupoptions::FLAG_AUTO_STEP;
                                                    o.step = typed;
                                                });
        const double expected = typed == 1e-30 ? 12e-5 : 0.01;
        EXPECT_NEAR(SecondBranch(0).stepInUse, expected, 1e-12) << typed;
    }

    // "Multiple": one solution a gradient through each start point.
    equation_ = nullptr;
    Equation<mvsecondorderdestartupoptions>(u"y\"=0", {}, [](mvsecondorderdestartupoptions& o) {
        o.flags |= mvsecondorderdestartupoptions::FLAG_MULTIPLE;
        o.gradientText = mvstring(u"-2,-1,0,1,2");
        o.ParseGradients();
        o.AddStartPoints(0, 0);
    });
    ASSERT_EQ(equation_->GetBranchCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto& records = SecondBranch(i).records;
        ASSERT_GT(records.size(), 100u);
        EXPECT_NEAR(records[100].second, (i - 2) * records[100].first, 1e-9);
    }
}

TEST_F(Differential, SecondOrderEndsWhereItCannotBeEvaluated) {
    // ln(1 - x) has no value from x = 1 on: the curve ends there, and no
    // backward pass is made.
    Equation<mvsecondorderdestartupoptions>(u"y\"=ln(1-x)", {mvpoint(0, 0, 0)});
    const auto& records = SecondBranch(0).records;
    ASSERT_GT(records.size(), 90u);
    for (const auto& record : records) {
        EXPECT_GE(record.first, 0.0);
        EXPECT_LT(record.first, 1.011);
    }
    EXPECT_EQ(records.back().secondCode, -99);
}

// In mode "Point" the start follows the point: the branch's and the
// equation's options both see the move.
TEST_F(Differential, AFollowedPointMovesTheStartPoint) {
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {}, [](mvfirstorderdestartupoptions& o) {
        o.startPointMode = mvdestartupoptions::MODE_POINT;
    });
    mvcursor point;
    point.SetAxis(grid_.get());
    point.MoveTo(nullptr, 1, 2, 0);
    mvcurvetestapplication application;
    ASSERT_GE(equation_->SetStartPointFromObject(&point), 1);
    first& branch = FirstBranch(1);
    EXPECT_EQ(branch.GetParent(0), &point);
    EXPECT_EQ(branch.x0, 1);
    point.MoveTo(nullptr, -1, 1, 0);
    branch.Recalculate();
    EXPECT_EQ(branch.x0, -1);
    EXPECT_EQ(branch.y0, 1);
    const auto& options = dynamic_cast<const mvdestartupoptions&>(*equation_->GetStartupOptions());
    EXPECT_EQ(options.GetStartPoint(0), mvpoint(-1, 1, 0));
    EXPECT_EQ(branch.options.GetStartPoint(0), mvpoint(-1, 1, 0));
    branch.Prepare(0);
    EXPECT_EQ(branch.records.front().first, -1);
}

// A click with the start-point tool adds a solution through the point,
// also while the slope field (whose place is index 0) is not shown.
TEST_F(Differential, AClickAddsASolutionWithOrWithoutTheSlopeField) {
    class placing : public mvcurvetestapplication {
    public:
        int GetPlacementMode() const override { return mvapplicationlink::PlaceStartPoints; }
    } application;
    for (const bool field : {true, false}) {
        Equation<mvfirstorderdestartupoptions>(u"y'=x", {}, [&](mvfirstorderdestartupoptions& o) {
            if (!field) {
                o.flags &= ~mvfirstorderdestartupoptions::FLAG_SLOPE_FIELD;
            }
        });
        TPoint at(grid_->WorldToPixelX(1), grid_->WorldToPixelY(2));
        EXPECT_EQ(equation_->HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, 0, &at) & 2, 2);
        ASSERT_EQ(equation_->GetBranchCount(), field ? 2 : 1);
        first& solution = FirstBranch(field ? 1 : 0);
        EXPECT_FALSE(solution.IsSlopeField()) << field;
        EXPECT_EQ(solution.GetBranchIndex(), 1);
        EXPECT_NEAR(solution.x0, 1, 0.1);
        EXPECT_NEAR(solution.y0, 2, 0.1);
        EXPECT_FALSE(solution.records.empty());
    }
}

// Drawing the records: the curve where the mathematics puts it; plot
// state 3 draws nothing.
TEST_F(Differential, DrawsTheRecordsInEveryPlotMode) {
    for (const int mode : {0, 2}) {
        Fill(White);
        Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)});
        first& branch = FirstBranch(1);
        Ready(branch, mode);
        branch.SetPlotState(PLOT_IDLE);
        branch.Draw(dc_.get(), 0, 1);
        EXPECT_FALSE(CurveAround(2, 2)) << mode;
        EXPECT_EQ(branch.GetPlotState(), PLOT_IDLE);
        DrawAll(branch);
        EXPECT_TRUE(CurveAround(2, 2)) << mode;
        EXPECT_TRUE(CurveAround(-2, 2)) << mode;
        EXPECT_FALSE(CurveAround(2, -2)) << mode;
        EXPECT_EQ(branch.GetPlotState(), PLOT_COMPLETE);
    }
}

TEST_F(Differential, SlowPlottingShowsTheSlopeAndEnds) {
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)});
    first& branch = FirstBranch(1);
    Ready(branch, 2);
    branch.SetChunkSize(50);
    branch.SetPlotState(PLOT_START);
    branch.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch.GetPlotState(), PLOT_PLOTTING);
    EXPECT_EQ(application_.status.View().substr(0, 5), u"y' = ");
    EXPECT_GT(TicksToComplete(branch), 1);
}

// Plot mode 1: the curve is integrated onto the page. A quick draw of a
// curve off the window without the stop ends after the iterations.
TEST_F(Differential, DirectDrawingEndsOffTheWindow) {
    Equation<mvfirstorderdestartupoptions>(u"y'=0", {mvpoint(0, 100, 0)},
                                           [](mvfirstorderdestartupoptions& o) {
                                               o.flags &= ~mvfirstorderdestartupoptions::FLAG_STOP_OFF_SCREEN;
                                           });
    first& branch = FirstBranch(1);
    Ready(branch, mvsampledcurve::DirectMode);
    DrawAll(branch);
    EXPECT_EQ(branch.GetPlotState(), PLOT_COMPLETE);

    Fill(White);
    Equation<mvfirstorderdestartupoptions>(u"y'=x", {mvpoint(0, 0, 0)});
    first& parabola = FirstBranch(1);
    Ready(parabola, mvsampledcurve::DirectMode);
    DrawAll(parabola);
    EXPECT_TRUE(CurveAround(2, 2));
    EXPECT_TRUE(CurveAround(-2, 2));
    EXPECT_EQ(parabola.GetPlotState(), PLOT_COMPLETE);

    // Progressive: tick after tick until both halves are drawn.
    Fill(White);
    parabola.SetChunkSize(20);
    parabola.SetPlotState(PLOT_START);
    const int ticks = TicksToComplete(parabola, 10000);
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(parabola.GetPlotState(), PLOT_COMPLETE);
    EXPECT_TRUE(CurveAround(-2, 2));
}

TEST_F(Differential, SecondOrderDrawsTheGradientBroken) {
    Equation<mvsecondorderdestartupoptions>(u"y\"=0", {mvpoint(0, 0, 1)},
                                            [](mvsecondorderdestartupoptions& o) {
                                                o.flags |= mvsecondorderdestartupoptions::FLAG_DRAW_GRADIENT;
                                            });
    second& branch = SecondBranch(0);
    Ready(branch, 0);
    DrawAll(branch);
    // y = x solid, y' = 1 broken.
    int total = 0;
    const int solid = CoveredAlong(-3, -3, 3, 3, &total);
    EXPECT_EQ(solid, total);
    const int broken = CoveredAlong(-4, 1, 4, 1, &total);
    EXPECT_GT(broken, 0);
    EXPECT_LT(broken, total);
}

TEST_F(Differential, BranchRecordsStoreTheOptions) {
    first written(nullptr, mvstring(u"y'=x"));
    written.options.iterations = 42;
    const std::string bytes = Record(written);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    first read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.options.iterations, 42);
    EXPECT_EQ(read.GetText(), u"y'=x");
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);

    second written2(nullptr, mvstring(u"y\"=x"));
    written2.options.step = 0.5;
    second read2(streamableInit);
    ASSERT_EQ(ReadRecord(Record(written2), 1, read2), PS_OK);
    EXPECT_EQ(read2.options.step, 0.5);
}

} // namespace
