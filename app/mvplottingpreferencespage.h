// mvplottingpreferencespage: the Plotting page of the Preferences sheet
// (template 5054): the slow-plot speed on a slider from 1 to 10, normal or
// enhanced plotting, all thick lines and the thick-line width, chosen in
// points from the nine thicknesses of the line list and kept in millimetres.
#pragma once

#include "app/mvpreferencespage.h"

class THSlider;
class TRadioButton;
class TCheckBox;
class mvlineselectorcombobox;

class mvplottingpreferencespage : public mvpreferencespage {
public:
    static constexpr int ResourceId = 5054;
    static constexpr int SpeedId = 7110;
    static constexpr int NormalPlottingId = 7111;
    static constexpr int EnhancedPlottingId = 7113;
    static constexpr int ThickLinesId = 7114;
    static constexpr int ThicknessId = 7115;
    static constexpr int UnitsStringId = 16395;
    static constexpr double MillimetresPerPoint = 0.3514598;
    static constexpr int MinSpeed = 1;
    static constexpr int MaxSpeed = 10;

    mvplottingpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                              TModule* module = nullptr);
    ~mvplottingpreferencespage() override;

    void SetupWindow() override;
    bool CanClose() override;
    void Reset() override;

private:
    THSlider* speed_;
    TRadioButton* normal_;
    TRadioButton* enhanced_;
    TCheckBox* thickLines_;
    mvlineselectorcombobox* thickness_;
};
