// mvdirectx3dgraphaxiscolorspage: the Appearance page of the 3D axes
// settings sheet (template 5103): the fonts and colours of the axes'
// numbers and names, the axes and grid colours, the background, the key's
// font and colours, the surfaces' transparency, and six preset themes that
// fill every colour and font size at once (previewed while the Presets list
// is browsed, put back on Escape). The page works on copies and writes the
// scene, its grid and its key only in CanClose.
#pragma once

#include <array>

#include "platform/owl/TChooseFontDialog.h"
#include "scene3d/mvdirectx3dgraphaxispage.h"
#include "ui/CColorButton.h"
#include "ui/mvpresetthemelist.h"

class TCheckBox;
class TComboBox;
class TEdit;

class mvdirectx3dgraphaxiscolorspage : public mvdirectx3dgraphaxispage {
public:
    static constexpr int ResourceId = 5103;
    static constexpr int NumbersFontId = 7655;
    static constexpr int LabelsFontId = 7656;
    static constexpr int AxesColourId = 7657;
    static constexpr int GridColourId = 7658;
    static constexpr int BackgroundId = 7659;
    static constexpr int KeyFontId = 7660;
    static constexpr int KeyBackgroundId = 7661;
    static constexpr int KeyBorderId = 7662;
    static constexpr int TransparencyId = 7663;
    static constexpr int PercentId = 7664;
    static constexpr int PresetsId = 7665;
    static constexpr int FirstThemeNameId = 15510;
    static constexpr int ThemeCount = 6;
    // Nine characters and the terminating null.
    static constexpr int PercentTextLimit = 10;

    mvdirectx3dgraphaxiscolorspage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                   TModule* module = nullptr);
    // The window goes while the colour buttons that subclass its controls still exist.
    ~mvdirectx3dgraphaxiscolorspage() override;

    void SetupWindow() override;
    bool CanClose() override;
    // Colour buttons take their drawing and clicks reflected from the page.
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

    const TChooseFontDialog::TData& GetNumbersFont() const { return numbersFont_; }
    const TChooseFontDialog::TData& GetLabelsFont() const { return labelsFont_; }
    const TChooseFontDialog::TData& GetKeyFont() const { return keyFont_; }
    CColorButton& GetColourButton(int id);

protected:
    void CmEditNumbersFont() { mvEditFontRecord(this, numbersFont_, false); }
    void CmEditLabelsFont() { mvEditFontRecord(this, labelsFont_, false); }
    void CmEditKeyFont() { mvEditFontRecord(this, keyFont_, false); }
    // The theme the Presets list shows goes into the buttons and records.
    void PreviewTheme();
    void CbnDropDown() { presetRules_.DropDown(); }
    void CbnSelEndOk() { presetRules_.ChoiceMade(); }
    void CbnSelEndCancel() { presetRules_.ChoiceCancelled(); }
    void CbnCloseUp();

private:
    int ScreenPixelsPerInch() const;

    TChooseFontDialog::TData numbersFont_;
    TChooseFontDialog::TData labelsFont_;
    TChooseFontDialog::TData keyFont_;
    CColorButton axesColour_;
    CColorButton gridColour_;
    CColorButton background_;
    CColorButton keyBackground_;
    CColorButton keyBorder_;
    TComboBox* presets_;
    mvpresetthemelist presetRules_;
    TCheckBox* transparency_;
    TEdit* percent_;

    DECLARE_RESPONSE_TABLE(mvdirectx3dgraphaxiscolorspage);
};
