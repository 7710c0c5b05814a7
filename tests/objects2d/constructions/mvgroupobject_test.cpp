// The shape: its measurements, edges, hit tests with invalid pairs, vertex
// insertion, whole-shape moves and drags, and its drawing.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

class Shapes : public mvpointtest {
protected:
    // A shape over new points at the corners, in order.
    mvgroupobject& MakeShape(const std::vector<std::pair<double, double>>& corners, int32_t endIndex = 0) {
        auto* shape = new mvgroupobject();
        for (const auto& [x, y] : corners) {
            mvcursor& point = AddPoint(x, y);
            point.SetOwningShape(shape);
            point.AddChild(shape);
            shape->SetParent(&point, 0);
        }
        shape->SetEndIndex(endIndex);
        shape->SetAxis(&grid);
        shape->Recalculate();
        objects.GetInstance()->Append(shape);
        return *shape;
    }
    // The shape's pairs replaced by these, as the "Enter Shape" grid leaves
    // them: DBL_MAX marks an empty cell.
    static void SetPairs(mvgroupobject& shape, const std::vector<std::pair<double, double>>& pairs) {
        mvdoublelistinstance& values = *shape.GetValues().GetInstance();
        values.RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        for (const auto& [x, y] : pairs) {
            auto* pair = new mvvalidatedpairedvalues(x, y);
            if (x == DBL_MAX) {
                pair->firstCode = mvgroupobject::EmptyCellCode;
            }
            if (y == DBL_MAX) {
                pair->secondCode = mvgroupobject::EmptyCellCode;
            }
            values.Append(pair);
        }
    }
    TPoint At(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
    int Hit(mvgroupobject& shape, double x, double y) const {
        TPoint point = At(x, y);
        return shape.HitTest(&point);
    }

    mvaxisobjectlist objects;
};

TEST_F(Shapes, PerimeterAndAreaOfASquareEitherWayRound) {
    mvgroupobject& square = MakeShape({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_DOUBLE_EQ(square.GetMeasurement(0), 4);
    EXPECT_DOUBLE_EQ(square.GetMeasurement(1), 1);
    EXPECT_EQ(square.GetMeasurementNames(0), mvstring(u"Perimeter"));
    EXPECT_EQ(square.GetMeasurementNames(1), mvstring(u"Area"));
    mvgroupobject& reversed = MakeShape({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_DOUBLE_EQ(reversed.GetArea(), 1);
}

// The flag draws its pole and pennant open, but measures as the closed
// polygon; its closing edge is found at index n - 1.
TEST_F(Shapes, TheFlagMeasuresAsAClosedPolygon) {
    mvgroupobject& flag = MakeShape({{1, 0}, {1, 1}, {1, 3}, {3, 2}}, 1);
    EXPECT_DOUBLE_EQ(flag.GetPerimeter(), 3 + std::sqrt(5.0) + std::sqrt(8.0));
    EXPECT_DOUBLE_EQ(flag.GetArea(), 3);
    EXPECT_EQ(flag.GetEndIndex(), 1);
    EXPECT_EQ(flag.FindEdgeIndex(mvpoint(3, 2, 0), mvpoint(1, 1, 0)), 3);
    EXPECT_EQ(flag.FindEdgeIndex(mvpoint(1, 1, 0), mvpoint(1, 0, 0)), 0);
    EXPECT_EQ(flag.FindEdgeIndex(mvpoint(1, 0, 0), mvpoint(3, 2, 0)), -1);
    double xFrom = 0;
    double xTo = 0;
    double yFrom = 0;
    double yTo = 0;
    flag.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(xTo, 3);
    EXPECT_EQ(yTo, 3);
}

TEST_F(Shapes, PairsOfEmptyCellsDropTheirEdgesUntilRebuilt) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    SetPairs(shape, {{0, 0}, {0, 1}, {1, DBL_MAX}, {1, 1}, {1, 0}});
    shape.ComputePerimeterAndArea();
    EXPECT_DOUBLE_EQ(shape.GetPerimeter(), 3);
    EXPECT_EQ(shape.CountValidVertices(), 4);
    // They are passed over by the hit tests and the nearest edge: no pixel
    // of the largest double, no edge towards it.
    EXPECT_EQ(Hit(shape, 0.5, 0.5), 1);
    EXPECT_EQ(Hit(shape, 0.9, 3), 0);
    EXPECT_EQ(Hit(shape, 1, 3), 0);
    double x = 0.9;
    double y = 0.5;
    EXPECT_EQ(shape.FindNearestEdge(&x, &y), 3);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 0.5);
    shape.RebuildVertexValues();
    EXPECT_EQ(shape.GetValues().GetInstance()->GetCount(), 4);
}

// The foot of the perpendicular on the nearest edge; a zero-length edge
// counts as its vertex.
TEST_F(Shapes, NearestEdgesAndEdgesOfNoLength) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    double x = 1.8;
    double y = 1;
    EXPECT_EQ(shape.FindNearestEdge(&x, &y), 2);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 1);
    mvgroupobject& spike = MakeShape({{1, 1}, {1, 1}, {3, 1}});
    x = 0;
    y = 0;
    EXPECT_EQ(spike.FindNearestEdge(&x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    mvgroupobject empty;
    EXPECT_EQ(empty.FindNearestEdge(&x, &y), -1);
}

// Into edge 2 of a shape with end index 3 the end index becomes 4; into
// edge 3 it stays; with atEdge false the point finds its own edge.
TEST_F(Shapes, InsertedVerticesKeepTheEndCorner) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 2}, {2, 2}, {2, 0}, {1, -1}}, 3);
    mvcursor& first = AddPoint(1, 2);
    shape.InsertVertex(&first, 2, true);
    EXPECT_EQ(shape.GetEndIndex(), 4);
    EXPECT_EQ(shape.GetParent(3), &first);
    EXPECT_EQ(first.GetOwningShape(), &shape);
    mvcursor& second = AddPoint(2, 2);
    shape.InsertVertex(&second, 4, true);
    EXPECT_EQ(shape.GetEndIndex(), 4);
    mvcursor& third = AddPoint(-0.1, 1);
    shape.InsertVertex(&third, -1, false);
    EXPECT_EQ(shape.GetParent(1), &third);
    EXPECT_EQ(shape.GetParentCount(), 8);
    shape.InsertVertex(nullptr, 0, true);
    EXPECT_EQ(shape.GetParentCount(), 8);
}

