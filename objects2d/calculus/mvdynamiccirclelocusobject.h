// mvdynamiccirclelocusobject: the family of a traced circle while the driving
// point runs along its object (type id 284); one mvcircledefinition per
// driving value. Hit tests count every record, drawing only those drawn so
// far.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvcircledefinition.h"
#include "objects2d/calculus/mvdynamiclocusobject.h"

class mvdynamiccirclelocusobject : public mvdynamiclocusrecords<mvcircledefinition> {
public:
    static constexpr int TypeId = TYPE_CIRCLE_LOCUS;

    mvdynamiccirclelocusobject() = default;
    explicit mvdynamiccirclelocusobject(StreamableInit init) : mvdynamiclocusrecords(init) {}

    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    DECLARE_STREAMER(mvdynamiccirclelocusobject, 1);
};
