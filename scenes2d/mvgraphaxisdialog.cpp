/*
 * Builds the axes settings sheet for the 2D graph and registers a runner that opens it for a
 * scene. The graph's own pages reach the scene through one shared form of choices and functions,
 * each function taking the axes as a general mvaxis and casting it down.
 */
#include "scenes2d/mvgraphaxisdialog.h"

#include <algorithm>
#include <array>

#include "expressions/mvequationlistcontrol.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiscolorspage.h"
#include "scenes2d/mvgraphaxisoptionspage.h"

namespace {

constexpr std::array<int32_t, 7> SubDivisions = {0, 2, 3, 4, 5, 6, 10};
static_assert(*std::max_element(SubDivisions.begin(), SubDivisions.end()) <=
              mvaxispageform::MostSubDivisions);

// The cast is unchecked: the axes passed in must really be a mvgraphaxis.
mvgraphaxis& SceneOf(mvaxis& axes) {
    return static_cast<mvgraphaxis&>(axes);
}

// Returned by reference, so a write through it changes the scene's own keyRows.
int32_t& KeyEntries(mvaxis& axes) {
    return SceneOf(axes).keyRows;
}

std::vector<mvdoublelistcontrol*> KeyWindows(mvaxis& axes) {
    mvequationlistcontrol* key = SceneOf(axes).key;
    return key != nullptr ? std::vector<mvdoublelistcontrol*>{key} : std::vector<mvdoublelistcontrol*>{};
}

void RestyleObjects(mvaxis& axes) {
    SceneOf(axes).ApplyContrastColours();
}

// The Standard level's simple form has no pages of its own: the sheet is
// the same at both levels.
int RunGraphAxisDialog(mvgraphaxis& scene, TWindow* parent, bool) {
    mvgraphaxisdialog dialog(&scene, parent);
    return dialog.Execute();
}

// Initialising this constant is what registers the runner, during static initialisation.
[[maybe_unused]] const mvaxis::DialogRunner<mvgraphaxis> replacedRunner =
    mvgraphaxis::SetGraphDialogRunner(RunGraphAxisDialog);

} // namespace

mvgraphaxisdialog::mvgraphaxisdialog(mvgraphaxis* axes, TWindow* parent, TModule* module)
    : mvaxisdialog(axes, parent, module), options_(new mvgraphaxisoptionspage(axes, this, module)),
      colours_(new mvgraphaxiscolorspage(axes, this, module)) {}

const mvaxispageform& mvgraphaxisdialog::PageForm() {
    // Built once, on the first call, and shared by all sheets, so it holds no scene.
    static const mvaxispageform form{SubDivisions, KeyEntries, KeyWindows, 0, RestyleObjects};
    return form;
}
