// A dialog template: the dialog's styles, place and size in dialog units,
// caption, font and its controls in template order, which is also the tab
// order. The resource compiler writes templates with this class and the
// dialog manager reads them with it, so the record format lives here only.
//
// Record format (little-endian; the first eight bytes are DLGTEMPLATE):
//   word16 version (1), word16 control count, word32 byte length of the whole
//   record, word32 style, word32 extended style, int16 x, y, width, height,
//   word16 font point size (0: no font of its own, the system font),
//   word16 font weight, byte italic, byte character set, then the texts
//   caption, font face and window class (empty: the dialog class);
//   per control: word32 style, word32 extended style, int16 x, y, width,
//   height, int32 id, then the texts class and title.
// A text is word16 n and n UTF-16 code units; n = 0xFFFF stands for a
// resource ordinal instead, given by the word16 that follows (ICON controls).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/win/windialog.h"

struct mvdialogitem {
    DWORD style = 0;
    DWORD exStyle = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int32_t id = 0;
    std::u16string className;
    std::u16string text;
    // A resource id in place of the text (an icon), or -1.
    int32_t ordinal = -1;
};

class mvdialogtemplate {
public:
    static constexpr WORD Version = 1;

    DWORD style = 0;
    DWORD exStyle = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    WORD pointSize = 0;
    WORD weight = 400;
    BYTE italic = 0;
    BYTE charSet = 1;
    std::u16string caption;
    std::u16string fontFace;
    std::u16string className;
    std::vector<mvdialogitem> items;

    std::vector<BYTE> Write() const;
    // Fills the template from a record; false when the bytes are not a
    // whole, well-formed record of a version this reader knows.
    bool Read(std::span<const BYTE> bytes);
    // The bytes of the record that begins at a DLGTEMPLATE, as long as its
    // head says; empty for a null pointer or a head that cannot be right.
    static std::span<const BYTE> RecordAt(const DLGTEMPLATE* head);
};
