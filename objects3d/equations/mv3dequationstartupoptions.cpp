#include "objects3d/equations/mv3dequationstartupoptions.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Overridden operations.

int mv3dequationstartupoptions::Edit(TWindow*, mvstring&) {
    return 1;
}

// New operations.

void mv3dequationstartupoptions::SetContext(mvdirectx3dgrid* pageGrid, int32_t code) {
    grid = pageGrid;
    angleUse = code;
}

// Persistence
//
// Record, version 1: the mvobject part (its version word, no data), the
// text as an embedded mvstring, word32 angle-use code. The grid is not
// stored. Subclass records begin with this record's version word and the
// record (WriteBaseObject).

void mv3dequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dequationstartupoptions& options = *GetObject();
    WriteBaseObject<mvobject>(&options, os);
    WriteEmbeddedObject(os, options.text);
    os.writeWord32(static_cast<uint32_t>(options.angleUse));
}

int mv3dequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mvobject>(&options, is) < 0) {
        return is.result();
    }
    mvstring text;
    ReadEmbeddedObject(is, text);
    const auto angleUse = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    options.text = text;
    options.angleUse = angleUse;
    return is.result();
}

REGISTER_STREAMABLE(mv3dequationstartupoptions);
