/*
 * Brings the page up to date after a constant changed: dependants first, then the object itself,
 * according to its drawing mode.
 */
#include "objects2d/constructions/mvconstructionsupport.h"

#include "core/mvaxisobject.h"
#include "ui/mvaxisobjectdrawoptions.h"

void ShowConstantChange(mvaxisobject& object, TDC* dc) {
    object.RecalculateDependents(dc, mvaxisobject::RECALCULATE_REDRAW);
    if (object.GetDrawOptions().drawingMode == DrawingModeXor) {
        object.Draw(dc, 0, 1);
    } else {
        object.Invalidate(1);
        object.Prepare(1);
    }
}
