// mvequallyspacedpointgroup: a row of n points equally spaced on the
// segment between two points of a 2D page, joined as an open outline
// (type id 246). It is a shape whose vertices are ordinary points: the
// spacing is worked out only when the number of points is set (on creation
// and at every Edit), between the first and the last vertex as they are
// then; in between, each vertex moves alone. The page makes the vertex
// points from the coordinate pairs after an Edit.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvgroupobject.h"

class mvequallyspacedpointgroup : public mvgroupobject {
public:
    static constexpr int32_t TypeId = TYPE_EQUALLY_SPACED_POINTS;
    static constexpr int NameStringId = 15079; // "Equally Spaced Points"
    static constexpr int32_t DefaultCount = 3;
    // A row of more points than this is taken as this many.
    static constexpr int32_t MaximumCount = 10000;

    // An open outline, neither filled nor offering fill settings.
    mvequallyspacedpointgroup();
    explicit mvequallyspacedpointgroup(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The number of points in its dialog; after OK the row is spaced again.
    // The dialog's result (2 when it cannot be made).
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // Appends the point as the row's last vertex; the outline stays open.
    void SetParent(mvaxisobject* parent, int index) override;

    // The pairs become the count's positions from the first vertex to the
    // last (only the two ends for a count below 3); nothing without both.
    void SpacePoints();
    int32_t GetCount() const { return count_; }
    // Counts above MaximumCount are taken as MaximumCount.
    void SetCount(int32_t count);
    // The count a typed text gives: its leading decimal digits, 0 without,
    // at most MaximumCount.
    static int32_t CountOfText(const WCHAR* text);

    DECLARE_STREAMER(mvequallyspacedpointgroup, 1);

private:
    int32_t count_ = DefaultCount;
};
