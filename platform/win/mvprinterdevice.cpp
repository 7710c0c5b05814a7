/*
 * Keeps a printer setup as one value and converts it from and to the DEVNAMES and DEVMODEW blocks.
 * Reading from global handles checks the blocks' lengths first and then hands plain pointers to
 * the record reader, which yields a complete setup or nothing. Writing lays names, paper, margins
 * and settings out in the layout the reader expects. Measurements are derived on demand from the
 * stored paper, margins and orientation, at one resolution for both axes: first the sheet in dots,
 * then the printable area, then device capabilities and margins in points.
 */
#include "platform/win/mvprinterdevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/win/winclipboard.h"

namespace {

struct mvpaper {
    short code;
    int width;  // tenths of a millimetre
    int length; // tenths of a millimetre
};

// Sides are for the upright sheet, so the width is the shorter one; orientation is applied later.
constexpr std::array<mvpaper, 5> Papers = {{
    {DMPAPER_LETTER, 2159, 2794},
    {DMPAPER_LEGAL, 2159, 3556},
    {DMPAPER_A3, 2970, 4200},
    {DMPAPER_A4, 2100, 2970},
    {DMPAPER_A5, 1480, 2100},
}};

// The extra bytes after DEVMODEW: a tag, the margins (hundredths of a
// millimetre: left, top, right, bottom) and the length of the print
// system's settings, which follow.
struct mvdevmodeextra {
    static constexpr uint32_t Tag = 0x5250564D; // "MVPR"
    uint32_t tag = Tag;
    int32_t margins[4] = {};
    uint32_t settingsBytes = 0;
};

constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

// Tenths of a millimetre (or hundredths, with scale 100) in dots.
int Dots(double length, double perMillimetre, int dpi) {
    // An A4 width of 2100 with scale 10 at 300 dpi is 210 mm, or 2480.3 dots, rounded to 2480.
    return static_cast<int>(std::lround(length / perMillimetre / MillimetresPerInch * dpi));
}

// Stops at the terminator or at the limit, whichever comes first, so a text without a terminator
// is read no further than the limit. Null gives an empty text.
std::u16string Bounded(LPCWSTR text, size_t limit) {
    if (text == nullptr) {
        return {};
    }
    std::u16string result;
    for (size_t i = 0; i < limit && text[i] != 0; ++i) {
        result.push_back(text[i]);
    }
    return result;
}

// Reads a text of a DEVNAMES block at an offset, within the block.
std::optional<std::u16string> NameAt(const WCHAR* start, size_t characters, WORD offset) {
    if (offset >= characters) {
        return std::nullopt;
    }
    const WCHAR* from = start + offset;
    const WCHAR* end = std::find(from, start + characters, u'\0');
    // The terminator must lie inside the block; a text running to the block's end without one is
    // refused rather than cut.
    if (end == start + characters) {
        return std::nullopt;
    }
    return std::u16string(from, end);
}

// Keeps a margin between none and a third of the sheet's side.
LONG SaneMargin(int32_t margin, int side) {
    // The side is in tenths of a millimetre and the margin in hundredths, hence the factor 10: a
    // side of 2100 allows margins up to 7000, which is 70 of 210 mm.
    return std::clamp<LONG>(margin, 0, side * 10 / 3);
}

} // namespace

mvprinterdevice mvprinterdevice::Default() {
    return {};
}

