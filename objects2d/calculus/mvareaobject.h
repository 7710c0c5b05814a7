// mvareaobject: an area on the 2D page measured by numerical integration
// (type id 237). The area lies under one curve down to the axis, between two
// curves, or inside the fan of a polar curve between two angles; its limits
// are two typed numbers or the places of two limit points. It draws the
// strips, trapezia, ordinates or triangles of its method and can compute
// and mark the centroid of the region, where a point may then be attached.
//
// Parents: 0 the upper (outer) curve, 1 the curve subtracted (none: the
// axis), 2 and 3 the limit points. The area kind is the construction
// variant word of the base: 0 strips along x (curves y=f(x)), 1 along y
// (curves x=f(y)), 2 a polar fan; any other kind computes and draws nothing.
//
// Recalculation, drawing and hit testing repeat one sampling: the positions
// a + i·h (a product, never a running sum), skipping samples where a curve
// is undefined (they clear the valid flag and are not remembered as the
// previous sample).
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "objects2d/calculus/mvareaparents.h"
#include "ui/mvanimationwindowslot.h"

class mvareaanimationdialog;
class mvcursor;

class mvareaobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_AREA;
    static constexpr int NameStringId = 15066;
    static constexpr int MeanStringId = 15034;
    static constexpr int InvalidStringId = 16300;
    // Area kinds (the construction variant word).
    enum : int32_t {
        KIND_ALONG_X = 0,
        KIND_ALONG_Y = 1,
        KIND_POLAR = 2,
    };
    // Methods.
    enum : int32_t {
        METHOD_RECTANGLE_LOWER = 0, // height at the left (lower) end of each strip
        METHOD_RECTANGLE_UPPER = 1, // height at the right (upper) end
        METHOD_TRAPEZIUM = 2,
        METHOD_SIMPSON = 3, // each division a panel of two half-strips
    };
    // Modes of ChangeDivisions.
    enum : int {
        DIVISIONS_UP = 0,
        DIVISIONS_DOWN = 1,
        DIVISIONS_SET = 2,
    };
    // The divisions the dialogs allow; a stored count is held to them.
    static constexpr int32_t FewestDivisions = 1;
    static constexpr int32_t MostDivisions = 1000;

    // Start 0, end 1, 5 divisions, "Rectangle (-)", no centroid, no parents.
    mvareaobject();
    explicit mvareaobject(StreamableInit);
    // Closes and deletes the divisions window.
    ~mvareaobject() override;

    // mvobject
    mvstring GetName() const override;
    // The numerical integration: area, centroid (when shown) and valid flag.
    void Recalculate() override;
    // "Edit Area": 1 after OK (the area is not recalculated), 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // The centroid while it is shown (else x and y stay); returns 0.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // "Adjust Number of Divisions": 1 when its window is shown.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void SetParent(mvaxisobject* parent, int index) override;
    // Forgets the parent at index when it is that object (a parent going
    // away leaves no pointer behind).
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 4; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // One step of the divisions window on the page's context: up (to at
    // most 1000), down (to at least 1) or set to value (held to 1..1000);
    // then the area and its dependants are recalculated and redrawn and the
    // details go to the status bar.
    void ChangeDivisions(TDC* dc, int mode, int value);

    int32_t GetMethod() const { return method_; }
    void SetMethod(int32_t method) { method_ = method; }
    double GetStart() const { return start_; }
    double GetEnd() const { return end_; }
    void SetLimits(double start, double end) {
        start_ = start;
        end_ = end;
    }
    int32_t GetDivisions() const { return divisions_; }
    void SetDivisions(int32_t divisions) { divisions_ = HeldDivisions(divisions); }
    double GetArea() const { return area_; }
    bool ShowsCentroid() const { return showCentroid_ != 0; }
    // Shows or hides the centroid; points may be attached only while shown.
    void SetShowCentroid(bool show);
    const mvpoint& GetCentroid() const { return centroid_; }
    bool IsValid() const { return valid_ != 0; }
    mvareaanimationdialog* GetAnimationWindow() const { return window_.Get(); }
    // The divisions window's transfer text.
    mvequationstring& GetDivisionsText() { return divisionsText_; }

    static int32_t HeldDivisions(int32_t divisions);

    DECLARE_STREAMER(mvareaobject, 1);

private:
    // The curve's value at t (first or second parent; 0 without a second):
    // false when it is undefined there.
    static bool ValueAt(mvaxisobject* curve, double t, double& value);
    // f and g at t, g the lower value when there is no second curve; the
    // second is not asked when the first fails.
    bool SampleAt(double t, double lower, double& f, double& g) const;
    // r, x and y of the polar curve at theta.
    bool PolarSampleAt(double theta, double& r, double& x, double& y) const;
    // The limits: the limit points' coordinate along the kind (smaller
    // first) when both are there, else start and end as typed.
    void GetLimits(double& a, double& b) const;
    bool HasLimitPoints() const { return parents_.HasLimitPoints(); }
    double LimitCoordinate(const mvcursor& point) const;
    // Whether the first parent is a polar curve branch.
    bool HasPolarCurve() const;
    void RecalculateStrips();
    void RecalculateFan();
    // The number of samples after the first: the divisions, or twice them
    // for Simpson's rule (half steps).
    int32_t StripSampleCount() const;
    // The step between samples along the variable (h, or h/2 for Simpson's
    // rule), and between the angles of a fan.
    double StripStep() const;
    double FanStep() const;
    // Each pass's samples, the computation's, drawing's and hit testing's
    // alike (mvareasampling.h): visit(i, t, f, g) for each sample that
    // evaluates, g the lower value without a second curve, and
    // visit(i, theta, r, x, y) for a fan; whether every sample evaluated.
    template <class Visit> bool ForEachStripSample(double lower, Visit visit) const;
    template <class Visit> bool ForEachFanSample(Visit visit) const;

    mvareaparents<mvaxisobject, mvcursor> parents_;
    mvanimationwindowslot<mvareaanimationdialog> window_;
    double start_ = 0.0;
    double end_ = 1.0;
    int32_t method_ = METHOD_RECTANGLE_LOWER;
    int32_t divisions_ = 5;
    double area_ = 0.0;
    int32_t showCentroid_ = 0;
    mvpoint centroid_;
    int32_t valid_ = 0;
    mvequationstring divisionsText_;
};
