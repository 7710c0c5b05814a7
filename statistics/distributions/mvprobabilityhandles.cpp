/*
 * Draws the draggable limit handles, tests whether a point is on one and switches the cursor
 * during a drag. Drawing and hit testing share ProbabilityHandlePixels, scaled by the logical size
 * of a device pixel, so a handle keeps its size on screen at any zoom.
 */
#include "statistics/distributions/mvprobabilityhandles.h"

#include <cstdlib>
#include <optional>

#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winuser.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdiplusprintscaler.h"

void DrawProbabilityHandles(TDC& dc, const std::vector<mvprobabilityhandle>& handles, int32_t drawingMode,
                            int px, int py) {
    const bool smooth = drawingMode == DrawingModeSmooth;
    const bool exclusive = drawingMode == DrawingModeXor;
    std::optional<Gdiplus::Graphics> graphics;
    if (smooth) {
        graphics.emplace(dc.GetHDC());
        ScaleForPrinterDC(*graphics, dc);
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    const TPen outline(TColor::Black, 1);
    const TBrush fill(TColor::LtYellow);
    if (!smooth) {
        dc.SelectObject(outline);
        dc.SelectObject(fill);
    }
    // With this raster operation, drawing the same handles a second time restores the background.
    // The previous mode is kept so it can be put back.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    // With 10 logical units to the pixel, a handle reaches 40 units either way.
    const int dx = ProbabilityHandlePixels * px;
    const int dy = ProbabilityHandlePixels * py;
    for (const mvprobabilityhandle& h : handles) {
        // The centre on a whole device pixel.
        TPoint centre = h.centre;
        // The round trip through device units does the rounding, and the corners are then measured
        // from the rounded centre.
        dc.LPtoDP(&centre, 1);
        dc.DPtoLP(&centre, 1);
        TPoint corners[4] = {{centre.x - dx, centre.y},
                             {centre.x, centre.y + dy},
                             {centre.x + dx, centre.y},
                             {centre.x, centre.y - dy}};
        if (h.square) {
            corners[0] = {centre.x - dx, centre.y - dy};
            corners[1] = {centre.x - dx, centre.y + dy};
            corners[2] = {centre.x + dx, centre.y + dy};
            corners[3] = {centre.x + dx, centre.y - dy};
        }
        if (smooth) {
            Gdiplus::Point points[4];
            for (int i = 0; i < 4; ++i) {
                points[i] = Gdiplus::Point(corners[i].x, corners[i].y);
            }
            // GDI+ ignores the pen and brush selected into the DC, so this path brings its own.
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 255, 0));
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(px));
            graphics->FillPolygon(&brush, points, 4);
            graphics->DrawPolygon(&pen, points, 4);
        } else {
            dc.Polygon(corners, 4);
        }
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen and brush are locals, so they must leave the DC before they are destroyed.
    if (!smooth) {
        dc.RestoreBrush();
        dc.RestorePen();
    }
}

// The sizes are taken without sign, since py is negative where the logical y axis points up. The
// box also covers the corners outside a diamond.
bool IsOnProbabilityHandle(const TPoint& point, const TPoint& centre, int px, int py) {
    return std::abs(point.x - centre.x) <= ProbabilityHandlePixels * std::abs(px) &&
           std::abs(point.y - centre.y) <= ProbabilityHandlePixels * std::abs(py);
}

void ShowHandleDragCursor(TWindow* window, bool released) {
    if (released) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        ReleaseCapture();
        return;
    }
    const TModule* module = window != nullptr ? window->GetModule() : nullptr;
    // If the cursor cannot be loaded, the present one stays.
    if (HCURSOR cursor = LoadCursorW(module != nullptr ? module->GetHandle() : nullptr,
                                     MAKEINTRESOURCEW(ProbabilityHandleDragCursorId))) {
        SetCursor(cursor);
    }
}
