// The Direct3D device on the rasteriser: what the 3D page's camera shows.
#include <cmath>
#include <cstring>

#include "platform/d3d9/mvglfunctions.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

namespace {

// Differs from the three vertex colours, so one probed pixel tells drawn from merely cleared.
constexpr D3DCOLOR Clear = D3DCOLOR_XRGB(0, 0, 64);
constexpr D3DCOLOR RedVertex = D3DCOLOR_XRGB(255, 0, 0);
constexpr D3DCOLOR GreenVertex = D3DCOLOR_XRGB(0, 255, 0);
constexpr D3DCOLOR BlueVertex = D3DCOLOR_XRGB(0, 0, 255);

// A triangle in the plane z of object space, counter-clockwise seen from
// the camera (the page's front faces); `reversed` turns it round.
std::vector<mvtestvertex> Triangle(float z, D3DCOLOR colour, bool reversed = false, float scale = 1.0f) {
    std::vector<mvtestvertex> t = {{-scale, -scale, z, 0, 0, 1, colour},
                                   {scale, -scale, z, 0, 0, 1, colour},
                                   {0, scale, z, 0, 0, 1, colour}};
    if (reversed) {
        // Exchanging two corners reverses the winding and leaves the covered area as it was.
        std::swap(t[1], t[2]);
    }
    return t;
}

D3DCOLORVALUE Value(float r, float g, float b, float a = 1.0f) {
    return D3DCOLORVALUE{r, g, b, a};
}

} // namespace

using D3DDevice = mvd3dtest;

TEST_F(D3DDevice, ReportsTheRasterisersCapabilities) {
    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    EXPECT_EQ(caps.MaxActiveLights, 8u);
    EXPECT_EQ(caps.MaxUserClipPlanes, 8u);
    EXPECT_EQ(caps.MaxSimultaneousTextures, 8u);
    mvd3d9limits weaker;
    weaker.maxUserClipPlanes = 0;
    weaker.maxSimultaneousTextures = 2;
    weaker.maxPrimitiveCount = 1;
    weaker.maxVertexIndex = 0xFFFF;
    mvscopedd3dlimits scoped(weaker);
    // The device is made again while the narrowed limits are in force, and its capabilities are
    // read after that.
    CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.MaxUserClipPlanes, 0u);
    EXPECT_EQ(caps.MaxSimultaneousTextures, 2u);
    EXPECT_EQ(caps.MaxPrimitiveCount, 1u);
    EXPECT_EQ(caps.MaxVertexIndex, 0xFFFFu);
}

// The rasteriser offers no multisampling unless the limits report quality
// levels; then the levels are answered for colour and depth formats, and a
// device takes a level below them, at creation and at reset.
TEST_F(D3DDevice, MultisamplingIsOfferedOnlyAtTheLevelsTheLimitsReport) {
    // Starts at 99 so that the 0 expected below proves that a refusal writes the count too.
    DWORD levels = 99;
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                   D3DMULTISAMPLE_NONMASKABLE, &levels),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(levels, 0u);
    mvd3d9limits offering;
    offering.multisampleQualityLevels = 4;
    mvscopedd3dlimits scoped(offering);
    for (const D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_D24X8}) {
        EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, format, TRUE,
                                                       D3DMULTISAMPLE_NONMASKABLE, &levels),
                  D3D_OK);
        EXPECT_EQ(levels, 4u);
    }
    // The levels are on offer here, so the refusal comes from the format alone. The null pointer
    // shows that the count is optional.
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_UNKNOWN, TRUE,
                                                   D3DMULTISAMPLE_NONMASKABLE, nullptr),
              D3DERR_NOTAVAILABLE)
        << "no depth format found";
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = Width;
    parameters.BackBufferHeight = Height;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONMASKABLE;
    // Qualities count from 0, so four levels allow 0 to 3. The loop takes the last valid one and
    // the first beyond it.
    for (const DWORD quality : {3u, 4u}) {
        parameters.MultiSampleQuality = quality;
        IDirect3DDevice9* made = nullptr;
        const HRESULT result =
            direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &made);
        EXPECT_EQ(result, quality < 4 ? D3D_OK : D3DERR_INVALIDCALL) << quality;
        // Reset of the fixture's device has to judge the quality by the same rule as creating a
        // new one.
        EXPECT_EQ(device->Reset(&parameters), quality < 4 ? D3D_OK : D3DERR_INVALIDCALL) << quality;
        if (made != nullptr) {
            made->Release();
        }
    }
}

