/*
 * Lays the constructions out in the order in which they depend on one another, each built through
 * the page's own commands. The equation is typed, and the points and the triangle are put straight
 * into the scene. The rest is made from selections, with scripts queued beforehand to answer the
 * dialogs that open inside those commands. A locus of a freshly built object picks it up as the
 * newest one, so it must follow that object directly. The first step that fails ends the work with
 * false and leaves what was built on the page.
 */
#include "support/mvlocipage.h"

#include <initializer_list>
#include <string_view>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/calculus/mvdynamicpointlocusobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"
#include "ui/mvtableofvaluesdialog.h"

namespace {

// The type numbers given to the two selection commands. The enum is unscoped so that they pass as
// plain int.
enum : int {
    Evolute = 207,
    Segment = 209,
    JoinVector = 216,
    Circle = 227,
    PointLocus = 283,
    CircleLocus = 284,
    LineLocus = 285,
    SegmentLocus = 286,
    VectorLocus = 287,
    ShapeLocus = 288,
    RatioPoint = 403,
};
// The last argument for a Segment, which makes either the segment or the whole line from the same
// two points; the other constructions here pass -1.
constexpr int SegmentForm = 0;
constexpr int StraightLineForm = 2;

// A construction whose dialog comes first, answered with OK; a locus's
// range is -3 to 3 by the step when one is given.
bool AddAccepted(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points,
                 std::initializer_list<mvaxisobject*> objects, int typeId, const char16_t* step) {
    // The script must stand before AddFromSelection runs, since the dialog opens and closes inside
    // that call.
    mvscripteddialogs script;
    // The evolute's dialog is just accepted: its fields stay as proposed even when a step is
    // given.
    if (step != nullptr && typeId != Evolute) {
        script.Act([step](HWND dialog) {
            const char16_t* texts[3] = {u"-3", u"3", step};
            for (int i = 0; i < 3; ++i) {
                SetDlgItemTextW(dialog, mvtableofvaluesdialog::EditIds[i], texts[i]);
            }
        });
    }
    script.Press(IDOK);
    // Both halves count: one object was added, and no scripted answer is left over, which would
    // mean that the dialog did not come.
    return AddFromSelection(page, points, objects, typeId, -1) == 1 && script.Unused() == 0;
}

// A triangle of three new free points, grouped as the page groups them.
mvgroupobject* AddTriangle(mvgraphaxis& scene, TDC& dc) {
    auto* triangle = new mvgroupobject();
    for (const auto& [x, y] : {std::pair{2.0, -3.0}, std::pair{3.0, -3.0}, std::pair{2.5, -2.0}}) {
        auto* corner = dynamic_cast<mvcursor*>(scene.CreatePoint(dc, FreePoint, nullptr, x, y, 0));
        if (corner == nullptr) {
            delete triangle;
            return nullptr;
        }
        // The link is made in both directions, so that the corner knows its shape and the shape
        // its corner.
        corner->SetOwningShape(triangle);
        corner->AddChild(triangle);
        triangle->SetParent(corner, 0);
    }
    // The values are worked out once all three corners are attached, and the triangle joins the
    // scene's list after that, already computed.
    triangle->SetAxis(&scene.grid);
    triangle->RebuildVertexValues();
    triangle->Recalculate();
    scene.objects.GetInstance()->Append(triangle);
    return triangle;
}

} // namespace

bool BuildLociPage(TMVantaMDIGraphChild& page, const char16_t* step) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    if (EnterEquation(page.GetHandle(), u"y=x^2") != 0 || scene.GetCurrentEquation() == nullptr) {
        return false;
    }
    mvexpression* parabola = scene.GetCurrentEquation()->GetBranch(0);
    // The point (1, 1) lies on the curve, as 1 = 1². The six loci below are driven by it.
    mvaxisobject* driving = scene.CreatePoint(dc, PointOnObject, parabola, 1, 1, 0);
    mvaxisobject* origin = scene.CreatePoint(dc, FreePoint, nullptr, 0, 0, 0);
    mvaxisobject* fixed = scene.CreatePoint(dc, FreePoint, nullptr, 2, 0, 0);
    mvaxisobject* traced = scene.CreatePoint(dc, FreePoint, nullptr, -4, 2, 0);
    mvgroupobject* triangle = AddTriangle(scene, dc);
    if (parabola == nullptr || driving == nullptr || origin == nullptr || fixed == nullptr ||
        traced == nullptr || triangle == nullptr) {
        return false;
    }
    // A ratio of 0.5 between (0, 0) and (1, 1) puts the new point at (0.5, 0.5).
    mvscripteddialogs ratioScript;
    ratioScript.Act([](HWND) { mvuserinput::TypeText(u"0.5"); }).Press(IDOK);
    bool built =
        AddFromSelectedPoints(page, {origin, driving}, RatioPoint, -1) == 1 && ratioScript.Unused() == 0;
    // A new point goes to the end of the scene's list, so the last entry is the one just made.
    mvaxisobject* midPoint = built ? dynamic_cast<mvaxisobject*>(scene.points.GetInstance()->GetAt(
                                         scene.points.GetInstance()->GetCount() - 1))
                                   : nullptr;
    // && runs the steps strictly from left to right, so NewestObject is evaluated after the
    // construction before it has succeeded. Putting a step between a construction and its locus
    // would give the locus the wrong object.
    built = built && midPoint != nullptr && AddAccepted(page, {driving, midPoint}, {}, PointLocus, step) &&
            AddFromSelectedPoints(page, {driving, fixed}, Circle, -1) == 1 &&
            AddAccepted(page, {driving}, {NewestObject(scene)}, CircleLocus, step) &&
            AddFromSelectedPoints(page, {origin, driving}, Segment, StraightLineForm) == 1 &&
            AddAccepted(page, {driving}, {NewestObject(scene)}, LineLocus, step) &&
            AddFromSelectedPoints(page, {origin, driving}, Segment, SegmentForm) == 1 &&
            AddAccepted(page, {driving}, {NewestObject(scene)}, SegmentLocus, step) &&
            AddFromSelectedPoints(page, {fixed, driving}, JoinVector, -1) == 1 &&
            AddAccepted(page, {driving}, {NewestObject(scene)}, VectorLocus, step) &&
            AddAccepted(page, {driving}, {triangle}, ShapeLocus, step) &&
            AddAccepted(page, {}, {parabola}, Evolute, step);
    if (!built) {
        return false;
    }
    // Tracing acts on the selected points, so what the constructions left selected is cleared
    // first.
    scene.ClearSelection();
    scene.selectedPoints.GetInstance()->Append(traced);
    if (scene.SetTracePoints(dc, false) != 1) {
        return false;
    }
    scene.ClearSelection();
    auto* tracedPoint = dynamic_cast<mvcursor*>(traced);
    // The trace is already on, so the moves from (-4, 2) to (-3, 2) and on to (-3, 3) give it
    // something to draw.
    tracedPoint->MoveTo(&dc, -3, 2, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    tracedPoint->MoveTo(&dc, -3, 3, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    // The drawings finish over two paints.
    for (int paint = 0; paint < 2; ++paint) {
        // Pumping within each round keeps the two requests from merging into one paint.
        page.Invalidate();
        mvmessagepump::PumpPending();
    }
    return true;
}
