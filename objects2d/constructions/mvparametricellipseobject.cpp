/*
 * Derives an ellipse's centre, semi-axes and turn from its two foci and the sum of radii, then
 * samples the chosen arc for drawing. Recalculate computes the geometry and drops the samples;
 * Prepare or Draw rebuilds them through BuildSamples when the list is empty. PointAt is the one
 * place that holds the curve's formula, and drawing, hit testing and evaluation go through it.
 * Angles are kept in radians, and AngleFactor converts where a value is in the page's unit.
 * Drawing, hit testing and sampling do nothing while valid_ is 0.
 */
#include "objects2d/constructions/mvparametricellipseobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvevaluator.h"
#include "objects2d/constructions/mvadjustableparameter.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mvpolylineruns.h"

namespace {

// Bits of the flags argument of GetPointParameter: the first switches the snap to its theta mode,
// the second says that the caller supplies the parameter.
constexpr int SnapFirst = 0x1;
constexpr int ParameterGiven = 0x2;
// The samples' spacing: one degree.
constexpr double SampleStep = mvangles::DegreesToRadians;

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// A sample counts as hidden when either coordinate's code is negative or 1. BuildSamples sets both
// codes to 1 for samples it hides off the page.
bool Hidden(const mvvalidatedparametricvalues& sample) {
    return sample.firstCode < 0 || sample.firstCode == 1 || sample.secondCode < 0 || sample.secondCode == 1;
}

} // namespace

// Construction

mvparametricellipseobject::mvparametricellipseobject() {
    curveKind_ = CURVE_PARAMETRIC;
}

mvparametricellipseobject::mvparametricellipseobject(StreamableInit) : mvaxisobject(streamableInit) {
    curveKind_ = CURVE_PARAMETRIC;
}

mvparametricellipseobject::~mvparametricellipseobject() = default;

// Overridden operations

mvstring mvparametricellipseobject::GetName() const {
    return Text(NameStringId);
}

// "Sum of Radii = s" at the page's precision; empty without a page.
mvstring mvparametricellipseobject::GetDescription() const {
    if (grid_ == nullptr) {
        return mvstring();
    }
    return Text(SumStringId) + mvstring(u" = ") +
           mvstring(grid_->ZeroIfNegligible(sum_.GetValue(), mvgrid::KIND_X), grid_->precision);
}

void mvparametricellipseobject::Recalculate() {
    // With a focus missing, the last geometry, valid_ and the samples stay as they were.
    if (focus1_ == nullptr || focus2_ == nullptr) {
        return;
    }
    const double x1 = focus1_->GetX();
    const double y1 = focus1_->GetY();
    const double x2 = focus2_->GetX();
    const double y2 = focus2_->GetY();
    // The sum must be renewed before a_ is taken from it below. If the third point is missing, the
    // last sum stays in force, so the ellipse keeps its size and still follows its foci.
    if (constructionVariant_ == SUM_TO_POINT && through_ != nullptr) {
        const double px = through_->GetX();
        const double py = through_->GetY();
        sum_.SetValue(Distance(px, py, x1, y1) + Distance(px, py, x2, y2));
    }
    cx_ = (x1 + x2) / 2;
    cy_ = (y1 + y2) / 2;
    // The turn is the direction from the first focus to the second, brought from atan2's range
    // into 0 to one full turn: foci one straight above the other, taken downwards, give -π/2,
    // stored as 3π/2.
    phi_ = std::atan2(y2 - y1, x2 - x1);
    if (phi_ < 0) {
        phi_ += mvangles::FullTurn;
    }
    const double halfFocal = Distance(x1, y1, x2, y2) / 2;
    a_ = sum_.GetValue() / 2;
    // B² = A² - c², with c half the distance between the foci. Foci at (-3, 0) and (3, 0) with sum
    // 10 give A = 5, c = 3 and B = 4. With sum 4 the square is 4 - 9 = -5, so there is no ellipse.
    // A square of exactly 0 still counts as valid and gives the flat ellipse along the line
    // between the foci.
    const double square = a_ * a_ - halfFocal * halfFocal;
    valid_ = square >= 0 ? 1 : 0;
    if (valid_ != 0) {
        b_ = std::sqrt(square);
    }
    // The samples belong to the old geometry; an empty list is the sign for Prepare and Draw to
    // build new ones.
    samples_.clear();
}

