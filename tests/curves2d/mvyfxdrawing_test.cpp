// Drawing of y=f(x) branches on a page window: where the curve's pixels
// lie in every plot mode, progressive plotting a chunk per timer step with
// pause and fast forward, the head marker and status text, samples off the
// window, and hits within five pixels of the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "curves2d/mvsampledcurve.h"
#include "tests/curves2d/mvcurvetesting.h"
#include "tests/scenes2d/mvpagewindowtesting.h"

namespace {

constexpr COLORREF CurveBlue = RGB(0, 0, 255);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

class YfxDrawing : public mvpagewindowtest {
protected:
    void SetUp() override {
        mvpagewindowtest::SetUp();
        grid_ = MakeCurveGrid(-6, 6, -4, 4);
        grid_->Layout(*dc_, TRect(0, Height * 2540 / dpi_, Width * 2540 / dpi_, 0));
    }

    std::unique_ptr<mvyfxexpression> Branch(const char16_t* text, int plotMode,
                                            const mvcartesianequationstartupoptions& options = {}) {
        auto branch = MakeYfx(text, grid_.get(), options);
        mvaxisobjectdrawoptions drawOptions = branch->GetDrawOptions();
        drawOptions.lineColour = TColor(CurveBlue);
        drawOptions.drawingMode = plotMode;
        branch->SetDrawOptions(drawOptions, 0x3FFF);
        return branch;
    }
    TPoint Device(double x, double y) const {
        TPoint point(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
        dc_->LPtoDP(&point);
        return point;
    }
    COLORREF At(double x, double y) const {
        const TPoint point = Device(x, y);
        return Pixel(point.x, point.y);
    }
    // The curve's colour at the point or a pixel next to it (a steep line
    // rounds to either).
    bool CurveAround(double x, double y) const {
        const TPoint centre = Device(x, y);
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const COLORREF pixel = Pixel(centre.x + dx, centre.y + dy);
            const auto near = [](int a, int b) { return std::abs(a - b) < 64; };
            if (near(GetRValue(pixel), GetRValue(CurveBlue)) &&
                near(GetGValue(pixel), GetGValue(CurveBlue))) {
                return true;
            }
        }
        return false;
    }
    // Steps of the page's slow-plot timer until the branch is complete.
    int TicksToComplete(mvyfxexpression& branch, int limit = 10000) {
        int ticks = 0;
        while (branch.GetPlotState() != PLOT_COMPLETE && ticks < limit) {
            branch.Draw(dc_.get(), 0, 1);
            ++ticks;
        }
        return ticks;
    }

    std::unique_ptr<mvgrid> grid_;
    mvcurvetestapplication application_;
};

// Anti-aliased pixels on the line blend towards the background.
bool NearColour(COLORREF pixel, COLORREF colour) {
    const auto near = [](int a, int b) { return std::abs(a - b) < 64; };
    return near(GetRValue(pixel), GetRValue(colour)) && near(GetGValue(pixel), GetGValue(colour)) &&
           near(GetBValue(pixel), GetBValue(colour));
}

class YfxPlotModes : public YfxDrawing, public ::testing::WithParamInterface<int> {};

TEST_P(YfxPlotModes, TheCurvePassesThroughItsPointsAndNowhereElse) {
    auto branch = Branch(u"y=x^2", GetParam());
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    EXPECT_TRUE(NearColour(At(1, 1), CurveBlue)) << std::hex << At(1, 1);
    EXPECT_TRUE(CurveAround(-1.5, 2.25));
    EXPECT_TRUE(CurveAround(0, 0));
    EXPECT_EQ(At(1, 2), White);
    EXPECT_EQ(At(-1, 2), White);
    EXPECT_EQ(At(0, 1), White);
}

// A stored thickness that is not a number draws the thinnest line.
TEST_P(YfxPlotModes, AThicknessThatIsNotANumberDrawsTheThinnestLine) {
    auto branch = Branch(u"y=x^2", GetParam());
    mvaxisobjectdrawoptions options = branch->GetDrawOptions();
    options.lineThickness = std::nan("");
    branch->SetDrawOptions(options, 0x3FFF);
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_TRUE(CurveAround(1, 1));
    EXPECT_EQ(At(1, 1.1), White);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, YfxPlotModes, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Plain" : info.param == 1 ? "Direct" : "Smooth");
    });

TEST_F(YfxDrawing, TheSelectedColourAndNoColour) {
    auto branch = Branch(u"y=x^2", 0);
    mvaxisobjectdrawoptions options = branch->GetDrawOptions();
    options.selectedColour = TColor(0, 160, 0);
    branch->SetDrawOptions(options, 0x3FFF);
    branch->SetSelected(1);
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(At(1, 1), RGB(0, 160, 0));

    Fill(White);
    options.selectedColour = TColor::None;
    branch->SetDrawOptions(options, 0x3FFF);
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(At(1, 1), White);
    // Nothing is drawn, but slow plotting still runs to its end.
    branch->SetPlotState(PLOT_START);
    EXPECT_EQ(TicksToComplete(*branch), 73);
}

