#include "curves2d/mvxfygradientexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvxfygradientexpression::mvxfygradientexpression() : mvxfygradientexpression(nullptr, mvstring()) {}

mvxfygradientexpression::mvxfygradientexpression(mvequation* owner, const mvstring& branchText)
    : mvyfxgradientexpression(mvgradientcurve::FAMILY_X_OF_Y, owner, branchText) {}

mvxfygradientexpression::mvxfygradientexpression(StreamableInit)
    : mvyfxgradientexpression(mvgradientcurve::FAMILY_X_OF_Y, streamableInit) {}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record).
// The source comes back as the parent of the mvaxisobject part; options
// and samples come from the equation when it rebuilds.

void mvxfygradientexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvxfygradientexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvexpression>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvxfygradientexpression);
REGISTER_OBJECT_TYPE(mvxfygradientexpression, mvxfygradientexpression::TypeId);
