// The page's equation list: adding through the equation dialog (names,
// colour cycle, history), cancelling, deriving a gradient function (and
// releasing it when its dialog is cancelled), removal, copies, function
// definitions and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/TMVantaApp.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "expressions/mvequationlist.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "tests/expressions/mvtestbranch.h"
#include "tests/expressions/mvtestoptions.h"

// A gradient function of a source equation, as the curve family makes one:
// a dependant of its source whose dialog the test scripts.
class mvtestgradient : public mvequation {
public:
    // Both constructors count in live and the destructor counts down, so live is the number of
    // these objects not yet deleted, however they were made.
    explicit mvtestgradient(mvequation* from) : mvequation(TYPE_GRADIENT), source(from) { ++live; }
    explicit mvtestgradient(StreamableInit) : mvequation(streamableInit) { ++live; }
    ~mvtestgradient() override { --live; }

    // Hands back the scripted result and leaves the equation alone: 1 stands for OK, 2 for a
    // cancelled dialog.
    int Edit(TWindow*, mvstring&) override { return editResult; }
    // The count is 1 even when source is null, as it is after the streamableInit constructor, so
    // GetParent(0) may return null.
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? source : nullptr; }

    // Not part of the record: the Streamer below passes only the base class's data, so a gradient
    // read back has no source here.
    mvequation* source = nullptr;
    static int editResult;
    // SetUp resets editResult but not this. A test that expects 0 therefore also relies on earlier
    // tests having released their gradients.
    static int live;

    DECLARE_STREAMER(mvtestgradient, 3);
};

int mvtestgradient::editResult = 1;
int mvtestgradient::live = 0;

int mvtestgradient::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The class adds no data of its own, so the version it was given goes straight on to the base
    // reader. Read and Write must stay matched if a field is added.
    return mvequation::Streamer(GetObject()).Read(is, classVersion);
}

void mvtestgradient::Streamer::Write(opstream& os) const {
    mvequation::Streamer(GetObject()).Write(os);
}

REGISTER_STREAMABLE(mvtestgradient);

namespace {

// What the scripted equation dialog types, and whether it presses OK.
struct DialogScript {
    const char16_t* text = u"y=x";
    // Anything other than 1 is returned as it is, before the equation has been touched.
    int result = 1;
    int runs = 0;
    mvstring caption;
};
DialogScript script;

int ScriptedEquationDialog(mvequation& equation, TWindow*, const mvstring& caption) {
    ++script.runs;
    script.caption = caption;
    if (script.result != 1) {
        return script.result;
    }
    // The order matters: the typed text goes into transferText and is put in internal form before
    // ApplyDialogTransfer runs, and PrepareText follows once the equation has been updated. The
    // results of these calls are not looked at, so the scripted text should be valid.
    equation.transferText = mvequationstring(script.text);
    equation.transferText.ToInternalForm();
    equation.ApplyDialogTransfer();
    equation.PrepareText(1);
    return 1;
}

mvequation* BuildGradient(mvequation* source) {
    // A null source asks for an empty object to be filled in later, so that one takes the
    // streaming constructor.
    return source != nullptr ? new mvtestgradient(source) : new mvtestgradient(streamableInit);
}

class EquationList : public ::testing::Test {
protected:
    void SetUp() override {
        // The script is a global shared by the tests. A fresh one puts back the text y=x, the OK
        // result and a run count of 0.
        script = DialogScript();
        mvtestgradient::editResult = 1;
        list.SetContext(grid.get());
    }
    void TearDown() override {
        // The member initialisers below installed the scripted runner and builder before SetUp
        // ran. Putting the old ones back here also covers a test that an ASSERT ended early.
        mvequation::SetDialogRunner(previousRunner_);
        mvequationlist::SetDerivedBuilder(mvequation::TYPE_GRADIENT, previousBuilder_);
    }

    // The index must be that of an equation on the list, so tests check the count before they call
    // this.
    mvequation& At(int index) const {
        auto* equation = dynamic_cast<mvequation*>(list.GetInstance()->GetAt(index));
        EXPECT_NE(equation, nullptr);
        return *equation;
    }
    int Count() const { return list.GetInstance()->GetCount(); }
    int AddTyped(const char16_t* text) {
        // Only the pointer is kept, so the text must last until the dialog has run; string
        // literals do.
        script.text = text;
        return list.AddEquation(nullptr, nullptr);
    }

