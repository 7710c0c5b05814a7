/*
 * Passes a page's layout, painting and key presses on to its single 3D view, whose angles and eye
 * distance are changed by keys and take effect through UpdateView.
 */
#include "scene3d/mv3dgraphaxis.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winkeys.h"

// Operations

void mv3dgraphaxis::Layout(TDC& dc, const TRect& rect) {
    grid.SetPlotRect(dc, rect);
    // Must follow SetPlotRect: SetRanges ends by refreshing the view, and that is what brings the
    // new rectangle into the screen scale and centre.
    grid.SetRanges(-PageRange, -PageRange, -PageRange, PageRange, PageRange, PageRange);
}

void mv3dgraphaxis::Draw(TDC& dc) {
    grid.Draw(dc);
}

int mv3dgraphaxis::HandleKey(TWindow* page, unsigned key) {
    struct TKeyStep {
        unsigned key;
        double mv3dgrid::*setting;
        double step;
    };
    // Each row ties a key to the view member it changes and the signed step, so a new key needs
    // only a new row.
    static constexpr TKeyStep Steps[] = {
        {VK_LEFT, &mv3dgrid::azimuth, -KeyTurn},    {VK_RIGHT, &mv3dgrid::azimuth, KeyTurn},
        {VK_UP, &mv3dgrid::elevation, -KeyTurn},    {VK_DOWN, &mv3dgrid::elevation, KeyTurn},
        {VK_ADD, &mv3dgrid::eyeDistance, -KeyStep}, {VK_SUBTRACT, &mv3dgrid::eyeDistance, KeyStep},
    };
    for (const TKeyStep& step : Steps) {
        if (step.key == key) {
            grid.*step.setting += step.step;
            // Recomputes the sines and scales, and raises an eye distance that was stepped below
            // the nearest allowed one.
            grid.UpdateView();
            if (page != nullptr) {
                page->Invalidate(true);
            }
            break;
        }
    }
    return 0;
}

// Persistence
//
// Record, version 1: the mvobject part (word32 1) and nothing else; the
// view is not stored.

void mv3dgraphaxis::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mv3dgraphaxis::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mv3dgraphaxis);
