/*
 * Builds a graph page by running the scene's commands on selected points: a grouped square is
 * reflected, a circle is made and two points are inverted in it, and the square is transformed by
 * a matrix. Each step is tried only if those before it worked, and the last opens the animation
 * window of the matrix transformation. Dialog answers are scripted just for the matrix step.
 */
#include "support/mvtransformationspage.h"

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"

namespace {

enum : int {
    Circle = 227,
    Inversion = 230,
    AxisReflection = 243,
    MatrixTransformation = 245,
    RotationByAnAnglePreset = 7,
};
constexpr int PresetsCombo = 6056;

// The image of the shape of the first point under the transformation, as
// the page's transformation commands make it (a dialog answered OK).
int Transform(TMVantaMDIGraphChild& page, mvaxisobject* vertex, int typeId, int variant) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    scene.selectedPoints.GetInstance()->Append(vertex);
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    const int added = scene.AddTransformation(&page, dc, typeId, variant);
    scene.ClearSelection();
    return added;
}

} // namespace

bool BuildTransformationsPage(TMVantaMDIGraphChild& page) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* p[7] = {};
    // The first four are the square's corners. The circle has its centre at (-3, 1) and passes
    // through (-1, 1), so its radius is 2. The point (-2.5, 1.5) lies inside at an offset of (0.5,
    // 0.5); inversion scales that by 4 / 0.5 = 8 and gives (1, 5). The corner (2, 2) is inverted
    // from outside.
    const double places[7][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {-3, 1}, {-1, 1}, {-2.5, 1.5}};
    scene.ClearSelection();
    for (int k = 0; k < 7; ++k) {
        p[k] = scene.CreatePoint(dc, FreePoint, nullptr, places[k][0], places[k][1], 0);
        if (p[k] == nullptr) {
            return false;
        }
        if (k < 4) {
            scene.selectedPoints.GetInstance()->Append(p[k]);
        }
    }
    bool built = scene.GroupOrUngroupShape(dc, false) == 1;
    scene.ClearSelection();
    built = built && Transform(page, p[0], AxisReflection, 0) == 1 &&
            AddFromSelectedPoints(page, {p[4], p[5]}, Circle, -1) == 1;
    mvaxisobject* circle = built ? NewestObject(scene) : nullptr;
    built = built && AddFromSelection(page, {p[6], p[2]}, {circle}, Inversion, -1) == 1;
    // Must be set up before the matrix transformation is asked for, as its dialog is answered
    // during that call.
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SendDlgItemMessage(dialog, PresetsCombo, CB_SETCURSEL, RotationByAnAnglePreset, 0);
            // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause
            // is sent by hand. Without it the dialog would not hear of the preset.
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(PresetsCombo, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, PresetsCombo)));
        })
        .Press(IDOK);
    // Any corner can stand for the whole square here; this one is its second. An answer left
    // unused fails the step.
    built = built && Transform(page, p[1], MatrixTransformation, -1) == 1 && script.Unused() == 0;
    mvaxisobject* rotation = built ? NewestObject(scene) : nullptr;
    mvstring caption;
    built = built && rotation->EditAnimation(&page, caption) == 1;
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