    const mvscopedlocale english{0x0409};
    const mvtestbranchregistrations registrations;
    // Declared before list because members are destroyed in reverse order: the list holds a raw
    // pointer to this grid and must go first.
    std::unique_ptr<mvgrid> grid = MakeGrid(-6, 6, -6, 6);
    mvequationlist list;

private:
    // The setter returns the runner it replaces, so one initialiser both installs the scripted
    // dialog and keeps the old one for TearDown.
    mvequation::DialogRunner previousRunner_ = mvequation::SetDialogRunner(ScriptedEquationDialog);
    mvequationlist::DerivedBuilder previousBuilder_ =
        mvequationlist::SetDerivedBuilder(mvequation::TYPE_GRADIENT, BuildGradient);
};

} // namespace

TEST_F(EquationList, AddedEquationsAreNamedInTurnAndCycleTheColours) {
    // Nine, one more than the eight colours, so that the last equation shows the cycle starting
    // again: At(8) is red like At(0).
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(AddTyped(u"y=x"), 1);
    }
    ASSERT_EQ(Count(), 9);
    EXPECT_EQ(script.caption, u"Add Equation");
    EXPECT_EQ(At(0).GetName(), u"Equation 1");
    EXPECT_EQ(At(1).GetName(), u"Equation 2");
    EXPECT_EQ(At(2).GetName(), u"Equation 3");
    EXPECT_EQ(At(0).GetDrawOptions().lineColour, TColor(255, 0, 0));
    EXPECT_EQ(At(0).GetDrawOptions().fillColour1, TColor(255, 0, 0));
    EXPECT_EQ(At(1).GetDrawOptions().lineColour, TColor(0, 0, 255));
    EXPECT_EQ(At(2).GetDrawOptions().lineColour, TColor(192, 0, 192));
    EXPECT_EQ(At(7).GetDrawOptions().lineColour, TColor(153, 51, 0));
    EXPECT_EQ(At(8).GetDrawOptions().lineColour, TColor(255, 0, 0));
    // Built on OK: the equation has its branch and the list's grid.
    EXPECT_EQ(At(0).GetBranchCount(), 1);
    EXPECT_EQ(At(0).GetText(), u"y=x");
}

TEST_F(EquationList, ColourOffsetAndUserNamesChooseTheNext) {
    list.colourOffset = 3;
    // On an empty list the offset alone picks the colour. Offset 3 gives the fourth one, which a
    // fourth equation would get with no offset.
    EXPECT_EQ(list.NextColour(), TColor(0, 192, 0));
    list.colourOffset = -3;
    // A negative offset must also give a colour of the cycle. COLORREF 0 is black.
    EXPECT_EQ(list.NextColour(), TColor(static_cast<COLORREF>(0)));
    list.colourOffset = 0;
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    At(0).SetName(mvstring(u"Equation 7"));
    ASSERT_EQ(AddTyped(u"y=2x"), 1);
    // The next number is one above the highest in use, not the count plus one: the list holds only
    // Equation 7, so 8 follows.
    EXPECT_EQ(At(1).GetName(), u"Equation 8");
}

