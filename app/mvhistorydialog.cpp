/*
 * Runs a modal list of earlier equations and hands back the selected ones. A static initializer
 * registers RunHistoryDialog with the equation list, which reaches the dialog through that
 * function alone. The list control works on the dialog's own history member, so that member has to
 * be built before the control. Closing goes through Destroy, which copies the selection into the
 * chosen list for the caller to read after Execute.
 */
#include "app/mvhistorydialog.h"

#include "core/mvdoublelistcontrol.h"
#include "expressions/mvequationlist.h"

namespace {

// Pastes from the history for the page's equation list.
int RunHistoryDialog(TWindow* parent, const mvdoublelist& history, mvdoublelist& chosen) {
    mvhistorydialog dialog(history, parent, mvdoublelistcontrol::ExtendedSelection);
    const int result = dialog.Execute();
    // The chosen list is filled even after Cancel, so the caller has to look at the result before
    // using it.
    chosen = dialog.GetChosenList();
    return result;
}

[[maybe_unused]] const mvequationlist::HistoryDialogRunner replacedRunner =
    mvequationlist::SetHistoryDialogRunner(RunHistoryDialog);

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhistorydialog, mvdialog)
    EV_LBN_SELCHANGE(ListId, EvSelChange),
    EV_LBN_DBLCLK(ListId, EvDoubleClick),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhistorydialog::mvhistorydialog(const mvdoublelist& history, TWindow* parent, int listFlags, TResId resId,
                                 TModule* module)
    : mvdialog(parent, resId, module), history(history),
      listControl(new mvdoublelistcontrol(this, ListId, &this->history, listFlags)) {}

// Overridden operations

void mvhistorydialog::Destroy(int retVal) {
    // The selection is read before the base class ends the dialog, while the list box still has
    // its window to ask.
    TakeSelection();
    mvdialog::Destroy(retVal);
}

// New operations

void mvhistorydialog::ReportLeftOut(TWindow* parent, int textStringId) {
    MessageBoxW(parent != nullptr ? parent->GetHandle() : nullptr,
                mvstring::LoadLanguageText(textStringId).GetText(),
                mvstring::LoadLanguageText(InformationCaptionStringId).GetText(), MB_OK | MB_ICONINFORMATION);
}

mvstring mvhistorydialog::NameForCopy(const mvdoublelist& list, const mvstring& name,
                                      const mvstring& prefix) {
    // A list without an instance has no names to clash with, so the name comes back unchanged.
    const mvdoublelistinstance* instance = list.GetInstance();
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (node->object != nullptr && node->object->GetName() == name) {
            return list.MakeUniqueName(prefix);
        }
    }
    return name;
}

// Notifications

void mvhistorydialog::EvSelChange() {
    // With nothing selected the history's cursor stays where it was.
    if (const mvobject* selected = listControl->GetSelectedObject()) {
        history.GetInstance()->MoveToObject(selected);
    }
}

void mvhistorydialog::EvDoubleClick() {
    CloseWindow(IDOK);
}

void mvhistorydialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// Helpers

void mvhistorydialog::TakeSelection() {
    // Without a list box window the chosen list keeps its earlier content.
    if (listControl->GetHandle() != nullptr) {
        chosen = listControl->GetSelectedObjects();
    }
}
