// A 2D page with conics as a user makes them: five free points on the unit
// circle and the conic through them (the page's conic command), and two
// free points as foci with the ellipse of sum 10 about them. Shared by the
// page tests and the fuzz seeds (free of GoogleTest: the caller checks the
// result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildConicsPage(TMVantaMDIGraphChild& page);
