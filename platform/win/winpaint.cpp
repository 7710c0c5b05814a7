// Pending painting and window device contexts: update regions
// (InvalidateRect, ValidateRect, RedrawWindow), painting now
// (UpdateWindow), BeginPaint and EndPaint with WM_NCPAINT and
// WM_ERASEBKGND, GetDC, GetWindowDC and ReleaseDC, and printing a window
// into a memory context (PrintWindow). A window's children
// share in its invalidation unless it clips them (WS_CLIPCHILDREN) or the
// caller says otherwise (RDW_ALLCHILDREN, RDW_NOCHILDREN).
#include <optional>

#include "platform/win/mvdc.h"
#include "platform/win/mvgdiregion.h"
#include "platform/win/mvpaintredirect.h"
#include "platform/win/mvwindowclass.h"
#include "platform/win/mvwindowrecord.h"

namespace {

// RDW_ALLCHILDREN wins when both child flags are set. With neither, each window on the way down
// decides by its own WS_CLIPCHILDREN, since the recursion passes the flags on.
bool IncludesChildren(const mvwindowrecord& record, UINT flags) {
    if ((flags & RDW_ALLCHILDREN) != 0) {
        return true;
    }
    return (flags & RDW_NOCHILDREN) == 0 && (record.style & WS_CLIPCHILDREN) == 0;
}

// Applies RDW_INVALIDATE or RDW_VALIDATE to a window (area in client coordinates; none: all of it).
void Mark(HWND window, const std::optional<mvregiondata>& area, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    mvregiondata region = area ? *area : mvregiondata(record->ClientRectLocal());
    // Clipped to the client area, so the update region holds nothing outside it, and an area
    // wholly outside asks for no erase below.
    region.Intersect(record->ClientRectLocal());
    if ((flags & RDW_INVALIDATE) != 0) {
        record->update.Unite(region);
        record->eraseNeeded = record->eraseNeeded || ((flags & RDW_ERASE) != 0 && !region.IsEmpty());
        record->frameNeeded = record->frameNeeded || (flags & RDW_FRAME) != 0;
        record->internalPaint = record->internalPaint || (flags & RDW_INTERNALPAINT) != 0;
    }
    if ((flags & RDW_VALIDATE) != 0) {
        record->update.Subtract(region);
        // A partial validation keeps the erase pending for what is left of the region, unless
        // RDW_NOERASE drops it.
        if (record->update.IsEmpty() || (flags & RDW_NOERASE) != 0) {
            record->eraseNeeded = false;
        }
        if ((flags & RDW_NOFRAME) != 0) {
            record->frameNeeded = false;
        }
        if ((flags & RDW_NOINTERNALPAINT) != 0) {
            record->internalPaint = false;
        }
    }
    if (!IncludesChildren(*record, flags)) {
        return;
    }
    // Works on a copy of the list and looks each child up again, so a handle whose window is gone
    // is skipped.
    std::vector<HWND> children = record->children;
    for (HWND child : children) {
        mvwindowrecord* childRecord = mvwindowrecord::Find(child);
        if (childRecord == nullptr) {
            continue;
        }
        // Child rectangles are in the parent's client coordinates. With a child window
        // (10,10)-(110,60), its client area (12,12)-(108,58) and an area (0,0)-(50,50), part is
        // (10,10)-(50,50). The strips left of 12 and above 12 lie on the frame, so the frame is
        // asked for too.
        mvregiondata part = area ? *area : mvregiondata(record->ClientRectLocal());
        part.Intersect(childRecord->window);
        if (part.IsEmpty()) {
            continue;
        }
        // A parent that paints there paints over the child's frame too (its
        // border, its scroll bars): the child paints its frame again.
        mvregiondata frame = part;
        frame.Subtract(mvregiondata(childRecord->client));
        // RDW_INTERNALPAINT gets the child a WM_PAINT even when only its frame was touched and its
        // update region stays empty; without it the frame would wait for some later painting.
        const UINT frameFlags =
            (flags & RDW_INVALIDATE) != 0 && !frame.IsEmpty() ? RDW_FRAME | RDW_INTERNALPAINT : 0;
        // No area stays no area, so that the child marks its whole client area. The caller's own
        // RDW_FRAME is masked out, since it speaks of the first window only.
        if (!area) {
            Mark(child, std::nullopt, (flags & ~RDW_FRAME) | frameFlags);
            continue;
        }
        // Into the child's client coordinates: in the example above (10,10)-(50,50) moves by -12
        // to (-2,-2)-(38,38), and the child's Mark cuts off the negative part.
        part.Translate(-childRecord->client.left, -childRecord->client.top);
        Mark(child, part, (flags & ~RDW_FRAME) | frameFlags);
    }
}

// Sends the pending WM_ERASEBKGND without waiting for WM_PAINT. The update region stays as it is,
// so the painting itself is still due; a window not shown on screen keeps its erase pending.
void EraseNow(HWND window, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    if (record->eraseNeeded && record->IsShownOnScreen()) {
        // Cleared before the send, so an invalidation made by the handler sets it anew and is not
        // lost.
        record->eraseNeeded = false;
        HDC dc = GetDC(window);
        if (mvdc* found = mvdc::Find(dc)) {
            found->painting = true;
            found->paintRegion = record->update;
        }
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // Looked up again, as the handler may have destroyed the context. The marks must come off
        // because a window's own context outlives ReleaseDC and would stay limited to this region.
        if (mvdc* found = mvdc::Find(dc)) {
            found->painting = false;
            found->paintRegion.Clear();
        }
        ReleaseDC(window, dc);
    }
    // The handler may have destroyed the window, so the old pointer is not used past this point.
    if ((record = mvwindowrecord::Find(window)) != nullptr && IncludesChildren(*record, flags)) {
        std::vector<HWND> children = record->children;
        for (HWND child : children) {
            EraseNow(child, flags);
        }
    }
}

// Sends WM_PAINT straight to the window and then down the tree, parents before children, so that a
// child paints over what its parent drew. Hidden windows keep their pending painting.
void PaintNow(HWND window, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    if (record->NeedsPaint() && record->IsShownOnScreen()) {
        SendMessageW(window, WM_PAINT, 0, 0);
    }
    if ((record = mvwindowrecord::Find(window)) != nullptr && IncludesChildren(*record, flags)) {
        std::vector<HWND> children = record->children;
        for (HWND child : children) {
            PaintNow(child, flags);
        }
    }
}

// The order matters: areas are marked first, so that the erase and the paint asked for in the same
// call already cover them. After the erase BeginPaint finds no erase pending and does not repeat
// it.
void Redraw(HWND window, const std::optional<mvregiondata>& area, UINT flags) {
    if ((flags & (RDW_INVALIDATE | RDW_VALIDATE)) != 0) {
        Mark(window, area, flags);
    }
    if ((flags & RDW_ERASENOW) != 0) {
        EraseNow(window, flags);
    }
    if ((flags & RDW_UPDATENOW) != 0) {
        PaintNow(window, flags);
    }
}

// A CS_OWNDC class gets one context per window, made at the first request and handed out again
// each time, so its settings persist. ownedByWindow is what keeps ReleaseDC and EndPaint from
// destroying it.
HDC WindowDc(mvwindowrecord& record) {
    bool ownDc = record.windowClass != nullptr && (record.windowClass->style & CS_OWNDC) != 0;
    if (!ownDc) {
        return mvdc::Create(mvdckind::Client, record.handle);
    }
    if (record.ownDC == nullptr) {
        record.ownDC = mvdc::Create(mvdckind::Client, record.handle);
        mvdc::Find(record.ownDC)->ownedByWindow = true;
    }
    return record.ownDC;
}

// Paints the window and its visible descendants (the lowest first) whole,
// then gives back the painting that was pending, with whatever the paint
// itself asked for.
void PaintWhole(HWND window) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return;
    }
    // Saved because BeginPaint clears the pending state, while this painting may go to another
    // surface and so cannot count as the painting the screen is waiting for.
    const mvregiondata update = record->update;
    const bool erase = record->eraseNeeded;
    const bool frame = record->frameNeeded;
    const bool internal = record->internalPaint;
    record->update = mvregiondata(record->ClientRectLocal());
    record->eraseNeeded = true;
    record->frameNeeded = true;
    SendMessageW(window, WM_PAINT, 0, 0);
    if ((record = mvwindowrecord::Find(window)) == nullptr) {
        return;
    }
    // United, not assigned: what the handler invalidated while painting is kept beside what was
    // pending before.
    record->update.Unite(update);
    record->eraseNeeded = record->eraseNeeded || erase;
    record->frameNeeded = record->frameNeeded || frame;
    record->internalPaint = record->internalPaint || internal;
    const std::vector<HWND> children = record->children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const mvwindowrecord* below = mvwindowrecord::Find(*child);
        if (below != nullptr && below->IsVisibleItself()) {
            PaintWhole(*child);
        }
    }
}

} // namespace

