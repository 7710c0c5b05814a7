// The transformations of 3D shapes: the image keeps its source's topology,
// maps every vertex (invalid ones stay invalid), carries the points put on
// it, cannot be dragged, and writes and reads its record (older versions
// too); the matrix applied n times or inverted, the constants its entries
// name, n kept in range, and its dialog headless.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dmatrixtransformationdialog.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

// Builds source shapes and their images on a test page and compares the image's vertices with
// positions worked out by hand. Shape makes the source from points, and Image links a
// transformation to it as parent 0, with an optional plane, line or centre as parent 1. A test
// that changes a source, factor or count afterwards calls Recalculate before it looks at the
// vertices again. Record tests write an object to bytes, read it back and compare, or cut the
// bytes down to an older layout first. The matrix tests extend the same page and enter their nine
// texts through the transfer that the dialog uses.
struct mvtransformpage : mv3dtestconstructions {
    // A triangle over three points and a line on to a fourth.
    mv3dgroupobject* Shape(const std::vector<D3DXVECTOR3>& corners) {
        auto* shape = new mv3dgroupobject();
        shape->SetRenderMode(mv3dgroupobject::MODE_FILLED);
        std::vector<mv3daxisobject*> points;
        for (const D3DXVECTOR3& c : corners) {
            points.push_back(Point(c.x, c.y, c.z));
        }
        // BuildFromPoints takes no arguments, so the corner points have to be linked as parents
        // before it is called.
        Link(shape, points);
        shape->BuildFromPoints();
        return shape;
    }
    // The variant picks the map: 0, 1 and 2 name a coordinate plane or axis, 3 takes the plane or
    // line from the second parent, and -1 is used for the enlargement. Without a second parent the
    // list holds just the source, which is how the cases with a missing mirror or axis are made.
    // Tests read the vertices straight after this call.
    template <class T> T* Image(mv3dgroupobject* source, int32_t variant, mv3daxisobject* second = nullptr) {
        std::vector<mv3daxisobject*> parents = {source};
        if (second != nullptr) {
            parents.push_back(second);
        }
        return Link(new T(), parents, variant);
    }
};

// Gives pointers to the shape's own vertices in list order, not copies, so a test can spoil a
// vertex through them and later repair it. An element of another type would appear as null, which
// ExpectVertex reports.
std::vector<mvvalidatedtriplevalues*> Vertices(const mv3dgroupobject& shape) {
    std::vector<mvvalidatedtriplevalues*> vertices;
    for (const mvdoublelistnode* node = shape.GetVertices().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        vertices.push_back(dynamic_cast<mvvalidatedtriplevalues*>(node->object));
    }
    return vertices;
}

// The list as a page writes it.
std::string ListBytes(const mv3daxisobjectlist& list) {
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    EXPECT_EQ(os.writeObject(list), PS_OK);
    return buffer.str();
}

// The tolerance of 1e-5 leaves room for the float coordinates of D3DXVECTOR3, such as 2/3. A null
// vertex ends this helper but not the calling test.
void ExpectVertex(const mvvalidatedtriplevalues* v, double x, double y, double z, const char* what) {
    ASSERT_NE(v, nullptr) << what;
    EXPECT_NEAR(v->first, x, 1e-5) << what;
    EXPECT_NEAR(v->second, y, 1e-5) << what;
    EXPECT_NEAR(v->third, z, 1e-5) << what;
    EXPECT_TRUE(v->IsValid()) << what;
}

class Transformations3d : public ::testing::Test {
protected:
    // Fixes the locale to US English so that number texts such as 0.25 have a decimal point on any
    // machine. It is declared before the page, so it is in force while the page is built and until
    // the page is destroyed.
    const mvscopedlocale english_{0x0409};
    mvtransformpage page;
};

} // namespace

