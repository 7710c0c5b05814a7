/*
 * Adapts the parametric options to a polar equation by replacing two things: the dialog template
 * that EditRange runs and the range that counts as automatic. Storing and reading go to the
 * inherited range code.
 */
#include "curves2d/mvpolarequationstartupoptions.h"

#include "core/mvstreams.h"
#include "curves2d/mvpolarsettingsdialog.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvpolarequationstartupoptions::mvpolarequationstartupoptions(StreamableInit)
    : mvparametricequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvpolarequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    return EditRange(parent, caption, mvpolarsettingsdialog::ResourceId);
}

void mvpolarequationstartupoptions::SetAutomaticRange() {
    // mvparametricsettingsdialog::Run reaches this through the base class to get the texts for
    // Automatic, and mvpolarexpression calls it before copying automatic options.
    SetFullTurn();
}

// Persistence
//
// The record is the parametric options' (version 2), written and read by
// the same code.

void mvpolarequationstartupoptions::Streamer::Write(opstream& os) const {
    GetObject()->WriteRange(os);
}

int mvpolarequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadRange(is, classVersion);
}

REGISTER_STREAMABLE(mvpolarequationstartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvpolarequationstartupoptions, POLAR);
