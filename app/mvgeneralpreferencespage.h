// mvgeneralpreferencespage: the General page of the Preferences sheet
// (template 5055): inequality shading, the Standard or Advanced level, the
// level selector at start, selection without Shift, symbolic calculations
// (kept, its box hidden), unhiding equations and the accuracy in
// significant figures (1 to 10). Changing the level also sets all thick
// lines: on for Standard, off for Advanced.
#pragma once

#include <string_view>

#include "app/mvpreferencespage.h"

class TCheckBox;
class TEdit;
class TRadioButton;
class TUpDown;

class mvgeneralpreferencespage : public mvpreferencespage {
public:
    static constexpr int ResourceId = 5055;
    static constexpr int ShadeAcceptId = 7116;
    static constexpr int ShadeRejectId = 7117;
    static constexpr int StandardLevelId = 7118;
    static constexpr int AdvancedLevelId = 7119;
    static constexpr int ShowLevelSelectorId = 7120;
    static constexpr int DisableUnhideId = 7121;
    static constexpr int SymbolicId = 7122;
    static constexpr int NoShiftId = 7123;
    static constexpr int AccuracyId = 7125;
    static constexpr int AccuracyUpDownId = 7126;
    static constexpr int AccuracyLength = 10;
    static constexpr int MinAccuracy = 1;
    static constexpr int MaxAccuracy = 10;

    mvgeneralpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet, TModule* module = nullptr);

    void SetupWindow() override;
    // The accuracy is checked before anything is written: a refused page
    // leaves the record as it was.
    bool CanClose() override;
    void Reset() override;

    // The whole number a text begins with, read from its first nine
    // characters (blanks, a sign, digits); 0 when it begins with none.
    static int LeadingWholeNumber(std::u16string_view text);

private:
    const int levelAtStart_;
    TRadioButton* shadeAccept_;
    TRadioButton* shadeReject_;
    TRadioButton* standard_;
    TRadioButton* advanced_;
    TCheckBox* showLevelSelector_;
    TCheckBox* noShift_;
    TCheckBox* symbolic_;
    TCheckBox* disableUnhide_;
    TEdit* accuracy_;
    TUpDown* accuracyUpDown_;
};
