// mvtoolbuttonicons: the pictures of the icon buttons of the equation list,
// the equation dialogs, the Constant Controller, the animation windows, the
// Construction Controller and the shape presets of "Enter Shape" (icon ids
// 1020, 1021, 1024, 1025, 1029 to 1040, 2101, 2103 and 2106): small black
// figures on a transparent ground, drawn from the pixel patterns of one
// table. Each icon is made on first use and shared for the rest of the
// process, as shared icons are, so callers never destroy them.
#pragma once

#include "core/mvcommandids.h"
#include "platform/win/windef.h"

class mvtoolbuttonicons {
public:
    enum : int {
        TriangleDown = 1020,     // one step down
        TriangleUp = 1021,       // one step up
        StartAnimation = 1024,   // as Play
        StopAnimation = 1025,    // as Stop
        BarTriangleLeft = 1029,  // slower
        TriangleRightBar = 1030, // faster
        BarTriangleUp = 1031,    // one step up
        TriangleDownBar = 1032,  // one step down
        Play = 1033,
        Stop = 1034,
        Pause = 1035,
        PlayAll = 1036,
        StopAll = 1037,
        ShapeFlag = 1038, // the shape presets of "Enter Shape"
        ShapeUnitSquare = 1039,
        ShapeRectangle = 1040,
        AddEquation = CmEnterEquationId,
        DeleteEquations = CmRemoveEquationId,
        EquationHistory = CmViewHistoryId, // a clock face
    };

    // The shared icon of that id; null for an id the table does not hold.
    static HICON Get(int iconId);
    // Puts icon iconId on button id of the dialog (BM_SETIMAGE: with no
    // visual styles here, the icon goes straight on, no image list).
    static void SetOnButton(HWND dialog, int id, int iconId);
};
