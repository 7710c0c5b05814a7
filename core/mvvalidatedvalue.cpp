/*
 * Streams one number and its code as a version 1 record: Read refuses other versions before
 * touching the stream, then takes the fields in Write's order.
 */
#include "core/mvvalidatedvalue.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1:
//   the mvobject part: word32 1
//   value: 8 bytes, IEEE double
//   code: word32

void mvvalidatedvalue::Streamer::Write(opstream& os) const {
    const mvvalidatedvalue& record = *GetObject();
    WriteBaseObject<mvobject>(&record, os);
    os.writeDouble(record.value);
    os.writeWord32(static_cast<uint32_t>(record.code));
}

int mvvalidatedvalue::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvvalidatedvalue& record = *GetObject();
    if (ReadBaseObject<mvobject>(&record, is) != PS_OK) {
        return is.result();
    }
    record.value = is.readDouble();
    record.code = static_cast<int32_t>(is.readWord32());
    // The two reads above are not checked one by one; their failure shows only in this result.
    return is.result();
}

REGISTER_STREAMABLE(mvvalidatedvalue);
