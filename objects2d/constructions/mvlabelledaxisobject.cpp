/*
 * Creates, places, paints, hit-tests and stores the text label that goes with a drawn object.
 * AskGeometry turns the object's own answers into one shape, and AttachLabel, ComputeLabelAnchor
 * and UpdateLabelAnchor each switch on that shape to set the mode, position or anchor. SetAxis
 * attaches the label to the page before AttachLabel places it; after that Recalculate moves the
 * anchor first and then refreshes the label. The label pointer changes hands in SetLabel alone,
 * which keeps the reference count right for the constructor, the destructor and the reader.
 */
#include "objects2d/constructions/mvlabelledaxisobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// The label's box extends to the right of its position.
constexpr int32_t LabelRightOfPosition = mvtextbox::ATTACH_LEFT;
constexpr double Half = 0.5;

} // namespace

// Construction

// The label has no frame and a fully transparent background, so only its
// text shows beside the object.
mvlabelledaxisobject::mvlabelledaxisobject() {
    auto* label = new mvdependenttextbox();
    label->SetParent(this, 0);
    // The style is changed in a copy and assigned back whole, so the settings not named here keep
    // the text box's defaults.
    mvtextboxdrawoptions style = label->GetStyle();
    style.frameShown = 0;
    style.transparencyOn = true;
    style.transparency = 100.0;
    label->GetStyle().Assign(style);
    SetLabel(label);
}

mvlabelledaxisobject::mvlabelledaxisobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvlabelledaxisobject::~mvlabelledaxisobject() {
    // Gives up this object's reference; the label is deleted only if that was the last one.
    SetLabel(nullptr);
}

// Overridden operations

void mvlabelledaxisobject::Recalculate() {
    if (label_ != nullptr) {
        UpdateLabelAnchor();
        label_->Recalculate();
    }
}

void mvlabelledaxisobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (label_ == nullptr) {
        return;
    }
    // A device context without a handle is enough here, because the label is being attached to the
    // page and not painted.
    TDC noDevice(nullptr);
    label_->Attach(noDevice, grid);
    label_->SetLabelTexts(mvstring(), mvstring());
    AttachLabel();
}

void mvlabelledaxisobject::Draw(TDC* dc, int, int drawMode) {
    if (label_ != nullptr && showLabel_ && dc != nullptr && dc->GetHDC() != nullptr) {
        label_->Paint(*dc, drawMode);
    }
}

int mvlabelledaxisobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) {
    // A hidden label takes no mouse input: 0 goes back without asking it.
    return label_ != nullptr && showLabel_ ? label_->HandleMouse(window, dc, message, keys, point) : 0;
}

int mvlabelledaxisobject::HitTest(TPoint* point) {
    // Whatever non-zero answer the label gives becomes HIT_LABEL, so callers can tell the label
    // from the object's own hit values.
    return label_ != nullptr && showLabel_ && label_->HitTest(point) != 0 ? HIT_LABEL : 0;
}

// New operations

int mvlabelledaxisobject::AttachLabel() {
    // Both fields are reset before the geometry is asked, so an object that answers to no shape
    // ends up not attached, whatever a record or an earlier call left here.
    labelMode_ = LABEL_NOT_ATTACHED;
    circleLabelPlaced_ = 0;
    const mvlabelshape shape = AskGeometry();
    switch (shape.kind) {
    case mvlabelgeometry::Point:
        labelMode_ = LABEL_AT_POINT;
        break;
    case mvlabelgeometry::Line:
        labelMode_ = LABEL_ON_LINE;
        break;
    case mvlabelgeometry::Segment:
        labelMode_ = LABEL_AT_SEGMENT;
        break;
    case mvlabelgeometry::Circle: {
        labelMode_ = LABEL_BESIDE_CIRCLE;
        circleLabelPlaced_ = 1;
        // For centre (1, 1) and radius 2 the distance is 2.2, and cosine and sine are both about
        // 0.707, so the label goes to about (2.56, 2.56).
        const double distance = CircleLabelDistance * shape.radius;
        if (label_ != nullptr) {
            label_->SetPosition(mvpoint(shape.x1 + std::cos(CircleLabelAngle) * distance,
                                        shape.y1 + std::sin(CircleLabelAngle) * distance, 0.0));
            label_->SetAttachFlags(LabelRightOfPosition);
        }
        anchor_ = mvpoint(shape.x1, shape.y1, 0.0);
        // For a circle the offset holds radius and angle, not x and y. It must not be added to the
        // anchor as the point and segment cases of UpdateLabelAnchor do.
        labelOffset_ = mvpoint(shape.radius, CircleLabelAngle, 0.0);
        break;
    }
    case mvlabelgeometry::None:
        // Leaves early, so the label is not told of the mode and keeps the attach mode it had.
        return 1;
    }
    if (label_ != nullptr) {
        label_->SetAttachMode(labelMode_);
    }
    return 1;
}

