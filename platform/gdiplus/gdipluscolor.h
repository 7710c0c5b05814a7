// Gdiplus::Color: a colour with alpha, packed as ARGB (alpha in the top
// byte). Built from components or from a platform COLORREF.
#pragma once

#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

class Color {
public:
    static constexpr ARGB AlphaShift = 24;
    static constexpr ARGB RedShift = 16;
    static constexpr ARGB GreenShift = 8;
    static constexpr ARGB BlueShift = 0;

    // Opaque black.
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
    explicit Color(ARGB argb) : argb_(argb) {}

    BYTE GetA() const { return static_cast<BYTE>(argb_ >> AlphaShift); }
    BYTE GetR() const { return static_cast<BYTE>(argb_ >> RedShift); }
    BYTE GetG() const { return static_cast<BYTE>(argb_ >> GreenShift); }
    BYTE GetB() const { return static_cast<BYTE>(argb_ >> BlueShift); }
    BYTE GetAlpha() const { return GetA(); }
    BYTE GetRed() const { return GetR(); }
    BYTE GetGreen() const { return GetG(); }
    BYTE GetBlue() const { return GetB(); }
    ARGB GetValue() const { return argb_; }
    void SetValue(ARGB argb) { argb_ = argb; }

    // An opaque colour of the COLORREF's red, green and blue.
    void SetFromCOLORREF(COLORREF color) {
        argb_ = MakeARGB(255, GetRValue(color), GetGValue(color), GetBValue(color));
    }
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
        return (static_cast<ARGB>(a) << AlphaShift) | (static_cast<ARGB>(r) << RedShift) |
               (static_cast<ARGB>(g) << GreenShift) | (static_cast<ARGB>(b) << BlueShift);
    }

    friend bool operator==(const Color& a, const Color& b) { return a.argb_ == b.argb_; }

private:
    ARGB argb_ = 0xFF000000u;
};

} // namespace Gdiplus
