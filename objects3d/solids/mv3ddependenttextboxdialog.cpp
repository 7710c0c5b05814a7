/*
 * Settles both optional offers once, at construction, on top of the 2D dialog's own set-up; a null
 * box gets neither, and a box without a parent object gets no object text.
 */
#include "objects3d/solids/mv3ddependenttextboxdialog.h"

#include "objects3d/solids/mv3ddependenttextbox.h"

mv3ddependenttextboxdialog::mv3ddependenttextboxdialog(mv3ddependenttextbox* box, TWindow* parent,
                                                       mvtextboxtransfer& transfer, TResId resId,
                                                       TModule* module)
    : mvdependenttextboxdialog(box, parent, transfer, resId, module) {
    SetAnchoringAllowed(box != nullptr && box->GetConstructionVariant() == mv3ddependenttextbox::SHOWS_POINT);
    SetObjectTextAllowed(box != nullptr && box->GetParent(0) != nullptr);
}
