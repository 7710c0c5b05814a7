/*
 * Runs the dialog for an angle measure's settings, moving them between the controls and the
 * caller's transfer record. The label button pushes the current entries into the object at once
 * and then opens the label's own dialog.
 */
#include "objects2d/constructions/mvanglemeasuredialog.h"

#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvanglemeasuredialog, mvdialog)
    EV_BN_CLICKED(mvanglemeasuredialog::ShowLabelId, UpdateEnabled),
    EV_BN_CLICKED(mvanglemeasuredialog::FixedPlacesId, UpdateEnabled),
    EV_BN_CLICKED(mvanglemeasuredialog::LabelSettingsId, CmLabelSettings),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls in the order of the transfer record.
mvanglemeasuredialog::mvanglemeasuredialog(TWindow* parent, mvanglemeasuretransfer& transfer,
                                           mvanglemeasureobject* object, TModule* module)
    : mvdialog(parent, ResourceId, module), object_(object), transfer_(transfer) {
    // The transfer walks the controls in creation order, so adding or moving one needs the same
    // change in mvanglemeasuretransfer. The label button has no control object here and takes no
    // part.
    new TCheckBox(this, ReflexId);
    new TEdit(this, ArcSizeId, TextLimit);
    showLabel_ = new TCheckBox(this, ShowLabelId);
    fixedPlaces_ = new TCheckBox(this, FixedPlacesId);
    new TEdit(this, PlacesId, TextLimit);
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

void mvanglemeasuredialog::SetupWindow() {
    // The base call must come first: it fills the check boxes from the record, and UpdateEnabled
    // reads them.
    mvdialog::SetupWindow();
    UpdateEnabled();
}

// Handlers

void mvanglemeasuredialog::UpdateEnabled() {
    ::EnableWindow(GetDlgItem(LabelSettingsId), showLabel_->GetCheck() == BST_CHECKED);
    ::EnableWindow(GetDlgItem(PlacesId), fixedPlaces_->GetCheck() == BST_CHECKED);
}

// The settings so far go to the object first, so the label shows them.
void mvanglemeasuredialog::CmLabelSettings() {
    if (object_ == nullptr || object_->GetLabel() == nullptr) {
        return;
    }
    // Brings the record up to date with the controls, as ApplyTransfer reads only the record.
    TransferData(tdGetData);
    object_->ApplyTransfer(transfer_);
    object_->Recalculate();
    mvstring caption;
    object_->GetLabel()->Edit(this, caption);
}
