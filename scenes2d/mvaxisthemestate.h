// mvaxisthemestate: what a theme (mvaxistheme) changes on a 2D scene, taken
// before a theme that is only lent (whiteboard mode's) and given back when
// it ends: the background, the grid's draw options with their fonts, minor
// divisions and arrowheads, and the key's rows, colours and font.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/owl/TColor.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgriddrawoptions.h"

class mvaxis;
class mvdoublelistcontrol;

struct mvaxisthemestate {
    TColor background;
    mvgriddrawoptions gridOptions;
    int32_t minorDivisions = 0;
    bool arrows = false;
    int32_t keyRows = 0;
    TColor keyBackground;
    TColor keyFrame;
    TColor keyText;
    std::optional<LOGFONTW> keyFont;

    static mvaxisthemestate Capture(const mvaxis& axes, int32_t keyRows, const mvdoublelistcontrol* key);
    void Restore(mvaxis& axes, int32_t& keyRows, mvdoublelistcontrol* key) const;
};
