// mvmidpointcursor: the point halfway between two points (type id 204),
// used like any point but always computed: it cannot be dragged, typed or
// moved by keys. Variant 0 is the plain mid-point; variant 1 ("Mid-Point on
// Curve") moves it onto the curve when both points lie on the same one.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"

class mvmidpointcursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_MID_POINT;
    static constexpr int NameStringId = 15032; // "Mid-Point"
    // Construction variants.
    enum : int32_t { VARIANT_PLAIN = 0, VARIANT_ON_CURVE = 1 };

    mvmidpointcursor();
    explicit mvmidpointcursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Halfway between the points; hidden while one is missing.
    void Recalculate() override;

    // mvaxisobject
    // On a curve the point counts as on an object (state 14 for 13).
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Index 0 the first point, 1 the second (null for an object that is no
    // point); other indices are ignored.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the mid-point is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    // The mid-point of the two points for the variant: false while a point
    // is missing. On the curve: the value of a curve of x at the mean x, or
    // of a curve of y at the mean y, when both points lie on that curve (a
    // curve carrying a constructed point stands for its own parent 0).
    static bool Compute(const mvcursor* first, const mvcursor* second, int32_t variant, double& x, double& y);

    DECLARE_STREAMER(mvmidpointcursor, 1);

private:
    mvcursor* first_ = nullptr; // not owned
    mvcursor* second_ = nullptr;
};
