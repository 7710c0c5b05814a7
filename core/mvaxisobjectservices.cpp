// Bodies completed by the page scenes (mvgrid), the 2D points (mvcursor), the
// equations (mvequation) and the application (TMVantaApp) when they arrive.
#include "core/mvaxisobjectservices.h"

#include "core/mvdrawingpreferences.h"

bool GetGridXRange(const mvgrid&, double&, double&) {
    return false;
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
