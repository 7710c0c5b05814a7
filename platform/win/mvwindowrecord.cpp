/*
 * Works out where a window lies, whether it shows and which of its pixels may be painted. Records
 * refer to each other by handle and are looked up through the shared table, and most answers come
 * from climbing ParentRecord up to the top-level window. Rectangles are kept in the parent's
 * client coordinates, and clipping is done in those of the top-level window's surface.
 */
#include "platform/win/mvwindowrecord.h"

#include <algorithm>
#include <cairo.h>

namespace {

constexpr uintptr_t FirstWindowHandle = 0x00010000;

unsigned long geometryGeneration = 1;

// Frame thickness of each style that draws one, summed by FrameInsets.
struct mvframestyle {
    DWORD style;
    DWORD exStyle;
    int thickness;
};
// Each row fills one of the two style fields; the 0 in the other tells FrameInsets not to test it.
constexpr mvframestyle FrameStyles[] = {
    {WS_BORDER, 0, 1},           {WS_DLGFRAME, 0, 2},      {WS_THICKFRAME, 0, 3},
    {0, WS_EX_DLGMODALFRAME, 2}, {0, WS_EX_CLIENTEDGE, 2}, {0, WS_EX_STATICEDGE, 1},
};
constexpr int CaptionHeight = 23;

} // namespace

mvwindowrecord::~mvwindowrecord() {
    if (surface != nullptr) {
        cairo_surface_destroy(surface);
    }
}

mvhandletable<HWND, mvwindowrecord>& mvwindowrecord::Table() {
    static mvhandletable<HWND, mvwindowrecord> table(FirstWindowHandle);
    return table;
}

mvwindowrecord* mvwindowrecord::Find(HWND window) {
    return window == nullptr ? nullptr : Table().Find(window);
}

std::vector<HWND>& mvwindowrecord::TopLevels() {
    static std::vector<HWND> topLevels;
    return topLevels;
}

unsigned long mvwindowrecord::GeometryGeneration() {
    return geometryGeneration;
}

void mvwindowrecord::GeometryChanged() {
    ++geometryGeneration;
}

bool mvwindowrecord::IsShownOnScreen() const {
    for (const mvwindowrecord* w = this; w != nullptr; w = w->ParentRecord()) {
        if (!w->IsVisibleItself()) {
            return false;
        }
    }
    return true;
}

bool mvwindowrecord::IsShownWithin(HWND ancestor) const {
    // Asked about the ancestor itself, the loop ends at once and the answer is true. If the
    // ancestor is not above this window, the climb runs to the top-level window.
    for (const mvwindowrecord* w = this; w != nullptr && w->handle != ancestor; w = w->ParentRecord()) {
        if (!w->IsVisibleItself()) {
            return false;
        }
    }
    return true;
}

// Null ends every climb up the tree. An owner is not followed, so an owned dialog counts as the
// top of its own tree.
mvwindowrecord* mvwindowrecord::ParentRecord() const {
    return IsChildWindow() ? Find(parent) : nullptr;
}

mvwindowrecord* mvwindowrecord::TopLevelRecord() {
    mvwindowrecord* w = this;
    while (mvwindowrecord* up = w->ParentRecord()) {
        w = up;
    }
    return w;
}

std::vector<HWND>& mvwindowrecord::Siblings() {
    mvwindowrecord* up = ParentRecord();
    return up != nullptr ? up->children : TopLevels();
}

// Counts the topmost windows at the head of the list. With T1 and T2 topmost in T1, T2, A, B, the
// answer for B is 2: below T2 and above A. A child or topmost window goes to 0.
size_t mvwindowrecord::TopIndex() {
    if (IsChildWindow() || (exStyle & WS_EX_TOPMOST) != 0) {
        return 0;
    }
    const std::vector<HWND>& siblings = Siblings();
    size_t index = 0;
    while (index < siblings.size()) {
        const mvwindowrecord* sibling = Find(siblings[index]);
        if (siblings[index] == handle || sibling == nullptr || (sibling->exStyle & WS_EX_TOPMOST) == 0) {
            break;
        }
        ++index;
    }
    return index;
}

// Adds up the client offsets of the whole chain: a child whose client starts at 10 in a top-level
// client at screen 100 starts at 110.
POINT mvwindowrecord::ClientOriginOnScreen() const {
    const mvwindowrecord* up = ParentRecord();
    POINT base = up != nullptr ? up->ClientOriginOnScreen() : POINT{};
    return {base.x + client.left, base.y + client.top};
}

// The base is the parent's client origin, not its window origin, because the window rectangle is
// kept in the parent's client coordinates.
POINT mvwindowrecord::WindowOriginOnScreen() const {
    const mvwindowrecord* up = ParentRecord();
    POINT base = up != nullptr ? up->ClientOriginOnScreen() : POINT{};
    return {base.x + window.left, base.y + window.top};
}

// The surface starts at the top-level window's outer corner, so its frame counts: a window at
// (100, 100) with its client at (103, 126) gives (3, 26).
POINT mvwindowrecord::ClientOriginInSurface() {
    POINT screen = ClientOriginOnScreen();
    POINT top = TopLevelRecord()->WindowOriginOnScreen();
    return {screen.x - top.x, screen.y - top.y};
}

POINT mvwindowrecord::WindowOriginInSurface() {
    POINT screen = WindowOriginOnScreen();
    POINT top = TopLevelRecord()->WindowOriginOnScreen();
    return {screen.x - top.x, screen.y - top.y};
}