// The list reads again only the names of equations that changed, and after
// appends only the last ones: after each kind of change it still gives what
// reading every name gives (the list is longer than the last few entries a
// pass always reads).
TEST_F(EquationList, TheKeptNameNumbersGiveWhatReadingEveryNameGives) {
    const mvstring equation(u"Equation");
    const mvstring gradient(u"Gradient");
    const auto remove = [&](int index) {
        // RemoveCurrent works on the list's current entry, so the position has to be set first.
        list.GetInstance()->MoveTo(index);
        list.GetInstance()->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    };
    // An untracked entry (no record stamp) is read every time.
    auto* untracked = new mvtestgradient(streamableInit);
    struct Change {
        const char* what;
        std::function<void()> apply;
        // A reference, so the prefix strings above must outlive the table.
        const mvstring& prefix;
    };
    // The rows run in order on one list, and each builds on the last. The highest Equation number
    // goes 12, 13, 30, 40, 90, back to 40 when the first is removed, 500, 40 again once that entry
    // becomes Gradient 7, then 41, none and 1.
    const Change changes[] = {
        {"twelve added",
         [&] {
             for (int added = 0; added < 4; ++added) {
                 for (const char16_t* text : {u"y=x", u"y=2x", u"y=3x"}) {
                     AddTyped(text);
                 }
             }
         },
         equation},
        {"one appended", [&] { AddTyped(u"y=6x"); }, equation},
        {"an early one renamed after a pass that read the last ones",
         [&] { At(1).SetName(mvstring(u"Equation 30")); }, equation},
        {"an early one renamed higher", [&] { At(2).SetName(mvstring(u"Equation 40")); }, equation},
        {"the first renamed higher still", [&] { At(0).SetName(mvstring(u"Equation 90")); }, equation},
        {"the highest removed", [&] { remove(0); }, equation},
        {"an untracked entry", [&] { list.GetInstance()->Append(untracked); }, equation},
        {"the untracked entry renamed", [&] { untracked->SetName(mvstring(u"Equation 500")); }, equation},
        {"another prefix", [] {}, gradient},
        {"the untracked entry named for it", [&] { untracked->SetName(mvstring(u"Gradient 7")); }, gradient},
        {"back to the first prefix", [] {}, equation},
        {"the middle replaced by a new one",
         [&] {
             // Index 1 is now Equation 40, as removing the first entry moved the rest down. One
             // goes and one comes, so the count stays at 13 and cannot by itself reveal the
             // change.
             remove(1);
             AddTyped(u"y=4x");
             At(Count() - 1).SetName(mvstring(u"Equation 41"));
         },
         equation},
        {"all removed", [&] { list.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag); }, equation},
        {"one added to the empty list", [&] { AddTyped(u"y=5x"); }, equation},
    };
    for (const Change& change : changes) {
        change.apply();
        // The qualified call runs the base class's version, which serves as the reference. Asking
        // after every change matters, because what the list kept from one pass is what the next
        // change could make stale.
        EXPECT_EQ(list.MakeUniqueName(change.prefix), list.mvdoublelist::MakeUniqueName(change.prefix))
            << change.what;
    }
    EXPECT_EQ(list.MakeUniqueName(equation), u"Equation 2");
}

TEST_F(EquationList, CancelledAddLeavesListAndHistoryAsTheyWere) {
    // The history belongs to the application object, so it must exist before the first add for
    // that equation to be recorded.
    TMVantaApp application;
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    const int historyBefore = application.EquationHistory.GetInstance()->GetCount();
    EXPECT_EQ(historyBefore, 1);
    script.result = 2;
    // The dialog's 2 comes back from AddEquation as 0, meaning nothing was added.
    EXPECT_EQ(list.AddEquation(nullptr, nullptr), 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(application.EquationHistory.GetInstance()->GetCount(), historyBefore);
    // The history holds its own copy, newest first.
    script.result = 1;
    ASSERT_EQ(AddTyped(u"y=3x"), 1);
    auto* newest = dynamic_cast<mvequation*>(application.EquationHistory.GetInstance()->GetAt(0));
    ASSERT_NE(newest, nullptr);
    // A different object with the same text: later edits to the page's equation do not reach the
    // history.
    EXPECT_NE(newest, &At(1));
    EXPECT_EQ(newest->GetText(), u"y=3x");
}

TEST_F(EquationList, GradientOfTheSelectedEquationIsADependant) {
    EXPECT_EQ(list.AddGradientFunction(nullptr, nullptr), 0); // empty list: nothing made
    EXPECT_EQ(mvtestgradient::live, 0);
    ASSERT_EQ(AddTyped(u"y=x^2"), 1);
    // The gradient is taken of the list's current entry, so this chooses its source.
    list.MoveTo(0);
    ASSERT_EQ(list.AddGradientFunction(nullptr, nullptr), 1);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(1).GetTypeId(), mvequation::TYPE_GRADIENT);
    // Numbers run separately for each prefix, so this is Gradient 1 though it is second on the
    // list. The colour does follow the list, hence the second one, blue.
    EXPECT_EQ(At(1).GetName(), u"Gradient 1");
    EXPECT_EQ(At(1).GetDrawOptions().lineColour, TColor(0, 0, 255));
    EXPECT_EQ(At(0).GetChildren().GetInstance()->IndexOf(&At(1), 0), 0);
}

