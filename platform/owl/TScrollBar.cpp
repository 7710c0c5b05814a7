/*
 * Wraps a scroll bar control and moves its thumb when a scroll message is reflected to it.
 * HandleReflected picks a method by scroll code, and the moving ones end in SetPosition, which
 * keeps to the current range. Range and position live in the control, not in this object, so
 * without a window the getters give 0 and the setters change nothing.
 */
#include "platform/owl/TScrollBar.h"

#include <algorithm>
#include <iterator>

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int width, int height, bool isHScrollBar,
                       TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module) {
    // Takes the tab stop out of the style set so far; the resource constructor leaves the style
    // alone.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | (isHScrollBar ? SBS_HORZ : SBS_VERT);
    EnableTransfer();
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {
    EnableTransfer();
}

void TScrollBar::GetRange(int& minimum, int& maximum) const {
    minimum = maximum = 0;
    if (GetHandle() != nullptr) {
        GetScrollRange(GetHandle(), SB_CTL, &minimum, &maximum);
    }
}

void TScrollBar::SetRange(int minimum, int maximum, bool redraw) {
    if (GetHandle() != nullptr) {
        SetScrollRange(GetHandle(), SB_CTL, minimum, maximum, redraw ? TRUE : FALSE);
    }
}

int TScrollBar::GetPosition() const {
    return GetHandle() != nullptr ? GetScrollPos(GetHandle(), SB_CTL) : 0;
}

void TScrollBar::SetPosition(int position, bool redraw) {
    int minimum = 0;
    int maximum = 0;
    GetRange(minimum, maximum);
    // std::clamp requires its lower bound not to exceed the upper one, so a reversed range is put
    // in order first.
    position = std::clamp(position, std::min(minimum, maximum), std::max(minimum, maximum));
    if (GetHandle() != nullptr && position != GetPosition()) {
        SetScrollPos(GetHandle(), SB_CTL, position, redraw ? TRUE : FALSE);
    }
}

int TScrollBar::DeltaPos(int delta) {
    const int before = GetPosition();
    SetPosition(before + delta);
    // Returns the movement really made: at 95 in a range of 0 to 100, a delta of 10 gives 5.
    return GetPosition() - before;
}

void TScrollBar::SBTop() {
    int minimum = 0;
    int maximum = 0;
    GetRange(minimum, maximum);
    SetPosition(minimum);
}

void TScrollBar::SBBottom() {
    int minimum = 0;
    int maximum = 0;
    GetRange(minimum, maximum);
    SetPosition(maximum);
}

UINT TScrollBar::Transfer(void* buffer, TTransferDirection direction) {
    auto* data = static_cast<TScrollBarData*>(buffer);
    if (data != nullptr && direction == tdGetData) {
        int minimum = 0;
        int maximum = 0;
        GetRange(minimum, maximum);
        *data = {minimum, maximum, GetPosition()};
    } else if (data != nullptr && direction == tdSetData) {
        SetRange(data->LowValue, data->HighValue);
        // The range must be set first, because the position is clamped to the range in force: 50
        // would become 10 under an old range of 0 to 10.
        SetPosition(data->Position);
    }
    // The size is returned for every direction, even with a null buffer.
    return sizeof(TScrollBarData);
}

bool TScrollBar::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_HSCROLL && message != WM_VSCROLL) {
        return TControl::HandleReflected(message, wParam, lParam, result);
    }
    // Indexed by the scroll code, SB_LINEUP (0) to SB_ENDSCROLL (8).
    using Action = void (*)(TScrollBar & bar, int thumbPos);
    // The order of the entries must follow the numeric order of the SB_ codes.
    static constexpr Action Actions[] = {
        [](TScrollBar& bar, int) { bar.SBLineUp(); },
        [](TScrollBar& bar, int) { bar.SBLineDown(); },
        [](TScrollBar& bar, int) { bar.SBPageUp(); },
        [](TScrollBar& bar, int) { bar.SBPageDown(); },
        [](TScrollBar& bar, int thumbPos) { bar.SBThumbPosition(thumbPos); },
        [](TScrollBar& bar, int thumbPos) { bar.SBThumbTrack(thumbPos); },
        [](TScrollBar& bar, int) { bar.SBTop(); },
        [](TScrollBar& bar, int) { bar.SBBottom(); },
        [](TScrollBar& bar, int) { bar.SBEndScroll(); },
    };
    const WORD code = LOWORD(wParam);
    // Codes past the table's end move nothing.
    if (code < std::size(Actions)) {
        // The message carries the thumb position in 16 bits; the cast through SHORT keeps its
        // sign, so 0xFFFF becomes -1.
        Actions[code](*this, static_cast<int>(static_cast<SHORT>(HIWORD(wParam))));
    }
    return false;
}
