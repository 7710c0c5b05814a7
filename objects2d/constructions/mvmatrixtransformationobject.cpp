/*
 * Maps the points of a source object through a 2 by 2 matrix raised to the power n, whose entries
 * are typed expressions that may hold named constants. ApplyDialogData takes the texts,
 * BuildConstants finds their letters, PrepareEvaluators parses them into numbers, and Recalculate
 * maps the points through Power. Later changes arrive by ChangeValue or RefreshText, which alter a
 * constant or n and evaluate again without a new parse. transfer_ is the record shared with the
 * tool window. The entry arrays run a, c, b, d, while the local matrix type runs a, b, c, d.
 */
#include "objects2d/constructions/mvmatrixtransformationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvmatrixtransformationconstantdialog.h"
#include "objects2d/constructions/mvmatrixtransformationdialog.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Details flags: the object's own items only; Arabic letter names.
constexpr int DetailsOwnOnly = 0x2;
// The preset angle of θ: a quarter of a half turn, stepped by sixteenths.
constexpr double QuarterPi = 0.7853981635;
constexpr double SixteenthPi = 0.196349540875;
constexpr double DegreesPreset = 45.0;
constexpr double DegreesPresetStep = 4.0;
constexpr double EnlargementPreset = 1.1;
// Bounds of the steep mirror lines: strictly between π/4 and 3π/4, or 5π/4
// and 7π/4.
constexpr double SteepFrom[] = {0.7853981635, 3.9269908175};
constexpr double SteepTo[] = {2.3561944905, 5.4977871445};
// The constant step snaps to whole numbers within this part of the step.
constexpr double SnapFraction = 1e-8;
// A row of A - λI shorter than this part of the matrix's size counts as 0.
constexpr double NullRowFraction = 1e-9;
// Mirror-line evaluators.
constexpr size_t MirrorYOfX = 4;
// Evaluators 0 to 3 belong to the four entries, so the two for the mirror line come after them.
constexpr size_t MirrorXOfY = 5;
const WCHAR Theta = u'\u03B8';

// Letters that name the object's constants: a to w, z and eight Greek ones.
bool IsConstantName(WCHAR character) {
    // x and y are left out because they are the coordinates, and serve as main variables of the
    // mirror-line evaluators.
    static constexpr std::u16string_view greek = u"\u03B1\u03B2\u03B5\u03B8\u03BB\u03BC\u03C3\u03C6";
    return (character >= u'a' && character <= u'w') || character == u'z' ||
           greek.find(character) != std::u16string_view::npos;
}

// Gives plain pointers in list order; the list keeps the constants, so the result must not outlive
// a removal.
std::vector<mvconstant*> ConstantsOf(const mvconstantlist& list) {
    std::vector<mvconstant*> constants;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            constants.push_back(constant);
        }
    }
    return constants;
}

// The line through the origin along (vx, vy): "x=0" when vertical, "y=0"
// when level, else "y=mx" tidied (unit slopes lose their 1). Tidying the
// whole text would take the 0 of the first two for an empty term.
mvstring LineText(double vx, double vy, int precision, const mvstring& x, const mvstring& y) {
    // The vertical case has to leave before the division below.
    if (vx == 0.0) {
        return x + mvstring(u"=0");
    }
    const double slope = vy / vx;
    // A slope of -0.0 also equals 0, so no "-0" can reach the text.
    if (slope == 0.0) {
        return y + mvstring(u"=0");
    }
    mvequationstring line(y + mvstring(u"=") + mvstring(slope, precision) + x);
    line.TidyMathText(mvequationstring::TidyAll);
    return line;
}

// Stored row by row and the identity by default, which is what Raise returns for a power of 0.
struct mvmatrix2 {
    double a = 1, b = 0, c = 0, d = 1;

    mvmatrix2 operator*(const mvmatrix2& m) const {
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d};
    }
};

