/*
 * Keeps a constant table of colours, line widths and font sizes and applies one entry to a set of
 * axes or to a key window. A caller fetches an entry with Get, then calls ApplyToAxes for the grid
 * and background and ApplyToKey for a key control. Both build their fonts with ResizedFont, which
 * starts from the font in use and changes its height, and its face only when one is passed.
 */
#include "scenes2d/mvaxistheme.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/mvdoublelistcontrol.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvgriddrawoptions.h"

namespace {

constexpr double ThinLine = 0.08786495;
constexpr double ThickLine = 0.5271897;
// 8, 11 and 16 points in 0.01 mm.
constexpr LONG SmallFont = -282;
// Negative heights make Windows measure the characters themselves, not the whole cell. A point is
// about 35.28 units of 0.01 mm, so 8 points come to about 282.
constexpr LONG MediumFont = -387;
constexpr LONG LargeFont = -562;
constexpr int DefaultKeyPoints = 8;
constexpr int32_t DefaultKeyRows = 3;

// The position in the table is the index Get takes. The initialisers are positional too and must
// follow the member order of mvaxistheme, as two swapped colours would still compile.
constexpr std::array<mvaxistheme, mvaxistheme::Count> Themes = {{
    // "Default"
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, ThinLine, SmallFont, DefaultKeyPoints, 0, false, DefaultKeyRows},
    // "Inverted"
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::White,
     TColor::White, ThinLine, SmallFont, DefaultKeyPoints, 0, false, DefaultKeyRows},
    // "Pastel"
    {TColor(175, 238, 238), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(64, 224, 208),
     TColor(0, 0, 139), TColor::Black, ThinLine, SmallFont, DefaultKeyPoints, 0, false, DefaultKeyRows},
    // "Bright"
    {TColor(255, 215, 0), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(255, 173, 91),
     TColor(255, 0, 0), TColor::Black, ThinLine, SmallFont, DefaultKeyPoints, 0, false, DefaultKeyRows},
    // "Graph Paper"
    {TColor(250, 250, 200), TColor(0, 147, 0), TColor(60, 179, 113), TColor::Black, TColor(209, 239, 223),
     TColor::Black, TColor::Black, ThickLine, MediumFont, 12, 5, true, DefaultKeyRows},
    // "Whiteboard"
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, ThickLine, LargeFont, 16, 0, true, 2},
}};

} // namespace

// Indices from 0 to Count - 1 are valid; others give null, which the caller must test. The result
// points into the constant table and must not be deleted.
const mvaxistheme* mvaxistheme::Get(int theme) {
    return theme >= 0 && theme < Count ? &Themes[static_cast<size_t>(theme)] : nullptr;
}

std::unique_ptr<TFont> mvaxistheme::ResizedFont(const TFont* font, LONG height, const WCHAR* face) {
    // Zeroed so that without a font to start from, the fields not set below ask Windows for its
    // defaults.
    LOGFONTW description{};
    if (font != nullptr) {
        font->GetObject(description);
    }
    description.lfHeight = height;
    if (face != nullptr) {
        std::u16string_view name(face);
        // Leaves room for the terminator: lfFaceName holds 32 characters, so a face name of 40 is
        // cut to 31.
        const size_t length = std::min(name.size(), std::size(description.lfFaceName) - 1);
        std::copy_n(name.begin(), length, description.lfFaceName);
        description.lfFaceName[length] = u'\0';
    }
    return std::make_unique<TFont>(description);
}

void mvaxistheme::ApplyToAxes(mvaxis& target) const {
    // Edited as a copy and assigned back whole, so draw options the theme does not set keep their
    // values.
    mvgriddrawoptions options = target.grid.drawOptions;
    options.numbersFont = ResizedFont(target.grid.drawOptions.numbersFont.get(), gridFontHeight);
    options.labelsFont = ResizedFont(target.grid.drawOptions.labelsFont.get(), gridFontHeight);
    options.axesColour = axes;
    options.gridLineColour = gridLines;
    options.numbersColour = text;
    options.labelsColour = text;
    options.axesThickness = axesWidth;
    // Grid lines stay thin in every theme; only the axes take the theme's width.
    options.gridLineThickness = ThinLine;
    target.backgroundColour = background;
    target.grid.drawOptions = options;
    target.grid.minorDivisions = minorDivisions;
    const uint32_t arrowFlag = mvgrid::OPTION_ARROWS;
    // The flag goes in as a bit to set or a bit to clear, so a theme without arrows also removes
    // those already shown.
    target.SetGridFlags(arrows ? arrowFlag : 0, arrows ? 0 : arrowFlag);
}

void mvaxistheme::ApplyToKey(mvdoublelistcontrol& key, bool allColours) const {
    const TScreenDC screen;
    // Converts points to pixels: 8 points at 96 dpi are 8 * 96 / 72 = 10.67, which MulDiv rounds
    // to 11, giving a height of -11.
    const LONG keyFontHeight = -MulDiv(keyFontPoints, screen.GetDeviceCaps(LOGPIXELSY), 72);
    key.SetBackgroundColor(keyBackground);
    // Without allColours only the background and font change, and the key keeps its frame and text
    // colours.
    if (allColours) {
        key.SetFrameColor(keyFrame);
        key.SetTextColor(keyText);
    }
    // Passing a face replaces the key's typeface, unlike the grid fonts, which keep theirs. After
    // release the unique_ptr no longer frees the font.
    key.SetFont(ResizedFont(key.GetFont(), keyFontHeight, mvgriddrawoptions::FontFace).release(), true);
}
