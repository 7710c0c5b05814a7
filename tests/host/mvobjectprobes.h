// Where a page's objects must show in its picture, each from its own
// numbers: a point's position, a curve's values, a line's or circle's
// equation, a shape's vertices, a histogram's bars, a box plot's five
// numbers, a distribution's probabilities, a text box's rectangle. Each
// object gives probe points (client pixels) with the colours it may be
// drawn in, and marks the area it covers, so that the rest of the plot can
// be checked for the background.
#pragma once

#include <string>
#include <vector>

#include "platform/owl/TColor.h"
#include "platform/owl/TRect.h"
#include "platform/win/windef.h"

class TDC;
class mvaxisobject;
class mvdoublelist;
class mvgrid;

// One object as the picture must show it: at least share of its points
// show one of its colours (or, with anyColour, anything but the
// background: a picture's own pixels; with shaded, a shade of one of its
// colours: a lit 3D surface).
struct mvobjectprobe {
    std::string what;
    std::vector<POINT> points;
    std::vector<TColor> colours;
    double share = 0.5;
    bool anyColour = false;
    bool shaded = false;
};

// The client pixels that objects cover: rectangles, lines with a margin
// either side, polygons.
class mvcoveredarea {
public:
    void Rect(RECT area, int margin);
    void Line(POINT from, POINT to, int margin);
    void Polygon(const std::vector<POINT>& corners);
    void Add(const mvcoveredarea& other);
    bool Covers(POINT point) const;

private:
    struct mvcoveredline {
        POINT from;
        POINT to;
        int margin;
    };
    std::vector<RECT> rects_;
    std::vector<mvcoveredline> lines_;
    std::vector<std::vector<POINT>> polygons_;
};

// The probes of a 2D, statistics or complex-numbers page: its grid maps
// world points to client pixels through the page's context.
class mvpageprober {
public:
    mvpageprober(const mvgrid& grid, TDC& dc, SIZE client, TColor background);

    // The members of a scene list, each probed by its kind.
    void Add(const mvdoublelist& list, const std::string& kind);
    // A window over the page (a key, a tool window): what lies under it is
    // not probed.
    void Cover(RECT area);

    // The probes, without the points that lie outside the plot or under a
    // text box or window drawn over the object.
    std::vector<mvobjectprobe> Objects() const;
    // Points of a lattice over the plot that no object covers.
    std::vector<POINT> FreePoints() const;
    std::vector<TColor> GridColours() const;
    TColor Background() const { return background_; }

private:
    void Probe(mvaxisobject& object, const std::string& what, bool mustShow);
    bool ProbeStatistics(mvaxisobject& object, mvobjectprobe& probe);
    bool ProbeShape(mvaxisobject& object, mvobjectprobe& probe);
    bool ProbeGeometry(mvaxisobject& object, mvobjectprobe& probe);
    void ProbeByHitTest(mvaxisobject& object, mvobjectprobe& probe);
    void ProbeCurve(mvaxisobject& object, mvobjectprobe& probe, int (*value)(mvaxisobject&, double, double*));
    POINT Client(double x, double y) const;
    RECT Client(const TRect& logical) const;
    void AddSegment(mvobjectprobe& probe, double x1, double y1, double x2, double y2);
    bool ClipToView(double& x1, double& y1, double& x2, double& y2) const;
    std::vector<TColor> ColoursOf(mvaxisobject& object) const;

    const mvgrid& grid_;
    TDC& dc_;
    SIZE client_;
    TColor background_;
    RECT plot_{};
    // What every object covers, and what the object being probed does.
    mvcoveredarea covered_;
    mvcoveredarea own_;
    // Each probe's own area: it hides the probes drawn before it.
    std::vector<mvcoveredarea> masks_;
    // Text boxes lie over every other object; windows over the text boxes too.
    std::vector<RECT> textBoxes_;
    std::vector<RECT> windows_;
    std::vector<mvobjectprobe> probes_;
    std::vector<bool> isTextBox_;
};
