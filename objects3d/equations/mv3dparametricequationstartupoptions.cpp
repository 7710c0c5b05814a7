/*
 * Lets the user edit the θ and φ ranges of an equation in a dialog, and saves and loads them
 * through a stream. Editing, writing and reading each go through six pointers in one order, θ
 * before φ and start, finish, step within each. Setting the context on a grid in degrees replaces
 * finishes and steps, so values edited or loaded before that call are lost.
 */
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dparametersettingsdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

// Construction

mv3dparametricequationstartupoptions::mv3dparametricequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations

int mv3dparametricequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    if (grid == nullptr) {
        return IDCANCEL;
    }
    double* const ranges[6] = {&thetaStart, &thetaFinish, &thetaStep, &phiStart, &phiFinish, &phiStep};
    mvsixsettingstransferbuffer transfer;
    // The dialog works on this buffer and not on the options, so a cancelled edit leaves all six
    // ranges as they were.
    transfer.SetEquationText(text);
    for (int entry = 0; entry < 6; ++entry) {
        transfer.entries[entry] =
            mv3dparametersettingsdialog::FormatEntry(*grid, *ranges[entry], mvdirectx3dgrid::KIND_ANGLE_2);
    }
    mv3dparametricsettingsdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    for (int entry = 0; entry < 6; ++entry) {
        // Entries 2 and 5 are the steps (5 % 3 == 2) and go through TakeStep; 0, 1, 3 and 4 are
        // starts and finishes.
        if (entry % 3 == 2) {
            mv3dparametersettingsdialog::TakeStep(transfer.entries[entry], *ranges[entry]);
        } else {
            mv3dparametersettingsdialog::TakeValue(transfer.entries[entry], *ranges[entry]);
        }
    }
    return IDOK;
}

void mv3dparametricequationstartupoptions::SetContext(mvdirectx3dgrid* pageGrid, int32_t code) {
    mv3dequationstartupoptions::SetContext(pageGrid, code);
    // Both starts keep their values here, and with no grid or another angle mode the finishes and
    // steps do too.
    if (pageGrid != nullptr && pageGrid->angleMode == mvdirectx3dgrid::DEGREES) {
        thetaFinish = DegreesTurn;
        thetaStep = DegreesStep;
        phiFinish = DegreesTurn;
        phiStep = DegreesStep;
    }
}

// New operations

void mv3dparametricequationstartupoptions::WriteRanges(opstream& os, const double* const values[6]) {
    for (int k = 0; k < 6; ++k) {
        os.writeDouble(*values[k]);
    }
}

// Reads all six values into a local array first, so a stream that fails partway changes none of
// the targets.
void mv3dparametricequationstartupoptions::ReadRanges(ipstream& is, double* const values[6]) {
    double read[6];
    for (double& value : read) {
        value = is.readDouble();
    }
    if (!is.good()) {
        return;
    }
    for (int k = 0; k < 6; ++k) {
        *values[k] = read[k];
    }
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), then θ start, finish and step and φ start, finish and
// step as 8-byte doubles.

void mv3dparametricequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dparametricequationstartupoptions& options = *GetObject();
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    const double* const ranges[6] = {&options.thetaStart, &options.thetaFinish, &options.thetaStep,
                                     &options.phiStart,   &options.phiFinish,   &options.phiStep};
    WriteRanges(os, ranges);
}

int mv3dparametricequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Another version is refused before anything is read, leaving the object untouched.
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dparametricequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    double* const ranges[6] = {&options.thetaStart, &options.thetaFinish, &options.thetaStep,
                               &options.phiStart,   &options.phiFinish,   &options.phiStep};
    // If this read fails, the base part has already been loaded while the ranges keep their former
    // values.
    ReadRanges(is, ranges);
    return is.result();
}

REGISTER_STREAMABLE(mv3dparametricequationstartupoptions);
