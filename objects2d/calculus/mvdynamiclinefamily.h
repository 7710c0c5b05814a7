// mvdynamiclinefamily: what the line, segment and vector loci share: their
// records are mvlinedefinitions, each shown as its part in the visible
// rectangle (an unbounded line, or a segment), and hit along that part.
#pragma once

#include <utility>
#include <vector>

#include "objects2d/calculus/mvdynamiclocusobject.h"
#include "objects2d/calculus/mvlinedefinition.h"
#include "platform/owl/TPoint.h"

class mvdynamiclinefamily : public mvdynamiclocusrecords<mvlinedefinition> {
public:
    using mvdynamiclocusrecords::mvdynamiclocusrecords;

protected:
    // How a record is clipped.
    enum : int { CLIP_LINE = 0, CLIP_SEGMENT = 1 };

    // The visible parts of records 0 to last, in logical units.
    std::vector<std::pair<TPoint, TPoint>> VisiblePieces(int64_t last, int clip) const;
    // The progressive step, then the parts of the records drawn so far as
    // straight strokes.
    void DrawPieces(TDC* dc, int mode, int drawMode, int clip);
    // Any record's visible part hit: 1, else 0.
    int HitPieces(const TPoint* point, int clip) const;
    // A segment or vector of the traced object into record index: point
    // (x1, y1), direction (x2 − x1, y2 − y1) and the two ends.
    int RecordSegment(int index);
};
