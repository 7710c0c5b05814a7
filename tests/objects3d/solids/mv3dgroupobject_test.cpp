// The 3D shape: grouping points into triangles or lines, vertices that
// follow their points and are shared by the elements that meet there,
// removing a corner point, dragging by whole snap steps, drawing and
// picking (invalid vertices left out), the record, and the pick ray
// against the axes box.
#include "objects3d/solids/mv3dgroupobject.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

using mvcorners = std::vector<D3DXVECTOR3>;

// Two ways to get a shape: `Group` makes one whose vertices come from points, `Empty` one without
// points, to which a test adds elements by their coordinates.
struct mvshapepage : mv3dtestconstructions {
    // The points grouped into a new shape in the render mode.
    mv3dgroupobject* Group(const mvcorners& corners, int32_t mode) {
        std::vector<mv3daxisobject*> points;
        for (const D3DXVECTOR3& c : corners) {
            points.push_back(Point(c.x, c.y, c.z));
        }
        auto* shape = new mv3dgroupobject();
        // The mode must be set and the points linked before BuildFromPoints, because the mode
        // decides what is built: 1 and 2 give triangles, 3 gives lines.
        shape->SetRenderMode(mode);
        Link(shape, points);
        shape->BuildFromPoints();
        return shape;
    }
    // A shape of no points, on the page.
    mv3dgroupobject* Empty(int32_t mode) {
        // Linking without parents still puts the shape on the page, which gives it the grid that
        // picking needs. A shape that was not linked has none, as the tests with `unplaced` show.
        auto* shape = Link(new mv3dgroupobject(), {});
        shape->SetRenderMode(mode);
        return shape;
    }
};

mvvalidatedtriplevalues At(double x, double y, double z) {
    return mvvalidatedtriplevalues(x, y, z);
}

// Copies the pointers, not the objects, so comparing two entries tells whether they are the same
// object. An object of another type leaves a null entry at its place.
template <class T> std::vector<T*> Entries(const mvdoublelist& list) {
    std::vector<T*> entries;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        entries.push_back(dynamic_cast<T*>(node->object));
    }
    return entries;
}

std::vector<mvvalidatedtriplevalues*> Vertices(const mv3dgroupobject& shape) {
    return Entries<mvvalidatedtriplevalues>(shape.GetVertices());
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class Shape3d : public mv3dobjectdevicetest<mvshapepage> {};

} // namespace

// Four points give one triangle from the first three. The fourth point still gets its vertex but
// belongs to no triangle.
TEST_F(Shape3d, GroupedPointsMakeTrianglesThreeAtATimeOrAnOpenPolyline) {
    mv3dgroupobject* triangles = page.Group({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1);
    ASSERT_EQ(Vertices(*triangles).size(), 4u);
    ASSERT_EQ(triangles->GetTriangles().GetInstance()->GetCount(), 1);
    const mv3dtriangle* triangle = Entries<mv3dtriangle>(triangles->GetTriangles())[0];
    EXPECT_EQ(triangle->GetName(), u"Triangle 1");
    for (int corner = 0; corner < 3; ++corner) {
        EXPECT_EQ(triangle->GetCorner(corner), Vertices(*triangles)[corner]);
    }
    EXPECT_EQ(triangles->GetLines().GetInstance()->GetCount(), 0);

    // Five points give four lines, line k running from vertex k to vertex k + 1, while the names
    // count from 1.
    mv3dgroupobject* lines = page.Group({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}}, 3);
    const std::vector<mv3dline*> made = Entries<mv3dline>(lines->GetLines());
    ASSERT_EQ(made.size(), 4u) << "the last point is not joined back to the first";
    for (size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(made[k]->GetCorner(0), Vertices(*lines)[k]);
        EXPECT_EQ(made[k]->GetCorner(1), Vertices(*lines)[k + 1]);
        EXPECT_EQ(made[k]->GetName(), mvstring(u"Line ") + mvstring(static_cast<int>(k + 1)));
    }
    // Six points make two triangles, and mode 2 groups them in threes just as mode 1 does.
    EXPECT_EQ(page.Group({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {1, 2, 1}}, 2)
                  ->GetTriangles()
                  .GetInstance()
                  ->GetCount(),
              2);
}

