// Shared by the tests of the solids of the 3D page: a record's frame
// rewritten as an older class version, and a solid drawn on the test
// device with only ambient light, so that a pixel it covers shows its fill
// colour exactly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "scene3d/mv3daxisobject.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

// The frame of a top-level record (class name, version, body length, body)
// as the older version that ends `dropped` bytes before this one.
inline std::string AsOlderVersion(std::string bytes, uint32_t version, size_t dropped) {
    uint32_t nameLength = 0;
    std::memcpy(&nameLength, bytes.data(), 4);
    const size_t versionAt = 4 + nameLength;
    uint32_t bodyLength = 0;
    std::memcpy(&bodyLength, bytes.data() + versionAt + 4, 4);
    bodyLength -= static_cast<uint32_t>(dropped);
    std::memcpy(bytes.data() + versionAt, &version, 4);
    std::memcpy(bytes.data() + versionAt + 4, &bodyLength, 4);
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

class mvsolidonpagetest : public mvd3dtest {
protected:
    // As the back buffer's pixels read.
    static constexpr D3DCOLOR Background = 0x000028;

    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(255, 255, 255));
    }

    // The object's device objects made and the object drawn over the
    // background.
    void Draw(mv3daxisobject& object) {
        ASSERT_EQ(object.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 40));
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(object.Render(device, 0), 0);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }
};
