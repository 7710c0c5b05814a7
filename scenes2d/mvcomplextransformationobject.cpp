/*
 * Shows the image of another object's curve under a function of a complex variable. Recalculate
 * walks the source's parameter range, turns each parameter into a point z, maps it to w and keeps
 * the results as samples; drawing and hit testing read those samples and evaluate nothing. The
 * function is a preset or a typed expression, and the dialog and the stream reader both set it up,
 * with an evaluator built where no closed formula is coded. The evaluator's ready flag guards the
 * calculation, so after a change of function, constants, source or view the evaluator must be in
 * order before Recalculate runs.
 */
#include "scenes2d/mvcomplextransformationobject.h"

#include <cmath>

#include "core/mvangles.h"
#include "core/mvstreams.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvparametricellipseobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplextransformationobjectdialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvpolylineruns.h"

namespace {

using cx = std::complex<double>;

// Result codes below zero mean that there is no value; zero and above count as valid.
constexpr int NoValue = -1;

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

bool Finite(const cx& w) {
    return std::isfinite(w.real()) && std::isfinite(w.imag());
}

// The runs of consecutive valid samples, as logical points.
mvpolylineruns Runs(const mvgrid& grid, const std::vector<mvvalidatedmathscreenvalues>& samples) {
    mvpolylineruns runs(1);
    for (const mvvalidatedmathscreenvalues& sample : samples) {
        if (!sample.IsValid()) {
            if (!runs.back().empty()) {
                runs.emplace_back();
            }
            continue;
        }
        runs.back().emplace_back(grid.WorldToPixelX(sample.first), grid.WorldToPixelY(sample.second));
    }
    return runs;
}

} // namespace

// Construction

mvcomplextransformationobject::mvcomplextransformationobject() {
    // CreatePoint refuses a parent with this flag, so no number can be placed on the image curve.
    flags_ |= FLAG_NO_POINTS;
}

mvcomplextransformationobject::mvcomplextransformationobject(StreamableInit)
    : mvaxisobject(streamableInit), constants_(streamableInit), expression_() {
    flags_ |= FLAG_NO_POINTS;
}

mvcomplextransformationobject::~mvcomplextransformationobject() = default;

// Overridden operations

mvstring mvcomplextransformationobject::GetName() const {
    return Text(NameStringId);
}

void mvcomplextransformationobject::Recalculate() {
    if (grid_ == nullptr || source_ == nullptr) {
        return;
    }
    // Kept because Draw tests it: when the source has no valid state the old samples stay in
    // memory but are not drawn.
    sourceValid_ = source_->GetStateFlag() != 0 ? 1 : 0;
    if (sourceValid_ == 0 || evaluatorReady_ == 0) {
        return;
    }
    curveKind_ = source_->GetCurveKind();
    double from = 0.0;
    double to = 0.0;
    double step = 1.0;
    ParameterRange(from, to, step);
    // Written as a negation so that a step that is not a number is refused too. A step of zero,
    // from a view without width, would keep the loop below from advancing.
    if (!(step > 0.0) || !std::isfinite(from) || !std::isfinite(to) || to < from) {
        samples_.clear();
        return;
    }
    // From 0 to 1 in steps of 0.25 this gives 4 + 1 = 5 samples, both ends included. The limit of
    // 100000 is applied while the count is still a double, since converting a huge one to an
    // integer is undefined.
    const double steps = std::trunc((to - from) / step) + 1.0;
    // A view or arc of any size is sampled at most a few thousand times.
    const auto count = static_cast<size_t>(std::min(steps, 100000.0));
    samples_.assign(count, mvvalidatedmathscreenvalues());
    size_t taken = 0;
    // Adding the step repeatedly gathers rounding errors, so the loop may end a sample early or
    // want one more. The test on the count protects the vector, and the resize afterwards drops
    // unused entries.
    for (double t = from; t <= to && taken < count; t += step, ++taken) {
        mvvalidatedmathscreenvalues& sample = samples_[taken];
        cx z;
        int code = SourceAt(t, z);
        if (code >= 0) {
            const cx w = Map(z);
            if (Finite(w)) {
                sample.first = w.real();
                sample.second = w.imag();
                sample.screenX = grid_->WorldToPixelX(w.real());
                sample.screenY = grid_->WorldToPixelY(w.imag());
            } else {
                // An image at infinity (1/z at 0) is no point of the curve.
                code = NoValue;
            }
        }
        // Both coordinates share one code, so a sample is valid or invalid as a whole.
        sample.firstCode = code;
        sample.secondCode = code;
    }
    samples_.resize(taken);
}

// The dialog works on its own transfer, and the second copy, filled before it opens, restores the
// function, its constants and its evaluator on Cancel.
int mvcomplextransformationobject::Edit(TWindow* parent, mvstring&) {
    mvcomplextransformationtransfer transfer;
    FillTransfer(transfer);
    // What the dialog's refused OK may have applied is undone by Cancel.
    mvcomplextransformationtransfer previous;
    FillTransfer(previous);
    mvcomplextransformationobjectdialog dialog(this, parent, &transfer);
    const int result = dialog.Execute();
    if (result == IDOK) {
        ApplyDialogData(transfer);
        return IDOK;
    }
    ApplyDialogData(previous);
    return IDCANCEL;
}

