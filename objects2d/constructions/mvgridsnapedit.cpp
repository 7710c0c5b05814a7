// The grid snap's dialog: what it shows of the settings and what OK applies.
#include <cmath>

#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgridsnapdialog.h"
#include "platform/win/commctrl.h"
#include "scenes2d/mvgrid.h"

namespace {

using mvtransfer = mvgridsnaptransfer;

// A typed number: true with a finite non-zero value.
bool EvaluateStep(mvevaluator& evaluator, const mvequationstring& text, double& value) {
    double result = 0;
    // Each failure returns before value is written, so the caller's old number survives. Negative
    // results are accepted.
    if (evaluator.Parse(text.GetInternalForm()) < mvexpressionresults::ParseOk ||
        evaluator.Evaluate(&result, 0.0) < 0 || !std::isfinite(result) || result == 0.0) {
        return false;
    }
    value = result;
    return true;
}

} // namespace

int mvgridsnap::Edit(TWindow* parent, mvstring& caption) {
    // The grid's line steps are divisors in LoadDialogTransfer, so a missing grid has to be caught
    // before it is called.
    if (grid_ == nullptr) {
        return 2;
    }
    mvgridsnaptransfer transfer;
    LoadDialogTransfer(transfer);
    mvgridsnapdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    // The dialog works on the local record, so a cancelled dialog has changed none of the
    // settings.
    ApplyDialogTransfer(transfer);
    return 1;
}

void mvgridsnap::LoadDialogTransfer(mvgridsnaptransfer& transfer) const {
    // Each group: its factor, and the factor the spacing shows in the grid's
    // terms (kind of value for the text).
    const struct {
        double factor;
        // The ratio undoes the product made in SetAxis: factor 0.3 with a line step of 2 gives a
        // spacing of 0.6, shown as 0.3. If the line step has since become 4 without a new SetAxis
        // call, 0.15 is shown.
        double shown;
        int kind;
    } groups[mvtransfer::AxisCount] = {
        {xFactor, xSpacing / grid_->xTickStep, mvgrid::KIND_X},
        {yFactor, ySpacing / grid_->yTickStep, mvgrid::KIND_Y},
        {rFactor, rSpacing / grid_->xTickStep, mvgrid::KIND_POLAR_ANGLE},
    };
    for (int axis = 0; axis < mvtransfer::AxisCount; ++axis) {
        mvtransfer::mvaxisfields& fields = transfer.axes[axis];
        int chosen = mvtransfer::CustomButton;
        for (int button = 0; button < mvtransfer::CustomButton; ++button) {
            // Exact comparison is enough, because a factor chosen by button is copied from this
            // same table. A typed factor equal to an entry, such as 0.5, comes back as that button
            // next time.
            if (groups[axis].factor == mvtransfer::Factors[button]) {
                chosen = button;
            }
        }
        for (int button = 0; button < mvtransfer::ButtonCount; ++button) {
            fields.buttons[button] = static_cast<uint16_t>(button == chosen ? BST_CHECKED : BST_UNCHECKED);
        }
        fields.customFactor = mvequationstring();
        if (chosen == mvtransfer::CustomButton) {
            mvstring text;
            fields.customFactor =
                mvequationstring(grid_->FormatCoordinate(text, groups[axis].shown, groups[axis].kind));
            fields.customFactor.ToInternalForm();
        }
    }
    mvstring theta;
    transfer.thetaStep = mvequationstring(grid_->FormatCoordinate(theta, thetaStep, mvgrid::KIND_ANGLE));
    transfer.thetaStep.ToInternalForm();
}

void mvgridsnap::ApplyDialogTransfer(const mvgridsnaptransfer& transfer) {
    mvevaluator evaluator;
    double* factors[mvtransfer::AxisCount] = {&xFactor, &yFactor, &rFactor};
    for (int axis = 0; axis < mvtransfer::AxisCount; ++axis) {
        const mvtransfer::mvaxisfields& fields = transfer.axes[axis];
        for (int button = 0; button < mvtransfer::CustomButton; ++button) {
            if (fields.buttons[button] == BST_CHECKED) {
                *factors[axis] = mvtransfer::Factors[button];
            }
        }
        if (fields.buttons[mvtransfer::CustomButton] == BST_CHECKED) {
            // The factor is passed by reference and is overwritten only on success.
            EvaluateStep(evaluator, fields.customFactor, *factors[axis]);
        }
    }
    EvaluateStep(evaluator, transfer.thetaStep, thetaStep);
    // The new factors reach the lattice here, where the spacings are recomputed: with an x line
    // step of 2, factor 0.5 gives a spacing of 1. The theta step is used as typed and needs no
    // scaling.
    SetAxis(grid_);
}
