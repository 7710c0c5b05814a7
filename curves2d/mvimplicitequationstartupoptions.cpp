#include "curves2d/mvimplicitequationstartupoptions.h"

#include <algorithm>
#include <cmath>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "curves2d/mvimplicitsettingsdialog.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"

// Construction.

mvimplicitequationstartupoptions::mvimplicitequationstartupoptions(StreamableInit)
    : mvequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvimplicitequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    mvimplicitsettingsdialog::TTransfer transfer;
    transfer.Fill(*this);
    const int result = mvimplicitsettingsdialog::Run(parent, caption, transfer);
    if (result != IDOK) {
        return result;
    }
    // A text without a value keeps what the options held.
    EvaluateTypedNumber(transfer.xText, xDivisions);
    EvaluateTypedNumber(transfer.yText, yDivisions);
    xDivisions = HeldDivisions(xDivisions);
    yDivisions = HeldDivisions(yDivisions);
    equalDivisions = transfer.equal == BST_CHECKED;
    return result;
}

// New operations.

double mvimplicitequationstartupoptions::HeldDivisions(double divisions) {
    if (std::isnan(divisions)) {
        return DefaultDivisions;
    }
    return std::clamp(divisions, static_cast<double>(MinDivisions), static_cast<double>(MaxDivisions));
}

// Persistence
//
// Record, version 1: the mvequationstartupoptions part (its version word,
// then its record); x divisions, y divisions (8-byte doubles); word32 equal
// divisions (1 or 0). Divisions above 200 or not a number fail the read, so
// that a page cannot ask for a scan grid the dialog would refuse; those
// below 1 are held to 1.

void mvimplicitequationstartupoptions::Streamer::Write(opstream& os) const {
    const mvimplicitequationstartupoptions& options = *GetObject();
    options.WriteBase(os);
    os.writeDouble(options.xDivisions);
    os.writeDouble(options.yDivisions);
    os.writeWord32(options.equalDivisions ? 1 : 0);
}

int mvimplicitequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvimplicitequationstartupoptions& options = *GetObject();
    if (options.ReadBase(is) < 0) {
        return is.result();
    }
    const double xDivisions = mvReadNumberUpTo(is, MaxDivisions);
    const double yDivisions = mvReadNumberUpTo(is, MaxDivisions);
    const uint32_t equal = is.readWord32();
    if (!is.good()) {
        return is.result();
    }
    options.xDivisions = HeldDivisions(xDivisions);
    options.yDivisions = HeldDivisions(yDivisions);
    options.equalDivisions = equal != 0;
    return is.result();
}

REGISTER_STREAMABLE(mvimplicitequationstartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvimplicitequationstartupoptions, IMPLICIT);
