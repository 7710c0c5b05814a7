// Regions: sets of pixels made of rectangles, for clipping, hit tests and
// fills. Elliptic and polygonal regions are scan-converted: a pixel belongs
// to the region when its centre lies inside the shape.
#pragma once

#include <vector>

#include "platform/win/mvgdiobject.h"
#include "platform/win/mvregiondata.h"

struct mvpointd {
    double x = 0;
    double y = 0;
};

class mvgdiregion : public mvgdiobject {
public:
    static constexpr mvgdikind ObjectKind = mvgdikind::Region;
    mvgdikind Kind() const override { return ObjectKind; }
    int Describe(int, void*) const override { return 0; }
    DWORD ObjectType() const override { return OBJ_REGION; }

    mvregiondata data;

    static HRGN Create(const mvregiondata& data);
};

// The pixels whose centres lie inside the polygons (ALTERNATE or WINDING).
mvregiondata mvRegionFromPolygons(const std::vector<std::vector<mvpointd>>& polygons, int fillMode);
// The outline of the ellipse inscribed in a box, as a polygon fine enough for
// whole pixels, from angle 0 on.
std::vector<mvpointd> mvEllipsePolygon(double left, double top, double right, double bottom);
// The same, where only what lies inside `kept` matters: arcs wholly outside
// it are cut short to their chords, which lie outside it too. An ellipse far
// larger than the box costs only the chords near it.
std::vector<mvpointd> mvEllipsePolygon(double left, double top, double right, double bottom,
                                       const RECT& kept);
// The same, added to `points`.
void mvEllipsePolygon(double left, double top, double right, double bottom, const RECT& kept,
                      std::vector<mvpointd>& points);
// Whether the box lies inside the ellipse inscribed in the other box, clear
// of every chord of its polygon: the outline of a circle far larger than a
// window around it never comes near the window.
bool mvEllipseEncloses(double left, double top, double right, double bottom, const RECT& box);
