/*
 * Saves and loads a pair of numbers with their validity codes as a version 1 record. Write and
 * Read must go through the base part and the four fields in the same order, since nothing written
 * between them tells one field from the next.
 */
#include "core/mvvalidatedpairedvalues.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1:
//   the mvobject part: word32 1
//   first, second: 8 bytes each, IEEE doubles
//   first code, second code: word32 each

void mvvalidatedpairedvalues::Streamer::Write(opstream& os) const {
    const mvvalidatedpairedvalues& pair = *GetObject();
    WriteBaseObject<mvobject>(&pair, os);
    os.writeDouble(pair.first);
    os.writeDouble(pair.second);
    os.writeWord32(static_cast<uint32_t>(pair.firstCode));
    os.writeWord32(static_cast<uint32_t>(pair.secondCode));
}

int mvvalidatedpairedvalues::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedpairedvalues& pair = *GetObject();
    if (ReadBaseObject<mvobject>(&pair, is) != PS_OK) {
        return is.result();
    }
    pair.first = is.readDouble();
    pair.second = is.readDouble();
    // The cast undoes the one in Write: a code of -1 travels as 4294967295 and comes back as -1,
    // still invalid.
    pair.firstCode = static_cast<int32_t>(is.readWord32());
    pair.secondCode = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedpairedvalues);
