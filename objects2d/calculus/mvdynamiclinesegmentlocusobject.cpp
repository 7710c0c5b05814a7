#include "objects2d/calculus/mvdynamiclinesegmentlocusobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

REGISTER_OBJECT_TYPE(mvdynamiclinesegmentlocusobject, mvdynamiclinesegmentlocusobject::TypeId);

// Overridden operations

// Each segment drawn so far, as far as it lies in the visible area.
void mvdynamiclinesegmentlocusobject::Draw(TDC* dc, int mode, int drawMode) {
    DrawPieces(dc, mode, drawMode, CLIP_SEGMENT);
}

int mvdynamiclinesegmentlocusobject::HitTest(TPoint* point) {
    return HitPieces(point, CLIP_SEGMENT);
}

int mvdynamiclinesegmentlocusobject::RecordStep(int index) {
    return RecordSegment(index);
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record.

void mvdynamiclinesegmentlocusobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamiclinesegmentlocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamiclinesegmentlocusobject);
