// Implicit, polar, θ and parametric equations typed into the equation
// dialog of a new 2D page, as a user enters them: the branch each gets,
// what it draws on the page, the automatic ranges of a radians page and of
// a degrees page, and pages holding each kind saved, reopened and saved to
// the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/TMVantaMDIGraphChild.h"
#include "curves2d/mvimplicitscanexpression.h"
#include "curves2d/mvparametricexpression.h"
#include "curves2d/mvpolarexpression.h"
#include "curves2d/mvpolarsettingsdialog.h"
#include "curves2d/mvthetaexpression.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

// Passes the same four placement numbers for each page, so that the pixel checks run against one
// window geometry from test to test.
class TCurvesPage : public mvgraphpagetest::TTopLevelPage {
public:
    TCurvesPage() : TTopLevelPage(20, 20, 420, 320) {}
};

class ParameterCurvesPage : public mvgraphpagetest {
protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal gtest assertion can't stand in a
    // function that returns a value. Pumping handles the messages that creation has queued before
    // a test starts typing.
    std::unique_ptr<TCurvesPage> OpenPage() {
        auto page = std::make_unique<TCurvesPage>();
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        return page;
    }
    // Types the equation into the dialog of a new equation; its first branch.
    template <class Branch> Branch* Enter(TCurvesPage& page, std::u16string_view text) {
        EXPECT_EQ(AnswerEquationDialog(page.GetHandle(), CmEnterEquationId, text), 0u);
        mvmessagepump::PumpPending();
        mvequation* equation = page.GetScene().GetCurrentEquation();
        // The cast doubles as the check of the classification: a relation recognised as another
        // kind gives null, which the callers then catch with ASSERT_NE.
        return equation != nullptr ? dynamic_cast<Branch*>(equation->GetBranch(0)) : nullptr;
    }
    // Whether the curve's colour appears in the 3 by 3 block of pixels around a world point. The
    // slack of one pixel each way absorbs the rounding of the world coordinates and of the line's
    // drawing.
    static bool ColourNear(TCurvesPage& page, double x, double y, COLORREF colour) {
        const mvgrid& grid = page.GetScene().grid;
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        TClientDC dc(page.GetHandle());
        // The grid's pixels are logical coordinates of the DC, while the window is read in device
        // pixels, so the point is converted before the offsets are added.
        dc.LPtoDP(&point);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const COLORREF pixel = mvReadWindowPixel(page.GetHandle(), {point.x + dx, point.y + dy});
                // A channel may be off by at most 63, which still accepts blended edge pixels: 200
                // against 255 passes (55), 191 fails (64).
                const auto near = [](int a, int b) { return std::abs(a - b) < 64; };
                if (near(GetRValue(pixel), GetRValue(colour)) && near(GetGValue(pixel), GetGValue(colour)) &&
                    near(GetBValue(pixel), GetBValue(colour))) {
                    return true;
                }
            }
        }
        return false;
    }
    // Reads the current equation, so it gives the colour of the curve entered last. Call it after
    // the Enter whose curve is to be checked, with an equation present.
    static COLORREF CurveColour(TCurvesPage& page) {
        return static_cast<COLORREF>(page.GetScene().GetCurrentEquation()->GetDrawOptions().lineColour);
    }

    mvtestfolder folder_;
};

TEST_F(ParameterCurvesPage, AnImplicitRelationDrawsAClosedChain) {
    auto page = OpenPage();
    auto* branch = Enter<mvimplicitscanexpression>(*page, u"x^2+y^2+x^2y^2=4");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(page->GetScene().GetCurrentEquationType(), mvequation::TYPE_IMPLICIT);
    ASSERT_GT(branch->pointCount, 20);
    // Counts how often each segment end occurs. The coordinates become whole billionths, so that
    // 2.0 is the key 2000000000 and ends that differ only by floating-point noise usually fall
    // together.
    std::map<std::pair<long long, long long>, int> ends;
    for (int i = 0; i < branch->pointCount; ++i) {
        ++ends[{std::llround(branch->points[i].first * 1e9), std::llround(branch->points[i].second * 1e9)}];
    }
    for (const auto& [end, count] : ends) {
        // In a closed chain two segments meet at every end. A count of 1 would be a loose end, and
        // more than 2 a branching or a repeated segment.
        EXPECT_EQ(count, 2) << "every end is shared";
    }
    // With y=0 the relation leaves x^2=4, so (2, 0) lies on the curve, while (1, 0) gives 1
    // instead of 4 and lies inside it.
    EXPECT_TRUE(ColourNear(*page, 2, 0, CurveColour(*page)));
    EXPECT_FALSE(ColourNear(*page, 1, 0, CurveColour(*page)));
}

