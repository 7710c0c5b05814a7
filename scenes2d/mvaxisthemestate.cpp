/*
 * Capture copies a scene's appearance into a plain value and Restore writes it back, so a
 * temporary change of look can be undone; both accept a null key and then leave the key's colours
 * and font out.
 */
#include "scenes2d/mvaxisthemestate.h"

#include "core/mvdoublelistcontrol.h"
#include "platform/owl/TFont.h"
#include "scenes2d/mvaxis.h"

mvaxisthemestate mvaxisthemestate::Capture(const mvaxis& axes, int32_t keyRows,
                                           const mvdoublelistcontrol* key) {
    mvaxisthemestate state;
    state.background = axes.backgroundColour;
    state.gridOptions = axes.grid.drawOptions;
    state.minorDivisions = axes.grid.minorDivisions;
    state.arrows = (axes.grid.options & mvgrid::OPTION_ARROWS) != 0;
    state.keyRows = keyRows;
    if (key != nullptr) {
        state.keyBackground = key->GetBackgroundColor();
        state.keyFrame = key->GetFrameColor();
        state.keyText = key->GetTextColor();
        // GetObjectW returns the number of bytes copied, so the font is kept only when a whole
        // LOGFONTW arrived. Otherwise keyFont stays empty and Restore leaves the key's font alone.
        if (LOGFONTW font; key->GetFont() != nullptr &&
                           GetObjectW(key->GetFont()->GetHandle(), sizeof font, &font) == sizeof font) {
            state.keyFont = font;
        }
    }
    return state;
}

void mvaxisthemestate::Restore(mvaxis& axes, int32_t& rows, mvdoublelistcontrol* key) const {
    axes.backgroundColour = background;
    axes.grid.drawOptions = gridOptions;
    axes.grid.minorDivisions = minorDivisions;
    const uint32_t arrowFlag = mvgrid::OPTION_ARROWS;
    // The flag is passed on one side or the other, so it is either set or cleared.
    axes.SetGridFlags(arrows ? arrowFlag : 0, arrows ? 0 : arrowFlag);
    rows = keyRows;
    if (key == nullptr) {
        return;
    }
    key->SetBackgroundColor(keyBackground);
    key->SetFrameColor(keyFrame);
    key->SetTextColor(keyText);
    if (keyFont) {
        key->SetFont(new TFont(*keyFont), true);
    }
}
