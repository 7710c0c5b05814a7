/*
 * Saves and loads a 3D position through the record functions shared with mvpoint, so changing that
 * record affects both classes.
 */
#include "core/mv3dpoint.h"

#include "core/mvpoint.h"
#include "platform/owl/TStreamableClass.h"

// Persistence: the record of mvpoint (WritePointRecord).

void mv3dpoint::Streamer::Write(opstream& os) const {
    const mv3dpoint& point = *GetObject();
    WritePointRecord(os, point, point.x, point.y, point.z);
}

int mv3dpoint::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    mv3dpoint& point = *GetObject();
    // The order x, y, z must match Write's, or loaded coordinates would be swapped.
    return ReadPointRecord(is, classVersion, point, point.x, point.y, point.z);
}

REGISTER_STREAMABLE(mv3dpoint);
