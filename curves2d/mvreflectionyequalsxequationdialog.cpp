/*
 * Runs a modal dialog whose controls exchange their contents with a TTransfer record. The caller
 * prepares the record with Fill, hands it to Run and takes the fields back only after IDOK; the
 * draw options go round the record, straight to the equation.
 */
#include "curves2d/mvreflectionyequalsxequationdialog.h"

#include <algorithm>

#include "expressions/mvequation.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"

// Construction

// The controls are made in the order of the transfer record's fields.
mvreflectionyequalsxequationdialog::mvreflectionyequalsxequationdialog(mvequation& equation, TWindow* parent,
                                                                       TTransfer& transfer)
    : mvdialog(parent, ResourceId), equation_(equation) {
    // Each control joins the dialog as its parent, which deletes it, so no pointer is kept here.
    new TEdit(this, ID_NAME, TTransfer::NameLength);
    new mvequationeditcontrol(this, ID_SOURCE, 0);
    new TCheckBox(this, ID_SHOW_AXIS);
    // The dialog works on the caller's record itself, which must therefore outlive it.
    SetTransferBuffer(&transfer);
}

int mvreflectionyequalsxequationdialog::Run(mvequation& equation, TWindow* parent, const mvstring& caption,
                                            TTransfer& transfer) {
    mvreflectionyequalsxequationdialog dialog(equation, parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    return dialog.Execute();
}

void mvreflectionyequalsxequationdialog::TTransfer::Fill(const mvstring& equationName,
                                                         const mvstring& sourceText, bool axis) {
    const std::u16string_view whole = equationName.View();
    // Zeroing first keeps the name terminated: at most 254 of the 255 characters are copied, and a
    // longer name is cut.
    std::fill(std::begin(name), std::end(name), u'\0');
    std::copy_n(whole.begin(), std::min<size_t>(whole.size(), NameLength - 1), name);
    source = mvequationstring(sourceText);
    showAxis = axis ? BST_CHECKED : BST_UNCHECKED;
}

// Overridden operations

INT_PTR mvreflectionyequalsxequationdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base sees the message first; for this click its result is then replaced by TRUE.
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == ID_DRAW_OPTIONS && HIWORD(wParam) == BN_CLICKED) {
        mvstring caption;
        equation_.EditDrawOptions(this, caption);
        return TRUE;
    }
    return result;
}
