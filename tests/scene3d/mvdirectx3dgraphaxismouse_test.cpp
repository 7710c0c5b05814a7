// The 3D page's mouse on a device without a window: picking priorities,
// selection with and without Shift, dragging points, point mode, the drag,
// zoom and erase tools, and forwarding to objects that drag themselves. The
// view is the x-y one: the eye sits at (0, 0, 4) of the axes cube looking
// down its z axis.
#include <gtest/gtest.h>

#include <cmath>

#include "app/TMVantaApp.h"
#include "objects3d/lines/mv3dcursor.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/scene3d/mv3dstatusnote.h"
#include "tests/scene3d/mv3dtestnode.h"

namespace {

constexpr int32_t TextBoxTypeId = 543;
constexpr int32_t ShapeTypeId = 530;
constexpr POINT Centre{48, 48};

// A 3D object that notes the mouse messages handed on to it.
class mvdraggednode : public mv3dtestnode {
public:
    using mv3dtestnode::mv3dtestnode;
    // The last test finds the 2 returned here in HandleMouse's results: alone for a move and a
    // release, joined with the 4 of a selection for a press.
    int HandleMouse3d(IDirect3DDevice9*, UINT message, UINT, const D3DXVECTOR3*,
                      const D3DXVECTOR3* direction) override {
        messages.push_back(message);
        EXPECT_NEAR(D3DXVec3Length(direction), 1.0f, 1e-5f) << "the ray's direction is of unit length";
        return 2;
    }
    std::vector<UINT> messages;
};

// Drives HandleMouse with plain messages and a null window, so the checks rest on its return value
// and on the state of the scene. Nodes from AddNode are picked by a distance set by hand; points
// from AddPoint are pressed at the pixel they project to, which needs the frame's transforms to be
// current.
class Mouse3d : public mvd3dtest {
protected:
    // The base class goes first because Restore uses its device. Orientation, eye and view size
    // are set before Restore so that FrameMove works from them.
    void SetUp() override {
        mvd3dtest::SetUp();
        scene.SetXYOrientation();
        scene.eye = D3DXVECTOR3(0, 0, -4);
        const TRect client(0, 0, static_cast<int>(Width), static_cast<int>(Height));
        scene.ResizeView(&client);
        Restore();
    }
    // Undoes SetUp backwards: the scene gives up its device objects before the base class is torn
    // down.
    void TearDown() override {
        scene.InvalidateDeviceObjects(device);
        scene.DeleteDeviceObjects(device);
        mvd3dtest::TearDown();
    }
    // Device objects (the points' markers) and the frame's transforms.
    void Restore() {
        // Tests that add a real point call Restore again, since that point was not in the scene
        // when SetUp ran.
        scene.RestoreDeviceObjects(device);
        scene.FrameMove(device);
    }

    int Send(UINT message, UINT keys, POINT at) {
        const TPoint point(at.x, at.y);
        return scene.HandleMouse(nullptr, device, message, keys, &point);
    }
    // The flags follow Windows: MK_LBUTTON is set in the button-down message and absent from the
    // button-up one, because they describe the state after the change.
    int Press(POINT at, UINT keys = 0) { return Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, at); }
    int Release(POINT at, UINT keys = 0) { return Send(WM_LBUTTONUP, keys, at); }
    int Click(POINT at, UINT keys = 0) { return Press(at, keys) | Release(at, keys); }

