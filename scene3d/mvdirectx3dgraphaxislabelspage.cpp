/*
 * Carries the three axis names between the scene's grid and three edit controls: SetupWindow fills
 * the controls and CanClose copies them back. The default button changes only the controls, so its
 * names reach the grid no earlier than CanClose. Indices 0, 1 and 2 mean x, y and z throughout.
 */
#include "scene3d/mvdirectx3dgraphaxislabelspage.h"

#include "core/mvstring.h"
#include "expressions/mvequationeditcontrol.h"
#include "scene3d/mvdirectx3dgraphaxis.h"

namespace {

constexpr int XLabelStringId = 15400;
constexpr int YLabelStringId = 15401;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdirectx3dgraphaxislabelspage, mvdirectx3dgraphaxispage)
    EV_BN_CLICKED(mvdirectx3dgraphaxislabelspage::DefaultLabelsId, CmDefaultLabels),
END_RESPONSE_TABLE;
// clang-format on

mvdirectx3dgraphaxislabelspage::mvdirectx3dgraphaxislabelspage(mvdirectx3dgraphaxis* scene,
                                                               TPropertySheet* sheet, TModule* module)
    : mvdirectx3dgraphaxispage(scene, sheet, ResourceId, module) {
    for (size_t axis = 0; axis < LabelIds.size(); ++axis) {
        labels_[axis] = new mvequationeditcontrol(this, LabelIds[axis]);
        labels_[axis]->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    }
}

void mvdirectx3dgraphaxislabelspage::SetupWindow() {
    // The base goes first, as in OWL it sets up the child controls that are filled below.
    mvdirectx3dgraphaxispage::SetupWindow();
    const mvdirectx3dgrid& grid = scene_->grid;
    labels_[0]->SetText(grid.xLabel.GetText());
    labels_[1]->SetText(grid.yLabel.GetText());
    labels_[2]->SetText(grid.zLabel.GetText());
}

bool mvdirectx3dgraphaxislabelspage::CanClose() {
    mvdirectx3dgrid& grid = scene_->grid;
    // The grid is written before the base is asked, so the new names stay even if it refuses to
    // close.
    grid.xLabel = mvstring(labels_[0]->GetText());
    grid.yLabel = mvstring(labels_[1]->GetText());
    grid.zLabel = mvstring(labels_[2]->GetText());
    return TWindow::CanClose();
}

void mvdirectx3dgraphaxislabelspage::CmDefaultLabels() {
    labels_[0]->SetText(mvstring::LoadLanguageText(XLabelStringId).GetText());
    labels_[1]->SetText(mvstring::LoadLanguageText(YLabelStringId).GetText());
}
