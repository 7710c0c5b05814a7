// The 3D area's model: its bounds and limits, its computation, its details
// text, its dialogs and divisions, and its record. The strips, outlines
// and centroid cube are in mv3dareaobjectdraw.cpp.
#include "objects3d/lines/mv3dareaobject.h"

#include <algorithm>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "expressions/mvapplicationlink.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects2d/calculus/mvstripintegral.h"
#include "objects3d/lines/mv3dareaanimationdialog.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dsolid.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int DetailsNoName = 0x2;
constexpr int NoValue = -99;
constexpr int32_t OtherCurveKind = 6;
constexpr int32_t RuleCount = 4;

} // namespace

// Construction

mv3dareaobject::mv3dareaobject() {
    curveKind_ = OtherCurveKind;
    flags_ |= FLAG_FILLED | FLAG_ANIMATABLE | FLAG_NO_POINTS;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
}

mv3dareaobject::mv3dareaobject(StreamableInit) : mv3daxisobject(streamableInit) {
    curveKind_ = OtherCurveKind;
    flags_ |= FLAG_FILLED | FLAG_ANIMATABLE | FLAG_NO_POINTS;
}

mv3dareaobject::~mv3dareaobject() {
    window_.Reset();
    Refresh();
}

// Overridden operations

mvstring mv3dareaobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The rule's sums over the samples a + i·step (mvstripintegral); a sample
// where a bound is undefined clears the valid flag and adds nothing. The
// second bound is 0 where there is none.
void mv3dareaobject::Recalculate() {
    if (grid3d_ == nullptr || parents_.first == nullptr) {
        return;
    }
    valid_ = 1;
    if (!IsDirection()) {
        return;
    }
    double a = from_;
    double b = to_;
    GetLimits(&a, &b);
    const double step = mvstripintegral::SampleStep(rule_, divisions_, a, b);
    const int32_t count = mvstripintegral::SampleCount(rule_, divisions_);
    const bool centroid = showCentroid_ != 0;
    mvstripintegral sums(rule_, divisions_, step, centroid);
    for (int32_t i = 0; i <= count; ++i) {
        const double t = a + i * step;
        double f = 0.0;
        double g = 0.0;
        const bool firstOk = EvaluateFirstBound(&f, t) == 0;
        const bool secondOk = EvaluateSecondBound(&g, t, false) == 0;
        if (firstOk && secondOk) {
            sums.Add(i, t, f, g);
        } else {
            valid_ = 0;
        }
    }
    value_ = sums.Area();
    double along = 0.0;
    double across = 0.0;
    if (sums.Centroid(along, across)) {
        const bool alongX = constructionVariant_ == ALONG_X;
        centroid_.x = alongX ? along : across;
        centroid_.y = alongX ? across : along;
    }
}

// The limits shown are the points' while both are there (their boxes are
// then disabled, and OK stores what they show).
int mv3dareaobject::Edit(TWindow* parent, mvstring&) {
    mvareaobjectdialog::mvtransfer transfer;
    double a = from_;
    double b = to_;
    GetLimits(&a, &b);
    const bool shown = IsDirection();
    transfer.Fill(rule_, shown ? &a : nullptr, shown ? &b : nullptr, divisions_, showCentroid_ != 0);
    mvareaobjectdialog dialog(parent, &transfer);
    dialog.flags = HasLimitPoints() ? mvareaobjectdialog::HAS_LIMIT_POINTS : 0;
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    bool centroid = false;
    transfer.Take(rule_, from_, to_, divisions_, centroid);
    SetShowCentroid(centroid);
    return result;
}

void mv3dareaobject::SetParent(mvaxisobject* parent, int index) {
    parents_.Set(parent, index);
}

void mv3dareaobject::RemoveParent(mvaxisobject* parent, int index) {
    parents_.Remove(parent, index);
}

mvaxisobject* mv3dareaobject::GetParent(int index) const {
    return parents_.Get(index);
}

mvstring mv3dareaobject::GetDetailsText(int flags) {
    if (grid3d_ == nullptr) {
        return mvstring();
    }
    mvstring details;
    if ((flags & DetailsNoName) == 0) {
        details = GetName() + mvstring(u": ");
    }
    details += mvstripintegral::DetailsText(grid3d_->CleanValue(value_, mvdirectx3dgrid::KIND_X), valid_ != 0,
                                            showCentroid_ != 0, centroid_, grid3d_->precision);
    return details + mv3daxisobject::GetDetailsText(flags);
}

int mv3dareaobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    divisionsText_ = mvequationstring(mvstring(static_cast<int>(divisions_)));
    mv3dareaanimationdialog* window = window_.Ensure(
        [&] { return new (std::nothrow) mv3dareaanimationdialog(this, parent, &divisionsText_); });
    if (window == nullptr) {
        return 0;
    }
    return window_.Show(parent);
}

