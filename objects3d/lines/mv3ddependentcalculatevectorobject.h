// mv3ddependentcalculatevectorobject: a 3D vector computed from two or more
// other vectors, drawn from a point of the user's choice (parent 0): the
// sum of all of them ("Add Vector"), or the difference or the cross product
// of the first two in the order they were picked ("Subtract Vector",
// "Cross Product"). The operation is the construction variant.
#pragma once

#include <vector>

#include "objects3d/lines/mv3dvectorobject.h"

class mv3ddependentcalculatevectorobject : public mv3dvectorobject {
public:
    enum : int32_t { TYPE_CALCULATED_VECTOR = 512 };
    enum : int32_t { ADD = 0, SUBTRACT = 1, CROSS_PRODUCT = 2 };

    mv3ddependentcalculatevectorobject() = default;
    explicit mv3ddependentcalculatevectorobject(StreamableInit);

    // mvobject
    // By operation; none for another.
    mvstring GetName() const override;
    // No dialog: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_CALCULATED_VECTOR; }
    // 0 the tail point; any other index appends an operand.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return static_cast<int>(operands_.size()) + 1; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dstraightlinebaseobject
    // The tail, then the components by the operation: the vector's result,
    // or 0 with fewer than two operands (the components stay).
    int ComputeLine() override;

    DECLARE_STREAMER(mv3ddependentcalculatevectorobject, 1);

private:
    mv3dvectorobject* Operand(size_t index) const;

    // In the order picked; the page owns them.
    std::vector<mvaxisobject*> operands_;
    // Set while the operands are read: a ring of operands (a damaged page)
    // meets it and stops.
    bool computing_ = false;
};
