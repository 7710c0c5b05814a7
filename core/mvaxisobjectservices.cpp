// Bodies given by the page scenes (mvgrid), the equations (mvequation), the
// application (TMVantaApp) and the 2D points (mvcursor).
#include "core/mvaxisobjectservices.h"

#include "app/TMVantaApp.h"
#include "core/mvdrawingpreferences.h"
#include "expressions/mvequation.h"
#include "objects2d/constructions/mvcursor.h"
#include "scenes2d/mvgrid.h"

// Answers questions of the drawn-object base by reading the grid, cursor, equation and application
// classes directly, so that the base needs only forward declarations of them. Where an object
// arrives as the base type, a dynamic_cast picks the class that has an answer, and other objects
// get a neutral result.
bool GetGridXRange(const mvgrid& grid, double& minimum, double& maximum) {
    minimum = grid.xMin;
    maximum = grid.xMax;
    return true;
}

int32_t GetPointFlags(const mvaxisobject& point) {
    const auto* cursor = dynamic_cast<const mvcursor*>(&point);
    // An mvcursor whose state is 0 and an object of another class give the same result.
    return cursor != nullptr ? cursor->GetState() : 0;
}

void RebuildDependentBranches(mvaxisobject& equation) {
    if (auto* typed = dynamic_cast<mvequation*>(&equation)) {
        typed->RebuildDependentBranches();
    }
}

std::vector<const mvaxisobject*> HeldParts(const mvaxisobject& object) {
    std::vector<const mvaxisobject*> parts;
    if (const auto* equation = dynamic_cast<const mvequation*>(&object)) {
        // Walking by node leaves the list's own cursor where it was.
        for (const mvdoublelistnode* node = equation->GetBranches().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            if (const auto* branch = dynamic_cast<const mvaxisobject*>(node->object)) {
                parts.push_back(branch);
            }
        }
    }
    return parts;
}

const mvapplicationoptions* GetApplicationOptions() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    // The pointer leads into the application object itself, so it must not outlive it.
    return application != nullptr ? &application->Preferences : nullptr;
}

bool GetDrawingPreferences(const mvapplicationoptions& options, mvdrawingpreferences& preferences) {
    preferences.plottingMode = options.PlottingMode;
    // Any nonzero setting counts as on, so 2 gives true just as 1 does.
    preferences.allThickLines = options.GlobalThickLines != 0;
    preferences.thickLineWidth = options.GlobalThickLineThickness;
    preferences.whiteboardMode = options.IWBMode != 0;
    preferences.whiteboardOptions = options.IWBModeOptions;
    return true;
}
