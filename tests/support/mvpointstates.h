// The states test pages place their points with, as the point tools do: a
// free point, and a point that stays on the object it was put on.
#pragma once
#include "objects2d/constructions/mvcursor.h"

inline constexpr int FreePoint = mvcursor::STATE_FREE | mvcursor::STATE_MARKER;
inline constexpr int PointOnObject = mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER;
