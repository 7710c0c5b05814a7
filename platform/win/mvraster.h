// Pixel-exact raster work for the surface driver. A primitive is first
// rendered into coverage masks (aliased, as the platform draws): one for
// the pen, one for the gaps of a dashed pen, one for the brush. The masks
// are then applied to the target pixels with the binary raster operation,
// once per covered pixel, so that an operation like R2_NOTXORPEN drawn twice
// restores every pixel exactly. The ternary operations of BitBlt and PatBlt
// are applied the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/mvgdiregion.h"
#include "platform/win/mvregiondata.h"
#include "platform/win/windef.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
struct mvdrawbrush;

// Coverage of the pixels of a device box: non-zero where covered.
class mvrastermask {
public:
    explicit mvrastermask(const RECT& box);
    ~mvrastermask();
    mvrastermask(const mvrastermask&) = delete;
    mvrastermask& operator=(const mvrastermask&) = delete;

    const RECT& Box() const { return box_; }
    bool Covers(int x, int y) const;
    // The coverage bytes of row y (within the box), from the box's left.
    const unsigned char* CoverageRow(int y) const;
    void Plot(int x, int y);
    // Covers every pixel of the box.
    void CoverAll();
    // A cairo context in device coordinates, without anti-aliasing, that renders into the mask.
    cairo_t* Cairo();
    // Removes the pixels another mask covers.
    void Subtract(const mvrastermask& other);
    // Completes what cairo rendered, before the pixels are read.
    void Flush() const;

private:
    RECT box_;
    // Coverage bytes, lent by a per-thread store: a page draws thousands of
    // shapes, each with up to three masks as large as the clip.
    std::vector<unsigned char> bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    mutable bool cairoPending_ = false;
    bool directWrites_ = false;
};

// Where pixels go: a 24-bit surface, the surface position of device (0, 0)
// and the device pixels that may change.
struct mvrastertarget {
    cairo_surface_t* surface = nullptr;
    POINT origin{};
    mvregiondata clip;
};

// What colour each covered pixel receives.
struct mvpaintsource {
    COLORREF color = 0;
    // Hatch rows (bit 7 leftmost) with the brush origin; gaps take the
    // background colour, or are left alone when backgroundTransparent.
    const BYTE* hatch = nullptr;
    POINT hatchOrigin{};
    COLORREF background = 0;
    bool backgroundTransparent = false;
};

// The cosmetic line: Bresenham pixels from a to b (b itself left out),
// stepping through the dash pattern (pixels on, off, ...). Dash pixels go to
// `pen`, gap pixels to `gaps` (may be null). `phase` carries the pattern on
// from one segment to the next.
void mvPlotCosmeticLine(POINT a, POINT b, const std::vector<double>& dashes, double& phase, mvrastermask& pen,
                        mvrastermask* gaps);
// Whether the stroke of a line (points at pixel centres) with a solid pen of
// this width certainly covers every pixel of the box, whatever its ends:
// the rectangle the pen sweeps along one segment, or with round joins the
// disc about one joining point, holds the whole box a pixel inside its
// edges (for the rasteriser's rounding).
bool mvStrokeCoversBox(const std::vector<mvpointd>& points, bool closed, double width, bool roundJoins,
                       const RECT& box);
// Whether some point of a line (points at pixel centres) lies within `reach`
// of a pixel centre of the box: a stroke that reaches no farther from its
// line than that covers no pixel of the box otherwise. A single point is a
// line too; a line with a point that is not finite is taken to reach.
bool mvLineReachesBox(const std::vector<mvpointd>& points, bool closed, double reach, const RECT& box);
// Clips the segment to a box (in place); false when nothing of it lies inside.
bool mvClipSegment(mvpointd& a, mvpointd& b, const RECT& box);
// The segments of a line (closed or open) clipped to a box, as runs of
// joined points: visit(p, true) starts a run, visit(p, false) extends it. A run
// breaks only where the line leaves the box, so that the joins inside it stay
// joins; a closed line starts at a point outside the box when it has one.
void mvForEachClippedRun(const std::vector<mvpointd>& points, bool closed, const RECT& box,
                         const std::function<void(const mvpointd& p, bool startsRun)>& visit);
// Clips a polygon to a box (Sutherland-Hodgman).
std::vector<mvpointd> mvClipPolygon(const std::vector<mvpointd>& polygon, const RECT& box);
// Thins an open line for a solid stroke without changing what it covers:
// of consecutive points on one vertical (one horizontal) line, only the first
// two, the lowest and the highest (leftmost and rightmost) and the last two
// are kept. The segments left cover the same stretch of that line, and the
// joins with the neighbouring segments stay as they were, so a curve sampled
// far finer than the device strokes the same pixels at a fraction of the cost.
void mvThinStraightRuns(std::vector<mvpointd>& line);
// Thins an open line for a solid stroke by dropping the points that lie
// within `tolerance` of the segment that replaces them, in one pass: from
// each point kept the line goes on while every point passed lies within the
// tolerance of the ray to the point reached and no point turns back towards
// the kept one. The ends stay. The stroke's outline moves by no more than
// the tolerance, so a curve sampled finer than the device shows strokes as
// before with a fraction of the segments.
void mvSimplifyLine(std::vector<mvpointd>& line, double tolerance);

// Applies the binary raster operation (R2_) to the covered, clipped pixels.
void mvApplyRop2(mvrastertarget& target, const mvrastermask& mask, const mvpaintsource& source, int rop2);
// Applies a ternary raster operation with the pattern only (PatBlt, FillRect).
void mvApplyPatternRop(mvrastertarget& target, const mvregiondata& pixels, const mvpaintsource& pattern,
                       DWORD rop);
// Copies a source surface rectangle onto the target rectangle with a ternary
// operation, stretching by nearest pixel and mirroring when the rectangles
// run in opposite directions.
void mvApplyBlit(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                 const RECT& sourceRect, const mvpaintsource& pattern, DWORD rop);
// Blends a source surface rectangle onto the target rectangle with one
// constant alpha (0..255), stretching and mirroring as mvApplyBlit.
void mvApplyAlphaBlit(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                      const RECT& sourceRect, BYTE alpha);

// The colour of a surface pixel; CLR_INVALID outside the surface.
COLORREF mvReadSurfacePixel(cairo_surface_t* surface, int x, int y);
uint32_t mvPixelFromColor(COLORREF color);
COLORREF mvColorFromPixel(uint32_t pixel);
uint32_t mvRop2(int rop2, uint32_t pen, uint32_t destination);
uint32_t mvRop3(BYTE rop, uint32_t pattern, uint32_t source, uint32_t destination);
