/*
 * Keeps the start, finish and step of a 2D equation drawn in 3D, either fitted to the grid or set
 * by hand. Edit sends the range through the settings dialog as text, and ApplyDialogResult brings
 * it back; both rely on ResetDefaults, which passes the grid's ranges to FitToRanges. The axis
 * picks which of the two ranges is used. The streamer saves axis and mode, and works the mode out
 * for version 1 records.
 */
#include "curves2d/mv3das2dcartesianequationstartupoptions.h"

#include "core/mvstreams.h"
#include "curves2d/mvcartesiansettingstransfer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

// Construction.

mv3das2dcartesianequationstartupoptions::mv3das2dcartesianequationstartupoptions(StreamableInit)
    : mv3dparametriccurveequationstartupoptions(streamableInit) {}

// Overridden operations.

// The dialog shows the range as the 3D grid formats it, so it runs only
// with a grid; automatic options show the fit to the grid.
int mv3das2dcartesianequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    if (grid == nullptr) {
        return IDCANCEL;
    }
    if (IsAutomatic()) {
        // Fitted again at each opening, as the grid's ranges or the axis may have changed since
        // the last fit. The new range stays even if the dialog is cancelled.
        ResetDefaults();
    }
    const bool alongX = axis == AlongX;
    const int kind = alongX ? mvdirectx3dgrid::KIND_X : mvdirectx3dgrid::KIND_Y;
    mvstring texts[mvcartesiansettingstransfer::FIELD_COUNT];
    grid->FormatValue(&texts[0], start, kind);
    grid->FormatValue(&texts[1], finish, kind);
    grid->FormatValue(&texts[2], step, kind);
    mvcartesiansettingstransfer transfer;
    transfer.Fill(text, !IsAutomatic(), texts[0], texts[1], texts[2]);
    const int result =
        transfer.RunDialog(mvcartesiansettingstransfer::ThreeDAs2DDialogId, parent, caption, alongX);
    if (result == IDOK) {
        ApplyDialogResult(transfer);
    }
    return result;
}

void mv3das2dcartesianequationstartupoptions::ResetDefaults() {
    if (grid != nullptr) {
        FitToRanges(grid->xMin, grid->xMax, grid->yMin, grid->yMax);
    }
}

void mv3das2dcartesianequationstartupoptions::TakeCurveKind(int32_t kind) {
    // Other kinds leave the axis as it was. The range is not fitted here, so start and finish
    // still belong to the former axis until the next fit.
    if (kind == 0 || kind == AlongX) {
        axis = kind;
    }
}

// New operations.

void mv3das2dcartesianequationstartupoptions::FitToRanges(double xMin, double xMax, double yMin,
                                                          double yMax) {
    const bool alongX = axis == AlongX;
    start = alongX ? xMin : yMin;
    finish = alongX ? xMax : yMax;
    // For x from -5 to 5 the step is 10 / 200 = 0.05.
    step = (finish - start) / StepsAcrossGrid;
}

void mv3das2dcartesianequationstartupoptions::ApplyDialogResult(const mvcartesiansettingstransfer& transfer) {
    transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_START, start);
    transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_FINISH, finish);
    transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_STEP, step);
    if (transfer.IsManual()) {
        manualRange = 1;
    } else {
        manualRange = 0;
        // Fitting comes last, so in automatic mode it replaces whatever the three fields gave.
        ResetDefaults();
    }
}

// Persistence
//
// Record, version 2: the parametric-curve options part (its version word,
// then its record), word32 axis, word32 manual range. Version 1 held the
// parametric-curve part alone: the range is then manual when it differs
// from the fit to the grid.

void mv3das2dcartesianequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3das2dcartesianequationstartupoptions& options = *GetObject();
    WriteBaseObject<mv3dparametriccurveequationstartupoptions>(&options, os);
    os.writeWord32(static_cast<uint32_t>(options.axis));
    os.writeWord32(static_cast<uint32_t>(options.manualRange));
}

int mv3das2dcartesianequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3das2dcartesianequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dparametriccurveequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    if (classVersion == 1) {
        // ResetDefaults overwrites the range, so the stored one is set aside for the comparison
        // and put back afterwards.
        const double start = options.start;
        const double finish = options.finish;
        const double step = options.step;
        options.ResetDefaults();
        // Exact comparison: a stored value that differs from the fit in its last bit already makes
        // the range manual.
        const bool fitted = options.start == start && options.finish == finish && options.step == step;
        options.manualRange = fitted ? 0 : 1;
        options.start = start;
        options.finish = finish;
        options.step = step;
        return is.result();
    }
    // Both words are read into locals and checked first, so a failed read leaves axis and mode
    // unchanged.
    const auto axis = static_cast<int32_t>(is.readWord32());
    const auto manualRange = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    options.axis = axis;
    options.manualRange = manualRange;
    return is.result();
}

REGISTER_STREAMABLE(mv3das2dcartesianequationstartupoptions);
