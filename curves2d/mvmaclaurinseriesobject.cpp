/*
 * Manages a series as a chain of term objects, each linked to the one before it, and shows or
 * computes them according to the current term count. The source reaches only the first term, and
 * the chain is built once both a grid and a source are known. Editing, the animation tool and
 * stored records all change the same count and step. During an animation step a flag narrows the
 * work to the terms being brought in; at other times preparation covers the whole chain.
 */
#include "curves2d/mvmaclaurinseriesobject.h"

#include <algorithm>
#include <cmath>

#include "app/mvpageclientdc.h"
#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvmaclaurinseriesobjectdialog.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvanimationrange.h"

REGISTER_OBJECT_TYPE(mvmaclaurinseriesobject, mvmaclaurinseriesobject::TypeId);

namespace {

// The tool's range: whole numbers from 0 to 10 by 1, stepped by hand.
constexpr int ToolRangeFlags =
    mvanimationrange::MANUAL | mvanimationrange::BY_STEP | mvanimationrange::WHOLE_NUMBERS;
// Details flag: leave the name out.
constexpr int DetailsWithoutName = 0x2;

// The whole number a typed text gives; false when it gives none.
bool WholeNumberOf(const mvstring& typed, int& out) {
    double value = 0.0;
    // The limit of 1e9 keeps the cast below within the range of int. On failure out is left as it
    // was, so callers can keep their old value.
    if (!EvaluateTypedNumber(typed, value) || !std::isfinite(value) || std::fabs(value) > 1e9) {
        return false;
    }
    // Fractions are cut towards zero: 4.9 gives 4 and -2.7 gives -2.
    out = static_cast<int>(std::trunc(value));
    return true;
}

} // namespace

// Construction.

mvmaclaurinseriesobject::mvmaclaurinseriesobject() {
    flags_ |= FLAG_ANIMATABLE | FLAG_NO_POINTS;
}

mvmaclaurinseriesobject::mvmaclaurinseriesobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvmaclaurinseriesobject::~mvmaclaurinseriesobject() = default;

// Overridden operations, in slot order.

mvstring mvmaclaurinseriesobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvmaclaurinseriesobject::Recalculate() {
    // A source that is an expression lets its text choose the row; for any other source, or none,
    // the terms fall back on differences.
    const auto* branch = dynamic_cast<const mvexpression*>(source_);
    const int row = branch != nullptr ? mvmaclaurintermobject::RowOfText(branch->GetText())
                                      : mvmaclaurintermobject::RowByDifferences;
    // The terms go in rising order because each is linked to its predecessor. The second bound
    // matters before SetAxis has made the terms, when the count is already positive but the list
    // is empty.
    for (int k = FirstVisited(); k < n_ && k < static_cast<int>(terms_.size()); ++k) {
        terms_[static_cast<size_t>(k)]->SetRow(row);
        terms_[static_cast<size_t>(k)]->Recalculate();
    }
}

void mvmaclaurinseriesobject::SetSelected(int selected) {
    selected_ = selected;
    // Terms that are not shown are told as well, so that one brought in later already has the
    // right state.
    for (const auto& term : terms_) {
        term->SetSelected(selected);
    }
}

int mvmaclaurinseriesobject::Edit(TWindow* parent, mvstring&) {
    mvmaclaurinseriesobjectdialog::TTransfer transfer;
    transfer.terms = mvequationstring(mvstring(static_cast<double>(n_), 2));
    transfer.progressive = showProgressive_ ? BST_CHECKED : BST_UNCHECKED;
    mvmaclaurinseriesobjectdialog dialog(parent, transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // Starting from the present count means that text without a usable number changes nothing.
    // Numbers outside the range are held to it by SetTermCount, so 12 gives 10 and 0 gives 1.
    int typed = n_;
    if (WholeNumberOf(transfer.terms, typed)) {
        SetTermCount(typed);
    }
    showProgressive_ = transfer.progressive == BST_CHECKED;
    return result;
}

void mvmaclaurinseriesobject::SetAxis(mvgrid* grid) {
    // The base call comes first because MakeTerms hands grid_ to each term.
    mvaxisobject::SetAxis(grid);
    // The terms are made once; a later grid is only passed on to the existing ones.
    if (grid_ != nullptr && source_ != nullptr && terms_.empty()) {
        MakeTerms();
    }
    for (const auto& term : terms_) {
        term->SetAxis(grid);
    }
}

const mvaxisobjectdrawoptions& mvmaclaurinseriesobject::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                                       int mask) {
    mvaxisobject::SetDrawOptions(options, mask);
    for (const auto& term : terms_) {
        term->SetDrawOptions(options, mask);
    }
    return options;
}

