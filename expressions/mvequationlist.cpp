/*
 * Keeps the equations of a 2D page: creates, edits, copies, colours, names, recalculates and
 * streams them. Every command that adds an equation follows one path: the object gets the list's
 * grid, a name and a colour, its branches are built, it is appended, and RecalculateAll then
 * brings the plot states up to date. The dialogs and the derived equation classes are reached
 * through function pointers held in file-wide variables, so these must be installed before the
 * commands that use them can work. The f and g definitions and the variable names belong to the
 * list and are handed to the equations, which have to be rebuilt when they change. Reading a
 * stored list uses the same table of builders as the commands.
 */
#include "expressions/mvequationlist.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvhistorydialog.h"
#include "core/mvinstream.h"
#include "core/mvobjectpalette.h"
#include "core/mvoutstream.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvequation.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The runners are shared by all lists and stay null until their setter is called. Without one,
// Edit and EditFunctionDefinitions return 2, while AddFromHistory returns 0 as if it had been
// cancelled.
mvequationlist::HistoryDialogRunner historyRunner = nullptr;
mvequationlist::DefinitionsDialogRunner definitionsRunner = nullptr;
mvequationlist::ListDialogRunner listRunner = nullptr;

// Builders of the derived equations, by type code.
struct DerivedRegistration {
    // The key of the entry; it is also the code expected in a stored list, so the table serves
    // both the commands and the reader.
    int32_t typeCode;
    mvequationlist::DerivedBuilder builder;
};
// The set of codes is fixed here and only the builders are filled in later. A code that is not in
// this table is read from a stream as a plain equation.
std::array<DerivedRegistration, 3> derivedBuilders{{
    {mvequation::TYPE_GRADIENT, nullptr},
    {mvequation::TYPE_INTEGRAL, nullptr},
    {mvequation::TYPE_REFLECTION, nullptr},
}};

// Returns a pointer into the table itself, so SetDerivedBuilder can write through it. Null means
// that the code is not one of a derived equation, which the reader relies on.
DerivedRegistration* FindDerived(int32_t typeCode) {
    for (DerivedRegistration& registration : derivedBuilders) {
        if (registration.typeCode == typeCode) {
            return &registration;
        }
    }
    return nullptr;
}

// Null can mean an unknown code, a code whose builder has not been registered, or a builder that
// returned null. The stream reader passes a null source, so a builder has to accept that.
mvequation* BuildDerived(int32_t typeCode, mvequation* source) {
    const DerivedRegistration* registration = FindDerived(typeCode);
    return registration != nullptr && registration->builder != nullptr ? registration->builder(source)
                                                                       : nullptr;
}

// Plot state that a recalculation asks of an equation still to be plotted.
int RecalculationPlotState() {
    // Without a link to another application the plot starts in the ordinary way; only a link that
    // asks for fast plotting selects PLOT_ALL_NOW.
    const mvapplicationlink* link = mvapplicationlink::Get();
    return link != nullptr && link->GetFastPlotting() != 0 ? PLOT_ALL_NOW : PLOT_START;
}

} // namespace

// What distinguishes the three commands that derive an equation from the
// selected one.
struct mvequationlist::DerivedCommand {
    // Selects the builder through BuildDerived.
    int32_t typeCode;
    int prefixStringId;
    bool rebuildDependent; // the rebuild step: RebuildDependentBranches, else BuildBranches + PrepareBranches
    // When true, DrawAtOnce draws the new curve only if its drawingMode is 1; when false, the mode
    // is not looked at.
    bool needsPlottingMode;
};

// Construction.

mvequationlist::mvequationlist() : fDefinition(u"1"), gDefinition(u"1"), xName(u"x"), yName(u"y") {
    // GiveDefinitions passes these texts on unchanged, so they are converted once here.
    fDefinition.ToInternalForm();
    gDefinition.ToInternalForm();
}

