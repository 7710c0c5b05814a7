#include "core/mvpoint.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence
//
// Record, version 1 (mvpoint and mv3dpoint alike):
//   the mvobject part: word32 1
//   x, y, z: 8 bytes each, IEEE doubles

void WritePointRecord(opstream& os, const mvobject& point, double x, double y, double z) {
    WriteBaseObject<mvobject>(&point, os);
    os.writeDouble(x);
    os.writeDouble(y);
    os.writeDouble(z);
}

int ReadPointRecord(ipstream& is, uint32_t classVersion, mvobject& point, double& x, double& y, double& z) {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<mvobject>(&point, is) != PS_OK) {
        return is.result();
    }
    x = is.readDouble();
    y = is.readDouble();
    z = is.readDouble();
    return is.result();
}

void mvpoint::Streamer::Write(opstream& os) const {
    const mvpoint& point = *GetObject();
    WritePointRecord(os, point, point.x, point.y, point.z);
}

int mvpoint::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    mvpoint& point = *GetObject();
    return ReadPointRecord(is, classVersion, point, point.x, point.y, point.z);
}

REGISTER_STREAMABLE(mvpoint);
