// mvhistogramdialog: "Edit Histogram Options" (template 5080): frequency or
// frequency density (with its unit, typed mathematics, editable only for a
// density), up or down, and whether to draw the bars, the frequency
// polygon and the fill.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

class mvhistogramdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5080;
    enum : int {
        FrequencyId = 7360,
        DensityId = 7361,
        UnitId = 7362,
        PlotUpId = 7363,
        PlotDownId = 7364,
        DrawBarsId = 7365,
        DrawPolygonId = 7366,
        FillId = 7377,
    };

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        uint16_t frequency = 1;
        uint16_t density = 0;
        mvequationstring unit;
        uint16_t plotUp = 1;
        uint16_t plotDown = 0;
        uint16_t drawBars = 1;
        uint16_t drawPolygon = 0;
        uint16_t fill = 1;
    };

    mvhistogramdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    // The unit edit follows "Frequency Density".
    void UpdateUnit();

private:
    TRadioButton* density_;
    mvequationeditcontrol* unit_;

    DECLARE_RESPONSE_TABLE(mvhistogramdialog);
};
