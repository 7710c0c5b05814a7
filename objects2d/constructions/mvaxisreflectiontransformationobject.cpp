/*
 * Mirrors a source shape in one of the two axes. The variant word held by the base class picks the
 * axis for both the name and the recalculation, so the class adds no field of its own. Recalculate
 * supplies just the rule for one point, and MapSourcePairs applies it to the source.
 */
#include "objects2d/constructions/mvaxisreflectiontransformationobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvaxisreflectiontransformationobject::mvaxisreflectiontransformationobject(mvgroupobject* source)
    : mvtransformationobject(source) {}

mvaxisreflectiontransformationobject::mvaxisreflectiontransformationobject(StreamableInit)
    : mvtransformationobject(streamableInit) {}

// Overridden operations

mvstring mvaxisreflectiontransformationobject::GetName() const {
    switch (constructionVariant_) {
    case IN_X_AXIS:
        return mvstring::LoadLanguageText(XAxisNameStringId);
    case IN_Y_AXIS:
        return mvstring::LoadLanguageText(YAxisNameStringId);
    default:
        // An unknown variant gives an empty name, although Recalculate still produces an image for
        // it.
        return mvstring();
    }
}

void mvaxisreflectiontransformationobject::Recalculate() {
    // Copied to a local so that the lambda captures a plain value and not the object.
    const int32_t axis = constructionVariant_;
    MapSourcePairs([axis](double x, double y) {
        if (axis == IN_X_AXIS) {
            return mvpoint(x, -y, 0.0);
        }
        // With variant 1 the pair (3, 2) becomes (-3, 2); with variant 7 it stays (3, 2).
        return axis == IN_Y_AXIS ? mvpoint(-x, y, 0.0) : mvpoint(x, y, 0.0);
    });
}

// Persistence
//
// Record, version 1: the image's base part (word32 2, the shape record; the
// axis is its variant word). Other versions are refused.

void mvaxisreflectiontransformationobject::Streamer::Write(opstream& os) const {
    WriteImageBase(*GetObject(), os);
}

int mvaxisreflectiontransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadImageRecord(*GetObject(), is, classVersion, Version);
}

REGISTER_STREAMABLE(mvaxisreflectiontransformationobject);
REGISTER_OBJECT_TYPE(mvaxisreflectiontransformationobject, mvaxisreflectiontransformationobject::TypeId);
