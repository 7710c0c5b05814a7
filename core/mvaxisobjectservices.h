// What the drawn-object base needs from classes of later subsystems: the
// page grid's x range, a free point's flags, the rebuilding of an equation's
// branches, an equation's branches and the application's preferences. Each is one small function
// that the subsystem owning the class completes; until that class exists
// there is no grid range, no point flag, no branch and no application, and
// the callers take the paths the object model defines for those cases.
#pragma once

#include <cstdint>
#include <vector>

class mvapplicationoptions;
class mvaxisobject;
class mvgrid;
struct mvdrawingpreferences;

// The visible x range of the page grid; false when it cannot be read.
bool GetGridXRange(const mvgrid& grid, double& minimum, double& maximum);

// The point flags of a free point (bit value 4: kept when the page clears its
// temporary points); 0 for any other object.
int32_t GetPointFlags(const mvaxisobject& point);

// Rebuilds the branches of an equation whose parents changed.
void RebuildDependentBranches(mvaxisobject& equation);

// What an object holds besides its dependants and whose dependants depend
// on it too: an equation's branches; nothing for any other object.
std::vector<const mvaxisobject*> HeldParts(const mvaxisobject& object);

// The running application's preferences, or null without an application.
const mvapplicationoptions* GetApplicationOptions();

// The drawing preferences of a preferences record; false when they cannot be
// read.
bool GetDrawingPreferences(const mvapplicationoptions& options, mvdrawingpreferences& preferences);
