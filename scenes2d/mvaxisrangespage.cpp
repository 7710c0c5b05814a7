/*
 * Edits the ranges and step sizes of two axes as typed expressions. SetupWindow fills the edits
 * from the grid, and Apply evaluates and checks them before it writes to its target. CanClose
 * applies the page to its own axes, while the button handlers let a clone work out new ranges and
 * copy the outcome back into the edits. The arrays of edits, Auto boxes, step members and options
 * are walked by shared indices, so their orders must stay matched.
 */
#include "scenes2d/mvaxisrangespage.h"

#include <cmath>
#include <initializer_list>
#include <memory>

#include "core/mvnumericutilities.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TCheckBox.h"
#include "platform/win/resource.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

constexpr int ErrorCaptionId = 4000;
// The order in which the ranges are evaluated.
constexpr std::array<int, 4> RangeOrder = {mvaxis::X_MIN, mvaxis::X_MAX, mvaxis::Y_MIN, mvaxis::Y_MAX};
// What each step edit holds in the grid, and the option that chooses it.
constexpr std::array<double mvgrid::*, 4> StepMembers = {&mvgrid::xNumberStep, &mvgrid::yNumberStep,
                                                         &mvgrid::xTickStep, &mvgrid::yTickStep};
// Indexed like StepMembers, StepIds and AutoIds: x numbers, y numbers, x ticks, y ticks.
// Reordering one table means reordering them all.
constexpr std::array<uint32_t, 4> AutoOptions = {mvgrid::OPTION_AUTO_X_NUMBERS, mvgrid::OPTION_AUTO_Y_NUMBERS,
                                                 mvgrid::OPTION_AUTO_X_STEP, mvgrid::OPTION_AUTO_Y_STEP};
constexpr uint32_t AllAutoOptions = mvgrid::OPTION_AUTO_X_NUMBERS | mvgrid::OPTION_AUTO_Y_NUMBERS |
                                    mvgrid::OPTION_AUTO_X_STEP | mvgrid::OPTION_AUTO_Y_STEP;

// Minimums and maximums alternate between the axes, x min, y min, x max, y max, so the x entries
// are not next to each other.
bool IsXRange(int index) {
    return index == mvaxis::X_MIN || index == mvaxis::X_MAX;
}

bool IsXStep(int index) {
    return index == mvaxisrangespage::X_NUMBERS || index == mvaxisrangespage::X_TICKS;
}

// A value as the page shows it: a multiple of pi on a pi axis, else "%lG".
mvstring ShownValue(const mvgrid& grid, double value, bool inPi) {
    mvstring text;
    return inPi ? grid.FormatPiMultiple(text, value) : mvstring(value);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvaxisrangespage, mvaxispage)
    EV_BN_CLICKED(mvaxisrangespage::AutoIds[0], EvAutoClicked),
    EV_BN_CLICKED(mvaxisrangespage::AutoIds[1], EvAutoClicked),
    EV_BN_CLICKED(mvaxisrangespage::AutoIds[2], EvAutoClicked),
    EV_BN_CLICKED(mvaxisrangespage::AutoIds[3], EvAutoClicked),
    EV_BN_CLICKED(mvaxisrangespage::IntelligentRangesId, CmIntelligentRanges),
    EV_BN_CLICKED(mvaxisrangespage::AutoScaleId, CmAutoScale),
    EV_BN_CLICKED(mvaxisrangespage::EqualAspectId, CmEqualAspect),
    EV_BN_CLICKED(mvaxisrangespage::EqualRangesId, CmEqualRanges),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvaxisrangespage::mvaxisrangespage(mvaxis* axes, TPropertySheet* sheet, TModule* module)
    : mvaxispage(axes, sheet, ResourceId, module) {
    // Each control is created with the page as its parent, and an OWL parent deletes its children,
    // so the raw pointers need no delete here.
    for (size_t index = 0; index < RangeIds.size(); ++index) {
        ranges_[index] = new mvequationeditcontrol(this, RangeIds[index]);
    }
    for (size_t index = 0; index < StepIds.size(); ++index) {
        steps_[index] = new mvequationeditcontrol(this, StepIds[index]);
        autos_[index] = new TCheckBox(this, AutoIds[index]);
    }
}

// Overridden operations

