// mv3dvectordialog: "Edit Vector" (template 5106): the components typed as
// x, y and z or as r, theta and phi, chosen with two radio buttons; only
// the chosen group's edits take typing.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

class mv3dvectordialog : public mvdialog {
public:
    static constexpr int ResourceId = 5106;
    static constexpr int CartesianId = 7690;
    static constexpr int PolarId = 7691;
    static constexpr int EditIds[6] = {7692, 7693, 7694, 7695, 7696, 7697};

    // The transfer buffer: x, y, z, r, theta, phi, then the radio states.
    struct mvtransfer {
        mvequationstring texts[6];
        uint16_t cartesian = 1;
        uint16_t polar = 0;
    };

    mv3dvectordialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // Enables the edits of the checked group.
    void UpdateControls();

private:
    mvequationeditcontrol* edits_[6];
    TRadioButton* cartesian_;
    TRadioButton* polar_;

    DECLARE_RESPONSE_TABLE(mv3dvectordialog);
};
