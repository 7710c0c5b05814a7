// mvdependentcalculatevectorobject: the sum of two or more vectors (kind 0,
// "Add Vector") or the difference of two (kind 1, "Subtract Vector"), drawn
// from a point (type id 217). It stores nothing of its own: its parents
// are the point and the operands, and the components come back from them.
#pragma once

#include <vector>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvvectorobject.h"

class mvdependentcalculatevectorobject : public mvvectorobject {
public:
    static constexpr int32_t TypeId = TYPE_CALCULATE_VECTOR;
    enum : int32_t { KIND_ADD = 0, KIND_SUBTRACT = 1 };
    static constexpr int FirstNameStringId = 15041; // then subtract

    mvdependentcalculatevectorobject() = default;
    explicit mvdependentcalculatevectorobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // With two or more operands: the sum of the vectors among them, or the
    // first minus the second; then the vector's line.
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Index 0 the point; any other index appends an operand.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return static_cast<int>(operands_.size()) + 1; }
    mvaxisobject* GetParent(int index) const override;

    DECLARE_STREAMER(mvdependentcalculatevectorobject, 1);

private:
    std::vector<mvaxisobject*> operands_; // not owned
};
