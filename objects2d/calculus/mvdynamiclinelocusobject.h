// mvdynamiclinelocusobject: the family of a traced straight line, each drawn
// across the visible area (type id 285); one mvlinedefinition per driving
// value. Hit tests count every record, drawing only those drawn so far.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdynamiclinefamily.h"

class mvdynamiclinelocusobject : public mvdynamiclinefamily {
public:
    static constexpr int TypeId = TYPE_LINE_LOCUS;

    mvdynamiclinelocusobject() = default;
    explicit mvdynamiclinelocusobject(StreamableInit init) : mvdynamiclinefamily(init) {}

    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    DECLARE_STREAMER(mvdynamiclinelocusobject, 1);
};
