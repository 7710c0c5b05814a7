// The transformation commands of the 3D page on a headless page window: the
// image of the selected shape made with its dialog answered (or cancelled),
// in the shape's render mode.
#include <gtest/gtest.h>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dmatrixtransformationdialog.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "platform/win/windialog.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// Sends transformation commands to a page window by their numeric ids and checks the object that
// each adds to the scene. A test first groups three points into a triangle and selects it, because
// the commands work on the current selection. Answers for a dialog are queued before the command
// that opens it, and the newest object of the expected type is then read back from the scene list.
constexpr UINT CmRotateAboutZ = 2531;
constexpr UINT CmReflectInZ = 2535;
constexpr UINT CmEnlarge = 2368;
constexpr UINT CmMatrix = 2377;

class TransformationCommands3d : public mv3dpagetest {
protected:
    // A filled triangle grouped from three points, selected alone.
    mv3dgroupobject* AddTriangle() {
        // The first point, (1, 0, 1), becomes the vertex that First reads, so the expected
        // coordinates in both tests are the images of that point.
        Select({AddPoint(1, 0, 1), AddPoint(0, 1, 1), AddPoint(0, 0, 1)});
        EXPECT_EQ(Scene().GroupOrUngroupShape(false), 1);
        auto* shape = Last<mv3dgroupobject>(Scene().objects);
        Select({shape});
        return shape;
    }
    int ObjectCount() { return Scene().objects.GetInstance()->GetCount(); }
    static const mvvalidatedtriplevalues& First(const mv3dgroupobject& shape) {
        return *dynamic_cast<mvvalidatedtriplevalues*>(shape.GetVertices().GetInstance()->GetAt(0));
    }
};

} // namespace

TEST_F(TransformationCommands3d, ReflectionAndRotationOfTheSelectedShape) {
    mv3dgroupobject* shape = AddTriangle();
    Command(CmReflectInZ);
    auto* reflection = Last<mv3dreflectiontransformationobject>(Scene().objects);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->GetConstructionVariant(), 2);
    EXPECT_EQ(reflection->GetRenderMode(), shape->GetRenderMode());
    EXPECT_EQ(First(*reflection).third, -1);
    EXPECT_GE(shape->GetChildren().GetInstance()->IndexOf(reflection, 0), 0);

    Select({shape});
    // The reflection above ran without a script; the rotation asks for its angle, so its OK must
    // be queued before the command is sent.
    mvscripteddialogs script;
    script.Press(IDOK);
    Command(CmRotateAboutZ);
    auto* rotation = Last<mv3drotationtransformationobject>(Scene().objects);
    ASSERT_NE(rotation, nullptr);
    EXPECT_NEAR(rotation->GetValue(0), 1.5707963, 1e-6) << "the page is in radians: π/2";
    EXPECT_NEAR(First(*rotation).second, 1, 1e-6);

    // Counted after the rotation was added, so an unchanged count shows that the cancelled command
    // left no object behind.
    const int before = ObjectCount();
    Select({shape});
    script.Press(IDCANCEL);
    Command(CmRotateAboutZ);
    EXPECT_EQ(ObjectCount(), before) << "a cancelled dialog adds nothing";
    EXPECT_EQ(script.Unused(), 0u);
}

TEST_F(TransformationCommands3d, EnlargementFromAPointAndAMatrix) {
    mv3dgroupobject* shape = AddTriangle();
    mv3dcursor* centre = AddPoint(0, 0, 0);
    // The selection holds both the shape and the centre; the centre ends up as parent 1 of the
    // image.
    Select({shape, centre});
    mvscripteddialogs script;
    // The factor is typed before OK is pressed. With 3 about the origin, (1, 0, 1) goes to (3, 0,
    // 3).
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, mventersingleparameterdialog::EditId, u"3"); })
        .Press(IDOK);
    Command(CmEnlarge);
    auto* enlargement = Last<mv3denlargementtransformationobject>(Scene().objects);
    ASSERT_NE(enlargement, nullptr);
    EXPECT_EQ(enlargement->GetConstructionVariant(), -1);
    EXPECT_EQ(enlargement->GetParent(1), centre);
    EXPECT_EQ(First(*enlargement).first, 3);

    Select({shape});
    script
        .Act([](HWND dialog) {
            // Nine entries row by row: 2 on the diagonal (indices 0, 4 and 8) and 0 elsewhere,
            // which takes (1, 0, 1) to (2, 0, 2).
            const char16_t* texts[9] = {u"2", u"0", u"0", u"0", u"2", u"0", u"0", u"0", u"2"};
            for (int k = 0; k < 9; ++k) {
                SetDlgItemTextW(dialog, mv3dmatrixtransformationdialog::EntryIds[k], texts[k]);
            }
        })
        .Press(IDOK);
    Command(CmMatrix);
    auto* matrix = Last<mv3dmatrixtransformationobject>(Scene().objects);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetConstructionVariant(), -1);
    EXPECT_EQ(First(*matrix).first, 2);
    EXPECT_EQ(script.Unused(), 0u);
}
