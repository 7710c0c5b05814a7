// The area's model, its computation, its details text and its record.
// Drawing and hit testing are in mvareaobjectdraw.cpp; the dialogs and the
// divisions stepping in mvareaobjectedit.cpp.
#include "objects2d/calculus/mvareaobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvangles.h"
#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "curves2d/mvpolarexpression.h"
#include "objects2d/calculus/mvareaanimationdialog.h"
#include "objects2d/calculus/mvareasampling.h"
#include "objects2d/calculus/mvstripintegral.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int DetailsNoName = 0x2;

} // namespace

// Construction

mvareaobject::mvareaobject() {
    curveKind_ = CURVE_THETA;
    flags_ |= FLAG_ANIMATABLE | FLAG_NO_POINTS;
}

mvareaobject::mvareaobject(StreamableInit) : mvaxisobject(streamableInit) {
    curveKind_ = CURVE_THETA;
    flags_ |= FLAG_ANIMATABLE | FLAG_NO_POINTS;
}

mvareaobject::~mvareaobject() = default;

// Overridden operations

mvstring mvareaobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvareaobject::Recalculate() {
    if (grid_ == nullptr || parents_.first == nullptr) {
        return;
    }
    valid_ = 1;
    switch (constructionVariant_) {
    case KIND_ALONG_X:
    case KIND_ALONG_Y:
        RecalculateStrips();
        break;
    case KIND_POLAR:
        RecalculateFan();
        break;
    default:
        break;
    }
}

int mvareaobject::ConstrainPoint(mvgridsnap*, double* x, double* y, int) {
    if (showCentroid_ != 0) {
        *x = centroid_.x;
        *y = centroid_.y;
    }
    return 0;
}

void mvareaobject::SetParent(mvaxisobject* parent, int index) {
    parents_.Set(parent, index);
}

void mvareaobject::RemoveParent(mvaxisobject* parent, int index) {
    parents_.Remove(parent, index);
}

mvaxisobject* mvareaobject::GetParent(int index) const {
    return parents_.Get(index);
}

// The name, the area, the centroid when it is shown and the area is not 0
// (or "Invalid" for each), each line ending in a tab, then the base's.
mvstring mvareaobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring details;
    if ((flags & DetailsNoName) == 0) {
        details = GetName() + mvstring(u": ");
    }
    details += mvstripintegral::DetailsText(grid_->ZeroIfNegligible(area_, mvgrid::KIND_X), valid_ != 0,
                                            showCentroid_ != 0, centroid_, grid_->precision);
    return details + mvaxisobject::GetDetailsText(flags);
}

// New operations

void mvareaobject::SetShowCentroid(bool show) {
    showCentroid_ = show ? 1 : 0;
    if (show) {
        flags_ &= ~FLAG_NO_POINTS;
    } else {
        flags_ |= FLAG_NO_POINTS;
    }
}

int32_t mvareaobject::HeldDivisions(int32_t divisions) {
    return std::clamp(divisions, FewestDivisions, MostDivisions);
}

// Helpers

bool mvareaobject::ValueAt(mvaxisobject* curve, double t, double& value) {
    if (curve == nullptr) {
        value = 0.0;
        return true;
    }
    return curve->EvaluateY(&value, t) >= 0;
}

bool mvareaobject::SampleAt(double t, double lower, double& f, double& g) const {
    if (!ValueAt(parents_.first, t, f)) {
        return false;
    }
    if (parents_.second == nullptr) {
        g = lower;
        return true;
    }
    return ValueAt(parents_.second, t, g);
}

bool mvareaobject::PolarSampleAt(double theta, double& r, double& x, double& y) const {
    return parents_.first->EvaluateRadiusAt(&r, theta) >= 0 && parents_.first->EvaluateXAt(&x, theta) >= 0 &&
           parents_.first->EvaluateYAt(&y, theta) >= 0;
}

double mvareaobject::LimitCoordinate(const mvcursor& point) const {
    switch (constructionVariant_) {
    case KIND_ALONG_Y:
        return point.GetY();
    case KIND_POLAR:
        return point.GetTheta();
    default:
        return point.GetX();
    }
}

void mvareaobject::GetLimits(double& a, double& b) const {
    if (!HasLimitPoints()) {
        a = start_;
        b = end_;
        return;
    }
    const double one = LimitCoordinate(*parents_.start);
    const double other = LimitCoordinate(*parents_.end);
    a = std::min(one, other);
    b = std::max(one, other);
}

