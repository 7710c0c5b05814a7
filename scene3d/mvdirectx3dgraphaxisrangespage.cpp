/*
 * Moves axis ranges and spacings between a scene's grid and edit fields that hold typed
 * mathematics. LoadFromScene and ApplyToScene do the two directions and take the scene as a
 * parameter, so the same pair serves the page's own scene in SetupWindow and CanClose and the
 * temporary copy in RunOnCopy. The four range buttons go through that copy, and their results
 * reach the real scene only when CanClose applies the fields. Arrays run in the order x, y, z, and
 * in those of six values the maximum of an axis sits at axis + 3.
 */
#include "scene3d/mvdirectx3dgraphaxisrangespage.h"

#include "core/mvnumericutilities.h"
#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/win/locale.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scenes2d/mvaxisrangespage.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

constexpr int PiSignStringId = 19058;
// This table and the two below are indexed by axis, 0 for x to 2 for z, so their rows must keep
// the order of the control id arrays.
constexpr uint32_t AutoNumbersBits[3] = {mvdirectx3dgrid::OPTION_AUTO_X_NUMBERS,
                                         mvdirectx3dgrid::OPTION_AUTO_Y_NUMBERS,
                                         mvdirectx3dgrid::OPTION_AUTO_Z_NUMBERS};
constexpr uint32_t AutoPipsBits[3] = {mvdirectx3dgrid::OPTION_AUTO_X_PIPS,
                                      mvdirectx3dgrid::OPTION_AUTO_Y_PIPS,
                                      mvdirectx3dgrid::OPTION_AUTO_Z_PIPS};
constexpr uint32_t PiBits[3] = {mvdirectx3dgrid::OPTION_X_IN_PI, mvdirectx3dgrid::OPTION_Y_IN_PI,
                                mvdirectx3dgrid::OPTION_Z_IN_PI};

// Both ends count as inside. A width that is not a number fails both comparisons, so such an axis
// is shown in plain numbers.
bool InPiRange(double width) {
    return width >= mvdirectx3dgrid::SmallestPiWidth && width <= mvdirectx3dgrid::LargestPiWidth;
}

// The pi sign typed into the fields: the interface's own in a right-to-left
// interface on a right-to-left user locale, else U+03C0.
mvstring TypedPiSign() {
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft()) {
        return mvstring::LoadLanguageText(PiSignStringId);
    }
    return mvstring(u"\u03C0");
}

void Show(mvequationeditcontrol& edit, const mvstring& text) {
    edit.Clear();
    edit.SetText(text.GetText());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdirectx3dgraphaxisrangespage, mvdirectx3dgraphaxispage)
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoNumbersIds[0], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoNumbersIds[1], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoNumbersIds[2], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoPipsIds[0], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoPipsIds[1], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoPipsIds[2], UpdateEnabling),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::IntelligentRangesId, CmIntelligentRanges),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::AutoScaleId, CmAutoScale),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::EqualAspectId, CmEqualAspect),
    EV_BN_CLICKED(mvdirectx3dgraphaxisrangespage::EqualRangesId, CmEqualRanges),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvdirectx3dgraphaxisrangespage::mvdirectx3dgraphaxisrangespage(mvdirectx3dgraphaxis* scene,
                                                               TPropertySheet* sheet, TModule* module)
    : mvdirectx3dgraphaxispage(scene, sheet, ResourceId, module) {
    // Each control gets the page as its parent, and an OWL parent deletes its children, so the
    // pointers kept here are not deleted by this class.
    for (size_t i = 0; i < RangeIds.size(); ++i) {
        ranges_[i] = new mvequationeditcontrol(this, RangeIds[i]);
    }
    for (size_t axis = 0; axis < 3; ++axis) {
        numbers_[axis] = new mvequationeditcontrol(this, NumbersIds[axis]);
        pips_[axis] = new mvequationeditcontrol(this, PipsIds[axis]);
        autoNumbers_[axis] = new TCheckBox(this, AutoNumbersIds[axis]);
        autoPips_[axis] = new TCheckBox(this, AutoPipsIds[axis]);
    }
}

