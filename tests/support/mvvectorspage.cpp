/*
 * Fills a page with curves, points and the constructions built on them, through the same commands
 * and dialogs a user goes through. Each helper scripts its dialog answers first, then triggers the
 * construction, and counts as done only if one object was added and no answer was left over. Later
 * steps take earlier results as parents, so the order matters: the vector and its multiple feed
 * the sum and difference, and the ratio square must be the newest point when its animation is
 * edited.
 */
#include "support/mvvectorspage.h"

#include <initializer_list>
#include <string_view>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvratiocursor.h"
#include "objects2d/constructions/mvvectorlinedialog.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"

namespace {

// Type numbers handed to the selection helpers to say which construction is wanted.
enum : int {
    Tangent = 205,
    RatioSquare = 212,
    Vector = 214,
    DependentVector = 215,
    JoinVector = 216,
    CalculateVector = 217,
    PerpendicularBisector = 234,
    VectorLine = 276,
    ParametricVector = 278,
    RatioPoint = 403,
};

// Picks the last member, so it has to be called right after the construction it is to fetch and on
// a list that is not empty. The result is null when that member is not an mvaxisobject.
mvaxisobject* Newest(const mvdoublelist& list) {
    mvdoublelistinstance& members = *list.GetInstance();
    return dynamic_cast<mvaxisobject*>(members.GetAt(members.GetCount() - 1));
}

// The first branch of the equation typed now.
mvexpression* TypedCurve(TMVantaMDIGraphChild& page, std::u16string_view text) {
    // A leftover answer means that the dialog never came, so the current equation would be an
    // older one and must not be used.
    if (EnterEquation(page.GetHandle(), text) != 0) {
        return nullptr;
    }
    mvequation* equation = page.GetScene().GetCurrentEquation();
    return equation != nullptr ? equation->GetBranch(0) : nullptr;
}

// A construction whose dialog comes first, answered by typing the texts
// into the edits (in order) and OK.
bool AddTyped(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points,
              std::initializer_list<mvaxisobject*> objects, int typeId, int variant, const int* editIds,
              std::initializer_list<const char16_t*> texts) {
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // The n-th text goes into the control editIds[n], so editIds needs at least as many
            // entries as there are texts.
            int index = 0;
            for (const char16_t* text : texts) {
                SetWindowTextW(GetDlgItem(dialog, editIds[index++]), text);
            }
        })
        .Press(IDOK);
    // Both checks are needed: a construction could be added without its dialog, which would leave
    // both answers unused.
    return AddFromSelection(page, points, objects, typeId, variant) == 1 && script.Unused() == 0;
}

// A construction with the one-value dialog, answered with the text typed.
bool AddWithValue(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points,
                  std::initializer_list<mvaxisobject*> objects, int typeId, int variant,
                  std::u16string_view typed) {
    mvscripteddialogs script;
    // With an empty text nothing is typed, so OK accepts the value the dialog opened with.
    if (!typed.empty()) {
        script.Act([typed](HWND) { mvuserinput::TypeText(typed); });
    }
    script.Press(IDOK);
    return AddFromSelection(page, points, objects, typeId, variant) == 1 && script.Unused() == 0;
}

} // namespace

bool BuildVectorsPage(TMVantaMDIGraphChild& page) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvexpression* parabola = TypedCurve(page, u"y=x^2");
    // Each point is tied to its curve and asked for at x = 1, y = 0; without a curve no point is
    // made and the check below ends the build.
    mvaxisobject* onParabola =
        parabola != nullptr ? scene.CreatePoint(dc, PointOnObject, parabola, 1, 0, 0) : nullptr;
    mvexpression* circle = TypedCurve(page, u"x=cos(t), y=sin(t)");
    mvaxisobject* onCircle =
        circle != nullptr ? scene.CreatePoint(dc, PointOnObject, circle, 1, 0, 0) : nullptr;
    mvaxisobject* p[3] = {scene.CreatePoint(dc, FreePoint, nullptr, 1, 1, 0),
                          scene.CreatePoint(dc, FreePoint, nullptr, -2, 3, 0),
                          scene.CreatePoint(dc, FreePoint, nullptr, 3, -1, 0)};
    if (onParabola == nullptr || onCircle == nullptr || p[0] == nullptr || p[1] == nullptr ||
        p[2] == nullptr) {
        return false;
    }
    // The && chain stops at the first step that fails, so no later step works on a missing parent.
    bool built = AddFromSelectedPoints(page, {onParabola}, Tangent, 0) == 1 &&
                 AddFromSelectedPoints(page, {onParabola}, Tangent, 1) == 1 &&
                 AddFromSelectedPoints(page, {onCircle}, ParametricVector, 0) == 1 &&
                 AddFromSelectedPoints(page, {onCircle}, ParametricVector, 1) == 1 &&
                 AddTyped(page, {p[0]}, {}, Vector, -1, mvvectorobjectdialog::EditIds, {u"3", u"4"});
    // Fetched before the next construction is added, since Newest would then return that one.
    mvaxisobject* vector = built ? Newest(scene.objects) : nullptr;
    built = built && AddFromSelection(page, {p[1]}, {vector}, DependentVector, 0) == 1 &&
            AddWithValue(page, {p[1]}, {vector}, DependentVector, 2, u"");
    // The list now ends with the multiple, the second of the two dependent vectors.
    mvaxisobject* multiple = built ? Newest(scene.objects) : nullptr;
    built = built && AddFromSelectedPoints(page, {p[1], p[2]}, JoinVector, -1) == 1 &&
            AddFromSelection(page, {p[2]}, {vector, multiple}, CalculateVector, 0) == 1 &&
            AddFromSelection(page, {p[2]}, {vector, multiple}, CalculateVector, 1) == 1 &&
            AddTyped(page, {}, {}, VectorLine, 0, mvvectorlinedialog::EditIds, {u"2", u"1", u"0", u"3"}) &&
            AddFromSelection(page, {p[2]}, {vector}, VectorLine, 1) == 1 &&
            AddFromSelectedPoints(page, {p[0], p[1]}, PerpendicularBisector, -1) == 1 &&
            AddWithValue(page, {p[0], p[2]}, {}, RatioPoint, -1, u"0.5") &&
            AddWithValue(page, {p[0], p[2]}, {}, RatioSquare, -1, u"");
    // The ratio square was the last point made, so it is the newest in scene.points; a failed
    // build skips the lookup.
    auto* ratio = built ? dynamic_cast<mvratiocursor*>(Newest(scene.points)) : nullptr;
    mvstring caption;
    built = built && ratio != nullptr && ratio->EditAnimation(&page, caption) == 1;
    if (built) {
        // The window opened by EditAnimation is closed again by message, so the finished page is
        // left without it.
        ratio->GetRatio().lambda.window.Get()->SendMessage(WM_CLOSE);
    }
    // Repaint and pending messages are handled after a failed construction step too, so the caller
    // gets a settled page either way.
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
