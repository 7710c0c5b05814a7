/*
 * Streams one sample as its base part followed by three 32-bit words. Reader and writer list the
 * words in the same order, so the two lists must change together.
 */
#include "core/mvvalidatedmathscreenvalues.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1:
//   the mvvalidatedpairedvalues part: word32 1, then its record
//   screen x, screen y, third screen word: word32 each

void mvvalidatedmathscreenvalues::Streamer::Write(opstream& os) const {
    const mvvalidatedmathscreenvalues& sample = *GetObject();
    WriteBaseObject<mvvalidatedpairedvalues>(&sample, os);
    for (int32_t word : {sample.screenX, sample.screenY, sample.screenSpare}) {
        // The cast keeps the bits, so a negative position survives: -1 is written as 4294967295
        // and the reader's cast turns it back into -1.
        os.writeWord32(static_cast<uint32_t>(word));
    }
}

int mvvalidatedmathscreenvalues::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedmathscreenvalues& sample = *GetObject();
    if (ReadBaseObject<mvvalidatedpairedvalues>(&sample, is) != PS_OK) {
        return is.result();
    }
    for (int32_t* word : {&sample.screenX, &sample.screenY, &sample.screenSpare}) {
        *word = static_cast<int32_t>(is.readWord32());
    }
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedmathscreenvalues);