// The record holds no list part of its own, so the list instance is made
// here.
mvequationlist::mvequationlist(StreamableInit) : fDefinition(streamableInit), gDefinition(streamableInit) {}

mvequationlist::~mvequationlist() = default;

// Takes over the settings as well as the elements, including the pending removals, because Edit
// works on such a copy and assigns it back.
mvequationlist& mvequationlist::operator=(const mvequationlist& other) {
    if (this == &other) {
        return *this;
    }
    mvaxisobjectlist::operator=(other);
    // The base version is called on purpose: this class's SetContext would ignore a null grid and
    // would call SetAxis on every equation.
    mvaxisobjectlist::SetContext(other.GetContext());
    removedEquations = other.removedEquations;
    deferRemovals = other.deferRemovals;
    fDefinition = other.fDefinition;
    gDefinition = other.gDefinition;
    xName = other.xName;
    yName = other.yName;
    colourOffset = other.colourOffset;
    return *this;
}

// Overridden operations.

int mvequationlist::Edit(TWindow* parent, mvstring& caption) {
    // The dialog changes only this working copy, so any result other than 1 leaves the list as it
    // was.
    mvequationlist working;
    working = *this;
    if (listRunner == nullptr) {
        return 2;
    }
    const int result = listRunner(parent, working, caption);
    if (result == 1) {
        *this = working;
        // The definitions may have changed in the dialog, so every equation is rebuilt with them
        // before the recalculation looks at the plot states.
        ApplyFunctionDefinitions();
        RecalculateAll();
    }
    return result;
}

// A null grid changes nothing and returns null. Otherwise the base takes the grid first and each
// equation is then told about it, so list and equations agree.
mvgrid* mvequationlist::SetContext(mvgrid* grid) {
    if (grid == nullptr) {
        return nullptr;
    }
    mvaxisobjectlist::SetContext(grid);
    ForEachEquation([grid](mvequation& equation) { equation.SetAxis(grid); });
    return grid;
}

// Asks whether at least one equation or branch has the given visibility: true looks for a visible
// one, false for a hidden one. With FLAG_HIDDEN set the inner test gives false, which matches only
// shown == false. An empty list answers false to both questions.
bool mvequationlist::AnyShown(bool shown) {
    const auto matches = [shown](const mvaxisobject& object) {
        return ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) == shown;
    };
    bool found = false;
    // ForEachEquation cannot be stopped early, so once found is true the remaining visits do no
    // further comparison.
    ForEachEquation([&](mvequation& equation) {
        found = found || matches(equation);
        for (int index = 0; !found && index < equation.GetBranchCount(); ++index) {
            const mvexpression* branch = equation.GetBranch(index);
            found = branch != nullptr && matches(*branch);
        }
    });
    return found;
}

// Clears or sets only FLAG_HIDDEN in each equation and its branches and keeps the other flags.
// Branch slots that are null are skipped, and the result is 1 even for an empty list.
int mvequationlist::ShowAll(bool show) {
    const auto apply = [show](mvaxisobject& object) {
        object.SetFlags(show ? object.GetFlags() & ~mvaxisobject::FLAG_HIDDEN
                             : object.GetFlags() | mvaxisobject::FLAG_HIDDEN);
    };
    ForEachEquation([&](mvequation& equation) {
        apply(equation);
        for (int index = 0; index < equation.GetBranchCount(); ++index) {
            if (mvexpression* branch = equation.GetBranch(index)) {
                apply(*branch);
            }
        }
    });
    return 1;
}

