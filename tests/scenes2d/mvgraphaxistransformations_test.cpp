// Transformations of shapes on the 2D graph scene: the image of a selected
// shape with its own fixed vertices, which follow the source; kinds that
// need a centre, a mirror or a vector; and inversion in a circle built from
// the selection.
#include <gtest/gtest.h>

#include "objects2d/constructions/mvaxisreflectiontransformationobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvinversionobject.h"
#include "tests/scenes2d/mvtransformationtesting.h"

namespace {

using GraphTransformations = mvgraphtransformationtest;

const mvcorners UnitSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST_F(GraphTransformations, TheUnitSquareReflectedInTheAxes) {
    mvgroupobject* square = Shape(UnitSquare);
    const int pointsBefore = MemberCount(scene.points);
    ASSERT_EQ(Transform(*square, mvaxisreflectiontransformationobject::TypeId, 0), 1);
    auto* image = Last<mvaxisreflectiontransformationobject>();
    ASSERT_NE(image, nullptr);
    const mvcorners mirrored{{0, 0}, {0, -1}, {1, -1}, {1, 0}};
    EXPECT_EQ(Pairs(*image), mirrored);
    EXPECT_EQ(Vertices(*image), mirrored);
    EXPECT_DOUBLE_EQ(image->GetPerimeter(), 4);
    EXPECT_DOUBLE_EQ(image->GetArea(), 1);
    EXPECT_EQ(image->GetName(), mvstring(u"Reflection in x-axis Transformation"));
    EXPECT_EQ(image->GetDetailsText(0), mvstring(u"Reflection in x-axis Transformation\t"));
    // Parents: the source, then the image's own fixed corners, which belong
    // to it and go only with it.
    EXPECT_EQ(image->GetParentCount(), 5);
    EXPECT_EQ(image->GetParent(0), square);
    EXPECT_EQ(MemberCount(scene.points), pointsBefore + 4);
    ForEachMember<mvcursor>(image->GetVertices(), [&](mvcursor& corner) {
        EXPECT_EQ(corner.GetState(), mvcursor::STATE_CONSTRUCTED);
        EXPECT_NE(corner.GetFlags() & 0x200, 0u);
        EXPECT_EQ(corner.GetOwningShape(), image);
        EXPECT_EQ(scene.DeleteObject(&corner, false), 0);
    });

    ASSERT_EQ(Transform(*square, mvaxisreflectiontransformationobject::TypeId, 1), 1);
    EXPECT_EQ(Pairs(*Last<mvgroupobject>()), (mvcorners{{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}));
}

// The image cannot be dragged; a dragged corner of the source moves the
// image's corner the mirrored way; deleting the image takes its corners.
TEST_F(GraphTransformations, TheImageFollowsItsSourceButIsNotDragged) {
    mvgroupobject* square = Shape(UnitSquare);
    ASSERT_EQ(Transform(*square, mvaxisreflectiontransformationobject::TypeId, 0), 1);
    auto* image = Last<mvaxisreflectiontransformationobject>();
    double dx = 1;
    double dy = 1;
    EXPECT_EQ(image->MoveBy(dc_.get(), &dx, &dy), 0);
    TPoint inside(scene.grid.WorldToPixelX(0.5), scene.grid.WorldToPixelY(-0.5));
    image->HandleMouse(page_.get(), dc_.get(), WM_LBUTTONDOWN, 0, &inside);
    TPoint moved(inside.x + 500, inside.y + 500);
    EXPECT_EQ(image->HandleMouse(page_.get(), dc_.get(), WM_MOUSEMOVE, 0, &moved), 0);

    auto* corner = dynamic_cast<mvcursor*>(square->GetVertices().GetInstance()->GetAt(2));
    corner->SetSnapping(0);
    corner->MoveTo(dc_.get(), 2, 3, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(Vertices(*image), (mvcorners{{0, 0}, {0, -1}, {2, -3}, {1, 0}}));

    const int points = MemberCount(scene.points);
    EXPECT_EQ(scene.DeleteObject(image, false), 1);
    EXPECT_EQ(MemberCount(scene.points), points - 4);
    EXPECT_EQ(MemberCount(scene.objects), 1);
}

// A flag keeps its open tail; the colours follow the transformation cycle.
TEST_F(GraphTransformations, AFlagKeepsItsEndIndexAndColoursCycle) {
    mvgroupobject* flag = Shape({{1, 0}, {1, 1}, {1, 3}, {3, 2}}, 1);
    flag->SetStyle(7);
    flag->SetShapeFlags(mvgroupobject::SHAPE_OUTLINE);
    const TColor expected = scene.GetNextTransformationColour();
    ASSERT_EQ(Transform(*flag, mvaxisreflectiontransformationobject::TypeId, 1), 1);
    auto* image = Last<mvgroupobject>();
    EXPECT_EQ(image->GetEndIndex(), 1);
    EXPECT_EQ(image->GetStyle(), 7);
    EXPECT_EQ(image->GetShapeFlags(), mvgroupobject::SHAPE_OUTLINE);
    EXPECT_EQ(image->GetDrawOptions().lineColour, expected);
    EXPECT_EQ(image->GetDrawOptions().fillColour1, expected);
    EXPECT_NE(scene.GetNextTransformationColour(), expected);
}

// No shape vertex selected, no centre, or a kind of no class: nothing.
TEST_F(GraphTransformations, WithoutASourceOrAClassNothingIsAdded) {
    mvgroupobject* square = Shape(UnitSquare);
    mvcursor* loose = Point(3, 3);
    Select({loose});
    EXPECT_EQ(scene.AddTransformation(page_.get(), *dc_, mvaxisreflectiontransformationobject::TypeId, 0), 0);
    // A rotation needs its centre.
    EXPECT_EQ(Transform(*square, 239, -1), 0);
    EXPECT_EQ(Transform(*square, 999, 0), 0);
    EXPECT_EQ(MemberCount(scene.objects), 1);
}

// Inversion in x² + y² = 4: (1, 0) goes to (4, 0), a point on the circle
// stays, and one at the centre keeps its last image.
TEST_F(GraphTransformations, InversionInACircleFromTheSelection) {
    mvcursor* centre = Point(0, 0);
    mvcursor* rim = Point(2, 0);
    Select({centre, rim});
    ASSERT_EQ(scene.AddObjectFromSelection(page_.get(), *dc_, mvcircleobject::TypeId, -1), 1);
    auto* circle = Last<mvcircleobject>();
    mvcursor* inside = Point(1, 0);
    mvcursor* on = Point(0, 2);
    Select({inside, on}, {circle});
    ASSERT_EQ(scene.AddObjectFromSelection(page_.get(), *dc_, mvinversionobject::TypeId, -1), 1);
    auto* inversion = Last<mvinversionobject>();
    ASSERT_NE(inversion, nullptr);
    ASSERT_EQ(inversion->GetImages().size(), 2u);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[0].x, 4);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[0].y, 0);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[1].x, 0);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[1].y, 2);
    EXPECT_EQ(inversion->GetDetailsText(1),
              mvstring(u"Inversion:\r\nSolution: x=4, y=0\r\nSolution: x=0, y=2"));

    inside->SetSnapping(0);
    inside->MoveTo(dc_.get(), 4, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[0].x, 1);
    inside->MoveTo(dc_.get(), 0, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[0].x, 1);
    // A second attachment keeps one image per source, all following them.
    inversion->SetAxis(&scene.grid);
    inside->MoveTo(dc_.get(), 0.5, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    ASSERT_EQ(inversion->GetImages().size(), 2u);
    EXPECT_DOUBLE_EQ(inversion->GetImages()[0].x, 8);
}

} // namespace