    // The new node goes to the list as a raw pointer and the caller gets a reference, which is
    // good only until the node is removed with deletion, as RemoveAll or the erase tool does.
    mv3dtestnode& AddNode(mv3daxisobjectlist& list, double distance, int32_t typeId = 506) {
        auto* node = new mv3dtestnode("node", typeId);
        node->SetPickDistance(distance);
        node->Set3dGrid(&scene.grid);
        list.GetInstance()->Append(node);
        return *node;
    }
    mv3dcursor& AddPoint(double x, double y, double z) {
        auto* point = new mv3dcursor(x, y, z);
        point->Set3dGrid(&scene.grid);
        scene.points.GetInstance()->Append(point);
        return *point;
    }
    // Turns the point's axis values into coordinates of the axes cube, the space in which the
    // tests measure distances from the eye at (0, 0, 4).
    D3DXVECTOR3 SceneOf(const mv3dcursor& point) {
        D3DXVECTOR3 values;
        point.GetPosition(&values);
        D3DXVECTOR3 out;
        scene.grid.ToScene(&out, &values);
        return out;
    }
    // Projects with the view and projection last set on the device, so FrameMove must have run
    // since the view changed. Rounding to the nearest pixel leaves the press at most half a pixel
    // off the point on either axis.
    POINT PixelOf(const mv3dcursor& point) {
        const D3DXVECTOR3 inScene = SceneOf(point);
        D3DVIEWPORT9 viewport;
        D3DXMATRIX p, v;
        device->GetViewport(&viewport);
        device->GetTransform(D3DTS_PROJECTION, &p);
        device->GetTransform(D3DTS_VIEW, &v);
        const D3DXMATRIX w = scene.WorldMatrix();
        D3DXVECTOR3 out;
        D3DXVec3Project(&out, &inScene, &viewport, &p, &v, &w);
        return POINT{static_cast<LONG>(std::lround(out.x)), static_cast<LONG>(std::lround(out.y))};
    }
    int PointCount() { return scene.points.GetInstance()->GetCount(); }

    // Members are built in this order and destroyed in reverse, so the locale and the application
    // exist for the whole life of the scene.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application;
    mvstatusnote note;
    mvdirectx3dgraphaxis scene;
};

