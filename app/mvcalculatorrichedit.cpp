#include "app/mvcalculatorrichedit.h"

#include <algorithm>
#include <string>

#include "app/mvfunctioncalculator.h"
#include "platform/win/commctrl.h"

// The edit control types a line break for the character that Enter sends
// after its key; the answer must follow that break, so the editor types the
// break with the key and drops the character.

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcalculatorrichedit, mvrichedit)
    EV_WM_KEYDOWN,
    EV_WM_CHAR,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvcalculatorrichedit::mvcalculatorrichedit(TWindow* parent, mvfunctioncalculator* holder, int x, int y,
                                           int width, int height)
    : mvrichedit(parent, ControlId, u"", x, y, width, height, 0), holder_(holder) {}

// Handlers

void mvcalculatorrichedit::EvKeyDown(UINT key, UINT repeatCount, UINT flags) {
    int caret = 0;
    int selectionEnd = 0;
    GetSelection(caret, selectionEnd);
    mvrichedit::EvKeyDown(key, repeatCount, flags);
    if (key != VK_RETURN) {
        return;
    }
    typingBreak_ = true;
    SendMessage(WM_CHAR, u'\r', 0);
    typingBreak_ = false;
    const mvstring answer = AnswerTo(caret) + mvstring(u"\r\n");
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(answer.GetText()));
}

void mvcalculatorrichedit::EvChar(UINT key, UINT repeatCount, UINT flags) {
    if (key == u'\r' && !typingBreak_) {
        return;
    }
    mvrichedit::EvChar(key, repeatCount, flags);
}

// Helpers

// The whole line up to the position, also when the editor shows it wrapped
// over several rows.
mvstring mvcalculatorrichedit::AnswerTo(int position) {
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowText(text.data(), length + 1)));
    const size_t end = std::min(static_cast<size_t>(std::max(position, 0)), text.size());
    const size_t lineBreak = text.find_last_of(u'\n', end == 0 ? std::u16string::npos : end - 1);
    const size_t start = end == 0 || lineBreak == std::u16string::npos ? 0 : lineBreak + 1;
    // A picture in the line is no part of what is asked.
    std::u16string asked = text.substr(start, end - start);
    std::erase(asked, ObjectCharacter);
    const mvstring line{std::u16string_view(asked)};
    return holder_ != nullptr ? holder_->Query(line) : mvstring();
}
