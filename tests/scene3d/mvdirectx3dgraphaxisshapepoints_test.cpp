// The vertex points of 3D shapes: a shape from its dialog gets a point at
// every corner that moves the corner; the image of a transformation gets
// points that follow it and are not deleted alone; editing a shape makes
// its points and its images' afresh; deleting a corner point of a shape
// that is not selected keeps the corner; the page's record keeps them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dtransformationobject.h"
#include "objects3d/solids/mv3dgroupdialog.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mvselectpreset3dshapedialog.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgraphaxis.h"

namespace {

constexpr int Reflection = 532;
constexpr int ReflectInXIsZero = 0;

// Copies the list's pointers in order, so entry k of two lists can be compared. An entry of
// another type becomes a null pointer instead of being skipped, which keeps the indices. The
// vector is a snapshot that owns nothing: after an edit or a deletion it has to be fetched again.
template <class T> std::vector<T*> Entries(const mvdoublelist& list) {
    std::vector<T*> entries;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        entries.push_back(dynamic_cast<T*>(node->object));
    }
    return entries;
}

std::vector<mv3dcursor*> PointsOf(mv3dgroupobject& shape) {
    return Entries<mv3dcursor>(shape.GetPoints());
}

std::vector<mvvalidatedtriplevalues*> VerticesOf(mv3dgroupobject& shape) {
    return Entries<mvvalidatedtriplevalues>(shape.GetVertices());
}

D3DXVECTOR3 At(mv3dcursor& point) {
    D3DXVECTOR3 at;
    point.GetPosition(&at);
    return at;
}

// Narrows the vertex's values to float, the type of a point's position, so the two can be compared
// exactly. The tests move points to values such as 1.5 and 0.5, which floats hold without
// rounding.
D3DXVECTOR3 At(const mvvalidatedtriplevalues& vertex) {
    return D3DXVECTOR3(static_cast<float>(vertex.first), static_cast<float>(vertex.second),
                       static_cast<float>(vertex.third));
}

// Asks in one direction only: whether the child is in the parent's list of dependants. Swapping
// the arguments asks a different question, and for an image and its points the two answers differ.
bool Holds(mvaxisobject& parent, mvaxisobject* child) {
    return parent.GetChildren().GetInstance()->IndexOf(child, 0) >= 0;
}

// SendMessageW returns only after the button's handler has run, so a dialog which that handler
// opens is shown and answered inside this call.
void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

class ShapePoints3d : public ::testing::Test {
protected:
    // "Enter Shape..." with a preset chosen in the shape dialog.
    mv3dgroupobject& EnterPreset(int presetId) {
        // The answers are queued before EnterShape, because it does not return until its dialogs
        // are closed. The preset dialog opens from within the shape dialog, so the first OK
        // belongs to it and the second to the shape dialog.
        script.Act([](HWND dialog) { Click(dialog, mv3dgroupdialog::PresetsId); })
            .Act([presetId](HWND preset) { Click(preset, presetId); })
            .Press(IDOK)
            .Press(IDOK);
        EXPECT_EQ(scene.EnterShape(nullptr), 1);
        mvdoublelistinstance* objects = scene.objects.GetInstance();
        // The new shape is found as the last entry of the object list. The cast is not checked, so
        // the list must end with a group object.
        return *dynamic_cast<mv3dgroupobject*>(objects->GetAt(objects->GetCount() - 1));
    }
    // The selected shape's reflection in x = 0; the selection is left empty.
    mv3dtransformationobject& Reflect(mv3dgroupobject& shape) {
        // The command works on the selected shape, so everything else is deselected first, and
        // both the selection and the list's cursor are put on the source.
        DeselectAll();
        shape.SetSelected(1);
        scene.objects.GetInstance()->MoveToObject(&shape);
        EXPECT_EQ(scene.AddTransformation(nullptr, Reflection, ReflectInXIsZero), 1);
        mvdoublelistinstance* objects = scene.objects.GetInstance();
        auto* image = dynamic_cast<mv3dtransformationobject*>(objects->GetAt(objects->GetCount() - 1));
        // Leaves a clean start for the callers, which go on to select exactly what they want to
        // delete or edit.
        DeselectAll();
        return *image;
    }
    // Each of the image's points lies on the mirror image of its source
    // vertex.
    static void ExpectPointsOnTheMirrorImage(mv3dtransformationobject& image) {
        const std::vector<mv3dcursor*> points = PointsOf(image);
        // The source's vertices are read afresh at each call, so the check also holds after the
        // source has been moved or edited. Reflection in x = 0 changes only the sign of x: (1.5,
        // 0.5, 0.5) becomes (-1.5, 0.5, 0.5).
        const std::vector<mvvalidatedtriplevalues*> source = VerticesOf(*image.GetSource());
        ASSERT_EQ(points.size(), source.size());
        for (size_t k = 0; k < points.size(); ++k) {
            const D3DXVECTOR3 expected(-static_cast<float>(source[k]->first),
                                       static_cast<float>(source[k]->second),
                                       static_cast<float>(source[k]->third));
            EXPECT_EQ(At(*points[k]), expected) << "point " << k;
        }
    }
    void DeselectAll() {
        // Points are kept in a list of their own and can be selected along with their shape, so
        // clearing the objects alone would leave them selected.
        for (mv3daxisobjectlist* list : {&scene.objects, &scene.points}) {
            for (const mvdoublelistnode* node = list->GetInstance()->GetHead(); node != nullptr;
                 node = node->next) {
                dynamic_cast<mvaxisobject*>(node->object)->SetSelected(0);
            }
        }
    }
    // The texts of the message boxes shown.
    std::vector<std::u16string> Messages() const {
        // The script's record also contains other dialogs, such as the shape dialog, so only the
        // message boxes are taken. The record grows throughout a test, so later checks count the
        // earlier messages too.
        std::vector<std::u16string> texts;
        for (const mvaskeddialog& asked : script.Asked()) {
            if (asked.kind == mvdialogkind::MessageBox) {
                texts.push_back(asked.text);
            }
        }
        return texts;
    }
    int PointCount() { return scene.points.GetInstance()->GetCount(); }
    bool OnThePage(mv3daxisobject* point) { return scene.points.GetInstance()->IndexOf(point, 0) >= 0; }