int mvlabelledaxisobject::ComputeLabelAnchor() {
    // A straight line has no single place to anchor to, so for it, as for no shape, the old anchor
    // stays.
    const mvlabelshape shape = AskGeometry();
    switch (shape.kind) {
    case mvlabelgeometry::Point:
        anchor_ = mvpoint(shape.x1, shape.y1, 0.0);
        break;
    case mvlabelgeometry::Segment:
        anchor_ = mvpoint((shape.x1 + shape.x2) * Half, (shape.y1 + shape.y2) * Half, 0.0);
        break;
    case mvlabelgeometry::Circle:
        if (label_ != nullptr) {
            anchor_ = label_->GetPosition();
        }
        break;
    case mvlabelgeometry::Line:
    case mvlabelgeometry::None:
        break;
    }
    return 1;
}

// Differs from ComputeLabelAnchor in adding the offset, and in taking a circle's centre instead of
// the label's position. A segment from (0, 0) to (4, 2) with offset (1, 0) gives the anchor (3,
// 1).
int mvlabelledaxisobject::UpdateLabelAnchor() {
    const mvlabelshape shape = AskGeometry();
    switch (shape.kind) {
    case mvlabelgeometry::Point:
        anchor_ = mvpoint(shape.x1 + labelOffset_.x, shape.y1 + labelOffset_.y, 0.0);
        break;
    case mvlabelgeometry::Segment:
        anchor_ = mvpoint((shape.x1 + shape.x2) * Half + labelOffset_.x,
                          (shape.y1 + shape.y2) * Half + labelOffset_.y, 0.0);
        break;
    case mvlabelgeometry::Circle:
        anchor_ = mvpoint(shape.x1, shape.y1, 0.0);
        break;
    case mvlabelgeometry::Line:
    case mvlabelgeometry::None:
        break;
    }
    return 1;
}

// Helpers

mvlabelledaxisobject::mvlabelshape mvlabelledaxisobject::AskGeometry() {
    // The chain stops at the first non-zero answer, so an object able to answer several questions
    // is treated as the earliest kind. The line's gradient and intercept are dropped: for a line
    // only the kind reaches the caller.
    mvlabelshape shape;
    double gradient = 0.0;
    double intercept = 0.0;
    mvpoint centre;
    if (GetPosition(&shape.x1, &shape.y1) != 0) {
        shape.kind = mvlabelgeometry::Point;
    } else if (GetStraightLine(&gradient, &intercept) != 0) {
        shape.kind = mvlabelgeometry::Line;
    } else if (GetSegment(&shape.x1, &shape.y1, &shape.x2, &shape.y2) != 0) {
        shape.kind = mvlabelgeometry::Segment;
    } else if (GetCircle(&centre, &shape.radius) != 0) {
        shape.kind = mvlabelgeometry::Circle;
        shape.x1 = centre.x;
        shape.y1 = centre.y;
    }
    return shape;
}

void mvlabelledaxisobject::SetLabel(mvdependenttextbox* label) {
    // The new label is referenced before the old one is released. If both are the same label its
    // count goes up and down again, and it is not deleted while still in use.
    if (label != nullptr) {
        label->AddReference();
    }
    if (label_ != nullptr && label_->ReleaseReference() < 1) {
        delete label_;
    }
    label_ = label;
}

// Persistence
//
// Record, version 1 (the labelled part of derived records, which write it
// after its version word): word32 4 and the mvaxisobject part; the label as
// an object reference; word32 show label (non-zero is shown); word32 label
// mode. The anchor, offset and circle flag are rebuilt when the object is
// attached and recalculated. The reader takes version 1 only.

void mvlabelledaxisobject::Streamer::Write(opstream& os) const {
    const mvlabelledaxisobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    WriteObjectReference(os, object.label_);
    os.writeWord32(object.showLabel_ ? 1 : 0);
    os.writeWord32(static_cast<uint32_t>(object.labelMode_));
}

int mvlabelledaxisobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlabelledaxisobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    mvaxisobject* read = nullptr;
    if (ReadObjectReference(is, read, object.grid_) < 0) {
        return is.result();
    }
    auto* label = dynamic_cast<mvdependenttextbox*>(read);
    // A null reference is accepted and means no label. Anything else must be a dependent text box
    // whose source is this very object, or the record is refused before the label is taken over.
    if (read != nullptr && (label == nullptr || label->GetSource() != &object)) {
        is.setError(PS_BAD_REFERENCE);
        return is.result();
    }
    // The label names this object as its source, which made it a dependant
    // while it was read; it belongs to this object alone.
    object.SetLabel(label);
    if (label != nullptr) {
        // SetLabel has already taken its reference, and KeepObject removes the list entry without
        // deleting the label.
        object.children_.GetInstance()->RemoveObject(label, mvdoublelistinstance::KeepObject);
    }
    object.showLabel_ = is.readWord32() != 0;
    // Only provisional when there is a label: SetAxis runs AttachLabel, which decides the mode
    // afresh from the geometry.
    object.labelMode_ = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvlabelledaxisobject);
