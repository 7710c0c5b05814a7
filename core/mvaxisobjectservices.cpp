// Bodies given by the page scenes (mvgrid) and, when they arrive, by the 2D
// points (mvcursor), the equations (mvequation) and the application
// (TMVantaApp).
#include "core/mvaxisobjectservices.h"

#include "core/mvdrawingpreferences.h"
#include "scenes2d/mvgrid.h"

bool GetGridXRange(const mvgrid& grid, double& minimum, double& maximum) {
    minimum = grid.xMin;
    maximum = grid.xMax;
    return true;
}

int32_t GetPointFlags(const mvaxisobject&) {
    return 0;
}

void RebuildDependentBranches(mvaxisobject&) {}

const mvapplicationoptions* GetApplicationOptions() {
    return nullptr;
}

bool GetDrawingPreferences(const mvapplicationoptions&, mvdrawingpreferences&) {
    return false;
}
