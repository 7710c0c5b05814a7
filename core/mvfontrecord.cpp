/*
 * Writes and reads a LOGFONTW field by field, so the two functions must keep the same order and
 * widths. The reader passes the stored name through SetFontFace, which fits it to the fixed array.
 */
#include "core/mvfontrecord.h"

#include <algorithm>
#include <iterator>

#include "core/mvstreams.h"

void WriteFontRecord(opstream& os, const LOGFONTW& font) {
    // A negative height survives the unsigned cast: -16 is written as 0xFFFFFFF0 and the reader
    // casts it back.
    for (LONG value : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    for (BYTE value : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                       font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily}) {
        os.writeByte(value);
    }
    // The view ends at the first null, so lfFaceName must be terminated.
    WriteEmbeddedObject(os, mvstring(std::u16string_view(font.lfFaceName)));
}

LOGFONTW ReadFontRecord(ipstream& is, mvstring* storedFace) {
    LOGFONTW font;
    for (LONG* value :
         {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight}) {
        *value = static_cast<LONG>(is.readWord32());
    }
    for (BYTE* value :
         {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet, &font.lfOutPrecision,
          &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily}) {
        *value = is.readByte();
    }
    mvstring face;
    ReadEmbeddedObject(is, face);
    SetFontFace(font, face.View());
    if (storedFace != nullptr) {
        *storedFace = face;
    }
    return font;
}

void SetFontFace(LOGFONTW& font, std::u16string_view face) {
    const size_t length = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
    // Clearing the whole array leaves nothing of a longer old name and supplies the terminator: a
    // 40-character face fills 31 places and the last stays null.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy_n(face.data(), length, font.lfFaceName);
}