int mvparametricellipseobject::Edit(TWindow* parent, mvstring&) {
    // In variant 1 the sum comes from the third point, so there is nothing to type and the call
    // reports a cancel.
    if (constructionVariant_ != SUM_TYPED) {
        return IDCANCEL;
    }
    // The dialog edits a copy of the text, so a cancel leaves sum_ untouched.
    mvequationstring text(sum_.text);
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(Text(EnterSumStringId).GetText());
    dialog.SetLabels(Text(SumStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        flags_ |= FLAG_ANIMATABLE;
        SetSumText(text);
    }
    return result;
}

int mvparametricellipseobject::Prepare(int flags) {
    if (samples_.empty()) {
        BuildSamples();
    }
    return mvaxisobject::Prepare(flags);
}

int mvparametricellipseobject::Invalidate(int flags) {
    // Samples hold pixel positions and are hidden by the page's limits, so they cannot outlive a
    // change of the page.
    samples_.clear();
    return mvaxisobject::Invalidate(flags);
}

// Each run of shown samples is one polyline.
void mvparametricellipseobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr || valid_ == 0) {
        return;
    }
    if (samples_.empty()) {
        BuildSamples();
    }
    // Starts with one empty run so that runs.back() is valid for the first sample. Each hidden
    // sample opens a new run, which breaks the line there; several hidden in a row leave empty
    // runs in the list.
    mvpolylineruns runs(1);
    for (const mvvalidatedparametricvalues& sample : samples_) {
        if (Hidden(sample)) {
            runs.emplace_back();
        } else {
            runs.back().emplace_back(sample.screenX, sample.screenY);
        }
    }
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    DrawPolylineRuns(*dc, runs, drawOptions_, colour, true);
}

int mvparametricellipseobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || valid_ == 0) {
        return 0;
    }
    // HitsClosedCurve gets PointAt itself, in radians, and not samples_, so the start angle, the
    // sweep and hidden samples play no part in the test.
    return mvcircleobject::HitsClosedCurve(
               *grid_, [this](double t, double* x, double* y) { PointAt(t, x, y); }, *point)
               ? 1
               : 0;
}

int mvparametricellipseobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    double t = 0.0;
    // The parameter bit is cleared because t is only a local 0 here; left set, it would pin each
    // point to t = 0 instead of the nearest place on the curve.
    return GetPointParameter(snap, x, y, &t, flags & ~ParameterGiven);
}

// The nearest of the samples spaced by the snap's angle step; a given
// parameter is held to one turn.
int mvparametricellipseobject::GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter,
                                                 int flags) {
    if (snap == nullptr) {
        return NoSnap;
    }
    if ((flags & SnapFirst) != 0) {
        snap->SetSnapMode(mvgridsnap::SNAP_THETA);
    }
    const double full = FullTurn();
    // The parameter is in the page's unit, so it is held to 0..360 on a page in degrees and to
    // 0..2π otherwise: 400 degrees becomes 360. The incoming x and y are overwritten with the
    // curve's point there.
    if ((flags & ParameterGiven) != 0) {
        *parameter = std::clamp(*parameter, 0.0, full);
        const int first = EvaluateXAt(x, *parameter);
        const int second = EvaluateYAt(y, *parameter);
        return first < 0 ? first : second;
    }
    // A step that is negative or not a number becomes 0 before it is used for the range and the
    // spacing.
    const double step = snap->thetaStep > 0.0 ? snap->thetaStep : 0.0;
    mvcircleobject::NearestSample(*this, 0.0, full + step, step, x, y, parameter);
    return 0;
}

void mvparametricellipseobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // A constant the sum's text does not use cannot change the ellipse, so nothing is recomputed
    // or redrawn.
    if (constants_.Find(name) == nullptr) {
        return;
    }
    // The sum has to be evaluated first, since Recalculate derives the axes from its value.
    sum_.EvaluateIfTextual();
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvparametricellipseobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

