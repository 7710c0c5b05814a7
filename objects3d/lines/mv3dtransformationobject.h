// mv3dtransformationobject: what the transformations of a 3D shape share
// (reflection, rotation, enlargement, matrix). The transformation is itself
// a shape whose vertices are the image of its source shape's: the image
// copies the source's vertices and elements once, when the source is set,
// and each recalculation maps every source vertex by the class's 4 x 4 map
// (row vectors, single precision) onto the image vertex at the same index.
// Points put on the image's vertices follow them.
//
// Parents: 0 the source; 1 the second fixed parent where the class has one
// (centre, axis line or mirror plane); then the points of the point list.
// An image cannot be dragged as a whole.
#pragma once

#include "objects3d/solids/mv3dgroupobject.h"

class mv3dtransformationobject : public mv3dgroupobject {
public:
    // What ComputeMap found.
    enum : int {
        MAP_NOT_READY = -1, // a parent is missing: the image stays as it is
        MAP_IDENTITY = 0,   // no map is defined: the image lies on the source
        MAP_READY = 1,
    };

    // mvobject
    // The source's vertices mapped onto the image's.
    void Recalculate() override;

    // mvaxisobject
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    void DetachFromParents(int first, int last) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;

    // mv3dgroupobject
    // The image takes the source's topology.
    void BuildFromPoints() override { BuildImage(); }

    // New operations
    // Empties the image and copies the source's vertices (values and
    // statuses) and its complete triangles and lines over the copies.
    void BuildImage();
    mv3dgroupobject* GetSource() const { return source_; }

protected:
    mv3dtransformationobject();
    explicit mv3dtransformationobject(StreamableInit);

    // The map of this moment: MAP_READY with *map set, or what stands in.
    virtual int ComputeMap(D3DXMATRIX* map) = 0;
    // The second fixed parent the object takes, or null (the class has none,
    // or the object is of the wrong kind).
    virtual mv3daxisobject* AcceptSecondParent(mvaxisobject*) { return nullptr; }
    // Every source vertex through the map (null: the identity).
    void MapVertices(const D3DXMATRIX* map);
    // The second fixed parent, when the class has one now.
    mv3daxisobject* GetSecondParent() const { return GetFixedParentCount() == 2 ? second_ : nullptr; }

    mv3dgroupobject* source_ = nullptr;
    mv3daxisobject* second_ = nullptr;
};