// A device refuses a draw of more primitives than it can take at once.
TEST_F(D3DDevice, DrawsBeyondTheLargestPrimitiveCountFail) {
    mvd3d9limits weaker;
    weaker.maxPrimitiveCount = 1;
    mvscopedd3dlimits scoped(weaker);
    CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    std::vector<mvtestvertex> two = Triangle(0, RedVertex);
    // The smaller triangle covers the probed point as well, so a draw that was cut short to one
    // triangle instead of refused would show up there.
    const std::vector<mvtestvertex> second = Triangle(0, RedVertex, false, 0.5f);
    two.insert(two.end(), second.begin(), second.end());
    device->SetFVF(TestVertexFvf);
    ClearTo(Clear);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, two.data(), sizeof(mvtestvertex)),
              D3DERR_INVALIDCALL);
    // Plain ascending indices: the indexed draw asks for the same two triangles, and the count is
    // again what gets it refused.
    const uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 6, 2, indices, D3DFMT_INDEX16, two.data(),
                                             sizeof(mvtestvertex)),
              D3DERR_INVALIDCALL);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), Clear)) << "nothing was drawn";
    // The same vertices with a count of 1 pass, in the same scene: a refused draw leaves the
    // device able to go on.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, two.data(), sizeof(mvtestvertex)), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), RedVertex));
}

// The lighting formula: material ambient x global ambient + material
// diffuse x light diffuse x (N . L).
TEST_F(D3DDevice, LitTriangleHasTheLightingFormulasColourInsideAndTheClearColourOutside) {
    SetPageCamera();
    ClearTo(Clear);
    D3DMATERIAL9 material;
    material.Diffuse = Value(0.5f, 0, 0);
    material.Ambient = Value(0.2f, 0, 0);
    device->SetMaterial(&material);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = Value(1, 1, 1);
    // The direction has length 1 and points from the light. The world turns the object normal (0,
    // 0, 1) to face the eye as (0, 0, -1), and its product with the reversed direction (0, 0.6,
    // -0.8) is 0.8.
    light.Direction = D3DVECTOR{0, -0.6f, 0.8f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(64, 64, 64));
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    std::vector<mvtestvertex> triangle = Triangle(0, 0);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    // Position and normal alone, laid out as the FVF above says. Without a colour in the vertex,
    // the material's colours are the ones that enter the formula.
    struct {
        float x, y, z, nx, ny, nz;
    } plain[3];
    for (int i = 0; i < 3; ++i) {
        plain[i] = {triangle[i].x, triangle[i].y, triangle[i].z, 0, 0, 1};
    }
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, plain, sizeof plain[0]), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // The normal faces the eye: N . L = 0.8; ambient 0.2 x 64/255.
    const double red = (0.5 * 0.8 + 0.2 * 64.0 / 255.0) * 255.0;
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)),
                            D3DCOLOR_XRGB(static_cast<int>(std::lround(red)), 0, 0)));
    // At y = 0.9 the triangle reaches only 0.05 to either side, so x = 0.9 lies outside it
    // although it is within the triangle's bounding box.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0.9f, 0.9f, 0)), Clear));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{1, 1}), Clear));
}

TEST_F(D3DDevice, PositiveYIsUp) {
    SetPageCamera();
    ClearTo(Clear);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    std::vector<mvtestvertex> upper = {{-0.5f, 0.2f, 0, 0, 0, 1, RedVertex},
                                       {0.5f, 0.2f, 0, 0, 0, 1, RedVertex},
                                       {0, 0.8f, 0, 0, 0, 1, RedVertex}};
    DrawTriangles(upper);
    // Pixel rows count downwards while object y counts upwards. The triangle spans y from 0.2 to
    // 0.8, so it has to show 10 rows above the middle and not 10 below.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width / 2, Height / 2 - 10}), RedVertex));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width / 2, Height / 2 + 10}), Clear));
}