// A press on a filled shape's inside starts a drag, one on a corner does
// not; an unfilled shape is hit on its edges only.
TEST_F(Shapes, HitsAndPressesOfFilledAndOutlinedShapes) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    EXPECT_EQ(Hit(shape, 1, 1), 1);
    TPoint corner = At(0, 0);
    shape.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &corner);
    TPoint moved = At(1, 0);
    EXPECT_EQ(shape.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &moved), 0);
    EXPECT_EQ(shape.HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &moved), 0);
    shape.SetShapeFlags(mvgroupobject::SHAPE_OUTLINE);
    EXPECT_EQ(Hit(shape, 1, 1), 0);
    EXPECT_EQ(Hit(shape, 1, 2), 1);
    shape.SetShapeFlags(0);
    EXPECT_EQ(Hit(shape, 1, 2), 0);
    EXPECT_EQ(Hit(shape, 0, 0), 1); // its corner point
}

// A drag moves every corner by whole snap steps of vertex 0; what depends
// on the corners is recalculated once per step.
TEST_F(Shapes, DragsMoveTheWholeShapeInSnapSteps) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    auto* dependant = new mvtestdependant();
    shape.AddChild(dependant);
    dynamic_cast<mvcursor*>(shape.GetParent(2))->AddChild(dependant);
    TPoint inside = At(1, 1);
    shape.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &inside);
    TPoint to = At(1.52, 0.96);
    EXPECT_EQ(shape.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &to), 2);
    EXPECT_EQ(dependant->recalculations, 1);
    for (int corner = 0; corner < 4; ++corner) {
        const auto* point = dynamic_cast<const mvcursor*>(shape.GetParent(corner));
        const double dx = point->GetX() - (corner >= 2 ? 2 : 0);
        EXPECT_NEAR(dx, 0.5, 1e-9) << corner;
    }
    EXPECT_NEAR(shape.GetMeasurement(1), 4, 1e-9);
    EXPECT_EQ(shape.HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &to), 1);
    // A move below the page's resolution, or by nothing once snapped, does nothing.
    double dx = 1e-9;
    double dy = 0;
    EXPECT_EQ(shape.MoveBy(dc_.get(), &dx, &dy), 0);
    dx = 0.01;
    EXPECT_EQ(shape.MoveBy(dc_.get(), &dx, &dy), 0);
    // A transformation image (no whole-shape flag) never moves.
    shape.SetFlags(shape.GetFlags() & ~mvgroupobject::FLAG_DRAGGABLE);
    dx = 1;
    EXPECT_EQ(shape.MoveBy(dc_.get(), &dx, &dy), 0);
}

// The arrow keys of a corner of a selected shape move the whole shape.
TEST_F(Shapes, ArrowKeysOfASelectedShapesCornerMoveTheShape) {
    mvgroupobject& shape = MakeShape({{0, 0}, {0, 2}, {2, 2}});
    shape.SetSelected(1);
    auto* corner = dynamic_cast<mvcursor*>(shape.GetParent(1));
    corner->KeyDown(dc_.get(), VK_RIGHT);
    EXPECT_NEAR(dynamic_cast<mvcursor*>(shape.GetParent(0))->GetX(), 0.1, 1e-12);
    EXPECT_NEAR(dynamic_cast<mvcursor*>(shape.GetParent(2))->GetX(), 2.1, 1e-12);
}

// Filled at 40 per cent the fill lets 40 per cent of the page through
// (alpha 153); the exclusive-or drawing drawn twice leaves every pixel.
TEST_F(Shapes, FillAlphaAndExclusiveOrDrawing) {
    mvgroupobject& shape = MakeShape({{-4, -4}, {-4, 4}, {4, 4}, {4, -4}});
    mvaxisobjectdrawoptions colours;
    colours.lineColour = TColor(0, 0, 255);
    colours.fillColour1 = TColor(0, 0, 255);
    shape.SetDrawOptions(colours, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                      mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    shape.Draw(dc_.get(), 0, 1);
    const COLORREF inside = WorldPixel(grid, 1.3, 1.7);
    EXPECT_NEAR(GetRValue(inside), 102, 2);
    EXPECT_EQ(GetBValue(inside), 255);
    Fill(White);
    std::vector<COLORREF> before;
    for (double x = -4.5; x <= 4.5; x += 0.25) {
        before.push_back(WorldPixel(grid, x, x / 2));
    }
    mvaxisobjectdrawoptions exclusive;
    exclusive.drawingMode = 1;
    shape.SetDrawOptions(exclusive, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    shape.Draw(dc_.get(), 0, 1);
    EXPECT_NE(WorldPixel(grid, 1.3, 1.7), White);
    shape.Draw(dc_.get(), 0, 1);
    size_t index = 0;
    for (double x = -4.5; x <= 4.5; x += 0.25) {
        EXPECT_EQ(WorldPixel(grid, x, x / 2), before[index++]) << x;
    }
}

} // namespace
