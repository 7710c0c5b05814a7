// mvselectdistributiondialog: "Select Probability Distribution" (template
// 5086): one of eight distributions by its radio button. The transfer
// buffer is the eight check states in the order of the buttons.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class mvselectdistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5086;
    // Rectangular (discrete), rectangular (continuous), binomial, Poisson,
    // geometric, normal, user (discrete), f(x).
    static constexpr int FirstChoiceId = 7400;
    static constexpr int ChoiceCount = 8;

    struct mvtransfer {
        uint16_t states[ChoiceCount] = {1, 0, 0, 0, 0, 0, 0, 0};
    };

    mvselectdistributiondialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                               TModule* module = nullptr);
};