TEST_F(Transformations3d, TheImageCopiesTheTopologyOverItsOwnVertices) {
    mv3dgroupobject* source = page.Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // The end (0, 0, 1) coincides with the third corner and shares its vertex, so the line adds
    // just (2, 2, 2) and the total is four vertices, not five.
    source->AddLine(mvvalidatedtriplevalues(0, 0, 1), mvvalidatedtriplevalues(2, 2, 2));
    // A triangle that lost a corner has no image.
    auto* broken = new mv3dtriangle(Vertices(*source)[0], nullptr, Vertices(*source)[1]);
    // The source now lists two triangles, while the image is expected to have one.
    source->GetTriangles().GetInstance()->Append(broken);

    auto* image = page.Image<mv3dreflectiontransformationobject>(source, 0);
    ASSERT_EQ(Vertices(*image).size(), 4u);
    ASSERT_EQ(image->GetTriangles().GetInstance()->GetCount(), 1);
    ASSERT_EQ(image->GetLines().GetInstance()->GetCount(), 1);
    auto* triangle = dynamic_cast<mv3dtriangle*>(image->GetTriangles().GetInstance()->GetAt(0));
    auto* line = dynamic_cast<mv3dline*>(image->GetLines().GetInstance()->GetAt(0));
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices(*image);
    // These compare pointers, not coordinates: the image's triangle and line must refer to the
    // image's own vertices, at the same places in the list as in the source. A corner still
    // pointing into the source would fail here even if its position were right.
    EXPECT_EQ(triangle->GetCorner(0), vertices[0]);
    EXPECT_EQ(triangle->GetCorner(2), vertices[2]);
    EXPECT_EQ(line->GetCorner(0), vertices[2]);
    EXPECT_EQ(line->GetCorner(1), vertices[3]);
    EXPECT_EQ(triangle->label, u"") << "labels are not copied";
    ExpectVertex(vertices[0], -1, 0, 0, "x = 0 mirrors x");
    ExpectVertex(vertices[3], -2, 2, 2, "the line's far end");
    EXPECT_EQ(image->GetParentCount(), 1);
    EXPECT_EQ(image->GetParent(0), source);
}

TEST_F(Transformations3d, EachMapPlacesTheImage) {
    // The first three numbers are the normal and the fourth is the constant, giving x + y + z = 1.
    // The origin misses the plane by -1, and the squared normal is 3, so its mirror image is 0 + 2
    // * 1/3 = 2/3 in each coordinate.
    mv3dtestplane* diagonal = page.Link(new mv3dtestplane(1, 1, 1, 1, 10), {});
    // With a zero normal there is no direction to mirror in, and a division by its squared length
    // would fail; the image is expected to stay on the source.
    mv3dtestplane* flat = page.Link(new mv3dtestplane(0, 0, 0, 1, 10), {});
    mv3dcursor* centre = page.Point(1, 1, 1);
    // A line along z through (1, 0, 0).
    mv3dvectorobject* axis = page.Vector(page.Point(1, 0, 5), 0, 0, 2);
    // Set before any rotation is made, because a new rotation takes its unit and its starting
    // angle from the grid; in degrees that angle is 90.
    page.page.grid.angleMode = mvdirectx3dgrid::DEGREES;
    // Each case holds a function rather than a finished image, since the source it needs is built
    // inside the loop.
    struct Case {
        const char* what;
        std::function<mv3dtransformationobject*(mv3dgroupobject*)> make;
        D3DXVECTOR3 from, to;
    } cases[] = {
        {"reflection in x = 0",
         [&](auto* s) { return page.Image<mv3dreflectiontransformationobject>(s, 0); },
         {1, 2, 3},
         {-1, 2, 3}},
        {"reflection in z = 0",
         [&](auto* s) { return page.Image<mv3dreflectiontransformationobject>(s, 2); },
         {1, 2, 3},
         {1, 2, -3}},
        {"reflection in x + y + z = 1",
         [&](auto* s) { return page.Image<mv3dreflectiontransformationobject>(s, 3, diagonal); },
         {0, 0, 0},
         {2.0f / 3, 2.0f / 3, 2.0f / 3}},
        {"a mirror of no normal",
         [&](auto* s) { return page.Image<mv3dreflectiontransformationobject>(s, 3, flat); },
         {1, 2, 3},
         {1, 2, 3}},
        {"a mirror plane missing",
         [&](auto* s) { return page.Image<mv3dreflectiontransformationobject>(s, 3); },
         {1, 2, 3},
         {1, 2, 3}},
        {"90 degrees about z",
         [&](auto* s) { return page.Image<mv3drotationtransformationobject>(s, 2); },
         {1, 0, 0},
         {0, 1, 0}},
        {"90 degrees about x",
         [&](auto* s) { return page.Image<mv3drotationtransformationobject>(s, 0); },
         {0, 1, 0},
         {0, 0, 1}},
        {"90 degrees about y",
         [&](auto* s) { return page.Image<mv3drotationtransformationobject>(s, 1); },
         {0, 0, 1},
         {1, 0, 0}},
        {"about a line away from the origin",
         [&](auto* s) { return page.Image<mv3drotationtransformationobject>(s, 3, axis); },
         {2, 0, 3},
         {1, 1, 3}},
        {"an axis line missing",
         [&](auto* s) { return page.Image<mv3drotationtransformationobject>(s, 3); },
         {2, 0, 3},
         {2, 0, 3}},
        {"enlargement by 2",
         [&](auto* s) { return page.Image<mv3denlargementtransformationobject>(s, -1, centre); },
         {2, 1, 1},
         {3, 1, 1}},
    };
    // Just the first vertex is checked; the two corners at the origin fill up the triangle. About
    // the line through (1, 0, 0), the point (2, 0, 3) has offset (1, 0), which turns to (0, 1) and
    // gives (1, 1, 3). The enlargement uses its starting factor 2: (2, 1, 1) is 1 from the centre
    // in x and lands at 1 + 2 * 1 = 3.
    for (const Case& c : cases) {
        mv3dgroupobject* source = page.Shape({c.from, {0, 0, 0}, {0, 0, 0}});
        mv3dtransformationobject* image = c.make(source);
        ExpectVertex(Vertices(*image)[0], c.to.x, c.to.y, c.to.z, c.what);
    }
}

