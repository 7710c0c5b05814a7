// What the solids of the 3D page share beyond their buffer and radius: the
// draw options they allow, their points and vectors as single-precision
// vectors, and their details line.
#pragma once

#include <cstdint>

#include "core/mv3dpoint.h"
#include "core/mvstring.h"
#include "platform/d3d9/d3dx9math.h"

class mv3daxisobject;
class mv3dcursor;
class ipstream;

namespace mv3dsolid {

// Draw options: no gradient fill, transparency allowed.
constexpr int32_t Capabilities = 2;

D3DXVECTOR3 PositionOf(const mv3dcursor* point);
D3DXVECTOR3 Float3(const mv3dpoint& point);
// The solid's name and ": " (not with flags value 2), its own text and a
// tab, all only with a page grid; then the object's common details.
mvstring DetailsText(mv3daxisobject& solid, const mvstring& own, int flags);
// After a record's parents were read: each that does not hold the solid
// (met only as a reference) is let go.
void KeepHeldReadParents(ipstream& is, mv3daxisobject& solid);

} // namespace mv3dsolid
