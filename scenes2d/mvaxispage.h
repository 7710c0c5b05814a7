// mvaxispage: the base of the pages of the axes settings sheets. A page
// keeps the axes its sheet edits (not owned) and writes to them only when
// the sheet's OK reaches its CanClose; Return pressed on a page presses the
// sheet's OK.
#pragma once

#include "ui/mvpropertypage.h"

class mvaxis;

class mvaxispage : public mvpropertypage {
public:
    mvaxispage(mvaxis* axes, TPropertySheet* sheet, TResId resId, TModule* module = nullptr);

    mvaxis* GetAxes() const { return axes_; }

protected:
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

    mvaxis* axes_;

    DECLARE_RESPONSE_TABLE(mvaxispage);
};