// Redirects the window's painting to the target's surface for the length of one whole paint. It
// refuses to start while another redirection is active, so a WM_PAINT handler that calls it during
// a print gets FALSE.
BOOL PrintWindow(HWND window, HDC dc, UINT flags) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    mvdc* target = mvdc::Find(dc);
    if (record == nullptr || target == nullptr || mvpaintredirect::IsActive()) {
        return FALSE;
    }
    POINT origin{};
    cairo_surface_t* surface = target->TargetSurface(&origin);
    if (surface == nullptr) {
        return FALSE;
    }
    if ((flags & PW_CLIENTONLY) != 0) {
        // Moves the frame out of the picture: with window.left 100 and client.left 104, origin.x
        // drops by 4 and the client area starts where the frame would have.
        origin.x -= record->client.left - record->window.left;
        origin.y -= record->client.top - record->window.top;
    }
    {
        // The redirection lasts to the end of this block, so it is over before the target is told
        // of the change.
        const mvpaintredirect redirect(window, surface, origin);
        PaintWhole(window);
    }
    if ((record = mvwindowrecord::Find(window)) != nullptr) {
        const RECT area =
            (flags & PW_CLIENTONLY) != 0 ? record->ClientRectLocal() : record->WindowRectLocal();
        target->TargetChanged(area);
    }
    return TRUE;
}

