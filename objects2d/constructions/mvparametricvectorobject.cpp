/*
 * Computes a vector attached to a point on a parametric curve, as the curve's velocity or
 * acceleration at that point's parameter. Recalculate takes the parameter from the tail and the
 * step from the curve, and gets the derivative by central differences of EvaluateXAt and
 * EvaluateYAt. Acceleration is built on Velocity, which does the evaluating. The components go to
 * mvvectorobject, which also streams the record.
 */
#include "objects2d/constructions/mvparametricvectorobject.h"

#include <tuple>

#include "core/mvstreams.h"
#include "curves2d/mvparametricexpression.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

// Construction

mvparametricvectorobject::mvparametricvectorobject(StreamableInit) : mvvectorobject(streamableInit) {}

// Overridden operations

mvstring mvparametricvectorobject::GetName() const {
    if (constructionVariant_ != KIND_VELOCITY && constructionVariant_ != KIND_ACCELERATION) {
        return mvstring();
    }
    // The kind is an offset from the first name's string id, so the names must stand in the order
    // of the kinds; the test above keeps other values from loading an unrelated text.
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

void mvparametricvectorobject::Recalculate() {
    const bool known = constructionVariant_ == KIND_VELOCITY || constructionVariant_ == KIND_ACCELERATION;
    if (known && grid_ != nullptr && GetTail() != nullptr && curve_ != nullptr) {
        const double t = GetTail()->GetTheta();
        const double h = curve_->GetParameterStep();
        double x = 0.0;
        double y = 0.0;
        const int result = constructionVariant_ == KIND_VELOCITY ? Velocity(*curve_, t, h, x, y)
                                                                 : Acceleration(*curve_, t, h, x, y);
        // When the curve cannot be evaluated near t, the last components are kept.
        if (result >= 0) {
            SetComponents(grid_->ZeroIfNegligible(x, mvgrid::KIND_X),
                          grid_->ZeroIfNegligible(y, mvgrid::KIND_Y));
            // Must follow SetComponents, as the polar form is derived from the components just
            // set.
            SetPolarFromComponents();
        }
    }
    // The base class is recalculated in every case, even when no new components were found.
    mvvectorobject::Recalculate();
}

void mvparametricvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        SetTail(parent);
    } else if (index == 1) {
        // A parent that is no parametric expression leaves curve_ null, and Recalculate then
        // computes no new components.
        curve_ = dynamic_cast<mvparametricexpression*>(parent);
    }
}

void mvparametricvectorobject::RemoveParent(mvaxisobject* parent, int index) {
    mvvectorobject::RemoveParent(parent, index);
    if (parent != nullptr && parent == curve_) {
        curve_ = nullptr;
    }
}

mvaxisobject* mvparametricvectorobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return GetTail();
    case 1:
        return curve_;
    default:
        return nullptr;
    }
}

// New operations

// Over half a step centred on t, evaluated in the order x(t1), y(t1),
// x(t2), y(t2).
int mvparametricvectorobject::Velocity(mvaxisobject& curve, double t, double h, double& vx, double& vy) {
    // The two places lie a quarter step either side of t, so they are half a step apart. For x =
    // t² at t = 1 with h = 0.1 they are 0.975 and 1.025, and vx = (1.050625 - 0.950625) / 0.05 =
    // 2.
    const double t1 = t - 0.25 * h;
    const double t2 = t1 + 0.5 * h;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    for (auto [out, at, ofX] : {std::tuple(&x1, t1, true), std::tuple(&y1, t1, false),
                                std::tuple(&x2, t2, true), std::tuple(&y2, t2, false)}) {
        const int result = ofX ? curve.EvaluateXAt(out, at) : curve.EvaluateYAt(out, at);
        // The first failing evaluation ends the work with its code; vx and vy are not written
        // then.
        if (result < 0) {
            return result;
        }
    }
    vx = (x2 - x1) / (0.5 * h);
    vy = (y2 - y1) / (0.5 * h);
    return 0;
}

// The velocities half a step either side of t, differenced over a step.
int mvparametricvectorobject::Acceleration(mvaxisobject& curve, double t, double h, double& ax, double& ay) {
    // For x = t² at t = 1 with h = 0.1, the velocities at 0.95 and 1.05 are 1.9 and 2.1, so ax =
    // 0.2 / 0.1 = 2. The curve is evaluated from 0.925 to 1.075, so it must be defined three
    // quarters of a step either side of t.
    const double ta = t - 0.5 * h;
    double v1x = 0.0, v1y = 0.0, v2x = 0.0, v2y = 0.0;
    int result = Velocity(curve, ta, h, v1x, v1y);
    if (result < 0) {
        return result;
    }
    result = Velocity(curve, ta + h, h, v2x, v2y);
    if (result < 0) {
        return result;
    }
    ax = (v2x - v1x) / h;
    ay = (v2y - v1y) / h;
    return 0;
}

// Persistence
//
// Record, version 1: word32 4 and the vector record, whose mvaxisobject
// part carries the point, the curve and the kind.

void mvparametricvectorobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvvectorobject>(GetObject(), os);
}

int mvparametricvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    // The base's result needs no test of its own, because nothing is read after it and the
    // stream's state is returned.
    ReadBaseObject<mvvectorobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvparametricvectorobject);
REGISTER_OBJECT_TYPE(mvparametricvectorobject, mvparametricvectorobject::TypeId);
