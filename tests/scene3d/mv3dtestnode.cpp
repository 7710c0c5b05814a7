#include "tests/scene3d/mv3dtestnode.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// The test class stores its type id after the 3D part, so that one class
// stands for several.
void mv3dtestnode::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
    os.writeWord32(static_cast<uint32_t>(GetObject()->typeId_));
}

int mv3dtestnode::Streamer::Read(ipstream& is, uint32_t) const {
    if (ReadBaseObject<mv3daxisobject>(GetObject(), is) != PS_OK) {
        return is.result();
    }
    GetObject()->typeId_ = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mv3dtestnode);