// m raised to a positive power by squaring.
mvmatrix2 Raise(mvmatrix2 m, int64_t power) {
    // Each set bit of the power multiplies in the matching square: 5 is binary 101, so the result
    // is m times m to the 4th, with three products in all.
    mvmatrix2 result;
    bool first = true;
    while (power > 0) {
        if ((power & 1) != 0) {
            // The first factor is copied, not multiplied by the identity, where an infinite entry
            // times 0 would give NaN.
            result = first ? m : result * m;
            first = false;
        }
        power >>= 1;
        // The square after the last bit is never used, and it could overflow for nothing.
        if (power > 0) {
            m = m * m;
        }
    }
    return result;
}

} // namespace

// Construction

mvmatrixtransformationobject::mvmatrixtransformationobject(mvgroupobject* source)
    : mvtransformationobject(source) {
    flags_ |= FLAG_ANIMATABLE;
    for (mvequationstring& text : texts_) {
        // A new object starts with the text of 0 in each entry, kept in the internal form that
        // BuildConstants and Parse read.
        text = mvequationstring(mvstring(0.0));
        text.ToInternalForm();
    }
}

mvmatrixtransformationobject::mvmatrixtransformationobject(StreamableInit)
    : mvtransformationobject(streamableInit) {}

mvmatrixtransformationobject::~mvmatrixtransformationobject() {
    // The tool window holds pointers to this object and to transfer_, so it has to go before they
    // do.
    window_.Reset();
}

// Overridden operations, in the base's slot order

mvstring mvmatrixtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvmatrixtransformationobject::Recalculate() {
    if (source_ == nullptr) {
        return;
    }
    // Both states mean that the user asked for eigenvectors. EIGEN_NONE is tried again too, since
    // a changed constant can bring real eigenvalues back.
    if (eigenState_ == EIGEN_SHOWN || eigenState_ == EIGEN_NONE) {
        RecomputeEigenvalues();
    }
    const mvpower m = Power();
    MapSourcePairs([&m](double x, double y) {
        // With a = d = 0, b = -1 and c = 1 the point (2, 1) goes to (-1, 2). The identity passes
        // points on untouched, without arithmetic.
        return m.identity ? mvpoint(x, y, 0.0) : mvpoint(m.a * x + m.b * y, m.c * x + m.d * y, 0.0);
    });
}

int mvmatrixtransformationobject::Edit(TWindow* parent, mvstring&) {
    mvmatrixtransformationdialogtransfer transfer;
    for (int preset = 0; preset < PresetCount; ++preset) {
        transfer.presets.AddString(
            mvstring::LoadLanguageText(mvmatrixtransformationdialog::FirstPresetStringId + preset).GetText(),
            preset == preset_);
    }
    for (int entry = 0; entry < EntryCount; ++entry) {
        transfer.entries[static_cast<size_t>(entry)] = texts_[static_cast<size_t>(entry)];
    }
    // The box stays checked when the matrix has no real eigenvalues, so that OK does not silently
    // drop the user's wish.
    transfer.showEigenvectors = eigenState_ == EIGEN_SHOWN || eigenState_ == EIGEN_NONE ? BST_CHECKED : 0;
    mvmatrixtransformationdialog dialog(this, parent, &transfer);
    const int result = dialog.Execute();
    // After Cancel the record is dropped.
    if (result == IDOK) {
        ApplyDialogData(transfer);
    }
    return result;
}

void mvmatrixtransformationobject::Draw(TDC* dc, int mode, int drawMode) {
    // The line drawing below reads grid_ without a test of its own and relies on this one.
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    mvgroupobject::Draw(dc, mode, drawMode);
    if (eigenState_ == EIGEN_SHOWN) {
        DrawInvariantLines(*dc);
    }
    if (preset_ == PRESET_REFLECTION_THETA) {
        DrawMirrorLine(*dc);
    }
}

int mvmatrixtransformationobject::EditAnimation(TWindow* window, mvstring&) {
    FillConstantCombo();
    // The texts are set only before the window is first made; later calls keep what the boxes last
    // held.
    if (window_.Get() == nullptr) {
        transfer_.valueText = mvequationstring(mvstring(value_));
        transfer_.stepText = mvequationstring(mvstring(step_));
    }
    // The window is built with transfer_ as its buffer, so the combo and texts above must be
    // filled first.
    if (window_.Ensure([this] {
            return new mvmatrixtransformationconstantdialog(this, nullptr, &transfer_);
        }) == nullptr) {
        return 0;
    }
    window_.Show(window);
    return 1;
}

