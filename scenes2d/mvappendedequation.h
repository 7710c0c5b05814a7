// The picture of an equation appended to a 2D graph scene, drawn over the
// window as it shows the scene before it, so that the n-th equation does not
// repaint the n - 1 before it.
#pragma once

class mvgraphaxis;
class TDC;

// The scene's last equation drawn alone, as mvgraphaxis::Paint draws it
// (clipped to the plot area): false, with nothing drawn, when Paint draws
// something after the equations (an object, point or text box shown), which
// the new curve must not cover.
bool PaintAppendedEquation(mvgraphaxis& scene, TDC& dc, int mode, int drawMode);
