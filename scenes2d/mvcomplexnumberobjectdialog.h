// mvcomplexnumberobjectdialog: "Edit Complex Number" (template 5144). The
// number typed in one of three forms chosen by radio buttons: cartesian
// (x, y), polar (r, θ) or one expression; only the chosen form's edits take
// typing. OK with an expression the evaluator refuses shows "Invalid equation
// entry" and keeps the dialog open with the expression selected. Help shows
// topic 3139.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"
#include "ui/mvfiveequationstrings.h"

class mvcomplexnumberobject;
class mvequationeditcontrol;
class TCheckBox;
class TRadioButton;

// The transfer buffer: x, y, r, θ and the expression, the three radio
// states and the "Show Vector to Origin" check.
struct mvcomplexnumbertransfer {
    enum : int { X = 0, Y = 1, R = 2, THETA = 3, EXPRESSION = 4 };
    mvfiveequationstrings texts;
    uint16_t cartesian = 1;
    uint16_t polar = 0;
    uint16_t expression = 0;
    uint16_t showVector = 1;
};

class mvcomplexnumberobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5144;
    static constexpr int HelpTopic = 3139;
    enum : int {
        ID_CARTESIAN = 8220,
        ID_POLAR = 8221,
        ID_EXPRESSION = 8222,
        ID_X = 8223,
        ID_Y = 8224,
        ID_R = 8225,
        ID_THETA = 8226,
        ID_EXPRESSION_TEXT = 8227,
        ID_SHOW_VECTOR = 8228,
    };

    // number checks a typed expression on OK (may be null: no check).
    mvcomplexnumberobjectdialog(TWindow* parent, mvcomplexnumbertransfer* transfer,
                                mvcomplexnumberobject* number, TModule* module = nullptr);

    void SetupWindow() override;
    void CloseWindow(int result) override;
    // The enabling rule of the three forms.
    void EvModeClicked();
    void CmHelp();

private:
    mvcomplexnumberobject* number_;
    mvequationeditcontrol* edits_[5];
    TRadioButton* modes_[3];
    TCheckBox* showVector_;

    DECLARE_RESPONSE_TABLE(mvcomplexnumberobjectdialog);
};
