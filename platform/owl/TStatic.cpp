/*
 * Reads a control's text into strings and moves it to or from a transfer buffer whose size follows
 * from the text limit.
 */
#include "platform/owl/TStatic.h"

TStatic::TStatic(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, UINT textLimit,
                 TModule* module)
    : TControl(parent, id, title, x, y, width, height, module), textLimit_(textLimit) {
    Attr.Style = (Attr.Style | SS_LEFT) & ~WS_TABSTOP;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

std::u16string TStatic::GetText() const {
    // The extra character is room for the terminator; the resize then trims the string to the
    // number copied.
    std::u16string text(static_cast<size_t>(GetTextLen()) + 1, u'\0');
    text.resize(static_cast<size_t>(GetText(text.data(), static_cast<int>(text.size()))));
    return text;
}

UINT TStatic::Transfer(void* buffer, TTransferDirection direction) {
    auto* text = static_cast<LPWSTR>(buffer);
    if (text != nullptr && textLimit_ > 0) {
        if (direction == tdGetData) {
            GetText(text, static_cast<int>(textLimit_));
        } else if (direction == tdSetData) {
            // A buffer need not hold its terminator within the limit.
            std::u16string limited(text, std::char_traits<char16_t>::find(text, textLimit_, u'\0') != nullptr
                                             ? std::char_traits<char16_t>::length(text)
                                             : textLimit_ - 1);
            // With a limit of 4, an unterminated ABCD is set as ABC, the longest text that
            // tdGetData could also store there.
            SetText(limited.c_str());
        }
    }
    // The slot size in bytes comes back even when nothing was moved: a limit of 10 gives 20.
    return textLimit_ * sizeof(WCHAR);
}
