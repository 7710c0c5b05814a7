// mvpolarsettingsdialog: "Edit Polar Equation Settings" (template 5026): the
// parametric settings dialog with the controls and labels of theta.
#pragma once

#include "curves2d/mvparametricsettingsdialog.h"

class mvpolarsettingsdialog : public mvparametricsettingsdialog {
public:
    static constexpr int ResourceId = 5026;
    static constexpr TControlIds Controls{5928, 5927, 5926, {5925, 5923, 5924}};

    mvpolarsettingsdialog(TWindow* parent, TTransfer& transfer, const mvstring* automaticTexts)
        : mvparametricsettingsdialog(parent, transfer, automaticTexts, ResourceId, Controls) {}
};
