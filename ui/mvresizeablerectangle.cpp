/*
 * Turns mouse messages into a rubber band kept in page order, top at or above bottom. ButtonDown
 * notes the anchor and whether it lies in the bounds, MouseMove starts and redraws the band, and
 * ButtonUp erases it and leaves the result in band_. The band is erased by drawing it a second
 * time, so band_ must match what is on the page for as long as bandActive_ is set.
 */
#include "ui/mvresizeablerectangle.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "ui/mvdragfeedback.h"

namespace {

// A drag starts once the mouse has moved more than this many pixels.
constexpr int StartDistance = 3;

// In the page's order: left at most right, top at least bottom.
TRect PageOrdered(const TRect& rect) {
    return TRect(std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::min(rect.top, rect.bottom));
}

} // namespace

void mvresizeablerectangle::Assign(const mvresizeablerectangle& other) {
    bounds_ = other.bounds_;
    band_ = other.band_;
    anchor_ = other.anchor_;
    startedInside_ = other.startedInside_;
    bandActive_ = other.bandActive_;
}

void mvresizeablerectangle::Track(TWindow* window, TDC& dc, UINT message, UINT keys, const TPoint& point) {
    switch (message) {
    case WM_LBUTTONDOWN:
        ButtonDown(window, point);
        break;
    case WM_MOUSEMOVE:
        MouseMove(dc, keys, point);
        break;
    case WM_LBUTTONUP:
        ReleaseCapture();
        ButtonUp(dc);
        break;
    case WM_RBUTTONDOWN:
        if (bandActive_ != 0) {
            ReleaseCapture();
        }
        break;
    default:
        break;
    }
}

void mvresizeablerectangle::ButtonDown(TWindow* window, const TPoint& point) {
    if (window != nullptr && window->GetHandle() != nullptr) {
        SetCapture(window->GetHandle());
    }
    // A press outside the bounds leaves no box, not the last drag's.
    band_.SetEmpty();
    // The bounds may have their top above their bottom in y, so they are normalized before the
    // test. A press outside is remembered as 0 and keeps later moves from starting a band.
    startedInside_ = bounds_.Normalized().Contains(point) ? 1 : 0;
    anchor_ = point;
}

void mvresizeablerectangle::MouseMove(TDC& dc, UINT keys, const TPoint& point) {
    if ((keys & MK_LBUTTON) == 0) {
        return;
    }
    const TRect dragged = TRect(anchor_, point).Normalized();
    const bool wasActive = bandActive_ != 0;
    if (!wasActive) {
        const TSize pixel = mvdragfeedback::UnitsPerPixel(dc);
        // Going past the distance in one direction is enough. With 26 units to a pixel, a drag of
        // 78 units does not start the band and one of 79 does. The normalized rectangle is used
        // because a page-ordered height is negative and would pass as small.
        if (startedInside_ == 0 ||
            (dragged.Width() <= StartDistance * pixel.cx && dragged.Height() <= StartDistance * pixel.cy)) {
            return;
        }
        bandActive_ = 1;
    }
    mvdragfeedback feedback(dc);
    const TRect bounds = PageOrdered(bounds_);
    TRect band = PageOrdered(TRect(anchor_, point));
    // The larger y is the top, so the top is limited from above and the bottom from below. With
    // bounds from x 0 to 800, a drag from 100 to 950 gives a band from 100 to 800.
    band.left = std::max(band.left, bounds.left);
    band.right = std::min(band.right, bounds.right);
    band.top = std::min(band.top, bounds.top);
    band.bottom = std::max(band.bottom, bounds.bottom);
    // Moves beyond the bounds can leave the clamped band as it was, and then nothing is redrawn.
    // The first band of a drag is not on the page yet, so it must go on.
    if (band == band_ && wasActive) {
        return;
    }
    if (wasActive) {
        feedback.DrawRectangle(band_);
    }
    band_ = band;
    feedback.DrawRectangle(band_);
}

void mvresizeablerectangle::ButtonUp(TDC& dc) {
    // A click that never became a drag skips this and keeps the empty band set by ButtonDown.
    if (bandActive_ != 0) {
        band_ = PageOrdered(band_);
        mvdragfeedback(dc).DrawRectangle(band_);
        mvdragfeedback::Finish(dc);
        // A straight horizontal drag has a width but no height, and counts as no box.
        if (band_.Width() == 0 || band_.Height() == 0) {
            band_.SetEmpty();
        }
        bandActive_ = 0;
    }
    startedInside_ = 0;
}

// Persistence
//
// Version 1: the mvobject part (word32 1), bounds and band (TRect), anchor (TPoint).

void mvresizeablerectangle::Streamer::Write(opstream& os) const {
    const mvresizeablerectangle& rectangle = *GetObject();
    WriteBaseObject<mvobject>(&rectangle, os);
    os << rectangle.bounds_ << rectangle.band_ << rectangle.anchor_;
}

int mvresizeablerectangle::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvresizeablerectangle& rectangle = *GetObject();
    if (ReadBaseObject<mvobject>(&rectangle, is) != PS_OK) {
        return is.result();
    }
    TRect bounds;
    TRect band;
    TPoint anchor;
    is >> bounds >> band >> anchor;
    // The values go through locals, so a stream that fails here leaves the rectangle's bounds,
    // band and anchor as they were.
    if (is.good()) {
        rectangle.bounds_ = bounds;
        rectangle.band_ = band;
        rectangle.anchor_ = anchor;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvresizeablerectangle);
