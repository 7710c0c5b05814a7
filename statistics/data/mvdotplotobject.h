// mvdotplotobject: the dot plot of a raw data set on the statistics page
// (type id 268): every valid value rounded to a column of a fixed width and
// drawn as a 5 x 5 pixel dot stacked above ("Plot Up") or below the x axis
// in that column. The column width and the height of a dot are the x and y
// spacings of a grid snap the object owns; its dialog sets them and the
// direction. A width that is not above 0, or one that would need more than
// MaxColumns columns, plots nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvgridsnap.h"

class mvrawdatasetobject;

class mvdotplotobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_DOT_PLOT;
    static constexpr int NameStringId = 15101; // "Dot Plot"
    static constexpr int MaxColumns = 100000;
    // Direction flags.
    enum : int32_t { PLOT_DOWN = 0x1 };

    struct mvcolumn {
        int32_t count = 0;
        double value = 0.0; // the column's x
    };

    mvdotplotobject() = default;
    explicit mvdotplotobject(StreamableInit);
    ~mvdotplotobject() override;

    // mvobject
    mvstring GetName() const override;
    // Columns from the data set's valid values.
    void Recalculate() override;
    // "Edit Dot Plot": 1 after OK, with the direction and the spacings.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Binds the snap too, whose spacings become its factors times the
    // page's steps.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // From the nice bounds of the data's extremes; y from 0 to the nice
    // bound of 1.1 times the highest column (or down to its negative).
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // 1 inside any dot drawn, else 0.
    int HitTest(TPoint* point) override;
    // Parent 0 is the raw data set.
    void SetParent(mvaxisobject* parent, int index) override;
    // The data set going: no source and no columns.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // "Dot Plot - <data>: n=6, m=2.333, Range=2\t" and the base's details.
    mvstring GetDetailsText(int flags) override;

    const std::vector<mvcolumn>& GetColumns() const { return columns_; }
    mvgridsnap& GetSnap() { return snap_; }
    int32_t directionFlags = 0;

    DECLARE_STREAMER(mvdotplotobject, 1);

private:
    bool IsDown() const { return (directionFlags & PLOT_DOWN) != 0; }
    // Calls dot(centre) for every dot whose centre lies in the visible
    // ranges, the centre on a device pixel (logical units).
    template <class Dot> void ForEachVisibleDot(TDC* dc, Dot dot) const;
    // A dot's square around its centre, as drawn.
    TRect DotRect(const TPoint& centre) const;

    mvrawdatasetobject* source_ = nullptr;
    std::vector<mvcolumn> columns_;
    mvgridsnap snap_;
};