// Takes t in the page's unit and converts it for PointAt, which works in radians: on a page in
// degrees, t = 90 becomes π/2. PointAt yields both coordinates at once, so the other goes into a
// local. The result is always 0, even while valid_ is 0.
int mvparametricellipseobject::EvaluateXAt(double* out, double t) {
    double y = 0.0;
    PointAt(t * AngleFactor(), out, &y);
    return 0;
}

int mvparametricellipseobject::EvaluateYAt(double* out, double t) {
    double x = 0.0;
    PointAt(t * AngleFactor(), &x, out);
    return 0;
}

int mvparametricellipseobject::EditAnimation(TWindow* window, mvstring&) {
    if (grid_ == nullptr || constructionVariant_ != SUM_TYPED) {
        return 0;
    }
    // The transfer is filled before the window is made or shown, because MakeWindow hands the
    // window its address. The grid test above also covers FillTransfer, which uses grid_ without a
    // test of its own.
    FillTransfer();
    if (window_.Ensure([this] { return MakeWindow(); }) == nullptr) {
        return 0;
    }
    return window_.Show(window);
}

// The sum takes the window's value text; the current parameter's step the
// step text (in the page's angle unit for an angle).
void mvparametricellipseobject::ApplyAnimationTexts() {
    // Without a window the index falls back to 0, the sum.
    const int index = window_.Get() != nullptr ? window_.Get()->GetCurrentIndex() : 0;
    double* step = nullptr;
    mvevaluatedparameter* parameter = Parameter(index, &step);
    if (parameter == nullptr) {
        return;
    }
    // The value text is taken for the sum alone, and an empty one keeps the present sum. For the
    // start and sweep angles only the step text counts.
    if (parameter == &sum_ && !transfer_.valueText.IsEmpty()) {
        sum_.SetText(transfer_.valueText);
    }
    double typed = 0.0;
    // A text that does not evaluate leaves the step as it was. Steps of angles are stored in
    // radians: 5 typed on a page in degrees becomes about 0.0873.
    if (EvaluateTypedNumber(transfer_.stepText, typed)) {
        *step = parameter == &sum_ ? typed : typed * AngleFactor();
    }
}

void mvparametricellipseobject::AdjustStep(TWindow* window, int action, double value, int index) {
    double* step = nullptr;
    mvevaluatedparameter* parameter = Parameter(index, &step);
    if (parameter == nullptr) {
        return;
    }
    // The change runs inside ChangeOnPage. When StepParameterValue returns false, the window's
    // texts are applied instead of a step; either way negligible values of all three parameters
    // are then zeroed.
    ChangeOnPage(*this, window, true, [&] {
        if (!StepParameterValue(*parameter, *step, action, value)) {
            ApplyAnimationTexts();
        }
        ZeroNegligibleValues(grid_, {&sum_, &start_, &sweep_});
    });
    // Invalidate drops the samples and Prepare builds them again at once with the new sum, start
    // or sweep.
    Invalidate(1);
    Prepare(1);
}

double mvparametricellipseobject::GetValue(int index) {
    double* step = nullptr;
    const mvevaluatedparameter* parameter = Parameter(index, &step);
    return parameter != nullptr ? parameter->GetValue() : 0.0;
}

// The alternative value of a parameter is its step, in radians for the two angles; an unknown
// index gives 0.
double mvparametricellipseobject::GetAltValue(int index) {
    double* step = nullptr;
    return Parameter(index, &step) != nullptr ? *step : 0.0;
}

int mvparametricellipseobject::GetParameterFlags(int index) {
    return index == PARAMETER_START || index == PARAMETER_SWEEP ? PARAMETER_ANGLE : 0;
}

void mvparametricellipseobject::SetParent(mvaxisobject* parent, int index) {
    // An object that is no point becomes null, which empties the slot it is given for.
    auto* point = dynamic_cast<mvcursor*>(parent);
    if (index == 0) {
        focus1_ = point;
    } else if (index == 1) {
        focus2_ = point;
    } else if (index == 2) {
        through_ = point;
    }
}

void mvparametricellipseobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    // The same point may serve as a focus and as the third point, so all three slots are checked
    // whatever the index.
    for (mvcursor** slot : {&focus1_, &focus2_, &through_}) {
        if (*slot == parent) {
            *slot = nullptr;
        }
    }
}

