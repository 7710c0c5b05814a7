// mvaxisoptionspage: the Options page of the axes settings sheets of the
// 2D graph and statistics pages (template 5007): which axes are shown and
// where, square format and arrows, the grid's kind and its sub-divisions,
// and where the key goes with how many entries. The page kinds differ only
// in their form (mvaxispageform). On OK it writes every choice into the
// grid's options, the axes' option word, the minor divisions and the key
// entries.
#pragma once

#include "scenes2d/mvaxispage.h"
#include "scenes2d/mvaxispageform.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TRadioButton;
class TUpDown;

class mvaxisoptionspage : public mvaxispage {
public:
    static constexpr int ResourceId = 5007;
    static constexpr int AxesNoneId = 5450;
    static constexpr int AxesAllId = 5451;
    static constexpr int HideYAxisId = 5452;
    static constexpr int AlwaysOutsideId = 5453;
    static constexpr int SquareFormatId = 5454;
    static constexpr int ShowArrowsId = 5455;
    static constexpr int GridNoneId = 5456;
    static constexpr int CartesianId = 5457;
    static constexpr int PolarId = 5458;
    static constexpr int SubDivisionsId = 5459;
    static constexpr int KeyNoneId = 5460;
    static constexpr int KeyBelowId = 5461;
    static constexpr int KeyRightId = 5462;
    static constexpr int MaxEntriesId = 5463;
    static constexpr int MaxEntriesUpDownId = 5464;
    static constexpr int MaxEntriesTextLimit = 10;
    static constexpr int MinKeyEntries = 1;
    static constexpr int MaxKeyEntries = 10;

    mvaxisoptionspage(mvaxis* axes, TPropertySheet* sheet, const mvaxispageform& form,
                      TModule* module = nullptr);

    void SetupWindow() override;
    // Writes every choice whatever the validators say; returns what they say.
    bool CanClose() override;

private:
    const mvaxispageform& form_;
    TRadioButton* axesNone_;
    TRadioButton* axesAll_;
    TRadioButton* hideYAxis_;
    TCheckBox* alwaysOutside_;
    TCheckBox* squareFormat_;
    TCheckBox* showArrows_;
    TRadioButton* gridNone_;
    TRadioButton* cartesian_;
    TRadioButton* polar_;
    TComboBox* subDivisions_;
    TRadioButton* keyNone_;
    TRadioButton* keyBelow_;
    TRadioButton* keyRight_;
    TEdit* maxEntries_;
    TUpDown* maxEntriesUpDown_;
};