// Marks, erases and paints as the flags say. A null window means every top level window with all
// its descendants, whole: rect and region are then ignored. Otherwise a valid region beats the
// rectangle, and with neither the whole client area is meant.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    if (window == nullptr) {
        std::vector<HWND> topLevels = mvwindowrecord::TopLevels();
        for (HWND topLevel : topLevels) {
            Redraw(topLevel, std::nullopt, flags | RDW_ALLCHILDREN);
        }
        return TRUE;
    }
    if (mvwindowrecord::Find(window) == nullptr) {
        return FALSE;
    }
    std::optional<mvregiondata> area;
    if (auto* given = mvgdiobject::FindAs<mvgdiregion>(reinterpret_cast<HGDIOBJ>(region))) {
        area = given->data;
    } else if (rect != nullptr) {
        area = mvregiondata(*rect);
    }
    Redraw(window, area, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Leaves the children's regions alone. For a null window RedrawWindow adds RDW_ALLCHILDREN, which
// wins over the RDW_NOCHILDREN given here.
BOOL ValidateRect(HWND window, const RECT* rect) {
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND window, HRGN region) {
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Marks nothing: only windows with painting already pending get a WM_PAINT, children included even
// under WS_CLIPCHILDREN.
BOOL UpdateWindow(HWND window) {
    return RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr) {
        return FALSE;
    }
    // Taken before the erase, whose handler may change the region. Asking validates nothing, so a
    // caller that paints without BeginPaint must validate the area itself.
    RECT bounds = record->update.Bounds();
    if (erase) {
        EraseNow(window, RDW_NOCHILDREN);
    }
    if (rect != nullptr) {
        *rect = bounds;
        // A window with its own device context answers in that context's logical units.
        if (mvdc* own = mvdc::Find(record->ownDC)) {
            POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
            corners[0] = own->ToLogical(corners[0]);
            corners[1] = own->ToLogical(corners[1]);
            *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        }
    }
    return record->update.IsEmpty() ? FALSE : TRUE;
}

// Replaces the contents of the caller's region with a copy of the update region, which itself
// stays pending.
int GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    auto* target = mvgdiobject::FindAs<mvgdiregion>(reinterpret_cast<HGDIOBJ>(region));
    if (record == nullptr || target == nullptr) {
        return ERROR;
    }
    target->data = record->update;
    if (erase) {
        EraseNow(window, RDW_NOCHILDREN);
    }
    return target->data.Kind();
}

