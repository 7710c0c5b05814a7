#include "objects3d/equations/mv3dxfyexpression.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dgridsnap.h"

// Type id 196, curve kind 0; the parameter runs along y, and a
// point dragged on the curve is snapped along y.
const mv3dplanecurveform mv3dxfyexpression::Form{TypeId, 0, 1, mv3dgridsnap::SNAP_Y};

// Construction

mv3dxfyexpression::mv3dxfyexpression() : mv3dplanecurveexpression(Form) {}

mv3dxfyexpression::mv3dxfyexpression(mv3dequation* owner, const mvstring& branchText)
    : mv3dplanecurveexpression(Form, owner, branchText) {}

mv3dxfyexpression::mv3dxfyexpression(StreamableInit) : mv3dplanecurveexpression(Form, streamableInit) {}

// Persistence
//
// Record, version 1: the parametric curve's part (its version word, then
// its record).

void mv3dxfyexpression::Streamer::Write(opstream& os) const {
    WritePlaneCurveRecord(os, *GetObject());
}

int mv3dxfyexpression::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadPlaneCurveRecord(is, classVersion, *GetObject());
}

REGISTER_STREAMABLE(mv3dxfyexpression);
REGISTER_3D_OBJECT_TYPE(mv3dxfyexpression, mv3dxfyexpression::TypeId);
