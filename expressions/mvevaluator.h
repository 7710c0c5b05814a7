// mvevaluator: parses one formula in the internal form of equation strings
// (SIN(x), 2*x, (EXP(1)), π, ABS(...), FAC(...)) in a single left-to-right
// pass into a tree of nodes, and evaluates it for any value of its main
// variable. The formula may name the main variable, secondary terms, the
// constants of a bound list, π and ∞. After each parse the tree is compiled
// into a flat program (mvevaluatorprogram), which Evaluate runs without
// allocating; the tree stays the model and the program follows it.
//
// Calling order: set the main variable name, add secondary terms, bind the
// constant list and the angle mode, parse, then evaluate any number of times.
// Values of constants and secondary terms are read at every evaluation;
// adding terms, rebinding the list or renaming the main variable takes
// effect at the next parse.
#pragma once

#include <memory>
#include <vector>

#include "core/mvobject.h"
#include "core/mvparsingstring.h"
#include "core/mvstring.h"
#include "expressions/mvevaluatorprogram.h"
#include "expressions/mvexpressionresults.h"

class mvdoublelist;
class mvevaluatorconstant;
class mvevaluatortreenode;
class mvsecondaryterm;

class mvevaluator : public mvobject {
public:
    // Brackets nested deeper than this, or a tree deeper than this, make
    // Parse fail with OutOfMemory: the tree's walks are recursive.
    static constexpr int MaximumDepth = 1000;

    mvevaluator();
    ~mvevaluator() override;
    mvevaluator(const mvevaluator&) = delete;
    mvevaluator& operator=(const mvevaluator&) = delete;

    // The list in which Parse looks up constant names (not owned); of its
    // objects only those that are mvevaluatorconstant count.
    void SetConstantList(mvdoublelist* list) { constants_ = list; }
    // 0 degrees, any other value radians. With propagate the parsed tree takes
    // the mode at once; without it only later parses use it.
    void SetAngleMode(int mode, bool propagate);
    int GetAngleMode() const { return angleMode_; }
    const mvstring& GetMainVariableName() const { return mainVariableName_; }
    void SetMainVariableName(const mvstring& name) { mainVariableName_ = name; }

    // Replaces the tree by the parse of text: ParseOk, ParseUnknownCharacter,
    // ParseUnknownName, ParseUnbalancedBracket, or OutOfMemory for a formula
    // nested deeper than MaximumDepth (mvexpressionresults). After a failure
    // the part parsed so far stays and can be evaluated.
    int Parse(const mvstring& text);
    // Writes 0 to *out, then evaluates for the main variable x: EvaluateOk
    // with the value, or the code of the first failure
    // (EvaluateMissingOperand when nothing is parsed).
    int Evaluate(double* out, double x) {
        if (root_ == nullptr) {
            *out = 0.0;
            return mvexpressionresults::EvaluateMissingOperand;
        }
        return program_.Run(x, out); // which writes *out in every case
    }
    // Evaluate at each of count points: values[i] and codes[i] as
    // Evaluate(&values[i], xs[i]) gives them. The points go through the
    // program together, a block at a time, so that a caller that knows the
    // points it will ask for pays far less for each than for a call apiece.
    void EvaluateMany(const double* xs, int count, double* values, int* codes);
    // Gives π nodes called name the value: 1, or EvaluateMissingOperand
    // without a tree.
    int SetConstantValue(const mvstring& name, double value);

    // A further variable for later parses: 1, or OutOfMemory.
    int AddSecondaryTerm(const mvstring& name, double value);
    // Sets the first term of that name: 1 when found, else 0.
    int SetSecondaryTermValue(const mvstring& name, double value);
    mvsecondaryterm* FindSecondaryTerm(const mvstring& name) const;
    // The first constant of the bound list called name; null when there is
    // none or no list is bound. The walk leaves the list's cursor one object
    // past the match, or at the end.
    const mvevaluatorconstant* FindConstant(const mvstring& name) const;

    // With the cursor just after "(": the text up to the matching ")", the
    // cursor after it. Without a partner the result is empty and the cursor
    // at the end.
    static mvstring ExtractBracketContent(mvparsingstring& text);

    // The parsed tree (null when nothing is parsed), for inspection.
    const mvevaluatortreenode* GetRoot() const { return root_; }

private:
    class parsepass;

    void DeleteTree();
    void Compile();

    mvevaluatortreenode* root_ = nullptr;
    mvstring mainVariableName_;
    int angleMode_ = 0;
    mvdoublelist* constants_ = nullptr;
    std::vector<std::unique_ptr<mvsecondaryterm>> secondaryTerms_;
    mvevaluatorprogram program_;
};

// The value of a number typed in a dialog field (any typed mathematics
// without variables): converted to the internal form, parsed and evaluated.
// False, with value unchanged, when it does not parse or evaluate cleanly.
bool EvaluateTypedNumber(const mvstring& typed, double& value);
