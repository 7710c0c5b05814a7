// TColor: a colour value of the class library: an RGB colour, or the
// special value None (no colour). Stored and streamed as its 32-bit
// COLORREF word.
//
// Implemented: construction from a COLORREF or from components, the
// components, comparison and the named colours the program uses (the light
// ones are the full-intensity primaries, as the class library names them).
// Not implemented: system and palette colours (the program asks
// GetSysColor itself).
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

    constexpr bool IsNone() const { return value_ == NoneValue; }

    static const TColor Black;
    static const TColor White;
    static const TColor Gray;
    static const TColor LtGray;
    static const TColor LtRed;
    static const TColor LtYellow;
    static const TColor LtBlue;
    // No colour: a value that no RGB colour has.
    static const TColor None;

private:
    static constexpr COLORREF NoneValue = 0xFF000000u;

    COLORREF value_ = 0;
};

inline constexpr TColor TColor::Black{0, 0, 0};
inline constexpr TColor TColor::White{255, 255, 255};
inline constexpr TColor TColor::Gray{128, 128, 128};
inline constexpr TColor TColor::LtGray{192, 192, 192};
inline constexpr TColor TColor::LtRed{255, 0, 0};
inline constexpr TColor TColor::LtYellow{255, 255, 0};
inline constexpr TColor TColor::LtBlue{0, 0, 255};
inline constexpr TColor TColor::None{NoneValue};