void mvmatrixtransformationobject::ApplyAnimationTexts() {
    RefreshText();
}

mvstring mvmatrixtransformationobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring text;
    if (eigenState_ == EIGEN_SHOWN) {
        const int precision = grid_->precision;
        const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
        const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
        const mvstring x(arabic ? u"\u0633" : u"x");
        const mvstring y(arabic ? u"\u0635" : u"y");
        if ((flags & DetailsOwnOnly) == 0) {
            text += GetName() + mvstring(u": ");
        }
        text += mvstring::LoadLanguageText(EigenvaluesStringId) + mvstring(u": \u03BB=") +
                mvstring(eigenvalues_[0], precision) + separator + mvstring(eigenvalues_[1], precision);
        mvstring lines[2];
        bool found = true;
        for (int index = 0; index < 2; ++index) {
            double vx = 0.0;
            double vy = 0.0;
            // Once one direction fails the other is not computed, and both line texts are dropped
            // in favour of the "none" message.
            found = found && Eigenvector(index, vx, vy);
            lines[index] = LineText(vx, vy, precision, x, y);
        }
        if (found) {
            text += mvstring(u"\t") + mvstring::LoadLanguageText(EigenvectorsStringId) + mvstring(u": ") +
                    lines[0] + separator + lines[1];
        } else {
            text += mvstring(u"\t") + mvstring::LoadLanguageText(NoEigenvectorsStringId);
        }
    }
    // The closing tab is added even when the eigenvalues are not shown.
    return text + mvstring(u"\t");
}

// New operations

// Positions count in the joined internal forms, where function names are
// upper case and so never taken for constants.
int mvmatrixtransformationobject::BuildConstants() {
    // Constants are marked and swept: the marks are cleared here, set for each letter found in the
    // texts, and what stays unmarked is deleted at the end. Constants still in use thus keep their
    // values across an edit.
    for (mvconstant* constant : ConstantsOf(constants_)) {
        constant->used = 0;
    }
    mvstring joined;
    for (const mvequationstring& text : texts_) {
        joined += text.GetInternalForm();
    }
    int result = CONSTANTS_NONE;
    const std::u16string_view characters = joined.View();
    for (size_t position = 0; position < characters.size(); ++position) {
        const WCHAR letter = characters[position];
        if (!IsConstantName(letter)) {
            continue;
        }
        mvconstant* constant = constants_.Find(mvstring(letter));
        if (constant == nullptr) {
            // Only a letter new to the list gets a preset's starting value. Outside these presets
            // it takes value_, the number last in use.
            if (preset_ == PRESET_ENLARGEMENT) {
                value_ = EnlargementPreset;
            } else if ((preset_ == PRESET_REFLECTION_THETA || preset_ == PRESET_ROTATION_THETA) &&
                       IsOnPage()) {
                const bool radians = grid_->angleUnit == mvgrid::RADIANS;
                value_ = radians ? QuarterPi : DegreesPreset;
                step_ = radians ? SixteenthPi : DegreesPresetStep;
            }
            constant = new mvconstant(letter);
            constant->value = value_;
            constants_.GetInstance()->Append(constant);
            result = CONSTANTS_NEW;
        } else {
            // The maximum keeps an earlier CONSTANTS_NEW when a known letter follows, as when k
            // occurs twice. This depends on the order of the enum values.
            result = std::max(result, static_cast<int>(CONSTANTS_KNOWN));
        }
        constant->used = 1;
        constant->AddPosition(static_cast<int32_t>(position));
    }
    mvdoublelistinstance& list = *constants_.GetInstance();
    // Going backwards, a removal does not shift the indexes still to be visited.
    for (int32_t index = list.GetCount() - 1; index >= 0; --index) {
        auto* constant = dynamic_cast<mvconstant*>(list.GetAt(index));
        if (constant != nullptr && constant->used == 0) {
            // RemoveCurrent works on the current node, so the sweep moves the selection;
            // ApplyDialogData sets it back to the first constant.
            list.MoveTo(index);
            list.RemoveCurrent(mvdoublelistinstance::DeleteUnreferenced);
        }
    }
    return result;
}

