/*
 * Gives a derived line the direction of a surface's unit normal at its point. AcceptSource decides
 * which parent fits as the source, and ComputeDirection samples that surface through
 * mv3dsurfacedifferences; the record is that of the base class.
 */
#include "objects3d/lines/mv3dnormallineobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dsurfacedifferences.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int NormalLineNameStringId = 15225;

} // namespace

// Construction

mv3dnormallineobject::mv3dnormallineobject(StreamableInit) : mv3dderivedlineobject(streamableInit) {}

// Overridden operations

mvstring mv3dnormallineobject::GetName() const {
    return mvstring::LoadLanguageText(NormalLineNameStringId);
}

mv3daxisobject* mv3dnormallineobject::AcceptSource(mvaxisobject* parent) const {
    return dynamic_cast<mv3daxisobject*>(parent);
}

int mv3dnormallineobject::ComputeDirection(mv3dcursor& point, double direction[3]) {
    if (grid3d_ == nullptr || source_ == nullptr) {
        return 0;
    }
    // The curve kind is taken over before the normal is sought, so it follows the surface even
    // where no normal is found.
    curveKind_ = source_->GetCurveKind();
    const double at[3] = {point.Coordinate(0).GetValue(), point.Coordinate(1).GetValue(),
                          point.Coordinate(2).GetValue()};
    // UnitNormalAt reports success as 0, this method as 1.
    return mv3dsurfacedifferences::UnitNormalAt(*source_, *grid3d_, at, direction) == 0 ? 1 : 0;
}

// Persistence (the derived line's record)

void mv3dnormallineobject::Streamer::Write(opstream& os) const {
    WriteDerivedLine(*GetObject(), os);
}

int mv3dnormallineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadDerivedLine(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dnormallineobject);
REGISTER_3D_OBJECT_TYPE(mv3dnormallineobject, mv3dnormallineobject::TYPE_NORMAL_LINE);