// Finds the largest number that follows the prefix in any entry's name and lets NameAfter form the
// new name from it. The numbers are remembered per entry, so a long list need not have all its
// names parsed again for each addition.
mvstring mvequationlist::MakeUniqueName(const mvstring& prefix) const {
    // The remembered numbers hold for one prefix only. Asking for a different prefix therefore
    // drops them all, or numbers taken from gradient names could be counted for plain equations.
    if (!(prefix == numberedPrefix_)) {
        nameNumbers_.Clear();
        numberedPrefix_ = prefix;
    }
    const mvdoublelistinstance* instance = GetInstance();
    auto [node, position] = nameNumbers_.BeginPass(instance);
    // The pass may begin beyond the head of the list; the largest number among the entries passed
    // over has to be brought in here, or a number already in use could be missed.
    long largest = nameNumbers_.LargestBefore(position, largestSettled_.value, largestSettled_.covered,
                                              [](long number) { return number; });
    for (; node != nullptr; node = node->next) {
        // Empty nodes do not advance position, so it counts objects rather than nodes, both here
        // and in the value given to EndPass.
        if (node->object == nullptr) {
            continue;
        }
        const mvobject& entry = *node->object;
        const uint64_t stamp = entry.GetRecordStamp();
        // The lookup includes the entry's record stamp, so a number is parsed from the name again
        // when nothing is stored for the present stamp.
        const long* known = nameNumbers_.Find(position, &entry, stamp);
        largest = std::max(largest, known != nullptr
                                        ? *known
                                        : nameNumbers_.Store(position, &entry, stamp,
                                                             NumberAfterPrefix(entry.GetName(), prefix)));
        ++position;
    }
    nameNumbers_.EndPass(instance, position);
    return NameAfter(prefix, largest);
}

// New operations.

TColor mvequationlist::NextColour() const {
    // The index runs from 0 to 7 and starts over after eight equations. With 9 equations and a
    // colourOffset of 1, (9 + 1) % 8 gives 2. A new equation is coloured before it is appended, so
    // it is not in the count itself.
    const int32_t count = GetInstance() != nullptr ? GetInstance()->GetCount() : 0;
    return mvobjectpalette::Next(mvobjectpalette::Objects, (count + colourOffset) % 8);
}

// With apply false the names are only stored, and AddEquation gives them to equations created
// later. With apply true the existing equations are also rebuilt.
void mvequationlist::SetVariableNames(const mvstring& newXName, const mvstring& newYName, bool apply) {
    xName = newXName;
    yName = newYName;
    if (!apply) {
        return;
    }
    ForEachEquation([this](mvequation& equation) {
        equation.SetVariableNames(xName, yName);
        // The text is prepared with the new names before the constants and branches are dealt
        // with, and the grid is set before the branches are prepared.
        equation.PrepareText(1);
        equation.BuildConstants();
        equation.SetAxis(GetContext());
        equation.PrepareBranches();
    });
}

// Equations left with nothing to do (no plot state to change, no
// dependants) are passed over while their records and their branches' stay
// (mvstampmemo): only those appended since, and the last few, are looked at.
int mvequationlist::RecalculateAll() {
    // A device context with a null handle: RecalculateDependents takes one, but nothing is to be
    // drawn here.
    TDC scratch(static_cast<HDC>(nullptr));
    // Cleared for each pass and set again when an equation looked at in this pass has dependants.
    recalculatedDependants_ = false;
    const mvdoublelistinstance* instance = GetInstance();
    auto [node, position] = settledEquations_.BeginPass(instance);
    for (; node != nullptr; node = node->next) {
        auto* equation = MemberCast<mvequation>(node->object);
        if (equation == nullptr) {
            continue;
        }
        // Only states 3 and 4 are moved on to a new plot; an equation in another state keeps it.
        // This comes before the stamp is taken below, so the stored stamp already reflects the
        // change.
        const int state = equation->GetPlotState();
        if (state == 3 || state == 4) {
            equation->SetPlotState(RecalculationPlotState());
        }
        const bool dependants = equation->HasDependants();
        if (dependants) {
            recalculatedDependants_ = true;
            equation->RecalculateDependents(&scratch, 0);
        }
        // An equation with dependants is recalculated at every pass.
        settledEquations_.Store(position++, equation, dependants ? 0 : equation->GetStampWithBranches(),
                                true);
    }
    settledEquations_.EndPass(instance, position);
    return 1;
}

