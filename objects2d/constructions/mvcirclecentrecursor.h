// mvcirclecentrecursor: the centre of the circle through three points as a
// point (type id 401), which other constructions use like any point. It
// solves what the circle through three points solves and keeps only the
// centre; three points with no circle through them (coincident or on one
// line) leave it hidden, with "No centre possible" in its details. It is
// fixed: it cannot be dragged, typed or moved by keys.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvcursor.h"

class mvcirclecentrecursor : public mvcursor {
public:
    static constexpr int32_t TypeId = TYPE_CIRCLE_CENTRE;
    static constexpr int NameStringId = 15058;     // "Circle Centre"
    static constexpr int NoCentreStringId = 16309; // "No centre possible"

    mvcirclecentrecursor();
    explicit mvcirclecentrecursor(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The centre; hidden while a point is missing or there is no centre.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Indices 0 to 2 are the three points (null for an object that is no
    // point); others are ignored.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 3; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // mvcursor: the centre is never moved.
    void MoveTo(TDC* dc, double x, double y, int flags) override;
    void MoveToPolar(TDC* dc, double r, double theta, int flags) override;

    bool IsValid() const { return valid_ != 0; }

    // The centre of the circle through the three points: false while one is
    // missing or when no circle goes through them.
    static bool Compute(mvcursor* const points[3], double& x, double& y);
    // What both forms of the centre share in their details: the name and
    // ": " (not with flag 2), then "No centre possible" and the ending.
    static mvstring NoCentreDetails(const mvstring& name, int flags, const mvstring& ending);

    DECLARE_STREAMER(mvcirclecentrecursor, 1);

private:
    mvcursor* points_[3] = {nullptr, nullptr, nullptr}; // not owned
    int32_t valid_ = 1;
};
