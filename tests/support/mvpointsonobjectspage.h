// A 2D page with points built on objects, as a user makes them: y=x²-9 and
// the parametric line x=t, y=2-t typed; two straight lines through free
// points; a circle about a free point through another; the circle centre
// of three points as a point and as a square; the closest points of a
// point to each line, as a point and as a square; and intersection points
// where the lines cross, where a line crosses the circle, where the
// parametric line meets a line and where the parabola crosses the x-axis,
// each made as a Ctrl-click there makes it. Shared by the page tests and
// the fuzz seeds (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildPointsOnObjectsPage(TMVantaMDIGraphChild& page);
