// mvperpendicularbisectorobject: the straight line through the mid-point of
// two points A and B, at right angles to AB (type id 234). It follows both
// points; while they coincide the line is undefined ("Invalid"): it keeps
// its last equation and draws nothing until they part.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvinfinitelineobject.h"

class mvcursor;

class mvperpendicularbisectorobject : public mvinfinitelineobject {
public:
    static constexpr int32_t TypeId = TYPE_PERPENDICULAR_BISECTOR;
    static constexpr int NameStringId = 15063;
    static constexpr int InvalidStringId = 16300;

    mvperpendicularbisectorobject();
    explicit mvperpendicularbisectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Its equation, or "Invalid" while A and B coincide.
    mvstring GetDescription() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Index 0 A, 1 B.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    bool IsCoincident() const { return coincident_ != 0; }

    DECLARE_STREAMER(mvperpendicularbisectorobject, 2);

protected:
    // Not while A and B coincide.
    bool IsDrawn() const override;

private:
    mvcursor* a_ = nullptr; // not owned
    mvcursor* b_ = nullptr;
    double midX_ = 0.0;
    double midY_ = 0.0;
    int32_t coincident_ = 0;
};
