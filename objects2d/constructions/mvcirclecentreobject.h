// mvcirclecentreobject: the centre of the circle through three points as a
// small marked square (type id 229) that is only shown and reported; it is
// computed as mvcirclecentrecursor is. Without a centre it is not drawn and
// its details read "No centre possible".
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvplacedpointobject.h"

class mvcursor;

class mvcirclecentreobject : public mvplacedpointobject {
public:
    static constexpr int32_t TypeId = TYPE_CIRCLE_CENTRE_OBJECT;

    mvcirclecentreobject() = default;
    explicit mvcirclecentreobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The centre; unchanged while a point is missing.
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    bool IsValid() const { return valid_ != 0; }

    DECLARE_STREAMER(mvcirclecentreobject, 1);

protected:
    bool IsPlaced() const override { return valid_ != 0; }

private:
    mvcursor* points_[3] = {nullptr, nullptr, nullptr}; // not owned
    int32_t valid_ = 1;
};
