// Drawing a curve as runs of logical points (one polyline each, runs of
// fewer than two points left out) in an object's line colour, thickness and
// style: anti-aliased through GDI+ in the smooth drawing mode, else with a
// solid GDI pen, in the exclusive-or mode when asked and the options say so.
#pragma once

#include <vector>

#include "platform/owl/TColor.h"
#include "platform/owl/TPoint.h"

class mvaxisobjectdrawoptions;
class TDC;

using mvpolylineruns = std::vector<std::vector<TPoint>>;

void DrawPolylineRuns(TDC& dc, const mvpolylineruns& runs, const mvaxisobjectdrawoptions& options,
                      TColor colour, bool exclusiveOr);
