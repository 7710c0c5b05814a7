/*
 * Sets up the statistics axes sheet and the form its Options and Appearance pages share. The
 * form's functions take a base mvaxis and cast it back to the statistics scene to reach its key
 * rows, lists and restyling. Both page constructors fetch the form through PageForm.
 */
#include "scenes2d/mvstatisticsaxisdialog.h"

#include <algorithm>
#include <array>

#include "scenes2d/mvstatisticsaxiscolorspage.h"
#include "scenes2d/mvstatisticsaxisoptionspage.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"

namespace {

constexpr std::array<int32_t, 5> SubDivisions = {0, 2, 4, 5, 10};
static_assert(*std::max_element(SubDivisions.begin(), SubDivisions.end()) <=
              mvaxispageform::MostSubDivisions);
// The Appearance page reads the key from the object list, the second.
constexpr size_t KeyReadFrom = 1;

mvstatisticsaxis& SceneOf(mvaxis& axes) {
    // The cast is unchecked, so the form may only go to pages built on an mvstatisticsaxis.
    return static_cast<mvstatisticsaxis&>(axes);
}

int32_t& KeyEntries(mvaxis& axes) {
    return SceneOf(axes).keyRows;
}

std::vector<mvdoublelistcontrol*> KeyWindows(mvaxis& axes) {
    mvstatisticsaxis& scene = SceneOf(axes);
    // Both lists or none, since KeyReadFrom indexes the second entry.
    if (scene.dataSetControl == nullptr || scene.objectControl == nullptr) {
        return {};
    }
    return {scene.dataSetControl, scene.objectControl};
}

void RestyleObjects(mvaxis& axes) {
    SceneOf(axes).RestyleObjects();
}

} // namespace

// options_ is declared before colours_, so the Options page is made first.
mvstatisticsaxisdialog::mvstatisticsaxisdialog(mvstatisticsaxis* axes, TWindow* parent, TModule* module)
    : mvaxisdialog(axes, parent, module), options_(new mvstatisticsaxisoptionspage(axes, this, module)),
      colours_(new mvstatisticsaxiscolorspage(axes, this, module)) {}

const mvaxispageform& mvstatisticsaxisdialog::PageForm() {
    static const mvaxispageform form{SubDivisions, KeyEntries, KeyWindows, KeyReadFrom, RestyleObjects};
    return form;
}
