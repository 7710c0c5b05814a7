/*
 * Manages a page's 3D equations: it creates, copies, edits and stores them and hands each one the
 * list's grid. An equation that is edited here or copied from elsewhere goes through the same
 * steps, in order: bind the grid, build the expressions, prepare them. Copies get this from
 * NewBuiltCopy, and colours come from the number of entries already in the list, so a colour must
 * be given before its equation is appended. An equation belongs to the method that made it until
 * Append succeeds, and each failing path deletes it. Work is confined to mv3dequation objects by
 * dynamic casts, so other object kinds in a list are passed over.
 */
#include "scene3d/mv3dequationlist.h"

#include <array>
#include <new>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvobjectpalette.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationlistdialog.h"
#include "objects3d/equations/mv3dexpression.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Both colours a new equation takes: its lines and its fill.
constexpr int LineAndFill =
    mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1;

} // namespace

// Construction

mv3dequationlist::mv3dequationlist() = default;

mv3dequationlist::mv3dequationlist(StreamableInit) : mv3daxisobjectlist(streamableInit) {}

// Overridden operations

// The working list shares the store, the deleted list and the option; on
// OK this list takes them back (the store is the same one).
int mv3dequationlist::Edit(TWindow* parent, mvstring& caption) {
    mv3dequationlist working;
    // The cast selects the base class assignment, which covers the list part only; grid, deleted
    // list and option therefore have to be carried over one by one, here and again after OK.
    static_cast<mvdoublelist&>(working) = *this;
    working.grid_ = grid_;
    working.deleted_ = deleted_;
    working.option_ = option_;
    mv3dequationlistdialog dialog(working, parent);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    const int result = dialog.Execute();
    // Every result other than IDOK, a failed dialog included, counts as cancel and leaves this
    // list's own grid, deleted list and option as they were.
    if (result != IDOK) {
        return IDCANCEL;
    }
    static_cast<mvdoublelist&>(*this) = working;
    grid_ = working.grid_;
    deleted_ = working.deleted_;
    option_ = working.option_;
    return IDOK;
}

void mv3dequationlist::SetGrid(mvdirectx3dgrid* grid) {
    mv3daxisobjectlist::SetGrid(grid);
    // Runs after the base class has stored the grid; objects that are not equations are not bound
    // here.
    ForEach3dObject([grid](mv3daxisobject& object) {
        if (dynamic_cast<mv3dequation*>(&object) != nullptr) {
            object.Set3dGrid(grid);
        }
    });
}

// New operations

void mv3dequationlist::GetNextColour(TColor* out) const {
    // A list without an instance counts as empty and gets the first colour. The palette repeats
    // after eight: with 9 entries the next equation gets the colour of index 1. Because the count
    // decides, removing an equation can make a colour appear twice.
    const int32_t count = GetInstance() != nullptr ? GetInstance()->GetCount() : 0;
    *out = mvobjectpalette::Next(mvobjectpalette::Objects, count);
}

int mv3dequationlist::AddEquation(TWindow* parent) {
    auto* equation = new (std::nothrow) mv3dequation();
    if (equation == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    // Held while the dialog runs, so that cancelling releases it.
    equation->AddReference();
    // The grid, name and colours are set before the dialog opens, so that it starts from a
    // complete equation.
    equation->Set3dGrid(grid_);
    equation->name = MakeUniqueName(mvstring::LoadLanguageText(EquationPrefixStringId));
    GiveNextColour(*equation, LineAndFill);
    mvstring caption = mvstring::LoadLanguageText(AddCaptionStringId);
    if (equation->Edit(parent, caption) != IDOK) {
        // The equation has not joined the list yet, so it is still this method's to delete.
        equation->ReleaseReference();
        delete equation;
        return 0;
    }
    // Building comes before preparing, and the dependants are recalculated last because they rely
    // on the finished equation.
    equation->BuildExpressions();
    equation->PrepareExpressions();
    equation->RecalculateDependents3d(nullptr, 0);
    const int appended = GetInstance()->Append(equation);
    // The hold taken before the dialog is given up only after the append; a negative result means
    // the list did not take the equation, and it is deleted below.
    equation->ReleaseReference();
    if (appended < 0) {
        delete equation;
        return MV_OUT_OF_MEMORY;
    }
    // The history gets a copy of its own, so that later edits of the listed equation do not alter
    // it. Failing to make or add that copy is ignored: the equation is already in the list and the
    // command still reports 1.
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        if (mv3dequation* copy = NewBuiltCopy(*equation)) {
            if (application->EquationHistory.GetInstance()->Prepend(copy) < 0) {
                delete copy;
            }
        }
    }
    return 1;
}

int mv3dequationlist::AddFromHistory(TWindow* parent) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return 1;
    }
    mvhistorydialog history(application->EquationHistory, parent, mvdoublelistcontrol::ExtendedSelection);
    if (history.Execute() != IDOK) {
        return 0;
    }
    const mvdoublelist chosen = history.GetChosenList();
    const mvstring prefix = mvstring::LoadLanguageText(EquationPrefixStringId);
    bool leftOut = false;
    for (const mvdoublelistnode* node = chosen.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* entry = dynamic_cast<const mv3dequation*>(node->object);
        if (entry == nullptr) {
            // The history also holds the 2D pages' equations, which a 3D page cannot take.
            leftOut = true;
            continue;
        }
        mv3dequation* copy = NewBuiltCopy(*entry);
        if (copy == nullptr) {
            // Running out of memory ends the loop, but the copies appended so far stay in the
            // list.
            return MV_OUT_OF_MEMORY;
        }
        copy->name = mvhistorydialog::NameForCopy(*this, entry->name, prefix);
        // The count grows with each append, so copies made in one go differ in colour: with 2
        // entries present, two copies take indices 2 and 3.
        GiveNextColour(*copy, LineAndFill);
        if (GetInstance()->Append(copy) < 0) {
            delete copy;
            return MV_OUT_OF_MEMORY;
        }
    }
    if (leftOut) {
        mvhistorydialog::ReportLeftOut(parent, mvhistorydialog::NotThreeDStringId);
    }
    return 1;
}

