/*
 * Shows the scene's axis, grid-line and key switches as radio buttons and check boxes, and packs
 * the controls back into bits when the page is asked to close. SetupWindow reads the grid's
 * options, viewFlags and keyRows; CanClose writes the same three, and until then the page leaves
 * the scene alone. A group of radio buttons stands for one or two bits, so both methods have to
 * rank the bits alike.
 */
#include "scene3d/mvdirectx3dgraphaxisoptionspage.h"

#include <utility>

#include "core/mvstring.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"
#include "scene3d/mvdirectx3dgraphaxis.h"

namespace {

using grid3d = mvdirectx3dgrid;
// Two bits hold a choice of three: neither set means no axes, and OPTION_XYZ_AXES wins over
// OPTION_XY_VIEW if both are set.
constexpr uint32_t AxesBits = grid3d::OPTION_XYZ_AXES | grid3d::OPTION_XY_VIEW;
// CanClose clears these bits before it sets those of the checked controls. A switch added to the
// page must be added here too, or it could be turned on but not off again.
constexpr uint32_t PageBits = AxesBits | grid3d::OPTION_ALWAYS_OUTSIDE | grid3d::OPTION_ARROWS |
                              grid3d::OPTION_BOUNDING_BOX | grid3d::OPTION_GRID;
constexpr int32_t KeyBits = mvdirectx3dgraphaxis::KEY_BELOW | mvdirectx3dgraphaxis::KEY_RIGHT;

UINT CheckOf(bool checked) {
    return checked ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

// The controls in the order of their ids.
mvdirectx3dgraphaxisoptionspage::mvdirectx3dgraphaxisoptionspage(mvdirectx3dgraphaxis* scene,
                                                                 TPropertySheet* sheet, TModule* module)
    : mvdirectx3dgraphaxispage(scene, sheet, ResourceId, module),
      axesNone_(new TRadioButton(this, AxesNoneId)), showAll_(new TRadioButton(this, ShowAllId)),
      hideZAxis_(new TRadioButton(this, HideZAxisId)), alwaysOutside_(new TCheckBox(this, AlwaysOutsideId)),
      showArrows_(new TCheckBox(this, ShowArrowsId)), boundingBox_(new TCheckBox(this, BoundingBoxId)),
      gridNone_(new TRadioButton(this, GridNoneId)), cartesian_(new TRadioButton(this, CartesianId)),
      keyNone_(new TRadioButton(this, KeyNoneId)), keyBelow_(new TRadioButton(this, KeyBelowId)),
      keyRight_(new TRadioButton(this, KeyRightId)),
      maxEquations_(new TEdit(this, MaxEquationsId, MaxEquationsTextLimit)),
      maxEquationsUpDown_(new TUpDown(this, MaxEquationsUpDownId)) {
    maxEquations_->SetValidator(new TRangeValidator(MinKeyEquations, MaxKeyEquations));
}

void mvdirectx3dgraphaxisoptionspage::SetupWindow() {
    // In OWL the base call sets up the child controls' windows, which the calls below need.
    mvdirectx3dgraphaxispage::SetupWindow();
    const uint32_t options = scene_->grid.options;
    showAll_->SetCheck(CheckOf((options & grid3d::OPTION_XYZ_AXES) != 0));
    // Compared over both bits, so with both set only showAll_ is checked and the group does not
    // show two buttons down.
    hideZAxis_->SetCheck(CheckOf((options & AxesBits) == grid3d::OPTION_XY_VIEW));
    axesNone_->SetCheck(CheckOf((options & AxesBits) == 0));
    alwaysOutside_->SetCheck(CheckOf((options & grid3d::OPTION_ALWAYS_OUTSIDE) != 0));
    showArrows_->SetCheck(CheckOf((options & grid3d::OPTION_ARROWS) != 0));
    boundingBox_->SetCheck(CheckOf((options & grid3d::OPTION_BOUNDING_BOX) != 0));
    cartesian_->SetCheck(CheckOf((options & grid3d::OPTION_GRID) != 0));
    gridNone_->SetCheck(CheckOf((options & grid3d::OPTION_GRID) == 0));
    const int32_t key = scene_->viewFlags;
    keyBelow_->SetCheck(CheckOf((key & mvdirectx3dgraphaxis::KEY_BELOW) != 0));
    // KEY_BELOW outranks KEY_RIGHT here, as it does in the else-if of CanClose.
    keyRight_->SetCheck(CheckOf((key & KeyBits) == mvdirectx3dgraphaxis::KEY_RIGHT));
    keyNone_->SetCheck(CheckOf((key & KeyBits) == 0));
    maxEquations_->SetText(mvstring(static_cast<int>(scene_->keyRows)).GetText());
    maxEquationsUpDown_->SetRange(MinKeyEquations, MaxKeyEquations);
}

// The number of equations is stored only when it is one the validator
// takes, so the page never keeps a value it reported as invalid.
bool mvdirectx3dgraphaxisoptionspage::CanClose() {
    const bool result = TWindow::CanClose();
    // Options without a control on this page stay as they are, among them the Auto and pi bits
    // that the ranges page keeps in the same word.
    uint32_t options = scene_->grid.options & ~PageBits;
    if (showAll_->IsChecked()) {
        options |= grid3d::OPTION_XYZ_AXES;
    } else if (hideZAxis_->IsChecked()) {
        options |= grid3d::OPTION_XY_VIEW;
    }
    for (const auto& [box, bit] : {std::pair{alwaysOutside_, grid3d::OPTION_ALWAYS_OUTSIDE},
                                   std::pair{showArrows_, grid3d::OPTION_ARROWS},
                                   std::pair{boundingBox_, grid3d::OPTION_BOUNDING_BOX}}) {
        if (box->IsChecked()) {
            options |= bit;
        }
    }
    if (cartesian_->IsChecked()) {
        options |= grid3d::OPTION_GRID;
    }
    scene_->grid.options = options;
    scene_->viewFlags &= ~KeyBits;
    if (keyBelow_->IsChecked()) {
        scene_->viewFlags |= mvdirectx3dgraphaxis::KEY_BELOW;
    } else if (keyRight_->IsChecked()) {
        scene_->viewFlags |= mvdirectx3dgraphaxis::KEY_RIGHT;
    }
    int count = 0;
    // The bounds are tested only after the text has been read as a number: 10 is stored, while 0
    // or 11 leaves keyRows as it was.
    if (mvReadWholeNumber(maxEquations_->GetText(), count) && count >= MinKeyEquations &&
        count <= MaxKeyEquations) {
        scene_->keyRows = count;
    }
    return result;
}