TEST_F(Transformations3d, TheEnlargementFactorTurnsOrCollapses) {
    mv3dcursor* centre = page.Point(1, 1, 1);
    mv3dgroupobject* source = page.Shape({{2, 1, 1}, {1, 3, 0}, {0, 0, 0}});
    auto* image = page.Image<mv3denlargementtransformationobject>(source, -1, centre);
    EXPECT_EQ(image->GetFixedParentCount(), 2);
    // Each vertex goes to centre + factor * (vertex - centre). For (1, 3, 0) about (1, 1, 1) with
    // factor -1 this is (1 - 0, 1 - 2, 1 + 1) = (1, -1, 2). Setting the parameter does not replace
    // the Recalculate that follows.
    image->Factor().parameter.SetValue(-1);
    image->Recalculate();
    ExpectVertex(Vertices(*image)[1], 1, -1, 2, "a point reflection in the centre");
    image->Factor().parameter.SetValue(0);
    image->Recalculate();
    for (const mvvalidatedtriplevalues* v : Vertices(*image)) {
        ExpectVertex(v, 1, 1, 1, "collapsed onto the centre");
    }
    // The factor is still 0, so every vertex lies on the centre, and moving the centre to the
    // origin must take the image there too.
    centre->SetPosition(nullptr, 0, 0, 0, 0, 0, 12, 0);
    image->Recalculate();
    ExpectVertex(Vertices(*image)[0], 0, 0, 0, "the image follows its centre");
}