// Each equation gets the current f and g first, because its text, constants and branches are then
// built again in that order. The plot state is reset last; callers follow with RecalculateAll.
void mvequationlist::ApplyFunctionDefinitions() {
    ForEachEquation([this](mvequation& equation) {
        GiveDefinitions(equation);
        equation.PrepareText(1);
        equation.BuildConstants();
        equation.BuildBranches();
        equation.PrepareBranches();
        equation.SetPlotState(PLOT_IDLE);
    });
}

// Returns 1 when the equation was added, 0 when the dialog was cancelled and MV_OUT_OF_MEMORY when
// it could not be created or appended. The name, colour, grid, definitions and variable names are
// set before the dialog so that it opens on a complete equation.
int mvequationlist::AddEquation(TWindow* parent, TDC* dc) {
    auto* equation = new (std::nothrow) mvequation();
    if (equation == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    // Held while the dialog runs, so that cancelling releases it.
    equation->AddReference();
    equation->SetAxis(GetContext());
    equation->SetName(MakeUniqueName(mvstring::LoadLanguageText(EquationPrefixStringId)));
    GiveDefinitions(*equation);
    SetColour(*equation,
              mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR | mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
    equation->SetVariableNames(xName, yName);
    mvstring caption = mvstring::LoadLanguageText(AddCaptionStringId);
    if (equation->Edit(parent, caption) != 1) {
        equation->ReleaseReference();
        delete equation;
        return 0;
    }
    equation->BuildBranches();
    equation->PrepareBranches();
    TDC scratch(static_cast<HDC>(nullptr));
    equation->RecalculateDependents(&scratch, 0);
    // Our own reference is dropped only after the append, so the object is held throughout. If the
    // append failed, nothing else owns it and it is deleted here.
    const int appended = GetInstance()->Append(equation);
    equation->ReleaseReference();
    if (appended < 0) {
        delete equation;
        return MV_OUT_OF_MEMORY;
    }
    RecalculateAll();
    DrawAtOnce(*equation, dc, true);

    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        // The history gets a separate copy, so later edits of the page's equation do not alter it.
        // Failure to make or store the copy does not affect the result, as the equation itself is
        // already on the page.
        if (mvequation* copy = NewBuiltCopy(*equation)) {
            if (application->EquationHistory.GetInstance()->Prepend(copy) < 0) {
                delete copy;
            }
        }
    }
    return 1;
}

// The only derived command that uses RebuildDependentBranches and that makes the immediate drawing
// depend on the drawing mode.
int mvequationlist::AddGradientFunction(TWindow* parent, TDC* dc) {
    static constexpr DerivedCommand command{mvequation::TYPE_GRADIENT, GradientPrefixStringId, true, true};
    return AddDerived(command, parent, dc);
}

// Builds its branches as a plain equation does, with BuildBranches and PrepareBranches, and draws
// whatever the drawing mode.
int mvequationlist::AddIntegralFunction(TWindow* parent, TDC* dc) {
    static constexpr DerivedCommand command{mvequation::TYPE_INTEGRAL, IntegralPrefixStringId, false, false};
    return AddDerived(command, parent, dc);
}

int mvequationlist::AddReflectionInYEqualsX(TWindow* parent, TDC* dc) {
    static constexpr DerivedCommand command{mvequation::TYPE_REFLECTION, ReflectionPrefixStringId, false,
                                            false};
    return AddDerived(command, parent, dc);
}

// The grid and definitions are given again before the dialog, so the equation is edited with the
// list's present ones. A null equation or a cancelled dialog returns 0 without any rebuilding.
int mvequationlist::EditEquation(TWindow* parent, mvequation* equation) {
    if (equation == nullptr) {
        return 0;
    }
    equation->SetAxis(GetContext());
    GiveDefinitions(*equation);
    mvstring caption = mvstring::LoadLanguageText(EditCaptionStringId);
    if (equation->Edit(parent, caption) != 1) {
        return 0;
    }
    equation->BuildBranches();
    equation->PrepareBranches();
    TDC scratch(static_cast<HDC>(nullptr));
    equation->RecalculateDependents(&scratch, 0x30);
    RecalculateAll();
    return 1;
}

int mvequationlist::EditStartupOptions(TWindow* parent) {
    // Works on the equation at the list's cursor. The cast gives null when there is no current
    // object or it is of another class, and the command then does nothing.
    auto* equation = dynamic_cast<mvequation*>(GetCurrent());
    if (equation == nullptr) {
        return 0;
    }
    mvstring caption;
    if (equation->EditStartupOptions(parent, caption) != 1) {
        return 0;
    }
    equation->RebuildDependentBranches();
    TDC scratch(static_cast<HDC>(nullptr));
    equation->RecalculateDependents(&scratch, mvaxisobject::RECALCULATE_REBUILD_BRANCHES);
    RecalculateAll();
    return 1;
}

// Returns 1 without an application object, 0 when nothing was chosen through the dialog, and
// otherwise the result of the copying.
int mvequationlist::AddFromHistory(TWindow* parent) {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr) {
        return 1;
    }
    mvdoublelist chosen;
    if (historyRunner == nullptr || historyRunner(parent, application->EquationHistory, chosen) != 1) {
        return 0;
    }
    // Copies keep their names unless the page has them.
    const int result = AppendCopiesOf(chosen, nullptr);
    // The history also holds the 3D pages' equations, which a 2D page cannot take.
    bool leftOut = false;
    for (const mvdoublelistnode* node = chosen.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        leftOut = leftOut || dynamic_cast<const mvequation*>(node->object) == nullptr;
    }
    // Reported only after the copying succeeded; when memory ran out the caller gets that result
    // alone.
    if (result == 1 && leftOut) {
        mvhistorydialog::ReportLeftOut(parent, mvhistorydialog::NotTwoDStringId);
    }
    return result;
}