TEST_F(D3DDevice, TriangleWoundAgainstCullClockwiseDisappears) {
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    const POINT centre = PixelOf(0, -0.3f, 0);
    ClearTo(Clear);
    DrawTriangles(Triangle(0, GreenVertex));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(centre), GreenVertex));
    ClearTo(Clear);
    // The same area with the opposite winding, so culling is the one thing that can make it
    // vanish.
    DrawTriangles(Triangle(0, GreenVertex, true));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(centre), Clear));
    // No clear is needed before the next draw: the check above has just shown the pixel at the
    // clear colour.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    DrawTriangles(Triangle(0, GreenVertex, true));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(centre), GreenVertex));
}

TEST_F(D3DDevice, NearerOfTwoTrianglesWinsInEitherOrder) {
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Object z is towards the eye once the world has mirrored it.
    const std::vector<mvtestvertex> nearer = Triangle(0.5f, GreenVertex);
    // Larger, so that it covers the probed pixel in spite of its greater distance. Otherwise green
    // could win there without a depth test.
    const std::vector<mvtestvertex> farther = Triangle(-0.5f, BlueVertex, false, 1.5f);
    // With the nearer one first the farther has to fail the depth test; with it last it has to
    // overwrite. Drawing order alone would satisfy one of the two rounds.
    for (bool nearFirst : {true, false}) {
        ClearTo(Clear);
        DrawTriangles(nearFirst ? nearer : farther);
        DrawTriangles(nearFirst ? farther : nearer);
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0.5f)), GreenVertex)) << nearFirst;
    }
}

// The box planes of the page, given in object space and moved to world space
// with the inverse transpose of the world matrix.
TEST_F(D3DDevice, QuadCrossingXEqualsOneIsCutAtAClipPlane) {
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    D3DXMATRIX inverse;
    // The planes are given in object space while the device takes them in world space. A plane
    // goes over with the inverse transpose, so the world matrix must be invertible, which is
    // asserted here.
    ASSERT_NE(D3DXMatrixInverse(&inverse, nullptr, &world), nullptr);
    D3DXMATRIX inverseTranspose;
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const D3DXPLANE left(0.999f, 0, 0, 1);   // keeps x >= -1 / 0.999
    const D3DXPLANE right(-0.999f, 0, 0, 1); // keeps x <= 1 / 0.999
    for (DWORD index : {0u, 1u}) {
        D3DXPLANE plane;
        D3DXPlaneTransform(&plane, index == 0 ? &left : &right, &inverseTranspose);
        ASSERT_EQ(device->SetClipPlane(index, plane), D3D_OK);
    }
    // One bit for each plane index: 0x3 switches on planes 0 and 1, the two set in the loop.
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0x3);
    ClearTo(Clear);
    // The quad runs from x = 0.5 to 1.5 and so crosses the right plane, while the left one leaves
    // it whole.
    const std::vector<mvtestvertex> quad = {
        {0.5f, -0.5f, 0, 0, 0, 1, RedVertex}, {1.5f, -0.5f, 0, 0, 0, 1, RedVertex},
        {1.5f, 0.5f, 0, 0, 0, 1, RedVertex},  {0.5f, -0.5f, 0, 0, 0, 1, RedVertex},
        {1.5f, 0.5f, 0, 0, 0, 1, RedVertex},  {0.5f, 0.5f, 0, 0, 0, 1, RedVertex}};
    DrawTriangles(quad);
    // A point stays where the plane's value is not negative: 1 - 0.999 x 0.95 is about 0.051,
    // while 1 - 0.999 x 1.05 is about -0.049.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0.95f, 0, 0)), RedVertex));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(1.05f, 0, 0)), Clear));
}

