/*
 * Saves and restores one curve sample as its base part followed by the parameter, in the same
 * order both ways.
 */
#include "curves2d/mvvalidatedparametricvalues.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1: the mvvalidatedmathscreenvalues part (word32 1, then
// its record), t (8-byte double).

void mvvalidatedparametricvalues::Streamer::Write(opstream& os) const {
    const mvvalidatedparametricvalues& sample = *GetObject();
    WriteBaseObject<mvvalidatedmathscreenvalues>(&sample, os);
    os.writeDouble(sample.t);
}

int mvvalidatedparametricvalues::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedparametricvalues& sample = *GetObject();
    // A failed base part ends the read here, so t keeps the value it had.
    if (ReadBaseObject<mvvalidatedmathscreenvalues>(&sample, is) != PS_OK) {
        return is.result();
    }
    sample.t = is.readDouble();
    // The stream's state also reports a failure while reading t.
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedparametricvalues);
