#include "expressions/mvnewtonraphsoniterationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "expressions/mvsolverhelpers.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvnewtonraphsoniterationobject, mvnewtonraphsoniterationobject::TypeId);

namespace {

// Device pixels that a hit reaches from a step's lines.
constexpr int HitPixels = 5;

// Moves end along the line through anchor until its coordinate (x or y)
// lies in [low, high]; a line parallel to that axis stays as it is.
void HoldOnLine(mvpoint& end, const mvpoint& anchor, double mvpoint::*axis, double low, double high) {
    const double value = end.*axis;
    const double bound = value < low ? low : value > high ? high : value;
    const double span = value - anchor.*axis;
    if (bound == value || span == 0.0) {
        return;
    }
    const double t = (bound - anchor.*axis) / span;
    end.x = anchor.x + (end.x - anchor.x) * t;
    end.y = anchor.y + (end.y - anchor.y) * t;
    end.*axis = bound;
}

// The step's tangent from the curve point to the next foot, its ends held
// inside the x range, then inside the y range, along the tangent.
void ClipTangent(const mvgrid& grid, mvpoint& from, mvpoint& to) {
    HoldOnLine(from, to, &mvpoint::x, grid.xMin, grid.xMax);
    HoldOnLine(to, from, &mvpoint::x, grid.xMin, grid.xMax);
    HoldOnLine(from, to, &mvpoint::y, grid.yMin, grid.yMax);
    HoldOnLine(to, from, &mvpoint::y, grid.yMin, grid.yMax);
}

} // namespace

// Construction

mvnewtonraphsoniterationobject::mvnewtonraphsoniterationobject(StreamableInit)
    : mvsteppediteration(streamableInit) {}

// Overridden operations

mvstring mvnewtonraphsoniterationobject::GetName() const {
    return LoadSolverText(NameStringId);
}

void mvnewtonraphsoniterationobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        curve_ = parent;
    } else if (index == 1 && (parent == nullptr || parent->GetTypeId() == TYPE_FREE_POINT)) {
        startPoint_ = parent;
    }
}

mvaxisobject* mvnewtonraphsoniterationobject::GetParent(int index) const {
    return index == 0 ? curve_ : index == 1 ? startPoint_ : nullptr;
}

// Helpers

bool mvnewtonraphsoniterationobject::ComputeStep() {
    const double x = currentValue_;
    double y = 0.0;
    double gradient = 0.0;
    if (curve_->EvaluateY(&y, x) != 0 || curve_->EvaluateGradient(&gradient, x) != 0 || !std::isfinite(y) ||
        !std::isfinite(gradient)) {
        overflow_ = 1;
        return false;
    }
    if (gradient == 0.0) {
        divergent_ = 1;
        return false;
    }
    const double next = x - y / gradient;
    const double size = std::fabs(next - x);
    // Steps too large to show (or not numbers at all) end the run.
    if (Diverges(size)) {
        divergent_ = 1;
        return false;
    }
    const double axisY = grid_->GetXAxisY();
    mvnewtonraphsoniterationelement element;
    element.nextX = next;
    element.stepSize = size;
    element.foot = mvpoint(x, axisY, 0.0);
    element.curvePoint = mvpoint(x, y, 0.0);
    element.nextFoot = mvpoint(next, axisY, 0.0);
    AddStep(element, next);
    return true;
}

void mvnewtonraphsoniterationobject::DrawElement(TDC* dc,
                                                 const mvnewtonraphsoniterationelement& element) const {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    const auto logical = [this](const mvpoint& point) {
        return TPoint(grid_->WorldToPixelX(point.x), grid_->WorldToPixelY(point.y));
    };
    TPoint points[4];
    int segments = 1;
    if (element.nextFoot.x == element.curvePoint.x) {
        points[0] = logical(element.foot);
        points[1] = logical(element.curvePoint);
    } else {
        mvpoint from = element.curvePoint;
        mvpoint to = element.nextFoot;
        ClipTangent(*grid_, from, to);
        points[0] = logical(element.foot);
        points[1] = logical(mvpoint(element.foot.x, from.y, 0.0));
        points[2] = logical(from);
        points[3] = logical(to);
        segments = 2;
    }
    const mvaxisobjectdrawoptions options = GetDrawOptions();
    const COLORREF colour = IsSelected() != 0 ? options.selectedColour : options.lineColour;
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawIterationSegments(*dc, options, colour, points, segments);
    dc->SelectClipRgn(saved);
}

bool mvnewtonraphsoniterationobject::HitsElement(const mvnewtonraphsoniterationelement& element,
                                                 const TPoint& point) const {
    const int reachX = HitPixels * std::abs(grid_->GetXPixel());
    const int reachY = HitPixels * std::abs(grid_->GetYPixel());
    const TPoint foot(grid_->WorldToPixelX(element.foot.x), grid_->WorldToPixelY(element.foot.y));
    const TPoint top(grid_->WorldToPixelX(element.curvePoint.x), grid_->WorldToPixelY(element.curvePoint.y));
    const TPoint next(grid_->WorldToPixelX(element.nextFoot.x), grid_->WorldToPixelY(element.nextFoot.y));
    if (foot.y != top.y && std::abs(point.x - foot.x) <= reachX && std::min(foot.y, top.y) <= point.y &&
        point.y <= std::max(foot.y, top.y)) {
        return true;
    }
    if (top.x == next.x) {
        return false; // a vertical tangent, or none
    }
    const TRect box = TRect(top, next).Normalized().InflatedBy(reachX, reachY);
    return box.left <= point.x && point.x <= box.right && box.top <= point.y && point.y <= box.bottom &&
           PixelDistanceFromLine(point, top, next) <= (reachX + reachY) / 2.0;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mviterationbaseobject part (word32 1, then its record)
//   the steps (mvsteppediteration::WriteSteps): start value, current x,
//     element count, current index, mvnewtonraphsoniterationelement records
// Flags, replay count and entry texts are not stored. A shown count above
// the element count fails the read with MV_BAD_SOLVER_RECORD.

void mvnewtonraphsoniterationobject::Streamer::Write(opstream& os) const {
    const mvnewtonraphsoniterationobject& object = *GetObject();
    WriteBaseObject<mviterationbaseobject>(&object, os);
    object.WriteSteps(os);
}

int mvnewtonraphsoniterationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvnewtonraphsoniterationobject& object = *GetObject();
    if (ReadBaseObject<mviterationbaseobject>(&object, is) != PS_OK) {
        return is.result();
    }
    return object.ReadSteps(is, false);
}

REGISTER_STREAMABLE(mvnewtonraphsoniterationobject);
