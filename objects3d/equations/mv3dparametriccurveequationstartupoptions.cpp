#include "objects3d/equations/mv3dparametriccurveequationstartupoptions.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Angle-use codes of texts with trigonometric functions.
constexpr int32_t DirectTrigonometry = 1;
constexpr int32_t InverseTrigonometry = 2;
constexpr int32_t Radians = 1;

} // namespace

// Construction.

mv3dparametriccurveequationstartupoptions::mv3dparametriccurveequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations.

void mv3dparametriccurveequationstartupoptions::SetContext(mvdirectx3dgrid* pageGrid, int32_t code) {
    mv3dequationstartupoptions::SetContext(pageGrid, code);
    ResetDefaults();
}

// New operations.

// Nothing happens without a grid, and no options have one yet: the 3D axes
// grid, whose angle mode DefaultsFor takes, is not part of the program yet.
void mv3dparametriccurveequationstartupoptions::ResetDefaults() {}

void mv3dparametriccurveequationstartupoptions::DefaultsFor(int32_t angleMode) {
    if (angleUse != DirectTrigonometry && angleUse != InverseTrigonometry) {
        start = PlainStart;
        finish = PlainFinish;
        step = PlainStep;
        return;
    }
    start = 0.0;
    finish = angleMode == Radians ? FullTurnRadians : FullTurnDegrees;
    step = angleMode == Radians ? RadiansStep : DegreesStep;
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), then start, finish and step as 8-byte doubles.

void mv3dparametriccurveequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dparametriccurveequationstartupoptions& options = *GetObject();
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    os.writeDouble(options.start);
    os.writeDouble(options.finish);
    os.writeDouble(options.step);
}

int mv3dparametriccurveequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dparametriccurveequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    const double start = is.readDouble();
    const double finish = is.readDouble();
    const double step = is.readDouble();
    if (!is.good()) {
        return is.result();
    }
    options.start = start;
    options.finish = finish;
    options.step = step;
    return is.result();
}

REGISTER_STREAMABLE(mv3dparametriccurveequationstartupoptions);
