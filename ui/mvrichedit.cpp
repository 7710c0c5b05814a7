#include "ui/mvrichedit.h"

#include <algorithm>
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
    EV_WM_KEYDOWN,
    EV_WM_LBUTTONUP,
    EV_MESSAGE(EM_SETCHARFORMAT, EmSetCharFormat),
    EV_MESSAGE(EM_GETCHARFORMAT, EmGetCharFormat),
    EV_MESSAGE(EM_SETEVENTMASK, EmSetEventMask),
    EV_MESSAGE(EM_GETEVENTMASK, EmGetEventMask),
    EV_MESSAGE(WM_SETTEXT, WmSetText),
    EV_MESSAGE(WM_CUT, WmEditing),
    EV_MESSAGE(WM_PASTE, WmEditing),
    EV_MESSAGE(WM_CLEAR, WmEditing),
    EV_MESSAGE(WM_UNDO, WmEditing),
    EV_MESSAGE(EM_REPLACESEL, WmEditing),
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
    if (key != SelectAllCharacter && key != CopyCharacter) {
        int start = 0;
        int end = 0;
        EditedRange(WM_CHAR, key, start, end);
        if (IsRefused(WM_CHAR, key, 0, start, end)) {
            return;
        }
    }
    TEdit::EvChar(key, repeatCount, flags);
    SyncFormats();
}

void mvrichedit::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    if (key == VK_DELETE) {
        int start = 0;
        int end = 0;
        EditedRange(WM_KEYDOWN, key, start, end);
        if (IsRefused(WM_KEYDOWN, key, 0, start, end)) {
            return;
        }
    }
    TEdit::EvKeyDown(key, repeatCount, flags);
    SyncFormats();
}

LRESULT mvrichedit::WmEditing(WPARAM wParam, LPARAM lParam) {
    const UINT message = GetCurrentEvent().Message;
    int start = 0;
    int end = 0;
    EditedRange(message, wParam, start, end);
    if (IsRefused(message, wParam, lParam, start, end)) {
        return 0;
    }
    const LRESULT result = DefaultProcessing();
    SyncFormats();
    return result;
}

LRESULT mvrichedit::WmSetText(WPARAM, LPARAM) {
    const LRESULT result = DefaultProcessing();
    known_ = CurrentText();
    formats_.assign(known_.size(), TCharFormat());
    insertionSet_ = false;
    ShowFormats();
    return result;
}

// On an empty selection the format waits for what is typed next.
LRESULT mvrichedit::EmSetCharFormat(WPARAM which, LPARAM format) {
    const auto* given = reinterpret_cast<const CHARFORMATW*>(format);
    if (given == nullptr) {
        return 0;
    }
    SyncFormats();
    int start = 0;
    int end = static_cast<int>(formats_.size());
    if (which != SCF_ALL) {
        GetSelection(start, end);
        start = std::clamp(start, 0, static_cast<int>(formats_.size()));
        end = std::clamp(end, start, static_cast<int>(formats_.size()));
    }
    const auto apply = [given](TCharFormat& target) {
        if ((given->dwMask & CFM_BOLD) != 0) {
            target.bold = (given->dwEffects & CFE_BOLD) != 0;
        }
        if ((given->dwMask & CFM_PROTECTED) != 0) {
            target.isProtected = (given->dwEffects & CFE_PROTECTED) != 0;
        }
        if ((given->dwMask & CFM_COLOR) != 0) {
            target.colour = (given->dwEffects & CFE_AUTOCOLOR) != 0 ? 0 : given->crTextColor;
        }
    };
    if (which != SCF_ALL && start == end) {
        insertion_ = GetCharFormat(start);
        apply(insertion_);
        insertionSet_ = true;
        return 1;
    }
    if (IsRefused(EM_SETCHARFORMAT, which, format, start, end)) {
        return 0;
    }
    for (int index = start; index < end; ++index) {
        apply(formats_[static_cast<size_t>(index)]);
    }
    ShowFormats();
    return 1;
}

LRESULT mvrichedit::EmGetCharFormat(WPARAM which, LPARAM format) {
    auto* out = reinterpret_cast<CHARFORMATW*>(format);
    if (out == nullptr) {
        return 0;
    }
    int start = 0;
    int end = 0;
    if (which != SCF_ALL) {
        GetSelection(start, end);
    }
    const TCharFormat found = GetCharFormat(start);
    out->dwMask = CFM_BOLD | CFM_PROTECTED | CFM_COLOR;
    out->dwEffects = (found.bold ? CFE_BOLD : 0) | (found.isProtected ? CFE_PROTECTED : 0);
    out->crTextColor = found.colour;
    return static_cast<LRESULT>(out->dwMask);
}

