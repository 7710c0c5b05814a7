// A 2D page with the transformations of a shape that follow a centre, a
// line, a vector or a typed factor, as a user makes them: a triangle
// grouped from three free points; its rotation by π/3 (the page is in radians) about a free point
// with the construction circles and its "Adjust Angle" window open; its
// enlargement about the same point by the constant a; its reflection in a
// line through two points and its translation by a typed vector; its shear
// along the x-axis by 0.5 and its stretch along the y-axis by 2 with its
// window open; and the rotation's image reflected again. Shared by the page
// tests, the sample pages and the fuzz seeds (free of GoogleTest: the
// caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildShapeTransformationsPage(TMVantaMDIGraphChild& page);
