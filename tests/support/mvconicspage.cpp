/*
 * Makes two conics from free points by two different routes. The first goes through the selection,
 * like a page command; the second is linked to its foci by hand in AddEllipse. A point or conic
 * that cannot be made ends the build with false.
 */
#include "support/mvconicspage.h"

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvconicobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvparametricellipseobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"

namespace {

// Until the complex-numbers page makes ellipses, one is made as its command
// makes it: the two foci, the sum typed, the ellipse a dependant of both.
bool AddEllipse(mvgraphaxis& scene, mvaxisobject* first, mvaxisobject* second) {
    auto* ellipse = new mvparametricellipseobject();
    ellipse->SetConstructionVariant(mvparametricellipseobject::SUM_TYPED);
    // The links go both ways: the ellipse holds its foci in slots 0 and 1, and each focus lists
    // the ellipse as a child.
    ellipse->SetParent(first, 0);
    ellipse->SetParent(second, 1);
    first->AddChild(ellipse);
    second->AddChild(ellipse);
    ellipse->SetAxis(&scene.grid);
    // The sum must exceed the distance between the foci. They are 6 apart here, so 10 gives
    // half-axes of 5 and 4.
    ellipse->SetSumText(mvstring(u"10"));
    scene.objects.GetInstance()->Append(ellipse);
    return ellipse->GetStateFlag() == 1;
}

} // namespace

bool BuildConicsPage(TMVantaMDIGraphChild& page) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    // Five points fix a conic. The last is on the unit circle as well, since 0.36 + 0.64 = 1.
    const double circle[5][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6, 0.8}};
    mvaxisobject* on[5] = {};
    for (int i = 0; i < 5; ++i) {
        on[i] = scene.CreatePoint(dc, FreePoint, nullptr, circle[i][0], circle[i][1], 0);
        if (on[i] == nullptr) {
            return false;
        }
    }
    if (AddFromSelectedPoints(page, {on[0], on[1], on[2], on[3], on[4]}, mvconicobject::TypeId, 0) != 1) {
        return false;
    }
    mvaxisobject* left = scene.CreatePoint(dc, FreePoint, nullptr, -3, 0, 0);
    mvaxisobject* right = scene.CreatePoint(dc, FreePoint, nullptr, 3, 0, 0);
    const bool built = left != nullptr && right != nullptr && AddEllipse(scene, left, right);
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
