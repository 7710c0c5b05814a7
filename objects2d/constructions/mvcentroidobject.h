// mvcentroidobject: the mean of a set of points as a small marked square
// (type id 213) that is only shown and reported. Its parents are the
// points, or a shape whose vertices it averages.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvmeanparents.h"
#include "objects2d/constructions/mvplacedpointobject.h"

class mvcentroidobject : public mvplacedpointobject {
public:
    static constexpr int32_t TypeId = TYPE_MEAN_OBJECT;

    mvcentroidobject() = default;
    explicit mvcentroidobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;

    DECLARE_STREAMER(mvcentroidobject, 1);

private:
    mvmeanparents parents_;
};