void mvmatrixtransformationobject::PrepareEvaluators() {
    // Mode 0 stands for degrees and 1 for radians; away from a page the evaluators' angle mode is
    // left as it is.
    const int angleMode = IsOnPage() && grid_->angleUnit == mvgrid::DEGREES ? 0 : 1;
    for (size_t entry = 0; entry < EntryCount; ++entry) {
        mvevaluator& evaluator = evaluators_[entry];
        evaluator.SetConstantList(&constants_);
        if (IsOnPage()) {
            evaluator.SetAngleMode(angleMode, false);
        }
        double value = 0.0;
        // A text that does not parse or evaluate leaves the entry at its previous number.
        if (evaluator.Parse(texts_[entry].GetInternalForm()) > 0 &&
            evaluator.Evaluate(&value, 0.0) == mvexpressionresults::EvaluateOk) {
            entries_[entry] = value;
        }
    }
    if (preset_ != PRESET_REFLECTION_THETA) {
        return;
    }
    const mvstring theta(Theta);
    const struct {
        size_t evaluator;
        const char16_t* function;
        const char16_t* variable;
    } mirrors[] = {{MirrorYOfX, u"TAN(", u"x"}, {MirrorXOfY, u"COT(", u"y"}};
    // The mirror line is kept in two forms, y = tan(θ)·x and x = cot(θ)·y. DrawMirrorLine takes
    // whichever stays finite for the angle, as tan has no value for a vertical line and cot none
    // for a level one.
    for (const auto& mirror : mirrors) {
        mvevaluator& evaluator = evaluators_[mirror.evaluator];
        evaluator.SetConstantList(&constants_);
        evaluator.SetMainVariableName(mvstring(mirror.variable));
        if (IsOnPage()) {
            evaluator.SetAngleMode(angleMode, false);
        }
        evaluator.Parse(mvstring(mirror.function) + theta + mvstring(u")*") + mvstring(mirror.variable));
    }
}

void mvmatrixtransformationobject::ApplyDialogData(const mvmatrixtransformationdialogtransfer& transfer) {
    // No selection gives -1, which becomes 0, "User Defined".
    preset_ = std::clamp(transfer.presets.GetSelIndex(), 0, PresetCount - 1);
    for (size_t entry = 0; entry < EntryCount; ++entry) {
        texts_[entry] = transfer.entries[entry];
        texts_[entry].ToInternalForm();
    }
    // With constants present the tool window changes their values and no longer n, so n goes back
    // to 1 and the first constant by name is selected. Without constants n keeps its value.
    if (BuildConstants() != CONSTANTS_NONE) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
        count_ = 1;
    }
    PrepareEvaluators();
    // Shown is only provisional: the next Recalculate turns it into EIGEN_NONE when the
    // discriminant is negative.
    eigenState_ = transfer.showEigenvectors == BST_CHECKED ? EIGEN_SHOWN : EIGEN_HIDDEN;
    FillConstantCombo();
    if (window_.Get() != nullptr) {
        window_.Get()->RefreshControls();
    }
}

void mvmatrixtransformationobject::FillConstantCombo() {
    transfer_.letters.Clear();
    // An empty list can have a current index of -1; the maximum keeps the comparison below at 0 or
    // more.
    const int32_t current = std::max(constants_.GetInstance()->GetCurrentIndex(), 0);
    int32_t index = 0;
    for (mvconstant* constant : ConstantsOf(constants_)) {
        transfer_.letters.AddString(constant->GetDisplayName().GetText(), index++ == current);
    }
    if (mvmatrixtransformationconstantdialog* window = window_.Get();
        window != nullptr && window->GetHandle()) {
        // This sends the whole record, so the value and step boxes are rewritten from transfer_
        // along with the letters.
        window->TransferData(tdSetData);
    }
}

