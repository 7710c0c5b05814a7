// The dialog-item helpers (a control reached by its id) and dialog units.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/win/commctrl.h"
#include "platform/win/mvdialogrecord.h"
#include "platform/win/wingdi.h"

namespace {

// Blanks and the sign count too; the longest 32-bit value needs just ten digits.
constexpr int LongestNumberText = 32;

// Blanks, an optional sign (a minus only when signed), decimal digits,
// blanks; nothing when the text is not such a number or the value does not
// fit the type asked for.
std::optional<int64_t> ParseDialogNumber(const std::u16string& text, bool isSigned) {
    size_t at = text.find_first_not_of(u' ');
    if (at == std::u16string::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (text[at] == u'-' || text[at] == u'+') {
        negative = text[at] == u'-';
        if (negative && !isSigned) {
            return std::nullopt;
        }
        ++at;
    }
    int64_t value = 0;
    const size_t firstDigit = at;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at] - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
        // The bound of 2^32 lies just above both target types; the exact range is checked once the
        // sign is applied.
        if (value > int64_t{std::numeric_limits<uint32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    // Refuses a sign without digits, such as "-", and anything but blanks after the number, such
    // as "12a".
    if (at == firstDigit || text.find_first_not_of(u' ', at) != std::u16string::npos) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    // "-2147483648" fits only the signed type and "2147483648" only the unsigned one.
    const int64_t lowest = isSigned ? std::numeric_limits<int32_t>::min() : 0;
    const int64_t highest =
        isSigned ? std::numeric_limits<int32_t>::max() : std::numeric_limits<uint32_t>::max();
    if (value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferLength) {
    if (buffer == nullptr || bufferLength <= 0) {
        return 0;
    }
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // A missing control leaves an empty string, so a caller that ignores the count still reads
        // terminated text.
        buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, bufferLength));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    WCHAR text[LongestNumberText + 1] = {};
    HWND item = GetDlgItem(dialog, id);
    std::optional<int64_t> value;
    // A text too long to be a number is not one.
    if (item != nullptr && GetWindowTextLengthW(item) <= LongestNumberText) {
        GetWindowTextW(item, text, LongestNumberText + 1);
        value = ParseDialogNumber(text, isSigned != FALSE);
    }
    // Written on success and failure alike, since a result of 0 by itself may be a real zero or a
    // failure.
    if (translated != nullptr) {
        *translated = value ? TRUE : FALSE;
    }
    // A negative number comes back as its 32-bit pattern: -1 returns 4294967295, which the caller
    // casts back to int.
    return value ? static_cast<UINT>(*value) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits give different text: 0xFFFFFFFF is written as "-1" when signed and as
    // "4294967295" when not.
    std::string digits = isSigned ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
    return SetDlgItemTextW(dialog, id, std::u16string(digits.begin(), digits.end()).c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return FALSE;
    }
    SendMessageW(item, BM_SETCHECK, check, 0);
    // TRUE tells that the control exists, not that it took the check state.
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog)) {
        return FALSE;
    }
    // Goes by the id range among the direct children and ignores WS_GROUP, so other controls with
    // ids in the range get the message too. A checkId outside the range unchecks them all.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId) {
            SendMessageW(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    mvdialogrecord* record = mvdialogrecord::Find(dialog);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    // The units come from this dialog's record, so a window without one is refused and its
    // rectangle stays unchanged.
    const mvbaseunits& base = record->baseUnits;
    *rect = {base.ToPixelsX(rect->left), base.ToPixelsY(rect->top), base.ToPixelsX(rect->right),
             base.ToPixelsY(rect->bottom)};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured from the system font, not from the font of a dialog, so these units can differ from
    // those MapDialogRect uses.
    const SIZE base =
        mvdialogrecord::BaseUnitsOf(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT))).Rounded();
    // The width goes into the low word and the height into the high word: 8 by 16 gives
    // 0x00100008.
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy)));
}
