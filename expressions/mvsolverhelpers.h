// Helpers shared by the solver objects and the iterations: their texts from
// the language module, the snapping of a point onto the nearest result, and
// the five-pixel squares that mark results on the page.
#pragma once

#include <cstddef>

#include "core/mvpoint.h"
#include "core/mvstring.h"
#include "platform/win/windef.h"

class mvaxisobjectdrawoptions;
class TDC;
class TPoint;
class TWindow;
class mvaxisobject;
class mvgrid;

// Device pixels that a marker or a hit reaches from its point.
constexpr int MarkerHitPixels = 5;

// The string of the chosen language module (empty when it has none).
mvstring LoadSolverText(int id);
// The result nearest to (x, y), the first of equally near ones; null when
// there are none.
const mvpoint* NearestResult(const mvpoint* results, size_t count, double x, double y);
// A filled square of five device pixels on each result inside the grid's
// ranges (bounds included), in the object's line and fill colours (its
// selected colours while selected), drawn by exclusive-or in plotting
// mode 1. The context's pen, brush and raster operation come back.
void DrawResultMarkers(TDC& dc, const mvaxisobject& object, const mvgrid& grid, const mvpoint* results,
                       size_t count);
// 1 when the logical point lies within five device pixels of a result
// (in x and in y), else 0.
int HitTestResultMarkers(const mvgrid& grid, const mvpoint* results, size_t count, const TPoint& point);
// The parent-order dialog of the solver objects ("Select Attachment"),
// its choices the parents' short details texts: after OK with the second
// chosen, the two parents are exchanged in the object and in every
// dependant that names either. The dialog's result; 2 without both parents.
int EditParentOrder(mvaxisobject& object, TWindow* window);

// The segments of an iteration's step (pairs of logical points) in the
// colour and the object's width: anti-aliased with its line style in plot
// mode 2, by exclusive-or in plot mode 1, else with a plain GDI pen. The
// context's pen and raster operation come back.
void DrawIterationSegments(TDC& dc, const mvaxisobjectdrawoptions& options, COLORREF colour,
                           const TPoint* points, int segmentCount);
// Distance from p to the line through a and b (a != b), in logical units.
double PixelDistanceFromLine(const TPoint& p, const TPoint& a, const TPoint& b);
