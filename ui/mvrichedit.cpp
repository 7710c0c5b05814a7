#include "ui/mvrichedit.h"

#include <array>
#include <string>

#include "app/TMVantaApp.h"
#include "platform/win/commctrl.h"

namespace {

// The beginnings that make a run of text a web address.
constexpr std::array<std::u16string_view, 5> LinkPrefixes = {u"http://", u"https://", u"www.", u"mailto:",
                                                             u"ftp://"};
// Characters that end a web address besides white space.
constexpr std::u16string_view LinkEnds = u"<>\"";
// Punctuation at the end of an address belongs to the sentence.
constexpr std::u16string_view TrailingPunctuation = u".,;:!?)";

bool EndsLink(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' ||
           LinkEnds.find(c) != std::u16string_view::npos;
}

// The control characters of Ctrl+A and Ctrl+C, which select and copy
// without editing.
constexpr UINT SelectAllCharacter = 0x01;
constexpr UINT CopyCharacter = 0x03;

bool IsKeyDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrichedit, TEdit)
    EV_COMMAND(mvrichedit::CM_EDITUNDO, CmUndo),
    EV_COMMAND(mvrichedit::CM_EDITCUT, CmCut),
    EV_COMMAND(mvrichedit::CM_EDITPASTE, CmPaste),
    EV_COMMAND(mvrichedit::CM_EDITDELETE, CmDelete),
    EV_COMMAND(mvrichedit::CM_EDITCLEAR, CmClear),
    EV_COMMAND(mvrichedit::CM_EDITSELECTALL, CmSelectAll),
    EV_WM_CHAR,
    EV_WM_LBUTTONUP,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvrichedit::mvrichedit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                       uint32_t options, LPCWSTR, TModule* module)
    : TEdit(parent, id, text, x, y, width, height, 0, true, module), options_(options) {
    // Lines wrap at the width, as a rich edit's do.
    Attr.Style &= ~(ES_AUTOHSCROLL | WS_HSCROLL);
    ApplyOptions();
}

mvrichedit::mvrichedit(TWindow* parent, int resourceId, uint32_t options, TModule* module)
    : TEdit(parent, resourceId, 0, module), options_(options) {
    ApplyOptions();
}

// Overridden operations

UINT mvrichedit::Transfer(void* buffer, TTransferDirection direction) {
    if (buffer != nullptr && direction == tdGetData) {
        const int length = GetWindowTextLength();
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
        *static_cast<mvstring*>(buffer) = mvstring(std::u16string_view(text));
    } else if (buffer != nullptr && direction == tdSetData) {
        SetWindowText(static_cast<mvstring*>(buffer)->GetText());
    }
    return sizeof(mvstring);
}

// A protected editor swallows the keys that edit: Ctrl with Delete, V, X
// or Z, Shift+Insert and Delete; other keys with Ctrl or Shift go straight
// to the control, past any accelerators.
bool mvrichedit::PreProcessMsg(MSG& msg) {
    if (!IsProtected() || msg.message != WM_KEYDOWN) {
        return TEdit::PreProcessMsg(msg);
    }
    const auto key = static_cast<UINT>(msg.wParam);
    if (IsKeyDown(VK_CONTROL)) {
        if (key == VK_DELETE || key == 'V' || key == 'X' || key == 'Z') {
            return true;
        }
    } else if (IsKeyDown(VK_SHIFT)) {
        if (key == VK_INSERT) {
            return true;
        }
    } else if (key == VK_DELETE) {
        return true;
    } else {
        return TEdit::PreProcessMsg(msg);
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool mvrichedit::CanClose() {
    return (options_ & (OPTION_PROTECTED | OPTION_NO_SAVE_PROMPT)) != 0 || TEdit::CanClose();
}

// New operations

bool mvrichedit::FindLink(std::u16string_view text, int index, int& start, int& end) {
    if (index < 0 || index >= static_cast<int>(text.size()) || EndsLink(text[static_cast<size_t>(index)])) {
        return false;
    }
    size_t first = static_cast<size_t>(index);
    while (first > 0 && !EndsLink(text[first - 1])) {
        --first;
    }
    size_t last = static_cast<size_t>(index) + 1;
    while (last < text.size() && !EndsLink(text[last])) {
        ++last;
    }
    while (last > first && TrailingPunctuation.find(text[last - 1]) != std::u16string_view::npos) {
        --last;
    }
    const std::u16string_view word = text.substr(first, last - first);
    for (std::u16string_view prefix : LinkPrefixes) {
        if (word.size() > prefix.size() && word.substr(0, prefix.size()) == prefix &&
            static_cast<size_t>(index) < last) {
            start = static_cast<int>(first);
            end = static_cast<int>(last);
            return true;
        }
    }
    return false;
}

// Handlers

void mvrichedit::CmUndo() {
    if (!IsProtected()) {
        SendMessage(WM_UNDO);
    }
}

void mvrichedit::CmCut() {
    if (!IsProtected()) {
        SendMessage(WM_CUT);
    }
}

void mvrichedit::CmPaste() {
    if (!IsProtected()) {
        SendMessage(WM_PASTE);
    }
}

void mvrichedit::CmDelete() {
    if (!IsProtected()) {
        DeleteSelection();
    }
}

void mvrichedit::CmClear() {
    if (!IsProtected()) {
        SendMessage(WM_CLEAR);
    }
}

void mvrichedit::CmSelectAll() {
    SetSelection(0, -1);
}

void mvrichedit::EvChar(UINT key, UINT repeatCount, UINT flags) {
    if (IsProtected() && key != SelectAllCharacter && key != CopyCharacter) {
        return;
    }
    if ((options_ & OPTION_MINUS_SIGN) != 0 && key == u'-') {
        SendMessage(WM_CHAR, MinusSign, 0);
        return;
    }
    TEdit::EvChar(key, repeatCount, flags);
}

void mvrichedit::EvLButtonUp(UINT keys, const TPoint& point) {
    TEdit::EvLButtonUp(keys, point);
    OpenLinkAt(point);
}

// Helpers

void mvrichedit::ApplyOptions() {
    if (IsProtected()) {
        Attr.Style |= ES_READONLY;
    }
}

void mvrichedit::OpenLinkAt(const TPoint& point) {
    TMVantaApp* application = dynamic_cast<TMVantaApp*>(GetApplication());
    if (application == nullptr) {
        return;
    }
    const LRESULT found = SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    const int index = LOWORD(found);
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
    int start = 0;
    int end = 0;
    if (FindLink(text, index, start, end)) {
        application->OpenUrl(mvstring(
            std::u16string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(end - start))));
    }
}