// New operations

int mv3dareaobject::EvaluateFirstBound(double* out, double t) const {
    return parents_.first != nullptr ? parents_.first->EvaluateAt(out, t, 0.0) : NoValue;
}

int mv3dareaobject::EvaluateSecondBound(double* out, double t, bool axisFallback) const {
    if (parents_.second != nullptr) {
        return parents_.second->EvaluateAt(out, t, 0.0);
    }
    if (!axisFallback) {
        *out = 0.0;
        return 0;
    }
    if (grid3d_ == nullptr) {
        return NoValue;
    }
    if (constructionVariant_ == ALONG_X) {
        *out = grid3d_->yOrigin;
    } else if (constructionVariant_ == ALONG_Y) {
        *out = grid3d_->xOrigin;
    }
    return 0;
}

void mv3dareaobject::GetLimits(double* from, double* to) const {
    if (!IsDirection()) {
        return;
    }
    if (!HasLimitPoints()) {
        *from = from_;
        *to = to_;
        return;
    }
    const double one = LimitCoordinate(*parents_.start);
    const double other = LimitCoordinate(*parents_.end);
    *from = std::min(one, other);
    *to = std::max(one, other);
}

void mv3dareaobject::AdjustDivisions(IDirect3DDevice9* device, int operation, int value) {
    if (grid3d_ == nullptr) {
        return;
    }
    switch (operation) {
    case DIVISIONS_UP:
        SetDivisions(divisions_ + 1);
        break;
    case DIVISIONS_DOWN:
        SetDivisions(divisions_ - 1);
        break;
    case DIVISIONS_SET:
        SetDivisions(value);
        break;
    default:
        break;
    }
    FollowChange(*this, device, true);
    if (mvapplicationlink* application = mvapplicationlink::Get()) {
        application->ShowStatusText(GetDetailsText(0), false);
    }
}

void mv3dareaobject::SetDivisions(int32_t divisions) {
    divisions_ = mvareaobject::HeldDivisions(divisions);
}

void mv3dareaobject::SetShowCentroid(bool show) {
    showCentroid_ = show ? 1 : 0;
    if (show) {
        flags_ &= ~FLAG_NO_POINTS;
    } else {
        flags_ |= FLAG_NO_POINTS;
    }
}

// Helpers

double mv3dareaobject::LimitCoordinate(mv3dcursor& point) const {
    return point.Coordinate(constructionVariant_ == ALONG_Y ? 1 : 0).GetValue();
}

// Persistence
//
// Record, version 1:
//   word32 1, the mv3daxisobject part (the direction as its construction
//     variant; the parents first bound, second bound, first and second
//     limit point, a missing one as a null reference)
//   word32 rule, double from, double to, word32 divisions
//   double value, word32 show centroid (0 or 1)
//   the centroid as an embedded mvpoint
// The valid flag, the device objects, the tool window and its text are
// not stored: the page recalculates the area after reading it. Divisions
// above 1000 (only a damaged file has them) fail the read, as they would
// take billions of samples; divisions below 1 are held to 1 (0 would
// divide by zero) and rules outside 0..3 read as Rectangle (-).

void mv3dareaobject::Streamer::Write(opstream& os) const {
    const mv3dareaobject& area = *GetObject();
    WriteBaseObject<mv3daxisobject>(&area, os);
    os.writeWord32(static_cast<uint32_t>(area.rule_));
    os.writeDouble(area.from_);
    os.writeDouble(area.to_);
    os.writeWord32(static_cast<uint32_t>(area.divisions_));
    os.writeDouble(area.value_);
    os.writeWord32(static_cast<uint32_t>(area.showCentroid_));
    WriteEmbeddedObject(os, area.centroid_);
}

int mv3dareaobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dareaobject& area = *GetObject();
    if (ReadBaseObject<mv3daxisobject>(&area, is) != PS_OK) {
        return is.result();
    }
    mv3dsolid::KeepHeldReadParents(is, area);
    const auto rule = static_cast<int32_t>(is.readWord32());
    const double from = is.readDouble();
    const double to = is.readDouble();
    const int32_t divisions = mvReadCountUpTo(is, mvareaobject::MostDivisions);
    const double value = is.readDouble();
    const uint32_t showCentroid = is.readWord32();
    if (ReadEmbeddedObject(is, area.centroid_) != PS_OK || !is.good()) {
        return is.result();
    }
    area.rule_ = rule >= 0 && rule < RuleCount ? rule : 0;
    area.SetLimits(from, to);
    area.SetDivisions(divisions);
    area.value_ = value;
    area.showCentroid_ = showCentroid != 0 ? 1 : 0;
    return is.result();
}

REGISTER_STREAMABLE(mv3dareaobject);
REGISTER_3D_OBJECT_TYPE(mv3dareaobject, mv3dareaobject::TypeId);
