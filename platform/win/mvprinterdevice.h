// mvprinterdevice: one printer setup as the platform uses it: the three
// names of DEVNAMES (driver, device, output port) and the page of DEVMODEW
// (paper, orientation, resolution, margins of the printable area), with
// what a printer context answers for it: sizes in dots and the device
// capabilities. It reads and writes the two records as global memory
// blocks, the form the print dialogs exchange them in.
//
// The driver "mvfile" is our own writer of PDF, PostScript and SVG files
// ("Print to File", the port names the file); others belong to the
// display's print system, which keeps its own settings in the record's
// extra bytes.
#pragma once

#include <optional>
#include <string>

#include "platform/win/winprint.h"

class mvprinterdevice {
public:
    static constexpr std::u16string_view FileDriver = u"mvfile";
    static constexpr std::u16string_view FileDevice = u"Print to File";
    // The resolution of a device that names none, and the range a printer
    // context keeps to (bands stay a few megabytes).
    static constexpr int DefaultResolution = 300;
    static constexpr int MinimumResolution = 72;
    static constexpr int MaximumResolution = 1200;
    // Margins of the printable area of a device that names none: a quarter
    // of an inch, in hundredths of a millimetre.
    static constexpr int DefaultMargin = 635;

    std::u16string driver{FileDriver};
    std::u16string device{FileDevice};
    std::u16string port;
    short paperSize = DMPAPER_A4;
    // Tenths of a millimetre, of the paper as named (portrait).
    int paperWidth = 2100;
    int paperLength = 2970;
    short orientation = DMORIENT_PORTRAIT;
    // Dots per inch, or a DMRES_ code: the device's own resolution then serves.
    short printQuality = DMRES_HIGH;
    // The device's own resolution; 0 for the default.
    short yResolution = 0;
    short copies = 1;
    // Of the sheet as oriented, in hundredths of a millimetre.
    RECT margins{DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin};
    // The print system's own settings (UTF-8), kept as it wrote them.
    std::string settings;

    // The file writer on A4 with no file chosen yet.
    static mvprinterdevice Default();
    // The setup a device context is made from; nothing when the record is
    // too short or its extra bytes do not hold what they claim.
    static std::optional<mvprinterdevice> FromSetup(LPCWSTR driver, LPCWSTR device, LPCWSTR port,
                                                    const DEVMODEW* mode);
    // The same from the global memory blocks of a print dialog.
    static std::optional<mvprinterdevice> FromHandles(HGLOBAL devNames, HGLOBAL devMode);
    // New global memory blocks (null when memory runs out).
    HGLOBAL NewDevNames() const;
    HGLOBAL NewDevMode() const;
    // The record with its extra bytes, as NewDevMode fills its block.
    std::string DevModeBytes() const;

    bool IsFileWriter() const { return driver == FileDriver; }
    // Paper sizes of a DMPAPER_ code (tenths of a millimetre, portrait);
    // false for a code of no fixed size.
    static bool PaperOf(short code, int& width, int& length);
    // The code of a paper of that size (within a millimetre), else DMPAPER_USER.
    static short PaperCodeOf(int width, int length);

    // Dots per inch of a context made for the setup (both directions).
    int Resolution() const;
    // The sheet as oriented, in dots.
    SIZE SheetDots() const;
    // The printable area within the sheet, in dots.
    RECT PrintableDots() const;
    // What GetDeviceCaps answers for a printer context of this setup.
    int DeviceCaps(int index) const;
    // The sheet as oriented, in points (1/72 inch), and the printable
    // area's top-left corner within it.
    double SheetWidthPoints() const;
    double SheetHeightPoints() const;
    double MarginLeftPoints() const;
    double MarginTopPoints() const;
};
