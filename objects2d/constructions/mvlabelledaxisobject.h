// mvlabelledaxisobject: the base of the drawn objects that carry a movable
// value label (the line through one point, the circles). The label is a
// dependent text box whose source is the object itself, so it shows the
// object's details; the object owns it. Where the label is attached follows
// the object's geometry, asked in a fixed order: a point, a straight line, a
// segment, a circle; the first that answers decides. The label is hidden in
// a new object and shown only when a stored record says so.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"

class mvdependenttextbox;

class mvlabelledaxisobject : public mvaxisobject {
public:
    // How the label is attached.
    enum : int32_t {
        LABEL_NOT_ATTACHED = 0,
        LABEL_AT_POINT = 1,
        LABEL_ON_LINE = 2,
        LABEL_AT_SEGMENT = 3,
        LABEL_BESIDE_CIRCLE = 4,
    };
    // What HitTest answers for a hit on the label.
    static constexpr int HIT_LABEL = 3;
    // A circle's label sits 10 per cent outside it, at 45 degrees.
    static constexpr double CircleLabelAngle = 0.7853981635;
    static constexpr double CircleLabelDistance = 1.1;

    // A hidden label over a transparent, frameless style.
    mvlabelledaxisobject();
    // For reading: no label until the record supplies one.
    explicit mvlabelledaxisobject(StreamableInit);
    ~mvlabelledaxisobject() override;
    mvlabelledaxisobject(const mvlabelledaxisobject&) = delete;
    mvlabelledaxisobject& operator=(const mvlabelledaxisobject&) = delete;

    // mvobject
    // The anchor follows the object, then the label recalculates.
    void Recalculate() override;

    // mvaxisobject
    // The label gets the page too and is attached again.
    void SetAxis(mvgrid* grid) override;
    // The label, while shown; derived classes draw themselves after it.
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // HIT_LABEL on the shown label, else 0.
    int HitTest(TPoint* point) override;

    // Decides the label mode from the geometry and places the label: 1.
    virtual int AttachLabel();
    // The anchor from the geometry without the offset (a circle's is the
    // label's own position): 1.
    virtual int ComputeLabelAnchor();

    // Moves the anchor with the object after a recalculation: 1.
    int UpdateLabelAnchor();

    mvdependenttextbox* GetLabel() const { return label_; }
    bool IsLabelShown() const { return showLabel_; }
    void SetLabelShown(bool shown) { showLabel_ = shown; }
    int32_t GetLabelMode() const { return labelMode_; }
    const mvpoint& GetLabelAnchor() const { return anchor_; }
    const mvpoint& GetLabelOffset() const { return labelOffset_; }
    bool IsCircleLabelPlaced() const { return circleLabelPlaced_ != 0; }

    DECLARE_STREAMER(mvlabelledaxisobject, 1);

protected:
    // The geometry the label follows, asked in the fixed order.
    enum class mvlabelgeometry { None, Point, Line, Segment, Circle };
    struct mvlabelshape {
        mvlabelgeometry kind = mvlabelgeometry::None;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0; // point; segment ends; circle centre
        double radius = 0.0;
    };
    mvlabelshape AskGeometry();
    // Records older than the labelled part carry no label.
    void DropLabel() { SetLabel(nullptr); }

private:
    // Keeps the label (taking a reference to it), or lets the old one go.
    void SetLabel(mvdependenttextbox* label);

    mvdependenttextbox* label_ = nullptr; // owned (one reference)
    bool showLabel_ = false;
    mvpoint anchor_;
    mvpoint labelOffset_;
    int32_t labelMode_ = LABEL_NOT_ATTACHED;
    int32_t circleLabelPlaced_ = 0;
};
