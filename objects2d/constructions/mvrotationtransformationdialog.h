// mvrotationtransformationdialog: "Enter Rotation Angle" (template 5037),
// the rotation's angle as typed and whether the circles through the nearest
// and farthest image vertices are drawn.
#pragma once

#include "objects2d/constructions/mvtransformationsettingsdialog.h"

class mvrotationtransformationdialog : public mvtransformationsettingsdialog {
public:
    static constexpr int ResourceId = 5037;
    static constexpr int AngleId = 6035;
    static constexpr int ShowLinesId = 6036;

    mvrotationtransformationdialog(TWindow* parent, mvtransformationsettingstransfer* transfer,
                                   TResId resId = ResourceId, TModule* module = nullptr)
        : mvtransformationsettingsdialog(parent, transfer, resId, AngleId, ShowLinesId, module) {}
};