TEST_F(D3DDevice, IndexedBuffersDrawWith16And32BitIndices) {
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // The same triangle twice, blue then red: a base vertex of 3 draws the red one.
    std::vector<mvtestvertex> triangles = Triangle(0, BlueVertex);
    const std::vector<mvtestvertex> red = Triangle(0, RedVertex);
    triangles.insert(triangles.end(), red.begin(), red.end());
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(6 * sizeof(mvtestvertex), D3DUSAGE_WRITEONLY, TestVertexFvf,
                                         D3DPOOL_MANAGED, &vertices, nullptr),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, triangles.data(), 6 * sizeof(mvtestvertex));
    vertices->Unlock();
    for (D3DFORMAT format : {D3DFMT_INDEX16, D3DFMT_INDEX32}) {
        const UINT size = format == D3DFMT_INDEX16 ? 2 : 4;
        IDirect3DIndexBuffer9* indices = nullptr;
        ASSERT_EQ(device->CreateIndexBuffer(3 * size, 0, format, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
        for (uint32_t i = 0; i < 3; ++i) {
            // Copies the low bytes of the counter, which on a little-endian machine are the whole
            // value for 0, 1 and 2, so one loop fills both index formats.
            std::memcpy(static_cast<uint8_t*>(data) + i * size, &i, size);
        }
        indices->Unlock();
        ClearTo(Clear);
        device->SetFVF(TestVertexFvf);
        device->SetStreamSource(0, vertices, 0, sizeof(mvtestvertex));
        device->SetIndices(indices);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3D_OK);
        // An index range beyond the buffer draws nothing and says so.
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 1, 1), D3DERR_INVALIDCALL);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), BlueVertex)) << format;
        ClearTo(Clear);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        // The base vertex is added to each index: 0, 1, 2 become the vertices 3, 4, 5, the red
        // half of the buffer.
        ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 3, 0, 3, 0, 1), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), RedVertex)) << format;
        // Taken off the device before the release, so that the next format starts without the old
        // binding.
        device->SetIndices(nullptr);
        indices->Release();
    }
    device->SetStreamSource(0, nullptr, 0, 0);
    vertices->Release();
}

TEST_F(D3DDevice, BuffersMadeAgainEachFrameDrawTheirOwnData) {
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetFVF(TestVertexFvf);
    // Frames make their buffers anew and release them, with sizes that grow
    // and shrink: the GL buffers that the device keeps from frame to frame
    // must show each frame's own triangles, never an earlier frame's.
    const size_t sizes[] = {1, 4, 2, 9, 1, 3};
    for (size_t frame = 0; frame < std::size(sizes); ++frame) {
        // The colours alternate, so triangles left over from the frame before would show the wrong
        // colour at the probe.
        const D3DCOLOR colour = frame % 2 == 0 ? RedVertex : GreenVertex;
        std::vector<mvtestvertex> triangles;
        for (size_t t = 0; t < sizes[frame]; ++t) {
            // Only the last triangle covers the probe; the others lie beyond the view.
            const std::vector<mvtestvertex> one =
                Triangle(0, colour, false, t + 1 == sizes[frame] ? 1.0f : 0.01f);
            triangles.insert(triangles.end(), one.begin(), one.end());
        }
        // Moves all vertices but the last three. With four triangles there are 12 vertices and t
        // runs from 0 to 8; with one triangle the condition fails at once and nothing moves.
        for (size_t t = 0; t + 3 < triangles.size(); ++t) {
            triangles[t].x += 100.0f;
        }
        const auto bytes = static_cast<UINT>(triangles.size() * sizeof(mvtestvertex));
        IDirect3DVertexBuffer9* vertices = nullptr;
        IDirect3DIndexBuffer9* indices = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(bytes, 0, TestVertexFvf, D3DPOOL_MANAGED, &vertices, nullptr),
                  D3D_OK);
        ASSERT_EQ(device->CreateIndexBuffer(static_cast<UINT>(triangles.size() * sizeof(uint16_t)), 0,
                                            D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr),
                  D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, triangles.data(), bytes);
        vertices->Unlock();
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
        for (size_t i = 0; i < triangles.size(); ++i) {
            // Each index equals its position, so the indexed draw must give the same picture as
            // the plain one.
            static_cast<uint16_t*>(data)[i] = static_cast<uint16_t>(i);
        }
        indices->Unlock();
        const auto count = static_cast<UINT>(sizes[frame]);
        device->SetStreamSource(0, vertices, 0, sizeof(mvtestvertex));
        device->SetIndices(indices);
        // Both ways of drawing read the same vertex buffer, the second after a clear, so neither
        // can pass on what the other left behind.
        for (bool indexed : {false, true}) {
            ClearTo(Clear);
            ASSERT_EQ(device->BeginScene(), D3D_OK);
            ASSERT_EQ(indexed ? device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3 * count, 0, count)
                              : device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, count),
                      D3D_OK);
            ASSERT_EQ(device->EndScene(), D3D_OK);
            EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), colour))
                << "frame " << frame << (indexed ? " indexed" : "");
        }
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
        vertices->Release();
        indices->Release();
    }
}

