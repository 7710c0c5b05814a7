/*
 * Moves pictures between encoded bytes and cairo surfaces by way of a GdkPixbuf. Decoding picks a
 * loader by signature, feeds it all the bytes in DecodeWith and converts the result with
 * SurfaceOf; icons have their own entry and a header check first. Encoding goes the other way
 * through PixbufOf and collects the saver's output with AppendBytes. Cairo holds premultiplied
 * 32-bit words and GdkPixbuf straight colour bytes, so both conversions change the colours as well
 * as the layout.
 */
#include "platform/gdiplus/mvimagecodec.h"

#include <cairo.h>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <string>

#include "platform/win/mvdib.h"
#include "platform/win/mvpicturelimit.h"

namespace {

struct mvsignature {
    const char* loader;
    const char* bytes;
    // Given explicitly because some signatures contain a zero byte, at which strlen would stop.
    size_t length;
};

constexpr mvsignature Signatures[] = {
    {"png", "\x89PNG\r\n\x1a\n", 8},
    {"jpeg", "\xFF\xD8\xFF", 3},
    {"bmp", "BM", 2},
    {"gif", "GIF8", 4},
    {"tiff", "II*\0", 4},
    {"tiff", "MM\0*", 4},
};

const char* LoaderFor(const uint8_t* data, size_t size) {
    for (const mvsignature& signature : Signatures) {
        // The size is tested first so that memcmp never reads past short input.
        if (size >= signature.length && std::memcmp(data, signature.bytes, signature.length) == 0) {
            return signature.loader;
        }
    }
    return nullptr;
}

// Refuses pictures too large before their pixels are made: the loader is
// told to scale them to one pixel, and the result is then thrown away.
void CheckSize(GdkPixbufLoader* loader, int width, int height, gpointer refused) {
    // The product is taken in 64 bits: 50000 by 50000 is 2,500,000,000, too much for a 32-bit int.
    // The limit on each side also refuses a long, thin picture whose pixel count would pass.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > mvPicturePixelLimit() ||
        width > 32767 || height > 32767) {
        *static_cast<bool*>(refused) = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

uint8_t Premultiply(uint8_t colour, uint8_t alpha) {
    // Adding 127 rounds to the nearest step: 200 at alpha 127 is 99.6 and gives 100. Alpha 255
    // leaves the colour unchanged, and the result never exceeds alpha.
    return static_cast<uint8_t>((colour * alpha + 127) / 255);
}

// The pixbuf is only read and stays its owner's; the new surface belongs to the caller. Null for
// samples other than 8 bits, too few channels or a surface that cannot be created.
cairo_surface_t* SurfaceOf(const GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) != FALSE;
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* in = source + static_cast<ptrdiff_t>(y) * sourceStride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        // The step is the pixbuf's channel count, so 3-byte and 4-byte pixels share one loop.
        for (int x = 0; x < width; ++x, in += channels) {
            const uint8_t a = alpha ? in[3] : 255;
            out[x] = (uint32_t{a} << 24) | (uint32_t{Premultiply(in[0], a)} << 16) |
                     (uint32_t{Premultiply(in[1], a)} << 8) | Premultiply(in[2], a);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The reverse of SurfaceOf: divides the alpha out again. With alpha false the straight colours are
// kept and the transparency is dropped, not blended with a background. The caller must unref the
// result.
GdkPixbuf* PixbufOf(cairo_surface_t* surface, bool alpha) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha ? TRUE : FALSE, 8, width, height);
    if (pixbuf == nullptr) {
        return nullptr;
    }
    const int channels = alpha ? 4 : 3;
    guchar* target = gdk_pixbuf_get_pixels(pixbuf);
    const int targetStride = gdk_pixbuf_get_rowstride(pixbuf);
    const unsigned char* source = cairo_image_surface_get_data(surface);
    const int sourceStride = cairo_image_surface_get_stride(surface);
    const bool sourceAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(y) * sourceStride);
        guchar* out = target + static_cast<ptrdiff_t>(y) * targetStride;
        for (int x = 0; x < width; ++x, out += channels) {
            const uint32_t pixel = in[x];
            // A surface without alpha has an undefined top byte, so 255 is used instead.
            const uint32_t a = sourceAlpha ? pixel >> 24 : 255;
            for (int c = 0; c < 3; ++c) {
                const uint32_t value = (pixel >> (16 - 8 * c)) & 0xFF;
                // Half of alpha is added to round to nearest: 100 at alpha 128 gives 25564 / 128,
                // so 199. Alpha 0 is set to black to avoid dividing by 0, and the cap at 255 keeps
                // a colour byte above its alpha from wrapping.
                out[c] = static_cast<guchar>(a == 0 ? 0 : std::min<uint32_t>(255, (value * 255 + a / 2) / a));
            }
            if (alpha) {
                out[3] = static_cast<guchar>(a);
            }
        }
    }
    return pixbuf;
}

// The saver may call this many times, so each block goes after the last. TRUE tells it to carry
// on.
gboolean AppendBytes(const gchar* buffer, gsize count, GError**, gpointer data) {
    auto* out = static_cast<std::vector<uint8_t>*>(data);
    out->insert(out->end(), reinterpret_cast<const uint8_t*>(buffer),
                reinterpret_cast<const uint8_t*>(buffer) + count);
    return TRUE;
}