// Drawn at once, clipped to the plot area: erased first in the exclusive-or
// mode, with the dependants.
void mvmatrixtransformationobject::ChangeValue(TDC* dc, int kind, double value) {
    TRegion savedClip;
    if (grid_ != nullptr && dc != nullptr) {
        // The old clip region is kept in savedClip and put back at the end, under the same
        // condition.
        grid_->ClipToPlotArea(savedClip, *dc);
    }
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    if (exclusive) {
        // In exclusive-or mode drawing the same picture twice removes it, so this has to happen
        // while the entries still hold their old numbers.
        Draw(dc, 0, 1);
    }
    DrawDependents(dc);
    mvconstant* constant = GetSelectedConstant();
    if (kind < CHANGE_UP || kind > CHANGE_SET) {
        RefreshText();
    } else if (constant != nullptr) {
        double changed = kind == CHANGE_SET ? value : constant->value + (kind == CHANGE_UP ? step_ : -step_);
        // Steps such as 0.1 are not exact in binary. Three steps down from 0.3 end near -2.8e-17;
        // the tolerance is 0.1 times 1e-8, so the value becomes 0.
        changed = mvnumericutilities().SnapToInteger(changed, step_ * SnapFraction);
        // value_ and the selected constant are written together; a difference between them would
        // show in the value box or in new constants.
        value_ = changed;
        constant->value = changed;
    } else if (kind == CHANGE_SET) {
        if (std::isfinite(value)) {
            // Converting a double outside the int range is undefined in C++, so the clamp comes
            // before the cast. The fraction is cut towards zero: -2.7 gives -2. NaN and infinity
            // leave n alone.
            count_ = static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
        }
    } else {
        // At either end of the int range n stays put instead of overflowing.
        count_ += kind == CHANGE_UP ? (count_ < std::numeric_limits<int32_t>::max() ? 1 : 0)
                                    : (count_ > std::numeric_limits<int32_t>::min() ? -1 : 0);
    }
    // The order is fixed: new entries first, then the mapped points, then the drawing, and last
    // the dependants, which build on those points.
    EvaluateEntries();
    Recalculate();
    if (exclusive) {
        Draw(dc, 0, 1);
    }
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (grid_ != nullptr && dc != nullptr) {
        dc->SelectClipRgn(savedClip);
    }
}

void mvmatrixtransformationobject::RefreshText() {
    mvdoublelistinstance& list = *constants_.GetInstance();
    double typed = 0.0;
    // Without constants the value text means n; the letters and the step text have no use then.
    if (list.GetCount() == 0) {
        if (EvaluateTypedNumber(transfer_.valueText, typed) && std::isfinite(typed)) {
            count_ = static_cast<int32_t>(std::clamp(std::trunc(typed), -2147483648.0, 2147483647.0));
        }
        return;
    }
    const int chosen = transfer_.letters.GetSelIndex();
    // A newly chosen letter goes before the value text, which still belongs to the previous
    // constant. Reading it here would overwrite the new one's value.
    if (chosen >= 0 && chosen < list.GetCount() && chosen != list.GetCurrentIndex()) {
        list.MoveTo(chosen);
        if (const mvconstant* constant = GetSelectedConstant()) {
            value_ = constant->value;
        }
        ShowToolWindowTexts();
    } else if (EvaluateTypedNumber(transfer_.valueText, typed)) {
        if (mvconstant* constant = GetSelectedConstant()) {
            constant->value = typed;
            value_ = typed;
        }
    }
    // A step text that cannot be evaluated leaves the old step.
    if (EvaluateTypedNumber(transfer_.stepText, typed)) {
        step_ = typed;
    }
    // Only the entries are renewed here; mapping the points again is left to the caller, as
    // ChangeValue does.
    EvaluateEntries();
}