// A cancelled derived equation must not linger as a dependant of its source,
// where it would be saved and recalculated with the page.
TEST_F(EquationList, CancelledGradientIsReleasedAndLeavesTheSource) {
    ASSERT_EQ(AddTyped(u"y=x^2"), 1);
    list.MoveTo(0);
    mvtestgradient::editResult = 2;
    EXPECT_EQ(list.AddGradientFunction(nullptr, nullptr), 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(At(0).GetChildren().GetInstance()->GetCount(), 0);
    // The count shows that the cancelled gradient was deleted, not just taken off the list and its
    // source.
    EXPECT_EQ(mvtestgradient::live, 0);
}

TEST_F(EquationList, RemovalReleasesOrDefers) {
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    ASSERT_EQ(AddTyped(u"y=2x"), 1);
    mvequation* second = &At(1);
    list.deferRemovals = 1;
    // While removals are deferred the call still reports 1, but the equation stays on the list and
    // the same pointer is noted in removedEquations.
    EXPECT_EQ(list.RemoveEquation(second), 1);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(list.removedEquations.GetInstance()->GetAt(0), second);
    list.deferRemovals = 0;
    EXPECT_EQ(list.RemoveEquation(&At(0)), 1);
    EXPECT_EQ(Count(), 1);
    // The first equation went at once, and the deferred one, still on the list, moved up to index
    // 0.
    EXPECT_EQ(&At(0), second);
    mvequation stranger;
    EXPECT_EQ(list.RemoveEquation(&stranger), 0);
}

TEST_F(EquationList, CopiesAreNewEquationsWithNewNamesAndColours) {
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    mvdoublelist selection;
    // The selection holds the page's own equation, so the check that At(1) is another object shows
    // the copy was made by AppendCopies.
    selection.GetInstance()->Append(&At(0));
    ASSERT_EQ(list.AppendCopies(selection), 1);
    ASSERT_EQ(Count(), 2);
    EXPECT_NE(&At(1), &At(0));
    EXPECT_EQ(At(1).GetName(), u"Equation 2");
    EXPECT_EQ(At(1).GetText(), u"y=x");
    EXPECT_EQ(At(1).GetDrawOptions().lineColour, TColor(0, 0, 255));
}

TEST_F(EquationList, NewDefinitionsRebuildEveryEquation) {
    ASSERT_EQ(AddTyped(u"y=f(x)+1"), 1);
    double y = 0;
    ASSERT_GE(At(0).EvaluateY(&y, 3), 0);
    EXPECT_DOUBLE_EQ(y, 2); // f(x) is 1 by default
    const auto previous =
        mvequationlist::SetDefinitionsDialogRunner([](TWindow*, mvequationstringpair& pair) {
            // Only the first of the pair, f, is changed.
            pair.first = mvequationstring(u"x^2");
            pair.first.ToInternalForm();
            return 1;
        });
    // An EXPECT, not an ASSERT, so that a failure still reaches the line that puts the previous
    // runner back.
    EXPECT_EQ(list.EditFunctionDefinitions(nullptr), 1);
    mvequationlist::SetDefinitionsDialogRunner(previous);
    EXPECT_EQ(list.fDefinition, u"x^2");
    ASSERT_GE(At(0).EvaluateY(&y, 3), 0);
    // f(3) is now 9, plus 1 is 10. An equation still built on the old definition would give 2.
    EXPECT_DOUBLE_EQ(y, 10);
}

TEST_F(EquationList, RecordRoundTripKeepsDefinitionsAndDerivedClasses) {
    const mvrecordregistrations streamingBranches;
    // The source equation's record refers to its gradient as a dependant.
    const mvtypeidregistration gradientType(
        mvequation::TYPE_GRADIENT, []() -> mvaxisobject* { return new mvtestgradient(streamableInit); });
    list.fDefinition = mvequationstring(u"x^2");
    list.fDefinition.ToInternalForm();
    list.xName = mvstring(u"t");
    ASSERT_EQ(AddTyped(u"y=f(x)+1"), 1);
    list.MoveTo(0);
    ASSERT_EQ(list.AddGradientFunction(nullptr, nullptr), 1);
    std::stringbuf buffer;
    {
        // The inner block ends the stream's life before the buffer is read.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, list), PS_OK);
        // The same equation again in one stream is a reference only.
        mvequationlist::Streamer(&list).Write(os);
        ASSERT_TRUE(os.good());
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvequationlist read(streamableInit);
    read.SetContext(grid.get());
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    mvequationlist again(streamableInit);
    // Reads follow the order of the writes. The second list was written through its Streamer
    // directly, so the version is passed by hand here.
    ASSERT_GE(mvequationlist::Streamer(&again).Read(is, 1), 0);
    ASSERT_EQ(is.result(), PS_OK);

    EXPECT_EQ(read.fDefinition, u"x^2");
    EXPECT_EQ(read.fDefinition.GetInternalForm(), list.fDefinition.GetInternalForm());
    EXPECT_EQ(read.gDefinition, u"1");
    EXPECT_EQ(read.xName, u"t");
    ASSERT_EQ(read.GetInstance()->GetCount(), 2);
    auto* equation = dynamic_cast<mvequation*>(read.GetInstance()->GetAt(0));
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->GetFDefinition(), u"x^2");
    double y = 0;
    ASSERT_GE(equation->EvaluateY(&y, 3), 0);
    EXPECT_DOUBLE_EQ(y, 10);
    // The cast succeeds only if the entry was rebuilt as its derived class and not as a plain
    // equation.
    auto* gradient = dynamic_cast<mvtestgradient*>(read.GetInstance()->GetAt(1));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetTypeId(), mvequation::TYPE_GRADIENT);
    ASSERT_EQ(again.GetInstance()->GetCount(), 2);
    // The second list's references resolve to the objects the first one read, so both lists hold
    // the same pointers.
    EXPECT_EQ(again.GetInstance()->GetAt(0), equation);
    EXPECT_EQ(again.GetInstance()->GetAt(1), gradient);
}

