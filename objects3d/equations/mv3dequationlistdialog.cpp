/*
 * Edits a working list of 3D equations through a list box whose items may run ahead of the list
 * until OK. Removing deletes only the items and notes their equations in removed_, which every
 * refill leaves out; closing with IDOK then deals with each equation that has no item left and has
 * the parent refresh. Editing and hiding act on the equations at once and rebuild the items, while
 * duplicated and pasted copies are added to the box one at a time. The working list's cursor
 * follows the selection, because editing starts from that cursor.
 */
#include "objects3d/equations/mv3dequationlistdialog.h"

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvdoublelistinstance.h"
#include "expressions/mvequationlistcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/owl/TButton.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"
#include "scene3d/mv3dequationlist.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The text of a new item: name, ": " and the description.
mvstring ItemText(const mv3dequation& equation) {
    return equation.GetName() + mvstring(u": ") + equation.GetDescription();
}

} // namespace

// Construction

mv3dequationlistdialog::mv3dequationlistdialog(mv3dequationlist& working, TWindow* parent, TModule* module)
    : mvdialog(parent, ResourceId, module), equations_(&working),
      listBox_(new mvdoublelistcontrol(this, ListId, &working, mvdoublelistcontrol::ExtendedSelection)),
      editButton_(new TButton(this, EditId)) {
    // The items always come from the list; no control exchanges data.
    listBox_->DisableTransfer();
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3dequationlistdialog, mvdialog)
    EV_COMMAND(EditId, CmEditEquation),
    EV_COMMAND(AddId, CmAddEquation),
    EV_COMMAND(RemoveId, CmRemoveSelected),
    EV_COMMAND(DuplicateId, CmDuplicateSelected),
    EV_COMMAND(PasteFromHistoryId, CmPasteFromHistory),
    EV_COMMAND(HideId, CmHideEquations),
    EV_COMMAND(UnhideId, CmUnhideEquations),
    EV_LBN_DBLCLK(ListId, CmEditEquation),
    EV_LBN_SELCHANGE(ListId, EvListSelChange),
END_RESPONSE_TABLE;
// clang-format on

// Overridden operations

void mv3dequationlistdialog::SetupWindow() {
    // The base call comes first because the buttons need their windows before they can take an
    // icon or be disabled.
    mvdialog::SetupWindow();
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        const std::pair<int, int> buttons[] = {{AddId, CmEnterEquationId}, {RemoveId, CmRemoveEquationId}};
        for (const auto& [button, icon] : buttons) {
            mvtoolbuttonicons::SetOnButton(GetHandle(), button, icon);
        }
        if (application->Preferences.DisableUnhide != 0) {
            ::EnableWindow(GetDlgItem(UnhideId), FALSE);
        }
    }
    RefillList();
}

// With any result other than IDOK the block is skipped, so equations whose items were removed are
// still in the working list. The comparison with the box runs before the base class closes the
// dialog, while the items can still be asked for.
void mv3dequationlistdialog::CloseWindow(int retVal) {
    if (retVal == IDOK) {
        mvdoublelistinstance* instance = equations_->GetInstance();
        const int32_t cursor = instance->GetCurrentIndex();
        // Equations are collected first and taken out in a second loop, since removing one during
        // the walk could invalidate the node whose next link is still needed.
        std::vector<mv3dequation*> removed;
        for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
            auto* equation = dynamic_cast<mv3dequation*>(node->object);
            // The box decides, not removed_: an equation without an item counts as removed, and
            // objects of other types are passed over.
            if (equation != nullptr && !listBox_->HasItemFor(equation)) {
                removed.push_back(equation);
            }
        }
        for (mv3dequation* equation : removed) {
            // With the option set, the equation is appended to the list of deleted equations and
            // this code leaves its entry in the working list alone; otherwise the entry is removed
            // here.
            if (equations_->GetOption() != 0) {
                equations_->GetDeletedEquations().GetInstance()->Append(equation);
            } else {
                instance->RemoveObject(equation, mvdoublelistinstance::RemoveByFlag);
            }
        }
        // The cursor is put back by position, not by equation, so after a removal the same index
        // can stand for another equation.
        instance->MoveTo(cursor);
        if (GetParentO() != nullptr) {
            GetParentO()->HandleMessage(mvequationlistcontrol::PageRefreshMessage);
        }
    }
    mvdialog::CloseWindow(retVal);
}

// Commands

void mv3dequationlistdialog::CmEditEquation() {
    auto* equation = dynamic_cast<mv3dequation*>(listBox_->GetSelectedObject());
    if (equation == nullptr) {
        return;
    }
    // EditFirstEquation is not told which equation to edit; it works from the list's cursor, which
    // therefore has to be moved to the selected one first.
    equations_->GetInstance()->MoveToObject(equation);
    if (equations_->EditFirstEquation(this) > 0) {
        RefillList();
    }
}

