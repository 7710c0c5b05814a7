/*
 * Builds points, a grouped square and constructions on a page, and offers the steps as helpers to
 * other test pages. Constructions go through AddFromSelection, which puts the given points and
 * objects into the scene's selection lists, runs the construction command and empties the
 * selection again. The page builder types the parabola first, since its curve carries two of the
 * points, and makes the square before the mean that is built from its corners.
 */
#include "support/mvpointspage.h"

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/winmessages.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"

namespace {

// OnCurve is passed as the variant; the other three are passed as type ids.
enum : int { MeanPoint = 400, MidPoint = 204, MeanSquare = 213, OnCurve = 1 };

// The corners as new free points, grouped as the page groups selected
// points into a shape.
bool AddSquare(TMVantaMDIGraphChild& page, TDC& dc, mvcursor*& firstCorner) {
    mvgraphaxis& scene = page.GetScene();
    auto* square = new mvgroupobject();
    firstCorner = nullptr;
    for (const auto& [x, y] :
         {std::pair{-4.0, -4.0}, std::pair{-4.0, -3.0}, std::pair{-3.0, -3.0}, std::pair{-3.0, -4.0}}) {
        // The cast gives null both for a point that was not made and for one that is not an
        // mvcursor.
        auto* corner = dynamic_cast<mvcursor*>(scene.CreatePoint(dc, FreePoint, nullptr, x, y, 0));
        if (corner == nullptr) {
            delete square;
            return false;
        }
        firstCorner = firstCorner != nullptr ? firstCorner : corner;
        // Corner and square are linked both ways: BuildPointsPage goes from a corner to its shape
        // and from there to another corner.
        corner->SetOwningShape(square);
        corner->AddChild(square);
        square->SetParent(corner, 0);
    }
    square->SetAxis(&scene.grid);
    square->RebuildVertexValues();
    mvaxisobjectdrawoptions blue;
    blue.lineColour = TColor(0, 128, 255);
    blue.fillColour1 = blue.lineColour;
    // Only the colours flagged here are named as changes; the fill takes the line's blue.
    square->SetDrawOptions(blue, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                     mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    square->Recalculate();
    // Appended only when all four corners are linked and the values are calculated, so the scene's
    // list does not receive a half-built square.
    scene.objects.GetInstance()->Append(square);
    return true;
}

} // namespace

int AddFromSelectedPoints(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> chosen, int typeId,
                          int variant) {
    return AddFromSelection(page, chosen, {}, typeId, variant);
}

// Whatever was selected before is dropped first, so the command sees just these points and
// objects. The command's result is passed on unchanged; the page builders take 1 as success.
int AddFromSelection(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points,
                     std::initializer_list<mvaxisobject*> objects, int typeId, int variant) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    for (mvaxisobject* point : points) {
        scene.selectedPoints.GetInstance()->Append(point);
    }
    // Makes the first point the current one again after the appends; the order of the points in
    // the call therefore matters.
    scene.selectedPoints.GetInstance()->MoveTo(0);
    for (mvaxisobject* object : objects) {
        scene.selectedObjects.GetInstance()->Append(object);
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    const int added = scene.AddObjectFromSelection(&page, dc, typeId, variant);
    scene.ClearSelection();
    return added;
}

mvaxisobject* NewestObject(mvgraphaxis& scene) {
    mvdoublelistinstance& objects = *scene.objects.GetInstance();
    return dynamic_cast<mvaxisobject*>(objects.GetAt(objects.GetCount() - 1));
}

std::vector<mvaxisobject*> AddFreePoints(TMVantaMDIGraphChild& page, int count, bool selected) {
    static constexpr double Places[][2] = {{1, 1}, {2, -1}, {-1, 2}, {-2, -2}};
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    std::vector<mvaxisobject*> points;
    // The table bounds the loop: a count of 6 gives four points, and zero or less gives none. A
    // point not made is still pushed as null, so entry i belongs to Places[i].
    for (int i = 0; i < count && i < static_cast<int>(std::size(Places)); ++i) {
        points.push_back(page.GetScene().CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER,
                                                     nullptr, Places[i][0], Places[i][1],
                                                     selected ? mvgraphaxis::NEW_POINT_SELECTED : 0));
    }
    return points;
}

