/*
 * Shows a modal dialog over a caller-owned transfer record. Fill loads the record, Run builds the
 * dialog on the stack and executes it, and SetupWindow adjusts the controls once the window
 * exists.
 */
#include "curves2d/mvbycasessettingsdialog.h"

#include <algorithm>

#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TStatic.h"

// Construction

// The controls are made in the order of the transfer record's fields.
mvpiecewisesettingsdialog::mvpiecewisesettingsdialog(TWindow* parent, TTransfer& transfer)
    : mvdialog(parent, ResourceId) {
    // Controls must be created in the order of the record's fields, because the transfer walks
    // both in step.
    auto* equation = new TStatic(this, ID_EQUATION, TTransfer::EquationTextLength);
    equation->EnableTransfer();
    boundariesEdit_ = new mvequationeditcontrol(this, ID_BOUNDARIES, TTransfer::EquationTextLength);
    SetTransferBuffer(&transfer);
}

int mvpiecewisesettingsdialog::Run(TWindow* parent, const mvstring& caption, TTransfer& transfer) {
    mvpiecewisesettingsdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    return dialog.Execute();
}

void mvpiecewisesettingsdialog::TTransfer::Fill(const mvstring& equation, const mvstring& boundaryText) {
    const std::u16string_view whole = equation.View();
    // One place is held back for the terminator: a text of 300 characters keeps 254, and the zero
    // fill below ends it.
    const size_t kept = std::min<size_t>(whole.size(), EquationTextLength - 1);
    std::fill(std::begin(equationText), std::end(equationText), u'\0');
    std::copy_n(whole.begin(), kept, equationText);
    boundaries = mvequationstring(boundaryText);
}

// Overridden operations

void mvpiecewisesettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(::GetDlgItem(GetHandle(), ID_EQUATION));
    boundariesEdit_->SetFocus();
}
