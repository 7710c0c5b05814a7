/*
 * Rounds 3D coordinates to a lattice held as an origin and a spacing per axis, and edits and
 * stores those settings. SetGrid derives origins and spacings from the grid's ticks and the
 * factors; Snap reads only these cached numbers, so a change of ticks or factors takes effect at
 * the next SetGrid. Edit passes the settings through a transfer record: LoadDialogTransfer fills
 * it, the dialog changes it, and after OK ApplyDialogTransfer takes the factors back and rebinds
 * the same grid to refresh the spacings. The streamer keeps the numbers but not the grid, so a
 * newly read object snaps nothing until SetGrid is called.
 */
#include "scene3d/mv3dgridsnap.h"

#include <cmath>

#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnapdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "scene3d/mv3dgridsnapdialog.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

using mvtransfer = mvgridsnaptransfer;

// floor((v - origin) / spacing + 0.5) x spacing + origin. A spacing of 0
// or below has no lattice (a factor typed as 0 or less): the value stays.
double SnapValue(double value, double origin, double spacing) {
    // Written as a negated test so that NaN is caught too; an infinite spacing would give 0 x
    // infinity, which is NaN.
    if (!(spacing > 0.0) || !std::isfinite(spacing)) {
        return value;
    }
    // With origin 0.2 and spacing 0.5, 1.3 gives floor(2.2 + 0.5) = 2 and so 1.2. Halves go toward
    // plus infinity, also below the origin.
    return std::floor((value - origin) / spacing + 0.5) * spacing + origin;
}