// A plain equation's body that claims a derived class's type code would be
// saved as that class and never open again: the list refuses it.
TEST_F(EquationList, APlainEntryWhoseBodyClaimsADerivedClassIsRefused) {
    const mvrecordregistrations streamingBranches;
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    const auto recordWith = [&](int32_t typeCode) {
        // The same plain equation is written each time with only its type code changed, so the two
        // records differ just where that code is stored.
        At(0).SetTypeCode(typeCode);
        std::stringbuf buffer;
        {
            mvmemoryoutstream os(&buffer, false);
            WriteEmbeddedObject(os, list);
        }
        return buffer.str();
    };
    const std::string plain = recordWith(mvequation::TYPE_Y_OF_X);
    std::string claimed = recordWith(mvequation::TYPE_GRADIENT);
    // Positions in the two records can be compared only if nothing has shifted.
    ASSERT_EQ(plain.size(), claimed.size());
    // The first difference is the entry's type code, the second the body's.
    const size_t entryCode = std::mismatch(plain.begin(), plain.end(), claimed.begin()).first - plain.begin();
    // Puts the true 4-byte code back in the entry and leaves the false one in the body. The first
    // differing byte is taken as the start of the code, so the two codes must differ in the byte
    // written first.
    claimed.replace(entryCode, 4, plain, entryCode, 4);
    // Makes sure the false claim is still there; otherwise the read below would be given an
    // ordinary record.
    ASSERT_NE(claimed, plain);

    mvmemoryinstream is(new std::stringbuf(claimed), true);
    mvequationlist read(streamableInit);
    read.SetContext(grid.get());
    EXPECT_EQ(ReadEmbeddedObject(is, read), PS_CLASS_MISMATCH);
}