int32_t mvareaobject::StripSampleCount() const {
    return mvstripintegral::SampleCount(method_, divisions_);
}

double mvareaobject::StripStep() const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    return mvstripintegral::SampleStep(method_, divisions_, a, b);
}

double mvareaobject::FanStep() const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    return (b - a) / divisions_;
}

bool mvareaobject::HasPolarCurve() const {
    return parents_.first != nullptr && parents_.first->GetTypeId() == mvpolarexpression::TypeId;
}

// The four methods in one pass of the shared sampling (mvstripintegral).
void mvareaobject::RecalculateStrips() {
    mvstripintegral sums(method_, divisions_, StripStep(), showCentroid_ != 0);
    const bool complete =
        ForEachStripSample(0.0, [&sums](int32_t i, double t, double f, double g) { sums.Add(i, t, f, g); });
    if (!complete) {
        valid_ = 0;
    }
    double along = 0.0;
    double across = 0.0;
    if (sums.Centroid(along, across)) {
        const bool alongX = constructionVariant_ == KIND_ALONG_X;
        centroid_.x = alongX ? along : across;
        centroid_.y = alongX ? across : along;
    }
    area_ = sums.Area();
}

// The fan of triangles (pole, previous point, point): twice each one's area
// is sin(h)·r_p·r_i, and each one's centroid a third of its vertices' sum.
// sin and cos take radians whatever the page's unit.
void mvareaobject::RecalculateFan() {
    if (!HasPolarCurve()) {
        return;
    }
    const double toRadians = grid_->angleUnit == mvgrid::DEGREES ? mvangles::DegreesToRadians : 1.0;
    const double step = FanStep();
    const double sinStep = std::sin(step * toRadians);
    const bool centroid = showCentroid_ != 0;
    double doubled = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
    double rp = 0.0;
    const bool complete = ForEachFanSample([&](int32_t i, double theta, double r, double, double) {
        if (i >= 1) {
            const double triangle = sinStep * rp * r;
            doubled += triangle;
            if (centroid) {
                const double angle = theta * toRadians;
                const double previous = angle - step * toRadians;
                momentX += (r * std::cos(angle) + rp * std::cos(previous)) * triangle;
                momentY += (r * std::sin(angle) + rp * std::sin(previous)) * triangle;
            }
        }
        rp = r;
    });
    if (!complete) {
        valid_ = 0;
    }
    const double area = doubled / 2;
    if (centroid && area != 0.0) {
        centroid_.x = momentX / (6 * area);
        centroid_.y = momentY / (6 * area);
    }
    area_ = area;
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the area kind as its construction
//     variant; the four parents in index order, a missing one as a null
//     reference)
//   word32 method, double start, double end, word32 divisions
//   double area, word32 show centroid (0 or 1)
//   the centroid as an embedded mvpoint
// The valid flag, the divisions window and its text are not stored: the
// page recalculates the area after reading it. A divisions count above
// 1000 (only a damaged file has one) fails the read, as it would take
// billions of samples; one below 1 is held to 1, as 0 would divide by zero.

void mvareaobject::Streamer::Write(opstream& os) const {
    const mvareaobject& area = *GetObject();
    WriteBaseObject<mvaxisobject>(&area, os);
    os.writeWord32(static_cast<uint32_t>(area.method_));
    os.writeDouble(area.start_);
    os.writeDouble(area.end_);
    os.writeWord32(static_cast<uint32_t>(area.divisions_));
    os.writeDouble(area.area_);
    os.writeWord32(static_cast<uint32_t>(area.showCentroid_));
    WriteEmbeddedObject(os, area.centroid_);
}

int mvareaobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvareaobject& area = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&area, is) != PS_OK) {
        return is.result();
    }
    area.method_ = static_cast<int32_t>(is.readWord32());
    area.start_ = is.readDouble();
    area.end_ = is.readDouble();
    area.divisions_ = HeldDivisions(mvReadCountUpTo(is, MostDivisions));
    area.area_ = is.readDouble();
    area.showCentroid_ = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, area.centroid_);
    return is.result();
}

REGISTER_STREAMABLE(mvareaobject);
REGISTER_OBJECT_TYPE(mvareaobject, mvareaobject::TypeId);
