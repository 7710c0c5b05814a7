#include "core/mvobject.h"

#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"

mvstring mvobject::GetName() const {
    return mvstring(u"<<Unnamed object>>");
}

mvstring mvobject::GetDescription() const {
    return mvstring(u"<<No Description>>");
}

// Objects without a dialog accept at once.
int mvobject::Edit(TWindow*, mvstring&) {
    return 1;
}

// Persistence. Record, version 1: nothing. A version this reader does not
// know fails, so that nothing after it is misread.
int mvobject::Streamer::Read(ipstream&, uint32_t classVersion) const {
    return classVersion == 1 ? PS_OK : PS_UNKNOWN_VERSION;
}

void mvobject::Streamer::Write(opstream&) const {}

REGISTER_STREAMABLE(mvobject);
