// The regression line and the quadrants test on points of the 2D page: the
// fits and counts of the usual point sets, the degenerate sets, a shape's
// shared vertex list, their texts, drawing, hits and records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects2d/constructions/mvgroupobject.h"
#include "platform/win/locale.h"
#include "statistics/data/mvquadrantstestobject.h"
#include "statistics/data/mvregressionlineobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using mvplaces = std::vector<std::pair<double, double>>;

// The mvaxisobject part of a record without parents, after its version.
std::string BasePart() {
    mvaxisobject plain;
    return Word(4) + Written([&plain](opstream& os) { mvaxisobject::Streamer(&plain).Write(os); });
}

std::string Narrow(const mvstring& text) {
    return std::string(text.View().begin(), text.View().end());
}

class Bivariate : public mvpointtest {
protected:
    // The object over new points at the places, as the page attaches it.
    template <class T> T& Over(T& object, const mvplaces& places) {
        for (const auto& [x, y] : places) {
            mvcursor& point = AddPoint(x, y);
            object.SetParent(&point, 0);
            point.AddChild(&object);
        }
        object.SetAxis(&grid);
        object.Recalculate();
        return object;
    }
    mvregressionlineobject& Line(int kind, const mvplaces& places) {
        auto* line = new mvregressionlineobject();
        line->SetConstructionVariant(kind);
        objects_.GetInstance()->Append(line);
        return Over(*line, places);
    }
    mvquadrantstestobject& Test(const mvplaces& places) {
        auto* test = new mvquadrantstestobject();
        objects_.GetInstance()->Append(test);
        return Over(*test, places);
    }
    // A shape over new points at the corners.
    mvgroupobject& Shape(const mvplaces& corners) {
        auto* shape = new mvgroupobject();
        for (const auto& [x, y] : corners) {
            mvcursor& point = AddPoint(x, y);
            point.SetOwningShape(shape);
            point.AddChild(shape);
            shape->SetParent(&point, 0);
        }
        shape->SetAxis(&grid);
        shape->Recalculate();
        objects_.GetInstance()->Append(shape);
        return *shape;
    }

    mvaxisobjectlist objects_;
};

// The fits of the usual sets, the vertical and horizontal lines of
// degenerate ones, and a negative intercept with one minus sign.
TEST_F(Bivariate, RegressionLinesOfPointSets) {
    const struct {
        int kind;
        mvplaces places;
        const char* text;
        int curveKind;
    } cases[] = {
        {1, {{1, 2}, {2, 4}, {3, 6}}, "y-on-x Regression Line: y=2x\t", 1},
        {0, {{1, 2}, {2, 4}, {3, 6}}, "x-on-y Regression Line: x=0.5y\t", 0},
        {1, {{1, 1}, {1, 2}, {1, 4}}, "y-on-x Regression Line: x=1\t", 0},
        {0, {{1, 2}, {3, 2}, {4, 2}}, "x-on-y Regression Line: y=2\t", 1},
        {1, {{0, -3}, {1, -1}, {2, 1}}, "y-on-x Regression Line: y=2x-3\t", 1},
    };
    for (const auto& c : cases) {
        mvregressionlineobject& line = Line(c.kind, c.places);
        EXPECT_EQ(Narrow(line.GetDetailsText(0)).substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(line.GetCurveKind(), c.curveKind) << c.text;
    }
}

// At the Standard level the y-on-x line is the line of best fit; a
// shape's vertex added later enters the fit without a new parent; a line
// left without points keeps its last fit.
TEST_F(Bivariate, RegressionOverAShapeAndWithoutPoints) {
    application_.Preferences.ComplexityMode = 0;
    mvgroupobject& shape = Shape({{1, 2}, {2, 4}, {3, 6}});
    auto* line = new mvregressionlineobject();
    line->SetConstructionVariant(1);
    objects_.GetInstance()->Append(line);
    Over(*line, {});
    line->SetParent(&shape, 0);
    shape.AddChild(line);
    line->Recalculate();
    EXPECT_EQ(line->GetName(), u"Line of Best Fit");
    EXPECT_EQ(line->GetParentCount(), 1);
    EXPECT_EQ(line->GetParent(0), &shape);
    EXPECT_DOUBLE_EQ(line->GetLine().gradient, 2.0);
    mvcursor& extra = AddPoint(4, 4);
    shape.InsertVertex(&extra, 2, true);
    line->Recalculate();
    EXPECT_EQ(line->GetParentCount(), 1);
    EXPECT_DOUBLE_EQ(line->GetLine().gradient, 0.8);
    EXPECT_DOUBLE_EQ(line->GetLine().intercept, 2.0);

    mvregressionlineobject& empty = Line(1, {});
    empty.Recalculate();
    EXPECT_DOUBLE_EQ(empty.GetLine().gradient, 1.0) << "the default line stays";
    EXPECT_DOUBLE_EQ(empty.GetLine().intercept, 0.0);
}

// The line runs across the page and is hit within 5 pixels of it; read
// back, it has its slope and intercept before any recalculation.
TEST_F(Bivariate, RegressionLineDrawnHitAndRead) {
    mvregressionlineobject& line = Line(1, {{0, -3}, {1, -1}, {2, 1}});
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(0, 0, 255);
    line.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    Fill(White);
    line.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(4, 5)), RGB(0, 0, 255));
    EXPECT_EQ(DarkestNear(DeviceAt(-1, -5)), RGB(0, 0, 255));
    EXPECT_EQ(DarkestNear(DeviceAt(0, 0), 3), White);
    TPoint on(grid.WorldToPixelX(2), grid.WorldToPixelY(1) + static_cast<int>(4 * grid.GetYPixelExact()));
    TPoint off(grid.WorldToPixelX(2), grid.WorldToPixelY(1) + static_cast<int>(7 * grid.GetYPixelExact()));
    EXPECT_EQ(line.HitTest(&on), 1);
    EXPECT_EQ(line.HitTest(&off), 0);

    mvregressionlineobject read(streamableInit);
    ASSERT_EQ(
        ReadRecord(FramedRecord("mvregressionlineobject", 1, BasePart() + Double(2) + Double(-3)), read),
        PS_OK);
    EXPECT_DOUBLE_EQ(read.GetLine().gradient, 2.0);
    EXPECT_DOUBLE_EQ(read.GetLine().intercept, -3.0);
    EXPECT_EQ(read.GetLine().curveKind, mvaxisobject::CURVE_Y_OF_X);
    mvregressionlineobject later(streamableInit);
    EXPECT_NE(
        ReadRecord(FramedRecord("mvregressionlineobject", 2, BasePart() + Double(2) + Double(-3)), later),
        PS_OK);
    EXPECT_DOUBLE_EQ(later.GetLine().gradient, 1.0) << "an unknown version reads nothing";
}

