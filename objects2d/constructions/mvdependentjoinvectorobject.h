// mvdependentjoinvectorobject: the vector from one point to another (type id
// 216, "Join Vector"), drawn from the start point. It stores nothing of its
// own: the components come back from its two points.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvvectorobject.h"

class mvdependentjoinvectorobject : public mvvectorobject {
public:
    static constexpr int32_t TypeId = TYPE_JOIN_VECTOR;
    static constexpr int NameStringId = 15043;

    mvdependentjoinvectorobject() = default;
    explicit mvdependentjoinvectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // End minus start, then the vector's line; kept while a point is missing.
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Index 0 the start point, 1 the end point.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    DECLARE_STREAMER(mvdependentjoinvectorobject, 1);

private:
    mvcursor* end_ = nullptr; // not owned
};