// Order: frame, then taking the region, then background. The frame goes first because its handler
// may still invalidate more, which this same paint then covers.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    mvwindowrecord* record = mvwindowrecord::Find(window);
    if (record == nullptr || paint == nullptr) {
        return nullptr;
    }
    if (record->frameNeeded) {
        record->frameNeeded = false;
        SendMessageW(window, WM_NCPAINT, 1, 0);
        if ((record = mvwindowrecord::Find(window)) == nullptr) {
            return nullptr;
        }
    }
    mvregiondata region = record->update;
    region.Intersect(record->ClientRectLocal());
    bool erase = record->eraseNeeded;
    // Emptied before the background is erased, so that what the WM_ERASEBKGND handler invalidates
    // stays for the next WM_PAINT.
    record->update.Clear();
    record->eraseNeeded = false;
    record->internalPaint = false;
    HDC dc = WindowDc(*record);
    mvdc* found = mvdc::Find(dc);
    found->painting = true;
    found->paintRegion = region;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = region.Bounds();
    if (erase) {
        // An answer of 0 says the handler erased nothing, so fErase tells the painter to do it.
        paint->fErase =
            SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    }
    return dc;
}

// The window argument is not used: the context in the record decides. A window's own context only
// loses its paint region; another one is destroyed, so the handle must not be used afterwards.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return FALSE;
    }
    mvdc* found = mvdc::Find(paint->hdc);
    if (found == nullptr) {
        return FALSE;
    }
    if (found->ownedByWindow) {
        found->painting = false;
        found->paintRegion.Clear();
    } else {
        mvdc::Destroy(paint->hdc);
    }
    return TRUE;
}

HDC GetDC(HWND window) {
    if (window == nullptr) {
        return mvdc::Create(mvdckind::Screen, nullptr);
    }
    mvwindowrecord* record = mvwindowrecord::Find(window);
    return record == nullptr ? nullptr : WindowDc(*record);
}

HDC GetWindowDC(HWND window) {
    if (window == nullptr) {
        return mvdc::Create(mvdckind::Screen, nullptr);
    }
    // A new context each time, even for a CS_OWNDC window, whose own one covers the client area
    // only. ReleaseDC therefore destroys it.
    return mvwindowrecord::Find(window) == nullptr ? nullptr : mvdc::Create(mvdckind::WholeWindow, window);
}

int ReleaseDC(HWND, HDC dc) {
    mvdc* found = mvdc::Find(dc);
    // Memory contexts are refused here and stay alive. For a window's own context the answer is 1
    // although nothing is destroyed.
    if (found == nullptr || found->IsMemory()) {
        return 0;
    }
    if (!found->ownedByWindow) {
        mvdc::Destroy(dc);
    }
    return 1;
}

HWND WindowFromDC(HDC dc) {
    mvdc* found = mvdc::Find(dc);
    return found == nullptr ? nullptr : found->window;
}
