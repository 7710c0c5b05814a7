#include "objects2d/calculus/mvbisectionmethoditerationelement.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvobject part: word32 1
//   value, width: 8 bytes each, IEEE doubles
//   end A, end B: two IEEE floats each (x, y)

void mvbisectionmethoditerationelement::Streamer::Write(opstream& os) const {
    const mvbisectionmethoditerationelement& element = *GetObject();
    WriteBaseObject<mvobject>(&element, os);
    os.writeDouble(element.value);
    os.writeDouble(element.width);
    os << element.endA << element.endB;
}

int mvbisectionmethoditerationelement::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvbisectionmethoditerationelement& element = *GetObject();
    if (ReadBaseObject<mvobject>(&element, is) != PS_OK) {
        return is.result();
    }
    element.value = is.readDouble();
    element.width = is.readDouble();
    is >> element.endA >> element.endB;
    return is.result();
}

REGISTER_STREAMABLE(mvbisectionmethoditerationelement);