TEST_F(D3DDevice, RenderTargetTextureTakesDrawingAndReadsBack) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                    &texture, nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* back = nullptr;
    // This call and GetRenderTarget each add a reference, which is why level and back are released
    // at the end along with the texture.
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    ASSERT_EQ(device->GetRenderTarget(0, &back), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    // Setting a render target resets the viewport to the whole of that target, here 16 pixels wide
    // instead of the back buffer's width.
    EXPECT_EQ(viewport.Width, 16u);
    const D3DRECT corner{0, 0, 4, 4};
    // The whole target goes to zero first, so that the pixel outside the corner has a known value.
    // The second clear is then limited to the rectangle, whose right and bottom edges are
    // exclusive.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(0, 0, 0, 0), 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Clear(1, &corner, D3DCLEAR_TARGET, D3DCOLOR_ARGB(128, 255, 0, 0), 1.0f, 0), D3D_OK);
    // The back buffer becomes the target again before the texture is read, so the texture is no
    // longer being drawn to.
    device->SetRenderTarget(0, back);
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData copies into a surface in system memory of the same size and format, so
    // both must match the texture.
    ASSERT_EQ(device->CreateOffscreenPlainSurface(16, 16, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    ASSERT_EQ(device->GetRenderTargetData(level, copy), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Both checks stay in the first row, so the pitch is not needed here; a lower row would have
    // to be reached through it.
    const auto* row = static_cast<const uint32_t*>(locked.pBits);
    // The alpha of 128 comes back beside a full red of 255, so colour is neither blended nor
    // multiplied by alpha on the way.
    EXPECT_EQ(row[0], D3DCOLOR_ARGB(128, 255, 0, 0)); // the top-left corner, first in memory
    EXPECT_EQ(row[15], 0u);
    copy->UnlockRect();
    copy->Release();
    back->Release();
    level->Release();
    texture->Release();
}

TEST_F(D3DDevice, ClearReachesOnlyTheViewport) {
    ClearTo(Clear);
    // The top left quarter. The probes below sit on either side of its right and bottom edges, so
    // an error of one pixel shows.
    const D3DVIEWPORT9 corner{0, 0, Width / 2, Height / 2, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&corner), D3D_OK);
    ClearTo(RedVertex);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width / 2 - 1, Height / 2 - 1}), RedVertex, 0));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width / 2, Height / 2 - 1}), Clear, 0));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width / 2 - 1, Height / 2}), Clear, 0));
    // Drawing after the clear is not cut to the cleared area.
    const D3DVIEWPORT9 whole{0, 0, Width, Height, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&whole), D3D_OK);
    // Had the smaller area stayed in force as a limit, the far corner would still show the first
    // clear.
    ClearTo(GreenVertex);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{Width - 1, Height - 1}), GreenVertex, 0));
}

