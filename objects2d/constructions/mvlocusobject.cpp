#include "objects2d/constructions/mvlocusobject.h"

#include <cmath>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "objects2d/calculus/mvdynamiclocusobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

REGISTER_OBJECT_TYPE(mvlocusobject, mvlocusobject::TypeId);

namespace {

// Device pixels that a hit reaches from the trace.
constexpr int HitPixels = 5;
// The smallest stored position: its frame (class name, version, body
// length) and body (the mvobject part's version and three doubles).
constexpr size_t StoredPositionBytes = 3 * 4 + 4 + 3 * 8;

} // namespace

// Construction

mvlocusobject::mvlocusobject() {
    curveKind_ = CURVE_THETA;
}

mvlocusobject::mvlocusobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvlocusobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// A trace just read from a page does not record the recalculations of the
// page's loading, which find the point where it was saved.
void mvlocusobject::Recalculate() {
    if (point_ == nullptr) {
        return;
    }
    const mvposition position{point_->GetXParameter().GetValue(), point_->GetYParameter().GetValue()};
    if (justRead_ && !positions_.empty() && positions_.back().x == position.x &&
        positions_.back().y == position.y) {
        return;
    }
    justRead_ = false;
    positions_.push_back(position);
}

void mvlocusobject::Draw(TDC* dc, int, int) {
    if (point_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr ||
        positions_.size() < 2) {
        return;
    }
    const COLORREF colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // Smooth, or plain with a solid pen (never exclusive-or).
    const int32_t mode = drawOptions_.drawingMode == DrawingModeSmooth ? DrawingModeSmooth : 0;
    mvdynamiclocusobject::DrawStrokes(*dc, {LogicalPositions()}, colour,
                                      static_cast<int>(drawOptions_.lineThickness * 100.0),
                                      drawOptions_.dashStyle, mode);
}

int mvlocusobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double tx = HitPixels * std::fabs(grid_->GetXPixelExact());
    const double ty = HitPixels * std::fabs(grid_->GetYPixelExact());
    const std::vector<TPoint> path = LogicalPositions();
    for (size_t i = 1; i < path.size(); ++i) {
        if (mvdynamiclocusobject::HitsPiece(*point, path[i - 1], path[i], tx, ty)) {
            return 1;
        }
    }
    return 0;
}

int mvlocusobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    if (snap == nullptr) {
        return 0;
    }
    snap->SetSnapMode(0);
    mvposition nearest;
    double best = INFINITY;
    for (const mvposition& position : positions_) {
        const double distance = std::hypot(position.x - *x, position.y - *y);
        if (distance < best) {
            best = distance;
            nearest = position;
        }
    }
    *x = nearest.x;
    *y = nearest.y;
    return 0;
}

int mvlocusobject::EvaluateY(double* out, double) {
    *out = 0.0;
    return 0;
}

void mvlocusobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

mvaxisobject* mvlocusobject::GetParent(int) const {
    return point_;
}

mvstring mvlocusobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Helpers

std::vector<TPoint> mvlocusobject::LogicalPositions() const {
    std::vector<TPoint> path;
    path.reserve(positions_.size());
    for (const mvposition& position : positions_) {
        path.emplace_back(grid_->WorldToPixelX(position.x), grid_->WorldToPixelY(position.y));
    }
    return path;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record, with the traced
//     point as parent 0)
//   word32 number of positions
//   word32 index of the list's current position (not used when read)
//   each position: an embedded mvpoint (x, y, 0)
// A count of positions that cannot be in the bytes left fails the read
// before anything is made. Until its point moves, a trace read so records
// no repeat of its last position.

void mvlocusobject::Streamer::Write(opstream& os) const {
    const mvlocusobject& trace = *GetObject();
    WriteBaseObject<mvaxisobject>(&trace, os);
    const auto count = static_cast<uint32_t>(trace.positions_.size());
    os.writeWord32(count);
    os.writeWord32(count == 0 ? 0u : count - 1);
    for (const mvposition& position : trace.positions_) {
        WriteEmbeddedObject(os, mvpoint(position.x, position.y, 0.0));
    }
}

int mvlocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvlocusobject& trace = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&trace, is) != PS_OK) {
        return is.result();
    }
    const uint32_t count = is.readWord32();
    is.readWord32(); // the current index
    if (!is.good() || !is.checkCount(count, StoredPositionBytes)) {
        return is.result();
    }
    trace.positions_.clear();
    trace.positions_.reserve(count);
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvpoint position(0.0, 0.0, 0.0);
        if (ReadEmbeddedObject(is, position) != PS_OK) {
            break;
        }
        trace.positions_.push_back({position.x, position.y});
    }
    trace.justRead_ = true;
    return is.result();
}

REGISTER_STREAMABLE(mvlocusobject);