TEST_F(Mouse3d, EqualDistancesGoToTheLaterListAndTextBoxesOnlyWithinReach) {
    const struct {
        const char* name;
        // A distance of -1 adds no node at all, so that list is empty for the case.
        double textBox, point, object; // -1: none in that list
        int expected;                  // 0 text box, 1 point, 2 object, -1 none
    } cases[] = {
        {"all equal: objects", 2, 2, 2, 2},
        {"point and text box equal: the point", 2, 2, -1, 1},
        {"a nearer text box", 1, 2, 3, 0},
        {"a text box within 1000", 999, -1, -1, 0},
        {"a text box beyond 1000", 1001, -1, -1, -1},
        {"a nearer point", -1, 1, 1.5, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        mvdirectx3dgraphaxis& s = scene;
        // Nodes left from the case before would compete with the new ones, so all three lists are
        // emptied first.
        s.textBoxes.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        s.points.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        s.objects.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        // The slots are numbered like the expected column: with 2, 2, 2 the answer is slot 2, the
        // object. A slot stays null when its list is empty.
        mv3daxisobject* added[3] = {};
        if (test.textBox >= 0) {
            added[0] = &AddNode(s.textBoxes, test.textBox, TextBoxTypeId);
        }
        if (test.point >= 0) {
            added[1] = &AddNode(s.points, test.point);
        }
        if (test.object >= 0) {
            added[2] = &AddNode(s.objects, test.object);
        }
        const TPoint at(Centre.x, Centre.y);
        EXPECT_EQ(s.PickObject(device, &at), test.expected < 0 ? nullptr : added[test.expected]);
    }
    // Only text boxes count in their list.
    for (mv3daxisobjectlist* list : {&scene.textBoxes, &scene.points, &scene.objects}) {
        list->GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    }
    // At distance 1 this node is well within a text box's reach, so only its type, 506 instead of
    // 543, can keep it from being picked.
    AddNode(scene.textBoxes, 1, 506);
    const TPoint at(Centre.x, Centre.y);
    EXPECT_EQ(scene.PickObject(device, &at), nullptr);
}

// Every click lands on the node a, at distance 2, in front of b at 3. b is the bystander that
// shows what happens to the rest of the selection, so it is selected by hand.
TEST_F(Mouse3d, ClicksSelectShiftTogglesAndTheOptionLetsAClickDeselect) {
    mv3dtestnode& a = AddNode(scene.objects, 2);
    mv3dtestnode& b = AddNode(scene.points, 3);
    EXPECT_EQ(Press(Centre), 4);
    EXPECT_NE(a.IsSelected(), 0);
    EXPECT_EQ(scene.objects.GetCurrent(), &a) << "the list's cursor moves to what was clicked";
    Release(Centre);
    b.SetSelected(1);
    Click(Centre);
    EXPECT_EQ(b.IsSelected(), 0) << "a click without Shift deselects the rest";
    b.SetSelected(1);
    Click(Centre, MK_SHIFT);
    EXPECT_EQ(a.IsSelected(), 0) << "Shift on a selected object deselects it at once";
    EXPECT_NE(b.IsSelected(), 0) << "and leaves the others";
    Click(Centre, MK_SHIFT);
    EXPECT_NE(a.IsSelected(), 0) << "Shift on an unselected one adds it";
    EXPECT_NE(b.IsSelected(), 0);

    scene.noShiftMultiSelect = true;
    const struct {
        int moved;
        bool stays;
    } releases[] = {{0, false}, {2, false}, {3, true}, {4, true}};
    // No move message is sent between press and release, so the scene has to compare the two
    // places itself. Up to 2 pixels still counts as a click and deselects; from 3 on it is taken
    // as a drag and the selection stays.
    for (const auto& test : releases) {
        SCOPED_TRACE(test.moved);
        // Both are selected again for each case, because a release that counted as a click has
        // just deselected a.
        a.SetSelected(1);
        b.SetSelected(1);
        Press(Centre);
        const int result = Release(POINT{Centre.x + test.moved, Centre.y});
        EXPECT_EQ(a.IsSelected() != 0, test.stays);
        EXPECT_NE(b.IsSelected(), 0) << "without Shift the others stay selected too";
        EXPECT_EQ(result, test.stays ? 0 : 5);
    }
}

TEST_F(Mouse3d, AFreePointDragsOnTheSphereAboutTheEyePastFivePixelsAndStopsAtTheBox) {
    mv3dcursor& point = AddPoint(0, 0, 0);
    Restore();
    const POINT at = PixelOf(point);
    const D3DXVECTOR3 eye(0, 0, 4);
    const D3DXVECTOR3 before = SceneOf(point);
    ASSERT_EQ(Press(at), 4);
    ASSERT_NE(point.IsSelected(), 0);
    // The limit holds for each axis by itself: 5 across and 5 up is about 7 pixels along the
    // diagonal, yet nothing moves, while 6 across alone starts the drag.
    EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 5, at.y - 5}), 0) << "5 pixels are not a drag";
    EXPECT_EQ(SceneOf(point), before);
    EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 6, at.y}), 2);
    const D3DXVECTOR3 moved = SceneOf(point);
    EXPECT_GT(moved.x, before.x + 0.01f);
    // The point starts in the middle of the cube, 4 away from the eye. A drag in a flat plane
    // through it would lengthen this vector; on the sphere its length stays 4.
    const D3DXVECTOR3 fromEye = moved - eye;
    EXPECT_NEAR(D3DXVec3Length(&fromEye), 4.0f, 1e-4f) << "the distance from the eye stays";
    // The ray through the last pixel column misses the box, so the point must keep exactly the
    // place of the previous move and not be pushed to the wall.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{static_cast<LONG>(Width) - 1, at.y});
    EXPECT_EQ(SceneOf(point), moved) << "a place outside the box is refused";
    EXPECT_EQ(Release(at), 1) << "a moved point asks for an undo step";
    EXPECT_FALSE(scene.pointMoved);
    EXPECT_FALSE(scene.buttonDown);
}

TEST_F(Mouse3d, AFixedPointStaysButTheDetailsRefresh) {
    mv3dcursor& point = AddPoint(0, 0, 0);
    point.state |= mv3dcursor::STATE_FIXED;
    Restore();
    const POINT at = PixelOf(point);
    const D3DXVECTOR3 before = SceneOf(point);
    Press(at);
    // Cleared after the press, so that a text found later can only come from the move.
    note.status.clear();
    EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 10, at.y}), 2);
    EXPECT_EQ(SceneOf(point), before);
    EXPECT_FALSE(note.status.empty());
    // Nothing was moved, so unlike the free point's release this one asks for no undo step.
    EXPECT_EQ(Release(at), 0);
}

