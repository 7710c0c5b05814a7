/*
 * Runs a modal dialog over a working equation list, and hooks itself into the equation list at
 * static initialisation through a registered runner. Adding and editing go through the list's own
 * commands, after which the list box is filled again; duplicating and pasting build copies here
 * and hand them to the list box. Deleting is staged: the items vanish at once and are remembered
 * so that refills leave them out, but the equations leave the list when the dialog closes with OK.
 * That closing step compares the list with the items still shown, so the list box contents decide
 * what survives.
 */
#include "expressions/mvequationlistdialog.h"

#include <algorithm>
#include <new>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvdoublelistinstance.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlist.h"
#include "expressions/mvequationlistcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "platform/owl/TButton.h"
#include "platform/owl/TDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The page's equation list opens this dialog.
[[maybe_unused]] const bool equationListInstalled =
    (mvequationlist::SetListDialogRunner(&mvequationlistdialog::Run), true);

// The text of a new item: name, ": " and the description.
mvstring ItemText(const mvequation& equation) {
    return equation.GetName() + mvstring(u": ") + equation.GetDescription();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction.

mvequationlistdialog::mvequationlistdialog(mvequationlist& working, mvgrid* pageGrid, TWindow* parent,
                                           void* transferBuffer, TModule* module)
    : mvdialog(parent, ResourceId, module), equations(&working), grid(pageGrid),
      listBox(new mvdoublelistcontrol(this, ListId, &working, mvdoublelistcontrol::ExtendedSelection)),
      editButton(new TButton(this, EditId)), addButton(new TButton(this, AddId)),
      deleteButton(new TButton(this, DeleteId)), duplicateButton(new TButton(this, DuplicateId)) {
    // The items always come from the list; no control exchanges the buffer.
    listBox->DisableTransfer();
    SetTransferBuffer(transferBuffer);
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvequationlistdialog, mvdialog)
    EV_COMMAND(EditId, CmEditEquation),
    EV_LBN_DBLCLK(ListId, CmEditEquation),
    EV_COMMAND(AddId, CmAddEquation),
    EV_COMMAND(DeleteId, CmDeleteSelected),
    EV_COMMAND(DuplicateId, CmDuplicateSelected),
    EV_COMMAND(PasteFromHistoryId, CmPasteFromHistory),
    EV_COMMAND(HideId, CmHideEquations),
    EV_COMMAND(UnhideId, CmUnhideEquations),
    EV_LBN_SELCHANGE(ListId, EvListSelChange),
END_RESPONSE_TABLE;
// clang-format on

// ---------------------------------------------------------------------------
// Overridden operations.

void mvequationlistdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // Without an application object the buttons keep their plain look and Unhide stays enabled.
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        ShowIcons();
        if (application->Preferences.DisableUnhide != 0) {
            ::EnableWindow(GetDlgItem(UnhideId), FALSE);
        }
    }
    // Nothing has been deleted yet, so this first fill leaves nothing out.
    RefillList();
}

// On OK, takes out of the list each equation that no longer has an item. Any other result skips
// this, so equations deleted in the dialog simply stay in the list.
void mvequationlistdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        mvdoublelistinstance* instance = equations->GetInstance();
        const int32_t cursor = instance->GetCurrentIndex();
        // Collected first and removed afterwards, because removing while walking would change the
        // node chain under the loop.
        std::vector<mvequation*> removed;
        for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
            auto* equation = dynamic_cast<mvequation*>(node->object);
            // Entries that are not equations are never removed here, even when the list box shows
            // no item for them.
            if (equation != nullptr && !listBox->HasItemFor(equation)) {
                removed.push_back(equation);
            }
        }
        for (mvequation* equation : removed) {
            equations->RemoveEquation(equation);
        }
        instance->MoveTo(cursor);
        // Sent after the removals, so the page refreshes from the shortened list.
        if (GetParentO() != nullptr) {
            GetParentO()->HandleMessage(mvequationlistcontrol::PageRefreshMessage);
        }
    }
    mvdialog::CloseWindow(retVal);
}

// ---------------------------------------------------------------------------
// New operations.

int mvequationlistdialog::Run(TWindow* parent, mvequationlist& working, const mvstring& caption) {
    mvequationlistdialog dialog(working, working.GetContext(), parent);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    const int result = dialog.Execute();
    // A negative result means the dialog did not run; it is reported as a cancel, so -1 becomes 2,
    // the same result the list uses when no runner is registered.
    return result < 0 ? IDCANCEL : result;
}

// Serves both the Edit button and a double click. A cancelled edit (0) or lack of memory (-100)
// leaves the items as they are; a completed one needs new item texts.
void mvequationlistdialog::CmEditEquation() {
    auto* equation = dynamic_cast<mvequation*>(listBox->GetSelectedObject());
    if (equation != nullptr && equations->EditEquation(this, equation) > 0) {
        RefillList();
    }
}

// Nothing is drawn: the page repaints after the dialog.
void mvequationlistdialog::CmAddEquation() {
    TDC scratch(static_cast<HDC>(nullptr));
    equations->AddEquation(this, &scratch);
    RefillList();
}

