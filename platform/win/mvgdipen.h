// Pens: cosmetic (one device pixel, with the platform's pixel dash
// patterns) and geometric (a width in logical units with end caps, joins
// and dashes that scale with the width). A CreatePen pen wider than one
// device pixel is drawn as a solid geometric pen with round caps and joins;
// its dash style applies only at one pixel, as on the platform.
#pragma once

#include <vector>

#include "platform/win/mvgdiobject.h"

// A pen as it draws on one device: everything in device pixels.
struct mvdrawpen {
    bool visible = false;
    bool cosmetic = true;
    double width = 1;
    COLORREF color = 0;
    UINT endCap = PS_ENDCAP_ROUND;
    UINT join = PS_JOIN_ROUND;
    bool insideFrame = false;
    // Alternating on and off lengths; empty for a solid pen.
    std::vector<double> dashes;
};

class mvgdipen : public mvgdiobject {
public:
    static constexpr mvgdikind ObjectKind = mvgdikind::Pen;
    mvgdikind Kind() const override { return ObjectKind; }
    int Describe(int size, void* buffer) const override;
    DWORD ObjectType() const override { return extended ? OBJ_EXTPEN : OBJ_PEN; }

    UINT style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
    bool extended = false;
    // The stock DC_PEN draws in the device context's pen colour.
    bool usesDcColor = false;
    std::vector<DWORD> userStyle;

    // The pen on a device where one logical x unit is xScale pixels.
    mvdrawpen Resolve(double xScale, COLORREF dcPenColor) const;
    static HPEN Create(UINT style, int width, COLORREF color, bool extended);
};
