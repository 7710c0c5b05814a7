// Every dialog of the program's own resources, made as the dialog manager
// makes it (its font, its base units, its controls): each caption of a
// static text, check box or radio button, measured in the control's own
// font, fits the room the control gives it. Controls of the program's own
// classes (grids, maths fields), registered only once their owners run,
// stand in as empty statics: they show no caption of the template. A single-line text fits its
// width; a static text that wraps fits its height once wrapped, and no
// word of it is wider than the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/ctlshared.h"
#include "platform/win/module.h"
#include "platform/win/mvdialogtemplate.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

INT_PTR QuietProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::u16string ClassOf(HWND window) {
    WCHAR name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    return std::u16string(name, static_cast<size_t>(std::max(length, 0)));
}

bool IsCheckOrRadio(DWORD style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return (style & BS_PUSHLIKE) == 0;
    default:
        return false;
    }
}

// The DrawText format a static text control lays its caption out with;
// zero for statics that show no text.
UINT StaticTextFormat(DWORD style) {
    UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
        return format | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return format | DT_SINGLELINE;
    default:
        return 0;
    }
}

// The dialog made from its template over the owner (the parent of the
// property pages), any control of a class not registered in its place as
// an empty static; null when it cannot be made.
HWND MakeDialog(HINSTANCE resources, UINT id, HWND owner) {
    mvdialogtemplate dialog;
    if (!dialog.Read(FindResourceData(resources, RT_DIALOG, id))) {
        return nullptr;
    }
    for (mvdialogitem& item : dialog.items) {
        WNDCLASSEXW known;
        if (!GetClassInfoExW(resources, item.className.c_str(), &known)) {
            item.className = u"Static";
            item.text.clear();
            item.style = WS_CHILD;
        }
    }
    const std::vector<BYTE> bytes = dialog.Write();
    return CreateDialogIndirectParamW(resources, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                      &QuietProcedure, 0);
}

// Where a caption does not fit: "dialog 5080 "Edit Histogram Options",
// control 7366 "Draw Frequency Polygon": 124 px in 115".
std::string Describe(UINT dialogId, HWND dialog, HWND control, const std::u16string& text, const RECT& needed,
                     const RECT& room) {
    WCHAR caption[256] = {};
    GetWindowTextW(dialog, caption, 256);
    return "dialog " + std::to_string(dialogId) + " \"" + Utf16ToUtf8(caption) + "\", control " +
           std::to_string(GetDlgCtrlID(control)) + " \"" + Utf16ToUtf8(text) +
           "\": " + std::to_string(needed.right - needed.left) + "x" +
           std::to_string(needed.bottom - needed.top) + " px in " + std::to_string(room.right - room.left) +
           "x" + std::to_string(room.bottom - room.top);
}

// The captions of one dialog that do not fit their controls.
std::vector<std::string> ClippedCaptions(UINT dialogId, HWND dialog) {
    std::vector<std::string> clipped;
    HDC dc = GetDC(dialog);
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const std::u16string text = mvWindowText(control);
        if (text.empty()) {
            continue;
        }
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
        const std::u16string kind = ClassOf(control);
        RECT room;
        GetClientRect(control, &room);
        UINT format = 0;
        if (kind == u"Button" && IsCheckOrRadio(style)) {
            room.right -= CheckBoxSize + CheckBoxTextGap;
            format = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
        } else if (kind == u"Static") {
            format = StaticTextFormat(style);
        }
        if (format == 0) {
            continue;
        }
        mvscopedfont font(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        RECT needed{0, 0, room.right - room.left, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format | DT_CALCRECT);
        // A wrapped text breaks only between words: a word wider than the
        // room is cut however many lines there are.
        RECT widest{0, 0, 0, 0};
        if ((format & DT_WORDBREAK) != 0) {
            size_t start = 0;
            while (start < text.size()) {
                const size_t end = std::min(text.find(u' ', start), text.size());
                RECT word{0, 0, 0, 0};
                DrawTextW(dc, text.c_str() + start, static_cast<int>(end - start), &word,
                          (format & DT_NOPREFIX) | DT_SINGLELINE | DT_CALCRECT);
                widest.right = std::max(widest.right, word.right);
                start = end + 1;
            }
        }
        const bool fits =
            needed.right - needed.left <= room.right - room.left && widest.right <= room.right - room.left &&
            ((format & DT_WORDBREAK) == 0 || needed.bottom - needed.top <= room.bottom - room.top);
        if (!fits) {
            clipped.push_back(Describe(dialogId, dialog, control, text, needed, room));
        }
    }
    ReleaseDC(dialog, dc);
    return clipped;
}

TEST(DialogCaptions, EveryStaticCheckBoxAndRadioCaptionFitsItsControl) {
    HINSTANCE resources = GetLanguageModule();
    const std::vector<UINT> dialogs = ResourceIdsOf(resources, RT_DIALOG);
    ASSERT_GT(dialogs.size(), 100u) << "the program's dialogs are among the built-in resources";
    HWND owner =
        CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::vector<std::string> clipped;
    size_t measured = 0;
    for (const UINT id : dialogs) {
        HWND dialog = MakeDialog(resources, id, owner);
        if (dialog == nullptr) {
            ADD_FAILURE() << "dialog " << id << " cannot be made";
            continue;
        }
        const std::vector<std::string> found = ClippedCaptions(id, dialog);
        clipped.insert(clipped.end(), found.begin(), found.end());
        ++measured;
        DestroyWindow(dialog);
    }
    DestroyWindow(owner);
    EXPECT_EQ(measured, dialogs.size());
    std::string list;
    for (const std::string& line : clipped) {
        list += "\n  " + line;
    }
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " captions are wider than their controls:" << list;
}

} // namespace
