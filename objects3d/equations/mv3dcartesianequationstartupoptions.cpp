/*
 * Keeps a cartesian surface's curve kind and division counts, and moves them between the object,
 * the settings dialog's transfer buffer and a stream. Edit fills a buffer, runs the dialog on it
 * and applies it only on IDOK. The stream reader takes counts within the cell limit even when they
 * are zero or negative, so code that samples with them must first ask AreDivisionsUsable.
 */
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "curves2d/mvsettingstransferbuffer.h"
#include "expressions/mvevaluator.h"
#include "objects3d/equations/mv3dcartesiansettingsdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"

// Construction

mv3dcartesianequationstartupoptions::mv3dcartesianequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations

int mv3dcartesianequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    // Declared before the dialog, which keeps this buffer's address for its transfers, so the
    // buffer outlives it.
    mvsettingstransferbuffer transfer;
    FillTransfer(transfer);
    mv3dcartesiansettingsdialog dialog(this, parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    const int result = dialog.Execute();
    if (result == IDOK) {
        ApplyTransfer(transfer);
    }
    return result == IDOK ? IDOK : IDCANCEL;
}

void mv3dcartesianequationstartupoptions::TakeCurveKind(int32_t kind) {
    if (kind == 0 || kind == 1 || kind == DefaultCurveKind) {
        curveKind = kind;
    }
}

// New operations

bool mv3dcartesianequationstartupoptions::AreDivisionsUsable(int32_t first, int32_t second) {
    return first >= 1 && second >= 1 && IsWithinCellLimit(first, second);
}

bool mv3dcartesianequationstartupoptions::IsWithinCellLimit(int32_t first, int32_t second) {
    // Widening comes before abs because the lowest int32_t has no positive 32-bit counterpart; the
    // product is then at most 2^62 and fits. 500 by 400 gives 200000 and passes, 500 by 401 gives
    // 200500 and fails.
    return std::abs(int64_t{first}) * std::abs(int64_t{second}) <= MaximumCells;
}

void mv3dcartesianequationstartupoptions::FillTransfer(mvsettingstransferbuffer& transfer) const {
    transfer.SetEquationText(text);
    transfer.firstEntry = mvequationstring(mvstring(static_cast<int>(firstDivisions)));
    transfer.secondEntry = mvequationstring(mvstring(static_cast<int>(secondDivisions)));
}

void mv3dcartesianequationstartupoptions::ApplyTransfer(const mvsettingstransferbuffer& transfer) {
    // The results are ignored on purpose: each count changes or stays on its own. The product is
    // not tested here; the dialog's CanClose tests it before OK.
    EvaluateDivisions(transfer.firstEntry, firstDivisions);
    EvaluateDivisions(transfer.secondEntry, secondDivisions);
}

bool mv3dcartesianequationstartupoptions::EvaluateDivisions(const mvequationstring& entry, int32_t& count) {
    double value = 0.0;
    if (!EvaluateTypedNumber(entry, value)) {
        return false;
    }
    const double truncated = std::trunc(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The cast below would be undefined for a value outside int32_t. An entry of 50.9 gives 50.
    if (!(truncated >= std::numeric_limits<int32_t>::min() &&
          truncated <= std::numeric_limits<int32_t>::max())) {
        return false;
    }
    count = static_cast<int32_t>(truncated);
    return true;
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), then word32 curve kind, word32 first division count,
// word32 second division count. Counts are stored as they stand; a surface
// samples with the default counts when they are not usable. Counts whose
// product passes MaximumCells (the dialog's limit) fail the read.

void mv3dcartesianequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dcartesianequationstartupoptions& options = *GetObject();
    // The base part goes first, as Read expects it.
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    os.writeWord32(static_cast<uint32_t>(options.curveKind));
    os.writeWord32(static_cast<uint32_t>(options.firstDivisions));
    os.writeWord32(static_cast<uint32_t>(options.secondDivisions));
}

int mv3dcartesianequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dcartesianequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    // Read into locals, so a failed read leaves these three fields as they were.
    const auto curveKind = static_cast<int32_t>(is.readWord32());
    const auto first = static_cast<int32_t>(is.readWord32());
    const auto second = static_cast<int32_t>(is.readWord32());
    if (!is.good() || !mvKeepWithinBound(is, IsWithinCellLimit(first, second))) {
        return is.result();
    }
    options.curveKind = curveKind;
    options.firstDivisions = first;
    options.secondDivisions = second;
    return is.result();
}

REGISTER_STREAMABLE(mv3dcartesianequationstartupoptions);
