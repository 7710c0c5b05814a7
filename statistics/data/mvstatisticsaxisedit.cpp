// The statistics scene's commands on what is already on the page: editing
// and grouping data sets, deleting data sets, objects and text boxes with
// everything built on them, draw options, hiding, drawing order, animation
// and selecting.
#include <list>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvobjecthold.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "platform/owl/TDC.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Both ids are language texts that AskToDeleteDependants loads for its Yes/No box, 6005 as the
// question and 6000 as the caption.
constexpr int DependantsQuestionId = 6005;
constexpr int AxisEditWarningCaptionId = 6000;
// Draw-options groups of the shared dialog: point options, fill options.
constexpr int PointOptionGroups = 0x3;
// Bits 2 to 4, disjoint from PointOptionGroups (bits 0 and 1), so the two can be ORed: a selection
// that needs both gives 0x1f.
constexpr int FillOptionGroups = 0x1c;

// The result is a snapshot in list order that does not own its members. Callers can change the
// list while walking it, but must keep the objects alive themselves, as DeleteSelection does with
// its holds.
std::vector<mvaxisobject*> Selected(const mvdoublelist& list) {
    std::vector<mvaxisobject*> chosen;
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        if (object.IsSelected() != 0) {
            chosen.push_back(&object);
        }
    });
    return chosen;
}

// What deleting the object would take with it. A data set's own raw data
// set or (x, f) table hangs among its dependants but is part of it.
int DependantCount(mvaxisobject& object) {
    mvdoublelist dependants;
    // This list only gathers objects for counting. They belong to the page's lists, so it must not
    // own them when it goes out of scope.
    dependants.GetInstance()->SetOwnsObjects(false);
    object.CollectDependents(dependants);
    const auto* dataSet = dynamic_cast<const mvgroupeddatasetobject*>(&object);
    int count = 0;
    ForEachMember<mvaxisobject>(dependants, [&](mvaxisobject& dependant) {
        // Example: a data set with its raw data set and two charts among its dependants counts 2.
        // With the raw data set alone it counts 0, and no question is asked.
        const bool ownSource = dataSet != nullptr && (&dependant == dataSet->GetRawDataSet() ||
                                                      &dependant == dataSet->GetXfTable());
        count += ownSource ? 0 : 1;
    });
    return count;
}

// Looks the pointer up by its position in the list; a list without an instance contains nothing.
bool IsInList(const mvdoublelist& list, const mvobject* object) {
    const mvdoublelistinstance* instance = list.GetInstance();
    return instance != nullptr && instance->IndexOf(object, 0) >= 0;
}

// The object comes first because its dependants are calculated from its new values.
void RecalculateWithDependants(mvaxisobject& object) {
    object.Recalculate();
    // No page device is at hand here, so the dependants are recalculated with a TDC built on a
    // null handle.
    TDC noDevice(static_cast<HDC>(nullptr));
    object.RecalculateDependents(&noDevice, 0);
}

} // namespace

// Data sets

int mvstatisticsaxis::EditCurrentDataSet(TWindow* page) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    mvstring caption;
    // Without a current data set the dialog is never opened. Cancel also returns 0, so nothing is
    // recalculated for an unchanged data set.
    if (dataSet == nullptr || dataSet->Edit(page, caption) != IDOK) {
        return 0;
    }
    AfterDataSetEdit(*dataSet);
    // Comes after AfterDataSetEdit, which recalculates the data set, so the x range is fitted to
    // the new values and not to the old ones.
    FitXRangeToData(*dataSet);
    return 1;
}

// Cancel leaves the raw values ungrouped again.
int mvstatisticsaxis::GroupRawData(TWindow* page) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    mvrawdatasetobject* raw = dataSet != nullptr ? dataSet->GetRawDataSet() : nullptr;
    if (raw == nullptr || raw->grouped) {
        return 0;
    }
    // Set before the default classes are made and the dialog opens, so both work on a raw data set
    // already marked as grouped.
    raw->grouped = true;
    dataSet->SetDefaultClassesFromRawData();
    mvstring caption;
    if (dataSet->Edit(page, caption) != IDOK) {
        raw->grouped = false;
        return 0;
    }
    AfterDataSetEdit(*dataSet);
    return 1;
}