TEST_F(Transformations3d, InvalidSourceVerticesStayOutOfTheImage) {
    mv3dgroupobject* source = page.Shape({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    // A nonzero code on one coordinate makes the whole vertex invalid. It is set before the image
    // is made, so the first calculation already meets it.
    Vertices(*source)[2]->thirdCode = -1;
    auto* image = page.Image<mv3dreflectiontransformationobject>(source, 0);
    EXPECT_FALSE(Vertices(*image)[2]->IsValid());
    double box[6] = {};
    image->GetExtent3d(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
    // The mirrored x values are -1, -2 and -3, the last one invalid. The smallest measured x is
    // therefore -2; a result of -3 would mean that the invalid vertex had been counted.
    EXPECT_EQ(box[0], -2);
    EXPECT_EQ(box[1], -1) << "the invalid vertex is not measured";
    Vertices(*source)[2]->thirdCode = 0;
    image->Recalculate();
    ExpectVertex(Vertices(*image)[2], -3, 3, 3, "valid again");
}

TEST_F(Transformations3d, PointsOnTheImageFollowItAndTheImageIsNotDragged) {
    mv3dgroupobject* source = page.Shape({{1, 1, 1}, {2, 1, 1}, {1, 2, 1}});
    auto* image = page.Image<mv3dreflectiontransformationobject>(source, 2);
    std::vector<mv3dcursor*> onImage;
    for (int k = 0; k < 3; ++k) {
        mv3dcursor* point = page.Point(0, 0, 0);
        // The link is made in both directions: the point gets the image as a child, and the image
        // gets the point as a parent. The source holds place 0, so the point for vertex k goes to
        // place 1 + k.
        point->AddChild(image);
        image->SetParent(point, 1 + k);
        onImage.push_back(point);
    }
    ASSERT_EQ(image->GetParentCount(), 4);
    EXPECT_EQ(image->GetParent(2), onImage[1]);
    image->Recalculate();
    // Point 1 belongs to vertex 1, whose source (2, 1, 1) is mirrored in z = 0 to (2, 1, -1). The
    // points started at the origin, so Recalculate must have moved them.
    EXPECT_EQ(onImage[1]->Coordinate(0).GetValue(), 2);
    EXPECT_EQ(onImage[1]->Coordinate(2).GetValue(), -1);

    double dx = 1, dy = 1, dz = 1;
    EXPECT_EQ(image->MoveBy(nullptr, &dx, &dy, &dz), 0);
    EXPECT_EQ(image->GetFlags() & mv3dgroupobject::FLAG_DRAGGABLE, 0u);
}

TEST_F(Transformations3d, TheRotationLearnsItsUnitFromTheFirstGrid) {
    mv3dgroupobject* source = page.Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mvdirectx3dgrid radians;
    radians.angleMode = mvdirectx3dgrid::RADIANS;
    // Built directly rather than through Image, so that it has no grid until Set3dGrid and the
    // test can choose which grid comes first.
    auto* rotation = new mv3drotationtransformationobject(source);
    rotation->SetConstructionVariant(2);
    rotation->Set3dGrid(&radians);
    EXPECT_EQ(rotation->GetAngleUnit(), mv3drotationtransformationobject::UNIT_RADIANS);
    // Compared exactly, as these are starting values set for radians and not the result of a
    // conversion. The second value is the step, a quarter of the angle, just as 22.5 is a quarter
    // of 90.
    EXPECT_EQ(rotation->GetValue(0), 1.570796327);
    EXPECT_EQ(rotation->GetAltValue(0), 0.39269908175);
    rotation->Recalculate();
    ExpectVertex(Vertices(*rotation)[0], 0, 1, 0, "π/2 as written");
    EXPECT_EQ(rotation->GetDetailsText(0), u"Rotation Transformation: θ=π/2\t");

    page.page.grid.angleMode = mvdirectx3dgrid::DEGREES;
    auto* degrees = page.Image<mv3drotationtransformationobject>(source, 2);
    EXPECT_EQ(degrees->GetValue(0), 90);
    EXPECT_EQ(degrees->GetAltValue(0), 22.5);
    EXPECT_EQ(degrees->GetDetailsText(2), u"θ=90°\t");
    degrees->Recalculate();
    const mvvalidatedtriplevalues* vertex = Vertices(*degrees)[0];
    // The numbers are copied out because the pointer leads to the image's own vertex, which the
    // next Recalculate may overwrite.
    const double x = vertex->first, y = vertex->second, z = vertex->third;
    // The page turns to radians: the unit follows, and 90° becomes π/2 (not
    // 90 radians), so the image stays where it was.
    page.page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    // The grid's mode was assigned directly, so it is this call that notices the new unit and
    // converts both angle and step. 22.5 degrees becomes π/8, about 0.3927.
    degrees->Recalculate();
    EXPECT_EQ(degrees->GetAngleUnit(), mv3drotationtransformationobject::UNIT_RADIANS);
    EXPECT_NEAR(degrees->GetValue(0), 1.570796327, 1e-9);
    EXPECT_NEAR(degrees->GetAltValue(0), 0.39269908175, 1e-9);
    ExpectVertex(Vertices(*degrees)[0], x, y, z, "the same image in radians");
    // This rotation was made with new and not linked to the page, so the test has to free it. That
    // happens while the local grid it was given still exists.
    delete rotation;
}

TEST_F(Transformations3d, RecordsRoundTripAndStayUndraggable) {
    mv3dgroupobject* source = page.Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mv3dcursor* centre = page.Point(1, 1, 1);
    auto* reflection = page.Image<mv3dreflectiontransformationobject>(source, 1);
    auto* rotation = page.Image<mv3drotationtransformationobject>(source, 2);
    // A result of 0 means that the text was accepted. An expression is used so that the record has
    // to carry the text as well as the value.
    ASSERT_EQ(rotation->SetAngleText(mvstring(u"a+30")), 0);
    auto* enlargement = page.Image<mv3denlargementtransformationobject>(source, -1, centre);
    enlargement->Factor().SetText(mvstring(u"3"));
    enlargement->Factor().step = 0.5;
    rotation->Recalculate();
    enlargement->Recalculate();
    mv3daxisobjectlist read;
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    // Writing the read list again must give the same bytes, which also covers fields that the
    // checks below do not look at.
    EXPECT_EQ(ListBytes(read), ListBytes(page.list)) << "byte for byte";

    mv3drotationtransformationobject* readRotation = nullptr;
    mv3denlargementtransformationobject* readEnlargement = nullptr;
    mv3dreflectiontransformationobject* readReflection = nullptr;
    // The list also holds points and the source shape, so the images are found by type; each
    // variable keeps the first match.
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        mvobject* object = read.GetInstance()->GetAt(index);
        readRotation = readRotation ? readRotation : dynamic_cast<mv3drotationtransformationobject*>(object);
        readEnlargement =
            readEnlargement ? readEnlargement : dynamic_cast<mv3denlargementtransformationobject*>(object);
        readReflection =
            readReflection ? readReflection : dynamic_cast<mv3dreflectiontransformationobject*>(object);
    }
    ASSERT_NE(readRotation, nullptr);
    ASSERT_NE(readEnlargement, nullptr);
    ASSERT_NE(readReflection, nullptr);
    // The letter a counts as 1 here, so a+30 gives 31. The value and the text are checked
    // separately, since either could be lost alone.
    EXPECT_EQ(readRotation->GetValue(0), 31);
    EXPECT_EQ(readRotation->Angle().parameter.GetText(), u"a+30");
    EXPECT_EQ(readEnlargement->GetAltValue(0), 0.5);
    EXPECT_EQ(readReflection->GetConstructionVariant(), 1);
    ASSERT_NE(readEnlargement->GetSource(), nullptr);
    EXPECT_EQ(Vertices(*readEnlargement).size(), 3u);
    // The casts give the three pointers one common type, which the braced list needs. Being
    // undraggable must hold for objects read from a record as well as for new ones.
    for (mv3dgroupobject* image :
         {static_cast<mv3dgroupobject*>(readRotation), static_cast<mv3dgroupobject*>(readEnlargement),
          static_cast<mv3dgroupobject*>(readReflection)}) {
        EXPECT_EQ(image->GetFlags() & mv3dgroupobject::FLAG_DRAGGABLE, 0u);
    }
    (void)reflection;
}

TEST_F(Transformations3d, OlderRotationRecordsKeepTheirAngle) {
    mv3dgroupobject* source = page.Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    page.page.grid.angleMode = mvdirectx3dgrid::DEGREES;
    auto* rotation = page.Image<mv3drotationtransformationobject>(source, 2);
    rotation->Angle().parameter.SetValue(30);
    rotation->Angle().step = 5;
    const std::string current = WriteRecord(*rotation);
    // Version 3 has no unit between the step and the window's word: the
    // unit taken out, and the frame four bytes shorter.
    std::string older = current;
    // The cut below counts back from the end, so this first confirms that the last four bytes are
    // the empty window word; the four before them are then the unit.
    ASSERT_EQ(older.substr(older.size() - 4), std::string(4, '\0')) << "no window";
    older.erase(older.size() - 8, 4);
    // Four bytes are added at the end to restore the length, so that the 4 passed on the next line
    // counts bytes at the end of the record and not the ones removed from its middle.
    older.append(4, '\0');
    older = AsOlderVersion(older, 3, 4);

    mv3drotationtransformationobject read(streamableInit);
    ASSERT_EQ(ReadRecord(older, read), PS_OK);
    // With no unit in the record the rotation cannot tell degrees from radians until it gets a
    // grid. It then adopts the grid's unit without converting, so 30 stays 30 and is not replaced
    // by the starting angle of 90.
    EXPECT_EQ(read.GetAngleUnit(), mv3drotationtransformationobject::UNIT_UNKNOWN);
    read.Set3dGrid(&page.page.grid);
    EXPECT_EQ(read.GetAngleUnit(), mv3drotationtransformationobject::UNIT_DEGREES);
    EXPECT_EQ(read.GetValue(0), 30) << "the stored angle stays";
    EXPECT_EQ(read.GetAltValue(0), 5);
}

namespace {

using matrix = mv3dmatrixtransformationobject;
using Edit = mv3dmatrixtransformationdialog;

// Adds matrix images whose entries arrive as texts through the dialog's transfer object, so
// parsing, constants and presets are exercised without opening a window.
struct mvmatrixpage : mvtransformpage {
    // The image of a triangle at (1, 0, 0), (0, 1, 0), (0, 0, 1) under the
    // texts, as the dialog's OK gives them.
    matrix* Matrix(std::array<const char16_t*, 9> texts, int preset = matrix::PRESET_USER_DEFINED) {
        auto* image = Link(new matrix(), {Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})});
        Apply(*image, texts, preset);
        return image;
    }
    static void Apply(matrix& image, std::array<const char16_t*, 9> texts, int preset) {
        mv3dmatrixtransformationtransfer transfer;
        // Filled from the image first, so that whatever the test does not replace keeps the
        // image's present setting; then the nine entries and the preset are overwritten.
        image.FillTransfer(transfer);
        for (size_t k = 0; k < texts.size(); ++k) {
            transfer.entries[k] = mvequationstring(mvstring(texts[k]));
        }
        transfer.presets.Select(preset);
        // Applying takes over the texts, and Recalculate then places the vertices, so callers can
        // check positions at once.
        image.ApplyDialogTexts(transfer);
        image.Recalculate();
    }
};

// The index must name an existing vertex: the result of the cast is dereferenced without a check.
const mvvalidatedtriplevalues& VertexOf(const mv3dgroupobject& shape, int index) {
    return *dynamic_cast<mvvalidatedtriplevalues*>(shape.GetVertices().GetInstance()->GetAt(index));
}

// Compares coordinates within 1e-5 but, unlike ExpectVertex, does not test whether the vertex is
// valid.
void ExpectAt(const mv3dgroupobject& shape, int index, double x, double y, double z,
              const std::string& what) {
    const mvvalidatedtriplevalues& v = VertexOf(shape, index);
    EXPECT_NEAR(v.first, x, 1e-5) << what;
    EXPECT_NEAR(v.second, y, 1e-5) << what;
    EXPECT_NEAR(v.third, z, 1e-5) << what;
}

// Entries are listed row by row and act on a column vector, so (1, 0, 0) picks out the first
// column (cosθ, sinθ, 0). At 90 degrees that is (0, 1, 0).
constexpr std::array<const char16_t*, 9> AboutZ = {u"cosθ", u"-sinθ", u"0", u"sinθ", u"cosθ",
                                                   u"0",    u"0",     u"0", u"1"};

class Matrix3d : public ::testing::Test {
protected:
    // The mode is set before a test makes its matrix, so that θ starts at 45 and the sine and
    // cosine read it as degrees.
    void SetUp() override { page.page.grid.angleMode = mvdirectx3dgrid::DEGREES; }
    const mvscopedlocale english_{0x0409};
    mvmatrixpage page;
};

} // namespace