TEST_F(D3DDevice, StretchRectCopiesBetweenRenderTargetsRepeatedly) {
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* target = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ASSERT_EQ(
        device->CreateRenderTarget(8, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr),
        D3D_OK);
    for (D3DCOLOR colour : {RedVertex, BlueVertex}) {
        ClearTo(colour);
        // Null rectangles mean the whole surface. The sizes differ, so this scales, but the source
        // is a single colour and no filter result has to be foreseen.
        ASSERT_EQ(device->StretchRect(back, nullptr, target, nullptr, D3DTEXF_NONE), D3D_OK);
        // Wipes the back buffer, so the colour found afterwards can only have come through the
        // small target. The second round's other colour would expose a copy kept from the first.
        ClearTo(Clear);
        // Eight by eight, the same as the target, so the copy is one to one. Right and bottom are
        // exclusive: pixel 11 is the last one covered and 12 keeps the clear colour.
        const RECT into{4, 4, 12, 12};
        ASSERT_EQ(device->StretchRect(target, nullptr, back, &into, D3DTEXF_NONE), D3D_OK);
        EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{4, 4}), colour, 0));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{11, 11}), colour, 0));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{12, 12}), Clear, 0));
    }
    // Nine wide on a surface of eight: the call is refused, not trimmed to fit.
    const RECT outside{0, 0, 9, 9};
    EXPECT_EQ(device->StretchRect(back, nullptr, target, &outside, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    target->Release();
    back->Release();
}

TEST_F(D3DDevice, SurfaceDeviceContextDrawsIntoTheSurface) {
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    ClearTo(Clear);
    HDC dc = nullptr;
    ASSERT_EQ(back->GetDC(&dc), D3D_OK);
    // GDI sees what the device drew before. RGB puts red in the low byte where a D3DCOLOR keeps it
    // higher up, so each side must use its own macro.
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 64));
    const RECT square{10, 10, 20, 20};
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &square, brush);
    DeleteObject(brush);
    // As in Direct3D, the surface goes back to the device when its context is released, so this
    // comes before the pixels are read.
    ASSERT_EQ(back->ReleaseDC(dc), D3D_OK);
    back->Release();
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{15, 15}), GreenVertex));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{25, 25}), Clear));
}

TEST_F(D3DDevice, ResetGivesNewSizeAndDefaultStates) {
    // Moves the state away from its default, so that the TRUE read after the reset proves that it
    // was restored.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 40;
    parameters.BackBufferHeight = 30;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 40u);
    EXPECT_EQ(viewport.Height, 30u);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

// A plain window, and one whose own context keeps a page's mapping (y up,
// scaled) and a clip: the frame lands in client pixels and the context
// keeps its mapping.
TEST_F(D3DDevice, PresentShowsTheBackBufferInTheWindow) {
    // A static initialiser registers the classes once per process. A second run of the test in the
    // same process would otherwise fail, because a class name cannot be registered twice.
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = DefWindowProcW;
        description.lpszClassName = u"mvD3DTestWindow";
        WNDCLASSEXW own = description;
        // With CS_OWNDC the window has one context of its own, whose settings survive ReleaseDC.
        // The other class gets a common context that starts from defaults at every GetDC.
        own.style = CS_OWNDC;
        own.lpszClassName = u"mvD3DTestOwnDcWindow";
        return RegisterClassExW(&description) != 0 && RegisterClassExW(&own) != 0;
    }();
    ASSERT_TRUE(registered);
    struct TCase {
        const char16_t* windowClass;
        int mapModeAfter; // the own context keeps its mapping; a common one starts afresh
    };
    for (const TCase& test :
         {TCase{u"mvD3DTestWindow", MM_TEXT}, TCase{u"mvD3DTestOwnDcWindow", MM_ANISOTROPIC}}) {
        SCOPED_TRACE(test.mapModeAfter);
        HWND window = CreateWindowExW(0, test.windowClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height,
                                      nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        HDC dc = GetDC(window);
        SetMapMode(dc, MM_ANISOTROPIC);
        // 1000 units span 96 pixels, and the negative height turns y upwards from an origin at the
        // bottom of the window. A frame copied through this mapping would come out shrunken and
        // upside down.
        SetWindowExtEx(dc, 1000, -1000, nullptr);
        SetViewportExtEx(dc, 96, 96, nullptr);
        SetViewportOrgEx(dc, 0, Height, nullptr);
        // Two pixels square: a present that obeyed this clip would show hardly anything of the
        // frame. The region is copied when selected, so deleting it right after is allowed.
        HRGN clip = CreateRectRgn(0, 0, 2, 2);
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
        ReleaseDC(window, dc);
        CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING, window);
        SetPageCamera();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        ClearTo(Clear);
        DrawTriangles(Triangle(0, RedVertex));
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(mvReadWindowPixel(window, PixelOf(0, -0.3f, 0)), RGB(255, 0, 0));
        EXPECT_EQ(mvReadWindowPixel(window, POINT{1, 1}), RGB(0, 0, 64));
        // The corner farthest from the clip. The clear colour here shows that the whole frame came
        // through, which the probe at 1, 1, inside the clip, could not.
        EXPECT_EQ(mvReadWindowPixel(window, POINT{Width - 2, Height - 2}), RGB(0, 0, 64));
        dc = GetDC(window);
        EXPECT_EQ(GetMapMode(dc), test.mapModeAfter);
        ReleaseDC(window, dc);
        // The device presents into this window, so it goes first and the window after it.
        ReleaseDevice();
        DestroyWindow(window);
    }
}