int mvstatisticsaxis::DeleteCurrentDataSet() {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (dataSet == nullptr) {
        return 0;
    }
    // The pointer is still used after RemoveDependantsOf and RemoveObject have changed the page's
    // lists, so the hold spans the rest of the function.
    mvobjecthold hold(dataSet);
    // The dependants of its raw data set are among the data set's own.
    if (DependantCount(*dataSet) > 0 && !AskToDeleteDependants()) {
        return 0;
    }
    // The dependants go first, while their links to the data set still exist; then the data set
    // leaves its own parents, and last the page's list.
    RemoveDependantsOf(*dataSet);
    dataSet->DetachFromParents(0, -1);
    dataSets.GetInstance()->RemoveObject(dataSet, mvdoublelistinstance::DeleteUnreferenced);
    RefillKeyLists();
    UpdateStatusText();
    return 1;
}

int mvstatisticsaxis::SetDiscretePlotting(bool on) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    if (dataSet == nullptr) {
        return 0;
    }
    // The flag is stored as 1 or 0. What is built on the data set follows it only through the
    // recalculation on the next line.
    dataSet->discrete = on ? 1 : 0;
    RecalculateWithDependants(*dataSet);
    UpdateStatusText();
    return 1;
}

// An object's data set is its parent 0, or the data set that owns the raw
// data set that is its parent 0.
void mvstatisticsaxis::SelectDataSetOfCurrentObject() {
    // Runs after the current object has changed, as in SelectClick. Without a current object or a
    // parent 0, the current data set stays as it is.
    mvaxisobject* current = GetCurrentObject();
    mvaxisobject* source = current != nullptr ? current->GetParent(0) : nullptr;
    if (source == nullptr) {
        return;
    }
    mvgroupeddatasetobject* found = dynamic_cast<mvgroupeddatasetobject*>(source);
    if (found == nullptr && dynamic_cast<mvrawdatasetobject*>(source) != nullptr) {
        // The callback's result steers the walk: true goes on to the next data set, false stops at
        // the first one whose parent 0 is this raw data set.
        ForEachMember<mvgroupeddatasetobject>(dataSets, [&](mvgroupeddatasetobject& dataSet) {
            if (dataSet.GetParent(0) != source) {
                return true;
            }
            found = &dataSet;
            return false;
        });
    }
    // MoveToObject makes the found data set the current one. If it returns 0, the list control is
    // left alone, so the two cannot drift apart here.
    if (found == nullptr || dataSets.GetInstance()->MoveToObject(found) == 0) {
        return;
    }
    if (dataSetControl != nullptr && dataSetControl->IsWindow()) {
        dataSetControl->SetSelIndex(dataSets.GetCurrentIndex());
    }
}

// Objects

// The text box chosen last is edited before any object.
int mvstatisticsaxis::EditSelectedObject(TWindow* page, TDC& dc) {
    mvstring caption;
    // As long as a text box is selected, 1 is returned even after Cancel. DoubleClick relies on
    // this: only a 0 lets it go on to the axes dialog.
    if (MemberCountOf(selectedTextBoxes) > 0) {
        auto* box = dynamic_cast<mvtextbox*>(selectedTextBoxes.GetCurrent());
        if (box != nullptr && box->Edit(page, caption) == IDOK) {
            box->Layout(dc);
        }
        return 1;
    }
    mvaxisobject* current = GetCurrentObject();
    // A current object that is not selected is not edited, and the 0 tells DoubleClick to try the
    // axes instead.
    if (current == nullptr || current->IsSelected() == 0) {
        return 0;
    }
    if (current->Edit(page, caption) == IDOK) {
        RecalculateWithDependants(*current);
        UpdateStatusText();
    }
    return 1;
}

