// A 3D object of the tests that counts the device objects built for every
// object of its class, and saves and reads as one of the page's objects
// (standing in for the straight line's type id) while Counting() lives: how
// often a road that reads a page builds its objects.
#pragma once

#include "scene3d/mv3daxisobject.h"
#include "scene3d/mv3dtypeidregistration.h"

class mvcounted3dobject : public mv3daxisobject {
public:
    static constexpr int32_t TypeId = 506;

    mvcounted3dobject() = default;
    explicit mvcounted3dobject(StreamableInit) : mv3daxisobject(streamableInit) {}

    int GetTypeId() const override { return TypeId; }
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override {
        ++Restored();
        return mv3daxisobject::RestoreDeviceObjects(device, flags);
    }

    static int& Restored() {
        static int count = 0;
        return count;
    }
    // The class's objects read while it lives; the count starts again.
    // (Out of line: a test that calls it links the class's registration.)
    static mv3dtypeidregistration Counting();

    DECLARE_STREAMER(mvcounted3dobject, 1);
};
