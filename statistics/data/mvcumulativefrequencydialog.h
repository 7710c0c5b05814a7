// mvcumulativefrequencydialog: "Edit Cumulative Frequency Diagram Options"
// (template 5082): frequencies or percentiles up the y axis, a curve or
// straight segments, and the curve's tightness in percent (0 to 100,
// checked as typed; its up-down steps it), which only a curve uses.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class TEdit;
class TRadioButton;
class TUpDown;
struct NMUPDOWN;

class mvcumulativefrequencydialog : public mvdialog {
public:
    static constexpr int ResourceId = 5082;
    enum : int {
        FrequencyId = 7380,
        PercentilesId = 7381,
        CurveFitId = 7382,
        LinearFitId = 7383,
        TightnessId = 7384,
        TightnessSpinId = 7385,
    };
    static constexpr int TextLength = 11; // ten characters
    static constexpr int MaxTightness = 100;

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        uint16_t frequency = 1;
        uint16_t percentiles = 0;
        uint16_t curveFit = 1;
        uint16_t linearFit = 0;
        WCHAR tightness[TextLength] = {};
    };

    mvcumulativefrequencydialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    // The tightness controls follow "Curve Fit".
    void UpdateTightness();
    void EnTightnessKillFocus();
    bool UdnTightnessDeltaPos(NMUPDOWN& change);

private:
    TRadioButton* curveFit_;
    TEdit* tightness_;
    TUpDown* spin_;

    DECLARE_RESPONSE_TABLE(mvcumulativefrequencydialog);
};
