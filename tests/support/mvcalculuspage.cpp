/*
 * Fills a page with calculus and freehand objects and reports whether they came out as expected.
 * BuildCalculusPage types the curve first, because AddBisection puts its two points on it; the
 * helpers then run in turn, and a failure skips those after it. They work through scene commands,
 * scripted dialogs and mouse input. The bisection and the scribble are also checked by what they
 * hold, three steps and four points.
 */
#include "support/mvcalculuspage.h"

#include <utility>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/calculus/mvbisectionmethoditerationobject.h"
#include "objects2d/calculus/mvequallyspacedpointgroup.h"
#include "objects2d/calculus/mvfractalobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvareapage.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "ui/mviterationdialog.h"

namespace {

constexpr int CountEditId = 7041;

// Turns grid coordinates into the device pixels that mouse input uses. The grid gives logical
// pixels, and LPtoDP converts them with the mapping that PrepareDC has set.
POINT ClientPixel(TMVantaMDIGraphChild& page, double x, double y) {
    const mvgrid& grid = page.GetScene().grid;
    TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    dc.LPtoDP(&point);
    return {point.x, point.y};
}

bool AddBisection(TMVantaMDIGraphChild& page, TDC& dc, mvaxisobject* curve) {
    mvgraphaxis& scene = page.GetScene();
    // The points are at x = 0 and x = 2, where y = x^2 - 2 is -2 and 2. The signs differ, so a
    // root, about 1.414, lies between them.
    mvaxisobject* a = scene.CreatePoint(dc, PointOnObject, curve, 0, 0, 0);
    mvaxisobject* b = scene.CreatePoint(dc, PointOnObject, curve, 2, 0, 0);
    if (a == nullptr || b == nullptr ||
        AddFromSelectedPoints(page, {a, b}, mvbisectionmethoditerationobject::TypeId, -1) != 1) {
        return false;
    }
    // Each match overwrites the pointer, so the last bisection in the list is the one used.
    mvbisectionmethoditerationobject* bisection = nullptr;
    ForEachMember<mvbisectionmethoditerationobject>(
        scene.objects, [&](mvbisectionmethoditerationobject& made) { bisection = &made; });
    if (bisection == nullptr) {
        return false;
    }
    for (int step = 0; step < 3; ++step) {
        bisection->Step(&dc);
    }
    // The user closes the iteration window; the object keeps it for the next edit.
    if (bisection->GetDialog() != nullptr) {
        bisection->GetDialog()->SendMessage(WM_CLOSE);
        mvmessagepump::PumpPending();
    }
    // Asked after the window has closed, so the steps must outlast it.
    return bisection->GetStepCount() == 3;
}

// A stroke dragged with the mouse in the scribble mode.
bool AddScribble(TMVantaMDIGraphChild& page) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return false;
    }
    // The mouse mode belongs to the whole application, so it is saved here and put back once the
    // stroke is done.
    const int mode = application->MouseMode;
    application->MouseMode = mvscribbleobject::ScribbleMouseMode;
    // The pointer is moved before the button goes down, so the stroke starts at (-4, 3).
    mvuserinput::MoveMouseTo(page.GetHandle(), ClientPixel(page, -4, 3));
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    for (const auto& [x, y] : {std::pair{-3.0, 4.0}, {-2.0, 3.5}, {-1.0, 4.5}}) {
        mvuserinput::MoveMouseTo(page.GetHandle(), ClientPixel(page, x, y));
        // Each move is handled before the next is made, so that moves do not merge into one. The
        // press and three moves give the 4 points tested below.
        mvmessagepump::PumpPending();
    }
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    application->MouseMode = mode;
    bool found = false;
    ForEachMember<mvscribbleobject>(page.GetScene().objects, [&](mvscribbleobject& scribble) {
        found = scribble.GetPoints().size() == 4;
    });
    return found;
}

bool AddEquallySpacedPoints(TMVantaMDIGraphChild& page, TDC& dc) {
    mvgraphaxis& scene = page.GetScene();
    mvaxisobject* a = scene.CreatePoint(dc, FreePoint, nullptr, 1, -3, 0);
    mvaxisobject* b = scene.CreatePoint(dc, FreePoint, nullptr, 4, -1.5, 0);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    scene.ClearSelection();
    scene.selectedPoints.GetInstance()->Append(a);
    scene.selectedPoints.GetInstance()->Append(b);
    mvscripteddialogs script;
    // Queued before AddEquallySpacedPoints opens the dialog: the count is typed first, then OK.
    script.Act([](HWND dialog) { SetDlgItemTextW(dialog, CountEditId, u"4"); }).Press(IDOK);
    const int added = scene.AddEquallySpacedPoints(&page, dc);
    scene.ClearSelection();
    return added == 1;
}

} // namespace

bool BuildCalculusPage(TMVantaMDIGraphChild& page) {
    mvaxisobject* curve = TypeCurve(page, u"y=x^2-2");
    if (curve == nullptr) {
        return false;
    }
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    auto* fractal = new mvfractalobject();
    // The fractal is put straight into the list and not made by a scene command, so its axis is
    // set here.
    fractal->SetAxis(&scene.grid);
    scene.objects.GetInstance()->Append(fractal);
    const bool built = AddBisection(page, dc, curve) && AddEquallySpacedPoints(page, dc) && AddScribble(page);
    // The page is redrawn even when a step failed.
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
