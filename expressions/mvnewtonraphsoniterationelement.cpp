#include "expressions/mvnewtonraphsoniterationelement.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvobject part: word32 1
//   next x, step size: 8 bytes each, IEEE doubles
//   foot, curve point, next foot: embedded mvpoint records

void mvnewtonraphsoniterationelement::Streamer::Write(opstream& os) const {
    const mvnewtonraphsoniterationelement& element = *GetObject();
    WriteBaseObject<mvobject>(&element, os);
    os.writeDouble(element.nextX);
    os.writeDouble(element.stepSize);
    for (const mvpoint* point : {&element.foot, &element.curvePoint, &element.nextFoot}) {
        WriteEmbeddedObject(os, *point);
    }
}

int mvnewtonraphsoniterationelement::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvnewtonraphsoniterationelement& element = *GetObject();
    if (ReadBaseObject<mvobject>(&element, is) != PS_OK) {
        return is.result();
    }
    element.nextX = is.readDouble();
    element.stepSize = is.readDouble();
    for (mvpoint* point : {&element.foot, &element.curvePoint, &element.nextFoot}) {
        ReadEmbeddedObject(is, *point);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvnewtonraphsoniterationelement);
