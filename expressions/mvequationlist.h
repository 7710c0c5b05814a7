// mvequationlist: the equations of one 2D page with what they all share: the
// page's f(x) and g(x) definitions and the names of the two variables. It
// carries out the page's equation commands (add, edit, derive a gradient or
// integral function, reflect in y=x, paste from the application's history,
// duplicate, edit the definitions, the View Equation List dialog), gives
// each new equation a unique name and the next colour of an eight-colour
// cycle, and writes and reads itself as part of the page.
//
// The dialogs it opens (history, definitions, equation list) and the classes
// of derived equations live in later parts of the program; they reach the
// list through the runners and builders registered below. Without a runner a
// dialog counts as not run (result 2); without a builder a derived equation
// cannot be made.
#pragma once

#include <cstdint>

#include "core/mvaxisobjectlist.h"
#include "core/mvequationstring.h"
#include "core/mvstampmemo.h"
#include "core/mvstring.h"
#include "platform/owl/TColor.h"

class mvequation;
class TDC;
class TWindow;

class mvequationlist : public mvaxisobjectlist {
public:
    // Strings of the language module.
    static constexpr int EquationPrefixStringId = 15001;
    static constexpr int GradientPrefixStringId = 15002;
    static constexpr int IntegralPrefixStringId = 15003;
    static constexpr int ReflectionPrefixStringId = 15004;
    static constexpr int AddCaptionStringId = 16050;
    static constexpr int EditCaptionStringId = 16061;

    // A new derived equation of one type code over source (null: an empty
    // one for reading), or null when none can be made.
    using DerivedBuilder = mvequation* (*)(mvequation* source);
    // The history dialog: lets the user choose entries of history into
    // chosen; 1 on OK.
    using HistoryDialogRunner = int (*)(TWindow* parent, const mvdoublelist& history, mvdoublelist& chosen);
    // The function definitions dialog over the pair; 1 on OK (the pair then
    // holds the new definitions).
    using DefinitionsDialogRunner = int (*)(TWindow* parent, mvequationstringpair& definitions);
    // The View Equation List dialog over a working list that shares this
    // list's equations; 1 on OK.
    using ListDialogRunner = int (*)(TWindow* parent, mvequationlist& working, const mvstring& caption);

    mvequationlist();
    // For reading: empty texts and removed list; the grid waits for
    // SetContext, deferRemovals and colourOffset are 0.
    explicit mvequationlist(StreamableInit);
    ~mvequationlist() override;
    // Shares the other list's equations and removed list; copies the grid,
    // texts and settings.
    mvequationlist& operator=(const mvequationlist& other);
    mvequationlist(const mvequationlist&) = delete;

    // mvobject: the View Equation List dialog.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobjectlist
    mvgrid* SetContext(mvgrid* grid) override;
    bool AnyShown(bool shown) override;
    int ShowAll(bool show) override;
    // mvdoublelist: reads again only the names of equations whose records
    // changed since the last call with the same prefix.
    mvstring MakeUniqueName(const mvstring& prefix) const override;

    // The next colour of the cycle for (element count + colourOffset).
    TColor NextColour() const;
    void SetVariableNames(const mvstring& newXName, const mvstring& newYName, bool apply);
    int RecalculateAll();
    // Whether the last RecalculateAll reached a dependant of an equation:
    // otherwise it changed nothing that an appended equation would not.
    bool RecalculatedDependants() const { return recalculatedDependants_; }
    void ApplyFunctionDefinitions();

    // Commands: 1 done, 0 cancelled or nothing to do, -100 out of memory.
    int AddEquation(TWindow* parent, TDC* dc);
    int AddGradientFunction(TWindow* parent, TDC* dc);
    int AddIntegralFunction(TWindow* parent, TDC* dc);
    int AddReflectionInYEqualsX(TWindow* parent, TDC* dc);
    int EditEquation(TWindow* parent, mvequation* equation);
    int EditStartupOptions(TWindow* parent);
    int AddFromHistory(TWindow* parent);
    int AppendCopies(const mvdoublelist& other);
    int EditFunctionDefinitions(TWindow* parent);
    // Takes an equation out of the page: released at once when deferRemovals
    // is 0, else kept and recorded in removedEquations. 0 when the list does
    // not hold it.
    int RemoveEquation(mvequation* equation);

    // Registration; each returns what it replaces.
    static DerivedBuilder SetDerivedBuilder(int32_t typeCode, DerivedBuilder builder);
    static HistoryDialogRunner SetHistoryDialogRunner(HistoryDialogRunner runner);
    static DefinitionsDialogRunner SetDefinitionsDialogRunner(DefinitionsDialogRunner runner);
    static ListDialogRunner SetListDialogRunner(ListDialogRunner runner);

    mvdoublelist removedEquations;
    int32_t deferRemovals = 0;
    mvequationstring fDefinition;
    mvequationstring gDefinition;
    mvstring xName;
    mvstring yName;
    int32_t colourOffset = 0;

    DECLARE_STREAMER(mvequationlist, 1);

private:
    bool recalculatedDependants_ = false;
    // The equations RecalculateAll found with nothing to do, by position.
    mvstampmemo<bool> settledEquations_;
    // The number after numberedPrefix_ in each entry's name.
    mutable mvstampmemo<long> nameNumbers_;
    mutable mvstring numberedPrefix_;
    // The largest of nameNumbers_ before the entries a pass looks at.
    mutable struct {
        long value = 0;
        size_t covered = 0;
    } largestSettled_;

    struct DerivedCommand;

    template <class Visit> void ForEachEquation(Visit visit) const;
    int AddDerived(const DerivedCommand& command, TWindow* parent, TDC* dc);
    // Appends a copy of each equation of other with the next colour and plot
    // state 3 (and, when prefix is given, a new unique name).
    int AppendCopiesOf(const mvdoublelist& other, const mvstring* prefix);
    mvequation* NewBuiltCopy(const mvequation& source) const;
    void GiveDefinitions(mvequation& equation) const;
    void SetColour(mvequation& equation, int mask) const;
    void DrawAtOnce(mvequation& equation, TDC* dc, bool needsPlottingMode) const;
};