uint32_t LittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    // Starts at the last byte, the most significant: 0x34, 0x12 gives 0x1234. At most 4 bytes fit
    // the result.
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The ICO loader sizes its header buffer by an image's offset and colour
// count before it has read that far, so a few bytes could make it ask for
// gigabytes: the directory, every image's header and its palette must lie
// within the bytes given.
bool IconHeadersFit(const uint8_t* data, size_t size) {
    constexpr size_t DirectorySize = 6;
    constexpr size_t EntrySize = 16;
    constexpr size_t InfoHeaderSize = 40;
    constexpr size_t ColoursUsedAt = 32;
    if (size < DirectorySize) {
        return false;
    }
    const size_t count = LittleEndian(data + 4, 2);
    // Dividing the space left avoids multiplying by a count from the file. A 22-byte file has room
    // for one entry: (22 - 6) / 16. This must pass before the loop reads the entries.
    if ((size - DirectorySize) / EntrySize < count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t offset = LittleEndian(data + DirectorySize + i * EntrySize + 12, 4);
        // The offset is compared first, since size - offset would wrap round to a huge number if
        // the offset lay past the end.
        if (offset > size || size - offset < InfoHeaderSize) {
            return false;
        }
        // Four bytes for each colour, in 64 bits: a count of 0x40000000 would become 0 in 32 bits
        // and pass the test.
        const uint64_t palette = uint64_t{LittleEndian(data + offset + ColoursUsedAt, 4)} * 4;
        if (palette > size - offset - InfoHeaderSize) {
            return false;
        }
    }
    return true;
}

mvdecodedimage DecodeWith(const char* type, const uint8_t* data, size_t size) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
    if (loader == nullptr) {
        return {};
    }
    bool refused = false;
    // The handler keeps a pointer to the local flag, so the loader must not outlive this function.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(CheckSize), &refused);
    const bool written = gdk_pixbuf_loader_write(loader, data, size, nullptr) != FALSE;
    // Closes even after a failed write, because gdk-pixbuf wants a loader closed before its last
    // reference goes. Closing can also report that the data ended too early, so both results
    // count.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    mvdecodedimage decoded;
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The flag is needed because a refused picture can still decode without error, as a single
    // pixel.
    if (written && closed && !refused && pixbuf != nullptr) {
        decoded.pixels = SurfaceOf(pixbuf);
        decoded.hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf) != FALSE;
    }
    // The pixbuf belongs to the loader, so this comes after its pixels have been copied.
    g_object_unref(loader);
    return decoded;
}

} // namespace

mvdecodedimage mvDecodeImage(const uint8_t* data, size_t size) {
    const char* type = data != nullptr ? LoaderFor(data, size) : nullptr;
    return type != nullptr ? DecodeWith(type, data, size) : mvdecodedimage{};
}

mvdecodedimage mvDecodeIcon(const uint8_t* data, size_t size) {
    constexpr uint8_t IconSignature[] = {0, 0, 1, 0};
    // The order matters: the length guards the comparison, and IconHeadersFit runs only on bytes
    // that begin as an icon. This signature is absent from the table, so mvDecodeImage never
    // reaches the ICO loader.
    if (data == nullptr || size < sizeof IconSignature ||
        std::memcmp(data, IconSignature, sizeof IconSignature) != 0 || !IconHeadersFit(data, size)) {
        return {};
    }
    return DecodeWith("ico", data, size);
}

bool mvEncodeImage(cairo_surface_t* pixels, const char* saver, std::vector<uint8_t>& out) {
    if (pixels == nullptr || saver == nullptr) {
        return false;
    }
    const std::string name = saver;
    // Only these two get an alpha channel; another name, known or not, gets three colour channels,
    // and the saver decides whether it can write them.
    const bool alpha = name == "png" || name == "tiff";
    GdkPixbuf* pixbuf = PixbufOf(pixels, alpha);
    if (pixbuf == nullptr) {
        return false;
    }
    // Earlier content is replaced, not extended. The failures above leave it untouched, while a
    // failing saver may leave part of a picture, so the bytes count only when the result is true.
    out.clear();
    gboolean saved = FALSE;
    if (name == "jpeg") {
        saved =
            gdk_pixbuf_save_to_callback(pixbuf, AppendBytes, &out, saver, nullptr, "quality", "90", nullptr);
    } else {
        saved = gdk_pixbuf_save_to_callback(pixbuf, AppendBytes, &out, saver, nullptr, nullptr);
    }
    g_object_unref(pixbuf);
    return saved != FALSE;
}

bool mvEncodeDibAsPng(const uint8_t* dib, size_t size, std::vector<uint8_t>& png, int* width, int* height) {
    mvdiblayout layout;
    // The layout is filled and checked here first; mvDibPixels relies on it to read the block.
    if (dib == nullptr || !mvDibLayout(dib, size, layout)) {
        return false;
    }
    const std::vector<uint32_t> pixels = mvDibPixels(dib, layout);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The data pointer is null when the surface could not be created; the loop is then skipped and
    // the result is false.
    for (int y = 0; data != nullptr && y < layout.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int x = 0; x < layout.width; ++x) {
            // Sets alpha to 255 whatever the DIB had in the top byte. Opaque colours are the same
            // premultiplied or straight, so they need no conversion.
            row[x] = 0xFF000000 | pixels[static_cast<size_t>(layout.width) * y + x];
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool encoded = data != nullptr && mvEncodeImage(surface, "png", png);
    cairo_surface_destroy(surface);
    // The size is written only when both pointers are given; passing one alone yields nothing.
    if (encoded && width != nullptr && height != nullptr) {
        *width = layout.width;
        *height = layout.height;
    }
    return encoded;
}
