#include "expressions/mviterationbaseobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mviterationbaseobject::mviterationbaseobject() {
    flags_ |= 0x20;
    curveKind_ = CURVE_THETA;
}

mviterationbaseobject::mviterationbaseobject(StreamableInit) : mvaxisobject(streamableInit) {}

// New operations

int mviterationbaseobject::Step(TDC*) {
    return 1;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record)
//   word32 shown count
// The replay count is not stored.

void mviterationbaseobject::Streamer::Write(opstream& os) const {
    const mviterationbaseobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeWord32(static_cast<uint32_t>(object.shownCount_));
}

int mviterationbaseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mviterationbaseobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.shownCount_ = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mviterationbaseobject);
