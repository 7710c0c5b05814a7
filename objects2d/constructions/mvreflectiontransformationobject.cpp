#include "objects2d/constructions/mvreflectiontransformationobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvreflectiontransformationobject::mvreflectiontransformationobject(mvgroupobject* source)
    : mvtwoparenttransformationobject(source) {}

mvreflectiontransformationobject::mvreflectiontransformationobject(StreamableInit)
    : mvtwoparenttransformationobject(streamableInit) {}

// Overridden operations

mvstring mvreflectiontransformationobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// With k = m², the foot of the perpendicular is reached by subtracting the
// distance's share along each axis; twice that share lands on the mirror
// side.
void mvreflectiontransformationobject::Recalculate() {
    double m = 0.0;
    double c = 0.0;
    if (!HasParents() || second_->GetStraightLine(&m, &c) == 0) {
        return;
    }
    const double shares = m * m + 1.0;
    if (second_->GetCurveKind() == CURVE_X_OF_Y) {
        MapSourcePairs([m, c, shares](double x, double y) {
            const double off = x - m * y - c;
            return mvpoint(x - off * 2.0 / shares, y + off * 2.0 * m / shares, 0.0);
        });
    } else {
        MapSourcePairs([m, c, shares](double x, double y) {
            const double off = y - m * x - c;
            return mvpoint(x + off * 2.0 * m / shares, y - off * 2.0 / shares, 0.0);
        });
    }
}

// Persistence
//
// Record, version 1: the image's base part (word32 2, the shape record with
// the source, the mirror line and the vertices as parents). Other versions
// are refused.

void mvreflectiontransformationobject::Streamer::Write(opstream& os) const {
    WriteImageBase(*GetObject(), os);
}

int mvreflectiontransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadImageRecord(*GetObject(), is, classVersion, Version);
}

REGISTER_STREAMABLE(mvreflectiontransformationobject);
REGISTER_OBJECT_TYPE(mvreflectiontransformationobject, mvreflectiontransformationobject::TypeId);
