// mvdynamicpointlocusobject: the path of a traced point while the driving
// point runs along its object (type id 283); one mvpointdefinition per
// driving value. Hit tests count every record, drawing only those drawn so
// far.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdynamiclocusobject.h"
#include "objects2d/calculus/mvpointdefinition.h"

class mvdynamicpointlocusobject : public mvdynamiclocusrecords<mvpointdefinition> {
public:
    static constexpr int TypeId = TYPE_POINT_LOCUS;

    mvdynamicpointlocusobject() = default;
    explicit mvdynamicpointlocusobject(StreamableInit init) : mvdynamiclocusrecords(init) {}

    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    DECLARE_STREAMER(mvdynamicpointlocusobject, 1);
};