std::optional<mvprinterdevice> mvprinterdevice::FromSetup(LPCWSTR driver, LPCWSTR device, LPCWSTR port,
                                                          const DEVMODEW* mode) {
    mvprinterdevice setup;
    // A null driver or device keeps the value the new object starts with, while a null port
    // becomes empty.
    if (driver != nullptr) {
        setup.driver = Bounded(driver, 256);
    }
    if (device != nullptr) {
        setup.device = Bounded(device, 256);
    }
    setup.port = Bounded(port, 32768);
    if (mode == nullptr) {
        return setup;
    }
    // The fields below are read from a whole DEVMODEW, so a record that declares itself shorter is
    // refused before they are touched.
    if (mode->dmSize < sizeof(DEVMODEW)) {
        return std::nullopt;
    }
    setup.orientation = mode->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    setup.paperSize = mode->dmPaperSize;
    // For a paper code in the table the table's sides win over those in the record. With another
    // code the record must give both sides itself, or there is no sheet to print on.
    if (!PaperOf(mode->dmPaperSize, setup.paperWidth, setup.paperLength)) {
        if (mode->dmPaperWidth <= 0 || mode->dmPaperLength <= 0) {
            return std::nullopt;
        }
        setup.paperWidth = mode->dmPaperWidth;
        setup.paperLength = mode->dmPaperLength;
    }
    setup.printQuality = mode->dmPrintQuality;
    setup.yResolution = mode->dmYResolution;
    setup.copies = std::max<short>(mode->dmCopies, 1);
    // A record without extra bytes is valid: margins and settings keep their initial values.
    if (mode->dmDriverExtra == 0) {
        return setup;
    }
    mvdevmodeextra extra;
    if (mode->dmDriverExtra < sizeof(extra)) {
        return std::nullopt;
    }
    // The extra bytes start after the declared size, which may exceed sizeof(DEVMODEW). They are
    // copied out because that address need not be aligned for the structure.
    const auto* bytes = reinterpret_cast<const char*>(mode) + mode->dmSize;
    std::memcpy(&extra, bytes, sizeof(extra));
    // The subtraction cannot wrap, since the length was checked above. The tag tells our own extra
    // bytes from those of another driver.
    if (extra.tag != mvdevmodeextra::Tag || extra.settingsBytes > mode->dmDriverExtra - sizeof(extra)) {
        return std::nullopt;
    }
    // Margins belong to the sheet as it is turned, so in landscape left and right are limited by
    // the paper's length.
    const SIZE sheet = setup.orientation == DMORIENT_LANDSCAPE ? SIZE{setup.paperLength, setup.paperWidth}
                                                               : SIZE{setup.paperWidth, setup.paperLength};
    setup.margins = {SaneMargin(extra.margins[0], sheet.cx), SaneMargin(extra.margins[1], sheet.cy),
                     SaneMargin(extra.margins[2], sheet.cx), SaneMargin(extra.margins[3], sheet.cy)};
    // Copied by length, so zero bytes within the settings are kept.
    setup.settings.assign(bytes + sizeof(extra), extra.settingsBytes);
    return setup;
}

// Either handle may be null: without names the file driver and device with an empty port are used,
// without a mode the initial paper and margins.
std::optional<mvprinterdevice> mvprinterdevice::FromHandles(HGLOBAL devNames, HGLOBAL devMode) {
    std::u16string driver{FileDriver};
    std::u16string device{FileDevice};
    std::u16string port;
    if (devNames != nullptr) {
        const size_t characters = GlobalSize(devNames) / sizeof(WCHAR);
        const auto* start = static_cast<const WCHAR*>(GlobalLock(devNames));
        if (start == nullptr || characters * sizeof(WCHAR) < sizeof(DEVNAMES)) {
            GlobalUnlock(devNames);
            return std::nullopt;
        }
        // Each of the record's words is one character of the block.
        DEVNAMES names;
        // The offsets count characters from the block's start, not bytes, which is why they can be
        // compared with the character count.
        names.wDriverOffset = start[0];
        names.wDeviceOffset = start[1];
        names.wOutputOffset = start[2];
        auto readDriver = NameAt(start, characters, names.wDriverOffset);
        auto readDevice = NameAt(start, characters, names.wDeviceOffset);
        auto readPort = NameAt(start, characters, names.wOutputOffset);
        // The names are already copied into strings, so nothing points into the block once it is
        // unlocked.
        GlobalUnlock(devNames);
        if (!readDriver || !readDevice || !readPort) {
            return std::nullopt;
        }
        driver = std::move(*readDriver);
        device = std::move(*readDevice);
        port = std::move(*readPort);
    }
    if (devMode == nullptr) {
        return FromSetup(driver.c_str(), device.c_str(), port.c_str(), nullptr);
    }
    const size_t size = GlobalSize(devMode);
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode));
    std::optional<mvprinterdevice> setup;
    // The order matters: the declared sizes are read only once the block is known to hold a whole
    // record. The last test covers the extra bytes too, because FromSetup sees only a pointer and
    // relies on both declared lengths.
    if (mode != nullptr && size >= sizeof(DEVMODEW) && mode->dmSize >= sizeof(DEVMODEW) &&
        size >= size_t{mode->dmSize} + mode->dmDriverExtra) {
        setup = FromSetup(driver.c_str(), device.c_str(), port.c_str(), mode);
    }
    GlobalUnlock(devMode);
    return setup;
}

