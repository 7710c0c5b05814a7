/*
 * Draws each run of two or more points as one polyline, by one of two paths chosen for all runs.
 * The smooth mode uses an anti-aliased GDI+ pen in the options' dash style and returns early. The
 * other modes use a GDI pen and put the context's pen and drawing mode back afterwards.
 */
#include "ui/mvpolylineruns.h"

#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

void DrawPolylineRuns(TDC& dc, const mvpolylineruns& runs, const mvaxisobjectdrawoptions& options,
                      TColor colour, bool exclusiveOr) {
    const double width = options.lineThickness * 100.0;
    if (options.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, options.dashStyle);
        for (const std::vector<TPoint>& run : runs) {
            if (run.size() >= 2) {
                std::vector<Gdiplus::Point> points;
                points.reserve(run.size());
                for (const TPoint& p : run) {
                    points.emplace_back(p.x, p.y);
                }
                graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
            }
        }
        return;
    }
    // The GDI pen takes whole units: a thickness of 0.257 gives 25.7 to the smooth pen but 25
    // here.
    const TPen pen(colour, mvTruncateToInt(width));
    dc.SelectObject(pen);
    const bool exclusive = exclusiveOr && options.drawingMode == DrawingModeXor;
    // In this mode drawing the same runs a second time restores the pixels beneath.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (const std::vector<TPoint>& run : runs) {
        if (run.size() >= 2) {
            dc.Polyline(run.data(), static_cast<int>(run.size()));
        }
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen is a local, so it must leave the context before it is destroyed.
    dc.RestorePen();
}
