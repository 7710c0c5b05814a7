/*
 * Makes an x=f(y) branch out of the y=f(x) one by setting the inherited orientation, which
 * ConstrainPoint also passes to the shared curve helper. Persistence is handed whole to the base
 * class's streamer.
 */
#include "curves2d/mvxfyexpression.h"

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvbranchregistration.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvxfyexpression::mvxfyexpression() {
    // Assigned in the body, so the base constructor has already run with its own orientation; each
    // constructor needs this line.
    orientation_ = mvadaptivesampler::X_OF_Y;
}

mvxfyexpression::mvxfyexpression(mvequation* owner, const mvstring& branchText)
    : mvyfxexpression(owner, branchText) {
    orientation_ = mvadaptivesampler::X_OF_Y;
}

mvxfyexpression::mvxfyexpression(StreamableInit) : mvyfxexpression(streamableInit) {
    orientation_ = mvadaptivesampler::X_OF_Y;
}

// Overridden operations, in slot order.

int mvxfyexpression::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return ConstrainToCurve(*this, snap, x, y, flags, orientation_);
}

// Persistence
//
// Record, version 1: as the y=f(x) branch's: word32 2 (the version of the
// mvexpression part), then the mvexpression record.

void mvxfyexpression::Streamer::Write(opstream& os) const {
    mvyfxexpression::Streamer(GetObject()).Write(os);
}

int mvxfyexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The version passed on is this class's, read as if it were the base's, so the two version
    // numbers must stay in step.
    return mvyfxexpression::Streamer(GetObject()).Read(is, classVersion);
}

REGISTER_STREAMABLE(mvxfyexpression);
REGISTER_OBJECT_TYPE(mvxfyexpression, mvxfyexpression::TypeId);
REGISTER_BRANCH_CLASS(mvxfyexpression, mvxfyexpression::TypeId);
