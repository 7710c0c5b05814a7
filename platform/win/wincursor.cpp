// Cursors by resource: LoadCursor hands out one shared handle per module
// and resource (the same handle every time), and the system cursors for a
// null module. A module's cursor resource is decoded once into the
// record's picture; the display back end shows the current cursor, the
// desktop's own for a system cursor.
#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/module.h"
#include "platform/win/mvcursorrecord.h"
#include "platform/win/mvhandletable.h"
#include "platform/win/resource.h"
#include "platform/win/winuser.h"

namespace {

constexpr uintptr_t FirstCursorHandle = 0x03000000;
constexpr uintptr_t FirstSystemCursor = 32512;
constexpr uintptr_t LastSystemCursor = 32651;

mvhandletable<HCURSOR, mvcursorrecord>& Cursors() {
    static mvhandletable<HCURSOR, mvcursorrecord> table(FirstCursorHandle);
    return table;
}

WORD Word(std::span<const BYTE> bytes, size_t at) {
    return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
}

// The picture and hot spot of the module's cursor resource; false when it
// has none, or the picture is no image, too large, or misses its hot spot.
bool ReadCursorResource(HINSTANCE module, UINT id, mvcursorrecord& record) {
    const std::span<const BYTE> bytes = FindResourceData(module, RT_CURSOR, id);
    if (bytes.size() <= mvcursorrecord::HeaderSize) {
        return false;
    }
    const std::span<const BYTE> png = bytes.subspan(mvcursorrecord::HeaderSize);
    const mvdecodedimage decoded = mvDecodeImage(png.data(), png.size());
    if (decoded.pixels == nullptr) {
        return false;
    }
    cairo_surface_flush(decoded.pixels);
    const int width = cairo_image_surface_get_width(decoded.pixels);
    const int height = cairo_image_surface_get_height(decoded.pixels);
    const POINT hotSpot{Word(bytes, 0), Word(bytes, 2)};
    const bool fits = width <= mvcursorrecord::LargestSide && height <= mvcursorrecord::LargestSide &&
                      hotSpot.x < width && hotSpot.y < height;
    if (fits) {
        record.width = width;
        record.height = height;
        record.hotSpot = hotSpot;
        const int stride = cairo_image_surface_get_stride(decoded.pixels);
        const unsigned char* data = cairo_image_surface_get_data(decoded.pixels);
        record.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            std::copy_n(row, width, record.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
        }
    }
    cairo_surface_destroy(decoded.pixels);
    return fits;
}

} // namespace

const mvcursorrecord* mvcursorrecord::Find(HCURSOR cursor) {
    return cursor == nullptr ? nullptr : Cursors().Find(cursor);
}

// A module's cursor is a numbered resource; one the module lacks is null,
// as the platform answers.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    bool numbered = IS_INTRESOURCE(name);
    uintptr_t id = numbered ? reinterpret_cast<uintptr_t>(name) : 0;
    std::u16string text = numbered ? std::u16string() : std::u16string(name);
    if (instance == nullptr && (!numbered || id < FirstSystemCursor || id > LastSystemCursor)) {
        return nullptr;
    }
    static std::map<std::tuple<HINSTANCE, uintptr_t, std::u16string>, HCURSOR> loaded;
    auto key = std::make_tuple(instance, id, text);
    auto found = loaded.find(key);
    if (found != loaded.end()) {
        return found->second;
    }
    auto record = std::make_unique<mvcursorrecord>();
    record->instance = instance;
    record->id = static_cast<WORD>(id);
    record->name = text;
    if (instance != nullptr && (!numbered || !ReadCursorResource(instance, static_cast<UINT>(id), *record))) {
        return nullptr;
    }
    HCURSOR handle = Cursors().Add(std::move(record));
    loaded.emplace(key, handle);
    return handle;
}