// Overridden operations

void mvdirectx3dgraphaxisrangespage::SetupWindow() {
    mvdirectx3dgraphaxispage::SetupWindow();
    LoadFromScene(*scene_);
    // Reads the Auto boxes that LoadFromScene has just set, so it has to come second.
    UpdateEnabling();
}

bool mvdirectx3dgraphaxisrangespage::CanClose() {
    // The answer is 0 only when the fields were accepted and written and TWindow::CanClose then
    // said no.
    return ApplyToScene(*scene_) != 0;
}

// New operations

// An axis numbered in pi whose width lies within pi to 20 pi shows its
// values as multiples of pi; every other value as "%lG".
void mvdirectx3dgraphaxisrangespage::LoadFromScene(const mvdirectx3dgraphaxis& scene) {
    const mvdirectx3dgrid& grid = scene.grid;
    double r[6];
    grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    // What the page calls numbers are the grid's label steps, and its pips are the grid steps.
    // ApplyToScene writes them back by the same pairing.
    const double numbers[3] = {grid.xLabelStep, grid.yLabelStep, grid.zLabelStep};
    const double pips[3] = {grid.xGridStep, grid.yGridStep, grid.zGridStep};
    const mvnumericutilities utilities;
    for (size_t axis = 0; axis < 3; ++axis) {
        // Decided once per axis, so its four texts share one form. With the pi bit set, a range
        // from 0 to 6.2832 has a width between pi and 20 pi and is shown in multiples of pi; a
        // range from 0 to 1 is too narrow and is shown in plain numbers.
        const bool inPi = (grid.options & PiBits[axis]) != 0 && InPiRange(r[axis + 3] - r[axis]);
        const auto text = [&](double value) {
            return inPi ? utilities.FormatPiMultiple(value, grid.precision, 0) : mvstring(value);
        };
        Show(*ranges_[axis], text(r[axis]));
        Show(*ranges_[axis + 3], text(r[axis + 3]));
        Show(*numbers_[axis], text(numbers[axis]));
        Show(*pips_[axis], text(pips[axis]));
        autoNumbers_[axis]->SetCheck((grid.options & AutoNumbersBits[axis]) != 0 ? BST_CHECKED
                                                                                 : BST_UNCHECKED);
        autoPips_[axis]->SetCheck((grid.options & AutoPipsBits[axis]) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void mvdirectx3dgraphaxisrangespage::UpdateEnabling() {
    for (size_t axis = 0; axis < 3; ++axis) {
        numbers_[axis]->EnableWindow(!autoNumbers_[axis]->IsChecked());
        pips_[axis]->EnableWindow(!autoPips_[axis]->IsChecked());
    }
}

// A text that does not evaluate counts as invalid, as does a range whose
// width is no number (-1e308 to 1e308).
int mvdirectx3dgraphaxisrangespage::ApplyToScene(mvdirectx3dgraphaxis& scene) {
    double r[6] = {};
    bool valid = true;
    for (size_t i = 0; i < 6; ++i) {
        // Evaluate stands before valid so that the remaining fields are still evaluated after one
        // has failed; the other way round, && would skip them.
        valid = mvaxisrangespage::Evaluate(*ranges_[i], r[i]) && valid;
    }
    // Ranges are judged only when all six texts have a value, and the first bad one ends the loop
    // because one message covers them all.
    for (size_t axis = 0; axis < 3 && valid; ++axis) {
        valid = mvgrid::IsSoundRange(r[axis], r[axis + 3]);
    }
    if (!valid) {
        mvaxisrangespage::ShowError(GetHandle(), MV_INVALID_AXIS_RANGES);
        return 1;
    }
    double numbers[3] = {};
    double pips[3] = {};
    for (size_t axis = 0; axis < 3; ++axis) {
        // The closing valid carries a failure forward, so a good z spacing cannot hide a bad x
        // one. Spacings whose Auto box is checked must pass as well, although their fields are
        // disabled.
        valid = mvaxisrangespage::Evaluate(*numbers_[axis], numbers[axis]) && numbers[axis] > 0 &&
                mvaxisrangespage::Evaluate(*pips_[axis], pips[axis]) && pips[axis] > 0 && valid;
    }
    if (!valid) {
        mvaxisrangespage::ShowError(GetHandle(), MV_INVALID_SPACING);
        return 1;
    }

    // The grid is first touched here, after both checks, so a refusal cannot leave it half
    // changed.
    mvdirectx3dgrid& grid = scene.grid;
    grid.SetRanges(r[0], r[1], r[2], r[3], r[4], r[5]);
    grid.xGridStep = pips[0], grid.yGridStep = pips[1], grid.zGridStep = pips[2];
    grid.xLabelStep = numbers[0], grid.yLabelStep = numbers[1], grid.zLabelStep = numbers[2];
    uint32_t options = grid.options;
    const mvstring pi = TypedPiSign();
    for (size_t axis = 0; axis < 3; ++axis) {
        // Clearing first lets an unchecked box or a text without pi turn its bit off; the other
        // options are kept.
        options &= ~(AutoNumbersBits[axis] | AutoPipsBits[axis] | PiBits[axis]);
        if (autoNumbers_[axis]->IsChecked()) {
            options |= AutoNumbersBits[axis];
        }
        if (autoPips_[axis]->IsChecked()) {
            options |= AutoPipsBits[axis];
        }
        // The text is searched, not the value: a maximum typed as 2 and the pi sign sets the
        // axis's bit even if its other three texts are plain, while 6.2832 in all its places
        // leaves it clear.
        for (const mvequationeditcontrol* edit :
             {ranges_[axis], ranges_[axis + 3], numbers_[axis], pips_[axis]}) {
            if (mvstring(edit->GetText()).CountOccurrences(pi) > 0) {
                options |= PiBits[axis];
            }
        }
    }
    grid.options = options;
    // Asked last, so a no from the base class keeps the page from closing but does not undo what
    // was written to the grid.
    return TWindow::CanClose() ? 1 : 0;
}

// Handlers

void mvdirectx3dgraphaxisrangespage::CmIntelligentRanges() {
    // The one button that skips the fields: it starts from the scene as stored, so unreadable text
    // in a field brings up no message here.
    RunOnCopy([](mvdirectx3dgraphaxis& copy) { copy.SetDefaultRanges(); }, false);
}

void mvdirectx3dgraphaxisrangespage::CmAutoScale() {
    // Applying the fields first makes the operation start from what is typed now, not from the
    // ranges last stored. The two handlers below do the same.
    RunOnCopy([](mvdirectx3dgraphaxis& copy) { copy.AutoScale(); }, true);
}

void mvdirectx3dgraphaxisrangespage::CmEqualAspect() {
    RunOnCopy([](mvdirectx3dgraphaxis& copy) { copy.EqualAspect(); }, true);
}

void mvdirectx3dgraphaxisrangespage::CmEqualRanges() {
    RunOnCopy([](mvdirectx3dgraphaxis& copy) { copy.EqualRanges(); }, true);
}

// Helpers

// The copy shares the scene's object lists, so destroying it deletes none.
void mvdirectx3dgraphaxisrangespage::RunOnCopy(void (*operation)(mvdirectx3dgraphaxis&),
                                               bool applyFieldsFirst) {
    mvdirectx3dgraphaxis copy;
    copy = *scene_;
    if (applyFieldsFirst) {
        // The answer is not needed here. After a refusal the copy still holds the scene's own
        // ranges, and the operation works from those.
        ApplyToScene(copy);
    }
    // The operation is a plain function pointer, so a handler can pass only a lambda without
    // captures; the copy is all it is given to work on.
    operation(copy);
    LoadFromScene(copy);
}
