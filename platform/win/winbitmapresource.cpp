// Bitmap resources: PNG images in a module's records, decoded by cairo and
// laid over the button face colour into a bitmap of the platform.
#include <cairo.h>

#include <algorithm>
#include <span>

#include "platform/win/module.h"
#include "platform/win/mvgdibitmap.h"
#include "platform/win/resource.h"
#include "platform/win/winuser.h"

namespace {

// Feeds cairo's PNG reader from the resource's bytes.
struct mvpngreader {
    std::span<const BYTE> data;
    size_t offset = 0;
};

// Cairo calls this repeatedly for one image; the offset in the closure carries the position from
// call to call.
cairo_status_t ReadPng(void* closure, unsigned char* buffer, unsigned int length) {
    auto* reader = static_cast<mvpngreader*>(closure);
    // The offset never passes the end, so the subtraction cannot wrap. A short remainder is an
    // error, not a partial read.
    if (reader->data.size() - reader->offset < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(reader->data.begin() + static_cast<std::ptrdiff_t>(reader->offset), length, buffer);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Nothing is cached here: each call decodes the resource again and creates another bitmap.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    mvpngreader reader{FindResourceData(module, RT_BITMAP, id)};
    if (reader.data.empty()) {
        return nullptr;
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    // Cairo reports failure through an error surface rather than null, so the status is what must
    // be tested.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    HBITMAP handle =
        mvgdibitmap::Create(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    auto* bitmap = mvgdiobject::FindAs<mvgdibitmap>(handle);
    cairo_t* cr = cairo_create(bitmap->surface);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Cairo takes colour parts from 0 to 1: 51 becomes 0.2. The face is painted before the image
    // so that it shows through transparent pixels.
    cairo_set_source_rgb(cr, GetRValue(face) / 255.0, GetGValue(face) / 255.0, GetBValue(face) / 255.0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Completes pending drawing before the pixels may be read directly.
    cairo_surface_flush(bitmap->surface);
    cairo_surface_destroy(image);
    return handle;
}
