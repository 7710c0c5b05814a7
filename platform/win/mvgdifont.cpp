/*
 * Creates font objects from a LOGFONTW or from separate arguments; both routes end in
 * mvgdifont::Create, which copies the record and hands the object to the handle table.
 */
#include "platform/win/mvgdifont.h"

#include <algorithm>

HFONT mvgdifont::Create(const LOGFONTW& font) {
    auto object = std::make_unique<mvgdifont>();
    object->font = font;
    // Ends the name even when the caller filled the whole array.
    object->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return reinterpret_cast<HFONT>(mvgdiobject::Add(std::move(object)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    return font == nullptr ? nullptr : mvgdifont::Create(*font);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // Compared with zero before narrowing: a flag of 0x100 would become 0 if cast straight to
    // BYTE.
    font.lfItalic = static_cast<BYTE>(italic != 0);
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null face copies nothing, and a longer name is cut to LF_FACESIZE - 1 characters.
    for (int i = 0; face != nullptr && face[i] != 0 && i < LF_FACESIZE - 1; ++i) {
        font.lfFaceName[i] = face[i];
    }
    return mvgdifont::Create(font);
}
