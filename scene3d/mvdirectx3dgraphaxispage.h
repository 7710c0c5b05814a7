// mvdirectx3dgraphaxispage: the base of the pages of the 3D axes settings
// sheet. A page keeps the scene its sheet edits (not owned) and writes to
// it in its CanClose; Return pressed on a page presses the sheet's OK.
#pragma once

#include "ui/mvpropertypage.h"

class mvdirectx3dgraphaxis;

class mvdirectx3dgraphaxispage : public mvpropertypage {
public:
    mvdirectx3dgraphaxispage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet, TResId resId,
                             TModule* module = nullptr);

    mvdirectx3dgraphaxis* GetScene() const { return scene_; }

protected:
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

    mvdirectx3dgraphaxis* scene_;

    DECLARE_RESPONSE_TABLE(mvdirectx3dgraphaxispage);
};