void mv3dequationlistdialog::CmAddEquation() {
    equations_->AddEquation(this);
    RefillList();
}

// The equations stay in the list until OK.
void mv3dequationlistdialog::CmRemoveSelected() {
    // The selection must be read before DeleteSelected, which takes away the items it is read
    // from.
    for (const mv3dequation* equation : SelectedEquations()) {
        removed_.push_back(equation);
    }
    listBox_->DeleteSelected(false);
}

void mv3dequationlistdialog::CmDuplicateSelected() {
    const mvstring prefix = mvstring::LoadLanguageText(mv3dequationlist::EquationPrefixStringId);
    // The loop runs over a vector made beforehand, so the items added below neither extend it nor
    // disturb it.
    for (const mv3dequation* source : SelectedEquations()) {
        mv3dequation* copy = equations_->NewBuiltCopy(*source);
        if (copy == nullptr) {
            continue;
        }
        copy->name = equations_->MakeUniqueName(prefix);
        // The copy takes over all of the source's draw options except the line colour, which is
        // the next one of the list. The fill colour stays that of the source, unlike in
        // CmPasteFromHistory, where both colours are new.
        mvaxisobjectdrawoptions options = source->GetDrawOptions();
        equations_->GetNextColour(&options.lineColour);
        copy->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
        listBox_->AddObject(copy, ItemText(*copy));
    }
}

// Copies keep their names from the history unless the page has them
// already; entries that are no 3D equations are left out, and the user is
// told once.
void mv3dequationlistdialog::CmPasteFromHistory() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return;
    }
    mvhistorydialog history(application->EquationHistory, this, mvdoublelistcontrol::ExtendedSelection);
    if (history.Execute() != IDOK) {
        return;
    }
    const mvdoublelist chosen = history.GetChosenList();
    const mvstring prefix = mvstring::LoadLanguageText(mv3dequationlist::EquationPrefixStringId);
    int leftOut = 0;
    for (const mvdoublelistnode* node = chosen.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* entry = dynamic_cast<const mv3dequation*>(node->object);
        if (entry == nullptr) {
            ++leftOut;
            continue;
        }
        if (mv3dequation* copy = equations_->NewBuiltCopy(*entry)) {
            copy->name = mvhistorydialog::NameForCopy(*equations_, entry->name, prefix);
            // This record starts from defaults and not from the entry's options, so only the two
            // colours set here are handed over; CHANGE_ALL would overwrite the copy's other
            // settings with those defaults.
            mvaxisobjectdrawoptions options;
            equations_->GetNextColour(&options.lineColour);
            options.fillColour1 = options.lineColour;
            copy->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                              mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
            listBox_->AddObject(copy, ItemText(*copy));
        }
    }
    if (leftOut > 0) {
        mvhistorydialog::ReportLeftOut(this, mvhistorydialog::NotThreeDStringId);
    }
}

void mv3dequationlistdialog::CmHideEquations() {
    SetHiddenText(true);
}

void mv3dequationlistdialog::CmUnhideEquations() {
    SetHiddenText(false);
}

// Moves the cursor along with the selection and allows Edit for exactly one selected item; with
// none or several the button is disabled.
void mv3dequationlistdialog::EvListSelChange() {
    equations_->GetInstance()->MoveToObject(listBox_->GetSelectedObject());
    editButton_->EnableWindow(listBox_->GetSelCount() == 1);
}

// Helpers

std::vector<mv3dequation*> mv3dequationlistdialog::SelectedEquations() const {
    // The vector holds plain pointers and owns nothing. Selected objects that are no 3D equations
    // are dropped, so the result can be shorter than the selection, or empty.
    std::vector<mv3dequation*> selected;
    for (mvobject* object : listBox_->GetSelectedItemObjects()) {
        if (auto* equation = dynamic_cast<mv3dequation*>(object)) {
            selected.push_back(equation);
        }
    }
    return selected;
}

// Removed items must not come back with a refill before OK.
void mv3dequationlistdialog::RefillList() {
    listBox_->RefillWithout(removed_);
}

void mv3dequationlistdialog::SetHiddenText(bool hidden) {
    for (mv3dequation* equation : SelectedEquations()) {
        // Only the one flag bit changes and the others are kept, so repeating the command on an
        // equation has no further effect. The refill afterwards makes the items again from the
        // changed equations.
        const uint32_t flags = equation->GetFlags();
        equation->SetFlags(hidden ? flags | mv3dequation::FLAG_HIDE_DESCRIPTION
                                  : flags & ~mv3dequation::FLAG_HIDE_DESCRIPTION);
    }
    RefillList();
}
