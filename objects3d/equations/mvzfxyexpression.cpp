#include "objects3d/equations/mvzfxyexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Type id 170, curve kind 7; the subject and the two axes it depends on
// (0 x, 1 y, 2 z); the snap mode of a point dragged on it.
const mv3dcartesianaxes mvzfxyexpression::Axes{TypeId, 7, 2, 0, 1, 3};

// Construction

mvzfxyexpression::mvzfxyexpression() : mv3dcartesianexpression(Axes) {}

mvzfxyexpression::mvzfxyexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dcartesianexpression(Axes, owner, branchText) {}

mvzfxyexpression::mvzfxyexpression(StreamableInit) : mv3dcartesianexpression(Axes, streamableInit) {}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record).

void mvzfxyexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

int mvzfxyexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mvzfxyexpression);
REGISTER_3D_OBJECT_TYPE(mvzfxyexpression, mvzfxyexpression::TypeId);
