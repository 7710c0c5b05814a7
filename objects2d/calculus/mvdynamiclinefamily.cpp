/*
 * Turns recorded lines or segments into their visible pixel pieces, and draws or hit-tests those.
 * DrawPieces and HitPieces both go through VisiblePieces with the same clip kind, so a click meets
 * the pieces that are drawn. RecordSegment fills a record from the traced object during the sweep.
 */
#include "objects2d/calculus/mvdynamiclinefamily.h"

#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvgrid.h"

std::vector<std::pair<TPoint, TPoint>> mvdynamiclinefamily::VisiblePieces(int64_t last, int clip) const {
    std::vector<std::pair<TPoint, TPoint>> pieces;
    // last is an index and end a count: a last of -1 gives 0 and an empty result, and a last
    // beyond the used records is cut back.
    const int64_t end = std::min<int64_t>(last + 1, static_cast<int64_t>(UsedCount()));
    for (int64_t i = 0; i < end; ++i) {
        TPoint from;
        TPoint to;
        // Records outside the visible rectangle, or shrunk to a single pixel, are left out.
        if (VisiblePiece(*records_[static_cast<size_t>(i)], clip, from, to)) {
            pieces.emplace_back(from, to);
        }
    }
    return pieces;
}

void mvdynamiclinefamily::DrawPieces(TDC* dc, int mode, int drawMode, int clip) {
    // Advances the drawn index that LastDrawnRecord reads below.
    mvdynamiclocusobject::Draw(dc, mode, drawMode);
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    std::vector<std::vector<TPoint>> strokes;
    for (const auto& [from, to] : VisiblePieces(LastDrawnRecord(), clip)) {
        strokes.push_back({from, to});
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawStrokes(*dc, strokes);
    dc->SelectClipRgn(saved);
}

int mvdynamiclinefamily::HitPieces(const TPoint* point, int clip) const {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    for (const auto& [from, to] : VisiblePieces(static_cast<int64_t>(UsedCount()) - 1, clip)) {
        if (HitsPiece(*point, from, to, HitToleranceX(), HitToleranceY())) {
            return 1;
        }
    }
    return 0;
}

int mvdynamiclinefamily::RecordSegment(int index) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    mvlinedefinition* record = RecordAt(index);
    if (record == nullptr || traced_ == nullptr || traced_->GetSegment(&x1, &y1, &x2, &y2) == 0) {
        return 1;
    }
    record->Set(x1, y1, x2 - x1, y2 - y1);
    record->end1X = x1;
    record->end1Y = y1;
    record->end2X = x2;
    record->end2Y = y2;
    return 1;
}
