// The parallelepiped: its volume from three edges whatever their order,
// its faces' normals and colours, and the record.
#include "objects3d/solids/mvparallelepipedobject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"

namespace {

// Builds solids from one corner and up to three edge vectors, then checks their volume, mesh and
// records. The volume is the absolute value of the edges' determinant, so the order of the edges
// does not matter, and a solid short of an edge has volume 0 and no mesh. The mesh holds the faces
// twice, with opposite normals, so that both sides can be lit. In a record the solid depends on
// its parents, so the volume can be checked after reading only when the whole list is written.
struct mvparallelepipedpage : mv3dtestconstructions {
    mvparallelepipedobject* Solid(const std::vector<D3DXVECTOR3>& edges) {
        mv3dcursor* corner = Point(0, 0, 0);
        std::vector<mv3daxisobject*> parents = {corner};
        for (const D3DXVECTOR3& edge : edges) {
            // The edges start at the same corner and follow it in the parent list, so they are
            // parents 1 to 3 in the order given.
            parents.push_back(Vector(corner, edge.x, edge.y, edge.z));
        }
        return Link(new mvparallelepipedobject(), parents);
    }
};

class Parallelepiped3d : public mvsolidonpagetest {
protected:
    const mvscopedlocale english_{0x0409};
    mvparallelepipedpage page;
};

} // namespace

TEST_F(Parallelepiped3d, TheVolumeIsTheDeterminantsSize) {
    const struct {
        const char* why;
        std::vector<D3DXVECTOR3> edges;
        double volume;
    } cases[] = {
        {"unit edges", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1},
        {"slanted edges", {{1, 0, 0}, {0.5f, 2, 0}, {0.3f, 0.2f, 3}}, 6},
        {"a left-handed order", {{0.5f, 2, 0}, {1, 0, 0}, {0.3f, 0.2f, 3}}, 6},
        {"edges in one plane", {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 0},
    };
    // For the slanted edges the determinant is 1 * (2 * 3 - 0 * 0.2) = 6. Swapping the first two
    // gives -6, which must still read as 6, and in the flat case the third edge is the sum of the
    // other two, so it is 0.
    for (const auto& c : cases) {
        mvparallelepipedobject* solid = page.Solid(c.edges);
        EXPECT_NEAR(solid->GetVolume(), c.volume, 1e-6) << c.why;
    }
    EXPECT_EQ(page.Solid({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})->GetDetailsText(0),
              u"Parallelepiped: Volume = 1\t");
    EXPECT_EQ(page.Solid({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}})->GetDetailsText(2), u"Volume = 0\t");
    mvparallelepipedobject* missing = page.Solid({{1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(missing->GetVolume(), 0) << "an edge missing";
    // Building without the third edge still reports success; the missing mesh is the sign that
    // there is nothing to draw.
    ASSERT_EQ(missing->RestoreDeviceObjects(device, 0), 0);
    EXPECT_FALSE(missing->GetMesh().IsBuilt());
}

// Each face's two triangles carry its outward normal in the first copy and
// the opposite in the second, in the line colour.
TEST_F(Parallelepiped3d, FacesFromBothSides) {
    mvparallelepipedobject* solid = page.Solid({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(10, 20, 30);
    // The flag names the option to take over. The colour is set before the mesh is built because
    // it is stored in the vertices.
    solid->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    ASSERT_EQ(solid->RestoreDeviceObjects(device, 0), 0);
    const std::vector<mv3dvertex> vertices = solid->GetMesh().ReadVertices();
    // 6 faces * 2 triangles * 3 vertices = 36, and the second copy doubles it to 72.
    ASSERT_EQ(vertices.size(), 72u);
    // The rows follow the order of the faces in the mesh, so a change to that order has to be made
    // here too.
    const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int face = 0; face < 6; ++face) {
        for (int k = 0; k < 6; ++k) {
            const mv3dvertex& front = vertices[6 * face + k];
            // The second copy begins at vertex 36 and keeps the same order of faces.
            const mv3dvertex& back = vertices[36 + 6 * face + k];
            EXPECT_EQ(std::vector<float>({front.nx, front.ny, front.nz}),
                      std::vector<float>(normals[face], normals[face] + 3))
                << face;
            // Negating a zero gives -0.0f, which compares equal to 0.0f, so the comparison holds
            // for the zero components as well.
            EXPECT_EQ(std::vector<float>({back.nx, back.ny, back.nz}),
                      std::vector<float>({-normals[face][0], -normals[face][1], -normals[face][2]}))
                << face;
            EXPECT_EQ(front.colour, D3DCOLOR_ARGB(255, 10, 20, 30));
        }
        // The face's corners lie on its plane: where the normal points,
        // the unit cube's face is at 1 (0.25 in the scene), else at 0.
        const int axis = normals[face][0] != 0 ? 0 : (normals[face][1] != 0 ? 1 : 2);
        // The page scales by a quarter, so the edge of length 1 ends at 0.25.
        const float at = normals[face][axis] > 0 ? 0.25f : 0.0f;
        for (int k = 0; k < 6; ++k) {
            const float coordinates[3] = {vertices[6 * face + k].x, vertices[6 * face + k].y,
                                          vertices[6 * face + k].z};
            EXPECT_NEAR(coordinates[axis], at, 1e-6) << face;
        }
    }
    const D3DXVECTOR3 origin(0.1f, 0.1f, -3), forward(0, 0, 1);
    // The ray enters through the face z = 0, 3 away from its start, and would leave at 3.25; the
    // nearer hit must win.
    EXPECT_NEAR(solid->PickDistance(&origin, &forward), 3, 1e-5);
    solid->InvalidateDeviceObjects(device, 0);
}

TEST_F(Parallelepiped3d, RecordRoundTripsByteForByte) {
    mvparallelepipedobject* solid = page.Solid({{1, 0, 0}, {0.5f, 2, 0}, {0.3f, 0.2f, 3}});
    // A solid without parents tests the record format by itself, byte against byte.
    mvparallelepipedobject alone;
    const std::string bytes = WriteRecord(alone);
    mvparallelepipedobject read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_TRUE(WriteRecord(read) == bytes);
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // Writing the whole list brings the corner and the edges along, so the copy can be linked
        // to them again.
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    mv3daxisobjectlist list{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(list), PS_OK);
    // The copy is looked up by the original's position, which relies on the list keeping its order
    // through the record.
    auto* copy = dynamic_cast<mvparallelepipedobject*>(
        list.GetInstance()->GetAt(page.list.GetInstance()->IndexOf(solid, 0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetVolume(), 6, 1e-6);
    EXPECT_NE(copy->GetParent(3), nullptr) << "its edges came back with it";
}
