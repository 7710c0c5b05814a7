// The image surfaces of top-level windows: one 24-bit surface the size of
// the whole window, shared by the window and all its descendants. The
// surface lives as long as the window and keeps its pixels (top-left
// aligned) when the window is resized. Changed areas are collected and
// handed to the display back end before the message loop waits or looks
// for input, each top-level window's once none of its windows waits for
// its paint any more: a frame reaches the screen whole.
#pragma once

#include "platform/win/windef.h"

class mvwindowrecord;
typedef struct _cairo_surface cairo_surface_t;

class mvwindowsurface {
public:
    static void Create(mvwindowrecord& topLevel);
    static void Resize(mvwindowrecord& topLevel);
    static void Destroy(mvwindowrecord& topLevel);
    // The surface of the top-level window above a window (null when none).
    static cairo_surface_t* Of(HWND window);
    static void MarkChanged(HWND topLevel, const RECT& surfaceArea);
    static void PresentChanged();
    // Paints what the window's top-level window has to paint and has the
    // display show it before returning: for a window shown before the
    // program's loop first turns, which would otherwise show nothing of its
    // own until then.
    static void ShowNow(HWND window);
};
