/*
 * Builds a graph page by driving the scene's own commands: it creates free points, groups three
 * into a triangle, adds a line and a vector, then applies transformations that refer to them.
 * Transform and AddVector set up the selection and the scripted dialog answer for a step, and
 * NewestObject picks up what the step made. The steps are chained through one flag, so the first
 * failure skips the later ones and becomes the result.
 */
#include "support/mvshapetransformationspage.h"

#include <initializer_list>

#include "app/TMVantaMDIGraphChild.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvenlargementtransformationdialog.h"
#include "objects2d/constructions/mvrotationtransformationdialog.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The values from 209 up are passed as type ids; StraightLine, ShearAlongX and StretchAlongY are
// variants within such a type.
enum : int {
    LineThroughTwoPoints = 209,
    StraightLine = 2,
    Vector = 214,
    Rotation = 239,
    Enlargement = 240,
    Reflection = 241,
    Translation = 242,
    ShearOrStretch = 244,
    ShearAlongX = 0,
    StretchAlongY = 3,
};

// The image of the shape of the vertex under the transformation, with
// these points and objects selected too, as the page's transformation
// commands make it; a dialog that comes first is answered by typing the
// text into its edit and OK.
bool Transform(TMVantaMDIGraphChild& page, mvaxisobject* vertex, std::initializer_list<mvaxisobject*> points,
               std::initializer_list<mvaxisobject*> objects, int typeId, int variant, int editId = 0,
               const char16_t* text = nullptr) {
    mvgraphaxis& scene = page.GetScene();
    // The command works on the selection, so anything left from an earlier step has to go before
    // the vertex and its helpers are put in.
    scene.ClearSelection();
    scene.selectedPoints.GetInstance()->Append(vertex);
    for (mvaxisobject* point : points) {
        scene.selectedPoints.GetInstance()->Append(point);
    }
    for (mvaxisobject* object : objects) {
        scene.selectedObjects.GetInstance()->Append(object);
    }
    // The script must exist before AddTransformation is called, because the dialog is answered
    // while that call is still running. With no text, nothing is scripted.
    mvscripteddialogs script;
    if (text != nullptr) {
        script.Act([editId, text](HWND dialog) { SetWindowTextW(GetDlgItem(dialog, editId), text); })
            .Press(IDOK);
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    const int added = scene.AddTransformation(&page, dc, typeId, variant);
    scene.ClearSelection();
    // Adding one object is not enough: an answer left over in the script means that the expected
    // dialog did not use it.
    return added == 1 && script.Unused() == 0;
}

// The typed vector from the tail.
bool AddVector(TMVantaMDIGraphChild& page, mvaxisobject* tail, const char16_t* x, const char16_t* y) {
    mvscripteddialogs script;
    script
        .Act([x, y](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[0]), x);
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[1]), y);
        })
        .Press(IDOK);
    return AddFromSelectedPoints(page, {tail}, Vector, -1) == 1 && script.Unused() == 0;
}

bool OpenAnimation(TMVantaMDIGraphChild& page, mvaxisobject* object) {
    mvstring caption;
    return object != nullptr && object->EditAnimation(&page, caption) == 1;
}

} // namespace

bool BuildShapeTransformationsPage(TMVantaMDIGraphChild& page) {
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    mvaxisobject* p[7] = {};
    // Points 0 to 2 are the triangle and point 3 is the centre of the rotation and the
    // enlargement. Points 4 and 5 carry the mirror line, x + y = -4, and point 6 is the vector's
    // tail: from (-4, 2), the typed (2, -1) leads to (-2, 1).
    const double places[7][2] = {{1, 1}, {3, 1}, {2, 3}, {0, 0}, {-3, -1}, {-1, -3}, {-4, 2}};
    scene.ClearSelection();
    for (int k = 0; k < 7; ++k) {
        p[k] = scene.CreatePoint(dc, FreePoint, nullptr, places[k][0], places[k][1], 0);
        if (p[k] == nullptr) {
            return false;
        }
        if (k < 3) {
            scene.selectedPoints.GetInstance()->Append(p[k]);
        }
    }
    // Grouping takes the three points selected in the loop, so the selection may be cleared only
    // afterwards.
    bool built = scene.GroupOrUngroupShape(dc, false) == 1;
    scene.ClearSelection();
    built = built && AddFromSelectedPoints(page, {p[4], p[5]}, LineThroughTwoPoints, StraightLine) == 1;
    // NewestObject has to be asked straight after the step that made the object, as the next step
    // adds another.
    mvaxisobject* line = built ? NewestObject(scene) : nullptr;
    built = built && AddVector(page, p[6], u"2", u"-1");
    mvaxisobject* vector = built ? NewestObject(scene) : nullptr;
    built = built && Transform(page, p[0], {p[3]}, {}, Rotation, -1, mvrotationtransformationdialog::AngleId,
                               u"\u03C0/3");
    mvaxisobject* rotation = built ? NewestObject(scene) : nullptr;
    // The order inside this chain matters: the last OpenAnimation asks for the newest object only
    // after the stretch has succeeded, so the window opened is the stretch's.
    built = built && OpenAnimation(page, rotation) &&
            Transform(page, p[1], {p[3]}, {}, Enlargement, -1, mvenlargementtransformationdialog::FactorId,
                      u"a") &&
            Transform(page, p[2], {}, {line}, Reflection, -1) &&
            Transform(page, p[0], {}, {vector}, Translation, -1) &&
            Transform(page, p[0], {}, {}, ShearOrStretch, ShearAlongX, mventersingleparameterdialog::EditId,
                      u"0.5") &&
            Transform(page, p[1], {}, {}, ShearOrStretch, StretchAlongY, mventersingleparameterdialog::EditId,
                      u"2") &&
            OpenAnimation(page, NewestObject(scene));
    // The rotation's image, reflected in the line again.
    mvaxisobject* corner = nullptr;
    if (built) {
        // If built is still true, OpenAnimation has found rotation not to be null, so it can be
        // dereferenced here. A parent that is missing or of another type gives a null corner,
        // which fails the build below.
        corner = dynamic_cast<mvaxisobject*>(rotation->GetParent(2));
    }
    built = built && corner != nullptr && Transform(page, corner, {}, {line}, Reflection, -1);
    // The repaint and the pending messages are dealt with even after a failed step, so the caller
    // gets a page that has settled.
    page.Invalidate();
    mvmessagepump::PumpPending();
    return built;
}
