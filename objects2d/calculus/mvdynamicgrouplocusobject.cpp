/*
 * Keeps a copy of a traced shape's corners for each value a driving point takes, and draws and
 * hit-tests the copies. The base sweep calls RecordStep to fill the records, and Recalculate then
 * takes over the shape's outline and fill flags, which decide what Draw shows and HitTest accepts.
 * Both turn a record into a pixel path through PathOf, so what is drawn and what is hit agree.
 */
#include "objects2d/calculus/mvdynamicgrouplocusobject.h"

#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"

REGISTER_OBJECT_TYPE(mvdynamicgrouplocusobject, mvdynamicgrouplocusobject::TypeId);

namespace {

constexpr int32_t Outline = mvgroupobject::SHAPE_OUTLINE;
constexpr int32_t Filled = mvgroupobject::SHAPE_FILLED;

} // namespace

// Construction

mvdynamicgrouplocusobject::mvdynamicgrouplocusobject() {
    // Starting look of a newly made locus; the streaming constructor does not set these.
    flags_ |= FLAG_FILLED;
    drawOptions_.transparent = true;
    drawOptions_.transparency = NewTransparency;
}

// Overridden operations

void mvdynamicgrouplocusobject::Recalculate() {
    mvdynamiclocusobject::Recalculate();
    // The flags are refreshed even when the base returned without a sweep. A traced object that is
    // no mvgroupobject leaves them as they were.
    if (auto* shape = dynamic_cast<mvgroupobject*>(traced_)) {
        shapeFlags_ = shape->GetShapeFlags() & (Outline | Filled);
    }
}

void mvdynamicgrouplocusobject::Draw(TDC* dc, int mode, int drawMode) {
    // The plotting progress moves on in the other drawing modes too, although nothing is painted
    // in them.
    mvdynamiclocusobject::Draw(dc, mode, drawMode);
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr ||
        drawOptions_.drawingMode != DrawingModeSmooth || (shapeFlags_ & Outline) == 0) {
        return;
    }
    // A selected locus shows by its fill colour, so the colour is chosen once for the whole
    // family.
    const TColor fill = IsSelected() != 0 ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const int32_t last = LastDrawnRecord();
    for (int32_t i = 0; i <= last; ++i) {
        const mvshapedefinition& record = *records_[static_cast<size_t>(i)];
        if (record.GetPointCount() > 1) {
            mvgroupobject::DrawSmoothPath(*dc, PathOf(record), drawOptions_, shapeFlags_, fill);
        }
    }
    dc->SelectClipRgn(saved);
}

// Inside a filled record first, then along the edges of any record.
int mvdynamicgrouplocusobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const size_t used = UsedCount();
    if ((shapeFlags_ & Filled) != 0) {
        for (size_t i = 0; i < used; ++i) {
            if (records_[i]->GetPointCount() > 1 &&
                mvgroupobject::InsidePolygon(PathOf(*records_[i]), *point)) {
                return 1;
            }
        }
    }
    // A shape with neither flag cannot be hit; with either of them its edges count.
    if ((shapeFlags_ & (Outline | Filled)) == 0) {
        return 0;
    }
    for (size_t i = 0; i < used; ++i) {
        // A lone corner gets an empty path, since its closing corner would make an edge of no
        // length. A triangle closing at corner 0 gives four points and so three edges, for k from
        // 1 to 3.
        const std::vector<TPoint> path =
            records_[i]->GetPointCount() >= 2 ? PathOf(*records_[i]) : std::vector<TPoint>();
        for (size_t k = 1; k < path.size(); ++k) {
            if (mvline(path[k - 1], path[k]).HitTest(*point) != 0) {
                return 1;
            }
        }
    }
    return 0;
}

int mvdynamicgrouplocusobject::RecordStep(int index) {
    auto* shape = dynamic_cast<mvgroupobject*>(traced_);
    mvshapedefinition* record = RecordAt(index);
    if (shape == nullptr || record == nullptr) {
        return 1;
    }
    const mvdoublelistinstance& values = *shape->GetValues().GetInstance();
    // The size is set before the copy because the loop below stops at vertices.size().
    record->SetPointCount(values.GetCount());
    record->closingIndex = shape->GetEndIndex();
    size_t copied = 0;
    for (const mvdoublelistnode* node = values.GetHead(); node != nullptr && copied < record->vertices.size();
         node = node->next) {
        // Only pairs advance the copied count, so a node of another type leaves no gap between
        // corners.
        if (const auto* pair = dynamic_cast<const mvvalidatedpairedvalues*>(node->object)) {
            record->vertices[copied++] = {pair->first, pair->second};
        }
    }
    return 1;
}

// Helpers

std::vector<TPoint> mvdynamicgrouplocusobject::PathOf(const mvshapedefinition& record) const {
    // The grid is used unchecked here: Draw and HitTest return before this call when there is
    // none.
    std::vector<TPoint> path;
    path.reserve(record.vertices.size() + 1);
    for (const mvshapedefinition::mvvertex& vertex : record.vertices) {
        path.emplace_back(grid_->WorldToPixelX(vertex.x), grid_->WorldToPixelY(vertex.y));
    }
    // The path need not close at its first corner: five corners with closing index 1 give 0, 1, 2,
    // 3, 4, 1. An index that is negative or past the end leaves the path open.
    if (record.closingIndex >= 0 && static_cast<size_t>(record.closingIndex) < path.size()) {
        path.push_back(path[static_cast<size_t>(record.closingIndex)]);
    }
    return path;
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record. The
// shape's flags come back with the next recalculation.

void mvdynamicgrouplocusobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamicgrouplocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    // The shape flags stay 0 until a recalculation, so a locus just read neither paints nor can be
    // hit.
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamicgrouplocusobject);
