// mvdirectx3dgraphaxisoptionspage: the Options page of the 3D axes settings
// sheet (template 5102): which axes are drawn, pips and numbers on the box,
// arrows and the box itself, grid lines, where the key goes and how many
// equations it lists. On OK every switch goes into the grid's options and
// the scene's key settings; a number of equations outside 1 to 10 is
// refused by the field's validator and not stored.
#pragma once

#include "scene3d/mvdirectx3dgraphaxispage.h"

class TCheckBox;
class TEdit;
class TRadioButton;
class TUpDown;

class mvdirectx3dgraphaxisoptionspage : public mvdirectx3dgraphaxispage {
public:
    static constexpr int ResourceId = 5102;
    static constexpr int AxesNoneId = 7640;
    static constexpr int ShowAllId = 7641;
    static constexpr int HideZAxisId = 7642;
    static constexpr int AlwaysOutsideId = 7643;
    static constexpr int ShowArrowsId = 7644;
    static constexpr int BoundingBoxId = 7645;
    static constexpr int GridNoneId = 7646;
    static constexpr int CartesianId = 7647;
    static constexpr int KeyNoneId = 7648;
    static constexpr int KeyBelowId = 7649;
    static constexpr int KeyRightId = 7650;
    static constexpr int MaxEquationsId = 7651;
    static constexpr int MaxEquationsUpDownId = 7652;
    // Nine characters and the terminating null.
    static constexpr int MaxEquationsTextLimit = 10;
    static constexpr int MinKeyEquations = 1;
    static constexpr int MaxKeyEquations = 10;

    mvdirectx3dgraphaxisoptionspage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                    TModule* module = nullptr);

    void SetupWindow() override;
    // Writes the switches whatever the validator says; returns what it says.
    bool CanClose() override;

private:
    TRadioButton* axesNone_;
    TRadioButton* showAll_;
    TRadioButton* hideZAxis_;
    TCheckBox* alwaysOutside_;
    TCheckBox* showArrows_;
    TCheckBox* boundingBox_;
    TRadioButton* gridNone_;
    TRadioButton* cartesian_;
    TRadioButton* keyNone_;
    TRadioButton* keyBelow_;
    TRadioButton* keyRight_;
    TEdit* maxEquations_;
    TUpDown* maxEquationsUpDown_;
};
