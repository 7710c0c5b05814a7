// The 3D vector: its defaults, polar entry, points held on it, its head
// point, its drawing on the headless device, its dialog and its record.
#include "objects3d/lines/mv3dvectorobject.h"

#include <gtest/gtest.h>

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "objects3d/lines/mv3dvectordialog.h"
#include "platform/win/locale.h"
#include "platform/win/mvuserinput.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// A start point, its vector and the vector's head point, as the page links
// them; the page list owns all three.
struct mv3dvectorpage {
    // Each object is linked in both directions, the child through AddChild and the parent through
    // slot 0 of SetParent. They form a chain: the start point holds the vector, and the vector
    // holds the head point.
    explicit mv3dvectorpage(double x = 0, double y = 0, double z = 0) {
        start = new mv3dcursor(x, y, z);
        vector = new mv3dvectorobject();
        head = new mv3dvectorcursor();
        for (mvobject* object : std::initializer_list<mvobject*>{start, vector, head}) {
            list.GetInstance()->Append(object);
        }
        start->AddChild(vector);
        vector->SetParent(start, 0);
        vector->AddChild(head);
        head->SetParent(vector, 0);
        start->Set3dGrid(&page.grid);
        start->SetGridSnap(&page.snap);
        head->SetGridSnap(&page.snap);
    }

    // The vector is recalculated before the head point, because the head's coordinates are the
    // tail plus the vector's components. With a start of (1, 2, 3), components (2, -1, 0.5) put
    // the head at (3, 1, 3.5).
    void SetComponents(double dx, double dy, double dz) {
        vector->Component(0).SetValue(dx);
        vector->Component(1).SetValue(dy);
        vector->Component(2).SetValue(dz);
        vector->Recalculate();
        head->Recalculate();
    }

    // Members are destroyed in reverse order, so this grid and snap, whose addresses the points
    // were given, outlive the list and the objects it owns.
    mv3dtestpage page;
    mvdoublelist list;
    mv3dcursor* start;
    mv3dvectorobject* vector;
    mv3dvectorcursor* head;
};

} // namespace

// The two ways of entry start out independent of each other: the components (1, 1, 1) have length
// √3, yet Polar(0) starts at 1 and is not worked out from them.
TEST(Vector3d, ANewVector) {
    mv3dvectorobject vector;
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(vector.Component(index).GetValue(), 1);
    }
    EXPECT_EQ(vector.Polar(0).GetValue(), 1);
    EXPECT_EQ(vector.Polar(1).GetValue(), 0);
    EXPECT_EQ(vector.Polar(2).GetValue(), 0);
    EXPECT_EQ(vector.polarEntry, 0);
    EXPECT_EQ(vector.GetFlags() & 0x5u, 0x5u) << "a vector and a straight line";
    EXPECT_EQ(vector.GetStartPoint(), nullptr);
    // With no start point there is no line to work out, and the result is 0 rather than the -99
    // that a refused ConstrainPoint gives.
    EXPECT_EQ(vector.ComputeLine(), 0);
    EXPECT_EQ(vector.GetTypeId(), 510);
    EXPECT_EQ(vector.GetName(), u"Vector");
    mv3dvectorcursor head;
    EXPECT_EQ(head.GetFlags() & 0x200u, 0x200u);
    EXPECT_EQ(head.GetTypeId(), 502);
}

