// mv3dvolumeanimationsetupdialog: "Animation Setup" of the "Adjust Volume"
// window (template 5124): manual stepping or an automatic animation that
// repeats or goes up and down, its start and finish as typed mathematics
// and its speed (1 to 10). While "Manual" is chosen, the range and the
// speed cannot be set. The window reads the record back after OK.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TScrollBarData.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;
class THSlider;

class mv3dvolumeanimationsetupdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5124;
    static constexpr int StartId = 7297;
    static constexpr int FinishId = 7298;
    // Manual, "Automatic - Repeat", "Automatic - Up/Down".
    static constexpr int WayIds[3] = {7290, 7291, 7292};
    static constexpr int SpeedId = 7293;
    static constexpr int TextLimit = 255;

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        mvequationstringpair texts;
        uint16_t ways[3] = {};
        TScrollBarData speed;
    };

    mv3dvolumeanimationsetupdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                                   TModule* module = nullptr);

    void SetupWindow() override;
    // Manual leaves the range and the speed unusable.
    void UpdateControls();

private:
    mvequationeditcontrol* start_;
    mvequationeditcontrol* finish_;
    TRadioButton* manual_ = nullptr;
    THSlider* speed_ = nullptr;

    DECLARE_RESPONSE_TABLE(mv3dvolumeanimationsetupdialog);
};
