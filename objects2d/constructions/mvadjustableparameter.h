// mvadjustableparameter: one typed value of a construction that its
// "Adjust Parameter" tool window steps (the ratio of a ratio point, the
// factor of a multiplied vector): the value as a formula over the object's
// constants, its step, the texts the window edits, and the window itself,
// owned and stored with the object. The object draws around a change; this
// keeps the value's arithmetic and texts.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/mvequationstring.h"
#include "expressions/mvevaluatedparameter.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvaxisobject;
class mvconstantlist;
class mvgrid;
class TWindow;

// mvaxisobject::ANIMATE_... on one parameter: add or subtract step, or set
// value. False for any other action (the caller takes its window's texts).
bool StepParameterValue(mvevaluatedparameter& parameter, double step, int action, double value);
// Values that only rounding keeps from 0 become 0 (nothing without a grid).
void ZeroNegligibleValues(const mvgrid* grid, std::initializer_list<mvevaluatedparameter*> parameters);
// Makes change to object on the page window (clipped to the plot area when
// asked): the object erased (exclusive-or) and its dependants drawn, the
// change made, the object recalculated and drawn again, its dependants
// recalculated.
void ChangeOnPage(mvaxisobject& object, TWindow* window, bool clipToPlot,
                  const std::function<void()>& change);

class mvadjustableparameter {
public:
    static constexpr double DefaultStep = 0.1;
    // Makes the object's tool window over the texts (null when it cannot).
    using WindowMaker = mvparameteranimationdialog* (*)(mvaxisobject& object, mvequationstringpair* texts);

    // The value evaluates through constants (owned by the object).
    mvadjustableparameter(double initial, mvconstantlist& constants);
    mvadjustableparameter(const mvadjustableparameter&) = delete;
    mvadjustableparameter& operator=(const mvadjustableparameter&) = delete;

    // What the dialogs show: the text, or with textOfValue set and a text
    // that is a plain number, the value written by it.
    mvstring ShownText() const;
    // The typed text: the constants it names (sorted when they changed),
    // then the text parsed and evaluated. The parameter's result.
    int SetText(const mvstring& text);
    // The one-value dialog with the caption, message and value name
    // (string ids; 0 for no name, or name given): 1 after OK with the text
    // taken, 2 after cancel.
    int Edit(TWindow* parent, int captionId, int messageId, const mvstring& name);
    // Shows the tool window of object over page, made on first use (and
    // then handed to made), with the caption (0: the template's own) and
    // parameter name (string ids): 1, or 0 when it cannot be made or shown.
    int OpenWindow(mvaxisobject& object, TWindow* page, int captionId, int nameId,
                   const std::function<void(mvparameteranimationdialog&)>& made = {});
    // The window's texts: the first is the value, the second the step when
    // it evaluates.
    void ApplyTexts();
    // mvaxisobject::ANIMATE_... : add or subtract the step, set the value,
    // or take the window's texts.
    void Step(int action, double value);
    // The step as the object's window asks for it, drawn on the page
    // window (clipped to the plot area when asked): the object erased
    // (exclusive-or) and its dependants drawn, the step, the object
    // recalculated and drawn again, its dependants recalculated.
    void StepOnPage(mvaxisobject& object, TWindow* window, int action, double value, bool clipToPlot);

    // The constants the value's formula names, as a record stores them
    // after the parameter. Reading them parses the formula over them again;
    // from a record that did not keep them (stored false) they are taken
    // anew from the formula's letters, and the value read stays.
    void WriteConstants(opstream& os) const;
    int ReadConstants(ipstream& is, bool stored);

    // The window's record (word32 present, then the window).
    void WriteWindow(opstream& os) const { window.Write(os); }
    int ReadWindow(ipstream& is, mvaxisobject& object);

    mvevaluatedparameter parameter;
    double step = DefaultStep;
    // When set, how a stepped or set value and the step are written (an
    // angle with its unit); else a set value takes its "%lG" text.
    std::function<mvstring(double)> textOfValue;
    mvequationstringpair texts;
    mvanimationwindowslot<mvparameteranimationdialog> window;
    // The 2D page's window unless the object's page wants another.
    WindowMaker makeWindow;

private:
    // The constants of the text's letters (sorted when they changed), and
    // the parameter's evaluator bound to them.
    void TakeConstantsFrom(const mvstring& text);

    mvconstantlist& constants_;
};
