#include "statistics/diagrams/mvfrequencynode.h"

#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TStreamableClass.h"

mvfrequencynode::mvfrequencynode(double x, double frequency) : frequency(mvTruncateToInt(frequency)) {
    PlaceAt(x, frequency);
    SetState(STATE_FREE | STATE_MARKER);
}

mvfrequencynode::mvfrequencynode(StreamableInit) : mvcursor(streamableInit) {}

// Persistence
//
// Record, version 1: word32 4 and the mvcursor part; the frequency is not
// stored. Any other version fails with PS_UNKNOWN_VERSION.

void mvfrequencynode::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvcursor>(GetObject(), os);
}

int mvfrequencynode::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvcursor>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvfrequencynode);