TEST_F(Matrix3d, TheZPresetTurnsByItsConstantAndNRepeatsOrInverts) {
    matrix* image = page.Matrix(AboutZ, matrix::PRESET_ABOUT_Z);
    const mvconstant* theta = image->Constants().Find(mvstring(u"θ"));
    ASSERT_NE(theta, nullptr);
    EXPECT_EQ(theta->value, 45);
    EXPECT_EQ(theta->step, 4);
    EXPECT_EQ(theta->minimum, 0);
    EXPECT_EQ(theta->maximum, 1);
    // θ occurs in four entries but makes one constant.
    EXPECT_EQ(image->Constants().GetInstance()->GetCount(), 1) << "x, y and z make no constants";
    EXPECT_EQ(image->GetCount(), 1);

    const_cast<mvconstant*>(theta)->value = 90;
    // Writing the value into the constant does not reach the entries. This call evaluates those
    // that use θ and also moves the vertices, as the check below has no Recalculate before it.
    image->OnConstantChanged(nullptr, mvstring(u"θ"));
    ExpectAt(*image, 0, 0, 1, 0, "90 degrees");
    // One application turns by 90 degrees. Four make 360 and return (1, 0, 0) to itself, two make
    // 180 and give (-1, 0, 0), -1 applies the inverse and gives (0, -1, 0), and 0 leaves the
    // source in place.
    const struct {
        int32_t n;
        double x, y;
    } cases[] = {{4, 1, 0}, {2, -1, 0}, {-1, 0, -1}, {0, 1, 0}};
    for (const auto& c : cases) {
        image->SetCount(c.n);
        image->Recalculate();
        ExpectAt(*image, 0, c.x, c.y, 0, "n = " + std::to_string(c.n));
    }
}