LRESULT mvrichedit::EmSetEventMask(WPARAM, LPARAM mask) {
    const DWORD previous = eventMask_;
    eventMask_ = static_cast<DWORD>(mask);
    return static_cast<LRESULT>(previous);
}

LRESULT mvrichedit::EmGetEventMask(WPARAM, LPARAM) {
    return static_cast<LRESULT>(eventMask_);
}

void mvrichedit::EvLButtonUp(UINT keys, const TPoint& point) {
    TEdit::EvLButtonUp(keys, point);
    OpenLinkAt(point);
}

mvrichedit::TCharFormat mvrichedit::GetCharFormat(int index) {
    SyncFormats();
    if (index >= 0 && index < static_cast<int>(formats_.size())) {
        return formats_[static_cast<size_t>(index)];
    }
    if (insertionSet_) {
        return insertion_;
    }
    return formats_.empty() ? TCharFormat() : formats_.back();
}

// Helpers

std::u16string mvrichedit::CurrentText() const {
    if (GetHandle() == nullptr) {
        return {};
    }
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
    return text;
}

void mvrichedit::SyncFormats() {
    const std::u16string current = CurrentText();
    if (current == known_ && formats_.size() == known_.size()) {
        return;
    }
    formats_.resize(known_.size());
    const size_t shorter = std::min(current.size(), known_.size());
    size_t prefix = 0;
    while (prefix < shorter && current[prefix] == known_[prefix]) {
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           current[current.size() - 1 - suffix] == known_[known_.size() - 1 - suffix]) {
        ++suffix;
    }
    TCharFormat inserted = insertionSet_              ? insertion_
                           : prefix > 0               ? formats_[prefix - 1]
                           : prefix < formats_.size() ? formats_[prefix]
                                                      : TCharFormat();
    formats_.erase(formats_.begin() + static_cast<std::ptrdiff_t>(prefix),
                   formats_.begin() + static_cast<std::ptrdiff_t>(known_.size() - suffix));
    const size_t added = current.size() - suffix - prefix;
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(prefix), added, inserted);
    if (added > 0) {
        insertionSet_ = false;
    }
    known_ = current;
    ShowFormats();
}

// The control shows each character in its bold and colour.
void mvrichedit::ShowFormats() {
    if (GetHandle() == nullptr) {
        return;
    }
    std::vector<mveditcharstyle> styles;
    styles.reserve(formats_.size());
    for (const TCharFormat& format : formats_) {
        styles.push_back({format.bold, format.colour});
    }
    SendMessage(MV_EM_SETCHARSTYLES, styles.size(), reinterpret_cast<LPARAM>(styles.data()));
}

void mvrichedit::EditedRange(UINT message, WPARAM wParam, int& start, int& end) {
    SyncFormats();
    GetSelection(start, end);
    if (start > end) {
        std::swap(start, end);
    }
    if (start != end) {
        return;
    }
    if (message == WM_CHAR && wParam == VK_BACK && start > 0) {
        --start;
    } else if (message == WM_KEYDOWN && wParam == VK_DELETE && end < static_cast<int>(formats_.size())) {
        ++end;
    }
}

bool mvrichedit::IsRefused(UINT message, WPARAM wParam, LPARAM lParam, int start, int end) {
    if ((eventMask_ & ENM_PROTECTED) == 0) {
        return false;
    }
    const int size = static_cast<int>(formats_.size());
    const auto protectedAt = [&](int index) {
        return index >= 0 && index < size && formats_[static_cast<size_t>(index)].isProtected;
    };
    bool touches = start == end && (protectedAt(start) || protectedAt(start - 1));
    for (int index = start; index < end && !touches; ++index) {
        touches = protectedAt(index);
    }
    if (!touches) {
        return false;
    }
    ENPROTECTED notice;
    notice.nmhdr.hwndFrom = GetHandle();
    notice.nmhdr.idFrom = static_cast<UINT_PTR>(GetId());
    notice.nmhdr.code = EN_PROTECTED;
    notice.msg = message;
    notice.wParam = wParam;
    notice.lParam = lParam;
    notice.chrg.cpMin = start;
    notice.chrg.cpMax = end;
    HWND parent = ::GetParent(GetHandle());
    return parent != nullptr && ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetId()),
                                               reinterpret_cast<LPARAM>(&notice)) != 0;
}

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
