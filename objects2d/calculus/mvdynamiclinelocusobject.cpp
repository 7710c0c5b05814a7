#include "objects2d/calculus/mvdynamiclinelocusobject.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

REGISTER_OBJECT_TYPE(mvdynamiclinelocusobject, mvdynamiclinelocusobject::TypeId);

// Overridden operations

// Each line drawn so far, across the visible area.
void mvdynamiclinelocusobject::Draw(TDC* dc, int mode, int drawMode) {
    DrawPieces(dc, mode, drawMode, CLIP_LINE);
}

int mvdynamiclinelocusobject::HitTest(TPoint* point) {
    return HitPieces(point, CLIP_LINE);
}

// y = m·x + c through (0, c) along (1, m); x = m·y + c through (c, 0)
// along (m, 1).
int mvdynamiclinelocusobject::RecordStep(int index) {
    double gradient = 0.0;
    double intercept = 0.0;
    mvlinedefinition* record = RecordAt(index);
    if (record == nullptr || traced_ == nullptr || traced_->GetStraightLine(&gradient, &intercept) == 0) {
        return 1;
    }
    if (traced_->GetCurveKind() == CURVE_Y_OF_X) {
        record->Set(0.0, intercept, 1.0, gradient);
    } else {
        record->Set(intercept, 0.0, gradient, 1.0);
    }
    return 1;
}

// Persistence
//
// Record, version 1: word32 1, then the mvdynamiclocusobject record.

void mvdynamiclinelocusobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdynamiclocusobject>(GetObject(), os);
}

int mvdynamiclinelocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvdynamiclocusobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvdynamiclinelocusobject);