TEST_F(Shape3d, VerticesFollowTheirPoints) {
    mv3dgroupobject* shape = page.Group({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1);
    auto* moved = dynamic_cast<mv3dcursor*>(shape->GetParent(1));
    // Recalculate is not called after this, so moving the point must itself bring the vertex up to
    // date.
    moved->SetPosition(nullptr, 2, 3, 1, 0, 0, 0, 0);
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices(*shape);
    EXPECT_EQ((std::vector<double>{vertices[1]->first, vertices[1]->second, vertices[1]->third}),
              (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(vertices[0]->first, 0);
    // The triangle holds the vertex itself, so a moved point reaches the corner without any change
    // to the triangle.
    EXPECT_EQ(Entries<mv3dtriangle>(shape->GetTriangles())[0]->GetCorner(1), vertices[1]) << "shared";

    // A vertex with an empty component keeps its values, and the points go
    // with the vertices after it.
    vertices[0]->secondCode = -4;
    // Points are handed out in order to the vertices without an empty component. Vertex 0 is
    // passed over and uses up no point, so vertex 1 takes point 0 at (0, 0, 0), vertex 2 takes
    // point 1 at (2, 3, 1), and point 2 goes unused.
    shape->Recalculate();
    EXPECT_EQ(vertices[0]->second, 0);
    EXPECT_EQ(vertices[1]->first, 0) << "point 0's place";
    EXPECT_EQ(vertices[2]->first, 2) << "point 1's place";
}

// The two triangles name six corners but only four different places. Sharing is checked by
// pointer, since equal values alone would not prove it.
TEST_F(Shape3d, EqualCornersShareOneVertex) {
    mv3dgroupobject* shape = page.Empty(1);
    shape->AddTriangle(At(0, 0, 0), At(1, 0, 0), At(0, 1, 0));
    shape->AddTriangle(At(0, 0, 0), At(0, 1, 0), At(0, 0, 1));
    ASSERT_EQ(Vertices(*shape).size(), 4u);
    const std::vector<mv3dtriangle*> triangles = Entries<mv3dtriangle>(shape->GetTriangles());
    EXPECT_EQ(triangles[0]->GetCorner(0), triangles[1]->GetCorner(0));
    EXPECT_EQ(triangles[0]->GetCorner(2), triangles[1]->GetCorner(1));
    EXPECT_EQ(triangles[1]->GetName(), u"Triangle 2");
    // The next double above 1 is not equal to 1, so this corner gets a vertex of its own while the
    // other two are found again: 4 + 1 = 5. Matching is exact, with no tolerance.
    shape->AddTriangle(At(0, 0, std::nextafter(1.0, 2.0)), At(1, 0, 0), At(0, 1, 0));
    EXPECT_EQ(Vertices(*shape).size(), 5u) << "one bit apart is another vertex";
    // Its numbers equal those of an existing vertex and only the code differs, so the sixth vertex
    // shows that the codes count in the match.
    mvvalidatedtriplevalues empty = At(1, 0, 0);
    empty.thirdCode = -4;
    shape->AddLine(empty, At(1, 0, 0));
    shape->AddLine(At(1, 0, 0), At(0, 1, 0));
    shape->AddLine(At(1, 0, 0), At(0, 1, 0));
    EXPECT_EQ(Vertices(*shape).size(), 6u) << "a vertex with an empty component is never matched";
    EXPECT_EQ(shape->GetLines().GetInstance()->GetCount(), 3)
        << "a line is added again over the same corners";
}

TEST_F(Shape3d, RemovingACornerPointTakesItsElementsAndVertex) {
    mv3dgroupobject* shape = page.Group({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1);
    // Drops the triangle that grouping made, so that the test can lay its own elements over the
    // four points, which stay parents of the shape.
    shape->ClearElements();
    const mvvalidatedtriplevalues a = At(0, 0, 0), b = At(1, 0, 0), c = At(0, 1, 0), d = At(0, 0, 1);
    // Three of the five elements meet at `a`: triangles 1 and 2 and line a-b. Only triangle b-c-d
    // and line c-d may outlive its removal.
    shape->AddTriangle(a, b, c);
    shape->AddTriangle(a, c, d);
    shape->AddTriangle(b, c, d);
    shape->AddLine(a, b);
    shape->AddLine(c, d);
    // Parent 0 is the point at (0, 0, 0), the place of corner `a`.
    auto* corner = dynamic_cast<mv3dcursor*>(shape->GetParent(0));
    shape->RemovePoint(corner);
    EXPECT_EQ(shape->GetParentCount(), 3);
    EXPECT_EQ(shape->FindVertex(a), nullptr);
    EXPECT_EQ(Vertices(*shape).size(), 3u);
    const std::vector<mv3dtriangle*> triangles = Entries<mv3dtriangle>(shape->GetTriangles());
    ASSERT_EQ(triangles.size(), 1u);
    // The surviving triangle keeps the name it was given; names are not numbered afresh after a
    // removal.
    EXPECT_EQ(triangles[0]->GetName(), u"Triangle 3");
    ASSERT_EQ(shape->GetLines().GetInstance()->GetCount(), 1);
    EXPECT_EQ(Entries<mv3dline>(shape->GetLines())[0]->GetCorner(0), shape->FindVertex(c));
    // A null point is accepted and changes nothing.
    shape->RemovePoint(nullptr);
    EXPECT_EQ(shape->GetParentCount(), 3);
}

// The step is worked out on the first point alone and then added to the others. If the points
// snapped one by one, the one at 1.5 would land on a whole number and the shape would be bent.
TEST_F(Shape3d, DraggingMovesEveryPointByWholeSnapStepsOfTheFirst) {
    mv3dgroupobject* shape = page.Group({{0, 0, 0}, {1.5f, 0, 0}, {0, 1, 0}}, 1);
    // With a snap step of 1, 0.6 rounds to 1 and 0.2 to 0. MoveBy writes the distance really moved
    // back through the pointers, so the caller's values become 1, 0, 0.
    double dx = 0.6, dy = 0.2, dz = 0;
    ASSERT_EQ(shape->MoveBy(nullptr, &dx, &dy, &dz), 1);
    EXPECT_EQ((std::vector<double>{dx, dy, dz}), (std::vector<double>{1, 0, 0}));
    const std::vector<mvvalidatedtriplevalues*> vertices = Vertices(*shape);
    EXPECT_EQ(vertices[0]->first, 1);
    EXPECT_EQ(vertices[1]->first, 2.5) << "off the snap grid, moved by the same step";
    EXPECT_EQ(dynamic_cast<mv3dcursor*>(shape->GetParent(0))->snap, 1) << "the snap flag is put back";
    // 0.3 rounds to no step at all, so the call returns 0 and the vertices stay where the first
    // drag left them.
    dx = 0.3;
    dy = 0;
    EXPECT_EQ(shape->MoveBy(nullptr, &dx, &dy, &dz), 0) << "less than half a step";
    EXPECT_EQ(vertices[0]->first, 1);

    // These vertices were given by coordinates and have no points behind them, so there is nothing
    // to drag, although dx = 2 would be two whole steps.
    mv3dgroupobject* typed = page.Empty(1);
    typed->AddTriangle(At(0, 0, 0), At(1, 0, 0), At(0, 1, 0));
    dx = 2;
    EXPECT_EQ(typed->MoveBy(nullptr, &dx, &dy, &dz), 0) << "no points";
    shape->SetFlags(shape->GetFlags() & ~mv3dgroupobject::FLAG_DRAGGABLE);
    EXPECT_EQ(shape->MoveBy(nullptr, &dx, &dy, &dz), 0) << "not draggable";
}

// The vertices are read back from the buffer to check three things: which elements are written, in
// what order, and in what colour.
TEST_F(Shape3d, DrawsBothFacesOfTrianglesOrTheLinesLeavingOutInvalidVertices) {
    mv3dgroupobject* shape = page.Empty(1);
    shape->AddTriangle(At(0, 0, 0), At(4, 0, 0), At(0, 4, 0));
    // A vertex with its x empty: the code says so, and DBL_MAX would wreck the buffer and the
    // extents if it were used as a number.
    mvvalidatedtriplevalues empty(DBL_MAX, 0, 0);
    empty.firstCode = -4;
    shape->AddTriangle(At(0, 0, 0), At(0, 4, 0), empty);
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(1, 2, 3);
    options.fillColour1 = TColor(10, 20, 30);
    options.selectedColour = TColor(7, 8, 9);
    // 50 percent of 255 is 127.5, cut to the alpha of 127 expected below.
    options.transparency = 50;
    shape->SetDrawOptions(options, 0xFFFF);
    // This fills the buffer, so it has to come before ReadBufferVertices.
    ASSERT_EQ(shape->RestoreDeviceObjects(device, 0), 0);
    std::vector<mv3dvertex> vertices = shape->ReadBufferVertices();
    // One whole triangle, with two faces of three vertices each.
    ASSERT_EQ(vertices.size(), 6u) << "the triangle over the empty vertex is left out";
    EXPECT_EQ(vertices[0].colour, D3DCOLOR_ARGB(127, 10, 20, 30));
    // With p = (0, 0, 0), q = (4, 0, 0) and r = (0, 4, 0), the product of (-4, 0, 0) and (4, -4,
    // 0) is (0, 0, 16), which scales to a normal of +1 along z. The back face has the opposite
    // one.
    EXPECT_EQ(vertices[0].nz, 1.0f) << "(p - q) x (q - r)";
    EXPECT_EQ(vertices[3].nz, -1.0f);
    EXPECT_EQ((std::vector<float>{vertices[3].x, vertices[4].x, vertices[5].x}),
              (std::vector<float>{vertices[2].x, vertices[1].x, vertices[0].x}))
        << "the back face winds the other way";

    // Mode 2 takes the line colour in place of the fill, selection replaces the fill colour in
    // mode 1, and both keep alpha 127. Lines in mode 3 are opaque whatever the transparency.
    const struct {
        int32_t mode;
        int selected;
        size_t count;
        D3DCOLOR colour;
    } cases[] = {
        {2, 0, 6, D3DCOLOR_ARGB(127, 1, 2, 3)},
        {1, 1, 6, D3DCOLOR_ARGB(127, 7, 8, 9)},
        {3, 0, 4, D3DCOLOR_ARGB(255, 1, 2, 3)},
    };
    shape->AddLine(At(0, 0, 0), At(4, 0, 0));
    shape->AddLine(At(0, 0, 0), At(0, 4, 4));
    // This line has an empty end and is left out, so mode 3 writes two lines of two vertices,
    // which makes the count of 4.
    shape->AddLine(At(0, 0, 0), empty);
    for (const auto& c : cases) {
        // The old buffer is dropped before the mode and the selection change, so that the restore
        // below builds one for the new settings.
        shape->InvalidateDeviceObjects(device, 0);
        shape->SetRenderMode(c.mode);
        shape->SetSelected(c.selected);
        ASSERT_EQ(shape->RestoreDeviceObjects(device, 0), 0);
        vertices = shape->ReadBufferVertices();
        ASSERT_EQ(vertices.size(), c.count) << c.mode;
        EXPECT_EQ(vertices[0].colour, c.colour) << c.mode;
    }
    // -7 is not among the expected results, so a value left unwritten would show up.
    double extents[6] = {-7, -7, -7, -7, -7, -7};
    shape->GetExtent3d(&extents[0], &extents[1], &extents[2], &extents[3], &extents[4], &extents[5]);
    // The values come as minimum and maximum for x, y and z. The 4 in z comes from the second
    // line's end at (0, 4, 4), and the DBL_MAX of the empty vertex does not count.
    EXPECT_EQ(std::vector<double>(extents, extents + 6), (std::vector<double>{0, 4, 0, 4, 0, 4}));
    shape->InvalidateDeviceObjects(device, 0);
}

TEST_F(Shape3d, FillsOnTheDevice) {
    mv3dgroupobject* shape = page.Empty(1);
    shape->AddTriangle(At(-4, -4, 0), At(4, -4, 0), At(0, 4, 0));
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(200, 40, 0);
    // The mask names the one option to take over; the rest of `options` is left aside.
    shape->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    Draw(*shape);
    // 0xC82800 is the fill colour as red 200, green 40 and blue 0. The comparison allows for small
    // differences in rendering.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, 0, 0)), 0xC82800u));
    // In the shape's own units the slanted side is y = 4 - 2x, which meets the diagonal x = y at
    // 4/3. A pixel near the corner of the box therefore shows the cleared background, 0.
    EXPECT_EQ(BackBufferPixel(PixelOf(0.9f, 0.9f, 0)), 0u) << "outside the triangle";
    shape->InvalidateDeviceObjects(device, 0);
}

// Distances run from the ray's origin to the hit, and -1 means that nothing was hit.
TEST_F(Shape3d, PicksTrianglesFromEitherSideAndLinesByThinTubes) {
    mv3dgroupobject* shape = page.Empty(1);
    shape->AddTriangle(At(-4, -4, 0), At(4, -4, 0), At(0, 4, 0));
    shape->AddLine(At(-4, 0, 0), At(4, 0, 0));
    ASSERT_EQ(shape->RestoreDeviceObjects(device, 0), 0);
    const D3DXVECTOR3 front(0, 0, -3), forward(0, 0, 1), back(0, 0, 3), backward(0, 0, -1);
    D3DXVECTOR3 hit;
    EXPECT_NEAR(shape->PickRay(&front, &forward, &hit), 3, 1e-5);
    EXPECT_NEAR(hit.z, 0, 1e-6);
    // The same distance from behind: the triangle is hit although the ray meets its other face.
    EXPECT_NEAR(shape->PickDistance(&back, &backward), 3, 1e-5);
    // The device objects are not restored after this, so picking has to go by the mode now set and
    // test the line instead of the triangle.
    shape->SetRenderMode(3);
    const double distance = shape->PickDistance(&front, &forward);
    // The ray meets the tube's surface a little before the line in its middle, at z = 0. The
    // distance is therefore just under 3, and the tube is thinner than 0.1 to each side.
    EXPECT_GT(distance, 2.9);
    EXPECT_LT(distance, 3.0);
    // 0.2 to the side is already past the tube, so the ray misses.
    const D3DXVECTOR3 aside(0, 0.2f, -3);
    EXPECT_EQ(shape->PickDistance(&aside, &forward), -1) << "beside the line";
    // 7 is none of the modes used for triangles or lines, and a shape in such a mode cannot be
    // picked.
    shape->SetRenderMode(7);
    EXPECT_EQ(shape->PickDistance(&front, &forward), -1);
    shape->InvalidateDeviceObjects(device, 0);
    mv3dgroupobject unplaced;
    unplaced.SetRenderMode(3);
    unplaced.AddLine(At(-4, 0, 0), At(4, 0, 0));
    EXPECT_TRUE(unplaced.BuildEdgePickMesh().empty()) << "no grid";
    // A shape that is on the page but has no lines gives an empty mesh as well.
    EXPECT_EQ(page.Empty(3)->BuildEdgePickMesh().size(), 0u);
}

// The two triangles and the line name eight corners over four vertices. The class name must appear
// once per vertex, and after reading the corners must again be the same objects, not equal copies.
TEST_F(Shape3d, TheRecordWritesSharedVerticesOnceAndShareThemAgain) {
    mv3dgroupobject* shape = page.Group({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1);
    shape->AddTriangle(At(0, 0, 0), At(0, 1, 0), At(0, 0, 1));
    shape->AddLine(At(0, 0, 0), At(0, 0, 1));
    std::stringbuf buffer;
    {
        // The block ends the stream's life before the bytes are taken from the buffer.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    const std::string bytes = buffer.str();
    EXPECT_EQ(Occurrences(bytes, "mvvalidatedtriplevalues"), 4u);
    mv3daxisobjectlist list{streamableInit};
    {
        mvmemoryinstream is(new std::stringbuf(bytes), true);
        ASSERT_EQ(is.readObject(list), PS_OK);
    }
    // The three points come first in the page's list, so the shape is at index 3.
    auto* copy = dynamic_cast<mv3dgroupobject*>(list.GetInstance()->GetAt(3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParentCount(), 3);
    const std::vector<mv3dtriangle*> triangles = Entries<mv3dtriangle>(copy->GetTriangles());
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(triangles[0]->GetCorner(0), triangles[1]->GetCorner(0));
    // Both corners are the vertex at (0, 0, 1), reached once through the line and once through the
    // second triangle.
    EXPECT_EQ(Entries<mv3dline>(copy->GetLines())[0]->GetCorner(1), triangles[1]->GetCorner(2));
    EXPECT_EQ(triangles[1]->GetName(), u"Triangle 2");
    EXPECT_EQ(copy->GetRenderMode(), 1);
    std::stringbuf again;
    {
        mvmemoryoutstream os(&again, false);
        ASSERT_EQ(os.writeObject(list), PS_OK);
    }
    // Writing the copy again must give the same bytes, which also covers the parts of the record
    // that are not compared one by one above.
    EXPECT_TRUE(again.str() == bytes);
    // Cuts the record at every seventh length, from 0 up to less than its full size. Reading a cut
    // record must end in an error status instead of passing as complete.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        mv3daxisobjectlist truncated{streamableInit};
        mvmemoryinstream is(new std::stringbuf(bytes.substr(0, length)), true);
        EXPECT_NE(is.readObject(truncated), PS_OK) << length;
    }
}

// An element whose corner names something that is not one of the shape's
// vertices keeps no pointer to it.
TEST_F(Shape3d, ACornerThatIsNoVertexOfTheShapeIsLeftEmpty) {
    mv3dgroupobject* shape = page.Empty(1);
    shape->AddTriangle(At(0, 0, 0), At(1, 0, 0), At(0, 1, 0));
    const std::string bytes = WriteRecord(*shape);
    // The vertex list's count set to 0: the triangle then meets its
    // corners for the first time.
    std::string damaged = bytes;
    const std::string name = "mvvalidatedtriplevalues";
    // The name's text is preceded by its length and an id of 4 bytes each. With the text at offset
    // N, the vertex record starts at N - 8, and the count overwritten below lies 8 bytes before
    // that, at N - 16.
    const size_t firstVertex = damaged.find(name) - 4 /* name length */ - 4 /* id */;
    uint32_t count = 0;
    std::memcpy(damaged.data() + firstVertex - 8, &count, 4);
    mv3dgroupobject read{streamableInit};
    mvmemoryinstream is(new std::stringbuf(damaged), true);
    // The status is not checked, because the damaged record need not read cleanly. What matters is
    // the state of the shape afterwards: no triangle may hold a corner that the vertex list does
    // not own.
    is.readObject(read);
    for (mv3dtriangle* triangle : Entries<mv3dtriangle>(read.GetTriangles())) {
        EXPECT_FALSE(triangle->IsComplete());
    }
    EXPECT_EQ(Vertices(read).size(), 0u);
}

// The axes box runs from -1 to 1 in x, y and z. The three methods share one clipping of the ray:
// its entry point counts as fraction 0 and its exit point as 1.
TEST_F(Shape3d, ThePickRayAgainstTheAxesBox) {
    mv3dgroupobject* shape = page.Empty(1);
    D3DXVECTOR3 nearPoint, farPoint, out(9, 9, 9);
    const D3DXVECTOR3 origin(0, 0, -5), forward(0, 0, 1);
    ASSERT_EQ(shape->ClipRayToAxesBox(nullptr, &origin, &forward, &nearPoint, &farPoint), 1);
    EXPECT_EQ(nearPoint, D3DXVECTOR3(0, 0, -1));
    EXPECT_EQ(farPoint, D3DXVECTOR3(0, 0, 1));
    const D3DXVECTOR3 inside(0, 0, 0.5f);
    // From entry at z = -1 to exit at z = 1 the ray covers 2, and z = 0.5 lies 1.5 along it: 1.5 /
    // 2 = 0.75.
    EXPECT_NEAR(shape->RayFractionInAxesBox(nullptr, &origin, &forward, &inside), 0.75, 1e-6);
    // The reverse calculation: -1 + 0.25 * 2 = -0.5.
    ASSERT_EQ(shape->PointAtRayFractionInAxesBox(nullptr, &origin, &forward, 0.25, &out), 1);
    EXPECT_EQ(out, D3DXVECTOR3(0, 0, -0.5f));

    // The direction is not of unit length, and the ray goes in and out exactly through two
    // opposite corners of the box, where the limits of the three axes coincide.
    const D3DXVECTOR3 corner(-5, -5, -5), diagonal(1, 1, 1);
    ASSERT_EQ(shape->ClipRayToAxesBox(nullptr, &corner, &diagonal, &nearPoint, &farPoint), 1);
    EXPECT_NEAR(nearPoint.x, -1, 1e-5);
    EXPECT_NEAR(farPoint.z, 1, 1e-5);

    // The ray runs along z at y = 3, outside the box for its whole length, so it cannot enter.
    const D3DXVECTOR3 above(0, 3, -5);
    // Set back to a value that cannot be a result, to show that a miss leaves the output point
    // untouched.
    out = D3DXVECTOR3(9, 9, 9);
    EXPECT_EQ(shape->ClipRayToAxesBox(nullptr, &above, &forward, &nearPoint, &farPoint), 0);
    EXPECT_EQ(shape->RayFractionInAxesBox(nullptr, &above, &forward, &inside), -1);
    EXPECT_EQ(shape->PointAtRayFractionInAxesBox(nullptr, &above, &forward, 0.5, &out), 0);
    EXPECT_EQ(out, D3DXVECTOR3(9, 9, 9));
    // A shape that is not on a page has no axes box to clip against, so a ray that hits above
    // fails here.
    mv3dgroupobject unplaced;
    EXPECT_EQ(unplaced.ClipRayToAxesBox(nullptr, &origin, &forward, &nearPoint, &farPoint), 0);
}
