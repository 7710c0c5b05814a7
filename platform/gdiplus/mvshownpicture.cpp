/*
 * Decodes PNG or JPEG bytes once with GDI+ and keeps the image beside its bytes, so that measuring
 * and drawing need no second decoding. The file reader passes its bytes on to a signature test and
 * a trial decoding, while the clipboard reader encodes a DIB as PNG itself. Sizes are held in
 * twips and turned into device units on request. The shared object handed out is const and owns
 * both the bytes and the decoded image.
 */
#include "platform/gdiplus/mvshownpicture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/gdiplus/gdiplusgraphics.h"
#include "platform/gdiplus/gdiplusimage.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"

namespace {

// Files larger than this are no picture a text keeps: a teacher's photo is
// a few megabytes, and the text holds the bytes in memory and in its file.
constexpr std::streamoff LargestPictureFile = 64 << 20;

struct mvkeptpicturekind {
    const char* type;
    std::string_view signature;
};
// The leading bytes decide the kind, so a file's extension plays no part.
constexpr mvkeptpicturekind KeptPictureKinds[] = {{"png", std::string_view("\x89PNG\r\n\x1a\n", 8)},
                                                  {"jpeg", std::string_view("\xFF\xD8\xFF", 3)}};

// A picture read from its encoded bytes.
class mvencodedimage : public Gdiplus::Image {
public:
    explicit mvencodedimage(const std::string& bytes) {
        Load(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
};

// The constructor above reports no failed load; it shows here as an unknown type or a side of
// zero, and both give null.
std::unique_ptr<Gdiplus::Image> DecodePicture(const mvembeddedpicture& picture) {
    auto image = std::make_unique<mvencodedimage>(picture.Data);
    if (image->GetType() == Gdiplus::ImageTypeUnknown || image->GetWidth() == 0 || image->GetHeight() == 0) {
        return nullptr;
    }
    return image;
}

} // namespace

// Construction

mvshownpicture::mvshownpicture(mvembeddedpicture picture, std::unique_ptr<Gdiplus::Image> image)
    : picture_(std::move(picture)), image_(std::move(image)) {}

// Defined here because the header only forward-declares Gdiplus::Image, and unique_ptr needs the
// complete type to delete it.
mvshownpicture::~mvshownpicture() = default;

std::shared_ptr<const mvshownpicture> mvshownpicture::Make(mvembeddedpicture picture) {
    std::unique_ptr<Gdiplus::Image> image = DecodePicture(picture);
    if (image == nullptr) {
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The picture is moved only now,
    // after DecodePicture has read its bytes.
    return std::shared_ptr<const mvshownpicture>(new mvshownpicture(std::move(picture), std::move(image)));
}

// Operations

SIZE mvshownpicture::Twips() const {
    // Both sides must be positive, else neither counts: a picture of 200 by 100 pixels then shows
    // at 3000 by 1500 twips.
    if (picture_.WidthTwips > 0 && picture_.HeightTwips > 0) {
        return {picture_.WidthTwips, picture_.HeightTwips};
    }
    return {static_cast<LONG>(image_->GetWidth()) * TwipsPerPixel,
            static_cast<LONG>(image_->GetHeight()) * TwipsPerPixel};
}

SIZE mvshownpicture::SizeAt(int unitsPerInchX, int unitsPerInchY) const {
    const SIZE twips = Twips();
    // 3000 twips make 200 units at 96 an inch and 1250 at 600. The floor of 1 keeps a very thin
    // picture from vanishing.
    return {std::max(1, MulDiv(twips.cx, unitsPerInchX, TwipsPerInch)),
            std::max(1, MulDiv(twips.cy, unitsPerInchY, TwipsPerInch))};
}

SIZE mvshownpicture::FittedSize(int unitsPerInchX, int unitsPerInchY, int widthLimit) const {
    SIZE size = SizeAt(unitsPerInchX, unitsPerInchY);
    if (widthLimit > 0 && size.cx > widthLimit) {
        // The height comes first, as it needs the width before the cut: 800 by 600 with a limit of
        // 400 gives 600 * 400 / 800 = 300.
        size.cy = std::max(1, MulDiv(size.cy, widthLimit, size.cx));
        size.cx = widthLimit;
    }
    return size;
}

// The box is in the context's logical units on every device: a printer's
// graphics would otherwise take them as hundredths of an inch.
void mvshownpicture::Draw(HDC dc, const RECT& box) const {
    Gdiplus::Graphics graphics(dc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.DrawImage(image_.get(), static_cast<Gdiplus::REAL>(box.left),
                       static_cast<Gdiplus::REAL>(box.top), static_cast<Gdiplus::REAL>(box.right - box.left),
                       static_cast<Gdiplus::REAL>(box.bottom - box.top));
}

// Where pictures come from

std::optional<mvembeddedpicture> mvPictureOfBytes(std::string bytes) {
    for (const mvkeptpicturekind& kind : KeptPictureKinds) {
        if (!std::string_view(bytes).starts_with(kind.signature)) {
            continue;
        }
        mvembeddedpicture picture{kind.type, std::move(bytes)};
        // Make gets a copy, since the picture returned below still needs its bytes.
        std::shared_ptr<const mvshownpicture> shown = mvshownpicture::Make(picture);
        if (shown == nullptr) {
            return std::nullopt;
        }
        const SIZE twips = shown->Twips();
        picture.WidthTwips = twips.cx;
        picture.HeightTwips = twips.cy;
        return picture;
    }
    return std::nullopt;
}

std::optional<mvembeddedpicture> mvPictureOfFile(std::u16string_view path) {
    std::ifstream file(Utf16ToUtf8(path), std::ios::binary | std::ios::ate);
    // Opened at the end, the file gives its size as the position; a failed open gives -1 and is
    // refused together with an empty file.
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0 || size > LargestPictureFile) {
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return mvPictureOfBytes(std::move(bytes));
}

std::optional<mvembeddedpicture> mvClipboardPicture(HWND owner) {
    if (!OpenClipboard(owner)) {
        return std::nullopt;
    }
    std::vector<uint8_t> png;
    int width = 0;
    int height = 0;
    const auto block = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    // When the clipboard offers text as well, the picture is passed over, so such a copy counts as
    // text.
    const auto* bytes = block != nullptr && !IsClipboardFormatAvailable(CF_UNICODETEXT)
                            ? static_cast<const uint8_t*>(GlobalLock(block))
                            : nullptr;
    const bool encoded = bytes != nullptr && mvEncodeDibAsPng(bytes, GlobalSize(block), png, &width, &height);
    if (bytes != nullptr) {
        GlobalUnlock(block);
    }
    // The block belongs to the clipboard, so it is encoded and unlocked before this call; from
    // here on only the copy in png is used.
    CloseClipboard();
    if (!encoded) {
        return std::nullopt;
    }
    return mvembeddedpicture{"png", std::string(png.begin(), png.end()),
                             width * mvshownpicture::TwipsPerPixel, height * mvshownpicture::TwipsPerPixel};
}
