// One scroll bar as the scroll bar control and the window scroll bars of the
// controls share it: range, page and position with the platform's clamping,
// the layout in a rectangle (an arrow at each end, a thumb sized by the page
// between them), painting, hit testing, and the tracking of a press (arrows
// and page areas repeat while held, the thumb is dragged). The owner sends
// the scroll codes that the tracking returns.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/win/commctrl.h"

enum class mvscrollpart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

// A scroll code and the position that goes with it (thumb codes only).
using mvscrollcode = std::pair<WORD, int>;

class mvscrollbarmodel {
public:
    bool vertical = true;
    int minimum = 0;
    int maximum = 0;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    bool enabled = true;

    // SetScrollInfo: takes the fields the mask names, keeps the page within
    // the range and the position within what the page allows; returns the position.
    int SetInfo(const SCROLLINFO& info);
    void GetInfo(SCROLLINFO& info) const;
    // The largest position the page leaves.
    int LastPosition() const;
    // Whether the thumb has room to move (an enabled bar with a range beyond the page).
    bool CanScroll() const;

    mvscrollpart HitTest(const RECT& area, POINT point) const;
    void Paint(HDC dc, const RECT& area) const;

    bool Tracking() const { return pressed_ != mvscrollpart::None; }
    mvscrollpart PressedPart() const { return pressed_; }
    // A button press at the point: starts tracking the part under it and
    // returns the code to send at once (none for the thumb or a dead spot).
    std::optional<mvscrollcode> Press(const RECT& area, POINT point);
    // The mouse moved while tracking: the new thumb position to report
    // (SB_THUMBTRACK) when dragging moved it.
    std::optional<mvscrollcode> Drag(const RECT& area, POINT point);
    // The repeat timer fired: the code to send again while the pressed arrow
    // or page area is still under the mouse (a page area stops once the thumb reaches the mouse).
    std::optional<mvscrollcode> Repeat(const RECT& area, POINT point) const;
    // The button went up: SB_THUMBPOSITION after a drag, then SB_ENDSCROLL.
    std::vector<mvscrollcode> Release();
    // Tracking ends without codes (capture lost).
    void Cancel();

private:
    struct mvscrolllayout {
        RECT back;
        RECT forward;
        RECT track;
        RECT thumb;
        bool hasThumb = false;
    };
    mvscrolllayout Layout(const RECT& area, int shownPosition) const;
    int Along(POINT point) const { return vertical ? point.y : point.x; }
    int PositionForThumbStart(const mvscrolllayout& layout, int thumbStart) const;
    static WORD CodeFor(mvscrollpart part);

    mvscrollpart pressed_ = mvscrollpart::None;
    // Distance from the thumb's start to the point that grabbed it.
    int grabOffset_ = 0;
};
