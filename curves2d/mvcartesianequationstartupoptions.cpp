/*
 * Keeps the sampling range of a cartesian equation in step with the page window or with values
 * typed by the user. The curve kind picks the axis, and FitToPage copies that axis's window limits
 * and derives the step. Edit, TakeEquationSettings and FitRangeToWindow all work on the same kind
 * and manual flag, so these must be right before a fit. The streamer stores the range but not the
 * grid, which has to be supplied again before Edit or FitToPage can do anything.
 */
#include "curves2d/mvcartesianequationstartupoptions.h"

#include <typeinfo>

#include "core/mvstreams.h"
#include "curves2d/mvcartesiansettingstransfer.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

// Construction.

mvcartesianequationstartupoptions::mvcartesianequationstartupoptions(StreamableInit)
    : mvequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvcartesianequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    if (grid == nullptr) {
        return IDCANCEL;
    }
    // An automatic range may be out of date if the window has moved, so it is fitted again before
    // it is shown. The fitted values stay even when the dialog is cancelled.
    if (IsAutomatic()) {
        FitToPage();
    }
    const bool alongX = GetCurveKind() == KIND_Y_OF_X;
    const int kind = alongX ? mvgrid::KIND_X : mvgrid::KIND_Y;
    mvstring texts[mvcartesiansettingstransfer::FIELD_COUNT];
    grid->FormatCoordinate(texts[0], GetStart(), kind);
    grid->FormatCoordinate(texts[1], GetFinish(), kind);
    grid->FormatCoordinate(texts[2], GetStep(), kind);
    mvcartesiansettingstransfer transfer;
    transfer.Fill(GetEquationText(), !IsAutomatic(), texts[0], texts[1], texts[2]);
    transfer.evaluateOnPips = GetEvaluateOnPips() != 0 ? 1 : 0;

    const int result =
        transfer.RunDialog(mvcartesiansettingstransfer::CartesianDialogId, parent, caption, alongX);
    if (result != IDOK) {
        return result;
    }
    if (transfer.IsManual()) {
        SetManualRange(1);
        // A field that has no value keeps what the options held.
        transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_START, start_);
        transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_FINISH, finish_);
        transfer.EvaluateField(mvcartesiansettingstransfer::FIELD_STEP, step_);
        // EvaluateField writes straight into the members and so bypasses the setters that keep the
        // stamp up to date; the stamp is therefore renewed by hand.
        recordStamp_.Renew();
    } else {
        // The typed values are dropped: the range follows the window.
        SetManualRange(0);
        FitToPage();
    }
    SetEvaluateOnPips(transfer.evaluateOnPips == BST_CHECKED ? 1 : 0);
    return result;
}

void mvcartesianequationstartupoptions::TakeEquationSettings(int32_t typeCode, int32_t kind,
                                                             mvgrid* pageGrid) {
    mvequationstartupoptions::TakeEquationSettings(typeCode, kind, pageGrid);
    SetCurveKind(kind);
}

void mvcartesianequationstartupoptions::FitRangeToWindow(int32_t kind) {
    // The kind must be stored first, since FitToPage reads it to choose between the x and y
    // limits.
    SetCurveKind(kind);
    if (IsAutomatic()) {
        FitToPage();
    }
}

// New operations.

void mvcartesianequationstartupoptions::FitToPage() {
    if (grid == nullptr) {
        return;
    }
    const bool alongX = GetCurveKind() == KIND_Y_OF_X;
    SetStart(alongX ? grid->xMin : grid->yMin);
    SetFinish(alongX ? grid->xMax : grid->yMax);
    // Start and finish are read back here, so they must be set first. A window from -6 to 6 gives
    // 12 / 800 = 0.015.
    SetStep((GetFinish() - GetStart()) / StepsAcrossWindow);
}

// Persistence
//
// Record, version 1: the mvequationstartupoptions part (its version word,
// then its record), word32 curve kind, word32 manual range, start, finish
// and step (8-byte doubles), word32 evaluate on pips (0 or 1). The grid is
// not stored.

uint64_t mvcartesianequationstartupoptions::GetRecordStamp() const {
    // An object of a derived class gets 0, because fields added there can change without touching
    // this stamp.
    return typeid(*this) == typeid(mvcartesianequationstartupoptions) ? recordStamp_.Get() : 0;
}

void mvcartesianequationstartupoptions::Streamer::Write(opstream& os) const {
    const mvcartesianequationstartupoptions& options = *GetObject();
    // The order of the writes is the record's format, and Read must take the values in the same
    // order.
    options.WriteBase(os);
    os.writeWord32(static_cast<uint32_t>(options.GetCurveKind()));
    os.writeWord32(static_cast<uint32_t>(options.GetManualRange()));
    os.writeDouble(options.GetStart());
    os.writeDouble(options.GetFinish());
    os.writeDouble(options.GetStep());
    os.writeWord32(options.GetEvaluateOnPips() != 0 ? 1 : 0);
}

int mvcartesianequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcartesianequationstartupoptions& options = *GetObject();
    if (options.ReadBase(is) < 0) {
        return is.result();
    }
    const auto curveKind = static_cast<int32_t>(is.readWord32());
    const auto manualRange = static_cast<int32_t>(is.readWord32());
    const double start = is.readDouble();
    const double finish = is.readDouble();
    const double step = is.readDouble();
    const uint32_t pips = is.readWord32();
    // The values wait in locals until the stream is known to be good, so a truncated record leaves
    // this class's own fields as they were. The base part has already been read by then.
    if (!is.good()) {
        return is.result();
    }
    options.SetCurveKind(curveKind);
    options.SetManualRange(manualRange);
    options.SetStart(start);
    options.SetFinish(finish);
    options.SetStep(step);
    options.SetEvaluateOnPips(pips != 0 ? 1 : 0);
    return is.result();
}

REGISTER_STREAMABLE(mvcartesianequationstartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvcartesianequationstartupoptions, CARTESIAN);
