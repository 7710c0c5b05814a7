// mvrunpainter: draws the runs of a curve's samples for one drawing call:
// each run of two points or more as one polyline, anti-aliased through GDI+
// in the smooth plot mode, else with a GDI pen. The pen can turn broken
// between runs (dashed through GDI+, dotted through GDI), as polar curves
// draw where r is negative.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "curves2d/mvcurvepen.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TPoint.h"

class mvaxisobject;
class mvexpression;
class TDC;

class mvrunpainter {
public:
    // How the pen follows the draw options (GDI pens are solid with round
    // caps and joins unless broken).
    enum : int {
        PEN_PLAIN = 0,
        PEN_LINE_STYLE = 0x1,    // GDI+ pens take the object's line style
        PEN_THIN_COSMETIC = 0x2, // GDI: a line width of a quarter pixel or less draws one pixel wide
    };
    // Millimetres of one pixel at the pen rule's resolution.
    static constexpr double PixelMillimetres = 0.3514598;
    static constexpr double ThinPixels = 0.25;

    // A branch's runs: exclusive-or where its equation's constants make it so.
    mvrunpainter(TDC& dc, const mvexpression& branch, int penFlags);
    // Any object's runs, by exclusive-or when asked.
    mvrunpainter(TDC& dc, const mvaxisobject& object, int penFlags, bool exclusive);
    mvrunpainter(const mvrunpainter&) = delete;
    mvrunpainter& operator=(const mvrunpainter&) = delete;

    // A run of a curve's samples holds a point a sample, up to hundreds of
    // thousands: each goes straight into the form its drawing takes.
    void Add(int32_t x, int32_t y);
    // Draws the run so far (when it has two points or more) and starts a new one.
    void EndRun();
    // The pen of the runs that follow: broken, or the object's own again.
    void SetBroken(bool broken);

private:
    void MakeGdiPen(bool broken);

    TDC& dc_;
    const mvaxisobject& object_;
    int penFlags_;
    bool exclusive_;
    std::optional<Gdiplus::Graphics> graphics_;
    std::optional<Gdiplus::Pen> smoothPen_;
    std::optional<mvcurvepen> pen_;
    std::vector<TPoint> run_;
    std::vector<Gdiplus::Point> smoothRun_;
};
