/*
 * Carries the look of the axes, grid and key between the axes object and a settings page.
 * SetupWindow copies the current draw options and the look of one key window into the font
 * records, colour buttons and thickness lists. The font handlers and PreviewTheme then change only
 * that page state, and CanClose writes it back to the axes and to each key window. A theme's
 * divisions, key entries and options wait in the theme members until then. The form is held by
 * reference, so it must outlive the page.
 */
#include "scenes2d/mvaxiscolorspage.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/mvdoublelistcontrol.h"
#include "core/mvfontrecord.h"
#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TFont.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "scenes2d/mvaxis.h"
#include "ui/mvlineselectorcombobox.h"
#include "ui/mvpresetthemelist.h"

namespace {

constexpr int UnitsTextId = 16395;
// Each theme uses this same grid line thickness, which is why the table has no column for it.
constexpr double GridLinePoints = 0.25;
// Logical units (0.01 mm) per inch.
constexpr int LogicalPerInch = 2540;
constexpr int PointsPerInch = 72;

// A preset: the look it gives and what it adds on OK.
struct mvappearancetheme {
    // The table is indexed by theme number, so its rows must stay in the order of the names in the
    // presets list.
    TColor background;
    TColor axes;
    TColor grid;
    TColor text; // numbers and labels
    TColor keyBackground;
    TColor keyBorder;
    TColor keyText;
    double axesPoints;
    int gridFontPoints; // numbers and labels
    int keyFontPoints;
    int32_t minorDivisions;
    bool arrows;
    int32_t keyEntries;
};

// In list order: "Default", "Inverted", "Pastel", "Bright", "Graph Paper", "Whiteboard".
constexpr std::array<mvappearancetheme, mvaxiscolorspage::ThemeCount> Themes = {{
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, 0.25, 8, 8, 0, false, 3},
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::White,
     TColor::White, 0.25, 8, 8, 0, false, 3},
    {TColor(175, 238, 238), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(64, 224, 208),
     TColor(0, 0, 139), TColor::Black, 0.25, 8, 8, 0, false, 3},
    {TColor(255, 215, 0), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(255, 173, 91),
     TColor::LtRed, TColor::Black, 0.25, 8, 8, 0, false, 3},
    {TColor(250, 250, 200), TColor(0, 147, 0), TColor(60, 179, 113), TColor::Black, TColor(209, 239, 223),
     TColor::Black, TColor::Black, 1.5, 11, 12, 5, true, 3},
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, 1.5, 16, 16, 0, true, 2},
}};

// A font record from a font and the colour of its text.
void LoadFontRecord(TChooseFontDialog::TData& record, const TFont* font, TColor colour) {
    // Without a font the record keeps the LOGFONT it had, but still takes the colour.
    if (font != nullptr) {
        font->GetObject(record.LogFont);
    }
    record.Color = colour;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvaxiscolorspage, mvaxispage)
    EV_BN_CLICKED(mvaxiscolorspage::NumbersFontId, CmEditNumbersFont),
    EV_BN_CLICKED(mvaxiscolorspage::LabelsFontId, CmEditLabelsFont),
    EV_BN_CLICKED(mvaxiscolorspage::KeyFontId, CmEditKeyFont),
    EV_CBN_DROPDOWN(mvaxiscolorspage::PresetsId, EvThemeDropDown),
    EV_CBN_SELCHANGE(mvaxiscolorspage::PresetsId, PreviewTheme),
    EV_CBN_SELENDOK(mvaxiscolorspage::PresetsId, EvThemeChosen),
    EV_CBN_SELENDCANCEL(mvaxiscolorspage::PresetsId, EvThemeCancelled),
    EV_CBN_CLOSEUP(mvaxiscolorspage::PresetsId, EvThemeCloseUp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvaxiscolorspage::mvaxiscolorspage(mvaxis* axes, TPropertySheet* sheet, const mvaxispageform& form,
                                   TModule* module)
    : mvaxispage(axes, sheet, ResourceId, module), form_(form),
      themeMinorDivisions_(axes->grid.minorDivisions), themeKeyEntries_(form.keyEntries(*axes)),
      axesThickness_(new mvlineselectorcombobox(this, AxesThicknessId)),
      gridThickness_(new mvlineselectorcombobox(this, GridThicknessId)),
      presets_(new TComboBox(this, PresetsId)), presetRules_(presets_) {
    mvstring units;
    // When the string can't be loaded, the thickness lists keep the units text they were built
    // with.
    const bool hasUnits = units.LoadString(UnitsTextId, GetLanguageModule()) != mvstring::LoadFailed;
    for (mvlineselectorcombobox* thickness : {axesThickness_, gridThickness_}) {
        if (hasUnits) {
            thickness->units = units;
        }
        // This assigns the whole options value, so anything set there earlier is replaced.
        if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
            thickness->options = mvlineselectorcombobox::OptionDecimalLabels;
        }
    }
}

