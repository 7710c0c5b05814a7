/*
 * Saves and restores one polar sample as its base part followed by two doubles, which Write and
 * Read must take in the same order.
 */
#include "curves2d/mvvalidatedpolarvalues.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1: the mvvalidatedmathscreenvalues part (word32 1, then
// its record), r and θ (8-byte doubles).

void mvvalidatedpolarvalues::Streamer::Write(opstream& os) const {
    const mvvalidatedpolarvalues& sample = *GetObject();
    WriteBaseObject<mvvalidatedmathscreenvalues>(&sample, os);
    os.writeDouble(sample.r);
    os.writeDouble(sample.theta);
}

int mvvalidatedpolarvalues::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedpolarvalues& sample = *GetObject();
    // When the base part fails, r and theta keep their earlier values and the stream's code is
    // returned.
    if (ReadBaseObject<mvvalidatedmathscreenvalues>(&sample, is) != PS_OK) {
        return is.result();
    }
    sample.r = is.readDouble();
    sample.theta = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedpolarvalues);
