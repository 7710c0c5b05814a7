// mv3dareaanimationdialog: "Adjust Number of Divisions" (template 5063) of
// the 3D page's area: the area's divisions window, whose steps go through
// mv3dareaobject::AdjustDivisions on the page's device (taken at each
// step, so a rebuilt device is never stale) and redraw the page's
// Direct3D view at once. Counts stay within 1..1000.
#pragma once

#include "objects2d/calculus/mvareaanimationdialog.h"

class mv3dareaobject;

class mv3dareaanimationdialog : public mvareaanimationdialog {
public:
    mv3dareaanimationdialog(mv3dareaobject* area, TWindow* parent, mvequationstring* divisionsText,
                            TResId resId = ResourceId, TModule* module = nullptr);

protected:
    int32_t ApplyDivisions(int mode, int value) override;
};