int mvstatisticsaxis::EditDrawOptions(TWindow* page, mvaxisobject* object) {
    // An object passed in is edited alone through its own dialog, and so is the current object
    // when exactly one is selected. Several selected objects share one dialog, whose result goes
    // to all of them.
    const std::vector<mvaxisobject*> chosen = Selected(objects);
    if (object == nullptr && chosen.size() == 1) {
        object = GetCurrentObject();
    }
    bool accepted = false;
    mvstring caption;
    if (object != nullptr) {
        accepted = object->EditDrawOptions(page, caption) == IDOK;
    } else if (!chosen.empty()) {
        int groups = 0;
        for (const mvaxisobject* member : chosen) {
            // The groups are the union over the selection. A member with point options (0x3) and a
            // filled one without them (0x1c) together open the dialog with 0x1f.
            groups |= (member->GetFlags() & mvaxisobject::FLAG_NO_POINT_STYLE) == 0 ? PointOptionGroups : 0;
            groups |= (member->GetFlags() & mvaxisobject::FLAG_FILLED) != 0 ? FillOptionGroups : 0;
        }
        mvaxisobjectdrawoptions options;
        // The dialog fills the mask, and SetDrawOptions receives it to know which options to
        // change, as with the CHANGE_ flags in StartScribble.
        int mask = 0;
        accepted = options.Edit(page, mvstring(), groups, &mask) == IDOK;
        if (accepted) {
            ApplyDrawOptions(options, mask);
        }
    }
    if (!accepted) {
        return 0;
    }
    if (objectControl != nullptr && objectControl->IsWindow()) {
        objectControl->Invalidate(true);
    }
    return 1;
}

void mvstatisticsaxis::ApplyDrawOptions(const mvaxisobjectdrawoptions& options, int mask) {
    for (mvaxisobject* object : Selected(objects)) {
        object->SetDrawOptions(options, mask);
    }
}

int mvstatisticsaxis::DeleteObjectWithDependants(mvaxisobject* object, bool ask) {
    // The target is chosen in this order: with no object given, the selected text boxes; on a page
    // without objects, the current data set; then the object given or else the current one. A
    // given object therefore never touches the selected boxes.
    if (object == nullptr && MemberCountOf(selectedTextBoxes) > 0) {
        // A copy is needed because RemoveTextBox takes each box out of selectedTextBoxes during
        // the walk.
        const std::vector<mvaxisobject*> boxes = Members(selectedTextBoxes);
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            RemoveTextBox(**box);
        }
        return 1;
    }
    if (!HasObjects()) {
        // This path puts its own question, whatever the value of ask.
        return DeleteCurrentDataSet();
    }
    if (object == nullptr) {
        object = GetCurrentObject();
    }
    if (object == nullptr) {
        return 0;
    }
    mvobjecthold hold(object);
    // Callers pass false when they have already asked for a whole selection, as DeleteSelection
    // does, or when no question is wanted, as in EraseAt.
    if (ask && DependantCount(*object) > 0 && !AskToDeleteDependants()) {
        return 0;
    }
    RemoveDependantsOf(*object);
    object->DetachFromParents(0, -1);
    objects.GetInstance()->RemoveObject(object, mvdoublelistinstance::DeleteUnreferenced);
    RefillKeyLists();
    UpdateStatusText();
    return 1;
}

// Answered No, nothing is deleted and 0 comes back: no undo step is
// recorded for nothing.
int mvstatisticsaxis::DeleteSelection() {
    const std::vector<mvaxisobject*> chosen = Selected(objects);
    bool warn = false;
    for (mvaxisobject* object : chosen) {
        // One question covers the whole selection; once a dependant is found, the remaining
        // objects are no longer counted.
        warn = warn || DependantCount(*object) > 0;
    }
    if (warn && !AskToDeleteDependants()) {
        return 0;
    }
    if (!chosen.empty() || MemberCountOf(selectedTextBoxes) > 0) {
        // Deleting one object may take other selected ones with it. The holds keep all pointers in
        // chosen valid until the loop has looked at each of them.
        std::list<mvobjecthold> holds;
        for (mvaxisobject* object : chosen) {
            holds.emplace_back(object);
        }
        for (mvaxisobject* object : chosen) {
            // Example: A and B are selected and B is built on A. Deleting A removes B from objects
            // as well, so B is skipped when its turn comes.
            if (IsInList(objects, object) && object->IsSelected() != 0) {
                DeleteObjectWithDependants(object, false);
            }
        }
        // Read only now, because RemoveDependantsOf may already have taken boxes out of
        // selectedTextBoxes. Members gives a copy, so removal does not disturb the walk.
        for (mvaxisobject* box : Members(selectedTextBoxes)) {
            RemoveTextBox(*box);
        }
    } else if (mvaxisobject* listed = objectControl != nullptr && objectControl->IsWindow()
                                          ? dynamic_cast<mvaxisobject*>(objectControl->GetSelectedObject())
                                          : nullptr) {
        // Reached only when nothing is selected on the page; the entry chosen in the object list
        // control is then the target.
        DeleteObjectWithDependants(listed, false);
    } else if (!HasObjects()) {
        return DeleteCurrentDataSet();
    }
    UpdateStatusText();
    return 1;
}