// Gives each copy a fresh numbered name, unlike AddFromHistory, which passes no prefix so that
// names are kept where possible.
int mvequationlist::AppendCopies(const mvdoublelist& other) {
    const mvstring prefix = mvstring::LoadLanguageText(EquationPrefixStringId);
    return AppendCopiesOf(other, &prefix);
}

int mvequationlist::EditFunctionDefinitions(TWindow* parent) {
    // The dialog edits this pair, so the list's definitions change only on result 1. They must be
    // stored before ApplyFunctionDefinitions, which hands the members to the equations.
    mvequationstringpair pair;
    pair.first = fDefinition;
    pair.second = gDefinition;
    if (definitionsRunner == nullptr) {
        return 2;
    }
    const int result = definitionsRunner(parent, pair);
    if (result == 1) {
        fDefinition = pair.first;
        gDefinition = pair.second;
        ApplyFunctionDefinitions();
        RecalculateAll();
    }
    return result;
}

// An equation that is null or not in this list gives 0. Otherwise the result is that of the append
// or removal carried out.
int mvequationlist::RemoveEquation(mvequation* equation) {
    mvdoublelistinstance* instance = GetInstance();
    if (equation == nullptr || instance->IndexOf(equation, 0) < 0) {
        return 0;
    }
    // While removals are deferred the equation is only noted in removedEquations and stays in this
    // list, so pointers to it and the list's order remain valid.
    if (deferRemovals != 0) {
        return removedEquations.GetInstance()->Append(equation);
    }
    return instance->RemoveObject(equation, mvdoublelistinstance::DeleteUnreferenced);
}

