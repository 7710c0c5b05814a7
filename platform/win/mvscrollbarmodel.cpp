/*
 * Turns a range, a page and a position into pixels, and mouse points back into positions and
 * scroll codes. Layout is the common ground: painting, hit testing and dragging work from its
 * rectangles. A press sets pressed_, which Drag, Repeat and Release read until Release or Cancel
 * clears it. The tracking changes trackPosition but not position; the owner has to answer the
 * codes through SetInfo for a new position to stay.
 */
#include "platform/win/mvscrollbarmodel.h"

#include <algorithm>

#include "platform/win/ctlshared.h"

namespace {

constexpr int MinimumThumb = 8;

int Start(const RECT& r, bool vertical) {
    return vertical ? r.top : r.left;
}
int End(const RECT& r, bool vertical) {
    return vertical ? r.bottom : r.right;
}

// A rectangle across the bar from `from` to `to` along it.
RECT Span(const RECT& area, bool vertical, int from, int to) {
    return vertical ? RECT{area.left, from, area.right, to} : RECT{from, area.top, to, area.bottom};
}

bool Inside(const RECT& r, POINT p) {
    return PtInRect(&r, p) != FALSE;
}

} // namespace

int mvscrollbarmodel::SetInfo(const SCROLLINFO& info) {
    if ((info.fMask & SIF_RANGE) != 0) {
        minimum = info.nMin;
        maximum = std::max(info.nMin, info.nMax);
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        page = info.nPage;
    }
    // The page never exceeds the whole range (maximum - minimum + 1).
    auto span = static_cast<long long>(maximum) - minimum + 1;
    // Done on every call, since a new range alone can make the old page too large. The result is
    // never above page, so it fits a UINT.
    page = static_cast<UINT>(std::min<long long>(page, span));
    if ((info.fMask & SIF_POS) != 0) {
        position = info.nPos;
    }
    // Comes last because it needs the new range and page: with 0 to 99 and a page of 10 the last
    // position is 90, so 95 becomes 90.
    position = std::clamp(position, minimum, LastPosition());
    if (!Tracking()) {
        trackPosition = position;
    }
    return position;
}

void mvscrollbarmodel::GetInfo(SCROLLINFO& info) const {
    if ((info.fMask & SIF_RANGE) != 0) {
        info.nMin = minimum;
        info.nMax = maximum;
    }
    if ((info.fMask & SIF_PAGE) != 0) {
        info.nPage = page;
    }
    if ((info.fMask & SIF_POS) != 0) {
        info.nPos = position;
    }
    if ((info.fMask & SIF_TRACKPOS) != 0) {
        info.nTrackPos = trackPosition;
    }
}

int mvscrollbarmodel::LastPosition() const {
    long long last =
        static_cast<long long>(maximum) - std::max<long long>(static_cast<long long>(page) - 1, 0);
    return static_cast<int>(std::max<long long>(last, minimum));
}

bool mvscrollbarmodel::CanScroll() const {
    return enabled && LastPosition() > minimum;
}

mvscrollbarmodel::mvscrolllayout mvscrollbarmodel::Layout(const RECT& area, int shownPosition) const {
    mvscrolllayout layout;
    int start = Start(area, vertical);
    int end = End(area, vertical);
    int thickness = vertical ? area.right - area.left : area.bottom - area.top;
    // On a short bar the arrows share the length: a bar 16 thick and 20 long gets arrows of 10 and
    // no track.
    int arrow = std::max(0, std::min(thickness, (end - start) / 2));
    layout.back = Span(area, vertical, start, start + arrow);
    layout.forward = Span(area, vertical, end - arrow, end);
    layout.track = Span(area, vertical, start + arrow, end - arrow);
    int trackLength = end - start - 2 * arrow;
    // On this return thumb stays unset and hasThumb false. The length test also keeps the clamp of
    // the thumb below valid, as its lower bound must not pass its upper one. CanScroll makes span
    // greater than zero for the division.
    if (!CanScroll() || trackLength < MinimumThumb) {
        return layout;
    }
    long long range = static_cast<long long>(maximum) - minimum + 1;
    // For a track of 100, a range of 0 to 99 and a page of 10, the thumb is 100 * 10 / 100 = 10
    // long. Room and span are then both 90, so position 45 puts it 45 into the track.
    int thumb = page == 0 ? thickness : static_cast<int>(trackLength * static_cast<long long>(page) / range);
    thumb = std::clamp(thumb, MinimumThumb, trackLength);
    long long span = static_cast<long long>(LastPosition()) - minimum;
    int room = trackLength - thumb;
    int offset = static_cast<int>((static_cast<long long>(shownPosition) - minimum) * room / span);
    int thumbStart = start + arrow + std::clamp(offset, 0, room);
    layout.thumb = Span(area, vertical, thumbStart, thumbStart + thumb);
    layout.hasThumb = true;
    return layout;
}

// The inverse of Layout's offset, rounded to the nearest position: with minimum 0, room 80 and
// span 10, a thumb 20 into the track gives (200 + 40) / 80 = 3.
int mvscrollbarmodel::PositionForThumbStart(const mvscrolllayout& layout, int thumbStart) const {
    int trackStart = Start(layout.track, vertical);
    int room = (End(layout.track, vertical) - trackStart) -
               (End(layout.thumb, vertical) - Start(layout.thumb, vertical));
    if (room <= 0) {
        return minimum;
    }
    long long span = static_cast<long long>(LastPosition()) - minimum;
    long long offset = std::clamp(thumbStart - trackStart, 0, room);
    return static_cast<int>(minimum + (offset * span + room / 2) / room);
}

