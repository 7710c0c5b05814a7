// A 2D page with the calculus and freehand objects as a user makes them:
// y = x² − 2 typed into the equation dialog, a bisection iteration between
// two points on it stepped three times, a scribble drawn with the mouse in
// the scribble mode, four equally spaced points between two free points,
// and the fractal behind them. Shared by the page tests and the fuzz seeds
// (free of GoogleTest: the caller checks the result).
#pragma once

class TMVantaMDIGraphChild;

// Builds the page's contents on a shown page: false when a step failed.
bool BuildCalculusPage(TMVantaMDIGraphChild& page);