void mvcomplextransformationobject::Draw(TDC* dc, int, int) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr || sourceValid_ == 0 ||
        evaluatorReady_ == 0 || samples_.empty()) {
        return;
    }
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    DrawPolylineRuns(*dc, Runs(*grid_, samples_), drawOptions_, colour, false);
}

int mvcomplextransformationobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || samples_.size() < 2) {
        return 0;
    }
    // Tests the segments between neighbouring samples. Both ends must be valid, so a gap in the
    // curve cannot be hit.
    for (size_t k = 0; k + 1 < samples_.size(); ++k) {
        const mvvalidatedmathscreenvalues& a = samples_[k];
        const mvvalidatedmathscreenvalues& b = samples_[k + 1];
        if (a.IsValid() && b.IsValid() && mvsampledcurve::HitsSegment(*grid_, *point, a, b)) {
            return 1;
        }
    }
    return 0;
}

void mvcomplextransformationobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // Changes of constants that the function does not use are ignored. For the others the order
    // matters: the evaluator takes the new value, the samples are made from it, and then the
    // dependents can read the new samples.
    if (constants_.Find(name) == nullptr) {
        return;
    }
    mvcomplexnumberobject::UpdateTranslatorConstant(evaluator_, constants_, name);
    Recalculate();
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    Invalidate(1);
    Prepare(1);
}

void mvcomplextransformationobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mvcomplextransformationobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // There is one source, at index 0; other indices are ignored. Recalculate does nothing
        // while it is null.
        source_ = parent;
    }
}

void mvcomplextransformationobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
    }
}

// The function: its preset's name, or "z => " and the typed expression.
mvstring mvcomplextransformationobject::GetDescription() const {
    if (mode_ == MODE_EXPRESSION) {
        return mvstring(u"z => ") + expression_;
    }
    // An index outside the presets, such as -1 for no choice in the list, gives an empty
    // description.
    return preset_ >= 0 && preset_ < PresetCount ? Text(FirstPresetStringId + preset_) : mvstring();
}

mvstring mvcomplextransformationobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u": ") + GetDescription() + mvaxisobject::GetDetailsText(flags);
}

// New operations

int mvcomplextransformationobject::BuildEvaluator(const mvstring& text) {
    return mvcomplexnumberobject::BuildTranslator(evaluator_, constants_, u"z", text);
}

// Most presets are computed directly. The Moebius preset leaves the switch and is evaluated like a
// typed expression, so both need a ready evaluator. As an example, the Joukowski preset takes z =
// 2 to 2.5 and z = i to 0, because 1/i is -i. An unknown preset gives 0.
cx mvcomplextransformationobject::Map(const cx& z) const {
    if (mode_ == MODE_PRESET) {
        switch (preset_) {
        case PRESET_CONJUGATE:
            return std::conj(z);
        case PRESET_SINE:
            return std::sin(z);
        case PRESET_COSINE:
            return std::cos(z);
        case PRESET_EXPONENTIAL:
            return std::exp(z);
        case PRESET_INVERSION:
            return 1.0 / z;
        case PRESET_JOUKOWSKI:
            return z + 1.0 / z;
        case PRESET_TWO_OVER_Z:
            return 2.0 / z;
        case PRESET_MOEBIUS:
            break;
        default:
            return {};
        }
    }
    try {
        return evaluator_.CalcFor(&z);
    } catch (const CxException&) {
        return {};
    }
}

bool mvcomplextransformationobject::ApplyDialogData(const mvcomplextransformationtransfer& transfer) {
    // Presets computed directly in Map need no evaluator, so they count as ready. The flag is set
    // again below for the Moebius preset and typed expressions, where building can fail; the
    // result then reports that failure.
    evaluatorReady_ = 1;
    mode_ = transfer.preset == BST_CHECKED ? MODE_PRESET : MODE_EXPRESSION;
    preset_ = transfer.presets.GetSelIndex();
    expression_ = mvstring(transfer.text);
    if (mode_ == MODE_PRESET && preset_ != PRESET_MOEBIUS) {
        // The directly computed presets have no constants, so those of an earlier function are
        // removed.
        constants_.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
        return true;
    }
    mvequationstring typed(mode_ == MODE_EXPRESSION ? mvstring(transfer.text) : mvstring(MoebiusText));
    typed.ToInternalForm();
    // The constants are brought up to date from the text before the evaluator is built, because
    // BuildEvaluator passes this list on.
    if (constants_.UpdateFromText(typed.GetInternalForm(), mvstring(u"ijz"), true) !=
        mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.MoveTo(0);
    }
    evaluatorReady_ = BuildEvaluator(typed.GetInternalForm()) >= 1 ? 1 : 0;
    return evaluatorReady_ != 0;
}

