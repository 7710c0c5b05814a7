/*
 * Scripts the user's answer to a page's equation dialog, then sends the command that opens it, and
 * reports how many answers were left over. The script comes first because SendMessageW returns
 * only when the page has handled the command.
 */
#include "support/mvtypedequation.h"

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequationdialog.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"

namespace {

// A point inside any control, whatever its size.
constexpr POINT Inside{4, 4};

} // namespace

size_t AnswerEquationDialog(HWND page, UINT command, std::u16string_view text) {
    mvscripteddialogs script;
    script.Act([text](HWND dialog) {
        mvuserinput::Click(GetDlgItem(dialog, mvequationdialog::EquationId), Inside);
        mvuserinput::KeyDown(VK_CONTROL);
        mvuserinput::PressKey(u'A');
        mvuserinput::KeyUp(VK_CONTROL);
        mvuserinput::PressKey(VK_BACK);
        mvuserinput::TypeText(text);
        mvuserinput::Click(GetDlgItem(dialog, IDOK), Inside);
    });
    SendMessageW(page, WM_COMMAND, command, 0);
    return script.Unused();
}

size_t EnterEquation(HWND page, std::u16string_view text) {
    // The count is kept before the pump runs, so messages handled afterwards cannot change what
    // the caller sees.
    const size_t unused = AnswerEquationDialog(page, CmEnterEquationId, text);
    mvmessagepump::PumpPending();
    return unused;
}