// Returns the former builder so that a caller can put it back. Null is returned both for a code
// missing from the table, where nothing is stored, and for an entry that had no builder yet.
mvequationlist::DerivedBuilder mvequationlist::SetDerivedBuilder(int32_t typeCode, DerivedBuilder builder) {
    DerivedRegistration* registration = FindDerived(typeCode);
    if (registration == nullptr) {
        return nullptr;
    }
    const DerivedBuilder previous = registration->builder;
    registration->builder = builder;
    return previous;
}

// Like the other two runner setters, this returns the former runner so that it can be restored;
// passing null takes the dialog away again.
mvequationlist::HistoryDialogRunner mvequationlist::SetHistoryDialogRunner(HistoryDialogRunner runner) {
    const HistoryDialogRunner previous = historyRunner;
    historyRunner = runner;
    return previous;
}

mvequationlist::DefinitionsDialogRunner
mvequationlist::SetDefinitionsDialogRunner(DefinitionsDialogRunner runner) {
    const DefinitionsDialogRunner previous = definitionsRunner;
    definitionsRunner = runner;
    return previous;
}

mvequationlist::ListDialogRunner mvequationlist::SetListDialogRunner(ListDialogRunner runner) {
    const ListDialogRunner previous = listRunner;
    listRunner = runner;
    return previous;
}

// Helpers.

// Visits every equation in order; the cursor is put back afterwards. The
// equations are taken before the first visit, so a visit may append.
template <class Visit> void mvequationlist::ForEachEquation(Visit visit) const {
    mvdoublelistinstance* instance = GetInstance();
    if (instance == nullptr) {
        return;
    }
    // A visit may move the cursor, for example by appending, so its index is kept here and
    // restored at the end.
    const int32_t former = instance->GetCurrentIndex();
    std::vector<mvequation*> taken;
    taken.reserve(static_cast<size_t>(instance->GetCount()));
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (auto* equation = MemberCast<mvequation>(node->object)) {
            taken.push_back(equation);
        }
    }
    // The vector holds plain pointers without references, so a visit must not delete an equation
    // that is still to be visited. Equations appended during the visits are not visited.
    for (mvequation* equation : taken) {
        visit(*equation);
    }
    instance->MoveTo(former);
}

