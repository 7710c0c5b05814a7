/*
 * Helpers for the 3D solids: they convert positions to single precision, assemble the details line
 * and drop parents that do not hold the solid after a read.
 */
#include "objects3d/solids/mv3dsolid.h"

#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvertexbuffer.h"

namespace mv3dsolid {

namespace {

constexpr int DetailsWithoutName = 0x2;

} // namespace

D3DXVECTOR3 PositionOf(const mv3dcursor* point) {
    D3DXVECTOR3 position;
    point->GetPosition(&position);
    return position;
}

D3DXVECTOR3 Float3(const mv3dpoint& point) {
    return D3DXVECTOR3(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z));
}

mvstring DetailsText(mv3daxisobject& solid, const mvstring& own, int flags) {
    mvstring details;
    if (solid.Get3dGrid() != nullptr) {
        if ((flags & DetailsWithoutName) == 0) {
            details = solid.GetName() + mvstring(u": ");
        }
        details += own + mvstring(u"\t");
    }
    // The qualified call bypasses virtual dispatch, so a solid's own GetDetailsText can call this
    // helper without recursing.
    return details + solid.mvaxisobject::GetDetailsText(flags);
}

void KeepHeldReadParents(ipstream& is, mv3daxisobject& solid) {
    for (int index = 0; index < solid.GetParentCount(); ++index) {
        // The cast is unchecked: the solid's parents must all be mv3daxisobject instances.
        auto* parent = static_cast<mv3daxisobject*>(solid.GetParent(index));
        if (!KeepsReadParent(is, solid, parent)) {
            solid.RemoveParent(parent, index);
        }
    }
}

} // namespace mv3dsolid
