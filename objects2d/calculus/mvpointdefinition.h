// mvpointdefinition: one record of a point locus, the traced point's
// position at one driving value. Records live in memory only: a locus
// fills them at each sweep and never stores them.
#pragma once

class mvpointdefinition {
public:
    virtual ~mvpointdefinition() = default;
    // x = a, y = b.
    virtual void Set(double a, double b, double, double) {
        x = a;
        y = b;
    }

    double x = 0.0;
    double y = 0.0;
};
