// The preset solids of a 3D shape: what each holds, that every edge and
// face is regular (which checks the corner tables), shared corners, names
// numbered afresh, and that points and render mode stay.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

// Walks the list from its head, so the vector keeps list order and index k is the k-th entry
// added. An entry that is not a T comes out as a null pointer and is not dropped, so the sizes
// still count every entry. The pointers are borrowed: they hold only while the list keeps its
// objects.
template <class T> std::vector<T*> Entries(const mvdoublelist& list) {
    std::vector<T*> entries;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        entries.push_back(dynamic_cast<T*>(node->object));
    }
    return entries;
}

double Distance(const mvvalidatedtriplevalues* a, const mvvalidatedtriplevalues* b) {
    return std::hypot(a->first - b->first, a->second - b->second, a->third - b->third);
}

// The golden ratio, about 1.618. Its inverse, 0.618, is the edge of the icosahedron and the
// dodecahedron in the table, and the ratio itself is the diagonal of a regular pentagon with edge
// 1.
const double Phi = (std::sqrt(5.0) + 1) / 2;

struct mvpreset {
    const char* name;
    int (mv3dgroupobject::*build)();
    size_t vertices, triangles, lines;
    double edge;
    // False where a face is cut into several triangles, since the cuts are then face diagonals and
    // longer than the edge.
    bool equilateral; // every triangle a face of edge length
};
// Lines count only the true edges, triangles count the cut faces: 6 squares of 2 triangles make
// the cube's 12, and 12 pentagons of 3 make the dodecahedron's 36.
const mvpreset Presets[] = {
    {"tetrahedron", &mv3dgroupobject::BuildTetrahedron, 4, 4, 6, std::sqrt(2.0), true},
    {"octahedron", &mv3dgroupobject::BuildOctahedron, 6, 8, 12, std::sqrt(2.0) / 2, true},
    {"cube", &mv3dgroupobject::BuildCube, 8, 12, 12, 1, false},
    {"icosahedron", &mv3dgroupobject::BuildIcosahedron, 12, 20, 30, 1 / Phi, true},
    {"dodecahedron", &mv3dgroupobject::BuildDodecahedron, 20, 36, 30, 1 / Phi, false},
};

} // namespace

