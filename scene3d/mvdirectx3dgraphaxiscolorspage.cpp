/*
 * Lets the user change the colours, fonts and transparency of a 3D page. SetupWindow copies the
 * scene's values into colour buttons, font records and controls, and CanClose copies them back and
 * applies the transparency. Between the two, PreviewTheme overwrites the buttons and font records
 * from a preset without touching the scene. The equation key may be absent, in which case the page
 * shows fixed defaults for it and stores nothing.
 */
#include "scene3d/mvdirectx3dgraphaxiscolorspage.h"

#include <algorithm>

#include "core/mvfontrecord.h"
#include "core/mvstring.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "scene3d/mvlightdialog.h"

namespace {

// A typographic point is 1/72 inch, which PreviewTheme uses to turn text sizes into pixels.
constexpr int PointsPerInch = 72;
constexpr double MaxPercent = 100.0;
constexpr std::u16string_view KeyFace = u"Arial for Mirovanta Uni";

// A preset: its colours in the order of the page's table, and its text
// sizes in points.
struct mv3dtheme {
    // The table below fills these by position, and all eight have the same type, so two swapped
    // colours would still compile.
    TColor background, axes, grid, keyBackground, keyBorder, numbersText, labelsText, keyText;
    // Kept in points so that the same preset suits any screen resolution; PreviewTheme converts
    // them when a theme is chosen.
    int numbersPoints, labelsPoints, keyPoints;
};

// In list order: "Default", "Inverted", "Pastel", "Bright", "High Contrast", "Whiteboard".
constexpr mv3dtheme Themes[mvdirectx3dgraphaxiscolorspage::ThemeCount] = {
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::Black, TColor::White, TColor::White,
     TColor::White, TColor::White, 8, 10, 8},
    {TColor::White, TColor::Black, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::Black,
     TColor::Black, TColor::Black, 8, 10, 8},
    {TColor(175, 238, 238), TColor::Black, TColor(128, 128, 128), TColor(64, 224, 208), TColor(0, 0, 139),
     TColor::Black, TColor::Black, TColor::Black, 8, 10, 8},
    {TColor(255, 215, 0), TColor::Black, TColor(128, 128, 128), TColor(255, 173, 91), TColor(255, 0, 0),
     TColor::Black, TColor::Black, TColor::Black, 8, 10, 8},
    {TColor(194, 194, 194), TColor::Black, TColor(40, 40, 40), TColor(141, 141, 141), TColor::Black,
     TColor::Black, TColor::Black, TColor::Black, 8, 10, 8},
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::Black, TColor::White, TColor::White,
     TColor::White, TColor::White, 10, 12, 10},
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdirectx3dgraphaxiscolorspage, mvdirectx3dgraphaxispage)
    EV_BN_CLICKED(mvdirectx3dgraphaxiscolorspage::NumbersFontId, CmEditNumbersFont),
    EV_BN_CLICKED(mvdirectx3dgraphaxiscolorspage::LabelsFontId, CmEditLabelsFont),
    EV_BN_CLICKED(mvdirectx3dgraphaxiscolorspage::KeyFontId, CmEditKeyFont),
    EV_CBN_DROPDOWN(mvdirectx3dgraphaxiscolorspage::PresetsId, CbnDropDown),
    EV_CBN_SELCHANGE(mvdirectx3dgraphaxiscolorspage::PresetsId, PreviewTheme),
    EV_CBN_SELENDOK(mvdirectx3dgraphaxiscolorspage::PresetsId, CbnSelEndOk),
    EV_CBN_SELENDCANCEL(mvdirectx3dgraphaxiscolorspage::PresetsId, CbnSelEndCancel),
    EV_CBN_CLOSEUP(mvdirectx3dgraphaxiscolorspage::PresetsId, CbnCloseUp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvdirectx3dgraphaxiscolorspage::mvdirectx3dgraphaxiscolorspage(mvdirectx3dgraphaxis* scene,
                                                               TPropertySheet* sheet, TModule* module)
    : mvdirectx3dgraphaxispage(scene, sheet, ResourceId, module), presets_(new TComboBox(this, PresetsId)),
      presetRules_(presets_), transparency_(new TCheckBox(this, TransparencyId)),
      percent_(new TEdit(this, PercentId, PercentTextLimit)) {}

// The window is destroyed here, in the body, while the colour buttons attached to its controls
// still exist; members are destroyed only after the body ends.
mvdirectx3dgraphaxiscolorspage::~mvdirectx3dgraphaxiscolorspage() {
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
}

// Overridden operations

void mvdirectx3dgraphaxiscolorspage::SetupWindow() {
    // Every colour button is listed here. The list is walked twice, first to attach each object to
    // its dialog control and later to set its texts, so a new button needs an entry here and a
    // case in GetColourButton.
    constexpr int ButtonIds[] = {AxesColourId, GridColourId, BackgroundId, KeyBackgroundId, KeyBorderId};
    for (const int id : ButtonIds) {
        GetColourButton(id).SubclassWindow(GetDlgItem(id));
    }
    mvdirectx3dgraphaxispage::SetupWindow();
    const mvdirectx3dgriddrawoptions options = scene_->grid.GetDrawOptions();
    numbersFont_.LogFont = options.numbersFont;
    numbersFont_.Color = options.numbersColour;
    labelsFont_.LogFont = options.labelsFont;
    labelsFont_.Color = options.labelsColour;
    axesColour_.SetColor(options.axesColour);
    gridColour_.SetColor(options.gridColour);
    background_.SetColor(scene_->backgroundColour);
    // Defaults for a page without a key: 8-point text, white on black with a white border. They
    // are replaced below when the key control exists.
    keyFont_.LogFont = mvdirectx3dgriddrawoptions::DefaultFont(8);
    keyFont_.Color = TColor::White;
    keyBackground_.SetColor(TColor::Black);
    keyBorder_.SetColor(TColor::White);
    if (const mv3dequationlistcontrol* key = scene_->GetKeyControl()) {
        // A key without a font of its own keeps the default font set above, while its colours are
        // still read.
        if (key->GetFont() != nullptr) {
            key->GetFont()->GetObject(keyFont_.LogFont);
        }
        keyFont_.Color = key->GetTextColor();
        keyBackground_.SetColor(key->GetBackgroundColor());
        keyBorder_.SetColor(key->GetFrameColor());
    }
    for (const int id : ButtonIds) {
        GetColourButton(id).SetDefaultText(CColorButton::DefaultTextId);
        GetColourButton(id).SetCustomText(CColorButton::CustomTextId);
    }
    // The position in this list is later used as an index into Themes, so the theme names must
    // stand in the string table in the same order as the presets.
    presetRules_.Fill(FirstThemeNameId, ThemeCount);
    transparency_->SetCheck(scene_->transparencyEnabled ? BST_CHECKED : BST_UNCHECKED);
    percent_->SetText(mvstring(scene_->transparencyPercent).GetText());
}

bool mvdirectx3dgraphaxiscolorspage::CanClose() {
    scene_->backgroundColour = background_.GetColor();
    // Starts from the grid's current options and replaces only the fields edited here, so any
    // others keep their values when the whole set is stored again.
    mvdirectx3dgriddrawoptions options = scene_->grid.GetDrawOptions();
    options.numbersFont = numbersFont_.LogFont;
    options.labelsFont = labelsFont_.LogFont;
    options.axesColour = axesColour_.GetColor();
    options.gridColour = gridColour_.GetColor();
    options.numbersColour = numbersFont_.Color;
    options.labelsColour = labelsFont_.Color;
    scene_->grid.SetDrawOptions(options);
    // Asked for again rather than kept from SetupWindow. Without a key, the key's settings from
    // this page are dropped.
    if (mv3dequationlistcontrol* key = scene_->GetKeyControl()) {
        key->SetFont(new TFont(keyFont_.LogFont), true);
        key->SetTextColor(keyFont_.Color);
        key->SetBackgroundColor(keyBackground_.GetColor());
        key->SetFrameColor(keyBorder_.GetColor());
    }
    scene_->transparencyEnabled = transparency_->IsChecked();
    // Text outside the range is pulled to its nearest end: 250 becomes 100 and -5 becomes 0. Both
    // transparency fields must be set before ApplyTransparency runs.
    scene_->transparencyPercent = std::clamp(mvLeadingNumber(percent_->GetText()), 0.0, MaxPercent);
    scene_->ApplyTransparency();
    return TWindow::CanClose();
}

INT_PTR mvdirectx3dgraphaxiscolorspage::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The colour buttons get the first look at each message. One they take does not reach the base
    // class: it answers TRUE if the button gave a result or the message is WM_COMMAND, and FALSE
    // otherwise, which leaves the default handling to the dialog manager.
    if (CColorButton::ReflectToButton(message, wParam, lParam, result)) {
        return result != 0 || message == WM_COMMAND ? TRUE : FALSE;
    }
    return mvdirectx3dgraphaxispage::DialogFunction(message, wParam, lParam);
}