// Unlike copies from the history, these change only their line colour and keep the fill colour
// taken over from the original. Entries that are not 3D equations are skipped without a message,
// and copies made before a memory failure remain.
int mv3dequationlist::AddCopies(const mvdoublelist& source) {
    const mvstring prefix = mvstring::LoadLanguageText(EquationPrefixStringId);
    for (const mvdoublelistnode* node = source.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* original = dynamic_cast<const mv3dequation*>(node->object);
        if (original == nullptr) {
            continue;
        }
        mv3dequation* copy = NewBuiltCopy(*original);
        if (copy == nullptr) {
            return MV_OUT_OF_MEMORY;
        }
        // Named only after the previous copy has joined the list, so that its name is taken into
        // account.
        copy->name = MakeUniqueName(prefix);
        GiveNextColour(*copy, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        if (GetInstance()->Append(copy) < 0) {
            delete copy;
            return MV_OUT_OF_MEMORY;
        }
    }
    return 1;
}

int mv3dequationlist::EditFirstEquation(TWindow* parent) {
    // No current object and a current object of another kind both end up null here and return 0.
    // The equation is edited in place, not through a copy.
    auto* equation = dynamic_cast<mv3dequation*>(GetCurrent());
    if (equation == nullptr) {
        return 0;
    }
    equation->Set3dGrid(grid_);
    mvstring caption = mvstring::LoadLanguageText(EditCaptionStringId);
    if (equation->Edit(parent, caption) != IDOK) {
        return 0;
    }
    equation->BuildExpressions();
    equation->PrepareExpressions();
    equation->RecalculateDependents3d(nullptr, 0);
    return 1;
}

int mv3dequationlist::EditCurrentStartupOptions(TWindow* parent) {
    auto* equation = dynamic_cast<mv3dequation*>(GetCurrent());
    if (equation == nullptr) {
        return 0;
    }
    mvstring caption;
    if (equation->EditStartupOptions(parent, caption) != IDOK) {
        return 0;
    }
    // Start-up options take another path than a full edit: only the dependent expressions are
    // rebuilt before the dependants are recalculated.
    equation->RebuildDependentExpressions();
    equation->RecalculateDependents3d(nullptr, 0);
    return 1;
}

void mv3dequationlist::DeselectAll() {
    ForEach3dObject([](mv3daxisobject& object) {
        object.SetSelected(0);
        // Branches carry a selection flag of their own, so clearing the equation's flag alone
        // would leave them selected.
        if (auto* equation = dynamic_cast<mv3dequation*>(&object)) {
            for (int index = 0; index < equation->GetExpressionCount(); ++index) {
                equation->GetExpression(index)->SetSelected(0);
            }
        }
    });
}

// Helpers

mv3dequation* mv3dequationlist::NewBuiltCopy(const mv3dequation& source) const {
    // The result is in no list, and the caller must append or delete it. The grid is set after
    // Assign, so the copy ends up on this list's grid whichever grid the source uses.
    auto* copy = new (std::nothrow) mv3dequation();
    if (copy != nullptr) {
        copy->Assign(source);
        copy->Set3dGrid(grid_);
        copy->BuildExpressions();
        copy->PrepareExpressions();
    }
    return copy;
}

void mv3dequationlist::GiveNextColour(mv3dequation& equation, int mask) const {
    mvaxisobjectdrawoptions options = equation.GetDrawOptions();
    TColor next;
    GetNextColour(&next);
    // Both colours are filled in, but the mask decides which one is applied: with
    // CHANGE_LINE_COLOUR alone the equation keeps its fill.
    options.lineColour = next;
    options.fillColour1 = next;
    equation.SetDrawOptions(options, mask);
}

// Persistence
//
// Record, version 1: the layout of the 3D object list, holding the 3D
// equations only. The reader does not go by the stored type id: every new
// entry is made as a 3D equation, which reads its own type code, and is
// prepared once read. The grid, the deleted equations and the option are
// not stored.

void mv3dequationlist::Streamer::Write(opstream& os) const {
    const mv3dequationlist* list = GetObject();
    // The count precedes the entries in the record, so the equations are counted in a first pass.
    // Both passes use the same cast; if they differed, a reader would expect the wrong number of
    // entries. Five objects with three equations among them store 3.
    uint32_t count = 0;
    list->ForEach3dObject([&count](mv3daxisobject& object) {
        count += dynamic_cast<mv3dequation*>(&object) != nullptr ? 1 : 0;
    });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
    list->ForEach3dObject([&os](mv3daxisobject& object) {
        if (dynamic_cast<mv3dequation*>(&object) != nullptr) {
            WriteObjectReference(os, &object);
        }
    });
}

int mv3dequationlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dequationlist& list = *GetObject();
    const int result = list.ReadEntries(
        is, [](int32_t) -> mvaxisobject* { return Create3dObjectOfType(mv3dequation::TYPE_Z_OF_XY); }, false);
    // Runs whatever the result was, so entries read before an error are prepared too; the result
    // is passed on afterwards.
    list.ForEach3dObject([](mv3daxisobject& object) {
        if (auto* equation = dynamic_cast<mv3dequation*>(&object)) {
            equation->PrepareExpressions();
        }
    });
    return result;
}

REGISTER_STREAMABLE(mv3dequationlist);
