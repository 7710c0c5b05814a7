#include "curves2d/mvxgxiterationobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "core/mvtypeids.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvsolverhelpers.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvxgxiterationobject, mvxgxiterationobject::TypeId);

namespace {

bool Between(double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

} // namespace

// Construction

mvxgxiterationobject::mvxgxiterationobject(StreamableInit) : mvsteppediteration(streamableInit) {}

// Overridden operations

mvstring mvxgxiterationobject::GetName() const {
    return LoadSolverText(NameStringId);
}

void mvxgxiterationobject::SetParent(mvaxisobject* parent, int index) {
    switch (index) {
    case 0:
        line_ = parent;
        break;
    case 1:
        curve_ = parent;
        break;
    case 2:
        startPoint_ = parent != nullptr && parent->GetTypeId() == TYPE_FREE_POINT ? parent : nullptr;
        break;
    default:
        break;
    }
}

void mvxgxiterationobject::RemoveParent(mvaxisobject* parent, int index) {
    if (parent != nullptr && parent == GetParent(index)) {
        SetParent(nullptr, index);
    }
}

mvaxisobject* mvxgxiterationobject::GetParent(int index) const {
    return index == 0 ? line_ : index == 1 ? curve_ : index == 2 ? startPoint_ : nullptr;
}

// Helpers

// a = line(x), b = g(x), c = line(b): the stair goes from (x, a) to (x, b)
// and across to (c, b).
bool mvxgxiterationobject::ComputeStep() {
    const double x = currentValue_;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    // A value outside a curve's start-up range (code 2) is still its value.
    if (line_->EvaluateY(&a, x) < 0 || curve_->EvaluateY(&b, x) < 0 || line_->EvaluateY(&c, b) < 0 ||
        !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
        overflow_ = 1;
        return false;
    }
    const double change = std::fabs(c - x);
    if (Diverges(change)) {
        divergent_ = 1;
        return false;
    }
    mvxgxiterationelement element;
    element.value = c;
    element.change = change;
    element.a = mvfloatpoint{static_cast<float>(x), static_cast<float>(a)};
    element.c = mvfloatpoint{static_cast<float>(c), static_cast<float>(b)};
    element.b = mvfloatpoint{static_cast<float>(x), static_cast<float>(b)};
    AddStep(element, c);
    return true;
}

void mvxgxiterationobject::DrawElement(TDC* dc, const mvxgxiterationelement& element) const {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    const auto logical = [this](const mvfloatpoint& point) {
        return TPoint(grid_->WorldToPixelX(point.x), grid_->WorldToPixelY(point.y));
    };
    const mvaxisobjectdrawoptions options = GetDrawOptions();
    const COLORREF colour = IsSelected() != 0 ? options.selectedColour : options.lineColour;
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    if (options.drawingMode == mvsampledcurve::SmoothMode) {
        const TPoint segments[4] = {logical(element.a), logical(element.b), logical(element.b),
                                    logical(element.c)};
        DrawIterationSegments(*dc, options, colour, segments, 2);
    } else {
        // One polyline, so that the corner is drawn once by exclusive-or too.
        const TPoint stair[3] = {logical(element.a), logical(element.b), logical(element.c)};
        const TPen pen(TColor(colour), static_cast<int>(options.lineThickness * 100.0));
        dc->SelectObject(pen);
        const bool exclusive = options.drawingMode == mvsampledcurve::DirectMode;
        const int previousMode = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
        dc->Polyline(stair, 3);
        if (exclusive) {
            dc->SetROP2(previousMode);
        }
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

// Five device pixels around the vertical A-B or the horizontal B-C.
bool mvxgxiterationobject::HitsElement(const mvxgxiterationelement& element, const TPoint& point) const {
    const double x = grid_->PixelToWorldX(point.x);
    const double y = grid_->PixelToWorldY(point.y);
    const double tx = std::fabs(MarkerHitPixels * grid_->GetXPixelWorld());
    const double ty = std::fabs(MarkerHitPixels * grid_->GetYPixelWorld());
    return (std::fabs(x - element.a.x) <= tx && Between(y, element.a.y, element.b.y)) ||
           (Between(x, element.c.x, element.b.x) && std::fabs(y - element.b.y) <= ty);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mviterationbaseobject part (word32 1, then its record)
//   the steps (mvsteppediteration::WriteSteps): start value, current value,
//     element count, current index, mvxgxiterationelement records
// Flags, replay count and entry texts are not stored. A shown count beyond
// the elements read is held to their number, so no missing step is drawn.

void mvxgxiterationobject::Streamer::Write(opstream& os) const {
    const mvxgxiterationobject& object = *GetObject();
    WriteBaseObject<mviterationbaseobject>(&object, os);
    object.WriteSteps(os);
}

int mvxgxiterationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvxgxiterationobject& object = *GetObject();
    if (ReadBaseObject<mviterationbaseobject>(&object, is) != PS_OK) {
        return is.result();
    }
    return object.ReadSteps(is, true);
}

REGISTER_STREAMABLE(mvxgxiterationobject);