// A cancelled dialog releases the derived equation: it leaves its source's
// dependants too, so it is neither saved with the page nor recalculated.
int mvequationlist::AddDerived(const DerivedCommand& command, TWindow* parent, TDC* dc) {
    auto* source = dynamic_cast<mvequation*>(GetCurrent());
    if (source == nullptr) {
        return 0;
    }
    mvequation* derived = BuildDerived(command.typeCode, source);
    if (derived == nullptr) {
        return MV_OUT_OF_MEMORY;
    }
    // Our own reference keeps the object alive until it is appended or let go.
    derived->AddReference();
    derived->SetAxis(GetContext());
    // The link to the source is made before the dialog, so the derived equation is already a
    // dependant while it is edited. A cancelled dialog has to undo it from both sides.
    source->AddChild(derived);
    derived->SetName(MakeUniqueName(mvstring::LoadLanguageText(command.prefixStringId)));
    SetColour(*derived, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    mvstring caption;
    if (derived->Edit(parent, caption) != 1) {
        source->RemoveChild(derived);
        derived->DetachFromParents(0, -1);
        // Deleted only when our reference was the last one; otherwise another holder still uses
        // the object.
        if (derived->ReleaseReference() == 0) {
            delete derived;
        }
        return 0;
    }
    if (command.rebuildDependent) {
        derived->RebuildDependentBranches();
    } else {
        derived->BuildBranches();
        derived->PrepareBranches();
    }
    // From here the list holds the equation, and our reference can go.
    const int appended = GetInstance()->Append(derived);
    derived->ReleaseReference();
    if (appended < 0) {
        return MV_OUT_OF_MEMORY;
    }
    RecalculateAll();
    DrawAtOnce(*derived, dc, command.needsPlottingMode);
    return 1;
}

// A null prefix means that names are kept where possible. The result is 1 when all copies were
// appended, also when there was nothing to copy; after a failure the copies already appended stay
// in the list.
int mvequationlist::AppendCopiesOf(const mvdoublelist& other, const mvstring* prefix) {
    mvdoublelistinstance* instance = other.GetInstance();
    if (instance == nullptr) {
        return 1;
    }
    // The sources are gathered before anything is appended. If other is this very list, walking
    // its nodes while appending would meet the new copies and never end.
    std::vector<mvequation*> sources;
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (auto* equation = dynamic_cast<mvequation*>(node->object)) {
            sources.push_back(equation);
        }
    }
    const mvstring equationPrefix = mvstring::LoadLanguageText(EquationPrefixStringId);
    for (const mvequation* source : sources) {
        mvequation* copy = NewBuiltCopy(*source);
        if (copy == nullptr) {
            return MV_OUT_OF_MEMORY;
        }
        // Without a prefix the copy keeps its name unless the list has it.
        copy->SetName(prefix != nullptr
                          ? MakeUniqueName(*prefix)
                          : mvhistorydialog::NameForCopy(*this, source->GetName(), equationPrefix));
        SetColour(*copy, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        copy->SetPlotState(PLOT_IDLE);
        if (GetInstance()->Append(copy) < 0) {
            delete copy;
            return MV_OUT_OF_MEMORY;
        }
        // Done after each copy rather than once at the end, so every copy already in the list is
        // recalculated even if a later one fails.
        RecalculateAll();
    }
    return 1;
}

// A copy of source on the list's grid with its branches built and
// prepared; null when it cannot be made.
mvequation* mvequationlist::NewBuiltCopy(const mvequation& source) const {
    // The caller owns the result and must append it or delete it. The grid is set after CopyFrom,
    // so the copy uses this list's grid whatever its source used, and before the branches are
    // built.
    auto* copy = new (std::nothrow) mvequation();
    if (copy != nullptr) {
        copy->CopyFrom(source);
        copy->SetAxis(GetContext());
        copy->BuildBranches();
        copy->PrepareBranches();
    }
    return copy;
}

void mvequationlist::GiveDefinitions(mvequation& equation) const {
    equation.SetFDefinition(fDefinition);
    equation.SetGDefinition(gDefinition);
}

void mvequationlist::SetColour(mvequation& equation, int mask) const {
    // Line and fill get the same colour, but the mask decides which of them the equation takes:
    // AddEquation passes both bits, derived equations and copies only the line's.
    mvaxisobjectdrawoptions options;
    options.lineColour = NextColour();
    options.fillColour1 = options.lineColour;
    equation.SetDrawOptions(options, mask);
}

// A new curve on an exclusive-or page with others already drawn is drawn at
// once, since the page will not repaint for it.
void mvequationlist::DrawAtOnce(mvequation& equation, TDC* dc, bool needsPlottingMode) const {
    // The equation has already been appended, so a count of 1 means that it is alone and nothing
    // is drawn here. A null dc or one without a handle is also passed over.
    const bool modeFits = !needsPlottingMode || equation.GetDrawOptions().drawingMode == 1;
    if (modeFits && GetInstance()->GetCount() > 1 && dc != nullptr && static_cast<HDC>(*dc) != nullptr) {
        equation.Draw(dc, 0, 1);
    }
}

// Persistence
//
// Record, version 1: fDefinition, gDefinition, xName, yName (embedded
// objects); word32 element count (every element); word32 cursor index (not
// used on reading); then for each equation, on a program stream, its object
// id and, on the stream's first meeting with it, its word32 type code and
// its record as an embedded object. The type code chooses the class on
// reading (62 gradient, 33 integral, 63 reflection, else a plain equation).
// The grid, removedEquations, deferRemovals and colourOffset are not stored.

void mvequationlist::Streamer::Write(opstream& os) const {
    const mvequationlist& list = *GetObject();
    WriteEmbeddedObject(os, list.fDefinition);
    WriteEmbeddedObject(os, list.gDefinition);
    WriteEmbeddedObject(os, list.xName);
    WriteEmbeddedObject(os, list.yName);
    mvdoublelistinstance* instance = list.GetInstance();
    os.writeWord32(static_cast<uint32_t>(instance->GetCount()));
    os.writeWord32(static_cast<uint32_t>(instance->GetStoredIndex()));
    auto* program = dynamic_cast<mvoutstream*>(&os);
    // Object ids exist only on a program stream; on another stream the record ends after the two
    // counts, and Read stops at the same place.
    if (program == nullptr) {
        return;
    }
    list.ForEachEquation([&](mvequation& equation) {
        // An equation met earlier on this stream is stored as its id alone, without type code or
        // body.
        if (program->WriteObjectId(&equation) == mvoutstream::AlreadyWritten) {
            return;
        }
        // The code precedes the body because the reader must create an object of the right class
        // before it can read the body into it.
        os.writeWord32(static_cast<uint32_t>(equation.GetTypeId()));
        WriteCachedObject(os, *program, equation);
    });
}

int mvequationlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvequationlist& list = *GetObject();
    ReadEmbeddedObject(is, list.fDefinition);
    ReadEmbeddedObject(is, list.gDefinition);
    ReadEmbeddedObject(is, list.xName);
    ReadEmbeddedObject(is, list.yName);
    const uint32_t count = is.readWord32();
    // The stored cursor index is not used, but it must be consumed so that the next read begins at
    // the first entry.
    is.readWord32();
    auto* program = dynamic_cast<mvinstream*>(&is);
    // Each entry is at least its 4-byte id.
    if (program == nullptr || !is.checkCount(count, 4)) {
        return is.result();
    }
    // The loop ends at the first stream error, so a damaged entry does not lead to the following
    // bytes being read as further entries.
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvequation* equation = nullptr;
        // Shared by the two lambdas: make stores the code that chose the class, and read compares
        // it with the code the body claims.
        int32_t typeCode = mvequation::TYPE_UNCLASSIFIED;
        const auto make = [&is, &typeCode]() -> mvequation* {
            typeCode = static_cast<int32_t>(is.readWord32());
            const DerivedRegistration* derived = FindDerived(typeCode);
            if (derived == nullptr) {
                return new (std::nothrow) mvequation();
            }
            // There is no source equation at this point, so the builder is given null.
            mvequation* made = BuildDerived(typeCode, nullptr);
            // A derived class that no part of the program registered cannot
            // be read; its body would not fit a plain equation.
            if (made == nullptr && derived->builder == nullptr) {
                is.setError(MV_UNKNOWN_OBJECT_TYPE);
            }
            return made;
        };
        const auto read = [&is, &list, &typeCode](mvequation& made) {
            made.SetAxis(list.GetContext());
            if (ReadEmbeddedObject(is, made) < 0) {
                return -1;
            }
            // The entry's type code chose the class: a body that claims a
            // derived class's code in another class's object (only a corrupt
            // file has one) would be saved as that class and never open again.
            if (made.GetTypeId() != typeCode && FindDerived(made.GetTypeId()) != nullptr) {
                is.setError(PS_CLASS_MISMATCH);
                return -1;
            }
            // The branches are prepared after the body has been read and the grid set; the list's
            // definitions were read before the entries and can be handed over here.
            made.PrepareBranches();
            list.GiveDefinitions(made);
            return 0;
        };
        if (ReadObjectEntry(is, *program, equation, make, read) < 0) {
            break;
        }
        // The error set when an append fails also ends the loop through is.good().
        if (equation != nullptr && list.GetInstance()->Append(equation) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    // Recalculation waits until all entries are in the list and is left out after an error.
    if (is.good()) {
        list.RecalculateAll();
    }
    return is.result();
}

REGISTER_STREAMABLE(mvequationlist);
