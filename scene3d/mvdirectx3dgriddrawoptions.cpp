#include "scene3d/mvdirectx3dgriddrawoptions.h"

#include <algorithm>
#include <string_view>

#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"

namespace {

constexpr std::u16string_view DefaultFace = u"Arial for Mirovanta Uni";
// A face name keeps at most this many characters.
constexpr size_t FaceLength = LF_FACESIZE - 1;

} // namespace

// Construction

mvdirectx3dgriddrawoptions::mvdirectx3dgriddrawoptions() = default;

mvdirectx3dgriddrawoptions::mvdirectx3dgriddrawoptions(TColor axes, TColor grid, TColor numbers,
                                                       TColor labels)
    : axesColour(axes), gridColour(grid), numbersColour(numbers), labelsColour(labels) {}

// Height -MulDiv(points, the desktop's LOGPIXELSY, 72), weight 400,
// character set 1, every other field 0.
LOGFONTW mvdirectx3dgriddrawoptions::DefaultFont(int points) {
    LOGFONTW font;
    HDC desktop = GetDC(nullptr);
    font.lfHeight = -MulDiv(points, desktop != nullptr ? GetDeviceCaps(desktop, LOGPIXELSY) : 96, 72);
    if (desktop != nullptr) {
        ReleaseDC(nullptr, desktop);
    }
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::copy(DefaultFace.begin(), DefaultFace.end(), font.lfFaceName);
    return font;
}

// Persistence
//
// Record, version 1: the axes, grid, labels and numbers colours (4 bytes
// each: labels before numbers); then the numbers font and the labels font,
// each as five int32 (height, width, escapement, orientation, weight),
// eight bytes (italic, underline, strike-out, character set, output and
// clip precision, quality, pitch and family) and the face name as an
// embedded mvstring. A face name is read back to at most 31 characters.

namespace {

void WriteFont(opstream& os, const LOGFONTW& font) {
    for (LONG value : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    for (BYTE value : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                       font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily}) {
        os.writeByte(value);
    }
    WriteEmbeddedObject(os, mvstring(font.lfFaceName));
}

void ReadFont(ipstream& is, LOGFONTW& font) {
    LOGFONTW read;
    for (LONG* value :
         {&read.lfHeight, &read.lfWidth, &read.lfEscapement, &read.lfOrientation, &read.lfWeight}) {
        *value = static_cast<LONG>(is.readWord32());
    }
    for (BYTE* value :
         {&read.lfItalic, &read.lfUnderline, &read.lfStrikeOut, &read.lfCharSet, &read.lfOutPrecision,
          &read.lfClipPrecision, &read.lfQuality, &read.lfPitchAndFamily}) {
        *value = is.readByte();
    }
    mvstring face;
    ReadEmbeddedObject(is, face);
    const std::u16string_view name = face.View();
    std::copy_n(name.begin(), std::min(name.size(), FaceLength), read.lfFaceName);
    if (is.good()) {
        font = read;
    }
}

} // namespace

void mvdirectx3dgriddrawoptions::Streamer::Write(opstream& os) const {
    const mvdirectx3dgriddrawoptions& options = *GetObject();
    for (TColor colour :
         {options.axesColour, options.gridColour, options.labelsColour, options.numbersColour}) {
        os.writeWord32(colour.GetValue());
    }
    WriteFont(os, options.numbersFont);
    WriteFont(os, options.labelsFont);
}

int mvdirectx3dgriddrawoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvdirectx3dgriddrawoptions& options = *GetObject();
    for (TColor* colour :
         {&options.axesColour, &options.gridColour, &options.labelsColour, &options.numbersColour}) {
        *colour = TColor(is.readWord32());
    }
    ReadFont(is, options.numbersFont);
    ReadFont(is, options.labelsFont);
    return is.result();
}

REGISTER_STREAMABLE(mvdirectx3dgriddrawoptions);
