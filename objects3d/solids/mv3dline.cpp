/*
 * Saves and loads a line of a shape by passing both directions to the shared element record, to
 * which it adds nothing.
 */
#include "objects3d/solids/mv3dline.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence: the element record (mv3dshapeelement.cpp), version 1.

void mv3dline::Streamer::Write(opstream& os) const {
    GetObject()->WriteElement(os);
}

int mv3dline::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadElement(is, classVersion);
}

REGISTER_STREAMABLE(mv3dline);
