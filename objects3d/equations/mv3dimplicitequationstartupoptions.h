// mv3dimplicitequationstartupoptions: the start-up options of an implicit
// surface (type code 90): how many cubes the marching-cubes lattice has
// along x, y and z, and whether the settings dialog keeps the three equal.
// The counts are doubles as typed; the surface truncates them and holds
// them to 1 to 30 when it meshes. "Edit Implicit Equation Settings"
// (mv3dimplicitsettingsdialog) edits them.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dequationstartupoptions.h"

class mv3dimplicitequationstartupoptions : public mv3dequationstartupoptions {
public:
    static constexpr double DefaultDivisions = 16.0;
    // What the dialog accepts, and what the surface holds stored counts to.
    static constexpr int32_t MinimumDivisions = 1;
    static constexpr int32_t MaximumDivisions = 30;

    mv3dimplicitequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mv3dimplicitequationstartupoptions(StreamableInit);
    ~mv3dimplicitequationstartupoptions() override = default;

    // mvobject: the settings dialog (resource 5113): 1 on OK, after each
    // entry that evaluates became its count; 2 on cancel or when the dialog
    // cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;

    // The count of cubes along an axis (0 x, 1 y, 2 z): the division
    // truncated towards 0 and held to 1 to 30 (a damaged page may hold
    // anything).
    int32_t CubesAlong(int axis) const;

    double xDivisions = DefaultDivisions;
    double yDivisions = DefaultDivisions;
    double zDivisions = DefaultDivisions;
    uint8_t equalDivisions = 1;

    DECLARE_STREAMER(mv3dimplicitequationstartupoptions, 1);
};