TEST_F(EquationList, RecordOfAnotherVersionReadsNothing) {
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        mvequationlist::Streamer(&list).Write(os);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvequationlist read(streamableInit);
    // The body was written as version 1. Offering it as 2 must be refused before any entry is
    // added.
    EXPECT_EQ(mvequationlist::Streamer(&read).Read(is, 2), PS_UNKNOWN_VERSION);
    EXPECT_EQ(read.GetInstance()->GetCount(), 0);
}

// Copies keep their names from the history unless the page has them: here
// it has both, so they are named on after its own.
TEST_F(EquationList, HistoryEntriesArePastedAsCopiesNamedApartFromThePagesOwn) {
    EXPECT_EQ(list.AddFromHistory(nullptr), 1); // no application: nothing to paste from
    TMVantaApp application;
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    ASSERT_EQ(AddTyped(u"y=2x"), 1);
    static int historyRuns = 0;
    // Static so that the lambda can count without a capture, and reset because a repeated run in
    // one process would find the old count.
    historyRuns = 0;
    const auto previous = mvequationlist::SetHistoryDialogRunner(
        [](TWindow*, const mvdoublelist& history, mvdoublelist& chosen) {
            ++historyRuns;
            // Chooses the whole history, as if the user had marked every entry and pressed OK.
            chosen.AppendAll(history);
            return 1;
        });
    EXPECT_EQ(list.AddFromHistory(nullptr), 1);
    mvequationlist::SetHistoryDialogRunner(previous);
    EXPECT_EQ(historyRuns, 1);
    ASSERT_EQ(Count(), 4);
    // Newest first in the history, each with the next colour.
    EXPECT_EQ(At(2).GetName(), u"Equation 3");
    // y=2x was added last, so it heads the history and is pasted first. Its own name, Equation 2,
    // is taken, and the next free number is 3.
    EXPECT_EQ(At(2).GetText(), u"y=2x");
    EXPECT_EQ(At(3).GetName(), u"Equation 4");
    EXPECT_EQ(At(2).GetDrawOptions().lineColour, TColor(192, 0, 192));
    EXPECT_EQ(At(3).GetDrawOptions().lineColour, TColor(0, 192, 0));
    // -1 means not found: the page received a copy, and the history keeps its own object.
    EXPECT_EQ(application.EquationHistory.GetInstance()->IndexOf(&At(2), 0), -1);
}

TEST_F(EquationList, ViewListDialogResultAndShowingEquations) {
    mvstring caption;
    const auto installed = mvequationlist::SetListDialogRunner(nullptr);
    // With no runner the result is the same 2 that a cancelled dialog gives.
    EXPECT_EQ(list.Edit(nullptr, caption), 2); // no dialog can run
    mvequationlist::SetListDialogRunner(installed);
    ASSERT_EQ(AddTyped(u"y=x"), 1);
    const auto previous =
        mvequationlist::SetListDialogRunner([](TWindow*, mvequationlist& working, const mvstring&) {
            // The working list shares the page's equations.
            working.fDefinition = mvequationstring(u"2");
            working.fDefinition.ToInternalForm();
            // Returns OK only if the working list has the page's one equation, so the result of
            // Edit checks that too.
            return working.GetInstance()->GetCount() == 1 ? 1 : 2;
        });
    EXPECT_EQ(list.Edit(nullptr, caption), 1);
    mvequationlist::SetListDialogRunner(previous);
    EXPECT_EQ(list.fDefinition, u"2");
    // OK carries the definition from the working list to the page's list and on to its equations.
    EXPECT_EQ(At(0).GetFDefinition(), u"2");

    EXPECT_TRUE(list.AnyShown(true));
    // The argument is the state looked for: false asks whether any equation is hidden. With a
    // single equation exactly one of the two questions is true.
    EXPECT_FALSE(list.AnyShown(false));
    EXPECT_EQ(list.ShowAll(false), 1);
    EXPECT_FALSE(list.AnyShown(true));
    // Hiding must reach the equation's branches, which carry the flag themselves.
    EXPECT_NE(At(0).GetBranch(0)->GetFlags() & mvaxisobject::FLAG_HIDDEN, 0u);
    list.ShowAll(true);
    EXPECT_FALSE(list.AnyShown(false));
}
