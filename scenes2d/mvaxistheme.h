// mvaxistheme: the six appearance presets of the 2D pages ("Default",
// "Inverted", "Pastel", "Bright", "Graph Paper", "Whiteboard"): the page's
// background, the grid's colours, line widths, fonts, minor steps and
// arrowheads, and the key window's rows, colours and font. The graph and
// complex-numbers scenes apply them; the graph's key takes only its
// background from them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/owl/TColor.h"
#include "platform/win/windef.h"

class mvaxis;
class mvdoublelistcontrol;
class TFont;

struct mvaxistheme {
    static constexpr int Count = 6;

    TColor background;
    TColor axes;
    TColor gridLines;
    TColor text; // numbers and labels
    TColor keyBackground;
    TColor keyFrame;
    TColor keyText;
    double axesWidth;    // millimetres
    LONG gridFontHeight; // 0.01 mm
    int keyFontPoints;
    int32_t minorDivisions;
    bool arrows; // grid flag 0x800
    int32_t keyRows;

    // The theme, or null outside 0 to Count - 1.
    static const mvaxistheme* Get(int theme);
    // A font like the given one with another height (and face, when given).
    static std::unique_ptr<TFont> ResizedFont(const TFont* font, LONG height, const WCHAR* face = nullptr);

    // The background and the grid's part.
    void ApplyToAxes(mvaxis& axes) const;
    // The key's background and font (in pixels of the screen); with
    // allColours its frame and text colours too.
    void ApplyToKey(mvdoublelistcontrol& key, bool allColours) const;
};
