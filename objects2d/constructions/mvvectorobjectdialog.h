// mvvectorobjectdialog: "Edit Vector" (template 5044): the components typed
// as a column (x, y) or in polar form (r, θ), chosen with two radio
// buttons; only the chosen form's edits take typing. Help shows topic 3044
// (the template's).
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

class mvvectorobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5044;
    static constexpr int ColumnId = 7000;
    static constexpr int PolarId = 7001;
    static constexpr int EditIds[4] = {7002, 7003, 7004, 7005}; // x, y, r, θ

    // The transfer buffer: x, y, r, θ, then the radio states.
    struct mvtransfer {
        mvequationstring texts[4];
        uint16_t column = 1;
        uint16_t polar = 0;
    };

    mvvectorobjectdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // Enables the edits of the checked form.
    void UpdateControls();

private:
    mvequationeditcontrol* edits_[4];
    TRadioButton* column_;
    TRadioButton* polar_;

    DECLARE_RESPONSE_TABLE(mvvectorobjectdialog);
};