mvaxiscolorspage::~mvaxiscolorspage() {
    // The destructor body runs before the members are destroyed, so the colour buttons are still
    // alive here. A null handle means there is no window to destroy.
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
}

// Overridden operations

void mvaxiscolorspage::SetupWindow() {
    // The buttons are attached to their controls first, because the colours and texts set further
    // down go through them.
    for (const int id : {AxesColourId, GridColourId, BackgroundId, KeyBackgroundId, KeyBorderId}) {
        GetColourButton(id).SubclassWindow(GetDlgItem(id));
    }
    mvaxispage::SetupWindow();
    const mvgriddrawoptions options = axes_->GetGridDrawOptions();
    LoadFontRecord(numbersFont_, options.numbersFont.get(), options.numbersColour);
    LoadFontRecord(labelsFont_, options.labelsFont.get(), options.labelsColour);
    background_.SetColor(options.backgroundColour);
    axesColour_.SetColor(options.axesColour);
    gridColour_.SetColor(options.gridLineColour);
    // Thicknesses are stored in millimetres but listed in points: a stored 0.08786 mm divided by
    // 0.3514598 selects 0.25 point.
    axesThickness_->SelectThickness(options.axesThickness / PointInMillimetres);
    gridThickness_->SelectThickness(options.gridLineThickness / PointInMillimetres);
    const std::vector<mvdoublelistcontrol*> keys = form_.keyWindows(*axes_);
    // Only one key window is read, although CanClose writes to them all. If the form's index is
    // past the end or that window is null, the key's font record and colours keep their initial
    // values.
    if (form_.keyWindowRead < keys.size() && keys[form_.keyWindowRead] != nullptr) {
        const mvdoublelistcontrol& key = *keys[form_.keyWindowRead];
        LoadFontRecord(keyFont_, key.GetFont(), key.GetTextColor());
        keyBackground_.SetColor(key.GetBackgroundColor());
        keyBorder_.SetColor(key.GetFrameColor());
    }
    for (const int id : {AxesColourId, GridColourId, BackgroundId, KeyBackgroundId, KeyBorderId}) {
        GetColourButton(id).SetDefaultText(CColorButton::DefaultTextId);
        GetColourButton(id).SetCustomText(CColorButton::CustomTextId);
    }
    presetRules_.Fill(FirstThemeNameId, ThemeCount);
}

// The extras of a theme are written when a theme is the choice at OK.
bool mvaxiscolorspage::CanClose() {
    // The background is kept in two places, on the axes and in the grid's draw options, and both
    // must be given the same colour.
    axes_->backgroundColour = background_.GetColor();
    // Starting from the present options carries through the settings that this page does not edit.
    mvgriddrawoptions options = axes_->GetGridDrawOptions();
    SetOwnedFont(options, new TFont(numbersFont_.LogFont));
    options.labelsFont = std::make_unique<TFont>(labelsFont_.LogFont);
    options.backgroundColour = background_.GetColor();
    options.axesColour = axesColour_.GetColor();
    options.gridLineColour = gridColour_.GetColor();
    options.numbersColour = numbersFont_.Color;
    options.labelsColour = labelsFont_.Color;
    // The reverse of the division in SetupWindow: 1.5 points are stored as about 0.527 mm.
    options.axesThickness = axesThickness_->GetSelectedThickness() * PointInMillimetres;
    options.gridLineThickness = gridThickness_->GetSelectedThickness() * PointInMillimetres;
    axes_->grid.drawOptions = options;

    // Index 0 is the header only while the list is closed, so the test means "a theme is chosen"
    // only then. While the list is dropped the extras are left out.
    if (!presetRules_.IsDropped() && presets_->GetSelIndex() > 0) {
        axes_->grid.minorDivisions = themeMinorDivisions_;
        // The bits are added to those already set, so a theme can switch an option on here but
        // does not switch one off.
        axes_->grid.options |= themeOptions_;
        form_.keyEntries(*axes_) = themeKeyEntries_;
    }
    for (mvdoublelistcontrol* key : form_.keyWindows(*axes_)) {
        if (key == nullptr) {
            continue;
        }
        // Each key window gets a TFont object of its own, built from the same record.
        key->SetFont(new TFont(keyFont_.LogFont), true);
        key->SetTextColor(keyFont_.Color);
        key->SetBackgroundColor(keyBackground_.GetColor());
        key->SetFrameColor(keyBorder_.GetColor());
    }
    // This comes after the writes above, so the axes already hold the new background and draw
    // options when the objects are restyled.
    form_.restyleObjects(*axes_);
    return TWindow::CanClose();
}

