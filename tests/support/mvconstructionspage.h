// A 2D page with one of each line, circle and angle built from points, as
// a user makes them with the page's commands: y=1/x typed with its
// asymptote; horizontal and gradient lines through a point; a distance, a
// gradient and a straight line through two points; a perpendicular to the
// straight line; circles about a centre with a typed radius, a radius to a
// point and the radius of a segment (the typed one with its "Adjust
// Parameter" window opened and closed again); the circle through three
// points; an angle measure and an angle bisector. Dialogs are answered as
// a user would. Shared by the page tests, the sample pages and the fuzz
// seeds (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildConstructionsPage(TMVantaMDIGraphChild& page);
