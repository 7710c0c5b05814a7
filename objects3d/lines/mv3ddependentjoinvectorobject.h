// mv3ddependentjoinvectorobject: the vector of the 3D page that joins two
// 3D points: it starts at the first (parent 0) and its components are the
// second (parent 1, the point picked last) less the first, so it follows
// both. Everything else is the vector's.
#pragma once

#include "objects3d/lines/mv3dvectorobject.h"

class mv3ddependentjoinvectorobject : public mv3dvectorobject {
public:
    enum : int32_t { TYPE_JOIN_VECTOR = 513 };

    mv3ddependentjoinvectorobject() = default;
    explicit mv3ddependentjoinvectorobject(StreamableInit);

    // mvobject
    // "Join Vector".
    mvstring GetName() const override;
    // No dialog of its own: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_JOIN_VECTOR; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dstraightlinebaseobject
    // The tail from the start, the components end less start (single
    // precision): the vector's result, or 0 without the end point.
    int ComputeLine() override;

    mv3dcursor* GetEndPoint() const { return end_; }

    DECLARE_STREAMER(mv3ddependentjoinvectorobject, 1);

private:
    mv3dcursor* end_ = nullptr;
};