    const mvscopedlocale english_{0x0409};
    TMVantaApp application;
    mvdirectx3dgraphaxis scene;
    mvscripteddialogs script;
};

TEST_F(ShapePoints3d, ACubeFromTheShapeDialogHasAPointAtEveryCornerThatMovesIt) {
    mv3dgroupobject& cube = EnterPreset(mvselectpreset3dshapedialog::CubeId);
    const std::vector<mv3dcursor*> points = PointsOf(cube);
    const std::vector<mvvalidatedtriplevalues*> corners = VerticesOf(cube);
    ASSERT_EQ(points.size(), 8u);
    ASSERT_EQ(corners.size(), 8u) << "the corners are shared";
    EXPECT_EQ(PointCount(), 8);
    // Point k belongs to corner k; the move of point 6 below relies on the same pairing.
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_TRUE(OnThePage(points[k]));
        EXPECT_EQ(At(*points[k]), At(*corners[k]));
        EXPECT_TRUE(Holds(*points[k], &cube)) << "the cube follows its points";
        EXPECT_EQ(points[k]->GetFlags() & mv3dcursor::FLAG_SHAPE_VERTEX, 0u) << "a cube's own points may go";
        EXPECT_EQ(points[k]->IsSelected(), 2) << "selected with the cube";
    }

    // Only the point is told to move. The corner gets there because the cube is a dependant of its
    // points.
    points[6]->SetPosition(nullptr, 1.5, 0.5, 0.5, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(At(*corners[6]), D3DXVECTOR3(1.5f, 0.5f, 0.5f)) << "the corner follows its point";
    // Six faces of two triangles each: moving a corner stretches them but neither adds nor removes
    // one.
    EXPECT_EQ(cube.GetTriangles().GetInstance()->GetCount(), 12);
}