mvaxisobject* mvparametricellipseobject::GetParent(int index) const {
    switch (index) {
    case 0:
        return focus1_;
    case 1:
        return focus2_;
    case 2:
        return through_;
    default:
        return nullptr;
    }
}

mvstring mvparametricellipseobject::GetDetailsText(int) {
    return GetName() + mvstring(u": ");
}

// New operations

int mvparametricellipseobject::SetSumText(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    if (constants_.UpdateFromText(typed.GetInternalForm(), mvstring(), true) !=
        mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.MoveTo(0);
    }
    sum_.evaluator.SetConstantList(&constants_);
    const int result = sum_.SetText(text);
    Recalculate();
    return result;
}

// The arc does not affect the centre or the axes, so dropping the samples is enough and no
// Recalculate is needed.
void mvparametricellipseobject::SetArc(double start, double sweep) {
    start_.SetValue(start);
    sweep_.SetValue(sweep);
    samples_.clear();
}

// Helpers

void mvparametricellipseobject::PointAt(double t, double* x, double* y) const {
    const double c = std::cos(t);
    const double s = std::sin(t);
    *x = cx_ + a_ * c * std::cos(phi_) - b_ * s * std::sin(phi_);
    *y = cy_ + a_ * c * std::sin(phi_) + b_ * s * std::cos(phi_);
}

// A sample off the page is hidden when the piece before it was off or
// hidden too and the next sample is off as well, so pieces that cross the
// page's border keep their ends. A sweep beyond a full turn draws the turn.
void mvparametricellipseobject::BuildSamples() {
    samples_.clear();
    if (grid_ == nullptr || valid_ == 0) {
        return;
    }
    const mvgrid& grid = *grid_;
    const double s = start_.GetValue();
    const double sweep = std::min(sweep_.GetValue(), mvangles::FullTurn);
    // Written as !(sweep >= 0.0) so that a sweep that is not a number, which std::min passes
    // through, is refused along with negative ones. An infinite sweep has already been cut to a
    // full turn.
    if (!std::isfinite(s) || !(sweep >= 0.0)) {
        return;
    }
    const double e = s + sweep;
    // An upper estimate for the loop, whose break decides the real end. For a sweep of 90.5° it
    // gives 93, while the loop stops after 92 samples: 0° to 90° in whole degrees from the start,
    // then the last one, 91°, pulled back to 90.5°.
    const auto count = static_cast<size_t>((e - s + SampleStep) / SampleStep + 1 + 0.5);
    samples_.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const double t = s + static_cast<double>(k) * SampleStep;
        if (!(t < e + SampleStep)) {
            break;
        }
        mvvalidatedparametricvalues sample;
        // Holding t to e puts the last sample exactly on the arc's end. The stored t is in the
        // page's unit, while PointAt gets radians.
        sample.t = std::min(t, e) / AngleFactor();
        PointAt(std::min(t, e), &sample.first, &sample.second);
        sample.screenX = grid.WorldToPixelX(sample.first);
        sample.screenY = grid.WorldToPixelY(sample.second);
        samples_.push_back(sample);
    }
    const auto outside = [&grid](const mvvalidatedparametricvalues& sample) {
        return sample.first < grid.xMin || sample.first > grid.xMax || sample.second < grid.yMin ||
               sample.second > grid.yMax;
    };
    // Before the first sample and after the last one everything counts as off the page, so an
    // arc's outer ends can be hidden. With samples on, off, off, off, on, only the middle one is
    // hidden: its neighbours carry the pieces that cross the border.
    bool previousOff = true;
    for (size_t k = 0; k < samples_.size(); ++k) {
        mvvalidatedparametricvalues& sample = samples_[k];
        const bool off = outside(sample);
        const bool nextOff = k + 1 == samples_.size() || outside(samples_[k + 1]);
        if (off && previousOff && nextOff) {
            sample.firstCode = sample.secondCode = 1;
        }
        previousOff = off;
    }
}

// Maps a window index to its parameter and points step at the matching field, so that callers can
// change both in place. For an unknown index it returns null and leaves step alone, so the result
// must be tested before step is used.
mvevaluatedparameter* mvparametricellipseobject::Parameter(int index, double** step) {
    switch (index) {
    case PARAMETER_SUM:
        *step = &sumStep_;
        return &sum_;
    case PARAMETER_START:
        *step = &startStep_;
        return &start_;
    case PARAMETER_SWEEP:
        *step = &sweepStep_;
        return &sweep_;
    default:
        return nullptr;
    }
}