TEST_F(Matrix3d, InvertingASingularMatrixChangesNothing) {
    matrix* image = page.Matrix({u"2", u"0", u"0", u"0", u"4", u"0", u"0", u"0", u"1"});
    // The result is 1 when the inverse exists. For the diagonal 2, 4, 1 it is 0.5, 0.25, 1, and
    // the entries' texts are rewritten along with their values.
    ASSERT_EQ(image->InvertMatrix(), 1);
    const double expected[9] = {0.5, 0, 0, 0, 0.25, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) {
        EXPECT_DOUBLE_EQ(image->Entry(k).value, expected[k]) << k;
    }
    EXPECT_EQ(image->Entry(4).text, u"0.25");

    matrix* zero = page.Matrix({u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"});
    // A result of 0 means that there is no inverse, and the entries keep their texts.
    EXPECT_EQ(zero->InvertMatrix(), 0);
    EXPECT_EQ(zero->Entry(0).text, u"0");
    // A negative n needs the inverse, which the zero matrix lacks. Vertex 1 must then stay at its
    // source (0, 1, 0) rather than collapse to the origin.
    zero->SetCount(-2);
    zero->Recalculate();
    ExpectAt(*zero, 1, 0, 1, 0, "no inverse: the image lies on the source");
}

TEST_F(Matrix3d, NStaysInItsRange) {
    matrix* image = page.Matrix({u"1", u"0", u"0", u"0", u"1", u"0", u"0", u"0", u"1"});
    // One step up from the largest int would overflow, and 1e12 does not fit an int either; in
    // both cases the old count has to stay.
    image->SetCount(INT_MAX);
    image->Animate(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0);
    EXPECT_EQ(image->GetCount(), INT_MAX) << "a step past the range keeps n";
    image->Animate(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1e12);
    EXPECT_EQ(image->GetCount(), INT_MAX);
    // The fraction is dropped rather than rounded down: -7.9 gives -7, not -8.
    image->Animate(nullptr, mvaxisobject::ANIMATE_SET_VALUE, -7.9);
    EXPECT_EQ(image->GetCount(), -7) << "toward zero";
    ExpectAt(*image, 0, 1, 0, 0, "the identity, however often");
}

TEST_F(Matrix3d, TheRecordKeepsTheConstantsAndOlderOnesMakeThemAgain) {
    matrix* image =
        page.Matrix({u"k", u"0", u"0", u"0", u"k", u"0", u"0", u"0", u"k"}, matrix::PRESET_ENLARGEMENT);
    ASSERT_NE(image->Constants().Find(mvstring(u"k")), nullptr);
    // The preset's letter k becomes a constant that starts at 1.1, and the diagonal entries are
    // evaluated from it.
    EXPECT_DOUBLE_EQ(image->Entry(0).value, 1.1);
    image->SetCount(3);
    image->Recalculate();
    mv3daxisobjectlist readList;
    ASSERT_EQ(ReadBackList(page.list, readList), PS_OK);
    EXPECT_EQ(ListBytes(readList), ListBytes(page.list)) << "byte for byte";
    const std::string bytes = WriteRecord(*image);
    matrix read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetPreset(), matrix::PRESET_ENLARGEMENT);
    EXPECT_EQ(read.GetAltValue(0), 1);
    mvconstant* k = read.Constants().Find(mvstring(u"k"));
    ASSERT_NE(k, nullptr);
    // Changing the constant after reading shows that the entry texts are tied to it again; a
    // record that restored just the numbers would leave entry 8 at 1.1.
    k->value = 2;
    read.OnConstantChanged(nullptr, mvstring(u"k"));
    EXPECT_EQ(read.Entry(8).value, 2) << "the entries follow the read constant";

    // Version 2 stops before the constants (the record's last frame, its
    // name's length word first): they are made from the letters.
    const size_t name = bytes.rfind("mvconstantlist");
    ASSERT_NE(name, std::string::npos);
    const size_t constants = bytes.size() - (name - 4);
    matrix older(streamableInit);
    ASSERT_EQ(ReadRecord(AsOlderVersion(bytes, 2, constants), older), PS_OK);
    // The entry's value comes from the record, while the constant is made from the letter k in the
    // texts. Setting it to 3 below shows that it drives the entries.
    EXPECT_DOUBLE_EQ(older.Entry(0).value, 1.1) << "the stored value stays";
    mvconstant* rebuilt = older.Constants().Find(mvstring(u"k"));
    ASSERT_NE(rebuilt, nullptr);
    rebuilt->value = 3;
    older.OnConstantChanged(nullptr, mvstring(u"k"));
    EXPECT_EQ(older.Entry(4).value, 3);
}

class Matrix3dDialog : public mvdialogtest {
protected:
    // Sends the message that a button sends its parent when clicked: the id with BN_CLICKED, and
    // the control's handle. SendMessage returns after the dialog has handled it, so the results
    // can be read on the next line.
    static void Click(HWND dialog, int id) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static std::u16string Entry(HWND dialog, int index) {
        return WindowTextOf(GetDlgItem(dialog, Edit::EntryIds[index]));
    }
    // Setting the texts counts as typing: the dialog reacts by switching its preset to
    // user-defined, which afterTyping checks.
    static void SetEntries(HWND dialog, std::array<const char16_t*, 9> texts) {
        for (int index = 0; index < 9; ++index) {
            SetWindowTextW(GetDlgItem(dialog, Edit::EntryIds[index]), texts[static_cast<size_t>(index)]);
        }
    }
    // Returns the selected index, which the test compares with the PRESET values, so the box must
    // list the presets in the order of those values.
    static int Preset(HWND dialog) {
        return static_cast<int>(SendDlgItemMessage(dialog, Edit::PresetsId, CB_GETCURSEL, 0, 0));
    }
    const mvscopedlocale english_{0x0409};
    mvmatrixpage page;
};

TEST_F(Matrix3dDialog, PresetsInverseAndClear) {
    auto* image = page.Link(new matrix(), {page.Shape({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})});
    // The controls exist just while the dialog is open, so their texts are copied here and checked
    // after Edit returns. The indices start at -1, which is no preset, so a callback that did not
    // run would be noticed.
    std::u16string preset[9];
    std::u16string inverse[9];
    std::u16string cleared;
    int afterTyping = -1;
    int afterClear = -1;
    mvscripteddialogs script;
    // Two presses of OK are queued. The first answers the message box that opens during the
    // callback, when the zero matrix is to be inverted; the second closes the dialog itself.
    script
        .Act([&](HWND dialog) {
            // CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE is
            // sent by hand to make the dialog fill in the preset's texts.
            SendDlgItemMessage(dialog, Edit::PresetsId, CB_SETCURSEL, matrix::PRESET_ABOUT_Z, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(Edit::PresetsId, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, Edit::PresetsId)));
            for (int k = 0; k < 9; ++k) {
                preset[k] = Entry(dialog, k);
            }
            SetEntries(dialog, {u"2", u"0", u"0", u"0", u"4", u"0", u"0", u"0", u"1"});
            afterTyping = Preset(dialog);
            Click(dialog, Edit::InverseId);
            for (int k = 0; k < 9; ++k) {
                inverse[k] = Entry(dialog, k);
            }
            SetEntries(dialog, {u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"});
            Click(dialog, Edit::InverseId);
            // No notification follows this time. The selection just has to differ from
            // user-defined, so that the check after Clear shows that the button resets it.
            SendDlgItemMessage(dialog, Edit::PresetsId, CB_SETCURSEL, matrix::PRESET_ENLARGEMENT, 0);
            Click(dialog, Edit::ClearId);
            afterClear = Preset(dialog);
            for (int k = 0; k < 9; ++k) {
                cleared += Entry(dialog, k);
            }
            // Clear left all nine entries empty, so the identity is filled in to give the closing
            // OK nine numbers to accept.
            SetEntries(dialog, {u"1", u"0", u"0", u"0", u"1", u"0", u"0", u"0", u"1"});
        })
        .Press(IDOK)
        .Press(IDOK);
    mvstring caption;
    // Opens the dialog and runs the queued script; 1 is the result after OK.
    ASSERT_EQ(image->Edit(nullptr, caption), 1);
    EXPECT_EQ(preset[0], u"cosθ");
    EXPECT_EQ(preset[1], u"-sinθ");
    EXPECT_EQ(preset[3], u"sinθ");
    EXPECT_EQ(preset[8], u"1");
    EXPECT_EQ(afterTyping, matrix::PRESET_USER_DEFINED);
    EXPECT_EQ(inverse[0], u"0.5");
    EXPECT_EQ(inverse[4], u"0.25");
    EXPECT_EQ(inverse[8], u"1");
    EXPECT_EQ(inverse[1], u"0");
    const std::vector<std::u16string> boxes = MessageBoxTexts(script);
    // One box in all: inverting the diagonal matrix raised no message, and inverting the zero
    // matrix raised one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], u"There is no inverse to this matrix");
    EXPECT_EQ(cleared, u"");
    EXPECT_EQ(afterClear, matrix::PRESET_USER_DEFINED);
    EXPECT_EQ(image->GetPreset(), matrix::PRESET_USER_DEFINED);
    EXPECT_EQ(script.Unused(), 0u);
}
