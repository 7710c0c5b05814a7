/*
 * Runs a dialog that edits the name of an equation and shows its source text, using a transfer
 * record whose fields match the controls in order. The template number is a parameter, so another
 * template with the same controls can be used. The two option buttons act directly on the equation
 * while the dialog stays open, outside the record.
 */
#include "curves2d/mvintegralequationdialog.h"

#include <algorithm>

#include "expressions/mvequation.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TEdit.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"

// Construction

mvintegralequationdialog::mvintegralequationdialog(mvequation& equation, TWindow* parent, TTransfer& transfer,
                                                   int resourceId)
    : mvdialog(parent, resourceId), equation_(equation) {
    new TEdit(this, ID_NAME, TTransfer::NameLength);
    new mvequationeditcontrol(this, ID_SOURCE, 0);
    // The name edit and then the source edit were made in the record's field order, which the
    // transfer relies on.
    SetTransferBuffer(&transfer);
}

int mvintegralequationdialog::Run(mvequation& equation, TWindow* parent, TTransfer& transfer,
                                  int resourceId) {
    mvintegralequationdialog dialog(equation, parent, transfer, resourceId);
    return dialog.Execute();
}

void mvintegralequationdialog::TTransfer::Fill(const mvstring& equationName, const mvstring& sourceText) {
    const std::u16string_view whole = equationName.View();
    std::fill(std::begin(name), std::end(name), u'\0');
    // At most 254 characters are copied, so the cleared last element still ends the text; a name
    // of 300 characters loses its last 46.
    std::copy_n(whole.begin(), std::min<size_t>(whole.size(), NameLength - 1), name);
    source = mvequationstring(sourceText);
}

// Overridden operations

INT_PTR mvintegralequationdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return result;
    }
    mvstring caption;
    switch (LOWORD(wParam)) {
    case ID_STARTUP_OPTIONS:
        // An equation may not have options yet, and the editor needs some to work on.
        if (equation_.GetStartupOptions() == nullptr) {
            equation_.CreateStartupOptions();
        }
        // The equation's options dialog names itself.
        equation_.EditStartupOptions(this, caption);
        return TRUE;
    case ID_DRAW_OPTIONS:
        equation_.EditDrawOptions(this, caption);
        return TRUE;
    default:
        return result;
    }
}