TEST_F(ParameterCurvesPage, ATangentRelationDrawsNothingAlongItsPoles) {
    auto page = OpenPage();
    auto* branch = Enter<mvimplicitscanexpression>(*page, u"tan(x)=y^3+y");
    ASSERT_NE(branch, nullptr);
    // tan(x) has its poles at the odd multiples of this. The difference of the two sides changes
    // sign across a pole without being zero there, so a sign change alone doesn't prove a point of
    // the curve.
    const double halfPi = std::acos(0.0);
    for (int i = 0; i < branch->pointCount; ++i) {
        const double x = branch->points[i].first;
        const double y = branch->points[i].second;
        if (std::fabs(y) < 1) {
            // The expression is the distance from x to the nearest pole: 4.5 leaves 1.358 after
            // fmod by pi, 0.212 short of pi/2. With |y| below 1 the right side stays below 2 in
            // size, which keeps true points at least 0.46 from a pole, so 0.3 leaves room for the
            // scan's error.
            EXPECT_GT(std::fabs(std::fabs(std::fmod(x, 2 * halfPi)) - halfPi), 0.3) << x << ", " << y;
        }
    }
}

TEST_F(ParameterCurvesPage, ARelationWithALessThanSignSplitsThere) {
    auto page = OpenPage();
    auto* branch = Enter<mvimplicitscanexpression>(*page, u"x^2+y^2+x^2y^2<4");
    ASSERT_NE(branch, nullptr);
    // The sign belongs to neither side, and the boundary is traced just as for the equation with
    // "=".
    EXPECT_EQ(branch->rightText, u"4");
    EXPECT_GT(branch->pointCount, 20);
}

TEST_F(ParameterCurvesPage, APolarCurveSamplesAFullTurnOfARadiansPage) {
    auto page = OpenPage();
    auto* branch = Enter<mvpolarexpression>(*page, u"r=1+2cos(\u03B8)");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->samples.capacity(), 362u);
    EXPECT_NEAR(branch->samples.back().theta, 6.283185308, 1e-9);
    // After a full turn the cosine is 1 again, so r is 1+2=3 on the positive x axis.
    EXPECT_NEAR(branch->samples.back().first, 3, 1e-9);
    EXPECT_TRUE(ColourNear(*page, 3, 0, CurveColour(*page)));
    // At a quarter turn the cosine is 0 and r is 1, which puts the curve at (0, 1).
    EXPECT_TRUE(ColourNear(*page, 0, 1, CurveColour(*page)));

    auto* line = Enter<mvthetaexpression>(*page, u"\u03B8=1");
    ASSERT_NE(line, nullptr);
    // The point at distance 2 along the direction of 1 radian, about (1.08, 1.68). The colour is
    // now the line's, since the second Enter made it the current equation.
    EXPECT_TRUE(ColourNear(*page, 2 * std::cos(1.0), 2 * std::sin(1.0), CurveColour(*page)));
}

