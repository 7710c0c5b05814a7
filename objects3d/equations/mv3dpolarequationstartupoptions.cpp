/*
 * Keeps the θ and z ranges of a cylindrical polar surface, lets the user edit them and stores
 * them. Edit, Write and Read each list the same six fields in the same order: start, finish and
 * step of θ, then of z. SetContext adapts the ranges to the page's grid and sets the grid Edit
 * depends on. The parametric surface options do the reading and writing of the six doubles.
 */
#include "objects3d/equations/mv3dpolarequationstartupoptions.h"

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dparametersettingsdialog.h"
#include "objects3d/equations/mv3dparametricequationstartupoptions.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"

// Construction

mv3dpolarequationstartupoptions::mv3dpolarequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations

int mv3dpolarequationstartupoptions::Edit(TWindow* parent, mvstring&) {
    if (grid == nullptr) {
        return IDCANCEL;
    }
    // The position in this array is also the index of the dialog entry, so the order here must
    // match the entries taken back after OK.
    double* const ranges[6] = {&thetaStart, &thetaFinish, &thetaStep, &zStart, &zFinish, &zStep};
    mvsixsettingstransferbuffer transfer;
    transfer.SetEquationText(text);
    for (int entry = 0; entry < 6; ++entry) {
        // Entries 0 to 2 are shown as angles and 3 to 5 as z values, each in the form the grid
        // uses for that kind.
        const int kind = entry < 3 ? mvdirectx3dgrid::KIND_ANGLE_2 : mvdirectx3dgrid::KIND_Z;
        transfer.entries[entry] = mv3dparametersettingsdialog::FormatEntry(*grid, *ranges[entry], kind);
    }
    transfer.checked = useZAxisRanges != 0 ? BST_CHECKED : BST_UNCHECKED;
    mv3dpolarsettingsdialog dialog(grid, parent, transfer);
    // The fields are changed only after OK, so cancelling leaves all of them as they were.
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    mv3dparametersettingsdialog::TakeValue(transfer.entries[0], thetaStart);
    mv3dparametersettingsdialog::TakeValue(transfer.entries[1], thetaFinish);
    mv3dparametersettingsdialog::TakeStep(transfer.entries[2], thetaStep);
    useZAxisRanges = transfer.checked == BST_CHECKED ? 1 : 0;
    // While the box is ticked, the typed z start and finish are ignored in favour of the axis; the
    // z step is taken from its entry either way.
    if (useZAxisRanges != 0) {
        zStart = grid->zMin;
        zFinish = grid->zMax;
    } else {
        mv3dparametersettingsdialog::TakeValue(transfer.entries[3], zStart);
        mv3dparametersettingsdialog::TakeValue(transfer.entries[4], zFinish);
    }
    mv3dparametersettingsdialog::TakeStep(transfer.entries[5], zStep);
    return IDOK;
}

void mv3dpolarequationstartupoptions::SetContext(mvdirectx3dgrid* pageGrid, int32_t code) {
    mv3dequationstartupoptions::SetContext(pageGrid, code);
    if (pageGrid == nullptr) {
        return;
    }
    // In another angle mode θ keeps its present finish and step. Degrees replace these two but not
    // the start: new options then run from 0 to 360 in 360 steps of 1.
    if (pageGrid->angleMode == mvdirectx3dgrid::DEGREES) {
        thetaFinish = DegreesTurn;
        thetaStep = DegreesStep;
    }
    zStart = pageGrid->zMin;
    zFinish = pageGrid->zMax;
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), then θ start, finish and step and z start, finish and
// step as 8-byte doubles (the parametric surface options' layout).

void mv3dpolarequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dpolarequationstartupoptions& options = *GetObject();
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    // Read must list the fields in this same order, since the record holds bare doubles with
    // nothing to tell them apart.
    const double* const ranges[6] = {&options.thetaStart, &options.thetaFinish, &options.thetaStep,
                                     &options.zStart,     &options.zFinish,     &options.zStep};
    mv3dparametricequationstartupoptions::WriteRanges(os, ranges);
}

int mv3dpolarequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dpolarequationstartupoptions& options = *GetObject();
    // A failure in the base part ends the reading here, before the ranges are touched.
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    double* const ranges[6] = {&options.thetaStart, &options.thetaFinish, &options.thetaStep,
                               &options.zStart,     &options.zFinish,     &options.zStep};
    mv3dparametricequationstartupoptions::ReadRanges(is, ranges);
    // The flag is not in the record, so it is set here; the next Edit opens with the box ticked.
    options.useZAxisRanges = 1;
    return is.result();
}

REGISTER_STREAMABLE(mv3dpolarequationstartupoptions);
