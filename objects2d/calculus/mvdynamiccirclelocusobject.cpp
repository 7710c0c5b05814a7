/*
 * Keeps one circle for each value a driving point takes, and draws and hit-tests the family. The
 * sweep in mvdynamiclocusobject moves the point and calls RecordStep, which copies the traced
 * circle's centre and radius into a record. Draw lets the base class advance the plotting
 * progress, then outlines the records reached so far, through GDI+ in smooth mode and through GDI
 * otherwise. HitTest measures against the same records in world units.
 */
#include "objects2d/calculus/mvdynamiccirclelocusobject.h"

#include <cmath>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

REGISTER_OBJECT_TYPE(mvdynamiccirclelocusobject, mvdynamiccirclelocusobject::TypeId);

namespace {

// Device pixels that a hit reaches from a circumference.
constexpr double CircleLocusHitPixels = 5.0;

} // namespace

// Overridden operations

// Each circle drawn so far as an outline, in every drawing mode.
void mvdynamiccirclelocusobject::Draw(TDC* dc, int mode, int drawMode) {
    // The base step moves the drawn index on, so it must come before LastDrawnRecord is asked; it
    // runs even when there is no device context to draw on.
    mvdynamiclocusobject::Draw(dc, mode, drawMode);
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    const int32_t last = LastDrawnRecord();
    // Centre (2, 3) with radius 1 gives x from 1 to 3 and y from 4 at the top to 2 at the bottom.
    // With different scales on the two axes the box is not square and the circle shows as an
    // ellipse.
    const auto boxOf = [this](const mvcircledefinition& c) {
        return TRect(grid_->WorldToPixelX(c.centreX - c.radius), grid_->WorldToPixelY(c.centreY + c.radius),
                     grid_->WorldToPixelX(c.centreX + c.radius), grid_->WorldToPixelY(c.centreY - c.radius));
    };
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const COLORREF colour = RecordColour();
    const int width = RecordPenWidth();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color penColour;
        penColour.SetFromCOLORREF(colour);
        Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        for (int32_t i = 0; i <= last; ++i) {
            // DrawEllipse takes a corner with a width and a height, so the edges are put in order
            // first.
            const TRect box = boxOf(*records_[static_cast<size_t>(i)]).Normalized();
            graphics.DrawEllipse(&pen, box.left, box.top, box.Width(), box.Height());
        }
    } else {
        const TPen pen(TColor(colour), width);
        dc->SelectObject(pen);
        // Ellipse fills its inside with the selected brush; the null brush leaves only the
        // outline.
        dc->SelectStockObject(NULL_BRUSH);
        const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
        const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
        for (int32_t i = 0; i <= last; ++i) {
            dc->Ellipse(boxOf(*records_[static_cast<size_t>(i)]));
        }
        if (exclusive) {
            dc->SetROP2(previous);
        }
        dc->RestoreBrush();
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

// Near a circumference in world units: inside a circle is no hit.
int mvdynamiccirclelocusobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double x = grid_->PixelToWorldX(point->x);
    const double y = grid_->PixelToWorldY(point->y);
    // The two axes may differ in scale, so their reaches are averaged: pixels of 0.02 by 0.04
    // world units give (0.2 + 0.1) / 2 = 0.15.
    const double reach = (CircleLocusHitPixels * std::fabs(grid_->GetYPixelWorld()) +
                          CircleLocusHitPixels * std::fabs(grid_->GetXPixelWorld())) /
                         2.0;
    const size_t used = UsedCount();
    for (size_t i = 0; i < used; ++i) {
        const mvcircledefinition& circle = *records_[i];
        // For radius 2 about the origin and a reach of 0.15, the point (0, 2.1) is 0.1 off and
        // hits, while the centre is 2 off and does not.
        if (std::fabs(std::hypot(x - circle.centreX, y - circle.centreY) - circle.radius) <= reach) {
            return 1;
        }
    }
    return 0;
}

// Runs after the driving point has moved, so the traced circle already has its shape for this
// value. The result is 1 in either case, and the sweep does not look at it.
int mvdynamiccirclelocusobject::RecordStep(int index) {
    mvpoint centre;
    double radius = 0.0;
    mvcircledefinition* record = RecordAt(index);
    if (record != nullptr && traced_ != nullptr && traced_->GetCircle(&centre, &radius) != 0) {
        record->Set(centre.x, centre.y, radius, 0.0);
    }
    return 1;
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record.

void mvdynamiccirclelocusobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamiccirclelocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamiccirclelocusobject);