TEST_F(ParameterCurvesPage, InADegreesPageThePolarDialogShowsAFullTurnInDegrees) {
    auto page = OpenPage();
    // The grid and the scene each hold an angle unit. Both are set before the equation is typed,
    // so that its automatic range is made in degrees.
    page->GetScene().grid.angleUnit = mvgrid::DEGREES;
    page->GetScene().angleUnit = mvgrid::DEGREES;
    ASSERT_NE(Enter<mvpolarexpression>(*page, u"r=2"), nullptr);
    mvequation* equation = page->GetScene().GetCurrentEquation();
    std::u16string shown[3];
    mvscripteddialogs script;
    // The script is prepared before the dialog opens. It copies the three fields while the dialog
    // still exists, then cancels it, so the comparisons below work on the copies.
    script
        .Act([&](HWND dialog) {
            for (int field = 0; field < 3; ++field) {
                WCHAR text[32] = {};
                GetDlgItemTextW(dialog, mvpolarsettingsdialog::Controls.edits[field], text, 32);
                shown[field] = text;
            }
        })
        .Press(IDCANCEL);
    mvstring caption;
    equation->EditStartupOptions(nullptr, caption);
    EXPECT_EQ(shown[0], u"0");
    EXPECT_EQ(shown[1], u"360");
    EXPECT_EQ(shown[2], u"1");
}

TEST_F(ParameterCurvesPage, ParametricPairsInEitherOrder) {
    auto page = OpenPage();
    auto* circle = Enter<mvparametricexpression>(*page, u"x=cos(t), y=sin(t)");
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(circle->pointCount, 361);
    // One step is 6.283185308/360. The tolerance is tight enough to tell this from 2 pi/360, which
    // differs by about 2e-12.
    EXPECT_NEAR(circle->samples[1].t, 0.017453292522222223, 1e-15);
    EXPECT_TRUE(ColourNear(*page, 0, 1, CurveColour(*page)));

    auto* parabola = Enter<mvparametricexpression>(*page, u"y=t^2, x=t");
    ASSERT_NE(parabola, nullptr);
    EXPECT_EQ(parabola->GetXText(), u"x=t");
    // The first sample is at t=0 although the range begins below zero, so index 0 isn't the start
    // of the range.
    EXPECT_EQ(parabola->samples[0].t, 0.0);
    const mvgrid& grid = page->GetScene().grid;
    // y=t^2 leaves the top of the page at t=sqrt(yMax), and the range must end less than 0.5
    // beyond: with yMax 9, between 3 and 3.5.
    EXPECT_GT(parabola->GetParameterFinish(), std::sqrt(grid.yMax));
    EXPECT_LT(parabola->GetParameterFinish(), std::sqrt(grid.yMax) + 0.5);
    EXPECT_LT(parabola->GetParameterStart(), -std::sqrt(grid.yMax));
    EXPECT_TRUE(ColourNear(*page, -1, 1, CurveColour(*page)));
}

TEST_F(ParameterCurvesPage, PagesOfEachKindSaveReopenAndSaveTheSameBytes) {
    const std::u16string_view texts[] = {u"x^2+y^2+x^2y^2=4", u"r=1+2cos(\u03B8)", u"\u03B8=1",
                                         u"x=cos(t), y=sin(t)", u"y=t^2, x=t"};
    int n = 0;
    for (const std::u16string_view text : texts) {
        const std::filesystem::path first = folder_ / ("first" + std::to_string(n) + ".mvg");
        // The number goes up only after both names are built, so the two files of one equation
        // share it.
        const std::filesystem::path second = folder_ / ("second" + std::to_string(n++) + ".mvg");
        {
            auto page = OpenPage();
            EXPECT_EQ(AnswerEquationDialog(page->GetHandle(), CmEnterEquationId, text), 0u);
            mvmessagepump::PumpPending();
            page->PageFilePath = mvstring::FromUtf8(first.string());
            ASSERT_EQ(page->SavePageFile(), 1);
        }
        mvmessagepump::PumpPending();
        auto reopened = std::make_unique<TCurvesPage>();
        // The file is read before the window is created, so the page comes up with its equation
        // already loaded.
        ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
        ASSERT_TRUE(reopened->Create());
        mvmessagepump::PumpPending();
        ASSERT_EQ(reopened->GetScene().GetEquationCount(), 1);
        EXPECT_NE(reopened->GetScene().GetCurrentEquation()->GetBranch(0), nullptr);
        reopened->PageFilePath = mvstring::FromUtf8(second.string());
        ASSERT_EQ(reopened->SavePageFile(), 1);
        // The second file is written from what was read out of the first, so anything lost or
        // altered on the way shows as a difference.
        EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second)) << mvstring(text).ToUtf8();
    }
}

} // namespace
