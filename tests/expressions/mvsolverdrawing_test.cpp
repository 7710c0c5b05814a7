// Drawing and hit testing of the solver objects and the Newton-Raphson
// iteration on a page window: markers where the results are, nothing
// outside the ranges, exclusive-or drawing that erases itself, the steps'
// verticals and tangents, and hits within five pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "expressions/mvequationsolverobject.h"
#include "expressions/mvintersectionsolverobject.h"
#include "expressions/mvnewtonraphsoniterationobject.h"
#include "tests/expressions/mvsolvertesting.h"
#include "tests/scenes2d/mvpagewindowtesting.h"

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Orange = RGB(255, 128, 0);

constexpr int PlainMode = 0;
constexpr int XorMode = 1;

// Gives the drawing tests a grid laid out over the page window, and helpers that turn grid values
// into logical points for HitTest and into device pixels for reading colours. The two kinds of
// point must not be mixed.
class SolverDrawing : public mvpagewindowtest {
protected:
    void SetUp() override {
        // Has to come first, because dc_ and dpi_ are used below.
        mvpagewindowtest::SetUp();
        grid_.xMin = -6;
        grid_.xMax = 6;
        grid_.yMin = -4;
        grid_.yMax = 4;
        // Pixels divided by the dots per inch are inches, and 2540 turns them into hundredths of a
        // millimetre. The height is the top and 0 the bottom, so y grows upwards. 96 pixels at 96
        // dpi make 2540.
        grid_.Layout(*dc_, TRect(0, Height * 2540 / dpi_, Width * 2540 / dpi_, 0));
    }
    static void Style(mvaxisobject& object, int mode) {
        // Starts from the object's own options, so those not named here keep their values.
        mvaxisobjectdrawoptions options = object.GetDrawOptions();
        options.lineColour = TColor(Blue);
        options.fillColour1 = TColor(Green);
        options.selectedColour = TColor(Blue);
        options.fifthColour = TColor(Orange);
        options.drawingMode = mode;
        object.SetDrawOptions(options, 0x3FFF);
    }
    TPoint Logical(double x, double y) const {
        return TPoint(grid_.WorldToPixelX(x), grid_.WorldToPixelY(y));
    }
    TPoint Device(double x, double y) const {
        TPoint point = Logical(x, y);
        // Pixel reads device coordinates, so the logical point is converted through the context's
        // mapping.
        dc_->LPtoDP(&point);
        return point;
    }
    COLORREF At(double x, double y) const {
        const TPoint point = Device(x, y);
        return Pixel(point.x, point.y);
    }
    // The colour at the point or a pixel next to it (a slanting line rounds to either).
    bool ColourAround(double x, double y, COLORREF colour) const {
        const TPoint centre = Device(x, y);
        // The centre and its four direct neighbours; diagonal neighbours are left out.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (Pixel(centre.x + dx, centre.y + dy) == colour) {
                return true;
            }
        }
        return false;
    }
    // Scans the whole window, so a stray pixel anywhere is counted; 0 proves that an erased or
    // clipped drawing left no trace.
    int NonWhitePixels() const {
        int count = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                count += Pixel(x, y) != White ? 1 : 0;
            }
        }
        return count;
    }
    // A logical point moved by whole device pixels.
    TPoint Moved(double x, double y, int dx, int dy) const {
        TPoint point = Logical(x, y);
        // HitTest takes logical points, so a distance in pixels is multiplied by the logical size
        // of one pixel.
        return TPoint(point.x + dx * grid_.GetXPixel(), point.y + dy * grid_.GetYPixel());
    }

    mvgrid grid_;
};

TEST_F(SolverDrawing, RootsOfXSquaredMinusOneAreMarked) {
    mvfunctioncurve curve([](double x) { return x * x - 1; });
    mvequationsolverobject solver;
    solver.SetAxis(&grid_);
    solver.SetParent(&curve, 0);
    solver.Recalculate();
    ASSERT_EQ(solver.GetSolutions().size(), 2u);
    Style(solver, PlainMode);
    solver.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(At(-1, 0), Green);
    EXPECT_EQ(At(1, 0), Green);
    EXPECT_EQ(At(0, 0), White);
    EXPECT_EQ(At(3, 2), White);
    // Five pixels square, a one-pixel border of the line colour included.
    EXPECT_LE(NonWhitePixels(), 2 * 6 * 6);

    // Wipes the plain markers, so that the colour read next comes from the selected drawing.
    Fill(White);
    solver.SetSelected(1);
    solver.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(At(1, 0), Orange) << "the fifth colour fills a selected marker";
}

