// mvxfyinequalityexpression: the branch of an inequality in x (type code
// 11), x compared with g(y), such as x > y^2: the inequality in y
// (mvyfxinequalityexpression) with the roles of x and y exchanged. Its
// boundary x = g(y) is sampled along y and drawn as an x=f(y) curve, its
// dots come row by row, and direct plotting shades every fourth pixel row.
// A strict boundary is dashed in the enhanced plot mode too.
#pragma once

#include "core/mvtypeids.h"
#include "curves2d/mvyfxinequalityexpression.h"

class mvxfyinequalityexpression : public mvyfxinequalityexpression {
public:
    static constexpr int TypeId = TYPE_X_INEQUALITY_BRANCH;

    mvxfyinequalityexpression();
    mvxfyinequalityexpression(mvequation* owner, const mvstring& branchText);
    explicit mvxfyinequalityexpression(StreamableInit);

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The options given, with the dashes of a strict boundary.
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;

    // mvexpression, in slot order
    // As the inequality in y, then the line style follows the relation.
    void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind) override;

    DECLARE_STREAMER(mvxfyinequalityexpression, 1);

private:
    // Dashes (line style code 3) for a strict relation, else solid (0).
    void FollowRelationWithLineStyle();
};