TEST_F(D3DDevice, ResourcesOutliveTheirDeviceWithoutTheirGLObjects) {
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, TestVertexFvf, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    ReleaseDevice();
    void* data = nullptr;
    // The contents remain reachable through Lock once the device is gone, while Upload and Name
    // below answer 0 because there is no GL object left.
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->Upload(), 0u);
    EXPECT_EQ(texture->Name(), 0u);
    buffer->Release();
    texture->Release();
}

// A device's context serves the next device once it goes: whatever the
// first left set (a clip plane cutting everything away, blending to black,
// depth that never passes, a bound texture), the next draws as a new one.
TEST_F(D3DDevice, ADeviceAfterAnotherDrawsAsOnANewContext) {
    // Each round spoils the states of its device at the end and then makes another, so the checks
    // at the start of rounds 1 and 2 look for anything that was carried over.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SetPageCamera();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        ClearTo(Clear);
        DrawTriangles(Triangle(0, GreenVertex));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), GreenVertex));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{1, 1}), Clear));

        // The plane's value is -1 for every point, so whatever is drawn falls on the side that is
        // cut away.
        ASSERT_EQ(device->SetClipPlane(0, D3DXPLANE(0, 0, 0, -1)), D3D_OK);
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0x1);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // Zero for both factors writes black. The check below expects the clear colour instead, so
        // the triangle has to be rejected before blending.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_ZFUNC, D3DCMP_NEVER);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
                  D3D_OK);
        device->SetTexture(0, texture);
        // A clear does not go through clip planes, blending or the depth comparison, so it still
        // works with these states set.
        ClearTo(Clear);
        DrawTriangles(Triangle(0, RedVertex));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), Clear)) << "nothing passes";
        device->SetTexture(0, nullptr);
        texture->Release();
        CreateDevice(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    }
}

// The thread's GL context is Mesa's, shared with the other libraries that
// draw with it in the process: WebKit's EGL and GTK's GLX make theirs current
// and then none. A device draws all the same, its frame and its state intact.
TEST_F(D3DDevice, DrawsAfterAnotherLibraryLeftNoContextCurrent) {
    // Asserted because the loop calls through this pointer, and a null one would bring the whole
    // test program down.
    ASSERT_NE(mvgl::glapiSetContext, nullptr) << "libOSMesa shares Mesa's dispatch";
    SetPageCamera();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // The one clear in this test, made before the context is taken away. That the corner still
    // shows it in both rounds proves that the frame outlived the loss.
    ClearTo(Clear);
    for (const D3DCOLOR colour : {GreenVertex, RedVertex}) {
        SCOPED_TRACE(colour);
        // Both the current context and the dispatch table are dropped, as after another library
        // has let go of its own. The draw that follows has to make the device's context current
        // again by itself.
        mvgl::glapiSetContext(nullptr);
        mvgl::glapiSetDispatch(nullptr);
        // The second triangle lies at the depth of the first. It replaces the green because
        // Direct3D's default depth comparison also lets equal depth pass.
        DrawTriangles(Triangle(0, colour));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, -0.3f, 0)), colour));
        EXPECT_TRUE(ColoursNear(BackBufferPixel(POINT{1, 1}), Clear));
    }
}
