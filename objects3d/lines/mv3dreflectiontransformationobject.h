// mv3dreflectiontransformationobject (type id 532): the image of a shape
// reflected in a plane: x = 0, y = 0 or z = 0 (variants 0 to 2), or a plane
// of the page (variant 3, the second parent). Without a plane, or with one
// of no normal, the image lies on the source.
#pragma once

#include "objects3d/lines/mv3dtransformationobject.h"

class mv3dreflectiontransformationobject : public mv3dtransformationobject {
public:
    enum : int32_t { TYPE_REFLECTION = 532 };
    // Variants: the mirror.
    enum : int32_t { MIRROR_X = 0, MIRROR_Y = 1, MIRROR_Z = 2, MIRROR_PLANE = 3 };

    mv3dreflectiontransformationobject() = default;
    // The image of source, built at once.
    explicit mv3dreflectiontransformationobject(mv3dgroupobject* source);
    explicit mv3dreflectiontransformationobject(StreamableInit);

    // mvobject
    // "Reflection Transformation".
    mvstring GetName() const override;
    // Nothing to ask.
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject
    int GetTypeId() const override { return TYPE_REFLECTION; }

    // mv3dgroupobject
    int GetFixedParentCount() const override { return constructionVariant_ == MIRROR_PLANE ? 2 : 1; }

    // The mirror a x + b y + c z + d = 0 normalised: false when it has no
    // normal.
    bool GetMirror(D3DXPLANE* mirror);

    DECLARE_STREAMER(mv3dreflectiontransformationobject, 1);

protected:
    int ComputeMap(D3DXMATRIX* map) override;
    mv3daxisobject* AcceptSecondParent(mvaxisobject* parent) override {
        return dynamic_cast<mv3daxisobject*>(parent);
    }
};
