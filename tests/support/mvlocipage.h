// A 2D page with loci, a trace and an evolute as a user makes them: y=x²
// typed, a driving point on it at x = 1, the origin and two more free
// points; the mid-point (ratio λ 0.5) of the origin and the driving point
// with its point locus; a circle about the driving point through a fixed
// point, the line and the segment from the origin to it, the join vector
// to it and a triangle, each with its locus on the driving point; the evolute of the parabola; and a free
// point with its trace, moved twice. Every range dialog is answered with its proposal, or with -3 to 3 by the
// step given. Shared by the page tests and the fuzz seeds (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page and lets the drawings
// finish: false when a step failed.
bool BuildLociPage(TMVantaMDIGraphChild& page, const char16_t* step = nullptr);
