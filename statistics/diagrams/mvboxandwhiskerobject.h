// mvboxandwhiskerobject: the box-and-whisker diagram of the statistics page
// (type id 256): a box from the lower to the upper quartile divided at the
// median, whiskers out to the minimum and maximum, at a vertical position
// the user drags. The five numbers are typed (data source 0, a manual box)
// or come from the parent grouped data set: from the raw values behind it
// (source 1) or from its classes (source 2). The source is the object's
// construction-variant word. Selected, it draws in the greys of its line
// and fill colours.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "platform/owl/TRect.h"
#include "ui/mvmovablerectangle.h"

class mvgroupeddatasetobject;

class mvboxandwhiskerobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_BOX_AND_WHISKER;
    static constexpr int NameStringId = 15089; // "Box and Whisker Diagram"
    enum : int32_t { SOURCE_MANUAL = 0, SOURCE_RAW_DATA = 1, SOURCE_GROUPED_DATA = 2 };

    mvboxandwhiskerobject();
    explicit mvboxandwhiskerobject(StreamableInit);
    ~mvboxandwhiskerobject() override;

    // mvobject
    mvstring GetName() const override;
    // The five numbers from the parent; a manual box, or one without a
    // parent, keeps its own.
    void Recalculate() override;
    // The typed numbers of a manual box, or the choice of source: 1 after
    // OK, 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Also centres the box in the visible y range.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // A vertical drag of the box: 3 (1 in the exclusive-or mode) when it
    // was dropped, else 0.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    int32_t GetDataSource() const { return constructionVariant_; }
    void SetDataSource(int32_t source) { constructionVariant_ = source; }
    // What the source dialog leaves out: 0 nothing, 1 "Raw Data", 2
    // "Grouped Data".
    int SourceRestriction() const;
    const TRect& GetDrawnRect() const { return drawn_; }

    double minimum = 0.0;
    double maximum = 4.0;
    double lowerQuartile = 1.0;
    double median = 2.0;
    double upperQuartile = 3.0;
    double position = 0.0;

    DECLARE_STREAMER(mvboxandwhiskerobject, 2);

private:
    bool FromRawData() const;
    void DrawSmooth(TDC& dc, TColor line, TColor fill, int top, int middle, int bottom);
    void DrawPlain(TDC& dc, TColor line, TColor fill, int top, int middle, int bottom);

    mvgroupeddatasetobject* data_ = nullptr; // parent 0, not owned
    TRect drawn_{0, 0, 0, 0};
    mvmovablerectangle tracker_;
};