int mvmaclaurinseriesobject::Prepare(int flags) {
    // Outside an animation step the range covers terms beyond n_ too, so they are prepared before
    // they are first shown; within a step it ends at n_.
    const int last = animating_ ? n_ : static_cast<int>(terms_.size());
    for (int k = FirstVisited(); k < last && k < static_cast<int>(terms_.size()); ++k) {
        const int result = terms_[static_cast<size_t>(k)]->Prepare(flags);
        // A result of zero or less ends the pass and is handed to the caller, and the base part is
        // then not prepared.
        if (result <= 0) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

int mvmaclaurinseriesobject::Invalidate(int flags) {
    // The range is the same as in Prepare, so the terms invalidated are those that the following
    // Prepare visits.
    const int last = animating_ ? n_ : static_cast<int>(terms_.size());
    for (int k = FirstVisited(); k < last && k < static_cast<int>(terms_.size()); ++k) {
        const int result = terms_[static_cast<size_t>(k)]->Invalidate(flags);
        if (result <= 0) {
            return result;
        }
    }
    return mvaxisobject::Invalidate(flags);
}

void mvmaclaurinseriesobject::Draw(TDC* dc, int mode, int drawMode) {
    for (const auto& term : terms_) {
        if (IsShown(term->GetPower())) {
            term->Draw(dc, mode, drawMode);
        }
    }
}

int mvmaclaurinseriesobject::HitTest(TPoint* point) {
    for (const auto& term : terms_) {
        // The test is the one Draw uses, so a term that is not drawn cannot be hit.
        if (IsShown(term->GetPower()) && term->HitTest(point) > 0) {
            return 1;
        }
    }
    return 0;
}

int mvmaclaurinseriesobject::ConstrainPoint(mvgridsnap*, double*, double*, int) {
    return mvcurves2dresults::NoSnap;
}

int mvmaclaurinseriesobject::EvaluateY(double* out, double x) {
    // The series takes its value from the highest term in use: with 4 terms that is index 3.
    // GetTerm gives null while no terms have been made.
    mvmaclaurintermobject* last = GetTerm(n_ - 1);
    if (n_ <= 0 || last == nullptr) {
        return mvcurves2dresults::NoSnap;
    }
    return last->EvaluateY(out, x);
}

int mvmaclaurinseriesobject::EditAnimation(TWindow* window, mvstring&) {
    // The texts are renewed on every call, so the tool opens with the present count and step.
    texts_.first = mvequationstring(mvstring(static_cast<double>(n_), 2));
    texts_.second = mvequationstring(mvstring(static_cast<double>(step_), 2));
    // This has to be asked before Ensure, which creates the window. Caption and range are then set
    // only for a new window, and an existing one is not reset.
    const bool made = tool_.Get() == nullptr;
    mvparameteranimationdialog* tool = tool_.Ensure([this] { return MakeTool(); });
    if (tool == nullptr) {
        return 0;
    }
    if (made) {
        tool->SetCaption(mvstring::LoadLanguageText(ToolCaptionStringId).GetText());
        tool->parameterName = mvstring::LoadLanguageText(ToolParameterStringId);
        tool->SetDefaultRange(ToolRangeFlags, mvparameteranimationdialog::Radians);
    }
    tool_.Show(window);
    return 1;
}

void mvmaclaurinseriesobject::ApplyAnimationTexts() {
    int value = 0;
    // A count out of range is ignored here, unlike in Edit, which holds it to the nearest limit:
    // typing 12 leaves the count unchanged.
    if (WholeNumberOf(texts_.first, value) && value >= MinTerms && value <= MaxTerms) {
        n_ = value;
    }
    // The step has no range check, so zero and negative steps are accepted; AdjustStep holds the
    // resulting count in range.
    if (WholeNumberOf(texts_.second, value)) {
        step_ = value;
    }
}

// Only the terms that come into use are computed; with exclusive-or
// drawing the series is taken off first and drawn again after.
void mvmaclaurinseriesobject::AdjustStep(TWindow* window, int action, double value, int) {
    mvpageclientdc context(window);
    TDC* dc = context.Get();
    TRegion saved;
    if (grid_ != nullptr && dc->GetHDC() != nullptr) {
        // The clip region saved here is put back at the end under the same condition, since saved
        // is filled only when this call is made.
        grid_->ClipToPlotArea(saved, *dc);
    }
    // The old count is noted before the switch changes it. Going from 3 terms by a step of 2, it
    // holds 3, and the terms at indexes 3 and 4 are the ones that come into use.
    firstNewTerm_ = n_;
    const bool exclusive = drawOptions_.drawingMode == mvsampledcurve::DirectMode;
    if (exclusive) {
        // Exclusive-or drawing erases by repeating the same strokes, so this must run while n_
        // still has its old value.
        Draw(dc, 0, 1);
    }
    DrawDependents(dc);
    switch (action) {
    case ANIMATE_STEP_UP:
        // The sum is made in 64 bits so that a large step cannot overflow. A step that would pass
        // the maximum is refused whole: 9 with a step of 2 stays 9 and does not stop at 10.
        if (static_cast<int64_t>(n_) + step_ <= MaxTerms) {
            n_ += step_;
        }
        break;
    case ANIMATE_STEP_DOWN:
        // The count may not reach zero: 2 with a step of 2 stays 2.
        if (static_cast<int64_t>(n_) - step_ > 0) {
            n_ -= step_;
        }
        break;
    case ANIMATE_SET_VALUE:
        // The check precedes the cast, so NaN and values too large for an int never reach it; 4.7
        // becomes 4.
        if (value >= MinTerms && value <= MaxTerms) {
            n_ = static_cast<int>(std::trunc(value));
        }
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    // Negative steps can slip past the one-sided checks above: stepping up from 3 by -5 gives -2,
    // which is held to 1 here.
    n_ = std::clamp(n_, int32_t{MinTerms}, int32_t{MaxTerms});
    // The flag stays set through the recalculation, invalidation and preparation below, and is
    // cleared afterwards so that ordinary calls cover all the terms again.
    animating_ = true;
    Recalculate();
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (exclusive) {
        Draw(dc, 0, 1);
    } else {
        // Without exclusive-or drawing nothing is drawn directly; the terms are invalidated first
        // and then prepared with the new count.
        Invalidate(1);
        Prepare(1);
    }
    animating_ = false;
    if (grid_ != nullptr && dc->GetHDC() != nullptr) {
        dc->SelectClipRgn(saved);
    }
}

double mvmaclaurinseriesobject::GetValue(int) {
    return n_;
}

double mvmaclaurinseriesobject::GetAltValue(int) {
    return step_;
}

int mvmaclaurinseriesobject::GetParameterFlags(int) {
    return PARAMETER_WHOLE_NUMBERS;
}

void mvmaclaurinseriesobject::SetParent(mvaxisobject* parent, int index) {
    if (index != 0) {
        return;
    }
    source_ = parent;
    if (!terms_.empty()) {
        // The first term alone takes the source, because the later ones were made with their
        // predecessor instead.
        terms_.front()->SetParent(parent, 0);
    }
}

void mvmaclaurinseriesobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == source_) {
        // Going through SetParent clears the first term's link as well, so neither keeps a pointer
        // to the removed object.
        SetParent(nullptr, 0);
    }
}

mvstring mvmaclaurinseriesobject::GetDetailsText(int flags) {
    mvstring details;
    if ((flags & DetailsWithoutName) == 0) {
        details = GetName() + mvstring(u": ");
    }
    // Without terms the text still has the name and the base's details.
    if (mvmaclaurintermobject* last = GetTerm(n_ - 1)) {
        details += last->GetDetailsText(flags);
    }
    return details + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

const mvapplicationoptions& mvmaclaurinseriesobject::ApplyDefaults(const mvapplicationoptions& preferences,
                                                                   int flags) {
    mvaxisobject::ApplyDefaults(preferences, -1);
    for (const auto& term : terms_) {
        term->ApplyDefaults(preferences, flags);
    }
    return preferences;
}

// New operations.

void mvmaclaurinseriesobject::SetTermCount(int n) {
    n_ = std::clamp(n, MinTerms, MaxTerms);
}

mvmaclaurintermobject* mvmaclaurinseriesobject::GetTerm(int k) const {
    return k >= 0 && k < static_cast<int>(terms_.size()) ? terms_[static_cast<size_t>(k)].get() : nullptr;
}

// Helpers.

void mvmaclaurinseriesobject::MakeTerms() {
    terms_.clear();
    mvmaclaurintermobject* previous = nullptr;
    // The whole chain is made whatever the count, so raising n_ later needs no new objects.
    for (int k = 0; k < MaxTerms; ++k) {
        auto term = std::make_unique<mvmaclaurintermobject>(k, previous);
        term->SetAxis(grid_);
        if (k == 0) {
            term->SetParent(source_, 0);
        }
        term->SetDrawOptions(drawOptions_, mvaxisobjectdrawoptions::CHANGE_ALL);
        term->SetSelected(selected_);
        // The raw pointer is taken before the move. It stays valid as the vector grows, because
        // only the owning pointers are moved, not the terms.
        previous = term.get();
        terms_.push_back(std::move(term));
    }
}

mvparameteranimationdialog* mvmaclaurinseriesobject::MakeTool() {
    // The tool gets the address of texts_, through which ApplyAnimationTexts sees what was typed,
    // so it must not be used after the series is gone.
    return new mvparameteranimationdialog(this, nullptr, &texts_);
}

// Persistence
//
// Record, version 2 (version 1 ends after the third word32):
//   the mvaxisobject part (word32 4, then its record; the source is its parent)
//   word32 n (above 10 fails the read, below 1 is held to 1), word32 step,
//   word32 show progressive terms
//   word32 1 and the tool window's record when the window exists, else word32 0
// The terms are not stored: the page's SetAxis makes them again.

void mvmaclaurinseriesobject::Streamer::Write(opstream& os) const {
    const mvmaclaurinseriesobject& series = *GetObject();
    WriteBaseObject<mvaxisobject>(&series, os);
    // The order and width of these words have to match Read exactly.
    os.writeWord32(static_cast<uint32_t>(series.n_));
    os.writeWord32(static_cast<uint32_t>(series.step_));
    os.writeWord32(series.showProgressive_ ? 1 : 0);
    series.tool_.Write(os);
}

int mvmaclaurinseriesobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvmaclaurinseriesobject& series = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&series, is) != PS_OK) {
        return is.result();
    }
    const int32_t n = mvReadCountUpTo(is, MaxTerms);
    const auto step = static_cast<int32_t>(is.readWord32());
    const uint32_t progressive = is.readWord32();
    // The stream is checked before any field is stored, so a record that breaks off here leaves
    // the count, step and flag as they were.
    if (!is.good()) {
        return is.result();
    }
    // A count below 1 would name terms that do not exist.
    series.SetTermCount(n);
    series.step_ = step;
    series.showProgressive_ = progressive != 0;
    // A version 1 record has no tool part, and reading one would consume bytes that belong to
    // whatever follows.
    if (classVersion >= 2) {
        series.tool_.Read(is, [&series] { return series.MakeTool(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvmaclaurinseriesobject);
