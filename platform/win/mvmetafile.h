// mvmetafile: an enhanced (EMF) or placeable Windows (WMF) metafile held as
// its bytes, parsed with libuemf and played through our own GDI onto a
// memory context. What is played: mapping modes, window and viewport
// origins and extents, saving and restoring the context, pens, brushes,
// stock objects, background, text colour and fill mode, the line,
// rectangle, ellipse, polyline and polygon records (32- and 16-bit
// points), and in EMF geometric pens (caps, joins, dashes), raster
// operation, arc direction, arcs, chords and pies, pixels, clip regions,
// fonts, text alignment, text (at its reference point, without the spacing
// array) and uncompressed bitmaps (StretchDIBits): everything our own
// metafile context writes. Everything else (WMF text and bitmaps, other
// bitmap records, paths, world transforms) is skipped, and a record that
// libuemf finds malformed is skipped whole. A WMF without its placeable
// header is refused: it carries no size.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/windef.h"

typedef struct _cairo_surface cairo_surface_t;

class mvmetafile {
public:
    enum class mvmetafilekind { Enhanced, Windows };
    // Sides beyond this many pixels are refused, and pictures beyond the
    // picture limit (mvpicturelimit.h): they could not be rendered whole.
    static constexpr int MaxSide = 16384;

    // The metafile in the bytes, or null when they hold none that can be
    // played (unknown signature, header cut short or out of bounds, no size
    // or too large a one).
    static std::shared_ptr<const mvmetafile> FromBytes(const void* data, size_t size);

    mvmetafilekind Kind() const { return kind_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // The picture's size in pixels at 96 per inch: an EMF's frame, a
    // placeable WMF's box.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // A new ARGB32 surface (premultiplied) of width by height pixels, clear
    // where nothing is drawn, with the picture played so that its frame
    // covers (x, y, w, h) in the surface's pixels; null when the surface is
    // too large or cannot be made.
    cairo_surface_t* Render(double x, double y, double w, double h, int width, int height) const;

private:
    mvmetafile() = default;
    // Plays every record onto the context, whose device space is the
    // picture's reference pixels.
    void Play(HDC dc) const;
    void PlayEnhanced(HDC dc) const;
    void PlayWindows(HDC dc) const;

    mvmetafilekind kind_ = mvmetafilekind::Enhanced;
    std::vector<uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    // Where the frame starts in reference pixels (EMF).
    double frameLeft_ = 0;
    double frameTop_ = 0;
    double frameWidth_ = 1;
    double frameHeight_ = 1;
    // The placeable header's box in logical units (WMF), and where the
    // records start.
    RECT box_{};
    size_t recordsStart_ = 0;
    int handleCount_ = 0;
};
