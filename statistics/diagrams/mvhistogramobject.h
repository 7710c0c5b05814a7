// mvhistogramobject: the histogram of a grouped data set on the statistics
// page (type id 252): one bar per class, as high as the class's frequency
// or its frequency density (frequency per "density unit" of x), drawn up or
// down, filled or outlined, with or without the frequency polygon through
// the bar tops. The data set is parent 0; the bars are rebuilt by every
// recalculation and never stored. Selected, the histogram draws in the
// greys of its line and fill colours.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvobject.h"
#include "core/mvtypeids.h"
#include "platform/owl/TPoint.h"

class mvgroupeddatasetobject;

// One bar: [lower, upper) of signed height.
class mvhistogrambar : public mvobject {
public:
    mvhistogrambar() = default;
    mvhistogrambar(double lower, double upper, double height) : lower(lower), upper(upper), height(height) {}
    explicit mvhistogrambar(StreamableInit) {}

    double lower = 0.0;
    double upper = 0.0;
    double height = 0.0;

    DECLARE_STREAMER(mvhistogrambar, 1);
};

class mvhistogramobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_HISTOGRAM;
    static constexpr int NameStringId = 15085; // "Histogram"
    // Option bits.
    enum : int32_t {
        FREQUENCY = 0x01,
        DENSITY = 0x02,
        PLOT_UP = 0x04,
        PLOT_DOWN = 0x08,
        DRAW_BARS = 0x10,
        DRAW_POLYGON = 0x20,
        NO_FILL = 0x40,
        DEFAULT_OPTIONS = FREQUENCY | PLOT_UP | DRAW_BARS,
    };

    mvhistogramobject();
    explicit mvhistogramobject(StreamableInit);
    ~mvhistogramobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // "Edit Histogram Options": 1 after OK, 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    // A new line or fill colour also sets its grey for the selection.
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // Bar i's bounds and signed height (0 outside the bars).
    double GetBarLower(int i) const;
    double GetBarUpper(int i) const;
    double GetBarHeight(int i) const;
    // The frequency bar i stands for (negative plotted down).
    int GetBarFrequency(int i) const;
    // The first bar with lower <= x <= upper, or -1.
    int FindBarAt(double x) const;
    int GetBarCount() const { return static_cast<int>(bars_.size()); }

    double densityUnit = 1.0;
    int32_t options = DEFAULT_OPTIONS;

    DECLARE_STREAMER(mvhistogramobject, 2);

private:
    // A bar's sides and the mid-point of its top in logical units.
    struct mvbarpixels {
        int left, right, top, bottom;
        TPoint topMid;
    };

    bool Has(int32_t bit) const { return (options & bit) != 0; }
    mvbarpixels PixelsOf(const mvhistogrambar& bar) const;
    // The frequency a bar's height stands for, rounded: a density quotient
    // just below a whole number is that number.
    int FrequencyOf(const mvhistogrambar& bar) const;
    void DrawSmooth(TDC& dc, TColor line, TColor fill);
    void DrawPlain(TDC& dc, TColor line, TColor fill);

    mvgroupeddatasetobject* data_ = nullptr; // parent 0, not owned
    std::vector<mvhistogrambar> bars_;
};