void SelectObject(mvgraphaxis& scene, mvaxisobject* object) {
    // The object's own flag and the scene's list are separate records of the selection, so both
    // are set.
    object->SetSelected(1);
    scene.selectedObjects.GetInstance()->Append(object);
}

mvaxisobject* AddStraightLine(TMVantaMDIGraphChild& page) {
    // Left unselected because AddFromSelectedPoints builds its own selection. Asking for two gives
    // two entries, so both indexes below exist.
    const std::vector<mvaxisobject*> ends = AddFreePoints(page, 2, false);
    constexpr int LineThroughTwoPoints = 209;
    constexpr int StraightLine = 2;
    return AddFromSelectedPoints(page, {ends[0], ends[1]}, LineThroughTwoPoints, StraightLine) == 1
               ? NewestObject(page.GetScene())
               : nullptr;
}

bool BuildPointsPage(TMVantaMDIGraphChild& page) {
    if (EnterEquation(page.GetHandle(), u"y=x^2") != 0) {
        return false;
    }
    mvgraphaxis& scene = page.GetScene();
    // The equation just typed is expected to be the current one; its first branch is the object
    // the points are put on.
    mvequation* parabola = scene.GetCurrentEquation();
    mvexpression* curve = parabola != nullptr ? parabola->GetBranch(0) : nullptr;
    if (curve == nullptr) {
        return false;
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* free[] = {scene.CreatePoint(dc, FreePoint, nullptr, 1.5, -2, 0),
                            scene.CreatePoint(dc, FreePoint, nullptr, -3, 2, 0)};
    // The y passed is 0 although the parabola is at 1 for x = -1 and at 4 for x = 2: these points
    // hold to the curve, so x gives the place.
    mvaxisobject* onCurve[] = {scene.CreatePoint(dc, PointOnObject, curve, -1, 0, 0),
                               scene.CreatePoint(dc, PointOnObject, curve, 2, 0, 0)};
    mvcursor* corner = nullptr;
    // AddSquare comes last in the test, so the square is not started unless all four points exist.
    if (free[0] == nullptr || free[1] == nullptr || onCurve[0] == nullptr || onCurve[1] == nullptr ||
        !AddSquare(page, dc, corner)) {
        return false;
    }
    mvstring caption;
    for (mvaxisobject* point : onCurve) {
        auto* cursor = dynamic_cast<mvcursor*>(point);
        if (point->EditAnimation(&page, caption) != 1 || cursor->GetAnimationWindow() == nullptr) {
            return false;
        }
        // Sent rather than posted, so the close is handled before the next point's window is
        // opened.
        cursor->GetAnimationWindow()->SendMessage(WM_CLOSE);
    }
    auto* secondCorner = dynamic_cast<mvaxisobject*>(corner->GetOwningShape()->GetParent(1));
    // The chain stops at the first failure. The free points (1.5, -2) and (-3, 2) have their mean
    // at (-0.75, 0).
    const bool built = AddFromSelectedPoints(page, {corner, secondCorner}, MeanPoint, -1) == 1 &&
                       AddFromSelectedPoints(page, {onCurve[0], onCurve[1]}, MidPoint, OnCurve) == 1 &&
                       AddFromSelectedPoints(page, {free[0], free[1]}, MeanSquare, -1) == 1;
    page.Invalidate();
    // Handles the waiting messages here, so the repaint does not depend on the caller running a
    // loop.
    mvmessagepump::PumpPending();
    return built;
}

bool AddComplexNumbers(TMVantaMDIComplexNumbersChild& page, int count) {
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    for (int i = 0; i < count; ++i) {
        // The real part rises as the imaginary part falls: i = 0 gives (1, 1), i = 1 gives (2, 0)
        // and i = 3 gives (4, -2). Points made before a failure stay on the page.
        if (page.GetScene().CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 1 + i,
                                        1 - i, mvcomplexnumbersaxis::NEW_POINT_SELECTED) == nullptr) {
            return false;
        }
    }
    return true;
}