TEST_F(YfxDrawing, SlowPlottingDrawsAChunkPerTimerStep) {
    auto branch = Branch(u"y=x^2", 2);
    ASSERT_EQ(branch->pointCount, 802);
    branch->SetChunkSize(10);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_PLOTTING);
    EXPECT_EQ(branch->positionIndex, 11);
    EXPECT_EQ(branch->GetXPosition(), branch->samples.GetIndependent(11));
    // Samples 0 to 10 reach x = -5.85: the curve is not at x = 1 yet.
    EXPECT_EQ(At(1, 1), White);
    // Each further step draws eleven samples more: 802 samples take 73 steps.
    EXPECT_EQ(TicksToComplete(*branch) + 1, 73);
    EXPECT_EQ(branch->positionIndex, 802);
    EXPECT_EQ(branch->GetXPosition(), 6.0);
    EXPECT_TRUE(NearColour(At(1, 1), CurveBlue));
}

TEST_F(YfxDrawing, PausingKeepsTheProgressAndPausingAgainResumes) {
    auto branch = Branch(u"y=x^2", 0);
    branch->SetPlotState(PLOT_START);
    for (int tick = 0; tick < 5; ++tick) {
        branch->Draw(dc_.get(), 0, 1);
    }
    const int32_t progress = branch->positionIndex;
    EXPECT_EQ(progress, 55);
    branch->SetPlotState(PLOT_PAUSED); // the page's pause command swaps 4 and 5
    for (int tick = 0; tick < 5; ++tick) {
        branch->Draw(dc_.get(), 0, 1);
        branch->Draw(dc_.get(), 1, 1);
    }
    EXPECT_EQ(branch->GetPlotState(), PLOT_PAUSED);
    EXPECT_EQ(branch->positionIndex, progress);
    branch->SetPlotState(PLOT_PLOTTING);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->positionIndex, progress + 11);
    EXPECT_EQ(TicksToComplete(*branch), 67);
}

TEST_F(YfxDrawing, RepaintRedrawsWithoutMovingOnAndFastForwardFinishes) {
    auto branch = Branch(u"y=x^2", 0);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->positionIndex, 22);
    branch->Draw(dc_.get(), 1, 1);
    EXPECT_EQ(branch->positionIndex, 22);
    EXPECT_EQ(branch->GetPlotState(), PLOT_PLOTTING);
    branch->SetPlotState(PLOT_FINISH);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    EXPECT_EQ(At(1, 1), CurveBlue);
    // A branch not drawn yet stays so.
    Fill(White);
    branch->SetPlotState(PLOT_IDLE);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_IDLE);
    EXPECT_EQ(At(1, 1), White);
}

TEST_F(YfxDrawing, WhilePlottingTheHeadMarkerAndStatusFollowTheCurve) {
    auto branch = Branch(u"y=x^2", 0, ManualRange(0, 2, 0.5));
    branch->SetChunkSize(2);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    // Samples 0, 0.5 and 1 are drawn; the marker sits on (1, 1).
    const TPoint head = Device(1, 1);
    EXPECT_EQ(Pixel(head.x, head.y), Black);
    EXPECT_EQ(Pixel(head.x + 1, head.y - 1), Black);
    EXPECT_EQ(application_.status, u"x = 1, y = 1");
    // Finished: no marker on the last sample.
    Fill(White);
    branch->SetPlotState(PLOT_FINISH);
    branch->Draw(dc_.get(), 0, 1);
    const TPoint end = Device(2, 4);
    EXPECT_NE(Pixel(end.x + 2, end.y - 2), Black);
}

TEST_F(YfxDrawing, AHeadWithoutAValueSitsHighlightedOnTheXAxis) {
    auto branch = Branch(u"y=SQR(x)", 0, ManualRange(-2, 2, 0.5));
    branch->SetChunkSize(1);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(application_.status, u"x = -1.5, y = Invalid");
    const TPoint marker = Device(-1.5, 0);
    EXPECT_EQ(Pixel(marker.x, marker.y), RGB(255, 0, 0));
}

TEST_F(YfxDrawing, SamplesFarOffTheWindowAreSkippedAndCrossingsKept) {
    const auto branch = Branch(u"y=x^2", 0);
    int skipped = 0;
    for (int i = 0; i < branch->pointCount; ++i) {
        const double x = branch->samples.GetIndependent(i);
        const int code = branch->samples.GetCode(i);
        if (std::fabs(x) > 2.05) {
            skipped += code == 1 ? 1 : 0;
        }
        if (std::fabs(x) < 2) {
            EXPECT_EQ(code, 0) << x;
        }
    }
    // Every sample beyond the first outside the window on each side.
    EXPECT_GT(skipped, 500);
    // The segments that cross the window's top edge are drawn.
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_TRUE(NearColour(At(2, 4), CurveBlue));
    EXPECT_TRUE(NearColour(At(-2, 4), CurveBlue));
}

