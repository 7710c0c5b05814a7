// mv3dgridsnapdialog: the "Edit Snap Settings" dialog (template 5119) of
// the 3D page's grid snap: for each of x, y and z five factor buttons and
// "Custom" with its factor typed in a maths edit, and the parameter step
// typed in a maths edit. It is the 2D snap dialog on the 3D template, with
// every group open at every level.
#pragma once

#include "objects2d/constructions/mvgridsnapdialog.h"

class mv3dgridsnapdialog : public mvgridsnapdialog {
public:
    static constexpr mvlayout Layout = {5119, {7960, 7967, 7974}, 7981, false};

    mv3dgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, TModule* module = nullptr)
        : mvgridsnapdialog(parent, transfer, Layout, module) {}

private:
    // The response table's entries name this class's own handler.
    void ButtonClicked(UINT id) { mvgridsnapdialog::ButtonClicked(id); }

    DECLARE_RESPONSE_TABLE(mv3dgridsnapdialog);
};
