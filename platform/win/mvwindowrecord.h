// One window of the process: its class, procedure, place in the window
// tree, styles, geometry, text, window words, pending painting and, for a
// top-level window, the image surface its whole tree paints into. The
// records live in a handle table; every API function reaches them by
// handle, so a destroyed window's handle is simply refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/mvhandletable.h"
#include "platform/win/mvregiondata.h"
#include "platform/win/winuser.h"

class mvwindowclass;
typedef struct _cairo_surface cairo_surface_t;

class mvwindowrecord {
public:
    HWND handle = nullptr;
    mvwindowclass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    // The parent of a child window; null for a top-level window.
    HWND parent = nullptr;
    // The owner of a top-level window (dialogs are owned by their page).
    HWND owner = nullptr;
    // Child windows from the top of the z-order down.
    std::vector<HWND> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    // Window and client rectangles, both in the parent's client coordinates
    // (screen coordinates for a top-level window).
    RECT window;
    RECT client;
    std::u16string text;
    // The icons given by WM_SETICON; the window does not own them.
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extraBytes;
    // The window's shape (SetWindowRgn) in whole-window coordinates: it
    // paints and takes the mouse only inside it. None: the whole rectangle.
    std::optional<mvregiondata> shape;

    // Pending painting: the update region in client coordinates and what
    // BeginPaint must do before the client is painted.
    mvregiondata update;
    bool eraseNeeded = false;
    bool frameNeeded = false;
    bool internalPaint = false;

    HDC ownDC = nullptr;
    bool destroying = false;
    // The image the top-level window and all its descendants paint into.
    cairo_surface_t* surface = nullptr;

    ~mvwindowrecord();

    static mvhandletable<HWND, mvwindowrecord>& Table();
    static mvwindowrecord* Find(HWND window);
    // Top-level windows from the top of the z-order down.
    static std::vector<HWND>& TopLevels();
    // Counts every change of geometry, visibility, order or tree, so that
    // device contexts know when to recompute what they may paint.
    static unsigned long GeometryGeneration();
    static void GeometryChanged();

    bool IsChildWindow() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
    bool IsVisibleItself() const { return (style & WS_VISIBLE) != 0; }
    // Visible itself and every ancestor visible.
    bool IsShownOnScreen() const;
    // Visible itself and every ancestor below the given one visible (the
    // ancestor itself need not be).
    bool IsShownWithin(HWND ancestor) const;
    bool NeedsPaint() const { return !update.IsEmpty() || frameNeeded || internalPaint; }
    mvwindowrecord* ParentRecord() const;
    mvwindowrecord* TopLevelRecord();
    // Where the window goes when it comes to the top of its siblings: a
    // top-level window that is not WS_EX_TOPMOST stays under those that are.
    size_t TopIndex();
    std::vector<HWND>& Siblings();

    POINT ClientOriginOnScreen() const;
    POINT WindowOriginOnScreen() const;
    // Origins relative to the top-level window's surface.
    POINT ClientOriginInSurface();
    POINT WindowOriginInSurface();
    RECT ClientRectLocal() const { return {0, 0, client.right - client.left, client.bottom - client.top}; }
    RECT WindowRectLocal() const { return {0, 0, window.right - window.left, window.bottom - window.top}; }
    // Whether a point in whole-window coordinates lies inside the window's shape.
    bool ShapeContains(POINT windowPoint) const;
    // The pixels the window covers, in its parent's client coordinates.
    mvregiondata AreaInParent() const;

    // The pixels a device context of this window may touch, in its device
    // coordinates (client or whole-window origin): the area clipped by every
    // ancestor's client area, without the windows above it that clip
    // siblings and, when asked, without its visible children. Within an
    // ancestor: only what lies inside that ancestor's tree clips (the
    // ancestor's own window is whole; its parent, the windows over it and
    // the top-level window's edge do not count).
    mvregiondata VisibleRegion(bool wholeWindow, bool clipChildren, HWND within = nullptr);

    // Takes the window out of its parent's (or the top-level) list.
    void Unlink();
    // Invalidates the area the window covered in its parent's client (after it moved or hid).
    void ExposeInParent(const RECT& windowRect) const;
    // Invalidates the whole window, frame and children included.
    static void InvalidateWhole(HWND window);
    // Asks the window (WM_NCCALCSIZE) for its client rectangle within its window rectangle.
    static void ComputeClientRect(HWND window);

    // The deepest visible and enabled window under a screen point, the one
    // the mouse talks to (disabled child windows let their parent answer);
    // within a shown top-level window, when one is given (the window the
    // desktop shows there, whatever the window layer's z-order says),
    // unless a topmost window lies there.
    static HWND InputTargetAt(POINT screen, HWND within = nullptr);

    // The frame thickness its styles give, as insets of the window rectangle.
    static RECT FrameInsets(DWORD style, DWORD exStyle);
};
