// mvdynamicgrouplocusobject: the family of a traced shape while the driving
// point runs along its object (type id 288); one mvshapedefinition per
// driving value. The records take the shape's look (outline, fill,
// gradient, transparency) and are drawn only in the smooth drawing mode;
// hit tests count every record, drawing only those drawn so far.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdynamiclocusobject.h"
#include "objects2d/calculus/mvshapedefinition.h"
#include "platform/owl/TPoint.h"

class mvdynamicgrouplocusobject : public mvdynamiclocusrecords<mvshapedefinition> {
public:
    static constexpr int TypeId = TYPE_GROUP_LOCUS;
    // Transparency of a new shape locus, in per cent.
    static constexpr double NewTransparency = 40.0;

    mvdynamicgrouplocusobject();
    explicit mvdynamicgrouplocusobject(StreamableInit init) : mvdynamiclocusrecords(init) {}

    // The sweep, then the traced shape's outline and fill flags.
    void Recalculate() override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int RecordStep(int index) override;

    int32_t GetShapeFlags() const { return shapeFlags_; }

    DECLARE_STREAMER(mvdynamicgrouplocusobject, 1);

private:
    // A record's corners in logical units, then its closing corner again.
    std::vector<TPoint> PathOf(const mvshapedefinition& record) const;

    int32_t shapeFlags_ = 0;
};
