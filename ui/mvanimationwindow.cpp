/*
 * Common behaviour of the animation windows: reaching the page they sit on, refreshing it, and
 * handling Enter in their edits. Page calls go through GetPage and do nothing when the parent is
 * not a page. Enter arrives either as the IDOK command or as a key message, and both end in
 * MoveOnFromEdit, which acts only on edits registered earlier through SetEntryEdits.
 */
#include "ui/mvanimationwindow.h"

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/win/commctrl.h"
#include "platform/win/winkeys.h"

namespace {

// The application's plotting mode in which objects draw themselves straight
// onto the page, so that the page need not repaint.
constexpr int DirectPlotting = 1;

bool DrawsDirectly() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->Preferences.PlottingMode == DirectPlotting;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvanimationwindow, mvdialog)
    EV_COMMAND(IDOK, CmOk),
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

mvanimationwindow::mvanimationwindow(mvaxisobject* object, TWindow* parent, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), object_(object) {}

TMVantaMDIBaseChild* mvanimationwindow::GetPage() const {
    return dynamic_cast<TMVantaMDIBaseChild*>(GetParentO());
}

// True means that a page exists, not that it was invalidated: with direct plotting the repaint is
// skipped and the result is still true.
bool mvanimationwindow::InvalidatePage() const {
    TMVantaMDIBaseChild* page = GetPage();
    if (page == nullptr) {
        return false;
    }
    if (!DrawsDirectly()) {
        page->Invalidate(true);
    }
    return true;
}

void mvanimationwindow::UpdatePageStatus() const {
    if (TMVantaMDIBaseChild* page = GetPage()) {
        page->UpdateStatusText();
    }
}

void mvanimationwindow::SetButtonIcon(int button, int icon) const {
    mvtoolbuttonicons::SetOnButton(GetHandle(), button, icon);
}

// In an automatic mode the same two buttons stop and start the animation instead of stepping, so
// this must be called again whenever the mode changes.
void mvanimationwindow::SetStepButtonIcons(int upButton, int downButton, bool manual) const {
    if (GetHandle() == nullptr || TMVantaApp::GetApplicationObject() == nullptr) {
        return;
    }
    SetButtonIcon(upButton, manual ? mvtoolbuttonicons::TriangleUp : mvtoolbuttonicons::StopAnimation);
    SetButtonIcon(downButton, manual ? mvtoolbuttonicons::TriangleDown : mvtoolbuttonicons::StartAnimation);
}

void mvanimationwindow::RepaintButton(int button) const {
    ::InvalidateRect(GetDlgItem(button), nullptr, TRUE);
}

void mvanimationwindow::SetEntryEdits(TWindow* value, TWindow* step) {
    entryEdits_[0] = value;
    entryEdits_[1] = step;
}

bool mvanimationwindow::IsEntryEdit(HWND window) const {
    for (const TWindow* edit : entryEdits_) {
        // The null test on window matters: an edit without a screen window has a null handle,
        // which would otherwise match when nothing has the focus.
        if (window != nullptr && edit != nullptr && window == edit->GetHandle()) {
            return true;
        }
    }
    return false;
}

bool mvanimationwindow::MoveOnFromEdit() {
    const HWND focus = GetFocus();
    if (!IsEntryEdit(focus)) {
        return false;
    }
    // Moving the focus is what gets the typed text applied; FALSE asks for the next tab stop
    // rather than the previous one.
    SetControlFocus(GetNextDlgTabItem(GetHandle(), focus, FALSE));
    return true;
}

// The base handling of IDOK is not called, so Enter does not close the window; with the focus
// outside the entry edits nothing happens.
void mvanimationwindow::CmOk() {
    MoveOnFromEdit();
}

void mvanimationwindow::EvKeyDown(UINT key, UINT, UINT) {
    DefaultProcessing();
    if (key == VK_RETURN) {
        MoveOnFromEdit();
    }
}