TEST_F(SolverDrawing, MarkersHitWithinFivePixels) {
    mvfunctioncurve curve([](double x) { return x * x - 1; });
    mvequationsolverobject solver;
    solver.SetAxis(&grid_);
    solver.SetParent(&curve, 0);
    solver.Recalculate();
    // The limit of five pixels holds for x and y separately and includes 5. The offset (-5, 5) is
    // a hit although it is about 7 pixels away diagonally, so the area is a square.
    const struct {
        int dx;
        int dy;
        int hit;
    } cases[] = {{0, 0, 1}, {5, 0, 1}, {-5, 5, 1}, {0, -5, 1}, {6, 0, 0}, {0, 6, 0}, {-6, -6, 0}};
    for (const auto& c : cases) {
        TPoint point = Moved(1, 0, c.dx, c.dy);
        EXPECT_EQ(solver.HitTest(&point), c.hit) << c.dx << "," << c.dy;
    }
    mvequationsolverobject empty;
    TPoint point = Logical(1, 0);
    EXPECT_EQ(empty.HitTest(&point), 0) << "without a grid";
}

TEST_F(SolverDrawing, ExclusiveOrMarkersEraseThemselves) {
    mvtestcircle first(0, 0, 1);
    mvtestcircle second(1, 0, 1);
    mvintersectionsolverobject intersection;
    intersection.SetAxis(&grid_);
    intersection.SetParent(&first, 0);
    intersection.SetParent(&second, 1);
    intersection.Recalculate();
    ASSERT_EQ(intersection.GetResultCount(), 2);
    // Circles one apart cross at (1/2, ±sqrt(3)/2).
    EXPECT_NEAR(intersection.GetResult(0).x, 0.5, 1e-6);
    EXPECT_NEAR(std::fabs(intersection.GetResult(0).y), std::sqrt(3.0) / 2, 1e-6);
    Style(intersection, XorMode);
    intersection.Draw(dc_.get(), 0, 0);
    // Compared with white only, because exclusive-or drawing on a white page does not give the
    // plain option colours.
    EXPECT_NE(At(0.5, std::sqrt(3.0) / 2), White);
    EXPECT_NE(At(0.5, -std::sqrt(3.0) / 2), White);
    // The second drawing inverts the same pixels again and must bring back the white page
    // completely.
    intersection.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(NonWhitePixels(), 0);
    TPoint point = Moved(0.5, std::sqrt(3.0) / 2, 3, -3);
    EXPECT_EQ(intersection.HitTest(&point), 1);
}

TEST_F(SolverDrawing, ResultsOutsideTheRangesAreListedNotDrawn) {
    // The line y = 5 passes through the circle's centre, so they cross at (-1, 5) and (1, 5), both
    // above the range's upper end of 4.
    mvtestline line(0, 5);
    mvtestcircle circle(0, 5, 1);
    mvintersectionsolverobject intersection;
    intersection.SetAxis(&grid_);
    intersection.SetParent(&line, 0);
    intersection.SetParent(&circle, 1);
    intersection.Recalculate();
    ASSERT_EQ(intersection.GetResultCount(), 2);
    Style(intersection, PlainMode);
    intersection.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(NonWhitePixels(), 0);
    EXPECT_NE(std::u16string(intersection.GetDetailsText(0x2).View()).find(u"5"), std::u16string::npos);
}

class NewtonDrawing : public SolverDrawing {
protected:
    void SetUp() override {
        // Lays out the grid before the iteration is given a pointer to it.
        SolverDrawing::SetUp();
        iteration_.SetAxis(&grid_);
        iteration_.SetParent(&curve_, 0);
        iteration_.SetStartValue(1);
    }
    // Declared before iteration_, so it outlives the object that holds it as a parent. It also
    // counts its evaluations.
    mvfunctioncurve curve_{[](double x) { return x * x - 2; }};
    mvnewtonraphsoniterationobject iteration_;
};