// A typed number evaluated at x = 0: true when it parsed and gave a value.
bool EvaluateText(mvevaluator& evaluator, const mvequationstring& text, double& value) {
    double result = 0;
    // The output is written only after all three tests pass, so callers can hand in a live setting
    // and keep its old value on failure.
    if (evaluator.Parse(text.GetInternalForm()) < mvexpressionresults::ParseOk ||
        evaluator.Evaluate(&result, 0.0) < 0 || !std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

} // namespace

// New operations

void mv3dgridsnap::SetGrid(mvdirectx3dgrid* grid) {
    if (grid == nullptr) {
        return;
    }
    // The parameter origins and steps are not touched here; they do not depend on the ticks.
    grid_ = grid;
    xOrigin = grid->xGridStart;
    xSpacing = grid->xGridStep * xFactor;
    yOrigin = grid->yGridStart;
    ySpacing = grid->yGridStep * yFactor;
    zOrigin = grid->zGridStart;
    zSpacing = grid->zGridStep * zFactor;
}

void mv3dgridsnap::Snap(double* x, double* y, double* z) const {
    if (grid_ == nullptr) {
        return;
    }
    const struct {
        int32_t bit;
        double* value;
        double origin, spacing;
        int axis;
    } axes[] = {{SNAP_X, x, xOrigin, xSpacing, mvdirectx3dgrid::KIND_X},
                {SNAP_Y, y, yOrigin, ySpacing, mvdirectx3dgrid::KIND_Y},
                {SNAP_Z, z, zOrigin, zSpacing, mvdirectx3dgrid::KIND_Z}};
    for (const auto& axis : axes) {
        // A pointer is followed only for a chosen axis with a positive spacing. CleanValue gets
        // the axis kind along with the rounded value.
        if ((mode & axis.bit) != 0 && axis.spacing > 0.0) {
            *axis.value = grid_->CleanValue(SnapValue(*axis.value, axis.origin, axis.spacing), axis.axis);
        }
    }
}

// The dialog

int mv3dgridsnap::Edit(TWindow* parent, mvstring& caption) {
    // LoadDialogTransfer uses the grid unchecked, so this test has to come first.
    if (grid_ == nullptr) {
        return 2;
    }
    mvgridsnaptransfer transfer;
    LoadDialogTransfer(transfer);
    mv3dgridsnapdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    const int result = dialog.Execute();
    if (result == IDOK) {
        ApplyDialogTransfer(transfer);
    }
    return result == IDOK ? 1 : 2;
}

void mv3dgridsnap::LoadDialogTransfer(mvgridsnaptransfer& transfer) const {
    const struct {
        double factor, spacing, step;
        int kind;
    } groups[mvtransfer::AxisCount] = {
        {xFactor, xSpacing, grid_->xGridStep, mvdirectx3dgrid::KIND_X},
        {yFactor, ySpacing, grid_->yGridStep, mvdirectx3dgrid::KIND_Y},
        {zFactor, zSpacing, grid_->zGridStep, mvdirectx3dgrid::KIND_Z},
    };
    for (int axis = 0; axis < mvtransfer::AxisCount; ++axis) {
        mvtransfer::mvaxisfields& fields = transfer.axes[axis];
        int chosen = mvtransfer::CustomButton;
        for (int button = 0; button < mvtransfer::CustomButton; ++button) {
            // Exact comparison works because a preset factor is copied unchanged from this same
            // table. A typed factor equal to a preset reopens as that preset's button.
            if (groups[axis].factor == mvtransfer::Factors[button]) {
                chosen = button;
            }
        }
        for (int button = 0; button < mvtransfer::ButtonCount; ++button) {
            fields.buttons[button] = static_cast<uint16_t>(button == chosen ? BST_CHECKED : BST_UNCHECKED);
        }
        fields.customFactor = mvequationstring();
        // If the step grew from 1 to 2 after a spacing of 0.5 was set, this shows 0.25, and OK
        // then gives 2 x 0.25 = 0.5 again, apart from any rounding in the text.
        if (chosen == mvtransfer::CustomButton) {
            // The factor the spacing shows in ticks; the factor itself
            // while the grid has no ticks.
            const double shown =
                groups[axis].step != 0.0 ? groups[axis].spacing / groups[axis].step : groups[axis].factor;
            mvstring text;
            fields.customFactor = mvequationstring(*grid_->FormatValue(&text, shown, groups[axis].kind));
            fields.customFactor.ToInternalForm();
        }
    }
    mvstring step;
    transfer.thetaStep =
        mvequationstring(*grid_->FormatValue(&step, parameterStep, mvdirectx3dgrid::KIND_ANGLE));
    transfer.thetaStep.ToInternalForm();
}

void mv3dgridsnap::ApplyDialogTransfer(const mvgridsnaptransfer& transfer) {
    mvevaluator evaluator;
    double* factors[mvtransfer::AxisCount] = {&xFactor, &yFactor, &zFactor};
    for (int axis = 0; axis < mvtransfer::AxisCount; ++axis) {
        const mvtransfer::mvaxisfields& fields = transfer.axes[axis];
        for (int button = 0; button < mvtransfer::CustomButton; ++button) {
            // With no button checked the axis keeps its present factor.
            if (fields.buttons[button] == BST_CHECKED) {
                *factors[axis] = mvtransfer::Factors[button];
            }
        }
        if (fields.buttons[mvtransfer::CustomButton] == BST_CHECKED) {
            EvaluateText(evaluator, fields.customFactor, *factors[axis]);
        }
    }
    // A finite step of 0 or below is stored as typed; UsableParameterStep is what swaps such a
    // step for the default.
    EvaluateText(evaluator, transfer.thetaStep, parameterStep);
    // The spacings still reflect the old factors until this call recomputes them.
    SetGrid(grid_);
}

// Persistence
//
// Record, version 2: word32 1 (the mvobject part); word32 snap mode;
// thirteen float64: the x, y and z factors, the x, y and z origins and
// spacings, the parameter origin and step, the second parameter origin and
// step. Version 1 lacks the second parameter origin and step, which keep
// their defaults. The grid is not stored: the page binds it again.

void mv3dgridsnap::Streamer::Write(opstream& os) const {
    const mv3dgridsnap& snap = *GetObject();
    WriteBaseObject<mvobject>(&snap, os);
    os.writeWord32(static_cast<uint32_t>(snap.mode));
    // Each axis's origin is followed directly by its spacing. Read takes the values in this same
    // order, so the two lists must change together.
    for (double value : {snap.xFactor, snap.yFactor, snap.zFactor, snap.xOrigin, snap.xSpacing, snap.yOrigin,
                         snap.ySpacing, snap.zOrigin, snap.zSpacing, snap.parameterOrigin, snap.parameterStep,
                         snap.secondParameterOrigin, snap.secondParameterStep}) {
        os.writeDouble(value);
    }
}

int mv3dgridsnap::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dgridsnap& snap = *GetObject();
    if (ReadBaseObject<mvobject>(&snap, is) != PS_OK) {
        return is.result();
    }
    snap.mode = static_cast<int32_t>(is.readWord32());
    for (double* value :
         {&snap.xFactor, &snap.yFactor, &snap.zFactor, &snap.xOrigin, &snap.xSpacing, &snap.yOrigin,
          &snap.ySpacing, &snap.zOrigin, &snap.zSpacing, &snap.parameterOrigin, &snap.parameterStep}) {
        *value = is.readDouble();
    }
    // A version 1 record ends after eleven doubles; reading on would consume data that belongs to
    // whatever follows it.
    if (classVersion >= 2) {
        snap.secondParameterOrigin = is.readDouble();
        snap.secondParameterStep = is.readDouble();
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dgridsnap);
