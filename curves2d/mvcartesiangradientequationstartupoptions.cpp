/*
 * Extends the cartesian range options with settings for drawing a tangent and pausing at turning
 * points. Edit copies the inherited range and these flags into a transfer record, runs the dialog,
 * and copies them back only on OK. The streamer puts the inherited part first and the four flags
 * after it, so Write and Read depend on the same order.
 */
#include "curves2d/mvcartesiangradientequationstartupoptions.h"

#include "core/mvstreams.h"
#include "curves2d/mvgradientequationsettingsdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

// Construction.

mvcartesiangradientequationstartupoptions::mvcartesiangradientequationstartupoptions(StreamableInit)
    : mvcartesianequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvcartesiangradientequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    using dialog = mvgradientequationsettingsdialog;
    if (grid == nullptr) {
        return IDCANCEL;
    }
    if (IsAutomatic()) {
        FitToPage();
    }
    const bool alongX = GetCurveKind() == KIND_Y_OF_X;
    const int format = alongX ? mvgrid::KIND_X : mvgrid::KIND_Y;
    dialog::TTransfer transfer;
    // The two buttons mirror one flag, so exactly one of them starts checked.
    transfer.automatic = IsAutomatic() ? 1 : 0;
    transfer.manual = IsAutomatic() ? 0 : 1;
    // The order start, finish, step matches the field indexes, and the loop that takes the values
    // back relies on it too.
    const double values[dialog::FieldCount] = {GetStart(), GetFinish(), GetStep()};
    for (int field = 0; field < dialog::FieldCount; ++field) {
        mvstring text;
        transfer.fields[field] = mvequationstring(grid->FormatCoordinate(text, values[field], format));
    }
    transfer.pips = GetEvaluateOnPips() != 0 ? 1 : 0;
    transfer.drawTangent = drawTangent != 0 ? 1 : 0;
    transfer.pauseFunction = pauseAtFunctionTurningPoints != 0 ? 1 : 0;
    transfer.pauseGradient = pauseAtGradientTurningPoints != 0 ? 1 : 0;
    // The pause availability is only handed to the dialog; editing never changes it.
    const int result =
        dialog::Run(parent, caption, transfer, alongX ? dialog::KIND_X : dialog::KIND_Y, pauseAvailable);
    if (result != IDOK) {
        return result;
    }
    SetManualRange(transfer.IsManual() ? 1 : 0);
    // The array starts from the values now held, so an entry that TakeField leaves alone goes back
    // unchanged. The fields are taken in both modes; for an automatic range the next fit to the
    // window replaces them.
    double range[dialog::FieldCount] = {GetStart(), GetFinish(), GetStep()};
    for (int field = 0; field < dialog::FieldCount; ++field) {
        transfer.TakeField(field, range[field]);
    }
    SetStart(range[0]);
    SetFinish(range[1]);
    SetStep(range[2]);
    SetEvaluateOnPips(transfer.pips == BST_CHECKED ? 1 : 0);
    // A check box counts as on only in the checked state; any other state is stored as 0.
    drawTangent = transfer.drawTangent == BST_CHECKED ? 1 : 0;
    pauseAtFunctionTurningPoints = transfer.pauseFunction == BST_CHECKED ? 1 : 0;
    pauseAtGradientTurningPoints = transfer.pauseGradient == BST_CHECKED ? 1 : 0;
    return result;
}

// Persistence
//
// Record, version 2: the mvcartesianequationstartupoptions part (word32 1,
// then its record), then word32 draw tangent, pause at function min/max,
// pause at gradient min/max and pause availability. No other version is
// read.

void mvcartesiangradientequationstartupoptions::Streamer::Write(opstream& os) const {
    const mvcartesiangradientequationstartupoptions& options = *GetObject();
    WriteBaseObject<mvcartesianequationstartupoptions>(&options, os);
    // The position in this list fixes the meaning of each word: Read takes words[0] as the tangent
    // flag and words[3] as the pause availability.
    for (int32_t word : {options.drawTangent, options.pauseAtFunctionTurningPoints,
                         options.pauseAtGradientTurningPoints, options.pauseAvailable}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
}

int mvcartesiangradientequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcartesiangradientequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mvcartesianequationstartupoptions>(&options, is) != PS_OK) {
        return is.result();
    }
    // All four words are read before any is stored, so a record that ends early leaves these flags
    // untouched, although the inherited part has already been replaced.
    int32_t words[4] = {};
    for (int32_t& word : words) {
        word = static_cast<int32_t>(is.readWord32());
    }
    if (!is.good()) {
        return is.result();
    }
    // Any nonzero word becomes 1, so a stored 5 reads back as 1 and the flags stay 0 or 1.
    options.drawTangent = words[0] != 0 ? 1 : 0;
    options.pauseAtFunctionTurningPoints = words[1] != 0 ? 1 : 0;
    options.pauseAtGradientTurningPoints = words[2] != 0 ? 1 : 0;
    options.pauseAvailable = words[3] != 0 ? 1 : 0;
    return is.result();
}

REGISTER_STREAMABLE(mvcartesiangradientequationstartupoptions);
