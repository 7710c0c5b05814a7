// The area's model, its computation, its details text and its record.
// Drawing and hit testing are in mvareaobjectdraw.cpp; the dialogs and the
// divisions stepping in mvareaobjectedit.cpp.
#include "objects2d/calculus/mvareaobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "curves2d/mvpolarexpression.h"
#include "objects2d/calculus/mvareaanimationdialog.h"
#include "objects2d/calculus/mvareasampling.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int DetailsNoName = 0x2;

double Square(double value) {
    return std::pow(value, 2.0);
}

// The sums of one pass over the strips: the integral and the two moments.
struct mvstripsums {
    double sum = 0.0;
    double alongVariable = 0.0;
    double ofSquares = 0.0;
};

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
    if (grid_ == nullptr || first_ == nullptr) {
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
    switch (index) {
    case 0:
        first_ = parent;
        break;
    case 1:
        second_ = parent;
        break;
    case 2:
        startPoint_ = dynamic_cast<mvcursor*>(parent);
        break;
    case 3:
        endPoint_ = dynamic_cast<mvcursor*>(parent);
        break;
    default:
        break;
    }
}

void mvareaobject::RemoveParent(mvaxisobject* parent, int index) {
    if (parent != nullptr && GetParent(index) == parent) {
        SetParent(nullptr, index);
    }
}

mvaxisobject* mvareaobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return first_;
    case 1:
        return second_;
    case 2:
        return startPoint_;
    case 3:
        return endPoint_;
    default:
        return nullptr;
    }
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
    const mvstring tab(u"\t");
    const mvstring mean = mvstring::LoadLanguageText(MeanStringId) + mvstring(u": ");
    if (valid_ != 0) {
        details += mvstring(grid_->ZeroIfNegligible(area_, mvgrid::KIND_X), grid_->precision) + tab;
        if (showCentroid_ != 0 && area_ != 0.0) {
            details += mean + mvstring(centroid_.x, grid_->precision) +
                       GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ") +
                       mvstring(centroid_.y, grid_->precision) + tab;
        }
    } else {
        const mvstring invalid = mvstring::LoadLanguageText(InvalidStringId);
        details += invalid + tab;
        if (showCentroid_ != 0) {
            details += mean + invalid + tab;
        }
    }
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
    if (!ValueAt(first_, t, f)) {
        return false;
    }
    if (second_ == nullptr) {
        g = lower;
        return true;
    }
    return ValueAt(second_, t, g);
}

bool mvareaobject::PolarSampleAt(double theta, double& r, double& x, double& y) const {
    return first_->EvaluateRadiusAt(&r, theta) >= 0 && first_->EvaluateXAt(&x, theta) >= 0 &&
           first_->EvaluateYAt(&y, theta) >= 0;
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
    const double one = LimitCoordinate(*startPoint_);
    const double other = LimitCoordinate(*endPoint_);
    a = std::min(one, other);
    b = std::max(one, other);
}

int32_t mvareaobject::StripSampleCount() const {
    return method_ == METHOD_SIMPSON ? 2 * divisions_ : divisions_;
}

double mvareaobject::StripStep() const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    const double step = (b - a) / divisions_;
    return method_ == METHOD_SIMPSON ? step / 2 : step;
}

double mvareaobject::FanStep() const {
    double a = 0.0;
    double b = 0.0;
    GetLimits(a, b);
    return (b - a) / divisions_;
}

bool mvareaobject::HasPolarCurve() const {
    return first_ != nullptr && first_->GetTypeId() == mvpolarexpression::TypeId;
}

// The sums of the four methods in one pass (see the class comment for the
// sampling). Rectangle rules take the left or right end of each strip, the
// trapezium rule each pair of neighbours, Simpson's rule each panel of
// three half-step samples; the centroid's moments are those of rectangles,
// or of the trapezia on the (half-)steps for the other two rules.
void mvareaobject::RecalculateStrips() {
    const int32_t n = divisions_;
    const double step = StripStep();
    const bool centroid = showCentroid_ != 0;
    const int32_t method = method_;
    mvstripsums sums;
    double fp = 0.0;
    double gp = 0.0;
    double dp = 0.0;
    double dpp = 0.0;
    const bool complete = ForEachStripSample(0.0, [&](int32_t i, double t, double f, double g) {
        const double d = f - g;
        switch (method) {
        case METHOD_RECTANGLE_LOWER:
        case METHOD_RECTANGLE_UPPER: {
            const bool lower = method == METHOD_RECTANGLE_LOWER;
            if (lower ? i < n : i >= 1) {
                sums.sum += d;
                if (centroid) {
                    sums.alongVariable += d * (lower ? 2 * t + step : 2 * t - step);
                    sums.ofSquares += Square(f) - Square(g);
                }
            }
            break;
        }
        default:
            if (i >= 1) {
                if (method == METHOD_TRAPEZIUM) {
                    sums.sum += d + dp;
                } else if (i % 2 == 0) {
                    sums.sum += dpp + 4 * dp + d;
                }
                if (centroid) {
                    const double tp = t - step;
                    sums.alongVariable += (fp - gp) * (t + 2 * tp) + d * (2 * t + tp);
                    sums.ofSquares += (Square(fp) + fp * f + Square(f)) - (Square(gp) + gp * g + Square(g));
                }
            }
            break;
        }
        fp = f;
        gp = g;
        dpp = dp;
        dp = d;
    });
    if (!complete) {
        valid_ = 0;
    }
    double area = 0.0;
    double factor = 0.0; // of the moments, before division by the area
    switch (method) {
    case METHOD_RECTANGLE_LOWER:
    case METHOD_RECTANGLE_UPPER:
        area = step * sums.sum;
        factor = step / 2;
        break;
    case METHOD_TRAPEZIUM:
        area = step / 2 * sums.sum;
        factor = step / 6;
        break;
    default:
        area = step / 3 * sums.sum;
        factor = step / 6;
        break;
    }
    if (centroid && area != 0.0) {
        const double k = factor / area;
        const double along = k * sums.alongVariable;
        const double across = k * sums.ofSquares;
        const bool alongX = constructionVariant_ == KIND_ALONG_X;
        centroid_.x = alongX ? along : across;
        centroid_.y = alongX ? across : along;
    }
    area_ = area;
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
// page recalculates the area after reading it. A divisions count outside
// 1..1000 (only a damaged file has one) is held to that range, as 0 would
// divide by zero and a huge count would take billions of samples.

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
    area.divisions_ = HeldDivisions(static_cast<int32_t>(is.readWord32()));
    area.area_ = is.readDouble();
    area.showCentroid_ = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, area.centroid_);
    return is.result();
}

REGISTER_STREAMABLE(mvareaobject);
REGISTER_OBJECT_TYPE(mvareaobject, mvareaobject::TypeId);
