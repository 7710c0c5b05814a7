// The 3D page's lights: the defaults of a new page, names, the device's
// limit, the ambient grey, what a scene sets on its device, and records.
#include "scene3d/mvlightingoptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win/locale.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvlight.h"
#include "scene3d/mvscene3dresults.h"
#include "tests/platform/d3d9/mvd3dtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

// Holds an English locale for the length of each test, because the names of new lights are
// compared with English text such as "Light 1".
class Lighting : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
};

TEST_F(Lighting, ANewPageHasOneWhiteDirectionalLightAndASoftMaterial) {
    const mvlightingoptions lighting;
    ASSERT_EQ(lighting.GetLightCount(), 1);
    const mvlight* light = lighting.GetLight(0);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->name, u"Light 1");
    EXPECT_EQ(light->Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light->Direction.z, 1.0f);
    EXPECT_EQ(light->Diffuse.r, 1.0f);
    EXPECT_EQ(light->Specular.b, 1.0f);
    EXPECT_EQ(lighting.ambient, 12.5);
    EXPECT_EQ(lighting.material.Specular.r, 0.35f);
    EXPECT_EQ(lighting.material.Power, 64.0f);
    // An index past the end or below 0 gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(lighting.GetLight(1), nullptr);
    EXPECT_EQ(lighting.GetLight(-1), nullptr);
}

TEST_F(Lighting, ANewLightTakesTheNumberAfterTheLargest) {
    mvlightingoptions lighting;
    lighting.AddDefaultLight();
    lighting.AddDefaultLight();
    // Removing the middle light leaves "Light 1" and "Light 3". A number taken from the count
    // would then make a second "Light 3"; one past the largest gives "Light 4".
    lighting.lights.GetInstance()->RemoveObject(lighting.GetLight(1),
                                                mvdoublelistinstance::DeleteUnreferenced);
    ASSERT_EQ(lighting.GetLight(1)->name, u"Light 3");
    ASSERT_EQ(lighting.AddDefaultLight(), 1);
    EXPECT_EQ(lighting.GetLight(2)->name, u"Light 4");
}

TEST_F(Lighting, TheLimitAndTheAmbientGrey) {
    mvlightingoptions lighting;
    // A device that reports -1 sets no limit of its own, and the options then settle on 10.
    lighting.SetMaxLights(-1);
    EXPECT_EQ(lighting.maxLights, 10) << "no fixed limit";
    lighting.SetMaxLights(8);
    EXPECT_EQ(lighting.maxLights, 8);
    // The level is a percentage, held within 0 to 100, and the product is cut rather than rounded:
    // 12.5% of 255 is 31.875, giving 31 or 0x1F in each channel.
    const struct {
        double level;
        uint32_t grey;
    } cases[] = {{12.5, 0x1F1F1F}, {100, 0xFFFFFF}, {0, 0}, {150, 0xFFFFFF}, {-5, 0}};
    for (const auto& test : cases) {
        lighting.ambient = test.level;
        EXPECT_EQ(lighting.AmbientColour(), test.grey) << test.level;
    }
}

TEST_F(Lighting, RecordsRoundTripToTheSameBytes) {
    mvlightingoptions lighting;
    lighting.AddDefaultLight();
    mvlight* point = lighting.GetLight(1);
    point->Type = D3DLIGHT_POINT;
    point->Position = D3DVECTOR{1, 2, 3};
    point->Diffuse = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1};
    lighting.ambient = 40;
    lighting.maxLights = 8;
    lighting.material.Power = 32;
    const std::string bytes = RecordBytes(lighting);
    mvlightingoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    ASSERT_EQ(read.GetLightCount(), 2);
    EXPECT_EQ(read.GetLight(1)->name, u"Light 2");
    EXPECT_EQ(read.GetLight(1)->Type, D3DLIGHT_POINT);
    EXPECT_EQ(read.GetLight(1)->Position.z, 3.0f);
    EXPECT_EQ(read.ambient, 40.0);
    EXPECT_EQ(read.material.Power, 32.0f);
    EXPECT_EQ(RecordBytes(read), bytes);

    // This object already holds its default light. Reading must clear it first, or the count would
    // be 3.
    mvlightingoptions into;
    ASSERT_EQ(ReadRecord(bytes, into), PS_OK);
    EXPECT_EQ(into.GetLightCount(), 2) << "reading replaces the lights";
}

TEST_F(Lighting, ValuesThatAreNotNumbersFailAsCorrupt) {
    mvlightingoptions lighting;
    lighting.ambient = std::nan("");
    // Writing accepts the NaN and only reading refuses it. The bytes are complete before the read
    // begins, so the same object can serve as source and target.
    EXPECT_EQ(ReadRecord(RecordBytes(lighting), lighting), MV_BAD_3D_VIEW_RECORD);
    mvlight light;
    light.Direction.x = std::nanf("");
    mvlight read;
    EXPECT_EQ(ReadRecord(RecordBytes(light), read), MV_BAD_3D_VIEW_RECORD);
}

class LightingOnDevice : public mvd3dtest {};

// Three lights under a limit of eight: indexes 0 to 2 on, 3 to 7 off.
TEST_F(LightingOnDevice, TheSceneEnablesItsLightsUpToTheLimit) {
    // This fixture derives from the device test and not from Lighting, so it needs a locale of its
    // own.
    const mvscopedlocale english{0x0409};
    mvdirectx3dgraphaxis scene;
    scene.lighting.AddDefaultLight();
    scene.lighting.AddDefaultLight();
    scene.lighting.SetMaxLights(8);
    // Lights start disabled on a device. Switching all eight on first proves that the scene turns
    // off the ones it does not use.
    for (DWORD index = 0; index < 8; ++index) {
        device->LightEnable(index, TRUE);
    }
    // The view is set before the device objects are restored, as restoring is what applies the
    // lights and the ambient colour checked below.
    scene.viewRect = TRect(0, 0, Width, Height);
    ASSERT_EQ(scene.RestoreDeviceObjects(device), S_OK);
    for (DWORD index = 0; index < 8; ++index) {
        BOOL enabled = FALSE;
        device->GetLightEnable(index, &enabled);
        // The constructor's light and the two added ones take indexes 0 to 2.
        EXPECT_EQ(enabled != FALSE, index < 3) << index;
    }
    DWORD ambient = 0;
    device->GetRenderState(D3DRS_AMBIENT, &ambient);
    // The default ambient level of 12.5 reaches the device as the grey from AmbientColour, with no
    // alpha bits set.
    EXPECT_EQ(ambient, 0x1F1F1Fu);
    scene.InvalidateDeviceObjects(device);
    scene.DeleteDeviceObjects(device);
}

} // namespace
