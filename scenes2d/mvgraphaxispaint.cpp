// The painting of the 2D graph scene, in its fixed order: the grid; images,
// equations and objects clipped to the plot area; points unclipped, so that
// a point at the edge of the plot shows whole; text boxes clipped again.
// Also the status bar's account of the selection.
//
// Pictures draw through their own image drawing (DrawSceneImage).
#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvstringlocale.h"
#include "expressions/mvapplicationlink.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvappendedequation.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

// The details-text flag of a right-to-left interface.
constexpr int RightToLeftDetails = 8;

// Draws every member of the list that is not hidden.
void DrawShown(const mvdoublelist& list, TDC& dc, int mode, int drawMode) {
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) {
            object.Draw(&dc, mode, drawMode);
        }
    });
}

bool HasShownMember(const mvdoublelist& list) {
    bool shown = false;
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        shown = shown || (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
    });
    return shown;
}

mvstring DetailsOfCurrent(const mvdoublelist& selection, int flags) {
    auto* object = dynamic_cast<mvaxisobject*>(selection.GetCurrent());
    return object != nullptr ? object->GetDetailsText(flags) : mvstring();
}

} // namespace

// Overridden operations

void mvgraphaxis::Paint(TDC& dc, int mode, int drawMode) {
    mvaxis::Paint(dc, mode, drawMode);
    TRegion saved;
    grid.ClipToPlotArea(saved, dc);
    // A paint of a part beside the plot (where the key moved) draws no curve.
    TRect reached;
    if (dc.GetClipBox(reached) != NULLREGION) {
        ForEachMember<mvaxisobject>(images,
                                    [&](mvaxisobject& image) { DrawSceneImage(image, dc, mode, drawMode); });
        if ((options & OPTION_OBJECTS) != 0) {
            DrawShown(equations, dc, mode, drawMode);
            DrawShown(objects, dc, mode, drawMode);
        }
    }
    dc.SelectClipRgn(saved);
    DrawShown(points, dc, mode, drawMode);
    TRegion sameAsSaved;
    grid.ClipToPlotArea(sameAsSaved, dc);
    ForEachMember<mvaxisobject>(textBoxes, [&](mvaxisobject& box) { PaintTextBox(box, dc, mode); });
    dc.SelectClipRgn(saved);
}

bool PaintAppendedEquation(mvgraphaxis& scene, TDC& dc, int mode, int drawMode) {
    if (HasShownMember(scene.objects) || HasShownMember(scene.points) || MemberCount(scene.textBoxes) > 0) {
        return false;
    }
    const mvdoublelistinstance* equations = scene.equations.GetInstance();
    const mvdoublelistnode* tail = equations != nullptr ? equations->GetTail() : nullptr;
    auto* last = tail != nullptr ? dynamic_cast<mvaxisobject*>(tail->object) : nullptr;
    if ((scene.options & mvgraphaxis::OPTION_OBJECTS) == 0 || last == nullptr ||
        (last->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
        return true;
    }
    TRegion saved;
    scene.grid.ClipToPlotArea(saved, dc);
    last->Draw(&dc, mode, drawMode);
    dc.SelectClipRgn(saved);
    return true;
}

// Minus signs show as the true minus sign, as everywhere the page prints
// numbers.
void mvgraphaxis::UpdateStatusText() {
    if (TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    mvapplicationlink* application = mvapplicationlink::Get();
    if (application == nullptr) {
        return;
    }
    const int flags = IsRightToLeft() && IsRightToLeftLocale(GetUserDefaultLCID()) ? RightToLeftDetails : 0;
    mvstring text = DetailsOfCurrent(selectedPoints, flags) + DetailsOfCurrent(selectedObjects, flags);
    text.Replace(mvstring(u"-"), mvstring(u"\u2212"));
    application->ShowStatusText(text, false);
}
