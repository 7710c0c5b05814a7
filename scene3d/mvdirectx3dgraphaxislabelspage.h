// mvdirectx3dgraphaxislabelspage: the Labels page of the 3D axes settings
// sheet (template 5101): the names drawn at the three axes, typed as plain
// text. On OK the grid takes the three texts as they stand (also empty).
// "Default Labels" puts back x and y; the z name stays as typed.
#pragma once

#include <array>

#include "scene3d/mvdirectx3dgraphaxispage.h"

class mvequationeditcontrol;

class mvdirectx3dgraphaxislabelspage : public mvdirectx3dgraphaxispage {
public:
    static constexpr int ResourceId = 5101;
    static constexpr std::array<int, 3> LabelIds = {7630, 7631, 7632};
    static constexpr int DefaultLabelsId = 7633;

    mvdirectx3dgraphaxislabelspage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                   TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;

protected:
    void CmDefaultLabels();

private:
    std::array<mvequationeditcontrol*, 3> labels_{};

    DECLARE_RESPONSE_TABLE(mvdirectx3dgraphaxislabelspage);
};
