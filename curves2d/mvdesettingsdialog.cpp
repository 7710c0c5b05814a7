/*
 * Carries the common behaviour of the differential equation dialogs: it creates the leading
 * controls, sets the maths font, and reacts to button clicks. A derived dialog supplies the
 * control ids and its own UpdateControls, which runs once at set-up and again after each click on
 * a listed switch.
 */
#include "curves2d/mvdesettingsdialog.h"

#include <algorithm>

#include "platform/owl/TRadioButton.h"
#include "platform/owl/TStatic.h"
#include "platform/win/commctrl.h"
#include "platform/win/winmessages.h"
#include "ui/mvdeenterstartpointsdialog.h"

// Construction

mvdesettingsdialog::mvdesettingsdialog(TWindow* parent, int resourceId, const TStartControls& ids,
                                       int equationLength, mvequationstring& startPoints,
                                       std::initializer_list<int> mathsLabels,
                                       std::initializer_list<int> switches)
    : mvdialog(parent, resourceId), enterStartPoints_(ids.enterStartPoints), startPoints_(startPoints),
      mathsLabels_(mathsLabels), switches_(switches) {
    // These come first in the transfer order, so a derived constructor must add its own controls
    // afterwards, in the order of its record.
    auto* equation = new TStatic(this, ids.equation, equationLength);
    equation->EnableTransfer();
    for (const int id : {ids.manual, ids.point, ids.pointSet}) {
        new TRadioButton(this, id);
    }
}

// Overridden operations

void mvdesettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    for (const int id : mathsLabels_) {
        SetControlFont(::GetDlgItem(GetHandle(), id));
    }
    UpdateControls();
}

INT_PTR mvdesettingsdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class sees each message first, and its result stands for everything but button
    // clicks.
    const INT_PTR result = mvdialog::DialogFunction(message, wParam, lParam);
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return result;
    }
    const int id = LOWORD(wParam);
    if (id == enterStartPoints_) {
        // Edits the string that the constructor was given by reference, so page must be set before
        // the dialog runs.
        mvdeenterstartpointsdialog::EditPointSet(this, page, startPoints_);
    } else if (std::find(switches_.begin(), switches_.end(), id) != switches_.end()) {
        UpdateControls();
    }
    return FALSE;
}

// Helpers

bool mvdesettingsdialog::IsChecked(int id) const {
    return IsDlgButtonChecked(GetHandle(), id) == BST_CHECKED;
}

void mvdesettingsdialog::EnableControl(int id, bool on) {
    ::EnableWindow(::GetDlgItem(GetHandle(), id), on ? TRUE : FALSE);
}