// Without a shape the answer is true for any point, even one outside the window's rectangle.
bool mvwindowrecord::ShapeContains(POINT windowPoint) const {
    return !shape || shape->Contains(windowPoint.x, windowPoint.y);
}

mvregiondata mvwindowrecord::AreaInParent() const {
    mvregiondata area(window);
    if (shape) {
        mvregiondata placed = *shape;
        placed.Translate(window.left, window.top);
        area.Intersect(placed);
    }
    return area;
}

// Starts from the whole asked area in surface coordinates, cuts away what may not be touched, and
// moves the rest to the window's own origin at the end. A hidden window gets an empty region.
mvregiondata mvwindowrecord::VisibleRegion(bool wholeWindow, bool clipChildren, HWND within) {
    if (within == nullptr ? !IsShownOnScreen() : !IsShownWithin(within)) {
        return {};
    }
    POINT origin = wholeWindow ? WindowOriginInSurface() : ClientOriginInSurface();
    RECT area = wholeWindow ? WindowRectLocal() : ClientRectLocal();
    mvregiondata region(mvOffsetRect(area, origin));
    // The window and every ancestor clip to their shapes.
    auto clipToShape = [&region](mvwindowrecord* w) {
        if (w->shape) {
            mvregiondata placed = *w->shape;
            POINT at = w->WindowOriginInSurface();
            placed.Translate(at.x, at.y);
            region.Intersect(placed);
        }
    };
    clipToShape(this);
    // Each turn clips to one parent's client area and shape, then goes up a level. At the given
    // ancestor it stops before that window's own parent and siblings can clip.
    for (mvwindowrecord* w = this; w->IsChildWindow() && w->handle != within;) {
        mvwindowrecord* up = w->ParentRecord();
        POINT upClient = up->ClientOriginInSurface();
        region.Intersect(mvOffsetRect(up->ClientRectLocal(), upClient));
        clipToShape(up);
        // The flag is tested anew at each level, so an ancestor's siblings also cut into this
        // window if that ancestor clips siblings. The children run from the top down, so those
        // before w lie over it and the walk ends at w.
        if ((w->style & WS_CLIPSIBLINGS) != 0) {
            for (HWND sibling : up->children) {
                if (sibling == w->handle) {
                    break;
                }
                mvwindowrecord* above = Find(sibling);
                if (above != nullptr && above->IsVisibleItself()) {
                    mvregiondata covered = above->AreaInParent();
                    covered.Translate(upClient.x, upClient.y);
                    region.Subtract(covered);
                }
            }
        }
        w = up;
    }
    if (within == nullptr) {
        region.Intersect(TopLevelRecord()->WindowRectLocal());
    }
    if (clipChildren) {
        // Child rectangles count from the client corner, so this origin is needed even when the
        // region is for the whole window.
        POINT clientOrigin = ClientOriginInSurface();
        for (HWND child : children) {
            mvwindowrecord* below = Find(child);
            if (below != nullptr && below->IsVisibleItself()) {
                // A child shows only within the client area: the frame around it stays the window's.
                mvregiondata covered = below->AreaInParent();
                covered.Intersect(ClientRectLocal());
                covered.Translate(clientOrigin.x, clientOrigin.y);
                region.Subtract(covered);
            }
        }
    }
    region.Translate(-origin.x, -origin.y);
    return region;
}

// The list is found from the current style and parent, so this must run before either changes, or
// the handle stays in the old list.
void mvwindowrecord::Unlink() {
    std::erase(Siblings(), handle);
}

void mvwindowrecord::ExposeInParent(const RECT& windowRect) const {
    if (IsChildWindow()) {
        RedrawWindow(parent, &windowRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void mvwindowrecord::InvalidateWhole(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void mvwindowrecord::ComputeClientRect(HWND window) {
    mvwindowrecord* record = Find(window);
    if (record == nullptr) {
        return;
    }
    RECT rect = record->window;
    // With wParam FALSE the message carries one rectangle: the window rectangle goes in and the
    // client rectangle comes back in the same coordinates.
    SendMessageW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    // The window's procedure may have destroyed the window during the message, so the old pointer
    // must not be used again.
    if ((record = Find(window)) != nullptr) {
        // A frame wider than its window would turn the rectangle inside out: a width of 4 with
        // insets of 3 gives left 3 and right 1, which becomes an empty width at 3.
        rect.right = std::max(rect.left, rect.right);
        rect.bottom = std::max(rect.top, rect.bottom);
        record->client = rect;
    }
}

// The thicknesses of all matching styles add up. WS_CAPTION alone gives 1 + 2 = 3 on each side and
// 3 + 23 = 26 at the top; with WS_THICKFRAME it is 6 and 29. A style of several bits counts only
// when all of them are set.
RECT mvwindowrecord::FrameInsets(DWORD style, DWORD exStyle) {
    int thickness = 0;
    for (const mvframestyle& frame : FrameStyles) {
        bool hasStyle = frame.style != 0 && (style & frame.style) == frame.style;
        bool hasExStyle = frame.exStyle != 0 && (exStyle & frame.exStyle) == frame.exStyle;
        if (hasStyle || hasExStyle) {
            thickness += frame.thickness;
        }
    }
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME; a caption replaces the dialog frame's top.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? CaptionHeight : 0;
    return {thickness, thickness + caption, thickness, thickness};
}
