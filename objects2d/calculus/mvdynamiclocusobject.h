// mvdynamiclocusobject: the family of positions that one object (the traced
// object, parent 1) takes while a point (the driving point, parent 0) runs
// along the object it lies on (type id 282, and the base of 283 to 288).
// The driving value (x, y or the curve's parameter, by the curve's kind)
// runs from a minimum to a maximum by a step; at each value the point is
// moved there, its dependants are recalculated, and the locus keeps a copy
// of the traced object's state in one record. The derived classes differ in
// the record they keep and how they capture, draw and hit-test it.
//
// Sweeps never nest: while one locus sweeps, every locus's recalculation
// returns at once (the moves recalculate the point's dependants, this
// locus among them). A sweep takes at most as many steps as there are
// records, and a range whose step is not positive or which needs more than
// MaxRecords records makes none, so a sweep always ends.
//
// The records are drawn progressively on the page's timer (plot states of
// the branches: start, plotting, finished) while the driving point travels
// along, and returns home when the drawing is complete.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluatedparameter.h"

class mvcursor;
class mvlinedefinition;
class TPoint;

class mvdynamiclocusobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_DYNAMIC_LOCUS;
    static constexpr int NameStringId = 15116;    // "Locus"
    static constexpr int CaptionStringId = 16103; // "Edit Locus"
    // The most records (or steps) a range may ask for.
    static constexpr double MaxRecords = 100000.0;
    // The page's replot and fast-forward plotting commands apply.
    static constexpr uint32_t FLAG_REPLOTTABLE = 0x2000;

    mvdynamiclocusobject();
    explicit mvdynamiclocusobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The sweep.
    void Recalculate() override;
    // The range dialog: 1 after OK, 2 when cancelled or without a driving
    // point on an object.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Binds to the page, then sizes the records to the range.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    // One step of the slow-plot travel of the driving point.
    void UpdateLocus() override;
    // Advances the progressive drawing; derived classes then draw their
    // records up to the drawn index.
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Index 0 the driving point (then the default range), 1 the traced object.
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // New operations
    // Makes the record array match the range.
    virtual int AllocateRecords() { return 1; }
    // Copies the traced object's state into record index.
    virtual int RecordStep(int index);

    // The range by the kind of the object under the driving point; the
    // current value becomes the minimum.
    void SetDefaultRange();
    // The first of the three range labels for the curve's variable (0 for
    // none); for a polar curve written in θ, the letter that replaces
    // their first.
    static int RangeLabels(mvaxisobject& curve, mvstring& firstLetter);
    // Whether a logical point hits the piece: inside its box grown by the
    // tolerances and no farther from its line than their mean. A piece of
    // no length is never hit.
    static bool HitsPiece(const TPoint& point, const TPoint& from, const TPoint& to, double toleranceX,
                          double toleranceY);
    // Open polylines through logical points in the colour, pen width and
    // line style: smooth in drawing mode 2 (anti-aliased, scaled on
    // printers), else with a solid pen, exclusive-or in mode 1.
    static void DrawStrokes(TDC& dc, const std::vector<std::vector<TPoint>>& strokes, COLORREF colour,
                            int width, int dashStyle, int32_t drawingMode);
    // Whether some locus is sweeping now (process-wide).
    static bool IsSweeping() { return sweeping_; }

    mvcursor* GetDrivingPoint() const { return drivingPoint_; }
    mvaxisobject* GetTracedObject() const { return traced_; }
    int32_t GetRecordCount() const { return recordCount_; }
    int32_t GetDrawnIndex() const { return drawnIndex_; }
    int32_t GetSlowPlotSpeed() const { return slowPlotSpeed_; }
    const mvevaluatedparameter& GetMinimum() const { return minimum_; }
    const mvevaluatedparameter& GetMaximum() const { return maximum_; }
    const mvevaluatedparameter& GetStep() const { return step_; }
    double GetCurrentValue() const { return currentValue_; }
    // Sets the three range texts (evaluated) and sizes the records.
    void SetRangeTexts(const mvstring& minimum, const mvstring& maximum, const mvstring& step);

    DECLARE_STREAMER(mvdynamiclocusobject, 1);

