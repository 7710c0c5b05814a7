// mvmidpointobject: the mid-point of two points as a small drawn square
// (type id 211). No command makes one any more: it comes from older page
// files only. It is computed as mvmidpointcursor is.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvplacedpointobject.h"

class mvcursor;

class mvmidpointobject : public mvplacedpointobject {
public:
    static constexpr int32_t TypeId = TYPE_MID_POINT_OBJECT;

    mvmidpointobject() = default;
    explicit mvmidpointobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Halfway between the points; unchanged while one is missing.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    DECLARE_STREAMER(mvmidpointobject, 1);

protected:
    bool IsPlaced() const override { return first_ != nullptr && second_ != nullptr; }

private:
    mvcursor* first_ = nullptr; // not owned
    mvcursor* second_ = nullptr;
};
