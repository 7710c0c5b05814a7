/*
 * Keeps one record per dialog window in a map keyed by window handle, and moves the keyboard focus
 * and the default button look with its help. Attach comes first for a dialog; until then, and
 * after Detach, Find answers null and ShowDefaultButton does nothing. FocusControl ends in
 * ShowDefaultButton, which walks the list from Items and asks each control by WM_GETDLGCODE
 * whether it is a push button.
 */
#include "platform/win/mvdialogrecord.h"

#include <iterator>
#include <map>
#include <memory>

#include "platform/win/commctrl.h"
#include "platform/win/wingdi.h"

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<HWND, std::unique_ptr<mvdialogrecord>>& Records() {
    static std::map<HWND, std::unique_ptr<mvdialogrecord>> records;
    return records;
}

constexpr LRESULT PushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

void CollectItems(HWND parent, std::vector<HWND>& items) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_EXSTYLE));
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        // A container that is hidden or disabled is listed itself instead of being entered, so the
        // controls inside it are left out.
        if ((exStyle & WS_EX_CONTROLPARENT) != 0 && (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE) {
            CollectItems(child, items);
        } else {
            items.push_back(child);
        }
    }
}

// Changes a push button between the default and the plain look.
void SetPushButtonLook(HWND button, bool asDefault) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
    const DWORD type = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Buttons that already have the right type get no message, which spares them a redraw.
    if ((style & BS_TYPEMASK) != type) {
        SendMessageW(button, BM_SETSTYLE, (style & 0xFFFF & ~BS_TYPEMASK) | type, TRUE);
    }
}

} // namespace

mvdialogrecord* mvdialogrecord::Find(HWND dialog) {
    auto found = Records().find(dialog);
    // A handle whose window is gone counts as having no record, even while its entry is still in
    // the map.
    return found == Records().end() || !IsWindow(dialog) ? nullptr : found->second.get();
}

mvdialogrecord& mvdialogrecord::Attach(HWND dialog) {
    auto& record = Records()[dialog];
    record = std::make_unique<mvdialogrecord>();
    record->handle = dialog;
    return *record;
}

void mvdialogrecord::Detach(HWND dialog) {
    auto found = Records().find(dialog);
    if (found == Records().end()) {
        return;
    }
    if (found->second->ownedFont != nullptr) {
        DeleteObject(found->second->ownedFont);
    }
    // Destroys the record, so pointers obtained from Find end here; the font had to be deleted
    // before its handle was lost.
    Records().erase(found);
}

std::vector<HWND> mvdialogrecord::Items(HWND dialog) {
    std::vector<HWND> items;
    CollectItems(dialog, items);
    return items;
}

void mvdialogrecord::FocusControl(HWND dialog, HWND control) {
    if (control == nullptr || !IsWindow(control)) {
        return;
    }
    if ((SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageW(control, EM_SETSEL, 0, -1);
    }
    SetFocus(control);
    ShowDefaultButton(dialog, control);
}

void mvdialogrecord::ShowDefaultButton(HWND dialog, HWND focus) {
    mvdialogrecord* record = Find(dialog);
    if (record == nullptr) {
        return;
    }
    const bool focusIsPushButton =
        focus != nullptr && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & PushButtonCodes) != 0;
    // With the focus on Cancel, Cancel is shown as default; when it moves on to an edit, the
    // button of defaultId gets the look back. The id itself stays unchanged.
    HWND shown = focusIsPushButton        ? focus
                 : record->defaultId != 0 ? GetDlgItem(dialog, record->defaultId)
                                          : nullptr;
    for (HWND item : Items(dialog)) {
        if ((SendMessageW(item, WM_GETDLGCODE, 0, 0) & PushButtonCodes) != 0) {
            SetPushButtonLook(item, item == shown);
        }
    }
}

mvbaseunits mvdialogrecord::BaseUnitsOf(HFONT font) {
    static constexpr char16_t Alphabet[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static_assert(std::size(Alphabet) - 1 == mvbaseunits::Letters);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent;
    GetTextExtentPoint32W(screen, Alphabet, mvbaseunits::Letters, &extent);
    TEXTMETRICW metrics;
    GetTextMetricsW(screen, &metrics);
    // The old font goes back in before the release, so the caller's font is not left selected in
    // the screen's device context.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {extent.cx, metrics.tmHeight};
}
