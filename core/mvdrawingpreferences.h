// mvdrawingpreferences: the application preferences that decide how objects
// draw, as the core reads them when an object is made or defaults are
// applied (mvaxisobject::ApplyDefaults).
#pragma once

#include <cstdint>

struct mvdrawingpreferences {
    int32_t plottingMode = 2; // 0 normal, 2 enhanced
    bool allThickLines = false;
    double thickLineWidth = 0.0; // millimetres
    bool whiteboardMode = false;
    int32_t whiteboardOptions = 0; // bit value 8: use all thick lines

    // The thick-line width when all lines are thick, or in whiteboard mode
    // with option 8; otherwise 0 (the thinnest pen).
    double LineThickness() const {
        const bool thick = allThickLines || (whiteboardMode && (whiteboardOptions & 8) != 0);
        return thick ? thickLineWidth : 0.0;
    }
};