void mvcomplextransformationobject::FillTransfer(mvcomplextransformationtransfer& transfer) const {
    transfer.preset = mode_ == MODE_PRESET ? BST_CHECKED : BST_UNCHECKED;
    transfer.expression = mode_ == MODE_EXPRESSION ? BST_CHECKED : BST_UNCHECKED;
    // Cleared first, so that filling the same transfer again does not double the list.
    transfer.presets.Clear();
    for (int k = 0; k < PresetCount; ++k) {
        transfer.presets.AddString(Text(FirstPresetStringId + k).GetText(), k == preset_);
    }
    transfer.text = mvequationstring(expression_);
}

// Helpers

int mvcomplextransformationobject::SourceAt(double t, cx& z) const {
    double x = 0.0;
    double y = 0.0;
    int code = 0;
    switch (source_->GetCurveKind()) {
    case CURVE_Y_OF_X:
        x = t;
        code = source_->EvaluateY(&y, t);
        break;
    case CURVE_X_OF_Y:
        y = t;
        code = source_->EvaluateY(&x, t);
        break;
    default: {
        // The range is in radians; the source takes its parameter in the
        // page's angle unit.
        const double parameter = grid_->angleUnit == mvgrid::DEGREES ? t / mvangles::DegreesToRadians : t;
        code = source_->EvaluateXAt(&x, parameter);
        if (code >= 0) {
            code = source_->EvaluateYAt(&y, parameter);
        }
        break;
    }
    }
    z = cx(x, y);
    return code;
}

void mvcomplextransformationobject::ParameterRange(double& from, double& to, double& step) const {
    const int type = source_->GetTypeId();
    // Circles and ellipses are asked first because they carry their own ends, so an arc is mapped
    // over its own extent and not a full turn. Graphs run across the visible range, which ties
    // their samples to the view.
    if (type == mvcircleobject::TypeId || type == mvparametricellipseobject::TypeId) {
        from = source_->GetValue(1);
        to = source_->GetValue(2);
        step = DegreeStep;
    } else if (source_->GetCurveKind() == CURVE_Y_OF_X) {
        from = grid_->xMin;
        to = grid_->xMax;
        step = (to - from) / ViewSteps;
    } else if (source_->GetCurveKind() == CURVE_X_OF_Y) {
        from = grid_->yMin;
        to = grid_->yMax;
        step = (to - from) / ViewSteps;
    } else {
        from = 0.0;
        to = FullTurn;
        step = DegreeStep;
    }
}

// Builds from the constants already in the list and does not collect them from the text again, so
// values read from a stream are kept. A function stored as not ready stays so.
void mvcomplextransformationobject::RebuildEvaluator() {
    if (evaluatorReady_ == 0 || (mode_ == MODE_PRESET && preset_ != PRESET_MOEBIUS)) {
        return;
    }
    mvequationstring typed(mode_ == MODE_EXPRESSION ? expression_ : mvstring(MoebiusText));
    typed.ToInternalForm();
    evaluatorReady_ = BuildEvaluator(typed.GetInternalForm()) >= 1 ? 1 : 0;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   word32 4 and the mvaxisobject part (its parent record names the source)
//   the constants (embedded mvconstantlist)
//   three doubles kept for the record only
//   word32 mode, word32 preset
//   the typed expression (embedded mvstring)
//   word32 evaluator ready, word32 source valid
// The evaluator is not stored: it is built again from the function.

void mvcomplextransformationobject::Streamer::Write(opstream& os) const {
    // The order of these writes is the record format and must match Read item by item.
    const mvcomplextransformationobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    WriteEmbeddedObject(os, object.constants_);
    for (double value : object.stored_) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(object.mode_));
    os.writeWord32(static_cast<uint32_t>(object.preset_));
    WriteEmbeddedObject(os, object.expression_);
    os.writeWord32(object.evaluatorReady_ != 0 ? 1u : 0u);
    os.writeWord32(object.sourceValid_ != 0 ? 1u : 0u);
}

int mvcomplextransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcomplextransformationobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, object.constants_);
    for (double& value : object.stored_) {
        value = is.readDouble();
    }
    const uint32_t mode = is.readWord32();
    const uint32_t preset = is.readWord32();
    ReadEmbeddedObject(is, object.expression_);
    object.evaluatorReady_ = is.readWord32() != 0 ? 1 : 0;
    object.sourceValid_ = is.readWord32() != 0 ? 1 : 0;
    // The stream is checked before mode and preset are taken over, so values from a failed read do
    // not reach them.
    if (!is.good()) {
        return is.result();
    }
    object.mode_ = mode == MODE_EXPRESSION ? MODE_EXPRESSION : MODE_PRESET;
    // The number is compared unsigned: a stored -1 reads as 4294967295, lies beyond the presets
    // and falls back to the conjugate.
    object.preset_ = preset < PresetCount ? static_cast<int32_t>(preset) : PRESET_CONJUGATE;
    // Needs mode, preset, expression and constants, so it must come after all of them. The samples
    // are not in the record and are left to Recalculate.
    object.RebuildEvaluator();
    return is.result();
}

REGISTER_STREAMABLE(mvcomplextransformationobject);
REGISTER_OBJECT_TYPE(mvcomplextransformationobject, mvcomplextransformationobject::TypeId);
