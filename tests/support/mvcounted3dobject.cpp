/*
 * Ties the counted object to reading by type id and to the streams; its streamer passes straight
 * on to the base class, so the class saves nothing of its own.
 */
#include "support/mvcounted3dobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

mv3dtypeidregistration mvcounted3dobject::Counting() {
    Restored() = 0;
    return {TypeId, []() -> mv3daxisobject* { return new mvcounted3dobject(); }};
}

void mvcounted3dobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3daxisobject>(GetObject(), os);
}

int mvcounted3dobject::Streamer::Read(ipstream& is, uint32_t) const {
    return ReadBaseObject<mv3daxisobject>(GetObject(), is);
}

REGISTER_STREAMABLE(mvcounted3dobject);