int mvstatisticsaxis::ShowObjects(bool selectedOnly, bool show) {
    if (selectedOnly) {
        objects.CopySelected()->ShowAll(show);
    } else {
        objects.ShowAll(show);
    }
    // Must follow the branch above, since CopySelected still needs the selection.
    objects.DeselectAll();
    return 1;
}

// The object list is the drawing order: the end is on top.
int mvstatisticsaxis::ChangeObjectOrder(int which) {
    mvdoublelistinstance* instance = objects.GetInstance();
    const int32_t count = MemberCountOf(objects);
    if (instance == nullptr || count == 0) {
        return 1;
    }
    const int32_t index = instance->GetCurrentIndex();
    switch (which) {
    case 0:
        // The distance to the end: with 5 objects and index 1 it is 5 - 1 - 1 = 3, which leads to
        // index 4, the top.
        instance->MoveCurrentBy(count - 1 - index);
        break;
    case 1:
        // The distance to the start: from index 3 it is -3, which leads to index 0, the bottom.
        instance->MoveCurrentBy(-index);
        break;
    case 2:
        instance->MoveCurrentBy(1);
        break;
    case 3:
        instance->MoveCurrentBy(-1);
        break;
    default:
        break;
    }
    // The lists shown to the user follow the order of objects, so they are refilled after a move.
    RefillKeyLists();
    return 1;
}

// The selected current object first; else a raw data set's; else the
// current object even when it is not selected.
int mvstatisticsaxis::AnimateSelectedObject(TWindow* page) {
    mvaxisobject* current = GetCurrentObject();
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    mvaxisobject* target = current;
    if ((current == nullptr || current->IsSelected() == 0) && dataSet != nullptr &&
        dataSet->GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA) {
        target = dataSet;
    }
    if (target == nullptr || (target->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) == 0) {
        return 0;
    }
    mvstring caption;
    target->EditAnimation(page, caption);
    // Only an animated object is deselected; when the data set was the target, the selection stays
    // as it was.
    if (target == current) {
        current->SetSelected(0);
    }
    return 1;
}

// Selection

int mvstatisticsaxis::SelectAll(TDC&) {
    if (mvdoublelistinstance* selection = selectedTextBoxes.GetInstance()) {
        // Emptied first so that a box selected earlier is not listed twice. Each box is then both
        // listed and flagged, the two states SyncTextBoxSelection compares.
        selection->RemoveAll(mvdoublelistinstance::RemoveByFlag);
        ForEachMember<mvtextbox>(textBoxes, [&](mvtextbox& box) {
            selection->Append(&box);
            box.SetSelected(1);
        });
    }
    ForEachMember<mvaxisobject>(objects, [](mvaxisobject& object) {
        if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) {
            object.SetSelected(1);
        }
    });
    return 1;
}

int mvstatisticsaxis::SelectAllScribbles(TDC&) {
    // Scribbles are added to the selection; other objects that are already selected stay selected.
    ForEachMember<mvscribbleobject>(objects, [](mvscribbleobject& scribble) {
        if ((scribble.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) {
            scribble.SetSelected(1);
        }
    });
    return 1;
}

// Helpers

// The data set's labels become the axis titles.
void mvstatisticsaxis::AfterDataSetEdit(mvgroupeddatasetobject& dataSet) {
    labels[0] = dataSet.GetXLabel();
    labels[1] = dataSet.GetFrequencyLabel();
    RecalculateWithDependants(dataSet);
    RefillKeyLists();
    UpdateStatusText();
}

// Every object built on the object leaves every list of the page.
int mvstatisticsaxis::RemoveDependantsOf(mvaxisobject& object) {
    // Handing over the selection list as well keeps it from pointing at a text box that has left
    // the page.
    object.RemoveDependents(&dataSets, &objects, &textBoxes, &selectedTextBoxes, nullptr, nullptr, nullptr);
    return 1;
}

bool mvstatisticsaxis::AskToDeleteDependants() const {
    const mvstring text = mvstring::LoadLanguageText(DependantsQuestionId);
    const mvstring caption = mvstring::LoadLanguageText(AxisEditWarningCaptionId);
    // Any answer but Yes counts as No, so callers delete only on explicit consent.
    return MessageBox(nullptr, text.GetText(), caption.GetText(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
