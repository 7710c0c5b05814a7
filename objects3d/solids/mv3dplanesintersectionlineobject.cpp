/*
 * Computes and describes the line in which two planes meet. ComputeLine takes the coefficients
 * from planes_, derives a point, a unit direction and the angle, and sets valid_; Render,
 * PickDistance and GetDetailsText all depend on that flag. Setting or removing a parent changes
 * planes_ alone, so the line and the flag describe the former planes until ComputeLine runs again.
 */
#include "objects3d/solids/mv3dplanesintersectionlineobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects3d/lines/mv3dlinesmeeting.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int PlanesIntersectionLineNameStringId = 15255;
constexpr int PlanesIntersectionLineNoIntersectionStringId = 16303;
constexpr const char16_t* AxisNames[2][3] = {{u"x", u"y", u"z"}, {u"\u0633", u"\u0635", u"\u0639"}};
constexpr char16_t Lambda[] = u"\u03BB";
// An invisible mark put after the lambda in right-to-left text. Lambda is a left-to-right letter,
// and the mark keeps the bracket that follows from being laid out as part of its run.
constexpr char16_t RightToLeftMark[] = u"\u200F";

} // namespace

// Construction

mv3dplanesintersectionlineobject::mv3dplanesintersectionlineobject(StreamableInit)
    : mv3dstraightlineobject(streamableInit) {}

mv3dplanesintersectionlineobject::~mv3dplanesintersectionlineobject() = default;

// Overridden operations

mvstring mv3dplanesintersectionlineobject::GetName() const {
    return mvstring::LoadLanguageText(PlanesIntersectionLineNameStringId);
}

int mv3dplanesintersectionlineobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mv3dplanesintersectionlineobject::SetParent(mvaxisobject* parent, int index) {
    planes_.Set(parent, index);
}

void mv3dplanesintersectionlineobject::RemoveParent(mvaxisobject* parent, int) {
    // Leaves valid_ and angle_ untouched; the emptied slot makes the next ComputeLine return 0.
    planes_.Remove(parent);
}

mvaxisobject* mv3dplanesintersectionlineobject::GetParent(int index) const {
    return planes_.Get(index);
}