void mvmatrixtransformationobject::DrawInvariantLines(TDC& dc) {
    for (int index = 0; index < 2; ++index) {
        double vx = 0.0;
        double vy = 0.0;
        if (!Eigenvector(index, vx, vy)) {
            continue;
        }
        // The exact test works because Eigenvector sets a negligible x to 0.
        if (vx == 0.0) {
            DrawDashedSegment(dc, 0.0, grid_->yMin, 0.0, grid_->yMax);
            continue;
        }
        const double m = vy / vx;
        // The line starts at the left and right edges and is then cut at the lower and upper ones.
        // With x from -10 to 10, y from -5 to 5 and slope 2, the end (10, 20) becomes (2.5, 5) and
        // (-10, -20) becomes (-2.5, -5).
        double ends[2][2] = {{grid_->xMin, m * grid_->xMin}, {grid_->xMax, m * grid_->xMax}};
        for (auto& end : ends) {
            for (const double limit : {grid_->yMin, grid_->yMax}) {
                if ((limit == grid_->yMin && end[1] < limit) || (limit == grid_->yMax && end[1] > limit)) {
                    end[1] = limit;
                    end[0] = limit / m;
                }
            }
        }
        DrawDashedSegment(dc, ends[0][0], ends[0][1], ends[1][0], ends[1][1]);
    }
}

void mvmatrixtransformationobject::DrawMirrorLine(TDC& dc) {
    const mvconstant* theta = constants_.Find(mvstring(Theta));
    // When the entries hold no θ, the plot area's diagonal from lower left to upper right is
    // drawn.
    if (theta == nullptr) {
        DrawDashedSegment(dc, grid_->xMin, grid_->yMin, grid_->xMax, grid_->yMax);
        return;
    }
    const double factor = grid_->angleUnit == mvgrid::DEGREES ? mvangles::DegreesToRadians : 1.0;
    // The sign can be dropped because lines at θ and -θ are equally steep. This value only picks
    // the form; the evaluators use the real angle. At 120 degrees, 2.09 is steep and x = cot·y
    // serves; at 30 degrees, 0.52 is not and y = tan·x does.
    const double v = std::fmod(std::fabs(theta->value) * factor, mvangles::FullTurn);
    const bool steep = (v > SteepFrom[0] && v < SteepTo[0]) || (v > SteepFrom[1] && v < SteepTo[1]);
    double first = 0.0;
    double second = 0.0;
    if (steep) {
        evaluators_[MirrorXOfY].Evaluate(&first, grid_->yMin);
        evaluators_[MirrorXOfY].Evaluate(&second, grid_->yMax);
        DrawDashedSegment(dc, first, grid_->yMin, second, grid_->yMax);
    } else {
        evaluators_[MirrorYOfX].Evaluate(&first, grid_->xMin);
        evaluators_[MirrorYOfX].Evaluate(&second, grid_->xMax);
        DrawDashedSegment(dc, grid_->xMin, first, grid_->xMax, second);
    }
}

// Stores the text and nothing more: constants, evaluators and numbers stay as they were until
// BuildConstants and PrepareEvaluators run. The index is not checked and must be 0 to 3.
void mvmatrixtransformationobject::SetEntryText(int entry, const mvstring& typed) {
    mvequationstring& text = texts_[static_cast<size_t>(entry)];
    text = mvequationstring(typed);
    text.ToInternalForm();
}

// The list's current node is the selection; an empty list gives null.
mvconstant* mvmatrixtransformationobject::GetSelectedConstant() const {
    return dynamic_cast<mvconstant*>(constants_.GetInstance()->GetCurrent());
}

// Helpers