TEST_F(Mouse3d, PointModePlacesPointsInTheBoxOnObjectsAndNowhereOutside) {
    application.MouseMode = 1;
    EXPECT_EQ(Click(POINT{0, 0}), 5);
    EXPECT_EQ(PointCount(), 0) << "the corner's ray misses the cube";

    // The shape is nearer than anything in the box, but its type keeps it from carrying the point:
    // the point is placed as if it were not there and does not become its child.
    mv3dtestnode& shape = AddNode(scene.objects, 1, ShapeTypeId);
    Click(Centre);
    ASSERT_EQ(PointCount(), 1);
    auto* inBox = dynamic_cast<mv3dcursor*>(scene.points.GetCurrent());
    ASSERT_NE(inBox, nullptr);
    const D3DXVECTOR3 middle = SceneOf(*inBox);
    EXPECT_NEAR(middle.x, 0, 1e-4);
    EXPECT_NEAR(middle.y, 0, 1e-4);
    EXPECT_NEAR(middle.z, 0, 1e-4) << "half way between the faces z = 1 and z = -1";
    EXPECT_EQ(inBox->state, mv3dcursor::STATE_FREE) << "a click on a shape places a free point";
    EXPECT_NE(inBox->IsSelected(), 0);
    EXPECT_EQ(shape.GetChildren().GetInstance()->GetCount(), 0);

    // The same node now counts as an object that carries points. The ray is inside the cube from
    // distance 3 to 5, and 3.5 gives z = 4 - 3.5 = 0.5, which cannot be mistaken for the middle at
    // distance 4.
    shape.SetTypeId(506);
    shape.SetPickDistance(3.5);
    Click(Centre);
    ASSERT_EQ(PointCount(), 2);
    auto* onObject = dynamic_cast<mv3dcursor*>(scene.points.GetCurrent());
    ASSERT_NE(onObject, nullptr);
    EXPECT_EQ(onObject->GetParent(0), &shape);
    EXPECT_EQ(onObject->state, mv3dcursor::STATE_ON_OBJECT);
    EXPECT_NEAR(SceneOf(*onObject).z, 0.5f, 1e-4f) << "3.5 along the ray from the eye";
    EXPECT_EQ(inBox->IsSelected(), 0) << "without Shift the last point is deselected";
}

TEST_F(Mouse3d, TheDragToolTurnsTheViewAndAZoomToolZoomsAboutThePointUnderThePointer) {
    application.MouseMode = 15;
    const D3DXMATRIX before = scene.arcball.rotationMatrix;
    EXPECT_EQ(Press(POINT{10, 10}), 2);
    EXPECT_NE(scene.arcball.dragging, 0);
    EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{40, 10}), 2);
    EXPECT_NE(scene.arcball.rotationMatrix, before);
    EXPECT_EQ(Release(POINT{40, 10}), 3);

    // The turn made above would spoil the symmetry checked below, so the x-y view is set again and
    // FrameMove brings the transforms up to date.
    scene.SetXYOrientation();
    scene.FrameMove(device);
    application.MouseMode = 5;
    EXPECT_EQ(Click(Centre), 5);
    double r[6];
    scene.grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    // The ranges come as three minima and then three maxima, so axis and axis + 3 belong together.
    // A zoom about the middle leaves each pair summing to 0.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LT(r[axis + 3] - r[axis], 8.0) << axis;
        EXPECT_NEAR(r[axis] + r[axis + 3], 0.0, 1e-9) << "about the middle of the box";
    }
    application.MouseMode = 12;
    // Back to a width of 8 on each axis after the zoom in. As x is left alone, its width can be
    // compared exactly.
    scene.grid.SetRanges(-4, -4, -4, 4, 4, 4);
    Click(Centre);
    scene.grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    EXPECT_EQ(r[3] - r[0], 8.0) << "zoom out z leaves x";
    EXPECT_GT(r[5] - r[2], 8.0);
}

TEST_F(Mouse3d, EraseDeletesWhatIsClickedAndTheSelectedObjectSeesEveryMessage) {
    application.MouseMode = 21;
    AddNode(scene.objects, 2);
    // The press alone deletes; no release is needed.
    EXPECT_EQ(Press(Centre), 3);
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 0);
    EXPECT_EQ(Press(Centre), 0) << "nothing under the pointer";

    application.MouseMode = 0;
    auto* dragged = new mvdraggednode("dragged");
    dragged->SetPickDistance(2);
    scene.objects.GetInstance()->Append(dragged);
    // One press does both: it selects the object, which gives 4, and hands the message on at once,
    // which gives 2.
    EXPECT_EQ(Press(Centre), 4 | 2);
    EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, Centre), 2);
    EXPECT_EQ(Release(Centre), 2);
    EXPECT_EQ(dragged->messages, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
}

} // namespace
