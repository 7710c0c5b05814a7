// Fuzz harness: device-independent bitmaps pasted from the clipboard or
// dropped on a page (TDib over mvDibLayout and mvDibPixels). The input is
// the block's bytes.
//
// Besides "no crash, hang or leak": a bitmap that is taken lies within the
// block, gives width x height pixels, comes back the same through a
// clipboard block and through a BMP file's body, and makes a device bitmap
// of its size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzzcheck.h"
#include "platform/owl/TDib.h"
#include "platform/win/mvpicturelimit.h"
#include "platform/win/winclipboard.h"
#include "platform/win/wingdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pictureLimitSet = (mvSetPicturePixelLimit(FuzzPicturePixelLimit), true);
    (void)pictureLimitSet;
    mvdiblayout layout;
    const bool laidOut = mvDibLayout(data, size, layout);
    const TDib dib(data, size);
    FuzzCheck(laidOut == dib.IsOK(), "the bitmap and its layout agree on the block");
    if (!dib.IsOK()) {
        return 0;
    }
    FuzzCheck(layout.pixelOffset + layout.pixelBytes <= size && layout.width >= 1 && layout.height >= 1,
              "a bitmap taken lies within its block");
    const std::vector<uint32_t> pixels = dib.Pixels();
    FuzzCheck(pixels.size() == static_cast<size_t>(dib.Width()) * dib.Height(), "width x height pixels");

    HGLOBAL block = dib.ToGlobal();
    const TDib copied(block);
    GlobalFree(block);
    FuzzCheck(copied.IsOK() && copied.Pixels() == pixels, "a clipboard block gives the same pixels");
    const TDib written(pixels.data(), dib.Width(), dib.Height());
    FuzzCheck(written.IsOK() && written.Pixels() == pixels, "the pixels written again read the same");

    HBITMAP bitmap = dib.CreateBitmap();
    BITMAP description{};
    FuzzCheck(bitmap != nullptr && GetObject(bitmap, sizeof description, &description) != 0 &&
                  description.bmWidth == dib.Width() && description.bmHeight == dib.Height(),
              "a device bitmap of the bitmap's size");
    DeleteObject(bitmap);
    return 0;
}
