// mvintersectionsolverobject: the crossings of two objects of a 2D page, a
// line and a circle, two circles, or a function and a line x = constant.
// It lists them in its details text and lets a point be put on them.
// Each result is marked by a filled square of five device pixels.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

struct mvfloatpoint;

class mvintersectionsolverobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_INTERSECTION_SOLVER;
    static constexpr int NameStringId = 15082;
    static constexpr int AndStringId = 16315;
    // The result count of the same circle twice.
    static constexpr int32_t SameCircle = -1;

    mvintersectionsolverobject();
    explicit mvintersectionsolverobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // The parent-order dialog, as the equation solver object's.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override;
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    int32_t GetResultCount() const { return count_; }
    const mvpoint& GetResult(int index) const { return results_[index]; }

    DECLARE_STREAMER(mvintersectionsolverobject, 2);

private:
    bool IntersectLineAndCircle(mvaxisobject* line, mvaxisobject* circle);
    bool IntersectTwoCircles();
    void IntersectFunctionAndVertical();
    void SwapParents();
    void StoreResults(const mvfloatpoint* points, int count);

    mvaxisobject* first_ = nullptr;
    mvaxisobject* second_ = nullptr;
    mvpoint results_[2];
    int32_t count_ = 0;
};
