#pragma once

// The program's π, to ten figures, and the angle conversions made from it.
// The evaluator, the grids, the automatic ranges and the animations all turn
// angles with these, and pages hold values made with them, so they stay as
// they are rather than becoming std::numbers::pi.
namespace mvangles {

inline constexpr double Pi = 3.141592654;
inline constexpr double FullTurn = 6.283185308;
inline constexpr double DegreesToRadians = 0.017453292522222223; // Pi / 180
inline constexpr double RadiansToDegrees = 57.29577950560105;    // 180 / Pi
static_assert(FullTurn == 2 * Pi && DegreesToRadians == Pi / 180 && RadiansToDegrees == 180 / Pi);

} // namespace mvangles
