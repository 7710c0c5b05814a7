// Fuzz harness: the metafile player (mvmetafile), which reads EMF and WMF
// pictures from files, page records and the clipboard. The input is the
// metafile's bytes.
//
// Besides "no crash, hang or leak": a metafile that is taken has a size
// within the limits, plays onto a small surface of the size asked, and
// plays the same way twice.
#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/support/fuzzcheck.h"
#include "platform/win/mvmetafile.h"

namespace {

// The picture is played over a surface this small: fuzzing is about the
// records, not the pixels.
constexpr int SurfaceWidth = 48;
constexpr int SurfaceHeight = 32;

bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int stride = cairo_image_surface_get_stride(a);
    return stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<size_t>(stride) * SurfaceHeight) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(data, size);
    if (metafile == nullptr) {
        return 0;
    }
    FuzzCheck(metafile->Width() >= 1 && metafile->Width() <= mvmetafile::MaxSide && metafile->Height() >= 1 &&
                  metafile->Height() <= mvmetafile::MaxSide,
              "a metafile taken has a size within the limits");
    cairo_surface_t* first =
        metafile->Render(2, 2, SurfaceWidth - 4, SurfaceHeight - 4, SurfaceWidth, SurfaceHeight);
    FuzzCheck(first != nullptr && cairo_image_surface_get_width(first) == SurfaceWidth &&
                  cairo_image_surface_get_height(first) == SurfaceHeight,
              "a metafile plays onto a surface of the size asked");
    cairo_surface_t* second =
        metafile->Render(2, 2, SurfaceWidth - 4, SurfaceHeight - 4, SurfaceWidth, SurfaceHeight);
    FuzzCheck(SamePixels(first, second), "a metafile plays the same way twice");
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
    return 0;
}
