// Icons as buttons and statics show them: a colour bitmap and a mask of the
// same size, copied when the icon is made and drawn as "mask AND screen,
// then colour XOR screen", stretched when asked. Icon handles come from a
// table of their own and are never reused.
//
// Icons are loaded from resources and files by mviconfile.
//
// Not here: cursors made from icons, alpha channels (bitmaps are 24-bit
// colour).
#include <cairo.h>

#include <memory>

#include "platform/win/ctlshared.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/mvhandletable.h"

namespace {

// Seed handed to the icon table for its handles.
constexpr uintptr_t FirstIconHandle = 0x04000000;

struct mvicon {
    HBITMAP color = nullptr;
    HBITMAP mask = nullptr;
    SIZE size{};
    // Kept for its non-bitmap fields. The two bitmap handles inside are the ones the caller passed
    // in, which the icon doesn't own; GetIconInfo overwrites both before handing the structure
    // out.
    ICONINFO info;
};

mvhandletable<HICON, mvicon>& Icons() {
    static mvhandletable<HICON, mvicon> table(FirstIconHandle);
    return table;
}

// A null or unreadable bitmap gives 0 by 0, which CreateIconIndirect then rejects.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP description;
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(description), &description) == 0) {
        return {0, 0};
    }
    return {description.bmWidth, description.bmHeight};
}

// The copy belongs to the caller. It takes the screen's format whatever the source has, so a mask
// also ends up as a colour bitmap, and mvIconPixels can read both as 32-bit pixels.
HBITMAP CopyBitmap(HBITMAP source, SIZE size) {
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
    // Both bitmaps must leave their contexts before those are deleted: GDI won't delete a bitmap
    // that is still selected.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return copy;
}

void Blit(HDC dc, int x, int y, SIZE target, HBITMAP bitmap, SIZE size, DWORD rop) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (target.cx == size.cx && target.cy == size.cy) {
        BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, rop);
    } else {
        StretchBlt(dc, x, y, target.cx, target.cy, memory, 0, 0, size.cx, size.cy, rop);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
}

} // namespace

bool mvIconSize(HICON icon, SIZE* size) {
    mvicon* found = icon == nullptr ? nullptr : Icons().Find(icon);
    if (found == nullptr || size == nullptr) {
        return false;
    }
    *size = found->size;
    return true;
}

// Returns a new surface that the caller must destroy, or null when the icon or either bitmap can't
// be found.
cairo_surface_t* mvIconPixels(HICON handle) {
    mvicon* icon = handle == nullptr ? nullptr : Icons().Find(handle);
    auto* color = icon == nullptr ? nullptr : mvgdiobject::FindAs<mvgdibitmap>(icon->color);
    auto* mask = icon == nullptr ? nullptr : mvgdiobject::FindAs<mvgdibitmap>(icon->mask);
    if (color == nullptr || mask == nullptr) {
        return nullptr;
    }
    // Cairo requires a flush before pixels are read directly, or pending drawing could be missed.
    cairo_surface_flush(color->surface);
    cairo_surface_flush(mask->surface);
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon->size.cx, icon->size.cy);
    const int stride = cairo_image_surface_get_stride(pixels);
    const int colorStride = cairo_image_surface_get_stride(color->surface);
    const int maskStride = cairo_image_surface_get_stride(mask->surface);
    unsigned char* out = cairo_image_surface_get_data(pixels);
    const unsigned char* colors = cairo_image_surface_get_data(color->surface);
    const unsigned char* masks = cairo_image_surface_get_data(mask->surface);
    for (int y = 0; y < icon->size.cy; ++y) {
        // Strides count bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * stride);
        const auto* colorRow =
            reinterpret_cast<const uint32_t*>(colors + static_cast<ptrdiff_t>(y) * colorStride);
        const auto* maskRow =
            reinterpret_cast<const uint32_t*>(masks + static_cast<ptrdiff_t>(y) * maskStride);
        for (int x = 0; x < icon->size.cx; ++x) {
            // A mask pixel with any colour bit set is transparent; the top byte is unused in
            // 24-bit colour and is ignored. Mask 0 with colour 0x00336699 gives 0xFF336699, while
            // mask 0x00FFFFFF gives 0 whatever the colour, as premultiplied alpha needs.
            const bool transparent = (maskRow[x] & 0x00FFFFFF) != 0;
            row[x] = transparent ? 0 : (0xFF000000 | (colorRow[x] & 0x00FFFFFF));
        }
    }
    cairo_surface_mark_dirty(pixels);
    return pixels;
}

HICON CreateIconIndirect(const ICONINFO* info) {
    if (info == nullptr) {
        return nullptr;
    }
    SIZE colorSize = BitmapSize(info->hbmColor);
    SIZE maskSize = BitmapSize(info->hbmMask);
    // A missing colour bitmap measures 0 by 0 and fails here, so mask-only icons are refused, as
    // is a 32 by 32 colour with a 32 by 64 mask.
    if (colorSize.cx <= 0 || colorSize.cx != maskSize.cx || colorSize.cy != maskSize.cy) {
        return nullptr;
    }
    auto icon = std::make_unique<mvicon>();
    icon->size = colorSize;
    // The icon draws from its own copies, so the caller keeps ownership of the bitmaps it passed.
    icon->color = CopyBitmap(info->hbmColor, colorSize);
    icon->mask = CopyBitmap(info->hbmMask, colorSize);
    icon->info = *info;
    return Icons().Add(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    mvicon* icon = handle == nullptr ? nullptr : Icons().Find(handle);
    if (icon == nullptr || info == nullptr) {
        return FALSE;
    }
    *info = icon->info;
    // Must follow the structure assignment, which would otherwise put the creator's handles back.
    // The caller owns these new copies and must delete them.
    info->hbmColor = CopyBitmap(icon->color, icon->size);
    info->hbmMask = CopyBitmap(icon->mask, icon->size);
    return TRUE;
}

BOOL DestroyIcon(HICON handle) {
    // Remove passes ownership to this local, so the record itself is freed on return.
    std::unique_ptr<mvicon> icon = handle == nullptr ? nullptr : Icons().Remove(handle);
    if (icon == nullptr) {
        return FALSE;
    }
    // The bitmaps go here rather than in a destructor: icons still alive at
    // exit must not reach the drawing-object table after it is gone.
    DeleteObject(icon->color);
    DeleteObject(icon->mask);
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH, UINT flags) {
    mvicon* icon = handle == nullptr ? nullptr : Icons().Find(handle);
    if (icon == nullptr || dc == nullptr) {
        return FALSE;
    }
    // Each axis falls back separately: width 16 and height 0 on a 32 by 32 icon draws 16 by 32.
    SIZE target{width > 0 ? width : icon->size.cx, height > 0 ? height : icon->size.cy};
    // DI_NORMAL combines DI_MASK and DI_IMAGE, so a plain non-zero test would also accept one
    // alone. A lone part is copied over the screen as it is.
    bool both = (flags & DI_NORMAL) == DI_NORMAL;
    // The mask goes first: black mask pixels clear the screen to 0, so the later XOR leaves the
    // exact icon colour. White mask pixels keep the screen, and black colour pixels there leave it
    // unchanged.
    if ((flags & DI_MASK) != 0) {
        Blit(dc, x, y, target, icon->mask, icon->size, both ? SRCAND : SRCCOPY);
    }
    if ((flags & DI_IMAGE) != 0) {
        Blit(dc, x, y, target, icon->color, icon->size, both ? SRCINVERT : SRCCOPY);
    }
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}
