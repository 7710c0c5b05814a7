// mvlinedefinition: one record of a line, segment or vector locus: a point
// and a direction (the unbounded line), and for segments and vectors the
// two end points. ClipToRectangle gives the part that lies in the visible
// rectangle; the loci draw and hit-test only that part.
#pragma once

class mvlinedefinition {
public:
    virtual ~mvlinedefinition() = default;
    // Point (a, b) and direction (c, d); the ends are written directly.
    virtual void Set(double a, double b, double c, double d) {
        pointX = a;
        pointY = b;
        directionX = c;
        directionY = d;
    }

    // The visible part in the rectangle (bounds included), in single
    // precision: the line's crossings with the left, bottom, top and right
    // sides (the first two found), or for a segment (segment non-zero) its
    // ends with each outside one moved to the nearer crossing. 1 when a
    // part remains, else 0 (fewer than two crossings, or a segment whose
    // clipped ends leave its own box).
    int ClipToRectangle(double* x1, double* x2, double* y1, double* y2, double xMin, double xMax, double yMin,
                        double yMax, int segment) const;

    double pointX = 0.0;
    double pointY = 0.0;
    double directionX = 0.0;
    double directionY = 0.0;
    double end1X = 0.0;
    double end1Y = 0.0;
    double end2X = 0.0;
    double end2Y = 0.0;
};
