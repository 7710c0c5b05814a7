// The two dialogs of a box-and-whisker diagram, both "Edit Box and Whisker
// Diagram": mvboxandwhiskerdialog (template 5084) chooses whether the
// numbers come from the raw data or the classes, one of them made
// unavailable by the restriction; mvmanualboxandwhiskerdialog (template
// 5085) takes the five numbers of a manual box as typed mathematics.
#pragma once

#include <cstdint>

#include "ui/mvdeenterstartpointsdialog.h"
#include "ui/mvdialog.h"

class TRadioButton;

class mvboxandwhiskerdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5084;
    enum : int { RawDataId = 7940, GroupedDataId = 7941 };
    // Restrictions.
    enum : int32_t { RESTRICT_NONE = 0, RESTRICT_RAW = 1, RESTRICT_GROUPED = 2 };

    struct mvtransfer {
        uint16_t rawData = 1;
        uint16_t groupedData = 0;
    };

    mvboxandwhiskerdialog(TWindow* parent, mvtransfer* transfer, int32_t restriction,
                          TModule* module = nullptr);

    // The unavailable source is unchecked (the other checked) and disabled.
    void SetupWindow() override;

    int32_t restriction;

private:
    TRadioButton* raw_;
    TRadioButton* grouped_;
};

class mvmanualboxandwhiskerdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5085;
    // Minimum, lower quartile, median, upper quartile, maximum.
    static constexpr int FirstEditId = 7942;

    mvmanualboxandwhiskerdialog(TWindow* parent, mvfiveequationstrings* transfer, TModule* module = nullptr);
};