TEST_F(NewtonDrawing, AStepIsTheVerticalAndTheTangent) {
    Style(iteration_, PlainMode);
    ASSERT_EQ(iteration_.Step(dc_.get()), 1);
    // From x = 1: up (down) to f(1) = -1, then along the tangent to 1.5.
    EXPECT_TRUE(ColourAround(1, -0.5, Blue));
    // The middle of the tangent, which runs from (1, -1) to (1.5, 0).
    EXPECT_TRUE(ColourAround(1.25, -0.5, Blue));
    EXPECT_EQ(At(1.25, -0.9), White);
    EXPECT_EQ(At(3, 2), White);
    // Four pixels beside the vertical, within the tolerance of five.
    TPoint vertical = Moved(1, -0.5, 4, 0);
    TPoint tangent = Logical(1.25, -0.5);
    // Inside the tangent's box (widened by five pixels) but seven pixels
    // from its line, on the side away from the vertical.
    const TPoint from = Device(1, -1);
    const TPoint to = Device(1.5, 0);
    // The length in device pixels, used to scale the offset below to seven pixels.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // The tangent rises to the right, and device y grows downwards, so the offset (|dy|, |dx|) is
    // perpendicular to it and points right and down. Divided by the length and multiplied by 7 it
    // moves the middle of the line seven pixels away, rounded to whole pixels.
    TPoint away((from.x + to.x) / 2 + static_cast<int>(std::lround(7 * std::fabs(to.y - from.y) / length)),
                (from.y + to.y) / 2 + static_cast<int>(std::lround(7 * std::fabs(to.x - from.x) / length)));
    // Back to logical coordinates, which HitTest takes.
    dc_->DPtoLP(&away);
    EXPECT_EQ(iteration_.HitTest(&vertical), 1);
    EXPECT_EQ(iteration_.HitTest(&tangent), 1);
    EXPECT_EQ(iteration_.HitTest(&away), 0);
}

TEST_F(NewtonDrawing, BackErasesInExclusiveOrAndStepShowsTheStoredStep) {
    Style(iteration_, XorMode);
    iteration_.Step(dc_.get());
    iteration_.Step(dc_.get());
    ASSERT_TRUE(ColourAround(1.25, -0.5, Blue));
    // In exclusive-or mode a step is erased by drawing it again, so Back needs the same context
    // and colours that the step was drawn with.
    iteration_.StepBack(dc_.get());
    iteration_.StepBack(dc_.get());
    EXPECT_EQ(NonWhitePixels(), 0);
    TPoint tangent = Logical(1.25, -0.5);
    EXPECT_EQ(iteration_.HitTest(&tangent), 0) << "a step taken back is not hit";
    // Noted after both steps were computed and taken back, so an equal count later means that the
    // stored element was used.
    const int evaluations = curve_.evaluations;
    iteration_.Step(dc_.get());
    EXPECT_EQ(curve_.evaluations, evaluations) << "the stored step is shown without evaluating";
    EXPECT_TRUE(ColourAround(1.25, -0.5, Blue));
    // One step is shown and two are stored at this point. Reset has to erase just the shown one:
    // drawing the other would leave marks on the white page.
    iteration_.Reset(dc_.get());
    EXPECT_EQ(NonWhitePixels(), 0);
    EXPECT_EQ(iteration_.GetStepCount(), 0);
}

TEST_F(NewtonDrawing, StepsFromOffThePageAreClippedToThePlot) {
    Style(iteration_, PlainMode);
    // With gradient 10 the step goes from 5 to 5 - 23/10 = 2.7. The vertical and the tangent both
    // start at y = 23 and have to be cut at y = 4.
    iteration_.SetStartValue(5); // f(5) = 23, far above the range
    iteration_.Step(dc_.get());
    // The tangent y = 23 + 10 (x - 5) enters the plot at x = 3.1.
    EXPECT_TRUE(ColourAround(3, 3, Blue));
    // A point on the part of the vertical at x = 5 that lies inside the plot.
    EXPECT_TRUE(ColourAround(5, 2, Blue));
}

TEST_F(NewtonDrawing, NothingWithoutAContextHandle) {
    Style(iteration_, PlainMode);
    // A context object without a handle, as opposed to the null pointer passed next. Both steps
    // are computed and counted, and neither paints.
    TDC none(nullptr);
    iteration_.Step(&none);
    iteration_.Step(nullptr);
    EXPECT_EQ(iteration_.GetStepCount(), 2);
    EXPECT_EQ(NonWhitePixels(), 0);
}

} // namespace
