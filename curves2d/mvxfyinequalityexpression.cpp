#include "curves2d/mvxfyinequalityexpression.h"

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvbranchregistration.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Line style codes of the draw options.
constexpr int32_t SolidLine = 0;
constexpr int32_t DashedLine = 3;

} // namespace

// Construction.

mvxfyinequalityexpression::mvxfyinequalityexpression()
    : mvyfxinequalityexpression(mvadaptivesampler::X_OF_Y) {}

mvxfyinequalityexpression::mvxfyinequalityexpression(mvequation* owner, const mvstring& branchText)
    : mvyfxinequalityexpression(mvadaptivesampler::X_OF_Y, owner, branchText) {}

mvxfyinequalityexpression::mvxfyinequalityexpression(StreamableInit)
    : mvyfxinequalityexpression(mvadaptivesampler::X_OF_Y, streamableInit) {}

// Overridden operations, in slot order.

// The equation hands its own options to a branch after the branch has
// joined it: the relation's line style is kept through them.
const mvaxisobjectdrawoptions&
mvxfyinequalityexpression::SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) {
    mvyfxinequalityexpression::SetDrawOptions(options, mask);
    FollowRelationWithLineStyle();
    return drawOptions_;
}

void mvxfyinequalityexpression::AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code,
                                                 int32_t kind) {
    mvyfxinequalityexpression::AttachToEquation(grid, list, code, kind);
    FollowRelationWithLineStyle();
}

// Helpers.

void mvxfyinequalityexpression::FollowRelationWithLineStyle() {
    drawOptions_.dashStyle = GetRegion().IsStrict() ? DashedLine : SolidLine;
}

// Persistence
//
// Record, version 1: as the inequality in y's.

void mvxfyinequalityexpression::Streamer::Write(opstream& os) const {
    mvyfxinequalityexpression::Streamer(GetObject()).Write(os);
}

int mvxfyinequalityexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return mvyfxinequalityexpression::Streamer(GetObject()).Read(is, classVersion);
}

REGISTER_STREAMABLE(mvxfyinequalityexpression);
REGISTER_OBJECT_TYPE(mvxfyinequalityexpression, mvxfyinequalityexpression::TypeId);
REGISTER_BRANCH_CLASS(mvxfyinequalityexpression, mvxfyinequalityexpression::TypeId);
