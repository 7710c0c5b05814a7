/*
 * Hands the scene pointer to the derived pages and lets Return act as the sheet's OK button, after
 * the key has had its default processing.
 */
#include "scene3d/mvdirectx3dgraphaxispage.h"

#include "platform/win/winkeys.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdirectx3dgraphaxispage, mvpropertypage)
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

mvdirectx3dgraphaxispage::mvdirectx3dgraphaxispage(mvdirectx3dgraphaxis* scene, TPropertySheet* sheet,
                                                   TResId resId, TModule* module)
    : mvpropertypage(sheet, resId, nullptr, TResId(), module), scene_(scene) {}

void mvdirectx3dgraphaxispage::EvKeyDown(UINT key, UINT, UINT) {
    DefaultProcessing();
    // A page without a sheet has no button to press.
    if (key == VK_RETURN && GetSheet() != nullptr) {
        GetSheet()->PressButton(PSBTN_OK);
    }
}