// The texts build x = r cos(φ) cos(θ), y = r cos(φ) sin(θ) and z = r sin(φ), so φ is the angle
// above the xy plane. Only r needs brackets, as the angles already stand inside a function's own:
// without them a+1 would give a+1cos(0), where only the 1 is multiplied. A leading minus counts as
// more than a number, so -2 is bracketed while 2.5 is not.
TEST(Vector3d, PolarTextsBracketWhatIsNotOneNumberOrName) {
    struct {
        const char16_t *r, *theta, *phi;
        const char16_t* x;
        const char16_t* z;
    } cases[] = {
        {u"2", u"0", u"0", u"2cos(0)cos(0)", u"2sin(0)"},
        {u"a+1", u"0", u"0", u"(a+1)cos(0)cos(0)", u"(a+1)sin(0)"},
        {u"a", u"θ", u"30", u"acos(30)cos(θ)", u"asin(30)"},
        {u"2.5", u"π/4", u"b-1", u"2.5cos(b-1)cos(π/4)", u"2.5sin(b-1)"},
        {u"-2", u"0", u"0", u"(-2)cos(0)cos(0)", u"(-2)sin(0)"},
    };
    for (const auto& test : cases) {
        mvstring texts[3];
        mv3dvectorobject::PolarComponentTexts(mvstring(test.r), mvstring(test.theta), mvstring(test.phi),
                                              texts);
        EXPECT_EQ(texts[0], test.x) << std::string(mvstring(test.r).ToUtf8());
        EXPECT_EQ(texts[2], test.z);
    }
    // The loop leaves out the y text; this one case covers it, with sin(θ) in place of cos(θ).
    mvstring texts[3];
    mv3dvectorobject::PolarComponentTexts(mvstring(u"2"), mvstring(u"0"), mvstring(u"0"), texts);
    EXPECT_EQ(texts[1], u"2cos(0)sin(0)");
}

