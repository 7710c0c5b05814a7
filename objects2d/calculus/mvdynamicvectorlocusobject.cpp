#include "objects2d/calculus/mvdynamicvectorlocusobject.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"

REGISTER_OBJECT_TYPE(mvdynamicvectorlocusobject, mvdynamicvectorlocusobject::TypeId);

namespace {

// The arrowhead: at least this many device pixels, or line widths.
constexpr int ArrowPixels = 9;
constexpr int ArrowWidths = 4;
// The head in the middle, as the vectors draw theirs (with the bit 8 they
// pass, which changes nothing).
constexpr int ArrowOptions = mvline::ARROW_IN_MIDDLE | 0x8;

} // namespace

// Overridden operations

// Each vector drawn so far, clipped as a segment, with its head; always
// with a plain pen (exclusive-or in drawing mode 1), anti-aliased in mode 2.
void mvdynamicvectorlocusobject::Draw(TDC* dc, int mode, int drawMode) {
    mvdynamiclocusobject::Draw(dc, mode, drawMode);
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    const std::vector<std::pair<TPoint, TPoint>> pieces = VisiblePieces(LastDrawnRecord(), CLIP_SEGMENT);
    const int width = RecordPenWidth();
    const int head = std::max(ArrowPixels * grid_->GetXPixel(), ArrowWidths * width);
    const TColor colour(RecordColour());
    const TPen pen(colour, width);
    const TBrush brush(colour);
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const int drawing =
        drawOptions_.drawingMode == DrawingModeSmooth ? mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS : 0;
    for (const auto& [from, to] : pieces) {
        mvline(from, to).DrawWithArrow(*dc, head, ArrowOptions, drawOptions_.dashStyle, drawing);
    }
    if (exclusive) {
        dc->SetROP2(previous);
    }
    dc->RestoreBrush();
    dc->RestorePen();
    dc->SelectClipRgn(saved);
}

int mvdynamicvectorlocusobject::HitTest(TPoint* point) {
    return HitPieces(point, CLIP_SEGMENT);
}

int mvdynamicvectorlocusobject::RecordStep(int index) {
    return RecordSegment(index);
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record.

void mvdynamicvectorlocusobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamicvectorlocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamicvectorlocusobject);
