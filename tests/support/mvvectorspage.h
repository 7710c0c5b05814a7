// A 2D page with vectors, vector lines, bisectors, tangents and ratios as a
// user makes them: y=x² typed, with the tangent and the normal at a point
// on it; x=cos(t), y=sin(t) typed, with the velocity and acceleration at a
// point on it; a vector typed as a column from a free point, its
// perpendicular and a multiple by 2 from another, the join of two points,
// their sum and difference; a vector line typed in its dialog and one
// through a point along the vector; the perpendicular bisector of two
// points; a ratio point at λ 0.5 with its "Adjust Ratio" window opened
// and closed again, and a ratio square at λ 2. Dialogs are answered as a
// user would. Shared by the page tests, the sample pages and the fuzz seeds
// (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildVectorsPage(TMVantaMDIGraphChild& page);