mvmatrixtransformationobject::mvpower mvmatrixtransformationobject::Power() const {
    mvpower power;
    const double a = entries_[ENTRY_A];
    const double b = entries_[ENTRY_B];
    const double c = entries_[ENTRY_C];
    const double d = entries_[ENTRY_D];
    mvmatrix2 base{a, b, c, d};
    // A negative n raises the inverse to the power |n|. With a = 2, d = 4, b = c = 0 and n = -2
    // the base is 0.5 and 0.25, and the result 0.25 and 0.0625.
    if (count_ < 0) {
        const double det = a * d - b * c;
        // A matrix without an inverse gives the default result, the same as for n = 0.
        if (det == 0.0) {
            return power;
        }
        base = {d / det, -b / det, -c / det, a / det};
    } else if (count_ == 0) {
        return power;
    }
    // The value is widened first, since the absolute value of the lowest 32-bit number does not
    // fit in 32 bits.
    const mvmatrix2 raised = Raise(base, std::llabs(static_cast<long long>(count_)));
    return {raised.a, raised.b, raised.c, raised.d, false};
}

void mvmatrixtransformationobject::RecomputeEigenvalues() {
    const double trace = entries_[ENTRY_A] + entries_[ENTRY_D];
    const double det = entries_[ENTRY_A] * entries_[ENTRY_D] - entries_[ENTRY_B] * entries_[ENTRY_C];
    // The eigenvalues solve λ² - trace·λ + det = 0. For a = d = 2 and b = c = 1 the trace is 4,
    // det 3 and the discriminant 4, which gives 3 and 1, the larger first.
    const double discriminant = trace * trace - 4.0 * det;
    if (discriminant >= 0.0) {
        const double root = std::sqrt(discriminant);
        eigenvalues_ = {(trace + root) / 2.0, (trace - root) / 2.0};
        eigenState_ = EIGEN_SHOWN;
    } else {
        // NaN entries end here too, as their comparison fails. The eigenvalues keep their old
        // numbers, so they count only while the state is EIGEN_SHOWN.
        eigenState_ = EIGEN_NONE;
    }
}

// A vector orthogonal to the longer row of A - λI; when both rows vanish
// (A = λI) every direction is one, and the axes stand for them.
bool mvmatrixtransformationobject::Eigenvector(int index, double& x, double& y) const {
    const double lambda = eigenvalues_[static_cast<size_t>(index)];
    const double a = entries_[ENTRY_A];
    const double b = entries_[ENTRY_B];
    const double c = entries_[ENTRY_C];
    const double d = entries_[ENTRY_D];
    const double first = std::hypot(a - lambda, b);
    const double second = std::hypot(c, d - lambda);
    if (!std::isfinite(first) || !std::isfinite(second)) {
        return false;
    }
    const double size = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), std::fabs(lambda)});
    if (std::max(first, second) <= size * NullRowFraction) {
        x = index == 0 ? 1.0 : 0.0;
        y = index == 0 ? 0.0 : 1.0;
        return true;
    }
    // One row can vanish alone, and its vector would be (0, 0). With a = 2, b = 0, c = 1, d = 3
    // and λ = 2 the first row is zero and the second gives (-1, 1).
    if (first >= second) {
        x = b;
        y = lambda - a;
    } else {
        x = lambda - d;
        y = c;
    }
    // Rounding residue in x would otherwise pass for a huge slope; callers compare x with 0
    // exactly.
    if (std::fabs(x) <= size * NullRowFraction) {
        x = 0.0;
    }
    return true;
}

void mvmatrixtransformationobject::PushConstant(const mvconstant& constant) {
    const mvstring name = constant.GetName();
    // All six evaluators get the value, so the mirror line follows θ along with the entries.
    for (mvevaluator& evaluator : evaluators_) {
        evaluator.SetConstantValue(name, constant.value);
    }
}

void mvmatrixtransformationobject::EvaluateEntries() {
    // The values have to be handed over before any entry is evaluated, since one entry may use
    // several constants.
    for (mvconstant* constant : ConstantsOf(constants_)) {
        PushConstant(*constant);
    }
    for (size_t entry = 0; entry < EntryCount; ++entry) {
        double value = 0.0;
        // An entry that fails, for instance at a pole, keeps its last good number.
        if (evaluators_[entry].Evaluate(&value, 0.0) == mvexpressionresults::EvaluateOk) {
            entries_[entry] = value;
        }
    }
}