HGLOBAL mvprinterdevice::NewDevNames() const {
    constexpr size_t Header = sizeof(DEVNAMES) / sizeof(WCHAR);
    // The 3 is for the terminators. With a driver of 3 characters, a device of 5 and an empty
    // port, the header's 4 words put them at 4, 8 and 14, in 15 characters altogether.
    const size_t characters = Header + driver.size() + device.size() + port.size() + 3;
    // Offsets are stored in 16 bits, so a longer block could not be addressed.
    if (characters > 0xFFFF) {
        return nullptr;
    }
    // GHND asks for zeroed memory, so the terminators need no writing. The caller receives the
    // handle.
    HGLOBAL block = GlobalAlloc(GHND, characters * sizeof(WCHAR));
    auto* start = static_cast<WCHAR*>(GlobalLock(block));
    if (start == nullptr) {
        return block;
    }
    DEVNAMES names;
    names.wDriverOffset = static_cast<WORD>(Header);
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + device.size() + 1);
    start[0] = names.wDriverOffset;
    start[1] = names.wDeviceOffset;
    start[2] = names.wOutputOffset;
    start[3] = names.wDefault;
    std::copy(driver.begin(), driver.end(), start + names.wDriverOffset);
    std::copy(device.begin(), device.end(), start + names.wDeviceOffset);
    std::copy(port.begin(), port.end(), start + names.wOutputOffset);
    GlobalUnlock(block);
    return block;
}

std::string mvprinterdevice::DevModeBytes() const {
    DEVMODEW mode;
    std::copy_n(device.begin(), std::min<size_t>(device.size(), CCHDEVICENAME - 1), mode.dmDeviceName);
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                    DM_PRINTQUALITY | DM_YRESOLUTION;
    mode.dmOrientation = orientation;
    mode.dmPaperSize = paperSize;
    // The record holds the sides as shorts. Keeping them at 1 or more also lets FromSetup accept a
    // paper whose code is not in the table.
    mode.dmPaperWidth = static_cast<short>(std::clamp(paperWidth, 1, 0x7FFF));
    mode.dmPaperLength = static_cast<short>(std::clamp(paperLength, 1, 0x7FFF));
    mode.dmCopies = copies;
    mode.dmPrintQuality = printQuality;
    mode.dmYResolution = yResolution;
    mvdevmodeextra extra;
    extra.margins[0] = margins.left;
    extra.margins[1] = margins.top;
    extra.margins[2] = margins.right;
    extra.margins[3] = margins.bottom;
    // Settings that would not fit the record's extra bytes are left out:
    // the print system then starts from its defaults.
    const bool settingsFit = settings.size() <= 0xFFFF - sizeof(extra);
    extra.settingsBytes = settingsFit ? static_cast<uint32_t>(settings.size()) : 0;
    mode.dmDriverExtra = static_cast<WORD>(sizeof(extra) + extra.settingsBytes);
    std::string bytes(reinterpret_cast<const char*>(&mode), sizeof(mode));
    bytes.append(reinterpret_cast<const char*>(&extra), sizeof(extra));
    if (settingsFit) {
        bytes += settings;
    }
    return bytes;
}

HGLOBAL mvprinterdevice::NewDevMode() const {
    const std::string bytes = DevModeBytes();
    return mvGlobalCopy(bytes.data(), bytes.size());
}