protected:
    // What AllocateRecords does for the present range.
    enum : int32_t { KEEP_RECORDS = -1 };
    // The number of records the range asks for: KEEP_RECORDS when it gives
    // none (a reversed range, a text that did not evaluate), 0 when it may
    // make none (a step that is not positive, or more than MaxRecords).
    int32_t PlannedRecordCount() const;
    // The records there are room for: a sweep takes no more steps.
    virtual int64_t RecordCapacity() const { return 0; }
    // The last record drawn, within the records there are; -1 for none.
    int32_t LastDrawnRecord() const;
    // Colour and pen width of the records.
    COLORREF RecordColour() const;
    int RecordPenWidth() const;
    // Open polylines through logical points in the records' colour and
    // pen, as DrawStrokes below with the object's drawing mode.
    void DrawStrokes(TDC& dc, const std::vector<std::vector<TPoint>>& strokes) const;
    // The part of a line record in the visible rectangle, as an unbounded
    // line or a segment, in logical units; false when nothing of it shows.
    bool VisiblePiece(const mvlinedefinition& record, int segment, TPoint& from, TPoint& to) const;
    // The hit tolerances: 5 device pixels in logical units, in x and y.
    double HitToleranceX() const;
    double HitToleranceY() const;

    mvcursor* drivingPoint_ = nullptr;
    mvaxisobject* traced_ = nullptr;
    int32_t recordCount_ = 0;
    int32_t drawnIndex_ = 0;
    int32_t slowPlotSpeed_ = 0;
    mvevaluatedparameter minimum_{-6.0};
    mvevaluatedparameter maximum_{6.0};
    mvevaluatedparameter step_{0.1};
    double currentValue_ = -6.0;
    double savedValue_ = -6.0;

private:
    // The object under the driving point; null without one.
    mvaxisobject* DrivingCurve() const;
    // The driving point's coordinate that a curve of the kind drives.
    double DrivingCoordinate(int kind) const;
    // Moves the driving point to the driving value v along a curve of the
    // kind (flags: recalculate the dependants, outside the axes allowed).
    void MoveDrivingPoint(TDC* dc, int kind, double v);

    static bool sweeping_;
};

// The record array of a derived locus: one owned record per driving value,
// made fresh whenever the range asks for another number of them.
template <class Record> class mvdynamiclocusrecords : public mvdynamiclocusobject {
public:
    using mvdynamiclocusobject::mvdynamiclocusobject;

    int AllocateRecords() override {
        const int32_t wanted = PlannedRecordCount();
        if (wanted == KEEP_RECORDS) {
            return 1;
        }
        if (!records_.empty() && static_cast<size_t>(wanted) == records_.size()) {
            recordCount_ = wanted;
            return 1;
        }
        records_.clear();
        records_.reserve(static_cast<size_t>(wanted));
        for (int32_t i = 0; i < wanted; ++i) {
            records_.push_back(std::make_unique<Record>());
        }
        recordCount_ = wanted;
        return 1;
    }

    size_t GetAllocatedCount() const { return records_.size(); }
    const Record& GetRecord(size_t index) const { return *records_[index]; }

protected:
    int64_t RecordCapacity() const override { return static_cast<int64_t>(records_.size()); }
    Record* RecordAt(int index) {
        return index >= 0 && static_cast<size_t>(index) < records_.size()
                   ? records_[static_cast<size_t>(index)].get()
                   : nullptr;
    }
    // The records counted by the last sweep.
    size_t UsedCount() const {
        return std::min(records_.size(), static_cast<size_t>(std::max(recordCount_, 0)));
    }

    std::vector<std::unique_ptr<Record>> records_;
};
