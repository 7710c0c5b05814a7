/*
 * Hands the editing, writing and reading of a polar gradient's start-up options to
 * mvgradientparameteroptions, with KIND_THETA choosing the dialog's kind and
 * mvpolarequationstartupoptions as the base type of the record.
 */
#include "curves2d/mvpolargradientequationstartupoptions.h"

#include "curves2d/mvgradientparameteroptions.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvpolargradientequationstartupoptions::mvpolargradientequationstartupoptions(StreamableInit)
    : mvpolarequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvpolargradientequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    return mvgradientparameteroptions::Edit(*this, parent, caption,
                                            mvgradientequationsettingsdialog::KIND_THETA);
}

// Persistence (mvgradientparameteroptions::Write).

void mvpolargradientequationstartupoptions::Streamer::Write(opstream& os) const {
    mvgradientparameteroptions::Write<mvpolarequationstartupoptions>(*GetObject(), os);
}

int mvpolargradientequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // classVersion is passed on with the stream, so how a version is treated is settled in the
    // shared reader, not here.
    return mvgradientparameteroptions::Read<mvpolarequationstartupoptions>(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mvpolargradientequationstartupoptions);