bool mvprinterdevice::PaperOf(short code, int& width, int& length) {
    for (const mvpaper& paper : Papers) {
        if (paper.code == code) {
            width = paper.width;
            length = paper.length;
            return true;
        }
    }
    // The outputs are untouched for an unknown code, so the caller must supply the sides.
    return false;
}

short mvprinterdevice::PaperCodeOf(int width, int length) {
    constexpr int Tolerance = 10;
    for (const mvpaper& paper : Papers) {
        // Both sides may differ by up to 1 mm, so 2105 x 2975 is still A4. Only the upright sheet
        // matches: 2970 x 2100 gives DMPAPER_USER.
        if (std::abs(paper.width - width) <= Tolerance && std::abs(paper.length - length) <= Tolerance) {
            return paper.code;
        }
    }
    return DMPAPER_USER;
}

int mvprinterdevice::Resolution() const {
    const int own = yResolution > 0 ? yResolution : DefaultResolution;
    // A positive print quality is a resolution in dpi and goes first. Zero or a negative quality
    // code falls back to the vertical resolution, then to the default.
    const int chosen = printQuality > 0 ? printQuality : own;
    return std::clamp(chosen, MinimumResolution, MaximumResolution);
}

SIZE mvprinterdevice::SheetDots() const {
    const int dpi = Resolution();
    const SIZE portrait{Dots(paperWidth, 10, dpi), Dots(paperLength, 10, dpi)};
    return orientation == DMORIENT_LANDSCAPE ? SIZE{portrait.cy, portrait.cx} : portrait;
}

RECT mvprinterdevice::PrintableDots() const {
    const int dpi = Resolution();
    const SIZE sheet = SheetDots();
    RECT area{Dots(margins.left, 100, dpi), Dots(margins.top, 100, dpi),
              sheet.cx - Dots(margins.right, 100, dpi), sheet.cy - Dots(margins.bottom, 100, dpi)};
    // Keeps the area at least one dot wide and high, even if rounding or large margins leave
    // nothing between them.
    area.right = std::max(area.right, area.left + 1);
    area.bottom = std::max(area.bottom, area.top + 1);
    return area;
}

int mvprinterdevice::DeviceCaps(int index) const {
    const int dpi = Resolution();
    const RECT area = PrintableDots();
    const SIZE sheet = SheetDots();
    // Sizes and resolutions describe the printable area, while the PHYSICAL values describe the
    // whole sheet and where that area starts on it. An index not listed gives 0.
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZSIZE:
        return static_cast<int>(std::lround((area.right - area.left) * MillimetresPerInch / dpi));
    case VERTSIZE:
        return static_cast<int>(std::lround((area.bottom - area.top) * MillimetresPerInch / dpi));
    case HORZRES:
        return area.right - area.left;
    case VERTRES:
        return area.bottom - area.top;
    case BITSPIXEL:
    case COLORRES:
        return 24;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BANDING | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case PHYSICALWIDTH:
        return sheet.cx;
    case PHYSICALHEIGHT:
        return sheet.cy;
    case PHYSICALOFFSETX:
        return area.left;
    case PHYSICALOFFSETY:
        return area.top;
    default:
        return 0;
    }
}

double mvprinterdevice::SheetWidthPoints() const {
    const int side = orientation == DMORIENT_LANDSCAPE ? paperLength : paperWidth;
    // Taken from the paper, not from rounded dots, so it does not depend on the resolution:
    // upright A4 is about 595.28 points wide.
    return side / 10.0 / MillimetresPerInch * PointsPerInch;
}

double mvprinterdevice::SheetHeightPoints() const {
    const int side = orientation == DMORIENT_LANDSCAPE ? paperWidth : paperLength;
    return side / 10.0 / MillimetresPerInch * PointsPerInch;
}

double mvprinterdevice::MarginLeftPoints() const {
    // Goes through whole dots, so that the margin agrees with the offset DeviceCaps reports: 2540
    // hundredths at 300 dpi is 300 dots, or 72 points.
    return PrintableDots().left * PointsPerInch / Resolution();
}

double mvprinterdevice::MarginTopPoints() const {
    return PrintableDots().top * PointsPerInch / Resolution();
}
