// mvcircledefinition: one record of a circle locus, the traced circle at one
// driving value. A fresh record is the unit circle about the origin.
#pragma once

class mvcircledefinition {
public:
    virtual ~mvcircledefinition() = default;
    // Centre (a, b), radius c.
    virtual void Set(double a, double b, double c, double) {
        centreX = a;
        centreY = b;
        radius = c;
    }

    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 1.0;
};