mvscrollpart mvscrollbarmodel::HitTest(const RECT& area, POINT point) const {
    if (!CanScroll() || !Inside(area, point)) {
        return mvscrollpart::None;
    }
    mvscrolllayout layout = Layout(area, position);
    // PtInRect leaves out the right and bottom edges, so neighbouring parts never claim the same
    // point.
    if (Inside(layout.back, point)) {
        return mvscrollpart::LineBack;
    }
    if (Inside(layout.forward, point)) {
        return mvscrollpart::LineForward;
    }
    if (!layout.hasThumb || !Inside(layout.track, point)) {
        return mvscrollpart::None;
    }
    if (Inside(layout.thumb, point)) {
        return mvscrollpart::Thumb;
    }
    return Along(point) < Start(layout.thumb, vertical) ? mvscrollpart::PageBack : mvscrollpart::PageForward;
}

void mvscrollbarmodel::Paint(HDC dc, const RECT& area) const {
    // A dragged thumb is drawn where the mouse has it, even if the owner has not taken over the
    // position yet.
    int shown = pressed_ == mvscrollpart::Thumb ? trackPosition : position;
    mvscrolllayout layout = Layout(area, shown);
    bool active = CanScroll();
    mvDrawArrowButton(dc, layout.back, vertical ? mvarrow::Up : mvarrow::Left,
                      pressed_ == mvscrollpart::LineBack, active);
    mvDrawArrowButton(dc, layout.forward, vertical ? mvarrow::Down : mvarrow::Right,
                      pressed_ == mvscrollpart::LineForward, active);
    mvFillSolid(dc, layout.track, GetSysColor(COLOR_3DLIGHT));
    if (!layout.hasThumb) {
        return;
    }
    int thumbStart = Start(layout.thumb, vertical);
    int thumbEnd = End(layout.thumb, vertical);
    COLORREF pressedPage = GetSysColor(COLOR_BTNSHADOW);
    if (pressed_ == mvscrollpart::PageBack) {
        mvFillSolid(dc, Span(layout.track, vertical, Start(layout.track, vertical), thumbStart), pressedPage);
    } else if (pressed_ == mvscrollpart::PageForward) {
        mvFillSolid(dc, Span(layout.track, vertical, thumbEnd, End(layout.track, vertical)), pressedPage);
    }
    RECT thumb = layout.thumb;
    // The thumb stands one pixel off the sides of the bar.
    if (vertical) {
        InflateRect(&thumb, -1, 0);
    } else {
        InflateRect(&thumb, 0, -1);
    }
    mvFillSolid(dc, thumb, GetSysColor(pressed_ == mvscrollpart::Thumb ? COLOR_BTNSHADOW : COLOR_SCROLLBAR));
}

// The codes serve both directions, since SB_LINELEFT and the other horizontal names have the same
// values.
WORD mvscrollbarmodel::CodeFor(mvscrollpart part) {
    switch (part) {
    case mvscrollpart::LineBack:
        return SB_LINEUP;
    case mvscrollpart::PageBack:
        return SB_PAGEUP;
    case mvscrollpart::PageForward:
        return SB_PAGEDOWN;
    case mvscrollpart::LineForward:
        return SB_LINEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

std::optional<mvscrollcode> mvscrollbarmodel::Press(const RECT& area, POINT point) {
    mvscrollpart part = HitTest(area, point);
    if (part == mvscrollpart::None) {
        return std::nullopt;
    }
    pressed_ = part;
    trackPosition = position;
    if (part == mvscrollpart::Thumb) {
        // Keeps the grabbed spot under the mouse: a thumb that starts at 61 and is grabbed at 65
        // gives 4, and Drag takes 4 off each point.
        grabOffset_ = Along(point) - Start(Layout(area, position).thumb, vertical);
        return std::nullopt;
    }
    return mvscrollcode{CodeFor(part), 0};
}

std::optional<mvscrollcode> mvscrollbarmodel::Drag(const RECT& area, POINT point) {
    if (pressed_ != mvscrollpart::Thumb) {
        return std::nullopt;
    }
    int moved = PositionForThumbStart(Layout(area, trackPosition), Along(point) - grabOffset_);
    if (moved == trackPosition) {
        return std::nullopt;
    }
    trackPosition = moved;
    return mvscrollcode{SB_THUMBTRACK, moved};
}

std::optional<mvscrollcode> mvscrollbarmodel::Repeat(const RECT& area, POINT point) const {
    if (pressed_ == mvscrollpart::None || pressed_ == mvscrollpart::Thumb) {
        return std::nullopt;
    }
    // pressed_ is kept, so repeating resumes when the mouse comes back.
    if (HitTest(area, point) != pressed_) {
        return std::nullopt;
    }
    return mvscrollcode{CodeFor(pressed_), 0};
}

std::vector<mvscrollcode> mvscrollbarmodel::Release() {
    std::vector<mvscrollcode> codes;
    if (pressed_ == mvscrollpart::None) {
        return codes;
    }
    if (pressed_ == mvscrollpart::Thumb) {
        codes.push_back({SB_THUMBPOSITION, trackPosition});
    }
    codes.push_back({SB_ENDSCROLL, 0});
    // Clearing it ends the tracking, so the owner's next SetInfo also updates trackPosition.
    pressed_ = mvscrollpart::None;
    return codes;
}

// Drops the dragged position, so the thumb is drawn at position again.
void mvscrollbarmodel::Cancel() {
    pressed_ = mvscrollpart::None;
    trackPosition = position;
}
