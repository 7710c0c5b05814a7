/*
 * Drives a track bar through its messages and stores only the tick gap, the snap flag and the
 * thumb bitmap here; range and position are asked of the control each time. Positions set by the
 * program and those left by the user go through the same rounding to a tick.
 */
#include "platform/owl/TSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/owl/TModule.h"
#include "platform/win/mvtrackbarthumb.h"
#include "platform/win/resource.h"
#include "platform/win/wingdi.h"

TSlider::TSlider(TWindow* parent, int id, int x, int y, int width, int height, DWORD orientation,
                 TModule* module, TResId thumbResId)
    : TScrollBar(parent, id, x, y, width, height, orientation == TBS_HORZ, module), thumbResId_(thumbResId) {
    // Scroll bar style bits mean other things to a track bar, so they are cleared before its own
    // are set.
    Attr.Style = (Attr.Style & ~(SBS_HORZ | SBS_VERT)) | WS_TABSTOP | TBS_AUTOTICKS | orientation;
}

TSlider::TSlider(TWindow* parent, int resourceId, TModule* module) : TScrollBar(parent, resourceId, module) {}

TSlider::~TSlider() {
    if (thumb_ != nullptr) {
        // The track bar must let go of the bitmap before it is deleted, or it would be left with a
        // dead handle.
        if (GetHandle() != nullptr) {
            SendMessage(MVTBM_SETTHUMBBITMAP, 0, 0);
        }
        DeleteObject(thumb_);
    }
}

void TSlider::SetupWindow() {
    TScrollBar::SetupWindow();
    if (!thumbResId_.IsNull() && thumb_ == nullptr) {
        const TModule* module = GetModule();
        thumb_ = LoadBitmapW(module != nullptr ? module->GetHandle() : nullptr, thumbResId_);
        SendMessage(MVTBM_SETTHUMBBITMAP, 0, reinterpret_cast<LPARAM>(thumb_));
    }
}

void TSlider::GetRange(int& minimum, int& maximum) const {
    minimum = static_cast<int>(SendMessage(TBM_GETRANGEMIN));
    maximum = static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

void TSlider::SetRange(int minimum, int maximum, bool redraw) {
    // Only the second message may redraw, so the bar is not drawn with one new end and one old.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw ? TRUE : FALSE, maximum);
}

int TSlider::GetPosition() const {
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

void TSlider::SetPosition(int position, bool redraw) {
    SendMessage(TBM_SETPOS, redraw ? TRUE : FALSE, snap_ ? SnapPosition(position) : position);
}

void TSlider::SetRuler(int tickGap, bool snap) {
    // A gap of at least 1 keeps SnapPosition from dividing by zero.
    tickGap_ = std::max(tickGap, 1);
    snap_ = snap;
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(tickGap_));
    if (snap_) {
        // Setting the current position again rounds it to the new ticks.
        SetPosition(GetPosition());
    }
}

int TSlider::SnapPosition(int position) const {
    int minimum = 0;
    int maximum = 0;
    GetRange(minimum, maximum);
    // With a range of 5 to 32 and a gap of 10, position 18 is 1.3 gaps, rounds to 1 and gives 15;
    // position 31 rounds to 3 gaps, and 35 is clamped to 32, which is not itself a tick.
    const double ticks = std::round(static_cast<double>(position - minimum) / tickGap_);
    // std::clamp needs ordered bounds, so a maximum below the minimum counts as the minimum.
    return std::clamp(minimum + static_cast<int>(ticks) * tickGap_, minimum, std::max(minimum, maximum));
}

bool TSlider::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_HSCROLL && message != WM_VSCROLL) {
        return TScrollBar::HandleReflected(message, wParam, lParam, result);
    }
    // The track bar has moved itself; only the snap is ours.
    if (snap_) {
        const int position = GetPosition();
        const int snapped = SnapPosition(position);
        if (snapped != position) {
            SendMessage(TBM_SETPOS, TRUE, snapped);
        }
    }
    return false;
}
