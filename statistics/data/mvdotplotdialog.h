// mvdotplotdialog: "Edit Dot Plot" (template 5091): the direction (up or
// down) and the two spacings, the column width and the height of one dot,
// as typed texts. The arrows of the labels are in the program's font.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class mvdotplotdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5091;
    enum : int {
        PlotUpId = 7460,
        PlotDownId = 7461,
        XSpacingLabelId = 7462,
        YSpacingLabelId = 7463,
        XSpacingId = 7464,
        YSpacingId = 7465,
    };
    static constexpr int TextLimit = 255;

    struct mvtransfer {
        uint16_t plotUp = 1;
        uint16_t plotDown = 0;
        char16_t xSpacing[TextLimit] = {};
        char16_t ySpacing[TextLimit] = {};
    };

    mvdotplotdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
};
