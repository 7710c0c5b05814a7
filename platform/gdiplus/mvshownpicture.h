// mvshownpicture: a picture kept in a rich text (mvembeddedpicture: PNG or
// JPEG bytes and the size it shows at) decoded once, for the editors, the
// text boxes and the printouts that draw it. Also where such pictures come
// from: the clipboard (a packed DIB, as a page or another program copies a
// picture) and PNG or JPEG files dropped or chosen.
//
// Not here: other kinds of pictures (metafiles are not kept in texts).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/mvrichtext.h"
#include "platform/win/windef.h"

namespace Gdiplus {
class Image;
}

class mvshownpicture {
public:
    // Twips of one pixel on a screen of 96 pixels an inch.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int TwipsPerInch = 1440;

    // Null when the bytes do not decode.
    static std::shared_ptr<const mvshownpicture> Make(mvembeddedpicture picture);
    ~mvshownpicture();
    mvshownpicture(const mvshownpicture&) = delete;
    mvshownpicture& operator=(const mvshownpicture&) = delete;

    const mvembeddedpicture& Picture() const { return picture_; }
    // The size it shows at, in twips: its own, else its pixels at 96 an inch.
    SIZE Twips() const;
    // That size in the units of a device of the resolution given (pixels an inch).
    SIZE SizeAt(int unitsPerInchX, int unitsPerInchY) const;
    // The size in pixels of a screen, scaled down to fit the width given
    // (0: no limit) with its proportions kept.
    SIZE FittedSize(int unitsPerInchX, int unitsPerInchY, int widthLimit) const;
    // Draws the picture stretched over the box (logical units of the context;
    // top above bottom in a mapping whose y grows upwards).
    void Draw(HDC dc, const RECT& box) const;

private:
    mvshownpicture(mvembeddedpicture picture, std::unique_ptr<Gdiplus::Image> image);

    mvembeddedpicture picture_;
    std::unique_ptr<Gdiplus::Image> image_;
};

// The picture of PNG or JPEG bytes at its own size; none for other bytes.
std::optional<mvembeddedpicture> mvPictureOfBytes(std::string bytes);
// The picture of a PNG or JPEG file; none for other files.
std::optional<mvembeddedpicture> mvPictureOfFile(std::u16string_view path);
// The picture on the clipboard (a packed DIB, kept as PNG) when it holds
// one and no text; none otherwise or while the clipboard cannot be opened.
std::optional<mvembeddedpicture> mvClipboardPicture(HWND owner);
