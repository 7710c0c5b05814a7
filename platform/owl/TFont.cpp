/*
 * Creates a platform font from a description or from separate fields and deletes it on
 * destruction. Copying goes through the description, so two objects never share a handle.
 */
#include "platform/owl/TFont.h"

TFont::TFont(const LOGFONTW& font) : handle_(CreateFontIndirectW(&font)) {}

TFont::TFont(LPCWSTR face, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
             BYTE outputPrecision, BYTE clipPrecision, BYTE quality)
    : handle_(CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                          charSet, outputPrecision, clipPrecision, quality, pitchAndFamily, face)) {}

// When the source has no font or its description can't be read, the copy stays without a font too.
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
