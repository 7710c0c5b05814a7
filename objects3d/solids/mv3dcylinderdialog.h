// mv3dcylinderdialog: "Edit Cylinder" (template 5132): the radius as a
// formula, and whether the top and the bottom are closed with discs. Its
// mode says what may be edited: bit 0 the radius, bit 1 the discs (a
// cylinder without ends has no discs; one whose radius its parents fix
// has no radius to type).
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;

struct mv3dcylindertransfer {
    mvequationstring radius;
    uint16_t closeTop = 0;
    uint16_t closeBottom = 0;
};

class mv3dcylinderdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5132;
    static constexpr int RadiusId = 8160;
    static constexpr int CloseTopId = 8161;
    static constexpr int CloseBottomId = 8162;
    enum : uint8_t { MODE_RADIUS = 0x1, MODE_ENDS = 0x2 };

    mv3dcylinderdialog(TWindow* parent, mv3dcylindertransfer& transfer, uint8_t mode,
                       TModule* module = nullptr);

    void SetupWindow() override;

private:
    mvequationeditcontrol* radius_;
    uint8_t mode_;
};
