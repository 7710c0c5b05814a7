// mvdynamiclinesegmentlocusobject: the family of a traced segment, each
// clipped to the visible area (type id 286); one mvlinedefinition per driving
// value. Hit tests count every record, drawing only those drawn so far.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdynamiclinefamily.h"

class mvdynamiclinesegmentlocusobject : public mvdynamiclinefamily {
public:
    static constexpr int TypeId = TYPE_LINE_SEGMENT_LOCUS;

    mvdynamiclinesegmentlocusobject() = default;
    explicit mvdynamiclinesegmentlocusobject(StreamableInit init) : mvdynamiclinefamily(init) {}

    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    DECLARE_STREAMER(mvdynamiclinesegmentlocusobject, 1);
};