TEST(Vector3d, HeadPointSitsAtTailPlusComponents) {
    mv3dvectorpage page(1, 2, 3);
    page.SetComponents(2, -1, 0.5);
    EXPECT_EQ(page.head->Coordinate(0).GetValue(), 3);
    EXPECT_EQ(page.head->Coordinate(1).GetValue(), 1);
    EXPECT_EQ(page.head->Coordinate(2).GetValue(), 3.5);
    mvstring caption;
    // Edit answers 2 when nothing was edited, the same value a cancelled dialog gives; 1 means the
    // change was accepted.
    EXPECT_EQ(page.head->Edit(nullptr, caption), 2);
    page.head->SetPosition(nullptr, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(page.head->Coordinate(0).GetValue(), 3) << "the head point cannot be moved";
}

TEST(Vector3d, AHeldPointStopsAtTheHeadAndTheTail) {
    mv3dvectorpage page;
    page.SetComponents(2, 1, 0);
    // The held point is a local outside the page list. Declared after the page, it is destroyed
    // first, while the vector it has as parent still exists.
    mv3dcursor held;
    held.Set3dGrid(&page.page.grid);
    held.SetGridSnap(&page.page.snap);
    held.snap = 0;
    // State and parent are both set before the first SetPosition; together they make the
    // coordinates passed in a request to be brought onto the vector instead of a free position.
    held.state = mv3dcursor::STATE_ON_OBJECT;
    held.SetParent(page.vector, 0);
    // The expected result follows x, the vector's largest component: x = 1 is half of 2, so the
    // point sits at half the vector, (1, 0.5, 0). It is not the perpendicular foot, which for (1,
    // 3, 3) would be at (2 + 3) / 5 = 1, the head itself.
    held.SetPosition(nullptr, 1, 3, 3, 0, 0, 0, 0);
    EXPECT_EQ(held.Coordinate(0).GetValue(), 1);
    EXPECT_EQ(held.Coordinate(1).GetValue(), 0.5);
    EXPECT_EQ(held.Coordinate(2).GetValue(), 0);
    // Here x = 3.5 asks for 1.75 times the vector, which is cut to 1; the -1 below asks for -0.5,
    // which is cut to 0.
    held.SetPosition(nullptr, 3.5, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(held.Coordinate(0).GetValue(), 2) << "dragged beyond the head";
    EXPECT_EQ(held.Coordinate(1).GetValue(), 1);
    held.SetPosition(nullptr, -1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(held.Coordinate(0).GetValue(), 0) << "beyond the tail";
    mv3dgridsnap* none = nullptr;
    double x = 1, y = 1, z = 1;
    // A null snap is refused with -99, the code the cone and the cylinder also return when they
    // are invalid.
    EXPECT_EQ(page.vector->ConstrainPoint(none, &x, &y, &z, nullptr, nullptr, 0), -99);
}

// With no length there is no direction to divide by, so whatever position comes in is replaced by
// the tail. The call still succeeds with 0: a zero vector can hold points.
TEST(Vector3d, APointHeldOnAZeroVectorSitsAtTheTail) {
    mv3dvectorpage page(1, 1, 1);
    page.SetComponents(0, 0, 0);
    double x = 3, y = -2, z = 0.5;
    EXPECT_EQ(page.vector->ConstrainPoint(&page.page.snap, &x, &y, &z, nullptr, nullptr, 0), 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
}

// The formula text stays the same throughout, and only the unit changes. Recalculate has to notice
// the new page unit and evaluate the text again: cos(90) is about -0.448 in radians and 0 in
// degrees.
TEST(Vector3d, TypedAngleFormulasFollowThePageUnit) {
    mv3dvectorpage page;
    page.page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    page.vector->Component(0).evaluator.SetAngleMode(mvdirectx3dgrid::RADIANS, true);
    page.vector->Component(0).SetText(mvstring(u"cos(90)"));
    page.vector->Recalculate();
    EXPECT_NEAR(page.vector->Component(0).GetValue(), std::cos(90.0), 1e-12);
    page.page.grid.angleMode = mvdirectx3dgrid::DEGREES;
    page.vector->Recalculate();
    // The tolerance is needed because 90 degrees turned into radians is not exactly π/2, which
    // leaves a cosine slightly off zero.
    EXPECT_NEAR(page.vector->Component(0).GetValue(), 0, 1e-9);
    EXPECT_EQ(page.vector->angleModeSeen, 0);
}

// The component, Polar(0) and polarEntry are moved off their defaults of 1, 1 and 0, so a field
// the reader skipped would show up. Writing the copy again and comparing the bytes also covers
// fields that no getter here looks at.
TEST(Vector3d, RecordRoundTripsByteForByte) {
    mv3dvectorobject vector;
    vector.Component(1).SetText(mvstring(u"1.5"));
    vector.Polar(0).SetValue(2);
    vector.polarEntry = 1;
    vector.angleModeSeen = 0;
    const std::string bytes = WriteRecord(vector);
    mv3dvectorobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.Component(1).GetValue(), 1.5);
    EXPECT_EQ(read.Polar(0).GetValue(), 2);
    EXPECT_EQ(read.polarEntry, 1);
    EXPECT_EQ(read.angleModeSeen, 0);
    EXPECT_EQ(WriteRecord(read), bytes);
}

TEST(Vector3d, AVectorKeepsOnlyAStartPointThatHoldsIt) {
    mv3dvectorpage page(1, 0, 0);
    // Read with its start point, the vector keeps it.
    const std::string start = WriteRecord(*page.start);
    mvmemoryinstream is(new std::stringbuf(start), true);
    mv3dcursor startRead{streamableInit};
    ASSERT_EQ(is.readObject(startRead), PS_OK);
    // The start point's record carries its children, so the vector arrives as child 0 of the point
    // read. The cast gives null if some other type was made.
    auto* vector = dynamic_cast<mv3dvectorobject*>(startRead.GetChildren().GetInstance()->GetAt(0));
    ASSERT_NE(vector, nullptr);
    ASSERT_NE(vector->GetStartPoint(), nullptr);
    EXPECT_EQ(vector->GetStartPoint()->Coordinate(0).GetValue(), 1);
    // Read alone, its start point is a copy that holds another vector and
    // goes with the stream: the vector lets it go.
    mv3dvectorobject alone{streamableInit};
    ASSERT_EQ(ReadRecord(WriteRecord(*page.vector), alone), PS_OK);
    EXPECT_EQ(alone.GetStartPoint(), nullptr);
}

// The page is on the heap so that it can be deleted halfway through, while the vector and the head
// point live on through the extra references taken below.
TEST(Vector3d, AParentThatGoesLeavesItsDependantsWithoutIt) {
    auto* page = new mv3dvectorpage(1, 2, 3);
    mv3dcursor* start = page->start;
    mv3dvectorobject* vector = page->vector;
    mv3dvectorcursor* head = page->head;
    for (mvobject* object : std::initializer_list<mvobject*>{vector, head}) {
        object->AddReference(); // kept past the page for the test
    }
    // Only the start point goes here. It must clear the vector's parent slot as it does, or
    // GetStartPoint would return a dangling pointer.
    page->list.GetInstance()->RemoveObject(start, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(vector->GetStartPoint(), nullptr);
    EXPECT_EQ(vector->ComputeLine(), 0);
    delete page;
    // ReleaseReference returns the count that remains and does not delete the object, so the test
    // has to do that itself once the count is 0.
    ASSERT_EQ(vector->ReleaseReference(), 0);
    delete vector;
    // Asked only after the vector is deleted: the head point's slot must have been emptied by
    // then, as its parent no longer exists.
    EXPECT_EQ(head->GetParent(0), nullptr);
    ASSERT_EQ(head->ReleaseReference(), 0);
    delete head;
}

TEST(Vector3d, HeadPointRecordRoundTripsByteForByte) {
    mv3dvectorcursor head;
    head.Coordinate(0).SetValue(2);
    const std::string bytes = WriteRecord(head);
    mv3dvectorcursor read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.Coordinate(0).GetValue(), 2);
    EXPECT_EQ(WriteRecord(read), bytes);
}

class Vector3dEdit : public mvdialogtest {
protected:
    // Names and numbers are compared as English text, such as "Vector: ", so the locale is fixed
    // for the life of the fixture.
    const mvscopedlocale english_{0x0409};
};

TEST_F(Vector3dEdit, PolarEntryWritesTheComponentTexts) {
    mv3dvectorpage page;
    bool polarEditsDisabled = false;
    mvscripteddialogs script;
    // Edit does not return until the dialog closes, so the steps are queued beforehand and run
    // while it is open.
    script
        .Act([&](HWND dialog) {
            polarEditsDisabled = IsWindowEnabled(GetDlgItem(dialog, mv3dvectordialog::EditIds[3])) == FALSE;
            // BM_SETCHECK only changes how a button looks: it neither clears the other radio
            // button nor notifies the dialog. Both buttons are therefore set by hand, and the
            // BN_CLICKED command is sent so that the dialog enables the polar boxes.
            SendMessageW(GetDlgItem(dialog, mv3dvectordialog::CartesianId), BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(GetDlgItem(dialog, mv3dvectordialog::PolarId), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(mv3dvectordialog::PolarId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, mv3dvectordialog::PolarId)));
            const char16_t* typed[3] = {u"2", u"0", u"0"};
            for (int i = 0; i < 3; ++i) {
                // EditIds holds the x, y, z boxes at 0 to 2 and the r, θ, φ boxes at 3 to 5.
                HWND edit = GetDlgItem(dialog, mv3dvectordialog::EditIds[3 + i]);
                EXPECT_TRUE(IsWindowEnabled(edit));
                SetWindowTextW(edit, typed[i]);
            }
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(page.vector->Edit(nullptr, caption), 1);
    EXPECT_TRUE(polarEditsDisabled) << "x, y, z chosen at first";
    EXPECT_EQ(page.vector->polarEntry, 1);
    EXPECT_EQ(page.vector->Component(0).GetText(), u"2cos(0)cos(0)");
    EXPECT_EQ(page.vector->Component(1).GetText(), u"2cos(0)sin(0)");
    EXPECT_EQ(page.vector->Component(2).GetText(), u"2sin(0)");
    // The texts are evaluated as well as stored: 2cos(0)cos(0) is 2, and both sines of 0 make the
    // other components 0.
    EXPECT_EQ(page.vector->Component(0).GetValue(), 2);
    EXPECT_EQ(page.vector->Component(1).GetValue(), 0);
    EXPECT_EQ(page.vector->Component(2).GetValue(), 0);
    page.vector->Recalculate();
    EXPECT_EQ(page.vector->GetDetailsText(2), u"[r, \u03B8, \u03C6] = [2, 0, 0]\t");
    EXPECT_EQ(page.vector->GetDetailsText(0).View().substr(0, 8), u"Vector: ");
}

TEST_F(Vector3dEdit, TypedComponentsBringTheirConstants) {
    mv3dvectorpage page;
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            HWND edit = GetDlgItem(dialog, mv3dvectordialog::EditIds[0]);
            // Typed characters go to the control with the focus, so it is set first; the box is
            // then emptied so that "k" is the whole text.
            SetFocus(edit);
            SetWindowTextW(edit, u"");
            mvuserinput::TypeText(u"k");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(page.vector->Edit(nullptr, caption), 1);
    EXPECT_EQ(page.vector->polarEntry, 0);
    // Accepting a formula with an unknown name creates a constant for it, which the vector keeps
    // in its own list. The details still show the text k and not its value.
    ASSERT_NE(page.vector->GetConstantList().Find(mvstring(u"k")), nullptr);
    page.vector->Recalculate();
    EXPECT_EQ(page.vector->GetDetailsText(3), u"[k, 1, 1]\t");
}

class Vector3dOnDevice : public mvd3dtest {
protected:
    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
        // Full white ambient light keeps faces visible whichever way their normals point.
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(255, 255, 255));
    }

    // Device objects must be restored before Render, and Render must run between BeginScene and
    // EndScene. The black clear is what lets Coloured take any pixel that is not 0 as part of the
    // vector.
    void Draw(mv3dvectorobject& vector) {
        ASSERT_EQ(vector.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 0));
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        vector.Render(device, 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    // The pixel where the point lands or one above or below it (a line on
    // a row boundary may fall on either row).
    bool Coloured(float x, float y, float z) {
        const POINT pixel = PixelOf(x, y, z);
        for (LONG dy : {-1, 0, 1}) {
            if (BackBufferPixel(POINT{pixel.x, pixel.y + dy}) != 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Vector3dOnDevice, AThinVectorAlongXColoursItsProjection) {
    mv3dvectorpage page;
    page.SetComponents(2, 0, 0); // scene (0, 0, 0) to (0.5, 0, 0)
    Draw(*page.vector);
    for (float x : {0.05f, 0.15f, 0.35f, 0.45f}) {
        EXPECT_TRUE(Coloured(x, 0, 0)) << x;
    }
    EXPECT_FALSE(Coloured(0.75f, 0, 0)) << "beyond the head";
    EXPECT_FALSE(Coloured(0.25f, 0.2f, 0)) << "beside the shaft";
    // The shaft's cylinder picks though the vector is drawn as a line; the
    // head's cone (radius 0.04) is wider than the shaft (0.015).
    const D3DXVECTOR3 forward(0, 0, 1);
    // All three rays run along +z from z = -2. At x = 0.1 an offset of 0.03 exceeds the shaft's
    // 0.015 and misses. At x = 0.23 an offset of 0.02 also lies outside the shaft, so that hit can
    // only come from the head's cone, which sits near the middle of the vector.
    const D3DXVECTOR3 onShaft(0.1f, 0, -2), besideShaft(0.1f, 0.03f, -2), onHead(0.23f, 0.02f, -2);
    EXPECT_GT(page.vector->PickDistance(&onShaft, &forward), 0);
    EXPECT_EQ(page.vector->PickDistance(&besideShaft, &forward), -1.0);
    EXPECT_GT(page.vector->PickDistance(&onHead, &forward), 0);
    // Device objects are released while the fixture's device still exists.
    page.vector->InvalidateDeviceObjects(device, 0);
}

TEST_F(Vector3dOnDevice, AVectorAlongMinusZStillShowsShaftAndHead) {
    mv3dvectorpage page;
    // A vector along the z axis is the special case for turning a shape into its direction, since
    // its cross product with z is zero and gives no axis to turn about.
    page.SetComponents(0, 0, -2);
    Draw(*page.vector);
    // Seen from the camera the vector points away, a short segment in the
    // middle of the screen: the cone's disc covers the origin's pixel.
    EXPECT_TRUE(Coloured(0, 0, -0.25f));
    // The ray comes from behind, at z = 2, and its offset of 0.03 is outside the shaft but inside
    // the cone.
    const D3DXVECTOR3 origin(0, 0.03f, 2), back(0, 0, -1);
    EXPECT_GT(page.vector->PickDistance(&origin, &back), 0) << "the head, 0.04 wide, along -z";
    page.vector->InvalidateDeviceObjects(device, 0);
}
