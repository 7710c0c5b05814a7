// mvshapedefinition: one record of a shape locus, the traced shape's
// corners at one driving value and the index of the corner its outline
// returns to.
#pragma once

#include <cstdint>
#include <vector>

class mvshapedefinition {
public:
    struct mvvertex {
        double x = 0.0;
        double y = 0.0;
    };

    virtual ~mvshapedefinition() = default;
    // Shapes are copied through SetPointCount and the vertices.
    virtual void Set(double, double, double, double) {}

    // A new array of n corners (the old ones go) unless it already has n;
    // the caller fills it.
    void SetPointCount(int32_t n);
    int32_t GetPointCount() const { return static_cast<int32_t>(vertices.size()); }

    std::vector<mvvertex> vertices;
    int32_t closingIndex = 0;
};
