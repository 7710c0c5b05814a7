// mvgriddialog: the grid settings dialog ("Edit Grid Settings", template
// 5013): a group "Settings" with the check boxes "Show Grid" and "Polar
// Grid", bound to the grid's transfer record, and OK, Cancel and Help. The
// grid fills the record before the dialog runs and applies it after OK
// (mvgrid::Edit).
#pragma once

#include "platform/owl/TDialog.h"
#include "scenes2d/mvgrid.h"

class mvgriddialog : public TDialog {
public:
    static constexpr int ResourceId = 5013;
    static constexpr int ShowGridId = 5457;
    static constexpr int PolarGridId = 5458;

    mvgriddialog(TWindow* parent, mvgrid::mvdialogtransfer& transfer);
};
