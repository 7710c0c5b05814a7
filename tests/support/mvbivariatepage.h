// A 2D page with a data set entered in its dialog ((1, 2), (2, 4), (3, 6),
// (4, 1), no autoscale), a y-on-x regression line and a quadrants test
// built from its points, and an attribute plot of the data set, as the
// page's commands make them. Shared by the page tests and the fuzz seeds
// (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildBivariatePage(TMVantaMDIGraphChild& page);

// A 2D page with twenty (hours, mark) pairs entered in the data set dialog
// with autoscale, and the y-on-x regression line built from its points.
bool BuildRegressionPage(TMVantaMDIGraphChild& page);
