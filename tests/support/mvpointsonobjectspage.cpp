/*
 * Types two equations, places six free points and builds lines, a circle, centres and closest
 * points from them, then adds intersection points at known crossings. A failed step makes the
 * later ones be skipped, because they need its results: the closest points take the two lines, and
 * the crossings need the lines, the circle and the equations.
 */
#include "support/mvpointsonobjectspage.h"

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"

namespace {

// StraightLine is passed as the variant; the others are passed as type ids.
enum : int {
    LineFromTwoPoints = 209,
    StraightLine = 2,
    Circle = 227,
    CircleCentreSquare = 229,
    ClosestPointSquare = 277,
    CircleCentre = 401,
    ClosestPoint = 402,
};

// The object made last: the end of the page's object list.
mvaxisobject* Newest(mvgraphaxis& scene) {
    mvdoublelistinstance& objects = *scene.objects.GetInstance();
    return dynamic_cast<mvaxisobject*>(objects.GetAt(objects.GetCount() - 1));
}

} // namespace

bool BuildPointsOnObjectsPage(TMVantaMDIGraphChild& page) {
    if (EnterEquation(page.GetHandle(), u"y=x^2-9") != 0 ||
        EnterEquation(page.GetHandle(), u"x=t, y=2-t") != 0) {
        return false;
    }
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* p[6] = {};
    const double places[6][2] = {{-4, -1}, {4, 3}, {-4, 3}, {4, -1}, {2, 0}, {3.5, 0}};
    for (int k = 0; k < 6; ++k) {
        p[k] = scene.CreatePoint(dc, FreePoint, nullptr, places[k][0], places[k][1], 0);
        if (p[k] == nullptr) {
            return false;
        }
    }
    // Newest has to be read before the next object is appended, or it would return that one
    // instead of this line.
    bool built = AddFromSelectedPoints(page, {p[0], p[1]}, LineFromTwoPoints, StraightLine) == 1;
    mvaxisobject* rising = built ? Newest(scene) : nullptr;
    built = built && AddFromSelectedPoints(page, {p[2], p[3]}, LineFromTwoPoints, StraightLine) == 1;
    mvaxisobject* falling = built ? Newest(scene) : nullptr;
    // The circle through p[0], p[1] and p[2] is centred at (0, 1), and so is the one through p[0],
    // p[3] and p[2].
    built = built && AddFromSelectedPoints(page, {p[4], p[5]}, Circle, -1) == 1 &&
            AddFromSelectedPoints(page, {p[0], p[1], p[2]}, CircleCentre, -1) == 1 &&
            AddFromSelectedPoints(page, {p[0], p[3], p[2]}, CircleCentreSquare, -1) == 1 &&
            AddFromSelection(page, {p[2]}, {rising}, ClosestPoint, -1) == 1 &&
            AddFromSelection(page, {p[0]}, {falling}, ClosestPointSquare, -1) == 1;
    // The lines, a line and the circle, the parametric line and a line, the
    // parabola and the x-axis.
    const double crossings[4][2] = {{0, 1}, {3.3416876, -0.6708438}, {2, 0}, {3, 0}};
    // The lines are y = x/2 + 1 and y = 1 - x/2, which meet at (0, 1). The second passes through
    // the circle's centre (2, 0), so with radius 1.5 it leaves the circle near x = 2 + 1.34.
    for (const auto& at : crossings) {
        scene.ClearSelection();
        const TPoint pixel(scene.grid.WorldToPixelX(at[0]), scene.grid.WorldToPixelY(at[1]));
        built = built && scene.AddIntersectionPointAt(dc, pixel, nullptr, nullptr, nullptr, false) == 1;
    }
    scene.ClearSelection();
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
