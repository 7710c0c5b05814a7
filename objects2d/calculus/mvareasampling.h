// The sampling that the area's computation, drawing and hit testing share
// (mvareaobject's private passes): positions a + i·step for i = 0..count, a
// product rather than a running sum, so that every pass meets the same
// positions; a sample where a curve is undefined is skipped.
#pragma once

#include "objects2d/calculus/mvareaobject.h"

template <class Visit> bool mvareaobject::ForEachStripSample(double lower, Visit visit) const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    const int32_t count = StripSampleCount();
    const double step = StripStep();
    bool complete = true;
    for (int32_t i = 0; i <= count; ++i) {
        const double t = a + i * step;
        double f = 0.0;
        double g = 0.0;
        if (SampleAt(t, lower, f, g)) {
            visit(i, t, f, g);
        } else {
            complete = false;
        }
    }
    return complete;
}

template <class Visit> bool mvareaobject::ForEachFanSample(Visit visit) const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    const double step = FanStep();
    bool complete = true;
    for (int32_t i = 0; i <= divisions_; ++i) {
        const double theta = a + i * step;
        double r = 0.0;
        double x = 0.0;
        double y = 0.0;
        if (PolarSampleAt(theta, r, x, y)) {
            visit(i, theta, r, x, y);
        } else {
            complete = false;
        }
    }
    return complete;
}
