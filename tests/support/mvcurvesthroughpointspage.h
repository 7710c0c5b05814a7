// A 2D page with curves laid through points, as a user makes them with the
// page's commands: eight free points; a quadratic through two of them with
// the gradient typed as k+1 (naming the constant k; its "Adjust Gradient"
// window opened and closed again) and one through three; a cubic through
// three points with gradient 0 and one through four; the best-fit
// quadratic of four points on y = x² - 3x + 2 (which factorises); and an
// ellipse about two foci through a point. Dialogs are answered as a user
// would. Shared by the page tests and the fuzz seeds (free of GoogleTest:
// the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildCurvesThroughPointsPage(TMVantaMDIGraphChild& page);
