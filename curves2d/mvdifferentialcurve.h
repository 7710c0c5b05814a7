// mvdifferentialcurve: what the branches of first- and second-order
// differential equations do alike: their records hit-tested and drawn as
// polylines, points put on the nearest record, the start marker, the
// status texts while plotting, the pen of direct plotting and the Escape
// key that stops a long direct plot. It keeps no state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "core/mvstring.h"
#include "curves2d/mvsampledcurve.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TPoint.h"
#include "platform/win/windef.h"
#include "scenes2d/mvgrid.h"

class mvexpression;
class TDC;

class mvdifferentialcurve {
public:
    static constexpr COLORREF StartMarkerColour = RGB(153, 0, 153);
    // Record codes: valid, off the window (not drawn), no value.
    static constexpr int32_t ValidCode = 0;
    static constexpr int32_t OffWindowCode = mvsampledcurve::OffWindowCode;
    static constexpr int32_t NoValueCode = -99;
    // The chunk that stands for all of a plot.
    static constexpr int32_t WholePlot = 2147483647;

    template <class Record> static bool IsDrawn(const Record& record) {
        return record.firstCode == ValidCode && record.secondCode == ValidCode;
    }
    static bool Inside(const mvgrid& grid, double x, double y) {
        return x >= grid.xMin && x <= grid.xMax && y >= grid.yMin && y <= grid.yMax;
    }
    // 1 when the point (logical) lies within 5 device pixels of a segment
    // between two consecutive drawn records at different places.
    template <class Record>
    static int HitTest(const mvgrid* grid, const std::vector<Record>& records, const TPoint& point);
    // Moves (x, y) to the nearest record (world distance; the first of
    // equally near ones), switching the snap off: 0. Unchanged without a
    // snap or records.
    template <class Record>
    static int Constrain(mvgridsnap* snap, const std::vector<Record>& records, double* x, double* y);

    // The filled square around the start point, snapped to the device grid.
    static void DrawStartMarker(TDC& dc, const mvgrid& grid, double x, double y, bool exclusive);
    // "<prefix><value>, x = 1, y = 2" in the page's precision and the
    // locale's list separator.
    static mvstring PointText(const mvgrid& grid, const mvstring& prefix, const mvstring& value, double x,
                              double y);
    static mvstring Number(const mvgrid& grid, double value) { return mvstring(value, grid.precision); }
    // ", ∆x = 0.1" (or ∆y) of a first-order step.
    static mvstring StepText(const mvgrid& grid, double step, bool steppingInY);
    // " - Plotting off screen".
    static mvstring OffScreenSuffix();
    // "Plotting off screen - Press Escape to stop".
    static mvstring EscapeHint();
    static mvstring InvalidText();
    // Escape was pressed since the last poll and is down.
    static bool EscapePressed();
    // Whether direct drawing uses exclusive-or: plot mode 1 with constants,
    // or with the start point following a point object.
    static bool DirectExclusive(const mvexpression& branch, bool followsPoint);

    // A record of a point off the window, whose neighbours before (none
    // at the start of a pass, or one off the window) and after (the next
    // point) lie off it too: marked OffWindowCode, as it is not drawn.
    // True when marked.
    template <class Record>
    static bool MarkOffWindow(const mvgrid& grid, Record& record, const std::vector<Record>& records,
                              bool passStart, double nextX, double nextY);
    // Stores a record, the buffer growing by 100 when full: false without memory.
    template <class Record> static bool Store(std::vector<Record>& records, const Record& record);

    // The head marker of direct plotting, drawn by exclusive-or: where it
    // is on the page, so that it is removed exactly once.
    class headmarker {
    public:
        // Moves the marker to the point (logical).
        void Show(mvexpression& branch, TDC& dc, const TPoint& point);
        void Remove(mvexpression& branch, TDC& dc);
        // The page was painted afresh: no marker is on it.
        void Forget() { drawn_ = false; }
        bool IsShown() const { return drawn_; }

    private:
        bool drawn_ = false;
        TPoint at_;
    };
};

template <class Record>
int mvdifferentialcurve::HitTest(const mvgrid* grid, const std::vector<Record>& records,
                                 const TPoint& point) {
    if (grid == nullptr || records.size() < 2) {
        return 0;
    }
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const Record& a = records[i];
        const Record& b = records[i + 1];
        if (!IsDrawn(a) || !IsDrawn(b) || (a.screenX == b.screenX && a.screenY == b.screenY)) {
            continue;
        }
        if (mvsampledcurve::HitsSegment(*grid, point, a, b)) {
            return 1;
        }
    }
    return 0;
}

template <class Record>
int mvdifferentialcurve::Constrain(mvgridsnap* snap, const std::vector<Record>& records, double* x,
                                   double* y) {
    if (snap == nullptr || records.empty()) {
        return 0;
    }
    snap->SetSnapMode(0);
    const Record* nearest = nullptr;
    double best = 0.0;
    for (const Record& record : records) {
        const double distance = std::hypot(record.first - *x, record.second - *y);
        if (nearest == nullptr || distance < best) {
            nearest = &record;
            best = distance;
        }
    }
    *x = nearest->first;
    *y = nearest->second;
    return 0;
}

template <class Record>
bool mvdifferentialcurve::MarkOffWindow(const mvgrid& grid, Record& record,
                                        const std::vector<Record>& records, bool passStart, double nextX,
                                        double nextY) {
    if (!IsDrawn(record) || Inside(grid, record.first, record.second) || Inside(grid, nextX, nextY)) {
        return false;
    }
    const bool previousOff =
        passStart ||
        (!records.empty() &&
         (records.back().firstCode == OffWindowCode ||
          (records.back().IsValid() && !Inside(grid, records.back().first, records.back().second))));
    if (!previousOff) {
        return false;
    }
    record.firstCode = record.secondCode = OffWindowCode;
    return true;
}

template <class Record> bool mvdifferentialcurve::Store(std::vector<Record>& records, const Record& record) {
    constexpr size_t Growth = 100;
    try {
        if (records.size() == records.capacity()) {
            records.reserve(records.size() + Growth);
        }
        records.push_back(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