INT_PTR mvaxiscolorspage::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (CColorButton::ReflectToButton(message, wParam, lParam, result)) {
        // TRUE tells Windows that the dialog has dealt with the message. A reflected command
        // counts as handled even when its result is 0; other messages with a 0 result still go on
        // to the default dialog handling.
        return result != 0 || message == WM_COMMAND ? TRUE : FALSE;
    }
    return mvaxispage::DialogFunction(message, wParam, lParam);
}

// New operations

int mvaxiscolorspage::EditFont(TChooseFontDialog::TData& font, bool convert) {
    // The callers choose convert by the record: numbers and labels have heights in 0.01 mm and
    // pass true, while the key's font is in pixels and passes false.
    return mvEditFontRecord(this, font, convert);
}

CColorButton& mvaxiscolorspage::GetColourButton(int id) {
    // An id that is not listed gets the background button, so a wrong id is not reported.
    switch (id) {
    case AxesColourId:
        return axesColour_;
    case GridColourId:
        return gridColour_;
    case KeyBackgroundId:
        return keyBackground_;
    case KeyBorderId:
        return keyBorder_;
    default:
        return background_;
    }
}

// Handlers

void mvaxiscolorspage::EvThemeDropDown() {
    presetRules_.DropDown();
}

// Overwrites the page's controls and font records with the selected theme and leaves the axes
// alone. In the font records only the height and colour change, plus the key's face, so a weight
// or italic picked in the font dialog survives a theme.
void mvaxiscolorspage::PreviewTheme() {
    const int theme = presetRules_.SelectedTheme();
    // A number outside 0 to 5 has no row in the table, so the page stays as it is.
    if (theme < 0 || theme >= ThemeCount) {
        return;
    }
    const mvappearancetheme& chosen = Themes[static_cast<size_t>(theme)];
    background_.SetColor(chosen.background);
    axesColour_.SetColor(chosen.axes);
    gridColour_.SetColor(chosen.grid);
    keyBackground_.SetColor(chosen.keyBackground);
    keyBorder_.SetColor(chosen.keyBorder);
    axesThickness_->SelectThickness(chosen.axesPoints);
    gridThickness_->SelectThickness(GridLinePoints);
    // A negative lfHeight asks for character height rather than cell height. For 8 points, 8 *
    // 2540 / 72 rounds to 282, giving -282 in units of 0.01 mm.
    const LONG gridFontHeight = -MulDiv(chosen.gridFontPoints, LogicalPerInch, PointsPerInch);
    numbersFont_.LogFont.lfHeight = gridFontHeight;
    labelsFont_.LogFont.lfHeight = gridFontHeight;
    // The key is a window of its own and its font is measured in pixels: at 96 pixels per inch, 12
    // points give -16.
    keyFont_.LogFont.lfHeight = -MulDiv(chosen.keyFontPoints, ScreenPixelsPerInch(), PointsPerInch);
    SetFontFace(keyFont_.LogFont, mvgriddrawoptions::FontFace);
    numbersFont_.Color = chosen.text;
    labelsFont_.Color = chosen.text;
    keyFont_.Color = chosen.keyText;
    // Held back until CanClose, which writes these only if a theme is still the selected entry.
    themeMinorDivisions_ = chosen.minorDivisions;
    themeKeyEntries_ = chosen.keyEntries;
    if (chosen.arrows) {
        themeOptions_ |= mvgrid::OPTION_ARROWS;
    }
}

// No control is updated here, since PreviewTheme does that on the selection change notification.
void mvaxiscolorspage::EvThemeChosen() {
    presetRules_.ChoiceMade();
}

void mvaxiscolorspage::EvThemeCancelled() {
    presetRules_.ChoiceCancelled();
}

// A cancelled drop shows the theme remembered when the list dropped again.
void mvaxiscolorspage::EvThemeCloseUp() {
    // Moving through the open list has already previewed other themes onto the controls, so the
    // remembered one has to be applied again in full.
    if (presetRules_.ClosedUp()) {
        PreviewTheme();
    }
}

// Helpers

int mvaxiscolorspage::ScreenPixelsPerInch() const {
    const TClientDC dc(GetHandle());
    // The vertical resolution is the one needed, because the result scales a font height.
    return dc.GetDeviceCaps(LOGPIXELSY);
}
