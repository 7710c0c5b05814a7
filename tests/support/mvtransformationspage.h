// A 2D page with transformations of shapes as a user makes them: a unit
// square grouped from four free points and its reflection in the x-axis; a
// circle about a centre through a point, and the inversion of two points in
// it; the square's rotation by θ as a matrix transformation, with its tool
// window open. Shared by the page tests, the sample pages and the fuzz seeds (free of
// GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildTransformationsPage(TMVantaMDIGraphChild& page);
