// TColor: a colour value of the class library: an RGB colour, or the
// special value None (no colour). Stored and streamed as its 32-bit
// COLORREF word.
//
// Implemented: construction from a COLORREF or from components, the
// components, comparison and the named colours the program uses so far.
// Not implemented: system and palette colours.
#pragma once

#include "platform/win/windef.h"

class TColor {
public:
    constexpr TColor() = default;
    constexpr TColor(COLORREF value) : value_(value) {}
    constexpr TColor(BYTE red, BYTE green, BYTE blue) : value_(RGB(red, green, blue)) {}

    constexpr COLORREF GetValue() const { return value_; }
    constexpr operator COLORREF() const { return value_; }
    constexpr BYTE Red() const { return GetRValue(value_); }
    constexpr BYTE Green() const { return GetGValue(value_); }
    constexpr BYTE Blue() const { return GetBValue(value_); }

    friend constexpr bool operator==(TColor a, TColor b) { return a.value_ == b.value_; }

    static const TColor Black;
    static const TColor LtRed;
    // No colour: a value that no RGB colour has.
    static const TColor None;

private:
    COLORREF value_ = 0;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::None{0xFF000000u};
