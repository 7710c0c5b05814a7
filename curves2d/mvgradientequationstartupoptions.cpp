/*
 * Makes the options streamable without storing any state: writing emits nothing, not even the base
 * part, and reading consumes nothing.
 */
#include "curves2d/mvgradientequationstartupoptions.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

mvgradientequationstartupoptions::mvgradientequationstartupoptions(StreamableInit)
    : mvequationstartupoptions(streamableInit) {}

// Persistence
//
// Record, version 1: empty.

void mvgradientequationstartupoptions::Streamer::Write(opstream&) const {}

int mvgradientequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // A matching version returns the stream's own state, so an earlier read failure still reaches
    // the caller.
    return classVersion == Version ? is.result() : PS_UNKNOWN_VERSION;
}

REGISTER_STREAMABLE(mvgradientequationstartupoptions);
