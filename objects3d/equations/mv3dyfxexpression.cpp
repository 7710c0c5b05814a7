#include "objects3d/equations/mv3dyfxexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"

// Type id 195, curve kind 1; the parameter runs along x, and a
// point dragged on the curve is snapped along x.
const mv3dplanecurveform mv3dyfxexpression::Form{TypeId, 1, 0, mv3dgridsnap::SNAP_X};

// Construction

mv3dyfxexpression::mv3dyfxexpression() : mv3dplanecurveexpression(Form) {}

mv3dyfxexpression::mv3dyfxexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dplanecurveexpression(Form, owner, branchText) {}

mv3dyfxexpression::mv3dyfxexpression(StreamableInit) : mv3dplanecurveexpression(Form, streamableInit) {}

// Persistence
//
// Record, version 1: the parametric curve's part (its version word, then
// its record).

void mv3dyfxexpression::Streamer::Write(opstream& os) const {
    WritePlaneCurveRecord(os, *GetObject());
}

int mv3dyfxexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlaneCurveRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dyfxexpression);
REGISTER_3D_OBJECT_TYPE(mv3dyfxexpression, mv3dyfxexpression::TypeId);
