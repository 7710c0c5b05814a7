// Raster pictures to and from their encoded bytes, through gdk-pixbuf:
// PNG, JPEG (EXIF files included), BMP, GIF (the first frame) and TIFF are
// read; PNG, JPEG, BMP and TIFF written. The format is known by its
// signature, and only these loaders are ever asked, whatever else
// gdk-pixbuf has installed. Icons (".ico") are read only when asked for
// by name. Pixels are cairo ARGB32 surfaces (premultiplied).
#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

struct mvdecodedimage {
    cairo_surface_t* pixels = nullptr; // owned by the caller; null on failure
    bool hasAlpha = false;
};

// Null pixels for bytes of no known format, undecodable or larger than the
// picture limit (mvpicturelimit.h).
mvdecodedimage mvDecodeImage(const uint8_t* data, size_t size);
// The largest image of the bytes of an ".ico" file (ICO loader only); null
// pixels as for mvDecodeImage.
mvdecodedimage mvDecodeIcon(const uint8_t* data, size_t size);
// The pixels encoded by the gdk-pixbuf saver of the name ("png", "jpeg",
// "bmp", "tiff"); formats without alpha get the colours as they are. False
// when the saver fails.
bool mvEncodeImage(cairo_surface_t* pixels, const char* saver, std::vector<uint8_t>& out);
// A packed DIB (the clipboard's CF_DIB) as PNG, opaque, with its size in
// pixels; false when the block holds no bitmap read here or the saver fails.
bool mvEncodeDibAsPng(const uint8_t* dib, size_t size, std::vector<uint8_t>& png, int* width = nullptr,
                      int* height = nullptr);
