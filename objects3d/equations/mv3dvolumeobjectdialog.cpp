/*
 * Lets the user edit a volume's axis and centroid setting through a transfer buffer owned by the
 * caller. The caller sets the axis letter and the line flag after construction and before the
 * dialog runs, because the window setup reads them. The area button opens the area's own dialog
 * directly, outside that buffer.
 */
#include "objects3d/equations/mv3dvolumeobjectdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "platform/owl/TCheckBox.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dvolumeobjectdialog, mvdialog)
    EV_BN_CLICKED(EditAreaId, CmEditArea),
END_RESPONSE_TABLE;
// clang-format on

mv3dvolumeobjectdialog::mv3dvolumeobjectdialog(mv3dvolumeobject* volume, TWindow* parent,
                                               mvtransfer* transfer, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), volume_(volume),
      axis_(new mvequationeditcontrol(this, AxisId, TextLimit)) {
    // The axis control was made in the initialiser list, so this order matches the transfer
    // record.
    new TCheckBox(this, CentroidId);
    SetTransferBuffer(transfer);
}

void mv3dvolumeobjectdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(axis_->GetHandle());
    SetDlgItemTextW(GetHandle(), AxisLabelId, (axisLetter + mvstring(u" =")).GetText());
    if (axisFromLine) {
        axis_->EnableWindow(false);
    }
}

// The area's own settings; the page recalculates everything after OK.
void mv3dvolumeobjectdialog::CmEditArea() {
    if (volume_ != nullptr && volume_->GetArea() != nullptr) {
        mvstring caption;
        volume_->GetArea()->Edit(this, caption);
    }
}
