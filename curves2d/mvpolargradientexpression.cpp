#include "curves2d/mvpolargradientexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvpolargradientexpression::mvpolargradientexpression() : mvpolargradientexpression(nullptr, mvstring()) {}

mvpolargradientexpression::mvpolargradientexpression(mvequation* owner, const mvstring& branchText)
    : mvparametergradientexpression(owner, branchText) {}

mvpolargradientexpression::mvpolargradientexpression(StreamableInit)
    : mvparametergradientexpression(streamableInit) {}

// Overridden operations.

int mvpolargradientexpression::EvaluateRadiusAt(double* out, double theta) {
    if (source_ == nullptr || grid_ == nullptr) {
        return mvexpressionresults::EvaluateUndefined;
    }
    // Read the radius only once it is written (arguments are unsequenced).
    const int code = source_->EvaluateRadiusAt(out, theta);
    return mvgradientcurve::Guard(code, *out, grid_->yMin, grid_->yMax);
}

// Persistence
//
// Record, version 1: the mvexpression part (word32 2, then its record).
// The source comes back as the parent of the mvaxisobject part; options
// and samples come from the equation when it rebuilds.

void mvpolargradientexpression::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvexpression>(GetObject(), os);
}

int mvpolargradientexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvexpression>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvpolargradientexpression);
REGISTER_OBJECT_TYPE(mvpolargradientexpression, mvpolargradientexpression::TypeId);
