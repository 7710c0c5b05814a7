// The locales tests switch to: English (United States: decimal point, list
// separator ","), German (decimal comma, list separator ";") and Arabic
// (Saudi Arabia: written right to left).
#pragma once
#include "platform/win/windef.h"

inline constexpr LCID English = 1033;
inline constexpr LCID German = 1031;
inline constexpr LCID Arabic = 1025;
