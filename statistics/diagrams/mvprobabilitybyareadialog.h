// mvprobabilitybyareadialog: "Edit Probability by Area Options" (template
// 5081): the part of a histogram to measure, between Lower-x and Upper-x,
// up to a value ("Cumulative ≤:") or from a value ("Cumulative ≥:"). Only
// the edits of the chosen range can be typed in.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class TEdit;
class TRadioButton;

class mvprobabilitybyareadialog : public mvdialog {
public:
    static constexpr int ResourceId = 5081;
    enum : int {
        BetweenId = 7370,
        BelowId = 7371,
        AboveId = 7372,
        LowerId = 7373,
        UpperId = 7374,
        BelowValueId = 7375,
        AboveValueId = 7376,
    };
    static constexpr int TextLimit = 255;

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        uint16_t between = 1;
        uint16_t below = 0;
        uint16_t above = 0;
        WCHAR lower[TextLimit] = {};
        WCHAR upper[TextLimit] = {};
        WCHAR belowValue[TextLimit] = {};
        WCHAR aboveValue[TextLimit] = {};
    };

    mvprobabilitybyareadialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    // The edits of the checked range are enabled, the others not.
    void UpdateEdits();

private:
    TRadioButton* between_;
    TRadioButton* below_;
    TRadioButton* above_;
    TEdit* lower_;
    TEdit* upper_;
    TEdit* belowValue_;
    TEdit* aboveValue_;

    DECLARE_RESPONSE_TABLE(mvprobabilitybyareadialog);
};
