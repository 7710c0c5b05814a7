/*
 * Passes the axes to the derived pages and routes the Return key to the sheet.
 */
#include "scenes2d/mvaxispage.h"

#include "platform/win/winkeys.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvaxispage, mvpropertypage)
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

mvaxispage::mvaxispage(mvaxis* axes, TPropertySheet* sheet, TResId resId, TModule* module)
    : mvpropertypage(sheet, resId, nullptr, TResId(), module), axes_(axes) {}

// Default processing runs before the OK press, which may close the sheet; a page without a sheet
// ignores Return.
void mvaxispage::EvKeyDown(UINT key, UINT, UINT) {
    DefaultProcessing();
    if (key == VK_RETURN && GetSheet() != nullptr) {
        GetSheet()->PressButton(PSBTN_OK);
    }
}
