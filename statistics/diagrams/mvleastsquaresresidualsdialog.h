// mvleastsquaresresidualsdialog: "Edit Residuals" (template 5045): the
// residuals as segments ("Draw Lines") or squares ("Draw Squares"), and
// whether squares look square on the page ("Always Square"), which only
// squares use.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class TCheckBox;
class TRadioButton;

class mvleastsquaresresidualsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5045;
    enum : int { DrawSquaresId = 7305, DrawLinesId = 7306, AlwaysSquareId = 7307 };

    // The transfer record, in the order of the controls.
    struct mvtransfer {
        uint16_t drawLines = 0;
        uint16_t drawSquares = 1;
        uint16_t alwaysSquare = 1;
    };

    mvleastsquaresresidualsdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void UpdateAlwaysSquare();

private:
    TRadioButton* drawSquares_;
    TCheckBox* alwaysSquare_;

    DECLARE_RESPONSE_TABLE(mvleastsquaresresidualsdialog);
};
