#include "statistics/data/mvgroupeddataclass.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1: the mvobject part only (word32 1). Any other version
// fails with PS_UNKNOWN_VERSION.

void mvgroupeddataclass::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mvgroupeddataclass::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvgroupeddataclass);
