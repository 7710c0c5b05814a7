/*
 * Streams a triangle by passing both directions to the shared element record of its base; the
 * triangle adds no data.
 */
#include "objects3d/solids/mv3dtriangle.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Persistence: the element record (mv3dshapeelement.cpp), version 1.

void mv3dtriangle::Streamer::Write(opstream& os) const {
    GetObject()->WriteElement(os);
}

int mv3dtriangle::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadElement(is, classVersion);
}

REGISTER_STREAMABLE(mv3dtriangle);
