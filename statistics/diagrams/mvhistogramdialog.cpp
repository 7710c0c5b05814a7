/*
 * Runs the histogram options dialog, moving the choices between its controls and the caller's
 * transfer record. The unit edit is enabled only while the density button is checked, both at the
 * start and after a click on either button of that pair.
 */
#include "statistics/diagrams/mvhistogramdialog.h"

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/commctrl.h"

namespace {

constexpr UINT TextLimit = 255;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhistogramdialog, mvdialog)
    EV_BN_CLICKED(mvhistogramdialog::FrequencyId, UpdateUnit),
    EV_BN_CLICKED(mvhistogramdialog::DensityId, UpdateUnit),
END_RESPONSE_TABLE;
// clang-format on

mvhistogramdialog::mvhistogramdialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // OWL walks the controls in creation order during a transfer, so this order must match the
    // fields of mvtransfer.
    new TRadioButton(this, FrequencyId);
    density_ = new TRadioButton(this, DensityId);
    unit_ = new mvequationeditcontrol(this, UnitId, TextLimit);
    new TRadioButton(this, PlotUpId);
    new TRadioButton(this, PlotDownId);
    new TCheckBox(this, DrawBarsId);
    new TCheckBox(this, DrawPolygonId);
    new TCheckBox(this, FillId);
    SetTransferBuffer(transfer);
}

void mvhistogramdialog::SetupWindow() {
    // The base call comes first, as it creates the controls and loads the record that UpdateUnit
    // then reads.
    mvdialog::SetupWindow();
    UpdateUnit();
}

void mvhistogramdialog::UpdateUnit() {
    unit_->EnableWindow(density_->IsChecked());
}