// New operations

CColorButton& mvdirectx3dgraphaxiscolorspage::GetColourButton(int id) {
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
        // Serves BackgroundId and also any id that is not listed, so a forgotten case would
        // quietly change the background button.
        return background_;
    }
}

// Handlers

// Sizes in pixels of the screen; the key's text in the program's own face.
void mvdirectx3dgraphaxiscolorspage::PreviewTheme() {
    const int number = presetRules_.SelectedTheme();
    // Without a valid choice the buttons and fonts stay as they are. The test also keeps the index
    // within Themes.
    if (number < 0 || number >= ThemeCount) {
        return;
    }
    const mv3dtheme& theme = Themes[number];
    const int pixels = ScreenPixelsPerInch();
    // A negative lfHeight asks for a character height rather than a cell height. At 96 pixels per
    // inch, 10 points give 10 * 96 / 72 = 13.3, which MulDiv rounds to 13, so the field becomes
    // -13; 8 points give -11.
    numbersFont_.LogFont.lfHeight = -MulDiv(theme.numbersPoints, pixels, PointsPerInch);
    labelsFont_.LogFont.lfHeight = -MulDiv(theme.labelsPoints, pixels, PointsPerInch);
    keyFont_.LogFont.lfHeight = -MulDiv(theme.keyPoints, pixels, PointsPerInch);
    // Only the key's face is replaced; the numbers and labels keep the face they had and change
    // just in size and colour.
    SetFontFace(keyFont_.LogFont, KeyFace);
    background_.SetColor(theme.background);
    axesColour_.SetColor(theme.axes);
    gridColour_.SetColor(theme.grid);
    keyBackground_.SetColor(theme.keyBackground);
    keyBorder_.SetColor(theme.keyBorder);
    numbersFont_.Color = theme.numbersText;
    labelsFont_.Color = theme.labelsText;
    keyFont_.Color = theme.keyText;
}

// A cancelled drop shows the theme remembered when the list dropped again.
void mvdirectx3dgraphaxiscolorspage::CbnCloseUp() {
    // PreviewTheme asks presetRules_ for the theme afresh, so it must run after ClosedUp has
    // settled the selection.
    if (presetRules_.ClosedUp()) {
        PreviewTheme();
    }
}

// Helpers

int mvdirectx3dgraphaxiscolorspage::ScreenPixelsPerInch() const {
    // The device context is released when dc goes out of scope. The vertical resolution is the one
    // needed, because it scales font heights.
    const TClientDC dc(GetHandle());
    return dc.GetDeviceCaps(LOGPIXELSY);
}
