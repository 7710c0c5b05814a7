/*
 * Builds the page in three stages: the points, the constructions on them, and one window opened
 * and closed again. Each construction goes through Add, which scripts the dialog's answer before
 * it starts the command. The first step that fails ends the build and leaves the page as far as it
 * got.
 */
#include "support/mvcurvesthroughpointspage.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"

namespace {

enum : int {
    QuadraticType = 218,
    CubicType = 219,
    BestFitType = 220,
    EllipseType = 231,
};
// The best fit's command passes 6: its order dialog comes first.
constexpr int BestFitCommandVariant = 6;
// The text boxes of the gradient and order dialogs.
constexpr int GradientEditId = 5940;
constexpr int OrderEditId = 5970;

// A construction from the points whose dialog comes first, answered with
// the text in the edit box (none: no dialog).
bool Add(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points, int typeId, int variant,
         int editId, const char16_t* typed) {
    mvscripteddialogs script;
    if (typed != nullptr) {
        script.Act([editId, typed](HWND dialog) { SetDlgItemTextW(dialog, editId, typed); }).Press(IDOK);
    }
    // The scripted answer must have been used as well: a dialog that did not come fails the step
    // even when the object was made.
    return AddFromSelectedPoints(page, points, typeId, variant) == 1 && script.Unused() == 0;
}

} // namespace

bool BuildCurvesThroughPointsPage(TMVantaMDIGraphChild& page) {
    mvgraphaxis& scene = page.GetScene();
    std::vector<mvaxisobject*> p;
    {
        TClientDC dc(page.GetHandle());
        page.PrepareDC(dc);
        // The constructions below take the points by their index here, so the order matters.
        // Points 0 to 3 lie on the best fit's curve: at x = 3, 9 - 9 + 2 = 2.
        const double places[][2] = {{0, 2}, {1, 0}, {2, 0}, {3, 2}, {-2, -1}, {-1, 0}, {1, -3}, {-3, 1}};
        for (const auto& place : places) {
            mvaxisobject* point = scene.CreatePoint(dc, FreePoint, nullptr, place[0], place[1], 0);
            if (point == nullptr) {
                return false;
            }
            p.push_back(point);
        }
    }
    // The quadratic with the typed gradient must stay first, since it is looked up below as object
    // 0. The chain stops at the first construction that fails.
    if (!Add(page, {p[4], p[5]}, QuadraticType, -1, GradientEditId, u"k+1") ||
        !Add(page, {p[5], p[6], p[7]}, QuadraticType, -1, 0, nullptr) ||
        !Add(page, {p[0], p[1], p[3]}, CubicType, -1, GradientEditId, u"0") ||
        !Add(page, {p[4], p[5], p[6], p[7]}, CubicType, -1, 0, nullptr) ||
        !Add(page, {p[0], p[1], p[2], p[3]}, BestFitType, BestFitCommandVariant, OrderEditId, u"2") ||
        !Add(page, {p[6], p[4], p[5]}, EllipseType, -1, 0, nullptr)) {
        return false;
    }
    // The quadratic's "Adjust Gradient" window, opened and closed again.
    mvdoublelistinstance& objects = *scene.objects.GetInstance();
    auto* withGradient = dynamic_cast<mvquadraticobject*>(objects.GetAt(0));
    mvstring caption;
    if (withGradient == nullptr || withGradient->EditAnimation(&page, caption) != 1 ||
        withGradient->GetGradient().GetWindow() == nullptr) {
        return false;
    }
    // WM_CLOSE is sent, not posted, so the window has handled it before the page is repainted.
    withGradient->GetGradient().GetWindow()->SendMessage(WM_CLOSE);
    page.Invalidate();
    mvmessagepump::PumpPending();
    return true;
}
