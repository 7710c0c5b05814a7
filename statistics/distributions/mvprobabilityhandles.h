// The handles on the x axis by which the probability calculations' limits
// are dragged: light yellow diamonds outlined in black one device pixel
// wide, drawn by the owner's drawing mode (2 smooth through GDI+, 1
// exclusive-or, else plain GDI). In the exclusive-or mode an owner draws
// some as squares, so that two handles at one place stay apart.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/owl/TPoint.h"

class TDC;
class TWindow;

struct mvprobabilityhandle {
    TPoint centre; // logical units; drawn on the nearest device pixel
    bool square = false;
};

// Half the size of a handle, in device pixels.
inline constexpr int ProbabilityHandlePixels = 4;

// px and py: the logical units of one device pixel.
void DrawProbabilityHandles(TDC& dc, const std::vector<mvprobabilityhandle>& handles, int32_t drawingMode,
                            int px, int py);

// Whether the point lies in the handle's box (4 device pixels either way
// of the centre, unsnapped).
bool IsOnProbabilityHandle(const TPoint& point, const TPoint& centre, int px, int py);

// The cursor of the page's module while a handle is dragged.
inline constexpr int ProbabilityHandleDragCursorId = 24022;

// While a handle moves, the drag cursor; when it is let go, the arrow, and
// the mouse given back.
void ShowHandleDragCursor(TWindow* window, bool released);
