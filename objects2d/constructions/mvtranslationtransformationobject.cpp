/*
 * Moves a copy of a shape by a displacement taken from a second page object. Recalculate asks
 * Displacement for the two components and hands the shift to MapSourcePairs, which applies it to
 * the source's pairs and the image's vertices. The displacement is worked out afresh on every
 * recalculation and is not stored, so the record needs only the base part.
 */
#include "objects2d/constructions/mvtranslationtransformationobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// The flag a page object carries as a vector.
constexpr uint32_t VectorFlag = 0x4;

} // namespace

// Construction

mvtranslationtransformationobject::mvtranslationtransformationobject(mvgroupobject* source)
    : mvtwoparenttransformationobject(source) {}

mvtranslationtransformationobject::mvtranslationtransformationobject(StreamableInit)
    : mvtwoparenttransformationobject(streamableInit) {}

// Overridden operations

mvstring mvtranslationtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvtranslationtransformationobject::Recalculate() {
    double dx = 0.0;
    double dy = 0.0;
    // HasParents is tested first; without a displacement the earlier pairs are left as they are.
    if (!HasParents() || !Displacement(dx, dy)) {
        return;
    }
    // With dx 3 and dy 4, a source pair (2, 0) becomes (5, 4).
    MapSourcePairs([dx, dy](double x, double y) { return mvpoint(x + dx, y + dy, 0.0); });
}

// Helpers

bool mvtranslationtransformationobject::Displacement(double& dx, double& dy) const {
    // The type alone is not enough: a vector object without the flag falls through to the line
    // test below.
    if (const auto* vector = dynamic_cast<const mvvectorobject*>(second_);
        vector != nullptr && (vector->GetFlags() & VectorFlag) != 0) {
        dx = vector->GetX();
        dy = vector->GetY();
        return true;
    }
    if (const auto* line = dynamic_cast<const mvlinefromtwopointsobject*>(second_)) {
        // Both end parents must be present before the points are asked for; a line lacking one
        // gives no displacement.
        if (line->GetParent(0) == nullptr || line->GetParent(1) == nullptr) {
            return false;
        }
        const mvpoint from = line->GetFirstPoint();
        const mvpoint to = line->GetSecondPoint();
        // A line from (1, 2) to (4, 6) gives dx 3 and dy 4; swapping its points would reverse the
        // shift.
        dx = to.x - from.x;
        dy = to.y - from.y;
        return true;
    }
    return false;
}

// Persistence
//
// Record, version 1: the image's base part (word32 2, the shape record with
// the source, the vector and the vertices as parents). Other versions are
// refused.

void mvtranslationtransformationobject::Streamer::Write(opstream& os) const {
    WriteImageBase(*GetObject(), os);
}

int mvtranslationtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadImageRecord(*GetObject(), is, classVersion, Version);
}

REGISTER_STREAMABLE(mvtranslationtransformationobject);
REGISTER_OBJECT_TYPE(mvtranslationtransformationobject, mvtranslationtransformationobject::TypeId);
