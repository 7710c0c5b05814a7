/*
 * Holds the range of t for a space curve: picks its defaults, lets the user edit it and streams
 * it. SetContext ends by resetting the range when there is a grid, so values typed or read earlier
 * do not outlast that call. Edit works on a temporary record and touches the members only after
 * OK, and Read likewise gathers its three numbers before storing them.
 */
#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dparametersettingsdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// Angle-use codes of texts with trigonometric functions.
constexpr int32_t DirectTrigonometry = 1;
constexpr int32_t InverseTrigonometry = 2;
// Compared with the grid's angle mode; any other mode is treated as degrees.
constexpr int32_t Radians = 1;
// The range is entered as angles of the page.
constexpr int RangeKind = mvdirectx3dgrid::KIND_ANGLE_2;

} // namespace

// Construction.

mv3dparametriccurveequationstartupoptions::mv3dparametriccurveequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations.

int mv3dparametriccurveequationstartupoptions::Edit(TWindow* parent, mvstring&) {
    // FormatEntry needs the grid to write the numbers in the page's angle format.
    if (grid == nullptr) {
        return IDCANCEL;
    }
    mvsixsettingstransferbuffer transfer;
    transfer.SetEquationText(text);
    // Same order as the dialog's entries and the record's fields: entry 0 is start, 1 is finish, 2
    // is step.
    double* range[3] = {&start, &finish, &step};
    for (int entry = 0; entry < 3; ++entry) {
        transfer.entries[entry] = mv3dparametersettingsdialog::FormatEntry(*grid, *range[entry], RangeKind);
    }
    mv3dparametriccurvesettingsdialog dialog(parent, transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // Each entry is judged by itself: a refused one leaves its member as it was, the others are
    // still taken, and the result is IDOK either way.
    mv3dparametersettingsdialog::TakeValue(transfer.entries[0], start);
    mv3dparametersettingsdialog::TakeValue(transfer.entries[1], finish);
    mv3dparametersettingsdialog::TakeStep(transfer.entries[2], step);
    return IDOK;
}

void mv3dparametriccurveequationstartupoptions::SetContext(mvdirectx3dgrid* pageGrid, int32_t code) {
    mv3dequationstartupoptions::SetContext(pageGrid, code);
    // Has to follow the base call, since the defaults depend on the grid and the angle-use code
    // stored there.
    ResetDefaults();
}

// New operations.

void mv3dparametriccurveequationstartupoptions::ResetDefaults() {
    if (grid != nullptr) {
        DefaultsFor(grid->angleMode);
    }
}

void mv3dparametriccurveequationstartupoptions::DefaultsFor(int32_t angleMode) {
    // Without trigonometry the angle mode plays no part: -5 to 5 by 0.1 gives 100 steps.
    if (angleUse != DirectTrigonometry && angleUse != InverseTrigonometry) {
        start = PlainStart;
        finish = PlainFinish;
        step = PlainStep;
        return;
    }
    start = 0.0;
    finish = angleMode == Radians ? FullTurnRadians : FullTurnDegrees;
    step = angleMode == Radians ? RadiansStep : DegreesStep;
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), then start, finish and step as 8-byte doubles.

void mv3dparametriccurveequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dparametriccurveequationstartupoptions& options = *GetObject();
    // Read takes the parts back in this same order, so a change here needs the same change there
    // and a new version number.
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    os.writeDouble(options.start);
    os.writeDouble(options.finish);
    os.writeDouble(options.step);
}

int mv3dparametriccurveequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Only the current version is accepted; any other is refused before anything is read.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dparametriccurveequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    const double start = is.readDouble();
    const double finish = is.readDouble();
    const double step = is.readDouble();
    // A record that breaks off among the three doubles leaves the range unchanged, though the base
    // part has been read by then.
    if (!is.good()) {
        return is.result();
    }
    options.start = start;
    options.finish = finish;
    options.step = step;
    return is.result();
}

REGISTER_STREAMABLE(mv3dparametriccurveequationstartupoptions);