void mvmatrixtransformationobject::ShowToolWindowTexts() {
    // The record is updated along with the box, so a RefreshText without an open window does not
    // read the previous constant's number.
    transfer_.valueText = mvequationstring(mvstring(value_));
    if (mvmatrixtransformationconstantdialog* window = window_.Get();
        window != nullptr && window->GetHandle()) {
        window->ShowValue();
    }
}

// Persistence
//
// Record, version 3:
//   the image's base part (word32 2, the shape record; the source is
//     parent 0)
//   the texts of a, c, b, d: four embedded mvequationstring
//   double a, c, b, d, λ1, λ2
//   word32 eigenvector state, double value, double step, word32 n,
//   word32 preset
//   word32 constant count, word32 current constant, each embedded mvconstant
//   the tool window: word32 1 and its record, or word32 0
// Version 1 ends after the preset (texts and constants keep their
// defaults); version 2 has no tool window.

void mvmatrixtransformationobject::Streamer::Write(opstream& os) const {
    const mvmatrixtransformationobject& object = *GetObject();
    WriteImageBase(object, os);
    for (const mvequationstring& text : object.texts_) {
        WriteEmbeddedObject(os, text);
    }
    for (const double value : object.entries_) {
        os.writeDouble(value);
    }
    for (const double value : object.eigenvalues_) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(object.eigenState_));
    os.writeDouble(object.value_);
    os.writeDouble(object.step_);
    os.writeWord32(static_cast<uint32_t>(object.count_));
    os.writeWord32(static_cast<uint32_t>(object.preset_));
    const mvdoublelistinstance& constants = *object.constants_.GetInstance();
    // The count goes before the constants because Read relies on it to know how many follow.
    os.writeWord32(static_cast<uint32_t>(constants.GetCount()));
    os.writeWord32(static_cast<uint32_t>(constants.GetStoredIndex()));
    for (mvconstant* constant : ConstantsOf(object.constants_)) {
        WriteEmbeddedObject(os, *constant);
    }
    object.window_.Write(os);
}

int mvmatrixtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvmatrixtransformationobject& object = *GetObject();
    if (ReadImageBase(object, is) != PS_OK) {
        return is.result();
    }
    if (classVersion >= 2) {
        for (mvequationstring& text : object.texts_) {
            if (ReadEmbeddedObject(is, text) != PS_OK) {
                return is.result();
            }
        }
    }
    for (double& value : object.entries_) {
        value = is.readDouble();
    }
    for (double& value : object.eigenvalues_) {
        value = is.readDouble();
    }
    object.eigenState_ = static_cast<int32_t>(is.readWord32());
    object.value_ = is.readDouble();
    object.step_ = is.readDouble();
    object.count_ = static_cast<int32_t>(is.readWord32());
    object.preset_ = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 2) {
        const uint32_t count = is.readWord32();
        is.readWord32(); // the current constant: the list starts at its first
        // The loop also ends when the stream fails, whatever count was read.
        for (uint32_t index = 0; index < count && is.good(); ++index) {
            auto* constant = new mvconstant(streamableInit);
            if (ReadEmbeddedObject(is, *constant) != PS_OK ||
                object.constants_.GetInstance()->Append(constant) < 0) {
                // Until Append succeeds the constant belongs to this function, which has to delete
                // it.
                delete constant;
                return is.result();
            }
        }
        object.constants_.GetInstance()->MoveTo(0);
        // Parsing needs both texts and constants, so it waits until both are read. Version 1 has
        // neither and lives on its stored numbers.
        object.PrepareEvaluators();
    }
    if (classVersion >= 3 && is.good()) {
        // The window is made as in EditAnimation, bound to this object and its transfer_.
        object.window_.Read(is, [&object] {
            return new mvmatrixtransformationconstantdialog(&object, nullptr, &object.transfer_);
        });
    }
    // The flag is cleared after the base part is read, so a stored draggable flag does not
    // survive.
    object.flags_ &= ~FLAG_DRAGGABLE;
    return is.result();
}

REGISTER_STREAMABLE(mvmatrixtransformationobject);
REGISTER_OBJECT_TYPE(mvmatrixtransformationobject, mvmatrixtransformationobject::TypeId);
