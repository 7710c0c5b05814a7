// Text sprites: texture sizes, text storage, copies, and a label drawn at
// the image of its point.
#include "scene3d/mvdirectx3dtextsprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/d3d9/mvd3dtesting.h"

TEST(TextSprite3d, EachSideOfTheTextureIsTheSmallestPowerOfTwoThatHoldsTheText) {
    struct {
        int width, height, largest;
        SIZE size;
    } const cases[] = {
        {70, 16, 16384, {128, 16}},
        {3, 3, 16384, {4, 4}},
        {0, 0, 16384, {4, 4}},
        {4, 5, 16384, {4, 8}},
        {128, 1, 16384, {128, 4}},
        {15000, 14, 16384, {16384, 16}}, // a long line: as tall as the line, not as its length
        {14, 15000, 16384, {16, 16384}},
        {200, 10, 256, {256, 16}},
        {300, 10, 256, {0, 0}}, // longer than the largest texture: none
        {10, 300, 256, {0, 0}},
    };
    for (const auto& c : cases) {
        const SIZE size = mvdirectx3dtextsprite::TextureSizeFor(c.width, c.height, c.largest);
        EXPECT_EQ(size.cx, c.size.cx) << c.width << " x " << c.height << " within " << c.largest;
        EXPECT_EQ(size.cy, c.size.cy) << c.width << " x " << c.height << " within " << c.largest;
    }
}

TEST(TextSprite3d, SetTextKeepsTheTextUnlessGivenOne) {
    mvdirectx3dtextsprite sprite;
    EXPECT_EQ(sprite.GetText(), nullptr);
    sprite.SetText(u"x", 0x100, 0xFF00FF00);
    sprite.SetText(nullptr, 0x101, 0xFFFF0000);
    ASSERT_NE(sprite.GetText(), nullptr);
    EXPECT_EQ(*sprite.GetText(), u"x");
    EXPECT_EQ(sprite.GetColour(), 0xFFFF0000u);
}

using TextSpriteOnDevice = mvd3dtest;

TEST_F(TextSpriteOnDevice, LabelShowsTheTextColourAtTheProjectedPoint) {
    SetPageCamera();
    mvdirectx3dtextsprite label;
    label.SetFont(u"Arial", -40, 0, 400, 1, false, 1, 0, 4, 0);
    label.SetText(u"\u25A0", 0x100, D3DCOLOR_XRGB(0, 255, 0));
    ASSERT_EQ(label.CreateFont(device), D3D_OK);
    ASSERT_EQ(label.RestoreDeviceObjects(), D3D_OK);
    ASSERT_NE(label.GetTexture(), nullptr);
    const RECT extent = label.GetTextRect();
    const SIZE texture =
        mvdirectx3dtextsprite::TextureSizeFor(extent.right, extent.bottom - extent.top, 16384);
    EXPECT_EQ(label.GetTextureWidth(), texture.cx);
    EXPECT_EQ(label.GetTextureHeight(), texture.cy);
    ClearTo(D3DCOLOR_XRGB(0, 0, 0));
    const D3DXVECTOR3 point(0.5f, -0.5f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(label.Render(&point, false, 1.0), 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0.5f, -0.5f, 0)), D3DCOLOR_XRGB(0, 255, 0)));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(-0.5f, 0.5f, 0)), D3DCOLOR_XRGB(0, 0, 0)));

    // A copy has no device objects and draws nothing until restored.
    mvdirectx3dtextsprite copy;
    copy.Assign(label);
    EXPECT_EQ(copy.GetTexture(), nullptr);
    ASSERT_NE(copy.GetText(), nullptr);
    EXPECT_EQ(*copy.GetText(), u"\u25A0");
    const D3DXVECTOR3 pixel(10, 10, 0);
    EXPECT_EQ(copy.Render(&pixel, true, 1.0), 0);
    label.InvalidateDeviceObjects();
    label.DeleteDeviceObjects();
}

// A label of hundreds of characters takes a texture as tall as its line,
// not a square as wide as the line is long, and still shows at its point
// (an odd count puts the middle glyph there).
TEST_F(TextSpriteOnDevice, ALongLabelTakesATextureOnlyAsTallAsItsLine) {
    SetPageCamera();
    mvdirectx3dtextsprite label;
    label.SetFont(u"Arial", -40, 0, 400, 1, false, 1, 0, 4, 0);
    label.SetText(std::u16string(301, u'\u25A0').c_str(), 0x100, D3DCOLOR_XRGB(0, 255, 0));
    ASSERT_EQ(label.CreateFont(device), D3D_OK);
    ASSERT_EQ(label.RestoreDeviceObjects(), D3D_OK);
    ASSERT_NE(label.GetTexture(), nullptr);
    const RECT extent = label.GetTextRect();
    ASSERT_GT(extent.right, 4000) << "a line longer than a small texture";
    EXPECT_GE(label.GetTextureWidth(), extent.right);
    EXPECT_GE(label.GetTextureHeight(), extent.bottom - extent.top);
    EXPECT_LT(label.GetTextureHeight(), 2 * (extent.bottom - extent.top) + 4);
    ClearTo(D3DCOLOR_XRGB(0, 0, 0));
    const D3DXVECTOR3 point(0, 0, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(label.Render(&point, false, 1.0), 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(PixelOf(0, 0, 0)), D3DCOLOR_XRGB(0, 255, 0)));
    label.InvalidateDeviceObjects();
    label.DeleteDeviceObjects();
}
