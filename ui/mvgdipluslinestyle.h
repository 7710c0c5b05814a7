// The program's line-style codes as GDI+ dash patterns: 0 solid, 1 round
// dots, 2 square dots, 3 dashes, 4 dash-dot, 5 to 7 long dashes with one to
// three short ones. Lengths are in pen widths.
#pragma once

#include "platform/gdiplus/gdiplus.h"

// Sets the pen's dash style, pattern and dash cap for the code; a code
// outside 1 to 7 gives a solid line with flat caps. Failures stay in the
// pen (Pen::GetLastStatus).
void SetGdiplusPenLineStyle(Gdiplus::Pen& pen, int lineStyle);
