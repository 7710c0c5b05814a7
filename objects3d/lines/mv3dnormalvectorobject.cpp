/*
 * Fills a derived vector with the unit normal of its source surface, sampled at the vector's own
 * tail. ComputeComponents leaves the sampling to mv3dsurfacedifferences, while reading and writing
 * use the base class's record.
 */
#include "objects3d/lines/mv3dnormalvectorobject.h"

#include "core/mvstreams.h"
#include "objects3d/lines/mv3dsurfacedifferences.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int NormalVectorNameStringId = 15237;

} // namespace

// Construction

mv3dnormalvectorobject::mv3dnormalvectorobject(StreamableInit) : mv3dderivedvectorobject(streamableInit) {}

// Overridden operations

mvstring mv3dnormalvectorobject::GetName() const {
    return mvstring::LoadLanguageText(NormalVectorNameStringId);
}

mv3daxisobject* mv3dnormalvectorobject::AcceptSource(mvaxisobject* parent) const {
    return dynamic_cast<mv3daxisobject*>(parent);
}

bool mv3dnormalvectorobject::ComputeComponents(double components[3]) {
    if (grid3d_ == nullptr || source_ == nullptr) {
        return false;
    }
    curveKind_ = source_->GetCurveKind();
    // The tail must already be in x0_, y0_ and z0_ when this is called; on success components
    // holds the offsets from it, of total length 1.
    const double tail[3] = {x0_.GetValue(), y0_.GetValue(), z0_.GetValue()};
    return mv3dsurfacedifferences::UnitNormalAt(*source_, *grid3d_, tail, components) == 0;
}

// Persistence (the derived vector's record)

void mv3dnormalvectorobject::Streamer::Write(opstream& os) const {
    WriteDerivedVector(*GetObject(), os);
}

int mv3dnormalvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadDerivedVector(*GetObject(), is, classVersion);
}

REGISTER_STREAMABLE(mv3dnormalvectorobject);
REGISTER_3D_OBJECT_TYPE(mv3dnormalvectorobject, mv3dnormalvectorobject::TYPE_NORMAL_VECTOR);