// The counts of the usual sets; points on the mean lines and at the
// centre; a test left without points keeps its counts.
TEST_F(Bivariate, QuadrantCounts) {
    const struct {
        mvplaces places;
        int t1;
        int t2;
        double r;
    } cases[] = {
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 4, 0, 1},
        {{{1, 4}, {2, 3}, {3, 2}, {4, 1}}, 0, 4, -1},
        {{{1, 2}, {3, 2}, {2, 1}, {2, 3}}, 2, 2, 0},
        {{{0, 0}, {1, 1}, {2, 2}}, 3, 0, 1},
    };
    for (const auto& c : cases) {
        mvquadrantstestobject& test = Test(c.places);
        EXPECT_EQ(test.GetT1(), c.t1);
        EXPECT_EQ(test.GetT2(), c.t2);
        EXPECT_DOUBLE_EQ(test.GetR(), c.r);
    }
    mvquadrantstestobject& lines = Test({{1, 1}, {3, 3}, {4, 4}, {0, 4}});
    EXPECT_DOUBLE_EQ(lines.GetMeanX(), 2);
    EXPECT_DOUBLE_EQ(lines.GetMeanY(), 3);
    mvquadrantstestobject& empty = Test({});
    EXPECT_EQ(empty.GetT1(), 0);
    EXPECT_DOUBLE_EQ(empty.GetMeanX(), 0.0);
}

// The text uses the user's list separator; the two dotted mean lines are
// drawn and hit; the counts are read back as stored.
TEST_F(Bivariate, QuadrantsTextDrawingAndRecord) {
    const mvlocaleinfo semicolons{60071, "", u".", u";", u"SEM", false, 1252};
    const mvscopedlocale locale(semicolons);
    mvquadrantstestobject& test = Test({{1, 1}, {3, 3}, {4, 4}, {0, 4}});
    EXPECT_EQ(Narrow(test.GetDetailsText(0)).substr(0, 33), "Quadrants Test: T1=3; T2=1; r=0.5");
    EXPECT_EQ(Narrow(test.GetDetailsText(2)).substr(0, 17), "T1=3; T2=1; r=0.5");

    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(0, 0, 255);
    options.lineThickness = 0.5;
    test.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                     mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    Fill(White);
    test.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(-4, 3), 3), RGB(0, 0, 255));
    EXPECT_EQ(DarkestNear(DeviceAt(2, -4), 3), RGB(0, 0, 255));
    EXPECT_EQ(DarkestNear(DeviceAt(-3, -3), 3), White);
    TPoint near(grid.WorldToPixelX(2.05), grid.WorldToPixelY(-4));
    TPoint far(grid.WorldToPixelX(1), grid.WorldToPixelY(-4));
    EXPECT_EQ(test.HitTest(&near), 1);
    EXPECT_EQ(test.HitTest(&far), 0);

    mvquadrantstestobject read(streamableInit);
    ASSERT_EQ(ReadRecord(FramedRecord("mvquadrantstestobject", 1,
                                      BasePart() + Double(2) + Double(3) + Word(3) + Word(1) + Double(0.5)),
                         read),
              PS_OK);
    EXPECT_EQ(read.GetT1(), 3);
    EXPECT_EQ(read.GetT2(), 1);
    EXPECT_DOUBLE_EQ(read.GetMeanY(), 3);
    const std::string whole = RecordBytes(read);
    for (size_t length = 0; length < whole.size(); length += 5) {
        mvquadrantstestobject cut(streamableInit);
        EXPECT_NE(ReadRecord(whole.substr(0, length), cut), PS_OK) << length;
    }
}

} // namespace
