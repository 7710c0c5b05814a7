#include "objects2d/constructions/mvenlargementtransformationobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvenlargementtransformationdialog.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

using mvray = mvenlargementtransformationobject::mvray;

// The line through the centre and a vertex.
mvray RayThrough(double cx, double cy, double x, double y) {
    mvray ray;
    if (x - cx == 0.0) {
        ray.form = mvray::FORM_X_OF_Y;
        ray.gradient = 0.0;
        ray.intercept = x;
    } else {
        ray.form = mvray::FORM_Y_OF_X;
        ray.gradient = (y - cy) / (x - cx);
        ray.intercept = y - ray.gradient * x;
    }
    return ray;
}

// An end of a line across one range moved along it into the other range
// (low to high): the other coordinate at the limit it crossed. False when
// the line runs parallel to the limit outside the range.
bool ClampAlong(double& across, double& along, double low, double high, double gradient, double intercept) {
    if (across >= low && across <= high) {
        return true;
    }
    if (gradient == 0.0) {
        return false;
    }
    across = across < low ? low : high;
    along = (across - intercept) / gradient;
    return true;
}

} // namespace

// Construction

mvenlargementtransformationobject::mvenlargementtransformationobject(mvgroupobject* source, double factor)
    : mvtwoparenttransformationobject(source), factor_(factor, DefaultStep) {
    flags_ |= FLAG_ANIMATABLE;
}

mvenlargementtransformationobject::mvenlargementtransformationobject(StreamableInit)
    : mvtwoparenttransformationobject(streamableInit), factor_(streamableInit) {}

// Overridden operations, in the base's slot order

mvstring mvenlargementtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvenlargementtransformationobject::Recalculate() {
    if (!HasParents()) {
        return;
    }
    const double k = factor_.GetValue();
    const auto* centre = static_cast<const mvcursor*>(second_);
    const double cx = centre->GetX();
    const double cy = centre->GetY();
    bool first = true;
    double smallest = 0.0;
    double largest = 0.0;
    MapSourcePairs([&](double x, double y) {
        // A vertex at the centre lies on every ray and shows none.
        if (showLines_ != 0 && (x != cx || y != cy)) {
            const double angle = std::atan2(y - cy, x - cx);
            if (first || angle < smallest) {
                smallest = angle;
                rays_[0] = RayThrough(cx, cy, x, y);
            }
            if (first || angle > largest) {
                largest = angle;
                rays_[1] = RayThrough(cx, cy, x, y);
            }
            first = false;
        }
        return mvpoint(k * (x - cx) + cx, k * (y - cy) + cy, 0.0);
    });
}

int mvenlargementtransformationobject::Edit(TWindow* parent, mvstring&) {
    mvtransformationsettingstransfer transfer;
    transfer.parameter = mvequationstring(factor_.adjustable.parameter.GetText());
    transfer.showConstructionLines = showLines_ != 0 ? BST_CHECKED : BST_UNCHECKED;
    mvenlargementtransformationdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result == IDOK) {
        TakeSettings(transfer.parameter, transfer.showConstructionLines == BST_CHECKED);
    }
    return result;
}

void mvenlargementtransformationobject::Draw(TDC* dc, int mode, int drawMode) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    mvtwoparenttransformationobject::Draw(dc, mode, drawMode);
    if (showLines_ == 0 || second_ == nullptr) {
        return;
    }
    for (const mvray& ray : rays_) {
        mvpoint from;
        mvpoint to;
        if (VisibleSegment(ray, from, to)) {
            DrawDashedSegment(*dc, from.x, from.y, to.x, to.y);
        }
    }
}

int mvenlargementtransformationobject::EditAnimation(TWindow* window, mvstring&) {
    return factor_.adjustable.OpenWindow(*this, window, AdjustFactorStringId, FactorStringId);
}

// New operations

void mvenlargementtransformationobject::TakeSettings(const mvstring& factor, bool showConstructionLines) {
    factor_.adjustable.SetText(factor);
    showLines_ = showConstructionLines ? 1 : 0;
}

// Across the x range for y = mx + c (the y range for x = my + c), each end
// beyond the other range moved back along the line to its limit.
bool mvenlargementtransformationobject::VisibleSegment(const mvray& ray, mvpoint& from, mvpoint& to) const {
    if (grid_ == nullptr) {
        return false;
    }
    const bool ofX = ray.form == mvray::FORM_Y_OF_X;
    const double low = ofX ? grid_->xMin : grid_->yMin;
    const double high = ofX ? grid_->xMax : grid_->yMax;
    const double otherLow = ofX ? grid_->yMin : grid_->xMin;
    const double otherHigh = ofX ? grid_->yMax : grid_->xMax;
    double ends[2][2] = {{low, ray.gradient * low + ray.intercept},
                         {high, ray.gradient * high + ray.intercept}};
    for (auto& end : ends) {
        if (!ClampAlong(end[1], end[0], otherLow, otherHigh, ray.gradient, ray.intercept) ||
            !std::isfinite(end[0]) || !std::isfinite(end[1])) {
            return false;
        }
    }
    from = ofX ? mvpoint(ends[0][0], ends[0][1], 0.0) : mvpoint(ends[0][1], ends[0][0], 0.0);
    to = ofX ? mvpoint(ends[1][0], ends[1][1], 0.0) : mvpoint(ends[1][1], ends[1][0], 0.0);
    return true;
}

// Helpers

bool mvenlargementtransformationobject::AcceptsSecondParent(const mvaxisobject& parent) const {
    return dynamic_cast<const mvcursor*>(&parent) != nullptr;
}

// Persistence
//
// Record, version 4:
//   the image's base part (word32 2, the shape record with the source, the
//     centre and the vertices as parents)
//   the constants (embedded mvconstantlist), k (embedded
//     mvevaluatedparameter), double step
//   double gradient and intercept of the first ray, then of the second
//     (their forms are not stored: the next recalculation gives them)
//   word32 show construction lines
//   the "Adjust Factor" window: word32 present, then its record
// Older versions: 1 has k as a bare double and no constants; 2 k embedded;
// 3 adds the constants.

void mvenlargementtransformationobject::Streamer::Write(opstream& os) const {
    const mvenlargementtransformationobject& enlargement = *GetObject();
    WriteImageBase(enlargement, os);
    enlargement.factor_.WriteValue(os);
    for (const mvray& ray : enlargement.rays_) {
        os.writeDouble(ray.gradient);
        os.writeDouble(ray.intercept);
    }
    os.writeWord32(static_cast<uint32_t>(enlargement.showLines_));
    enlargement.factor_.WriteWindow(os);
}

int mvenlargementtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvenlargementtransformationobject& enlargement = *GetObject();
    if (ReadImageBase(enlargement, is) != PS_OK) {
        return is.result();
    }
    enlargement.factor_.ReadValue(is, classVersion);
    for (mvray& ray : enlargement.rays_) {
        ray.gradient = is.readDouble();
        ray.intercept = is.readDouble();
        ray.form = mvray::FORM_Y_OF_X;
    }
    enlargement.showLines_ = static_cast<int32_t>(is.readWord32());
    enlargement.factor_.ReadWindow(is, classVersion, enlargement);
    return is.result();
}

REGISTER_STREAMABLE(mvenlargementtransformationobject);
REGISTER_OBJECT_TYPE(mvenlargementtransformationobject, mvenlargementtransformationobject::TypeId);