TEST(ShapePresets3d, EachSolidIsRegularAndSharesItsCorners) {
    for (const mvpreset& preset : Presets) {
        mv3dgroupobject shape;
        ASSERT_EQ((shape.*preset.build)(), 1);
        const std::vector<mvvalidatedtriplevalues*> vertices =
            Entries<mvvalidatedtriplevalues>(shape.GetVertices());
        const std::vector<mv3dtriangle*> triangles = Entries<mv3dtriangle>(shape.GetTriangles());
        const std::vector<mv3dline*> lines = Entries<mv3dline>(shape.GetLines());
        ASSERT_EQ(vertices.size(), preset.vertices) << preset.name;
        ASSERT_EQ(triangles.size(), preset.triangles) << preset.name;
        ASSERT_EQ(lines.size(), preset.lines) << preset.name;
        // Holds addresses, not coordinates, so a line or triangle that brought its own copy of a
        // corner fails the checks below even where the copy lies at the same place.
        const std::set<const mvvalidatedtriplevalues*> own(vertices.begin(), vertices.end());
        const mvvalidatedtriplevalues origin;
        // The first corner sets the radius for all the others. Four or more corners that do not
        // share a plane can be equally far from one point only, so this also fixes the solid's
        // centre.
        const double radius = Distance(vertices[0], &origin);
        for (const mvvalidatedtriplevalues* vertex : vertices) {
            EXPECT_NEAR(Distance(vertex, &origin), radius, 1e-12) << preset.name;
        }
        std::set<std::pair<const void*, const void*>> edges;
        for (const mv3dline* line : lines) {
            EXPECT_TRUE(own.count(line->GetCorner(0)) && own.count(line->GetCorner(1))) << preset.name;
            EXPECT_NEAR(Distance(line->GetCorner(0), line->GetCorner(1)), preset.edge, 1e-12) << preset.name;
            // Ordering the two addresses makes A-B and B-A the same pair, so an edge drawn twice
            // in opposite directions leaves the set smaller than the list. The pair minmax returns
            // refers to temporaries, so it has to be copied into the set within this statement.
            edges.insert(std::minmax<const void*>(line->GetCorner(0), line->GetCorner(1)));
        }
        EXPECT_EQ(edges.size(), lines.size()) << preset.name << ": each edge once";
        for (size_t k = 0; k < triangles.size(); ++k) {
            const mv3dtriangle& t = *triangles[k];
            EXPECT_EQ(t.GetName(), mvstring(u"Triangle ") + mvstring(static_cast<int>(k + 1)));
            for (int corner = 0; corner < 3; ++corner) {
                // The remainder closes the triangle: the sides are 0-1, 1-2 and 2-0.
                const double side = Distance(t.GetCorner(corner), t.GetCorner((corner + 1) % 3));
                EXPECT_TRUE(own.count(t.GetCorner(corner))) << preset.name;
                if (preset.equilateral) {
                    EXPECT_NEAR(side, preset.edge, 1e-12) << preset.name << " triangle " << k;
                } else {
                    // The longest side allowed is a face diagonal: 1.414 edges in the cube's
                    // square and 1.618 in the pentagon. Anything from 1.7 up means that a triangle
                    // joins corners of different faces.
                    EXPECT_LT(side, 1.7 * preset.edge) << preset.name << " triangle " << k;
                }
            }
        }
        EXPECT_EQ(lines.back()->GetName(), mvstring(u"Line ") + mvstring(static_cast<int>(lines.size())));
    }
}

TEST(ShapePresets3d, ACubeReplacesTheShapeButKeepsItsPointsAndMode) {
    mv3dtestconstructions page;
    auto* shape = page.Link(new mv3dgroupobject(), {page.Point(3, 3, 3)});
    shape->SetRenderMode(mv3dgroupobject::MODE_LINES);
    // Gives the shape a triangle of its own, so that building has something to clear away. Without
    // clearing, this one and two cubes would leave 25 triangles, the last one not named "Triangle
    // 12".
    shape->AddTriangle(mvvalidatedtriplevalues(0, 0, 0), mvvalidatedtriplevalues(1, 0, 0),
                       mvvalidatedtriplevalues(0, 2, 0));
    shape->BuildCube();
    shape->BuildCube();
    EXPECT_EQ(shape->GetVertices().GetInstance()->GetCount(), 8);
    EXPECT_EQ(Entries<mv3dtriangle>(shape->GetTriangles()).back()->GetName(), u"Triangle 12");
    EXPECT_EQ(Entries<mv3dline>(shape->GetLines()).back()->GetName(), u"Line 12");
    EXPECT_EQ(shape->GetParentCount(), 1);
    EXPECT_EQ(shape->GetRenderMode(), mv3dgroupobject::MODE_LINES);
}

TEST(ShapePresets3d, TheIcosahedronsCornersAndTheirFans) {
    mv3dgroupobject shape;
    shape.BuildIcosahedron();
    const std::vector<mvvalidatedtriplevalues*> vertices =
        Entries<mvvalidatedtriplevalues>(shape.GetVertices());
    // Half the edge, 0.618034 / 2, compared as text and so only to the digits that the string
    // shows.
    EXPECT_EQ(mvstring(vertices[0]->second), u"0.309017");
    int aroundP2 = 0;
    for (const mv3dtriangle* triangle : Entries<mv3dtriangle>(shape.GetTriangles())) {
        aroundP2 += triangle->Uses(vertices[1]) ? 1 : 0;
    }
    // The 20 triangles have 60 corners in all, shared among 12 vertices, which makes 5 around
    // each.
    EXPECT_EQ(aroundP2, 5);
}
