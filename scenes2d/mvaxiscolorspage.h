// mvaxiscolorspage: the Appearance page of the axes settings sheets of the
// 2D graph and statistics pages (template 5008): the fonts of the axes'
// numbers and labels and of the key (through the font dialog, text colour
// included), the colours and line thicknesses of the axes and grid, the
// background, the key's background and border, and six preset themes. A
// theme only changes the page's controls and what it will write; OK writes
// the grid's draw options, the background, the key windows' look and, when
// a theme is chosen, its sub-divisions, arrows and key entries, then
// restyles the page's objects for the background. The page kinds differ
// only in their form (mvaxispageform).
//
// The presets list shows the header "Select Preset Theme..." at index 0
// while it is closed and leaves it out while it is dropped, so a theme's
// index is its number while dropped and its number + 1 while closed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/owl/TChooseFontDialog.h"
#include "scenes2d/mvaxispage.h"
#include "scenes2d/mvaxispageform.h"
#include "ui/CColorButton.h"
#include "ui/mvpresetthemelist.h"

class TComboBox;
class mvlineselectorcombobox;

class mvaxiscolorspage : public mvaxispage {
public:
    static constexpr int ResourceId = 5008;
    static constexpr int NumbersFontId = 5470;
    static constexpr int LabelsFontId = 5471;
    static constexpr int AxesColourId = 5472;
    static constexpr int GridColourId = 5473;
    static constexpr int BackgroundId = 5474;
    static constexpr int AxesThicknessId = 5475;
    static constexpr int GridThicknessId = 5476;
    static constexpr int KeyFontId = 5477;
    static constexpr int KeyBackgroundId = 5478;
    static constexpr int KeyBorderId = 5479;
    static constexpr int PresetsId = 5480;
    static constexpr int FirstThemeNameId = 15490;
    static constexpr int ThemeCount = 6;
    // One point in millimetres, as thicknesses are stored.
    static constexpr double PointInMillimetres = 0.3514598;

    mvaxiscolorspage(mvaxis* axes, TPropertySheet* sheet, const mvaxispageform& form,
                     TModule* module = nullptr);
    // The window goes while the colour buttons that subclass its controls still exist.
    ~mvaxiscolorspage() override;

    void SetupWindow() override;
    bool CanClose() override;
    // Colour buttons take their drawing and clicks reflected from the page.
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Runs the font dialog on a font record; with convert the record's
    // height is in the page's logical units (0.01 mm) rather than pixels.
    // A cancelled dialog leaves the record as it was. The dialog's result.
    int EditFont(TChooseFontDialog::TData& font, bool convert);

    const TChooseFontDialog::TData& GetNumbersFont() const { return numbersFont_; }
    const TChooseFontDialog::TData& GetLabelsFont() const { return labelsFont_; }
    const TChooseFontDialog::TData& GetKeyFont() const { return keyFont_; }
    CColorButton& GetColourButton(int id);

protected:
    void CmEditNumbersFont() { EditFont(numbersFont_, true); }
    void CmEditLabelsFont() { EditFont(labelsFont_, true); }
    void CmEditKeyFont() { EditFont(keyFont_, false); }
    void EvThemeDropDown();
    void PreviewTheme();
    void EvThemeChosen();
    void EvThemeCancelled();
    void EvThemeCloseUp();

private:
    int ScreenPixelsPerInch() const;

    const mvaxispageform& form_;
    TChooseFontDialog::TData numbersFont_;
    TChooseFontDialog::TData labelsFont_;
    TChooseFontDialog::TData keyFont_;
    // What a theme adds when OK is pressed.
    int32_t themeMinorDivisions_;
    uint32_t themeOptions_ = 0;
    int32_t themeKeyEntries_;
    CColorButton axesColour_;
    CColorButton gridColour_;
    CColorButton background_;
    CColorButton keyBackground_;
    CColorButton keyBorder_;
    mvlineselectorcombobox* axesThickness_;
    mvlineselectorcombobox* gridThickness_;
    TComboBox* presets_;
    mvpresetthemelist presetRules_;

    DECLARE_RESPONSE_TABLE(mvaxiscolorspage);
};
