#include "ui/mvmultiparameteranimationsettings.h"

#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

mvmultiparameteranimationsettings::mvmultiparameteranimationsettings() {
    range.step = DefaultStep;
}

// Persistence
//
// Record, version 1:
//   double start, double finish, double step
//   word32 speed, word32 flags, word32 active, word32 direction
// A direction other than 0 reads back as 1.

void mvmultiparameteranimationsettings::Streamer::Write(opstream& os) const {
    const mvmultiparameteranimationsettings& settings = *GetObject();
    settings.range.Write(os);
    os.writeWord32(static_cast<uint32_t>(settings.active));
    os.writeWord32(static_cast<uint32_t>(settings.direction));
}

int mvmultiparameteranimationsettings::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvmultiparameteranimationsettings& settings = *GetObject();
    settings.range.Read(is);
    settings.active = static_cast<int32_t>(is.readWord32());
    settings.direction = is.readWord32() != 0 ? 1 : 0;
    return is.result();
}

REGISTER_STREAMABLE(mvmultiparameteranimationsettings);
