// mvcumfreqmeasurementsobject: the reading aid of a cumulative frequency
// diagram (type id 255): a horizontal line at a cumulative frequency F and
// a vertical line at an x value, each with a diamond handle on its axis. F
// is 25, 50 or 75 % of the diagram's total (quartiles and median) or chosen
// by the user; x is always the user's, dragged to where the lines meet the
// curve. Dragging either handle makes the reading user defined. The
// diagram is parent 0.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"

class mvcumulativefrequencyobject;

class mvcumfreqmeasurementsobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_CUMFREQ_MEASUREMENTS;
    static constexpr int NameStringId = 15088; // "Cumulative Frequency Diagram Measurement"
    enum : int32_t {
        KIND_LOWER_QUARTILE = 0,
        KIND_MEDIAN = 1,
        KIND_UPPER_QUARTILE = 2,
        KIND_USER_DEFINED = 3
    };
    enum : int { HIT_NONE = 0, HIT_LINE = 1, HIT_HANDLE = 2 };
    // HandleMouse's result bits.
    enum : int { MOUSE_STATUS = 0x1, MOUSE_RECOMPUTE = 0x4 };

    mvcumfreqmeasurementsobject() = default;
    explicit mvcumfreqmeasurementsobject(StreamableInit);
    ~mvcumfreqmeasurementsobject() override;

    // mvobject
    mvstring GetName() const override;
    // "x=10, F=40".
    mvstring GetDescription() const override;
    // F from the kind; a user-defined F stays.
    void Recalculate() override;
    // "Edit Cumulative Frequency Diagram Measurements": 1 after OK, 2 after
    // Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // A new reading's x is the first labelled x, or the next label when
    // that is the range's left end; one read from a page keeps its x.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // A press on a handle starts its drag; moves and the release move it.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // HIT_LINE along either line, HIT_HANDLE on a handle.
    int HitTest(TPoint* point) override;
    // Parent 0 is the cumulative frequency diagram.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    double xValue = 1.0;
    double fValue = 1.0;
    int32_t kind = KIND_LOWER_QUARTILE;

    DECLARE_STREAMER(mvcumfreqmeasurementsobject, 1);

private:
    bool XShown() const;
    bool FShown() const;
    // The handles' centres in logical units: on the x axis and on the y axis.
    TPoint XHandle() const;
    TPoint FHandle() const;
    void DrawSmooth(TDC& dc, TColor colour) const;
    void DrawPlain(TDC& dc, TColor colour) const;
    int Drag(TDC* dc, const TPoint& point);

    mvcumulativefrequencyobject* diagram_ = nullptr; // parent 0, not owned
    int32_t draggingX_ = 0;
    int32_t draggingF_ = 0;
    // Whether x has been given its place, by the first page or by a record.
    bool placed_ = false;
};