// The equations stay in the list until OK.
void mvequationlistdialog::CmDeleteSelected() {
    // The selection must be read before the items go, since afterwards nothing would tell which
    // equations to keep out of later refills.
    for (const mvequation* equation : SelectedEquations()) {
        deleted_.push_back(equation);
    }
    listBox->DeleteSelected(false);
}

void mvequationlistdialog::CmDuplicateSelected() {
    const mvstring prefix = mvstring::LoadLanguageText(mvequationlist::EquationPrefixStringId);
    // The selection is a separate vector, so adding items inside the loop cannot disturb the walk.
    for (const mvequation* source : SelectedEquations()) {
        mvequation* copy = NewCopy(*source);
        if (copy == nullptr) {
            continue;
        }
        // The name has to be set before the item is added, because the item text is built from it.
        copy->SetName(equations->MakeUniqueName(prefix));
        mvaxisobjectdrawoptions options;
        // The colour depends on the element count plus colourOffset in a cycle of eight, so sums
        // of 3 and 11 give the same colour.
        options.lineColour = equations->NextColour();
        options.lineThickness = source->GetDrawOptions().lineThickness;
        // The mask limits the change to colour and thickness; the other fields of the fresh
        // options object are not meant to be applied.
        copy->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                          mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
        listBox->AddObject(copy, ItemText(*copy));
    }
}

// Copies keep their names from the history unless the page has them
// already; entries that are no 2D equations are left out, and the user is
// told.
void mvequationlistdialog::CmPasteFromHistory() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    mvhistorydialog history(application->EquationHistory, this, mvdoublelistcontrol::ExtendedSelection);
    if (history.Execute() != IDOK) {
        return;
    }
    const mvdoublelist chosen = history.GetChosenList();
    const mvstring prefix = mvstring::LoadLanguageText(mvequationlist::EquationPrefixStringId);
    int leftOut = 0;
    for (const mvdoublelistnode* node = chosen.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* entry = dynamic_cast<const mvequation*>(node->object);
        // A null entry fails the cast as well and counts as left out. A copy that could not be
        // allocated does not count.
        if (entry == nullptr) {
            ++leftOut;
            continue;
        }
        if (mvequation* copy = NewCopy(*entry)) {
            copy->SetName(mvhistorydialog::NameForCopy(*equations, entry->GetName(), prefix));
            mvaxisobjectdrawoptions options;
            options.lineColour = equations->NextColour();
            copy->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
            listBox->AddObject(copy, ItemText(*copy));
        }
    }
    // Reported once after the loop: five chosen entries, two of them not 2D, give up to three
    // copies and a single message.
    if (leftOut > 0) {
        mvhistorydialog::ReportLeftOut(this, mvhistorydialog::NotTwoDStringId);
    }
}

// The curves stay; only their texts leave the key and the lists.
void mvequationlistdialog::CmHideEquations() {
    SetHiddenText(true);
}

void mvequationlistdialog::CmUnhideEquations() {
    SetHiddenText(false);
}

void mvequationlistdialog::EvListSelChange() {
    // Keeps the list's cursor on the selected equation, so code working from the cursor sees the
    // same choice.
    equations->GetInstance()->MoveToObject(listBox->GetSelectedObject());
    // Editing works on one equation, so the button is disabled for an empty selection as well as
    // for several items.
    editButton->EnableWindow(listBox->GetSelCount() == 1);
}

// ---------------------------------------------------------------------------
// Helpers.

std::vector<mvequation*> mvequationlistdialog::SelectedEquations() const {
    std::vector<mvequation*> selected;
    for (mvobject* object : listBox->GetSelectedItemObjects()) {
        if (auto* equation = dynamic_cast<mvequation*>(object)) {
            selected.push_back(equation);
        }
    }
    return selected;
}

// Deleted items must not come back with a refill before OK.
void mvequationlistdialog::RefillList() {
    listBox->RefillWithout(deleted_);
}

// Returns null when the allocation fails, which callers must check. The grid is set before the
// branches are built and prepared; keep that order.
mvequation* mvequationlistdialog::NewCopy(const mvequation& source) const {
    auto* copy = new (std::nothrow) mvequation();
    if (copy != nullptr) {
        copy->CopyFrom(source);
        copy->SetAxis(grid);
        copy->BuildBranches();
        copy->PrepareBranches();
    }
    return copy;
}

void mvequationlistdialog::SetHiddenText(bool hidden) {
    for (mvequation* equation : SelectedEquations()) {
        const uint32_t flags = equation->GetFlags();
        // Changes this one bit and keeps the other flags, so hiding an equation that is already
        // hidden changes nothing.
        equation->SetFlags(hidden ? flags | mvequation::FLAG_HIDE_DESCRIPTION
                                  : flags & ~mvequation::FLAG_HIDE_DESCRIPTION);
    }
    // The items hold texts made earlier, so they are refilled once after all flags are set.
    RefillList();
}

void mvequationlistdialog::ShowIcons() {
    // Each pair is a dialog button and the command whose icon it borrows.
    const std::pair<int, int> buttons[] = {{AddId, CmEnterEquationId}, {DeleteId, CmRemoveEquationId}};
    for (const auto& [button, icon] : buttons) {
        mvtoolbuttonicons::SetOnButton(GetHandle(), button, icon);
    }
}
