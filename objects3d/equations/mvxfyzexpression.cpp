#include "objects3d/equations/mvxfyzexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Type id 171, curve kind 0; the subject and the two axes it depends on
// (0 x, 1 y, 2 z); the snap mode of a point dragged on it.
const mv3dcartesianaxes mvxfyzexpression::Axes{TypeId, 0, 0, 1, 2, 6};

// Construction

mvxfyzexpression::mvxfyzexpression() : mv3dcartesianexpression(Axes) {}

mvxfyzexpression::mvxfyzexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dcartesianexpression(Axes, owner, branchText) {}

mvxfyzexpression::mvxfyzexpression(StreamableInit) : mv3dcartesianexpression(Axes, streamableInit) {}

// Persistence
//
// Record, version 1: the mv3dexpression part alone (word32 1, then its
// record).

void mvxfyzexpression::Streamer::Write(opstream& os) const {
    WriteBranchRecord(os, *GetObject());
}

int mvxfyzexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadBranchRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mvxfyzexpression);
REGISTER_3D_OBJECT_TYPE(mvxfyzexpression, mvxfyzexpression::TypeId);
