/*
 * Keeps the traced point's position at each driving value and joins the positions into one line.
 * RecordStep fills the records in world coordinates; Draw and HitTest convert them to pixels on
 * every call, so both follow the grid's present scale. The records belong to the template base and
 * must be allocated before a sweep can fill them.
 */
#include "objects2d/calculus/mvdynamicpointlocusobject.h"

#include <vector>

#include "core/mvstreams.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvdynamicpointlocusobject, mvdynamicpointlocusobject::TypeId);

// Overridden operations

// One polyline through the records drawn so far.
void mvdynamicpointlocusobject::Draw(TDC* dc, int mode, int drawMode) {
    // Comes first because the base call advances the drawn index that LastDrawnRecord reads below.
    mvdynamiclocusobject::Draw(dc, mode, drawMode);
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    std::vector<std::vector<TPoint>> path(1);
    const int32_t last = LastDrawnRecord();
    // With nothing to draw last is -1, so this reserves 0 points and the loop does not run.
    path[0].reserve(static_cast<size_t>(last + 1));
    for (int32_t i = 0; i <= last; ++i) {
        const mvpointdefinition& record = *records_[static_cast<size_t>(i)];
        path[0].emplace_back(grid_->WorldToPixelX(record.x), grid_->WorldToPixelY(record.y));
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawStrokes(*dc, path);
    dc->SelectClipRgn(saved);
}

// Consecutive records, from records 0 and 1.
int mvdynamicpointlocusobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double tx = HitToleranceX();
    const double ty = HitToleranceY();
    const size_t used = UsedCount();
    // Starting at 1 keeps i - 1 valid: three records give the pieces 0-1 and 1-2, one record or
    // none gives no hit.
    for (size_t i = 1; i < used; ++i) {
        const mvpointdefinition& a = *records_[i - 1];
        const mvpointdefinition& b = *records_[i];
        const TPoint from(grid_->WorldToPixelX(a.x), grid_->WorldToPixelY(a.y));
        const TPoint to(grid_->WorldToPixelX(b.x), grid_->WorldToPixelY(b.y));
        if (HitsPiece(*point, from, to, tx, ty)) {
            return 1;
        }
    }
    return 0;
}

int mvdynamicpointlocusobject::RecordStep(int index) {
    double x = 0.0;
    double y = 0.0;
    mvpointdefinition* record = RecordAt(index);
    // An index without a record, or a traced object that yields no position, leaves the records
    // unchanged and still returns 1.
    if (record != nullptr && traced_ != nullptr && traced_->GetPosition(&x, &y) != 0) {
        record->Set(x, y, 0.0, 0.0);
    }
    return 1;
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record.

void mvdynamicpointlocusobject::Streamer::Write(opstream& os) const {
    // The recorded positions are not written here, only the base part.
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamicpointlocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamicpointlocusobject);
