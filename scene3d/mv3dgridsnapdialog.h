// mv3dgridsnapdialog: the "Edit Snap Settings" dialog (template 5119) of
// the 3D page's grid snap: for each of x, y and z five factor buttons and
// "Custom" with its factor typed in a maths edit, and the parameter step
// typed in a maths edit. The custom edit of a group is usable only while
// its "Custom" button is chosen. The record is the 2D snap dialog's.
#pragma once

#include "objects2d/constructions/mvgridsnapdialog.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

class mv3dgridsnapdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5119;
    // The first button of each group; its six buttons and its edit follow.
    static constexpr int FirstButtonIds[mvgridsnaptransfer::AxisCount] = {7960, 7967, 7974};
    static constexpr int StepEditId = 7981;
    static constexpr int TextLimit = 255;

    mv3dgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, TModule* module = nullptr);

    void SetupWindow() override;

private:
    void ButtonClicked(UINT id);
    void UpdateCustomField(int axis, bool focus);

    TRadioButton* buttons_[mvgridsnaptransfer::AxisCount][mvgridsnaptransfer::ButtonCount] = {};
    mvequationeditcontrol* customFields_[mvgridsnaptransfer::AxisCount] = {};
    mvequationeditcontrol* stepField_ = nullptr;

    DECLARE_RESPONSE_TABLE(mv3dgridsnapdialog);
};
