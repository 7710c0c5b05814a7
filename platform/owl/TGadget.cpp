/*
 * Supplies the default behaviour of a gadget: it asks for room for its border only, draws that
 * border and ignores the mouse and command enabling. Derived gadgets override these hooks, which
 * the owning window calls.
 */
#include "platform/owl/TGadget.h"

#include "platform/owl/TDC.h"
#include "platform/owl/TGadgetWindow.h"
#include "platform/win/commctrl.h"

TGadget::TGadget(int id, TBorderStyle borderStyle) : id_(id), borderStyle_(borderStyle) {}

void TGadget::SetEnabled(bool enabled) {
    // Setting the same state again causes no redraw, so repeated updates don't flicker.
    if (enabled != enabled_) {
        enabled_ = enabled;
        Invalidate();
    }
}

void TGadget::GetDesiredSize(TSize& size) {
    size = TSize(2 * BorderWidth(), 2 * BorderWidth());
}

void TGadget::Paint(TDC& dc) {
    PaintBorder(dc);
}

void TGadget::LButtonDown(UINT, const TPoint&) {}

void TGadget::LButtonUp(UINT, const TPoint&) {}

void TGadget::CommandEnable() {}

void TGadget::Invalidate() {
    // A gadget not yet inserted or laid out has nothing on screen to redraw.
    if (window_ != nullptr && window_->IsWindow() && !bounds_.IsEmpty()) {
        window_->InvalidateRect(bounds_, true);
    }
}

int TGadget::BorderWidth() const {
    return borderStyle_ == None ? 0 : 1;
}

void TGadget::PaintBorder(TDC& dc) {
    if (borderStyle_ == None || bounds_.IsEmpty()) {
        return;
    }
    // DrawEdge takes a writable rectangle, so it gets a copy of the bounds.
    TRect edge = bounds_;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

TSeparatorGadget::TSeparatorGadget(int size) : size_(size) {}

void TSeparatorGadget::GetDesiredSize(TSize& size) {
    // Zero height keeps the separator from influencing the row's height.
    size = TSize(size_, 0);
}
