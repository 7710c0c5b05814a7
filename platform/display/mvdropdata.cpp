/*
 * Builds the data objects for dropped files and pictures. Files go through a drop handle whose
 * bytes are copied out as CF_HDROP; a picture is decoded, flattened by OverWhite and packed as
 * CF_DIB. Both return null instead of an empty object, and both release their intermediate handle
 * or surface once the data has been copied.
 */
#include "platform/display/mvdropdata.h"

#include <cairo.h>
#include <cstring>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/mvdib.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"

namespace {

bool IsPictureType(std::string_view type) {
    for (const char* known : MV_DROP_PICTURE_TYPES) {
        // The comparison is exact: other letter case or added parameters make the type unknown.
        if (type == known) {
            return true;
        }
    }
    return false;
}

// Premultiplied ARGB over white: each channel gains what alpha leaves.
std::vector<uint32_t> OverWhite(cairo_surface_t* pixels) {
    cairo_surface_flush(pixels);
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    const unsigned char* data = cairo_image_surface_get_data(pixels);
    std::vector<uint32_t> opaque(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by stride, which may be wider than the pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t gap = 255 - (pixel >> 24);
            uint32_t colour = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                // A premultiplied channel is at most alpha, so the sum stays within 255 and never
                // spills into the next channel. Half-transparent red 0x80800000 has a gap of 127
                // and becomes 0x00FF7F7F.
                colour |= (((pixel >> shift) & 0xFF) + gap) << shift;
            }
            opaque[static_cast<size_t>(width) * y + x] = colour;
        }
    }
    return opaque;
}

} // namespace

mvdataobject* mvDropDataOfFiles(const std::vector<std::u16string>& files) {
    HDROP drop = mvMakeDropHandle(files, POINT{}, false);
    auto block = reinterpret_cast<HGLOBAL>(drop);
    const auto* bytes = static_cast<const uint8_t*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (bytes == nullptr) {
        return nullptr;
    }
    mvdataobject* data = mvdataobject::Create();
    // The vector takes a copy, since DragFinish frees the block below.
    data->Add(CF_HDROP, std::vector<uint8_t>(bytes, bytes + GlobalSize(block)));
    GlobalUnlock(block);
    DragFinish(drop);
    return data;
}

mvdataobject* mvDropDataOfPicture(std::string_view type, const uint8_t* bytes, size_t size) {
    if (!IsPictureType(type) || bytes == nullptr) {
        return nullptr;
    }
    const mvdecodedimage image = mvDecodeImage(bytes, size);
    if (image.pixels == nullptr) {
        return nullptr;
    }
    const std::vector<uint32_t> pixels = OverWhite(image.pixels);
    std::vector<uint8_t> packed = mvPackDib(pixels.data(), cairo_image_surface_get_width(image.pixels),
                                            cairo_image_surface_get_height(image.pixels));
    // Released before the check on packed, so that both ways out have freed the surface.
    cairo_surface_destroy(image.pixels);
    if (packed.empty()) {
        return nullptr;
    }
    mvdataobject* data = mvdataobject::Create();
    data->Add(CF_DIB, std::move(packed));
    return data;
}
