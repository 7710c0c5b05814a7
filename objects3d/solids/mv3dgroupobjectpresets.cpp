// The preset solids of a 3D shape: the five regular solids of a fixed size
// about the origin. Each replaces the shape's vertices and elements (its
// points and render mode stay): corners first, then triangles named
// "Triangle 1" on, then lines named "Line 1" on, every element over the
// shared corner vertices. Corner numbers in the tables count from 1.
#include <cmath>
#include <new>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"

namespace {

// These constants are set in the order written, because A reads S2. A is about 0.3536, so an
// octahedron corner such as (-A, 0, A) lies A * sqrt(2) = 0.5 from the origin, as far out as the
// two tips at y = 0.5 and -0.5.
const double S2 = std::sqrt(2.0);
const double A = 1.0 / (S2 + S2);
// T and H derive from Phi and must stay below it. Phi is about 1.618, T about 0.309 and H about
// 0.809. The edges of the icosahedron and the dodecahedron both come out as 2T, about 0.618.
const double Phi = (std::sqrt(5.0) + 1.0) * 0.5;
const double T = 1.0 / (Phi + Phi);
const double H = Phi * 0.5;

// Takes the row count from the array's type, so a table and its count cannot drift apart. It
// accepts only true arrays; inside BuildPreset the tables are already pointers and the counts must
// be passed along.
template <class T, size_t N> constexpr int CountOf(const T (&)[N]) {
    return static_cast<int>(N);
}

} // namespace

// The corners have to exist before the elements, which hold pointers to them. Corner numbers are
// not checked against cornerCount, so a table must use only 1 to cornerCount. The result is 1 on
// every path and tells the caller nothing about success.
int mv3dgroupobject::BuildPreset(const double (*corners)[3], int cornerCount, const int (*triangles)[3],
                                 int triangleCount, const int (*lines)[2], int lineCount) {
    ClearElements();
    // Keeps the corners in table order so that an element can find its vertex by number. The shape
    // owns the vertices; this list only borrows them.
    std::vector<mvvalidatedtriplevalues*> made;
    for (int k = 0; k < cornerCount; ++k) {
        mvvalidatedtriplevalues* vertex = AppendVertex(corners[k][0], corners[k][1], corners[k][2]);
        // Stopping here leaves the corners made so far and no elements, so no element can refer to
        // a corner that is missing.
        if (vertex == nullptr) {
            return 1; // out of memory: the builder is not asked to report it
        }
        made.push_back(vertex);
    }
    for (int k = 0; k < triangleCount; ++k) {
        // Corner numbers start at 1 and the list at 0: the row {2, 4, 3} takes made[1], made[3]
        // and made[2].
        const int* c = triangles[k];
        AppendTriangle(new (std::nothrow) mv3dtriangle(made[c[0] - 1], made[c[1] - 1], made[c[2] - 1]));
    }
    for (int k = 0; k < lineCount; ++k) {
        auto* line = new (std::nothrow) mv3dline(made[lines[k][0] - 1], made[lines[k][1] - 1]);
        // The allocation gives null instead of throwing, so the label is set only on a line that
        // exists.
        if (line != nullptr) {
            // The name is taken before the line joins the list, so it is worked out from the lines
            // already there.
            line->label = NextLineName();
        }
        AppendLine(line);
    }
    return 1;
}

// The corners are four alternate corners of a cube of side 1, so each edge is a face diagonal of
// that cube: corners 1 and 2 differ by (1, 0, 1), a length of about 1.414. The six lines are all
// the pairs of four corners.
int mv3dgroupobject::BuildTetrahedron() {
    const double corners[][3] = {{0.5, 0.5, 0.5}, {-0.5, 0.5, -0.5}, {0.5, -0.5, -0.5}, {-0.5, -0.5, 0.5}};
    const int triangles[][3] = {{1, 2, 3}, {2, 4, 3}, {1, 3, 4}, {1, 4, 2}};
    const int lines[][2] = {{1, 2}, {2, 3}, {2, 4}, {3, 4}, {1, 3}, {1, 4}};
    return BuildPreset(corners, CountOf(corners), triangles, CountOf(triangles), lines, CountOf(lines));
}

// Corners 1, 2, 4 and 5 form a square in the plane y = 0, and 3 and 6 are the tips above and below
// it. Every edge is 2A, about 0.707.
int mv3dgroupobject::BuildOctahedron() {
    const double corners[][3] = {{-A, 0, A}, {-A, 0, -A}, {0, 0.5, 0}, {A, 0, -A}, {A, 0, A}, {0, -0.5, 0}};
    const int triangles[][3] = {{1, 2, 3}, {2, 4, 3}, {4, 5, 3}, {5, 1, 3},
                                {4, 2, 6}, {2, 1, 6}, {5, 4, 6}, {1, 5, 6}};
    const int lines[][2] = {{1, 2}, {2, 3}, {2, 4}, {4, 3}, {4, 5}, {5, 3},
                            {5, 1}, {1, 3}, {2, 6}, {1, 6}, {4, 6}, {5, 6}};
    return BuildPreset(corners, CountOf(corners), triangles, CountOf(triangles), lines, CountOf(lines));
}

