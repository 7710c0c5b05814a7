/*
 * Wraps the Win32 edit control: most methods send it one EM_ message and convert the answer.
 * Around that sits validation by an optional validator, at three moments: EvChar tests the text a
 * key would produce, EvKillFocus tests the whole text when the focus moves to a sibling, and
 * CanClose tests it through IsValid. Without a validator these checks pass, and the control
 * behaves as usual.
 */
#include "platform/owl/TEdit.h"

#include <algorithm>

#include "platform/win/windialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TEdit, TStatic)
    EV_WM_CHAR,
    EV_WM_KEYDOWN,
    EV_WM_GETDLGCODE,
    EV_WM_KILLFOCUS,
END_RESPONSE_TABLE;
// clang-format on

TEdit::TEdit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, UINT textLimit,
             bool multiline, TModule* module)
    : TStatic(parent, id, text, x, y, width, height, textLimit, module) {
    Attr.Style = (Attr.Style & ~SS_LEFT) | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiline) {
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
    }
    EnableTransfer();
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module) {
    EnableTransfer();
}

TEdit::~TEdit() = default;

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    // A limit of 10 lets 9 characters be typed, leaving room for the terminator; 0 sends no limit
    // at all.
    if (GetTextLimit() > 0) {
        LimitText(GetTextLimit() - 1);
    }
}

bool TEdit::CanClose() {
    // The base class is asked first, so an invalid text is reported only when nothing else has
    // already refused the close.
    return TStatic::CanClose() && IsValid(true);
}

void TEdit::GetSelection(int& start, int& end) const {
    // EM_GETSEL writes 32-bit values through both pointers, hence the DWORD locals rather than the
    // caller's ints.
    DWORD start32 = 0;
    DWORD end32 = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start32), reinterpret_cast<LPARAM>(&end32));
    start = static_cast<int>(start32);
    end = static_cast<int>(end32);
}

void TEdit::SetSelection(int start, int end) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

int TEdit::GetCurrentPosition() const {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    return end;
}

void TEdit::Insert(LPCWSTR text) {
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text != nullptr ? text : u""));
}

void TEdit::DeleteSubText(int start, int end) {
    SetSelection(start, end);
    DeleteSelection();
}

int TEdit::GetNumLines() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}

int TEdit::GetLineLength(int lineNumber) const {
    // EM_LINELENGTH takes a character index, not a line number, so the line's first character is
    // looked up first. A line past the end gives -1 and counts as length 0.
    LRESULT index = SendMessage(EM_LINEINDEX, static_cast<WPARAM>(lineNumber));
    return index < 0 ? 0 : static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index)));
}

std::u16string TEdit::GetLine(int lineNumber) const {
    const int length = GetLineLength(lineNumber);
    // EM_GETLINE takes the buffer's size in its first character.
    std::u16string line(static_cast<size_t>(std::max(length, 1)), u'\0');
    // The buffer holds at least one character so that there is room for this size, even for an
    // empty line.
    line[0] = static_cast<char16_t>(line.size());
    LRESULT copied =
        SendMessage(EM_GETLINE, static_cast<WPARAM>(lineNumber), reinterpret_cast<LPARAM>(line.data()));
    // The control adds no terminator, so the count it returns sets the length. For an empty line
    // the clamp to 0 also drops the size character.
    line.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return line;
}

bool TEdit::IsModified() const {
    return SendMessage(EM_GETMODIFY) != 0;
}

void TEdit::ClearModify() {
    SendMessage(EM_SETMODIFY, FALSE);
}

void TEdit::SetReadOnly(bool readOnly) {
    SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

void TEdit::LimitText(UINT characters) {
    SendMessage(EM_LIMITTEXT, characters);
}

void TEdit::SetValidator(TValidator* validator) {
    // Passing null removes validation.
    validator_.reset(validator);
}

bool TEdit::IsValid(bool report) {
    if (validator_ == nullptr || GetHandle() == nullptr) {
        return true;
    }
    const std::u16string text = GetText();
    if (!report) {
        return validator_->IsValid(text.c_str());
    }
    if (validator_->Valid(text.c_str(), this)) {
        return true;
    }
    SetFocus();
    // The range 0 to -1 selects the whole text, so the next key typed replaces it.
    SetSelection(0, -1);
    return false;
}

void TEdit::EvChar(UINT key, UINT, UINT) {
    // Control characters (Backspace, Ctrl+C...) are editing, not text.
    if (validator_ != nullptr && key >= 0x20 &&
        !validator_->IsValidInput(TextAfterTyping(static_cast<WCHAR>(key)).c_str())) {
        // Returning without DefaultProcessing keeps the character from the control, so the text
        // stays as it was.
        return;
    }
    DefaultProcessing();
}

void TEdit::EvKeyDown(UINT, UINT, UINT) {
    DefaultProcessing();
}

UINT TEdit::EvGetDlgCode(const MSG*) {
    return static_cast<UINT>(DefaultProcessing());
}

void TEdit::EvKillFocus(HWND getFocus) {
    DefaultProcessing();
    // Only a move to another child of the same parent is checked; a null window, a window
    // elsewhere or the Cancel button lets the focus go unchecked.
    if (validator_ == nullptr || getFocus == nullptr || GetParentH() == nullptr ||
        GetParent(getFocus) != GetParentH() || GetDlgCtrlID(getFocus) == IDCANCEL) {
        return;
    }
    // The validator is asked directly, because IsValid(true) would call SetFocus while the focus
    // is still changing.
    if (!validator_->IsValid(GetText().c_str())) {
        // The focus comes back once the focus change is over; the report follows it.
        PostMessageW(GetParentH(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetHandle()), TRUE);
        validator_->Error(this);
    }
}

// Works on a copy and leaves the control alone: with "abcd", a selection from 1 to 3 and the
// character X, the result is "aXd". Clamping end to no less than start keeps the replaced length
// from going negative.
std::u16string TEdit::TextAfterTyping(WCHAR character) const {
    std::u16string text = GetText();
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), 1, character);
    return text;
}
