/*
 * Supplies the direction of a tangent line; the derived-line base holds the source, the grid and
 * the record. ComputeDirection checks the source's curve kind, takes a step from the grid and
 * returns the chord that mv3dsurfacedifferences measures across the point's parameter.
 */
#include "objects3d/lines/mv3dtangentobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dsurfacedifferences.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int TangentNameStringId = 15227;

} // namespace

// Construction

mv3dtangentobject::mv3dtangentobject(StreamableInit) : mv3dderivedlineobject(streamableInit) {}

// Overridden operations

mvstring mv3dtangentobject::GetName() const {
    return mvstring::LoadLanguageText(TangentNameStringId);
}

// Checks the class alone. The curve kind is tested at each computation, so a source of another
// kind yields no direction there.
mv3daxisobject* mv3dtangentobject::AcceptSource(mvaxisobject* parent) const {
    return dynamic_cast<mv3daxisobject*>(parent);
}

int mv3dtangentobject::ComputeDirection(mv3dcursor& point, double direction[3]) {
    if (grid3d_ == nullptr || source_ == nullptr || source_->GetCurveKind() != mv3dcursor::KIND_CURVE) {
        return 0;
    }
    double steps[3];
    mv3dsurfacedifferences::GetSteps(*grid3d_, steps);
    D3DXVECTOR3 chord;
    // Coordinate 3 of the point is its curve parameter. Steps of 0.001, 0.001 and 0.004 average to
    // h = 0.002.
    const int result = mv3dsurfacedifferences::CurveChordAt(*source_, point.Coordinate(3).GetValue(),
                                                            (steps[0] + steps[1] + steps[2]) / 3, &chord);
    if (result < 0) {
        return result;
    }
    // The chord is passed on unnormalised, so its length depends on the step.
    direction[0] = chord.x;
    direction[1] = chord.y;
    direction[2] = chord.z;
    return 1;
}

// Persistence (the derived line's record)

void mv3dtangentobject::Streamer::Write(opstream& os) const {
    WriteDerivedLine(*GetObject(), os);
}

int mv3dtangentobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadDerivedLine(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dtangentobject);
REGISTER_3D_OBJECT_TYPE(mv3dtangentobject, mv3dtangentobject::TYPE_TANGENT);
