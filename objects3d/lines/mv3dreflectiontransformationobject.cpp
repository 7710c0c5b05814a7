/*
 * Turns the chosen mirror into a reflection matrix for the image of the source shape. ComputeMap
 * asks GetMirror for a normalised plane and answers MAP_IDENTITY when there is none, so map is
 * written only when the result is MAP_READY. The inherited construction variant decides between a
 * fixed axis plane and the plane of the second parent.
 */
#include "objects3d/lines/mv3dreflectiontransformationobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

namespace {

constexpr int ReflectionTransformationNameStringId = 15258;

} // namespace

// Construction

mv3dreflectiontransformationobject::mv3dreflectiontransformationobject(mv3dgroupobject* source) {
    SetParent(source, 0);
}

mv3dreflectiontransformationobject::mv3dreflectiontransformationobject(StreamableInit)
    : mv3dtransformationobject(streamableInit) {}

// Overridden operations

mvstring mv3dreflectiontransformationobject::GetName() const {
    return mvstring::LoadLanguageText(ReflectionTransformationNameStringId);
}

// New operations

bool mv3dreflectiontransformationobject::GetMirror(D3DXPLANE* mirror) {
    static const D3DXPLANE AxisPlanes[3] = {
        {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    D3DXPLANE plane(0.0f, 0.0f, 0.0f, 0.0f);
    double a = 0.0, b = 0.0, c = 0.0, e = 0.0;
    auto* object = static_cast<mv3daxisobject*>(GetSecondParent());
    if (constructionVariant_ >= MIRROR_X && constructionVariant_ <= MIRROR_Z) {
        // The variant is the index: MIRROR_Y = 1 picks (0, 1, 0, 0), the plane y = 0.
        plane = AxisPlanes[constructionVariant_];
    } else if (object != nullptr && object->GetPlane(&a, &b, &c, &e)) {
        // GetPlane answers a x + b y + c z = e, while D3DXPLANE keeps its constant on the left
        // side, hence the sign: 2z = 4 becomes (0, 0, 2, -4), which normalises to (0, 0, 1, -2).
        plane = D3DXPLANE(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                          static_cast<float>(-e));
    }
    const D3DXVECTOR3 normal(plane.a, plane.b, plane.c);
    // A plane still at zeros ends here, before normalising would divide by its length. The negated
    // test stops a NaN length as well.
    if (!(D3DXVec3Length(&normal) > 0.0f)) {
        return false;
    }
    D3DXPlaneNormalize(mirror, &plane);
    return true;
}

// Helpers

int mv3dreflectiontransformationobject::ComputeMap(D3DXMATRIX* map) {
    D3DXPLANE mirror;
    if (!GetMirror(&mirror)) {
        return MAP_IDENTITY;
    }
    D3DXMatrixReflect(map, &mirror);
    return MAP_READY;
}

// Persistence
//
// Record, version 1: word32 1 and the mv3dgroupobject record (its parents
// are the source, the mirror plane in variant 3, then any points). Other
// versions are not read.

void mv3dreflectiontransformationobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mv3dgroupobject>(GetObject(), os);
}

int mv3dreflectiontransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dreflectiontransformationobject& reflection = *GetObject();
    ReadBaseObject<mv3dgroupobject>(&reflection, is);
    // Cleared after the base record is read, whatever that left in flags_.
    reflection.flags_ &= ~FLAG_DRAGGABLE;
    return is.result();
}

REGISTER_STREAMABLE(mv3dreflectiontransformationobject);
REGISTER_3D_OBJECT_TYPE(mv3dreflectiontransformationobject,
                        mv3dreflectiontransformationobject::TYPE_REFLECTION);
