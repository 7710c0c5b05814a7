/*
 * Gives property sheets their module, common font and right-to-left layout, and turns the
 * caption's context help into a press of the Help button. That command is caught in two places:
 * PreProcessMsg sees it as a queued message, EvSysCommand when it reaches the window directly.
 */
#include "ui/mvpropertysheet.h"

#include "core/mvstringlocale.h"
#include "ui/mvdialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvpropertysheet, TPropertySheet)
    EV_WM_SYSCOMMAND,
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

mvpropertysheet::mvpropertysheet(TWindow* parent, LPCWSTR title, UINT startPage, bool isWizard,
                                 uint32_t flags, TModule* module)
    : TPropertySheet(parent, title, startPage, isWizard, flags, module) {
    SetModule(mvdialog::ResourceModule(module, languageModule_));
}

mvpropertysheet::~mvpropertysheet() {
    // The window goes first: its pages may still be drawing with the font.
    TDialog::Destroy(IDCANCEL);
}

void mvpropertysheet::SetupWindow() {
    TPropertySheet::SetupWindow();
    if (IsRightToLeftInterface()) {
        constexpr DWORD Mirrored = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
        ModifyExStyle(0, Mirrored);
        HWND tab = GetTabControl();
        // A window takes its parent's layout only when it is created, and the tab control already
        // exists, so it is mirrored by itself and then repainted.
        SetWindowLongPtrW(tab, GWL_EXSTYLE, GetWindowLongPtrW(tab, GWL_EXSTYLE) | Mirrored);
        ::InvalidateRect(tab, nullptr, TRUE);
    }
    font_ = mvdialog::CreateCommonFont(GetHandle());
}

bool mvpropertysheet::PreProcessMsg(MSG& msg) {
    if (msg.message == WM_SYSCOMMAND && mvdialog::IsContextHelpCommand(static_cast<UINT>(msg.wParam))) {
        PressButton(PSBTN_HELP);
        return true;
    }
    return TPropertySheet::PreProcessMsg(msg);
}

void mvpropertysheet::EvSysCommand(UINT command, const TPoint&) {
    if (mvdialog::IsContextHelpCommand(command)) {
        PressButton(PSBTN_HELP);
        return;
    }
    DefaultProcessing();
}
