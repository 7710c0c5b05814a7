#include "scene3d/mvdirectx3dgriddrawoptions.h"

#include <algorithm>
#include <string_view>

#include "core/mvfontrecord.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvscene3dresults.h"

namespace {

constexpr std::u16string_view DefaultFace = u"Arial for Mirovanta Uni";
constexpr LONG LargestFontHeight = 1000;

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
// embedded mvstring. A face name is read back to at most 31 characters; a
// height beyond 1000 pixels either way fails the record.

void mvdirectx3dgriddrawoptions::Streamer::Write(opstream& os) const {
    const mvdirectx3dgriddrawoptions& options = *GetObject();
    for (TColor colour :
         {options.axesColour, options.gridColour, options.labelsColour, options.numbersColour}) {
        os.writeWord32(colour.GetValue());
    }
    WriteFontRecord(os, options.numbersFont);
    WriteFontRecord(os, options.labelsFont);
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
    // Each font only when read whole; a height no screen shows (beyond
    // 1000 pixels) comes only from a damaged file.
    for (LOGFONTW* font : {&options.numbersFont, &options.labelsFont}) {
        const LOGFONTW read = ReadFontRecord(is);
        if (!is.good()) {
            break;
        }
        if (read.lfHeight > LargestFontHeight || read.lfHeight < -LargestFontHeight) {
            is.setError(MV_BAD_3D_VIEW_RECORD);
            break;
        }
        *font = read;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdirectx3dgriddrawoptions);
