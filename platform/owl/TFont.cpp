#include "platform/owl/TFont.h"

TFont::TFont(const LOGFONTW& font) : handle_(CreateFontIndirectW(&font)) {}

TFont::TFont(LPCWSTR face, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
             BYTE outputPrecision, BYTE clipPrecision, BYTE quality) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outputPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    if (face != nullptr) {
        for (int i = 0; i < LF_FACESIZE - 1 && face[i] != 0; ++i) {
            font.lfFaceName[i] = face[i];
        }
    }
    handle_ = CreateFontIndirectW(&font);
}

TFont::TFont(const TFont& other) {
    LOGFONTW font;
    if (other.GetObject(font)) {
        handle_ = CreateFontIndirectW(&font);
    }
}

TFont::~TFont() {
    if (handle_ != nullptr) {
        DeleteObject(handle_);
    }
}

bool TFont::GetObject(LOGFONTW& font) const {
    return handle_ != nullptr && GetObjectW(handle_, sizeof(font), &font) == static_cast<int>(sizeof(font));
}
