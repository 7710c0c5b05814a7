// mvdynamicvectorlocusobject: the family of a traced vector, each clipped to
// the visible area and drawn with its head (type id 287); one
// mvlinedefinition per driving value. Hit tests count every record, drawing
// only those drawn so far.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdynamiclinefamily.h"

class mvdynamicvectorlocusobject : public mvdynamiclinefamily {
public:
    static constexpr int TypeId = TYPE_VECTOR_LOCUS;

    mvdynamicvectorlocusobject() = default;
    explicit mvdynamicvectorlocusobject(StreamableInit init) : mvdynamiclinefamily(init) {}

    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    DECLARE_STREAMER(mvdynamicvectorlocusobject, 1);
};
