/*
 * Gathers points into a run and draws it as one polyline, through GDI+ in smooth mode and with a
 * GDI pen otherwise. The constructor settles the path, and the presence of graphics_ and
 * smoothPen_ then steers the other methods. SetBroken changes the pen without drawing, so EndRun
 * must come first or the waiting points take the new style.
 */
#include "curves2d/mvrunpainter.h"

#include "curves2d/mvsampledcurve.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Logical units of a pen of the draw options' width (millimetres).
double PenWidth(const mvaxisobject& object) {
    return object.GetDrawOptions().lineThickness * 100.0;
}

} // namespace

mvrunpainter::mvrunpainter(TDC& dc, const mvexpression& branch, int penFlags)
    : mvrunpainter(dc, branch, penFlags, mvsampledcurve::DrawsExclusive(branch)) {}

mvrunpainter::mvrunpainter(TDC& dc, const mvaxisobject& branch, int penFlags, bool exclusive)
    : dc_(dc), object_(branch), penFlags_(penFlags), exclusive_(exclusive) {
    if (branch.GetDrawOptions().drawingMode != mvsampledcurve::SmoothMode) {
        MakeGdiPen(false);
        return;
    }
    graphics_.emplace(dc.GetHDC());
    ScaleForPrinterDC(*graphics_, dc);
    graphics_->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Color opaque;
    opaque.SetFromCOLORREF(mvsampledcurve::CurveColour(branch));
    smoothPen_.emplace(opaque, static_cast<Gdiplus::REAL>(PenWidth(branch)));
    // Must follow the making of smoothPen_, since SetBroken takes the GDI path while there is
    // none.
    SetBroken(false);
}

void mvrunpainter::Add(int32_t x, int32_t y) {
    if (graphics_) {
        smoothRun_.emplace_back(x, y);
    } else {
        run_.emplace_back(x, y);
    }
}

void mvrunpainter::EndRun() {
    // Add fills only one of the two buffers, so at most one of these draws. A run of a single
    // point has no line and is dropped.
    if (smoothRun_.size() >= 2) {
        graphics_->DrawLines(&*smoothPen_, smoothRun_.data(), static_cast<INT>(smoothRun_.size()));
    }
    if (run_.size() >= 2) {
        dc_.Polyline(run_.data(), static_cast<int>(run_.size()));
    }
    smoothRun_.clear();
    run_.clear();
}

void mvrunpainter::SetBroken(bool broken) {
    if (!smoothPen_) {
        MakeGdiPen(broken);
    } else if (broken) {
        smoothPen_->SetDashStyle(Gdiplus::DashStyleDash);
    } else if ((penFlags_ & PEN_LINE_STYLE) != 0) {
        SetGdiplusPenLineStyle(*smoothPen_, object_.GetDrawOptions().dashStyle);
    } else {
        smoothPen_->SetDashStyle(Gdiplus::DashStyleSolid);
    }
}

// The former pen goes (putting the context back) before the new one comes.
// A broken pen has flat ends: round ends would close the gaps between dots.
void mvrunpainter::MakeGdiPen(bool broken) {
    const double width = object_.GetDrawOptions().lineThickness;
    // A width of exactly ThinPixels still counts as thin; only a greater one rules out the
    // cosmetic pen.
    const bool cosmetic = (penFlags_ & PEN_THIN_COSMETIC) != 0 && !(width / PixelMillimetres > ThinPixels);
    pen_.reset();
    pen_.emplace(dc_, mvsampledcurve::CurveColour(object_), PenWidth(object_),
                 broken ? PS_ENDCAP_FLAT | PS_JOIN_BEVEL | PS_DOT
                        : PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID,
                 exclusive_, cosmetic);
}