// Radians per unit of the page's angles: π/180 in degrees, otherwise 1, also without a page.
// Multiply to get radians, divide to get the page's unit.
double mvparametricellipseobject::AngleFactor() const {
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? mvangles::DegreesToRadians : 1.0;
}

double mvparametricellipseobject::FullTurn() const {
    return grid_ != nullptr && grid_->angleUnit == mvgrid::DEGREES ? 360.0 : mvangles::FullTurn;
}

mvmultiparameteranimationdialog* mvparametricellipseobject::MakeWindow() {
    auto* window = new mvmultiparameteranimationdialog(this, nullptr, &transfer_);
    // Without a page, as may happen while reading a record, the window is set up for radians.
    window->SetParameters(PARAMETER_COUNT, grid_ != nullptr ? grid_->angleUnit : mvgrid::RADIANS);
    return window;
}

void mvparametricellipseobject::FillTransfer() {
    // The names are added in the order of the PARAMETER_ indices, which Parameter uses to find the
    // value. The sum comes first and is added with true, and the value and step texts below are
    // the sum's as well.
    transfer_.letters.Clear();
    transfer_.letters.AddString(Text(SumStringId).GetText(), true);
    transfer_.letters.AddString(Text(StartAngleStringId).GetText());
    transfer_.letters.AddString(Text(SweepAngleStringId).GetText());
    transfer_.valueText = mvequationstring(sum_.text);
    mvstring step;
    grid_->FormatCoordinate(step, sumStep_, mvgrid::KIND_POLAR_ANGLE);
    transfer_.stepText = mvequationstring(step);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   word32 4 and the mvaxisobject part (the variant and the parents)
//   the constants (embedded mvconstantlist)
//   A, B, a spare 0, cx, cy, φ: IEEE doubles
//   sum, start angle, sweep angle: each an embedded mvevaluatedparameter
//     followed by its step as a double
//   word32 valid flag
//   the "Adjust Parameter" window as its slot stores it

void mvparametricellipseobject::Streamer::Write(opstream& os) const {
    const mvparametricellipseobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    WriteEmbeddedObject(os, object.constants_);
    // These six values carry no tags, so Write and Read must list them in the same order. The
    // samples are not written; they are built again from the geometry.
    for (double value : {object.a_, object.b_, object.spare_, object.cx_, object.cy_, object.phi_}) {
        os.writeDouble(value);
    }
    WriteEmbeddedObject(os, object.sum_);
    os.writeDouble(object.sumStep_);
    WriteEmbeddedObject(os, object.start_);
    os.writeDouble(object.startStep_);
    WriteEmbeddedObject(os, object.sweep_);
    os.writeDouble(object.sweepStep_);
    os.writeWord32(static_cast<uint32_t>(object.valid_));
    object.window_.Write(os);
}

int mvparametricellipseobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvparametricellipseobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, object.constants_);
    for (double* value : {&object.a_, &object.b_, &object.spare_, &object.cx_, &object.cy_, &object.phi_}) {
        *value = is.readDouble();
    }
    // The constants are already read at this point, and the evaluator must know their list before
    // the sum that may use them is read.
    object.sum_.evaluator.SetConstantList(&object.constants_);
    ReadEmbeddedObject(is, object.sum_);
    object.sumStep_ = is.readDouble();
    ReadEmbeddedObject(is, object.start_);
    object.startStep_ = is.readDouble();
    ReadEmbeddedObject(is, object.sweep_);
    object.sweepStep_ = is.readDouble();
    // Whatever non-zero word is stored becomes 1, the value the state flag reports for an existing
    // ellipse.
    object.valid_ = is.readWord32() != 0 ? 1 : 0;
    // A failed stream ends here, before a window could be made from a broken record.
    if (!is.good()) {
        return is.result();
    }
    object.window_.Read(is, [&object] { return object.MakeWindow(); });
    return is.result();
}

REGISTER_STREAMABLE(mvparametricellipseobject);
REGISTER_OBJECT_TYPE(mvparametricellipseobject, mvparametricellipseobject::TypeId);
