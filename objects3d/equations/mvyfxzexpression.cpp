#include "objects3d/equations/mvyfxzexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Type id 172, curve kind 1; the subject and the two axes it depends on
// (0 x, 1 y, 2 z); the snap mode of a point dragged on it.
const mv3dcartesianaxes mvyfxzexpression::Axes{TypeId, 1, 1, 0, 2, 5};

// Construction

mvyfxzexpression::mvyfxzexpression() : mv3dcartesianexpression(Axes) {}

mvyfxzexpression::mvyfxzexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dcartesianexpression(Axes, owner, branchText) {}

mvyfxzexpression::mvyfxzexpression(StreamableInit) : mv3dcartesianexpression(Axes, streamableInit) {}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record).

void mvyfxzexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

int mvyfxzexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mvyfxzexpression);
REGISTER_3D_OBJECT_TYPE(mvyfxzexpression, mvyfxzexpression::TypeId);
