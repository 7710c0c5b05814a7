// mv3dequationstartupoptions: the base of the start-up options of 3D
// equations (division counts, parameter ranges ...): the page's 3D axes
// grid, the equation's typed text that the settings dialogs show, and the
// equation's angle-use code (0 none, 1 trigonometric functions or polar,
// 2 inverse ones). The equation owns its options and keeps text and code up
// to date; the subclasses add their fields, dialogs and records.
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "core/mvstring.h"

class mvdirectx3dgrid;

class mv3dequationstartupoptions : public mvobject {
public:
    static constexpr int32_t AngleUseUnset = 99;

    mv3dequationstartupoptions() = default;
    // For reading: the defaults; the record gives text and code.
    explicit mv3dequationstartupoptions(StreamableInit) : mvobject(streamableInit) {}
    mv3dequationstartupoptions(const mv3dequationstartupoptions&) = default;
    mv3dequationstartupoptions& operator=(const mv3dequationstartupoptions&) = default;
    ~mv3dequationstartupoptions() override = default;

    // mvobject: the subclasses' settings dialog; 1 here.
    int Edit(TWindow* parent, mvstring& caption) override;

    // Stores the page's grid and the equation's angle-use code.
    virtual void SetContext(mvdirectx3dgrid* pageGrid, int32_t code);
    // The equation's curve kind, for options whose form it tells (the
    // cartesian surfaces, the plane curves); the base keeps none.
    virtual void TakeCurveKind(int32_t) {}

    mvdirectx3dgrid* grid = nullptr; // not owned
    mvstring text;
    int32_t angleUse = AngleUseUnset;

    DECLARE_STREAMER(mv3dequationstartupoptions, 1);
};