void mvaxisrangespage::SetupWindow() {
    mvaxispage::SetupWindow();
    for (int id : RowLabelIds) {
        SetControlFont(GetDlgItem(id));
    }
    const mvgrid& grid = axes_->grid;
    const bool xInPi = grid.IsXPiScale();
    const bool yInPi = grid.IsYPiScale();
    // Follows the order of the mvaxis range indices, so that entry i belongs in ranges_[i].
    // Listing x min and x max side by side would put x max into the y min edit.
    const double rangeValues[4] = {grid.xMin, grid.yMin, grid.xMax, grid.yMax};
    for (int index = 0; index < 4; ++index) {
        const bool inPi = IsXRange(index) ? xInPi : yInPi;
        Show(*ranges_[static_cast<size_t>(index)], ShownValue(grid, rangeValues[index], inPi));
    }
    for (int index = 0; index < 4; ++index) {
        const auto at = static_cast<size_t>(index);
        // A step follows the scale of its own axis: with pi on x alone, the x numbers and x ticks
        // are shown as multiples of pi and both y steps as plain numbers.
        const bool inPi = IsXStep(index) ? xInPi : yInPi;
        Show(*steps_[at], ShownValue(grid, grid.*StepMembers[at], inPi));
        autos_[at]->SetCheck((grid.options & AutoOptions[at]) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    // Called directly because setting a check from code sends no click, and the step edits must
    // match the boxes from the start.
    EvAutoClicked();
}

bool mvaxisrangespage::CanClose() {
    return Apply(nullptr) != 0;
}

// New operations

// Everything is evaluated and checked before anything is written, so a
// refused page leaves the axes as they were. A range or step that does not
// evaluate counts as invalid; a step with Auto that does not evaluate keeps
// the grid's step.
int mvaxisrangespage::Apply(mvaxis* target) {
    mvaxis& axes = target != nullptr ? *target : *axes_;
    double range[4] = {};
    bool rangesEvaluate = true;
    for (int index : RangeOrder) {
        // Evaluate stands to the left of && so that each range is evaluated even after one has
        // failed; swapped, the later calls would be skipped.
        rangesEvaluate = Evaluate(*ranges_[static_cast<size_t>(index)], range[index]) && rangesEvaluate;
    }
    // Typing 5 and 5 gives an empty range, 5 and 2 a reversed one. Both end here before the steps
    // are looked at, so a refused page shows a single message.
    if (!rangesEvaluate || !mvgrid::IsSoundRange(range[mvaxis::X_MIN], range[mvaxis::X_MAX]) ||
        !mvgrid::IsSoundRange(range[mvaxis::Y_MIN], range[mvaxis::Y_MAX])) {
        ShowError(GetHandle(), MV_INVALID_AXIS_RANGES);
        return 0;
    }
    double step[4] = {};
    bool stepEvaluates[4] = {};
    for (size_t index = 0; index < 4; ++index) {
        stepEvaluates[index] = Evaluate(*steps_[index], step[index]);
        // Without Auto a step must be above zero: 0 and -1 are refused, 0.5 passes. A checked Auto
        // box skips the test.
        if (!autos_[index]->IsChecked() && (!stepEvaluates[index] || !(step[index] > 0))) {
            ShowError(GetHandle(), MV_INVALID_SPACING);
            return 0;
        }
    }

    mvgrid& grid = axes.grid;
    // The expressions are kept as typed, beside their values, because ParseRangeTexts below works
    // from these texts.
    for (size_t index = 0; index < 4; ++index) {
        axes.rangeTexts[index] = ranges_[index]->GetEquationString();
    }
    grid.xMin = range[mvaxis::X_MIN];
    grid.yMin = range[mvaxis::Y_MIN];
    grid.xMax = range[mvaxis::X_MAX];
    grid.yMax = range[mvaxis::Y_MAX];
    // All four bits are cleared first, so an unchecked box switches its option off and the loop
    // only has to set the checked ones.
    grid.options &= ~AllAutoOptions;
    for (size_t index = 0; index < 4; ++index) {
        if (stepEvaluates[index]) {
            grid.*StepMembers[index] = step[index];
        }
        if (autos_[index]->IsChecked()) {
            grid.options |= AutoOptions[index];
        }
    }

    // The text itself decides on pi labels: a single pi sign in an axis's range or step edits is
    // enough. An x maximum typed as 2π sets xPiLabels to 1, while yPiLabels stays 0 if no y edit
    // holds the sign.
    const mvstring pi = mvnumericutilities::PiSign(0);
    const auto mentionsPi = [&](std::initializer_list<const mvequationeditcontrol*> edits) {
        for (const mvequationeditcontrol* edit : edits) {
            if (mvstring(edit->GetText()).CountOccurrences(pi) > 0) {
                return 1;
            }
        }
        return 0;
    };
    axes.xPiLabels =
        mentionsPi({ranges_[mvaxis::X_MIN], ranges_[mvaxis::X_MAX], steps_[X_NUMBERS], steps_[X_TICKS]});
    axes.yPiLabels =
        mentionsPi({ranges_[mvaxis::Y_MIN], ranges_[mvaxis::Y_MAX], steps_[Y_NUMBERS], steps_[Y_TICKS]});
    // Must follow the two assignments above, since it brings the grid's pi flags into line with
    // them.
    axes.SetGridPiFlags();
    axes.ParseRangeTexts();
    // The grid takes its ranges a second time, now from axes.ranges, so that grid and axes hold
    // the same numbers. ComputeMapping comes last because it depends on them.
    grid.xMin = axes.ranges[mvaxis::X_MIN];
    grid.yMin = axes.ranges[mvaxis::Y_MIN];
    grid.xMax = axes.ranges[mvaxis::X_MAX];
    grid.yMax = axes.ranges[mvaxis::Y_MAX];
    grid.ComputeMapping();
    return TWindow::CanClose() ? 1 : 0;
}

// Handlers

void mvaxisrangespage::EvAutoClicked() {
    // All four edits are refreshed whichever box was clicked, so one handler serves them all. A
    // disabled edit keeps its text, and Apply still reads it.
    for (size_t index = 0; index < 4; ++index) {
        steps_[index]->EnableWindow(!autos_[index]->IsChecked());
    }
}

// The buttons work on a copy of the axes and go on with it whatever Apply
// said of the page.
void mvaxisrangespage::CmIntelligentRanges() {
    // Unlike the other three buttons, this one does not apply the page first, so what is typed in
    // the edits has no influence and cannot raise an error message.
    const std::unique_ptr<mvaxis> copy(axes_->Clone());
    copy->SetDefaultRanges();
    ShowRangeTexts(*copy);
}

void mvaxisrangespage::CmAutoScale() {
    const std::unique_ptr<mvaxis> copy(axes_->Clone());
    // Applied before ZoomToFit so that the fit starts from what is typed. If the page is refused,
    // the copy still holds the stored axes and the fit starts from those.
    Apply(copy.get());
    copy->ZoomToFit();
    ShowRangeTexts(*copy);
}

void mvaxisrangespage::CmEqualAspect() {
    const std::unique_ptr<mvaxis> copy(axes_->Clone());
    Apply(copy.get());
    copy->FitSquare();
    // Only the x edits are refilled, and with plain numbers instead of range texts; the y edits
    // keep their typed expressions.
    Show(*ranges_[mvaxis::X_MIN], mvstring(copy->ranges[mvaxis::X_MIN]));
    Show(*ranges_[mvaxis::X_MAX], mvstring(copy->ranges[mvaxis::X_MAX]));
}

void mvaxisrangespage::CmEqualRanges() {
    const std::unique_ptr<mvaxis> copy(axes_->Clone());
    Apply(copy.get());
    copy->ApplyRangeTexts();
    ShowRangeTexts(*copy);
}

// Helpers

bool mvaxisrangespage::Evaluate(const mvequationeditcontrol& edit, double& value) {
    // Codes below ParseOk and negative evaluation results count as failures, and isfinite also
    // turns away infinities and NaN. The value may have been written even when the answer is
    // false, so callers must test the result before using it.
    mvevaluator evaluator;
    if (evaluator.Parse(edit.GetEquationString().GetInternalForm()) < mvexpressionresults::ParseOk) {
        return false;
    }
    return evaluator.Evaluate(&value, 0.0) >= 0 && std::isfinite(value);
}

void mvaxisrangespage::ShowError(HWND page, int code) {
    mvstring text;
    text.LoadString(code, GetLanguageModule());
    mvstring caption;
    caption.LoadString(ErrorCaptionId, GetLanguageModule());
    // The box is modal to the given window, so Apply returns its refusal only after the user has
    // dismissed the message.
    MessageBoxW(page, text.GetText(), caption.GetText(), MB_ICONEXCLAMATION | MB_OK);
}

void mvaxisrangespage::ShowRangeTexts(const mvaxis& axes) {
    for (size_t index = 0; index < 4; ++index) {
        Show(*ranges_[index], axes.rangeTexts[index]);
    }
}

void mvaxisrangespage::Show(mvequationeditcontrol& edit, const mvstring& text) {
    edit.Clear();
    edit.SetText(text.GetText());
}