mvstring mv3dplanesintersectionlineobject::GetDetailsText(int flags) {
    // The order matters: ComputeLine overwrites valid_, so the flag is tested first, and a line
    // already marked invalid is not revived here. For a valid line the call refreshes the numbers
    // printed below.
    if (!valid_ || grid3d_ == nullptr || ComputeLine() < 1) {
        return mvstring::LoadLanguageText(PlanesIntersectionLineNoIntersectionStringId) +
               mv3daxisobject::GetDetailsText(flags);
    }
    mvstring details;
    if ((flags & DETAILS_NO_NAME) == 0) {
        details = GetName() + mvstring(u": ");
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const auto& names = AxisNames[rightToLeft ? 1 : 0];
    // Comes from the user's locale, because where the decimal sign is a comma, a comma between the
    // numbers would be ambiguous.
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const int precision = grid3d_->precision;
    const auto triple = [&](double a, double b, double c) {
        return mvstring(u"(") + mvstring(a, precision) + separator + mvstring(b, precision) + separator +
               mvstring(c, precision) + mvstring(u")");
    };
    details += mvstring(u"(") + mvstring(names[0]) + separator + mvstring(names[1]) + separator +
               mvstring(names[2]) + mvstring(u") = ") +
               triple(x0_.GetValue(), y0_.GetValue(), z0_.GetValue()) + mvstring(u" + ") + mvstring(Lambda) +
               (rightToLeft ? mvstring(RightToLeftMark) : mvstring()) +
               triple(dx_.GetValue(), dy_.GetValue(), dz_.GetValue());
    details += AngleDetails(*grid3d_, angle_) + mvstring(u"\t");
    return details + mv3daxisobject::GetDetailsText(flags);
}

// A line the planes no longer give is stale: not shown, not picked.
HRESULT mv3dplanesintersectionlineobject::Render(IDirect3DDevice9* device, int flags) {
    // The invalid case goes straight to mv3daxisobject, passing over the straight line's own
    // drawing.
    return valid_ ? mv3dstraightlineobject::Render(device, flags) : mv3daxisobject::Render(device, flags);
}

double mv3dplanesintersectionlineobject::PickDistance(const D3DXVECTOR3* origin,
                                                      const D3DXVECTOR3* direction) {
    return valid_ ? mv3dstraightlineobject::PickDistance(origin, direction) : -1.0;
}

// The co-ordinate of u's largest component is 0 and the other two solve
// both plane equations by Cramer's rule, with that component as the
// determinant.
int mv3dplanesintersectionlineobject::ComputeLine() {
    // Cleared first, so that both early returns leave the line invalid.
    valid_ = false;
    double planes[2][4];
    if (!planes_.GetCoefficients(planes)) {
        return 0;
    }
    const double(&p1)[4] = planes[0];
    const double(&p2)[4] = planes[1];
    const D3DXVECTOR3 n(static_cast<float>(p1[0]), static_cast<float>(p1[1]), static_cast<float>(p1[2]));
    const D3DXVECTOR3 m(static_cast<float>(p2[0]), static_cast<float>(p2[1]), static_cast<float>(p2[2]));
    D3DXVECTOR3 u;
    D3DXVec3Cross(&u, &n, &m);
    const float ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
    // Parallel planes, or a plane with a zero normal, give a zero cross product. The comparison is
    // exact, with no tolerance for nearly parallel planes.
    if (ax + ay + az == 0) {
        return 0;
    }
    const double a1 = p1[0], b1 = p1[1], c1 = p1[2], d1 = p1[3];
    const double a2 = p2[0], b2 = p2[1], c2 = p2[2], d2 = p2[3];
    double x = 0, y = 0, z = 0;
    // Dividing by the largest component avoids a zero divisor, and ties go to the later axis. The
    // planes are read as ax + by + cz = d. For z = 2, (0, 0, 1, 2), and x = 3, (1, 0, 0, 3), u is
    // (0, 1, 0), so the second case applies: x = 1 * 3 - 0 * 2 = 3 and z = 1 * 2 - 0 * 3 = 2,
    // giving the point (3, 0, 2).
    if (ay < ax && az < ax) {
        y = (c2 * d1 - c1 * d2) / u.x;
        z = (b1 * d2 - b2 * d1) / u.x;
    } else if (ay >= ax && ay > az) {
        x = (c1 * d2 - c2 * d1) / u.y;
        z = (a2 * d1 - a1 * d2) / u.y;
    } else {
        x = (b2 * d1 - b1 * d2) / u.z;
        y = (a1 * d2 - a2 * d1) / u.z;
    }
    D3DXVECTOR3 unit;
    D3DXVec3Normalize(&unit, &u);
    // Adding 0 turns a -0 into 0, which the details would show as "-0".
    SetPointAndComponents(x + 0.0, y + 0.0, z + 0.0, unit.x + 0.0, unit.y + 0.0, unit.z + 0.0);
    valid_ = true;
    // Cannot be 0 here, since a nonzero cross product needs two nonzero normals.
    const double lengths = std::sqrt(a1 * a1 + b1 * b1 + c1 * c1) * std::sqrt(a2 * a2 + b2 * b2 + c2 * c2);
    // Rounding can push the quotient slightly past 1 or -1, hence the clamped arc cosine. The
    // angle is not folded to an acute one: normals (1, 0, 0) and (-1, 1, 0) give three quarters of
    // pi.
    angle_ = ClampedArcCos((a1 * a2 + b1 * b2 + c1 * c2) / lengths);
    return 1;
}

// Persistence
//
// Record, version 1: word32 2 and the straight line's record, whose
// parents are the two planes. The angle and whether the planes meet are
// not stored: the next recalculation finds them. Other versions are not
// read.

void mv3dplanesintersectionlineobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dstraightlineobject>(GetObject(), os);
}

int mv3dplanesintersectionlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dplanesintersectionlineobject& line = *GetObject();
    // The planes are checked only once the base record has been read without error; otherwise the
    // stream's own error is returned.
    if (ReadBaseObject<mv3dstraightlineobject>(&line, is) == PS_OK) {
        line.planes_.KeepHeldPlanes(is, line);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dplanesintersectionlineobject);
REGISTER_3D_OBJECT_TYPE(mv3dplanesintersectionlineobject,
                        mv3dplanesintersectionlineobject::TYPE_PLANES_INTERSECTION_LINE);
