// mvlocusobject: the trace of one point (type id 236, "Trace"). Each time
// the point is recalculated the trace appends its position, a repeated one
// too, and draws the growing polyline through all of them. Points held on
// a trace go to its nearest recorded position. A trace read from a page
// continues from its positions without recording the page's loading. The dependency walks never
// draw a trace while its point is dragged; the page's next paint does.
#pragma once

#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "platform/owl/TPoint.h"

class mvcursor;

class mvlocusobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_LOCUS;
    static constexpr int NameStringId = 15065; // "Trace"

    struct mvposition {
        double x = 0.0;
        double y = 0.0;
    };

    mvlocusobject();
    explicit mvlocusobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Appends the traced point's position.
    void Recalculate() override;
    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // The nearest recorded position (the origin on an empty trace), never
    // snapped.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double x) override;
    // Index 0 sets the traced point (null for anything else).
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    const std::vector<mvposition>& GetPositions() const { return positions_; }

    DECLARE_STREAMER(mvlocusobject, 1);

private:
    std::vector<TPoint> LogicalPositions() const;

    mvcursor* point_ = nullptr;
    std::vector<mvposition> positions_;
    bool justRead_ = false; // read from a page, its point not yet moved
};
