// mvcumulativefrequencyobject: the cumulative frequency diagram of a
// grouped data set on the statistics page (type id 254). A point at the
// lower bound of the first class with 0, then one at the upper bound of
// every class with the running total of the frequencies (or that total as
// a percentage of all), half a unit to the left for discrete data; joined
// by a cardinal spline ("Curve Fit", of the stored tension) or straight
// segments ("Linear Fit"), each point marked by a small filled square. The
// data set is parent 0; the points are never stored.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

class TBrush;
class mvgroupeddatasetobject;
namespace Gdiplus {
struct PointF;
}

class mvcumulativefrequencyobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_CUMULATIVE_FREQUENCY;
    static constexpr int NameStringId = 15087; // "Cumulative Frequency Diagram"
    static constexpr double DefaultTension = 0.4;

    mvcumulativefrequencyobject();
    explicit mvcumulativefrequencyobject(StreamableInit);
    ~mvcumulativefrequencyobject() override;

    // mvobject
    mvstring GetName() const override;
    // The points from the data set's classes.
    void Recalculate() override;
    // "Edit Cumulative Frequency Diagram Options": 1 after OK, which sets
    // the three fields, else the dialog's result with nothing changed.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // x from the nice bounds of the first and last points, y from 0 to the
    // nice bound of 1.1 times the last point's y.
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // 1 within the line width (at least 6 pixels across) of the curve as
    // drawn, else 0.
    int HitTest(TPoint* point) override;
    // Parent 0 is the grouped data set.
    void SetParent(mvaxisobject* parent, int index) override;
    // The data set going: no source and no points.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // "Cumulative Frequency Diagram (F) - Grouped Data: m=11.25, s=4.841\t"
    // and the base's details.
    mvstring GetDetailsText(int flags) override;

    // The y of the last point: the total frequency, or 100 with
    // percentiles; 0 without points.
    double GetTotalFrequency() const;
    const std::vector<mvpoint>& GetPoints() const { return points_; }
    // The tension the curve is drawn with: 0 for straight segments.
    double DrawnTension() const { return linearFit != 0 ? 0.0 : tension; }

    int32_t percentiles = 0;
    int32_t linearFit = 0;
    double tension = DefaultTension;

    DECLARE_STREAMER(mvcumulativefrequencyobject, 2);

private:
    // The points in the page's logical units.
    std::vector<Gdiplus::PointF> LogicalPoints() const;
    // How far a marker reaches from its centre, in device pixels.
    int MarkerSize() const;
    void DrawMarkers(TDC& dc, const TBrush& brush) const;

    mvgroupeddatasetobject* source_ = nullptr; // parent 0, not owned
    std::vector<mvpoint> points_;
};