TEST_F(ShapePoints3d, AReflectionsPointsFollowItAndAreNotDeletedAlone) {
    mv3dgroupobject& cube = EnterPreset(mvselectpreset3dshapedialog::CubeId);
    mv3dtransformationobject& image = Reflect(cube);
    const std::vector<mv3dcursor*> points = PointsOf(image);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(PointCount(), 16);
    // The links are uneven on purpose: the image counts the points among its parents, yet they do
    // not list it as their child. Updates therefore run one way, from the cube's point to the
    // cube, to the image and on to the image's points.
    EXPECT_EQ(image.GetParentCount(), 1 + 8) << "the source, then the points";
    for (mv3dcursor* point : points) {
        EXPECT_NE(point->GetFlags() & mv3dcursor::FLAG_SHAPE_VERTEX, 0u);
        EXPECT_NE(point->state & mv3dcursor::STATE_FIXED, 0) << "keys and the mouse leave it";
        EXPECT_EQ(point->snap, 0);
        EXPECT_TRUE(Holds(image, point)) << "the image moves its points";
        EXPECT_FALSE(Holds(*point, &image));
    }
    ExpectPointsOnTheMirrorImage(image);

    // One call sets off the whole chain, and the image's point is already in its new place when it
    // returns.
    PointsOf(cube)[6]->SetPosition(nullptr, 1.5, 0.5, 0.5, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(At(*points[6]), D3DXVECTOR3(-1.5f, 0.5f, 0.5f)) << "moving the cube's corner moves the image's";

    // Deleted alone, an image's point is refused with its message.
    points[6]->SetSelected(1);
    // The command looks at the selection and the list's cursor, so both are set to the point.
    scene.points.GetInstance()->MoveToObject(points[6]);
    script.Press(IDOK);
    // The result is 1 although the deletion was refused, so only the message and the lists show
    // what happened.
    EXPECT_EQ(scene.DeleteObjectsCommand(), 1);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Cannot delete points that are part of an object"});
    EXPECT_TRUE(OnThePage(points[6]));
    EXPECT_EQ(PointsOf(image).size(), 8u);
    script.Press(IDOK);
    // The direct call refuses as well, and here the result tells: 0. It shows the message a second
    // time, hence the second OK in the script.
    EXPECT_EQ(scene.DeleteObject(points[6], true), 0);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages().back(), u"Cannot delete points that are part of an object");

    // With the image, its points go too.
    DeselectAll();
    image.SetSelected(1);
    script.Press(IDYES);
    EXPECT_EQ(scene.DeleteObjectsCommand(), 1);
    EXPECT_EQ(Messages().size(), 3u) << "the question about the image's dependants only";
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    // There were 16 points, 8 for each shape; the image takes its own 8 along.
    EXPECT_EQ(PointCount(), 8) << "the cube's points stay";
}

// Selected alone, a corner point goes without a question; the cube keeps
// the corner where the point was, and its other points still move their
// own corners. The image is made again over the cube's vertices.
TEST_F(ShapePoints3d, DeletingACornerPointOfACubeThatIsNotSelectedKeepsTheCorner) {
    mv3dgroupobject& cube = EnterPreset(mvselectpreset3dshapedialog::CubeId);
    mv3dtransformationobject& image = Reflect(cube);
    std::vector<mv3dcursor*> points = PointsOf(cube);
    mv3dcursor* corner = points[2];
    // Copied now, because the point can no longer be asked once it has been deleted.
    const D3DXVECTOR3 place = At(*corner);
    corner->SetSelected(1);
    scene.points.GetInstance()->MoveToObject(corner);
    // No answer is queued in the script, as no question is expected.
    EXPECT_EQ(scene.DeleteObjectsCommand(), 1);
    EXPECT_TRUE(Messages().empty()) << "a point whose only dependant is a shape asks nothing";
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 2) << "the cube and its image stay";
    // Removes the same entry from the earlier snapshot: the points that remain must keep their
    // order.
    points.erase(points.begin() + 2);
    EXPECT_EQ(PointsOf(cube), points);
    const std::vector<mvvalidatedtriplevalues*> corners = VerticesOf(cube);
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_EQ(cube.GetTriangles().GetInstance()->GetCount(), 12) << "no face is lost";
    // The corner without a point moves behind the others. Points 0 to 6 thus still match corners 0
    // to 6: the point that was number 3 is now number 2, and so is its corner.
    EXPECT_EQ(At(*corners.back()), place) << "the corner stays as a plain vertex";
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(cube.VertexOf(points[k]), corners[k]);
    }
    // This was point 6 before the deletion. Moving it shows that the renumbered pairs are really
    // linked, and that the loose corner at the end stays where it is.
    points[5]->SetPosition(nullptr, -1.0, 0.5, -0.5, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(At(*corners[5]), D3DXVECTOR3(-1.0f, 0.5f, -0.5f));
    EXPECT_EQ(At(*corners.back()), place);

    // The image has a point for each vertex of its source, including the one that lost its own, so
    // it still has 8 while the cube has 7.
    EXPECT_EQ(PointsOf(image).size(), 8u);
    EXPECT_EQ(PointCount(), 7 + 8);
    ExpectPointsOnTheMirrorImage(image);
}

