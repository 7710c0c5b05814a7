/*
 * Builds a page of lines, circles and angles, each made from a selection of points and earlier
 * objects. BuildConstructionsPage keeps the results that later steps select again, so the order of
 * the constructions matters. One flag, built, carries success through the chain, and after a
 * failure the remaining constructions are skipped. AddWithDialog serves those that ask for input
 * first.
 */
#include "support/mvconstructionspage.h"

#include <initializer_list>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"

namespace {

// The type ids handed to the scene to say which construction to make; several are used with more
// than one variant.
enum : int {
    Asymptote = 206,
    LineFromOnePoint = 208,
    LineFromTwoPoints = 209,
    LineFromPointAndLine = 210,
    Circle = 227,
    CircleFromThreePoints = 228,
    AngleBisector = 235,
    AngleMeasure = 280,
};

// A construction whose dialog comes first, answered with the typed text
// (none: OK as it stands).
bool AddWithDialog(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points, int typeId,
                   int variant, std::u16string_view typed) {
    mvscripteddialogs script;
    if (!typed.empty()) {
        // The view is captured, not the characters, so the text must live until the dialog is
        // answered. The callers pass literals.
        script.Act([typed](HWND) { mvuserinput::TypeText(typed); });
    }
    script.Press(IDOK);
    // An unused answer means that the expected dialog did not take it, which counts as a failure
    // even if the object was made.
    return AddFromSelectedPoints(page, points, typeId, variant) == 1 && script.Unused() == 0;
}

} // namespace

bool BuildConstructionsPage(TMVantaMDIGraphChild& page) {
    if (EnterEquation(page.GetHandle(), u"y=1/x") != 0) {
        return false;
    }
    mvgraphaxis& scene = page.GetScene();
    mvequation* reciprocal = scene.GetCurrentEquation();
    mvexpression* curve = reciprocal != nullptr ? reciprocal->GetBranch(0) : nullptr;
    if (curve == nullptr) {
        return false;
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* p[5] = {};
    const double places[5][2] = {{-3, -2}, {1, -3}, {-2, 2}, {3, 1}, {2, 3}};
    for (int k = 0; k < 5; ++k) {
        p[k] = scene.CreatePoint(dc, FreePoint, nullptr, places[k][0], places[k][1], 0);
        if (p[k] == nullptr) {
            return false;
        }
    }
    bool built = AddFromSelection(page, {}, {curve}, Asymptote, -1) == 1 &&
                 AddFromSelectedPoints(page, {p[0]}, LineFromOnePoint, 0) == 1 &&
                 AddWithDialog(page, {p[1]}, LineFromOnePoint, 2, u"-0.5") &&
                 AddFromSelectedPoints(page, {p[0], p[1]}, LineFromTwoPoints, 0) == 1;
    // Taken right after the line from p[0] and p[1], before another construction becomes the
    // newest object. The circle made from p[0] and a line needs it below.
    mvaxisobject* segment = built ? NewestObject(scene) : nullptr;
    built = built && AddFromSelectedPoints(page, {p[1], p[3]}, LineFromTwoPoints, 1) == 1 &&
            AddFromSelectedPoints(page, {p[2], p[4]}, LineFromTwoPoints, 2) == 1;
    // This is the line from p[2] and p[4], which the next step selects together with p[3].
    mvaxisobject* straight = built ? NewestObject(scene) : nullptr;
    built = built && AddFromSelection(page, {p[3]}, {straight}, LineFromPointAndLine, 1) == 1 &&
            AddWithDialog(page, {p[2]}, Circle, -1, u"1.5");
    // The circle with the typed 1.5, kept for the animation check at the end; null if the newest
    // object is of another class.
    auto* typedCircle = built ? dynamic_cast<mvcircleobject*>(NewestObject(scene)) : nullptr;
    built = built && typedCircle != nullptr && AddFromSelectedPoints(page, {p[3], p[4]}, Circle, -1) == 1 &&
            AddFromSelection(page, {p[0]}, {segment}, Circle, -1) == 1 &&
            AddFromSelectedPoints(page, {p[0], p[1], p[2]}, CircleFromThreePoints, -1) == 1 &&
            AddWithDialog(page, {p[3], p[4], p[2]}, AngleMeasure, -1, u"") &&
            AddFromSelectedPoints(page, {p[1], p[0], p[2]}, AngleBisector, -1) == 1;
    mvstring caption;
    if (built) {
        // Opening the animation must both report 1 and leave a window, as the close message below
        // is sent to that window.
        built =
            typedCircle->EditAnimation(&page, caption) == 1 && typedCircle->GetAnimationWindow() != nullptr;
    }
    if (built) {
        typedCircle->GetAnimationWindow()->SendMessage(WM_CLOSE);
    }
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
