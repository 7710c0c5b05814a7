// mvlinegraphobject: the frequency polygon of a grouped data set on the
// statistics page (type id 271): a node at each class's mid-point and
// frequency, joined in class order. The nodes are points the user selects
// (a click, the next-part key, Left and Right) and moves up and down to try
// other frequencies (Ctrl with a drag, in whole numbers, or Up and Down);
// the dependants (moving averages) follow at once, the data set does not
// change, and the next recalculation takes its frequencies again. The data
// set is parent 0; the nodes are never stored.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "statistics/diagrams/mvfrequencynode.h"

class mvgroupeddatasetobject;

class mvlinegraphobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_LINE_GRAPH;
    static constexpr int NameStringId = 15104; // "Line Graph"
    // Results of the mouse and key operations (the page's update bits).
    enum : int { UPDATE_STATUS = 1, UPDATE_REDRAW = 2 };

    mvlinegraphobject();
    explicit mvlinegraphobject(StreamableInit);
    ~mvlinegraphobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Press on a node (selects it and starts a drag), Ctrl-drag, release.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // The next node is selected, after the last the first.
    int SelectNextPart(TDC* dc) override;
    // Left and Right select the neighbouring node; Up and Down change the
    // selected node's frequency by 1.
    int KeyDown(TDC* dc, UINT virtualKey) override;
    // 2 on a node, 1 on a segment, else 0.
    int HitTest(TPoint* point) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // Node i's x and frequency; the current node's for an index outside, 0
    // without nodes.
    double GetNodeX(int i) const;
    int GetNodeFrequency(int i) const;
    int GetNodeCount() const { return static_cast<int>(nodes_.size()); }
    mvfrequencynode* GetNode(int i) const;
    int GetCurrentNode() const { return current_; }
    bool IsDragging() const { return dragging_ != 0; }

    DECLARE_STREAMER(mvlinegraphobject, 1);

private:
    const mvfrequencynode* NodeOrCurrent(int i) const;
    // Marks the node (un)selected, its marker erased and drawn again in
    // the exclusive-or mode: 2 when it changed, else 0.
    int Select(TDC& dc, int index, bool selected);
    // The current node's frequency: the node moves to value, and its
    // frequency becomes value held to the visible range.
    void ChangeFrequency(TDC& dc, double value);
    // In the exclusive-or mode, the segments and markers around the current
    // node drawn once more.
    void SegmentFeedback(TDC& dc);
    void DrawSegment(TDC& dc, const mvfrequencynode& from, const mvfrequencynode& to) const;
    TPoint PixelOf(const mvfrequencynode& node) const;

    mvgroupeddatasetobject* data_ = nullptr; // parent 0, not owned
    std::vector<std::unique_ptr<mvfrequencynode>> nodes_;
    int current_ = 0;
    int32_t dragging_ = 0;
};
