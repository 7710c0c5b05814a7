// mvcumfreqmeasurementsdialog: "Edit Cumulative Frequency Diagram
// Measurements" (template 5083): which reading (lower quartile, median,
// upper quartile or user defined) and the x and F values; F can be typed
// only for a user-defined reading.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class TEdit;
class TRadioButton;

class mvcumfreqmeasurementsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5083;
    enum : int {
        LowerQuartileId = 7390,
        MedianId = 7391,
        UpperQuartileId = 7392,
        UserDefinedId = 7393,
        XValueId = 7394,
        FValueId = 7395,
        RightToLeftLabelId = 7396,
    };
    static constexpr int TextLimit = 255;

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        uint16_t kinds[4] = {1, 0, 0, 0};
        WCHAR xValue[TextLimit] = {};
        WCHAR fValue[TextLimit] = {};
    };

    mvcumfreqmeasurementsdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void UpdateFValue();

private:
    TRadioButton* userDefined_;
    TEdit* fValue_;

    DECLARE_RESPONSE_TABLE(mvcumfreqmeasurementsdialog);
};