int mv3dgroupobject::BuildCube() {
    const double corners[][3] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, -0.5, 0.5}, {-0.5, -0.5, 0.5},
                                 {-0.5, 0.5, 0.5},   {-0.5, 0.5, -0.5}, {0.5, 0.5, 0.5},  {0.5, 0.5, -0.5}};
    // Each row holds two faces, and each face is two triangles that share a diagonal: {1, 2, 3}
    // and {3, 4, 1} make the face y = -0.5 and share 1-3. The diagonals are left out of the lines,
    // which are the 12 real edges.
    const int triangles[][3] = {{1, 2, 3}, {3, 4, 1}, {1, 4, 5}, {5, 6, 1}, {4, 3, 7}, {7, 5, 4},
                                {6, 5, 7}, {7, 8, 6}, {2, 8, 7}, {7, 3, 2}, {1, 6, 8}, {8, 2, 1}};
    const int lines[][2] = {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {4, 5}, {5, 6},
                            {3, 7}, {7, 5}, {7, 8}, {2, 8}, {1, 6}, {6, 8}};
    return BuildPreset(corners, CountOf(corners), triangles, CountOf(triangles), lines, CountOf(lines));
}

// The 12 corners form three rectangles of 1 by 2T, one in each coordinate plane. The faces are
// triangles already, so no cuts are needed and the 30 lines are all the triangle sides.
int mv3dgroupobject::BuildIcosahedron() {
    const double corners[][3] = {{0, T, -0.5}, {T, 0.5, 0},   {-T, 0.5, 0}, {0, T, 0.5},
                                 {0, -T, 0.5}, {-0.5, 0, T},  {0.5, 0, T},  {0, -T, -0.5},
                                 {0.5, 0, -T}, {-0.5, 0, -T}, {T, -0.5, 0}, {-T, -0.5, 0}};
    const int triangles[][3] = {{1, 2, 3},  {4, 3, 2},   {4, 5, 6},   {4, 7, 5},  {1, 8, 9},
                                {1, 10, 8}, {5, 11, 12}, {8, 12, 11}, {3, 6, 10}, {12, 10, 6},
                                {2, 9, 7},  {11, 7, 9},  {4, 6, 3},   {4, 2, 7},  {1, 3, 10},
                                {1, 9, 2},  {8, 10, 12}, {8, 11, 9},  {5, 12, 6}, {5, 7, 11}};
    const int lines[][2] = {{1, 2},   {2, 3},  {4, 3},  {4, 5},  {5, 6},   {4, 7},  {7, 5}, {1, 8},
                            {8, 9},   {1, 10}, {10, 8}, {5, 11}, {11, 12}, {8, 12}, {3, 6}, {6, 10},
                            {12, 10}, {2, 9},  {9, 7},  {11, 7}, {4, 6},   {4, 2},  {2, 7}, {1, 3},
                            {3, 10},  {1, 9},  {8, 11}, {11, 9}, {5, 12},  {12, 6}};
    return BuildPreset(corners, CountOf(corners), triangles, CountOf(triangles), lines, CountOf(lines));
}

// Eight corners are those of a cube of side 1, and the other 12 lie in the coordinate planes at
// distances T and H from the axes.
int mv3dgroupobject::BuildDodecahedron() {
    const double corners[][3] = {{0, -T, H},        {0, T, H},          {-0.5, 0.5, 0.5}, {-H, 0, T},
                                 {-0.5, -0.5, 0.5}, {0.5, 0.5, 0.5},    {H, 0, T},        {0.5, -0.5, 0.5},
                                 {0, -T, -H},       {0, T, -H},         {0.5, 0.5, -0.5}, {H, 0, -T},
                                 {0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5}, {-H, 0, -T},      {-0.5, 0.5, -0.5},
                                 {T, -H, 0},        {T, H, 0},          {-T, -H, 0},      {-T, H, 0}};
    // Each of the 12 pentagons is cut into three triangles: {1, 2, 3}, {3, 4, 1} and {4, 5, 1}
    // cover the face 1-2-3-4-5.
    const int triangles[][3] = {
        {1, 2, 3},   {3, 4, 1},   {4, 5, 1},    {1, 2, 6},    {6, 7, 1},    {7, 8, 1},
        {9, 10, 11}, {11, 12, 9}, {12, 13, 9},  {10, 9, 14},  {14, 15, 10}, {15, 16, 10},
        {12, 7, 8},  {8, 17, 12}, {17, 13, 12}, {12, 7, 6},   {6, 18, 12},  {18, 11, 12},
        {15, 4, 5},  {5, 19, 15}, {19, 14, 15}, {15, 4, 3},   {3, 20, 15},  {20, 16, 15},
        {18, 20, 3}, {3, 2, 18},  {2, 6, 18},   {18, 20, 16}, {16, 10, 18}, {10, 11, 18},
        {17, 19, 5}, {5, 1, 17},  {1, 8, 17},   {17, 19, 14}, {14, 9, 17},  {9, 13, 17}};
    // Only pentagon sides are listed. Cuts such as 1-3 and 1-4 are missing on purpose, or the
    // drawn lines would cross the faces.
    const int lines[][2] = {{1, 2},   {2, 3},   {3, 4},   {4, 5},  {2, 6},   {6, 7},   {7, 8},  {9, 10},
                            {10, 11}, {11, 12}, {12, 13}, {9, 14}, {14, 15}, {15, 16}, {12, 7}, {8, 17},
                            {17, 13}, {6, 18},  {18, 11}, {15, 4}, {5, 19},  {19, 14}, {3, 20}, {20, 16},
                            {18, 20}, {16, 10}, {17, 19}, {5, 1},  {1, 8},   {9, 13}};
    return BuildPreset(corners, CountOf(corners), triangles, CountOf(triangles), lines, CountOf(lines));
}