TEST_F(YfxDrawing, TheHalvesOfOneOverXAreNotJoined) {
    const auto branch = Branch(u"y=1/x", 0);
    for (int i = 1; i < branch->pointCount; ++i) {
        const double a = branch->samples.GetIndependent(i - 1);
        const double b = branch->samples.GetIndependent(i);
        const bool drawn = branch->samples.GetCode(i - 1) == 0 && branch->samples.GetCode(i) == 0;
        EXPECT_FALSE(drawn && a < 0 && b > 0) << a << " " << b;
    }
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_TRUE(NearColour(At(0.5, 2), CurveBlue));
    EXPECT_TRUE(NearColour(At(-0.5, -2), CurveBlue));
    // No line through the origin joins them.
    EXPECT_NE(At(0, 0), CurveBlue);
    EXPECT_NE(At(0.01, 0), CurveBlue);
}

TEST_F(YfxDrawing, AHitWithinFivePixelsSelectsTheCurve) {
    auto branch = Branch(u"y=x^2", 0);
    // At the vertex the curve is level: pixels straight above are pixels away from it.
    const double pixel = grid_->GetYPixelExact();
    const int vertexY = grid_->WorldToPixelY(0);
    const int vertexX = grid_->WorldToPixelX(0);
    for (int pixels = 0; pixels <= 5; ++pixels) {
        TPoint above(vertexX, vertexY - static_cast<int>(std::lround(pixels * pixel)));
        EXPECT_EQ(branch->HitTest(&above), 1) << pixels;
    }
    TPoint six(vertexX, vertexY - static_cast<int>(std::lround(6 * pixel)));
    EXPECT_EQ(branch->HitTest(&six), 0);
    // Along the slope too.
    TPoint onSlope(grid_->WorldToPixelX(1) + static_cast<int>(std::lround(4 * grid_->GetXPixelExact())),
                   grid_->WorldToPixelY(1));
    EXPECT_EQ(branch->HitTest(&onSlope), 1);
    TPoint far(grid_->WorldToPixelX(1), grid_->WorldToPixelY(3));
    EXPECT_EQ(branch->HitTest(&far), 0);
    // Nothing to hit without samples.
    branch->Invalidate(0);
    TPoint vertex(vertexX, vertexY);
    EXPECT_EQ(branch->HitTest(&vertex), 0);
}

TEST_F(YfxDrawing, DirectPlottingMovesTheHeadAcrossColumnByColumn) {
    auto branch = Branch(u"y=x/2", 1);
    branch->SetChunkSize(10);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_PLOTTING);
    // Ten device columns drawn from the left edge; the head marker is at the last.
    const TPoint head = Device(branch->lastX, branch->lastY);
    EXPECT_EQ(Pixel(head.x, head.y), Black);
    const double firstStep = branch->lastX;
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_GT(branch->lastX, firstStep);
    // The marker moved on: its old place shows the curve again (the marker
    // is drawn by exclusive-or).
    EXPECT_NE(Pixel(head.x - 1, head.y + 2), Black);
    EXPECT_EQ(application_.status.Find(mvstring(u"x = "), 0), 0);
    const int ticks = TicksToComplete(*branch);
    // About one step per ten device columns of the plot.
    const TRect plot = grid_->GetPlotRect();
    const double columns = (plot.right - plot.left) / grid_->GetXPixelExact();
    EXPECT_NEAR(ticks + 2, columns / 10, 3);
    EXPECT_EQ(At(1, 0.5), CurveBlue);
}

TEST_F(YfxDrawing, DirectPlottingPausedDrawsOnlyWhenRepainting) {
    auto branch = Branch(u"y=x/2", 1);
    branch->SetPlotState(PLOT_START);
    branch->Draw(dc_.get(), 0, 1);
    const double position = branch->GetXPosition();
    branch->SetPlotState(PLOT_PAUSED);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetXPosition(), position);
    Fill(White);
    branch->Draw(dc_.get(), 1, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_PAUSED);
    const TPoint head = Device(branch->lastX, branch->lastY);
    EXPECT_EQ(Pixel(head.x, head.y), Black);
    branch->SetPlotState(PLOT_FINISH);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    EXPECT_EQ(At(1, 0.5), CurveBlue);
}

TEST_F(YfxDrawing, DirectPlottingBreaksWhereTheCurveHasNoValue) {
    auto branch = Branch(u"y=SQR(x)", 1);
    branch->SetPlotState(PLOT_ALL_NOW);
    branch->Draw(dc_.get(), 0, 1);
    EXPECT_EQ(At(1, 1), CurveBlue);
    EXPECT_EQ(At(4, 2), CurveBlue);
    EXPECT_TRUE(CurveAround(0.25, 0.5));
    EXPECT_EQ(At(-1, 0), White);
    EXPECT_EQ(At(-3, 0), White);
}

} // namespace
