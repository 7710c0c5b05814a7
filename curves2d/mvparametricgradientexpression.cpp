#include "curves2d/mvparametricgradientexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvparametricgradientexpression::mvparametricgradientexpression()
    : mvparametricgradientexpression(nullptr, mvstring()) {}

mvparametricgradientexpression::mvparametricgradientexpression(mvequation* owner, const mvstring& branchText)
    : mvparametergradientexpression(owner, branchText) {}

mvparametricgradientexpression::mvparametricgradientexpression(StreamableInit)
    : mvparametergradientexpression(streamableInit) {}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record).
// The source comes back as the parent of the mvaxisobject part; options
// and samples come from the equation when it rebuilds.

void mvparametricgradientexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvparametricgradientexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvexpression>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvparametricgradientexpression);
REGISTER_OBJECT_TYPE(mvparametricgradientexpression, mvparametricgradientexpression::TypeId);