// "Edit Object..." on a cube turned into a tetrahedron: four new points,
// and its reflection takes the new shape with four new points of its own.
TEST_F(ShapePoints3d, EditingAShapeMakesItsPointsAndItsImagesAfresh) {
    mv3dgroupobject& cube = EnterPreset(mvselectpreset3dshapedialog::CubeId);
    mv3dtransformationobject& image = Reflect(cube);
    mv3dcursor* former = PointsOf(cube)[0];
    // The extra reference keeps the old point alive through the edit, so that it can be examined
    // afterwards. Once it is given back the count is 0, and the test has to delete the point
    // itself.
    former->AddReference();
    cube.SetSelected(1);
    scene.objects.GetInstance()->MoveToObject(&cube);
    // The same steps as in EnterPreset, this time answering the dialogs that EditObject opens on
    // the existing cube.
    script.Act([](HWND dialog) { Click(dialog, mv3dgroupdialog::PresetsId); })
        .Act([](HWND preset) { Click(preset, mvselectpreset3dshapedialog::TetrahedronId); })
        .Press(IDOK)
        .Press(IDOK);
    ASSERT_EQ(scene.EditObject(nullptr, nullptr), 1);
    EXPECT_FALSE(OnThePage(former));
    EXPECT_FALSE(Holds(*former, &cube));
    EXPECT_EQ(former->ReleaseReference(), 0) << "nothing else holds the former point";
    delete former;

    // The cube is edited in place, so the references to it and to its image remain good, while
    // lists fetched before the edit do not.
    const std::vector<mv3dcursor*> points = PointsOf(cube);
    const std::vector<mvvalidatedtriplevalues*> corners = VerticesOf(cube);
    ASSERT_EQ(points.size(), 4u);
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(At(*points[k]), At(*corners[k]));
    }
    EXPECT_EQ(VerticesOf(image).size(), 4u);
    EXPECT_EQ(PointsOf(image).size(), 4u);
    // Four points for each shape. The total equals that of a single cube, so the separate counts
    // above are needed to tell the two apart.
    EXPECT_EQ(PointCount(), 8);
    ExpectPointsOnTheMirrorImage(image);
}

// Written and read back, the image keeps its points (which it holds, though
// they do not hold it) and they still follow it.
TEST_F(ShapePoints3d, ThePageRecordKeepsThePoints) {
    mv3dgroupobject& cube = EnterPreset(mvselectpreset3dshapedialog::CubeId);
    Reflect(cube);
    std::stringbuf out(std::ios::out);
    {
        // The inner block ends the stream's life before the buffer's text is taken for reading.
        mvmemoryoutstream os(&out, false);
        WriteEmbeddedObject(os, scene);
    }
    mvdirectx3dgraphaxis read(streamableInit);
    std::stringbuf in(out.str(), std::ios::in);
    mvmemoryinstream is(&in, false);
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    ASSERT_EQ(read.objects.GetInstance()->GetCount(), 2);
    // The objects come back in the order in which they were written, so the cube is first and its
    // image second.
    auto* readCube = dynamic_cast<mv3dgroupobject*>(read.objects.GetInstance()->GetAt(0));
    auto* readImage = dynamic_cast<mv3dtransformationobject*>(read.objects.GetInstance()->GetAt(1));
    ASSERT_NE(readCube, nullptr);
    ASSERT_NE(readImage, nullptr);
    EXPECT_EQ(PointsOf(*readCube).size(), 8u);
    const std::vector<mv3dcursor*> imagePoints = PointsOf(*readImage);
    ASSERT_EQ(imagePoints.size(), 8u);
    EXPECT_NE(imagePoints[0]->GetFlags() & mv3dcursor::FLAG_SHAPE_VERTEX, 0u);
    // Equal positions would not prove that the links were restored. Moving a corner of the cube
    // that was read does: the change has to pass through the image that was read to reach its
    // point.
    PointsOf(*readCube)[6]->SetPosition(nullptr, 1.5, 0.5, 0.5, 0, 0, 0, mv3dcursor::MODE_COORDINATES);
    EXPECT_EQ(At(*imagePoints[6]), D3DXVECTOR3(-1.5f, 0.5f, 0.5f));
}

} // namespace
