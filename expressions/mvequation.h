// mvequation: one equation typed on a 2D page. It keeps the typed text and
// the internal form that its branches parse, its type code, the page's f(x)
// and g(x) definitions, the names of its two variables, the constants its
// text uses, its start-up options and the list of branches (mvexpression
// subclasses) that plot it. The equation is drawn, hit-tested and evaluated
// by handing each request to its branches; the branch at the branch list's
// cursor is the current branch.
//
// Life: made empty (type code 99) by the page's equation list, given names,
// definitions and pen, edited (Edit: the dialog applies the transfer record,
// PrepareText with Classify, CreateStartupOptions; Edit then applies the
// options and BuildConstants), then BuildBranches and PrepareBranches.
// Branches are made through the branch factory (CreateBranch), whose class
// for each type code is registered by the curve families
// (mvbranchregistration).
//
// The operations are implemented by topic: the object and its branches
// (mvequation.cpp); text preparation and plus-or-minus splitting; the
// second-degree rearrangement and the isolation of one variable; the
// classifier; the start-up options; the constants and families of curves;
// the record.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "expressions/mvbranchlist.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvexpression.h"
#include "platform/win/windef.h"

class mvconstant;
class mvequationstartupoptions;
class mvparsingstring;
class TDC;
class TPoint;
class TWindow;

class mvequation : public mvaxisobject {
public:
    // Type codes: the form of the equation, which selects its branch class,
    // curve kind and start-up options.
    enum : int32_t {
        TYPE_INVALID = -1,        // an entry error
        TYPE_Y_OF_X = 0,          // y=f(x)
        TYPE_Y_INEQUALITY = 1,    // inequality in y
        TYPE_X_ONLY = 2,          // x= with more than one x and no y
        TYPE_Y_OF_X_KEPT = 3,     // y=f(x) carried over with its code
        TYPE_PIECEWISE = 4,       // y= pieces joined by the list separator
        TYPE_STRAIGHT_LINE = 7,   // y=mx+c
        TYPE_X_OF_Y = 10,         // x=f(y)
        TYPE_X_INEQUALITY = 11,   // inequality in x
        TYPE_IMPLICIT = 20,       // implicit relation in x and y
        TYPE_FIRST_ORDER_DE = 30, // y'=
        TYPE_SECOND_ORDER_DE = 31,
        TYPE_INTEGRAL = TYPE_INTEGRAL_EQUATION,     // integral function of another equation
        TYPE_POLAR = 40,                            // r=
        TYPE_THETA = 41,                            // t= or θ=
        TYPE_PARAMETRIC = 50,                       // x= and y= joined by the list separator
        TYPE_GRADIENT = TYPE_GRADIENT_EQUATION,     // gradient function of another equation
        TYPE_REFLECTION = TYPE_REFLECTION_EQUATION, // reflection of an equation in y=x
        TYPE_UNCLASSIFIED = 99,
    };
    // Trigonometric codes of the internal form.
    enum : int32_t {
        TRIG_NONE = 0,
        TRIG_DIRECT = 1,  // SIN, COS, TAN, SEC, COSEC or COT
        TRIG_INVERSE = 2, // ARCSIN ... ARCCOT
        TRIG_UNSET = 99,
    };
    // Flag bit of the drawn-object part: the description is hidden.
    static constexpr uint32_t FLAG_HIDE_DESCRIPTION = 0x10;
    // GetDetailsText flags.
    enum : int {
        DETAILS_WITHOUT_NAME = 0x2,
        DETAILS_MATHML = 0x10,
    };
    // Labels of the two branches of a "±" text.
    static constexpr int PositiveBranchStringId = 16379;
    static constexpr int NegativeBranchStringId = 16380;
    // The equation dialog's template.
    static constexpr int DialogResourceId = 5003;
    static constexpr int TransferNameLength = 255;
    static constexpr int TransferTypeCodeLength = 3;

    // Runs the equation dialog over the equation's transfer record (with
    // the equation's variable names and definitions) and returns its result:
    // 1 on OK, after the dialog applied the record; any other value cancels.
    using DialogRunner = int (*)(mvequation& equation, TWindow* parent, const mvstring& caption);

    mvequation();
    explicit mvequation(int32_t code);
    // For reading: empty lists and texts (variable names included), no
    // options; the record gives the rest.
    explicit mvequation(StreamableInit);
    // Deletes the options; branches that other lists still hold stop
    // pointing at the equation.
    ~mvequation() override;
    mvequation(const mvequation&) = delete;
    mvequation& operator=(const mvequation&) = delete;

    // mvobject
    mvstring GetName() const override { return name_; }
    // The typed text; empty while FLAG_HIDE_DESCRIPTION is set.
    mvstring GetDescription() const override;
    void SetSelected(int selected) override;
    // The equation dialog: IDOK (the equation is then rebuilt), or IDCANCEL
    // on cancel or when no dialog can run.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return typeCode_; }
    // The curve kind of the type code (RefreshCurveKind stores it).
    int GetCurveKind() const override;
    int GetStraightLine(double* m, double* c) override;
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void SetPlotState(int state) override;
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // Draws the visible branches clipped to the plot area and sums up their
    // plot states: 0 all complete, 4 one plotting, 5 one paused.
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // The first branch hit becomes the current branch.
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override;
    // Rebuilds the branches and families of curves when the constant called
    // constantName changed.
    void OnConstantChanged(TDC* dc, const mvstring& constantName, int flag) override;
    void GetConstants(mvconstantlist& list) override;
    int EvaluateY(double* out, double x) override;
    int EvaluateXAt(double* out, double value) override;
    int EvaluateYAt(double* out, double t) override;
    int EvaluateRadiusAt(double* out, double theta) override;
    int EvaluateGradient(double* out, double x) override;
    void DetachFromParents(int first, int last) override;
    mvstring GetDetailsText(int flags) override;
    void CollectDependents(mvdoublelist& list) override;
    bool HasDependants() const override;
    void RemoveDependents(mvdoublelist* first, mvdoublelist* second, mvdoublelist* third,
                          mvdoublelist* fourth, mvdoublelist* fifth, mvdoublelist* sixth,
                          mvdoublelist* seventh) override;
    const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags) override;

    // New operations, in slot order.
    // Start-up options: made for the type code (1 when the equation has
    // some), applied to the branches, fitted to the window, edited.
    virtual int CreateStartupOptions();
    virtual void ApplyStartupOptions();
    virtual void FitStartupRangeToWindow();
    virtual int EditStartupOptions(TWindow* parent, mvstring& caption);
    // Builds the branches from the internal form: 1 success, 0 when a branch
    // could not be made.
    virtual int BuildBranches();
    // The branch factory: one branch of the type code's class with the text,
    // inserted after the branch at index; null when it cannot be made.
    virtual mvexpression* CreateBranch(int index, const mvstring& branchText, const mvstring& branchLabel);
    // Rebuilds and prepares the branches of piecewise and differential
    // equations after their definitions or start points changed.
    virtual void RebuildDependentBranches();
    // Prepares every branch's evaluator: the last branch's result, 0 without
    // branches.
    virtual int PrepareBranches();
    virtual int SetConstantValue(const mvstring& constantName, double newValue);
    // Rebuilds the internal form and the trigonometric code from the typed
    // text; with flag set, then classifies (Classify's result), else 1.
    virtual int PrepareText(int flag);
    // Sets the type code from the internal form: 1, or a negative
    // equation-entry error code.
    virtual int Classify();
    // Finds the constants of the internal form: 0 none, 1 only known ones,
    // 2 when one was added.
    virtual int BuildConstants();
    virtual int EvaluateXY(double* out, double x, double y);

    // Branches.
    // The branch at index (-1: the current branch); null when there is none.
    mvexpression* GetBranch(int index) const;
    int GetBranchCount() const;
    // Rebuilds the branch at index from text (or, with remove, drops it);
    // the new branch, or with remove the branch before, takes over the old
    // one's flags, children and dependants. False when no branch took over.
    bool ReplaceBranch(int index, const mvstring& branchText, const mvstring& branchLabel, bool remove);
    // Removes the branches from index on, from the last, each handing its
    // children and dependants to the branch before it.
    void RemoveBranchesFrom(int index);
    void DeleteAllBranches();
    // Of the branches whose value at x lies inside the window, the nearest
    // strictly above y0 (direction 0) or below it (direction 1).
    mvexpression* FindAdjacentBranch(double y0, double x, int direction);
    // Selects the branches in list and unselects the others.
    void SelectBranches(TDC* dc, const mvdoublelist& list);

    // Names, definitions, constants, dialog.
    void SetVariableNames(const mvstring& newXName, const mvstring& newYName);
    void GetFunctionDefinitions(mvequationstring& f, mvequationstring& g) const;
    void AppendConstant(mvconstant* constant);
    // Copies the transfer record that the dialog filled into the equation.
    void ApplyDialogTransfer();
    // The typed text as MathML; empty when it cannot be converted.
    mvstring GetMathML() const;
    // Any typed equation or expression as MathML; empty when it cannot be
    // converted.
    static mvstring MathMLOf(const mvstring& typedText);
    // Copies texts, codes, constants and options (not the branches).
    void CopyFrom(const mvequation& other);
    // Stores the curve kind of the type code in the drawn-object part.
    int RefreshCurveKind();
    // The dialog that Edit runs; returns the one it replaces.
    static DialogRunner SetDialogRunner(DialogRunner runner);

    // Text preparation.
    // Splits the internal form at its one "±" into the texts of the positive
    // and negative branches (both come in holding a copy of the internal
    // form): 1, or 0 with both unchanged when there is not exactly one.
    int SplitPlusMinus(mvstring& positive, mvstring& negative) const;
    void SubstituteFunctionDefinitions();
    void BracketFunctionCalls();
    void SubstituteFunctionCall(const mvstring& callPrefix, const mvstring& definition);

    // Rearrangement into solved form.
    int RearrangeSecondDegree();
    void ExtractProductTerm(mvparsingstring& cursor, mvstring& coefficient, WCHAR stop);
    int RearrangeForChosenVariable();
    int IsolateVariable(const mvstring& variable);
    int UnwrapPowerOfVariable(const mvstring& marker, WCHAR sign);

    // Start points of differential equations from a point object: the result
    // of the last prepared branch, 0 when not applicable, -100 when a
    // rebuilt branch is missing.
    int SetStartPointFromObject(mvaxisobject* point);

    // mvobject: tracked for objects of exactly this class.
    uint64_t GetRecordStamp() const override;
    // The newest of the record stamps of the equation and its branches
    // (their draw options, dependants and plot states), 0 when one of them
    // is untracked.
    uint64_t GetStampWithBranches() const;

    // The record's fields; a change renews the record stamp. The lists
    // renew their own stamps.
    void SetName(const mvstring& name) { recordStamp_.Set(name_, name); }
    const mvstring& GetText() const { return text_; }
    void SetText(const mvstring& text) { recordStamp_.Set(text_, text); }
    const mvstring& GetInternalForm() const { return internalForm_; }
    void SetInternalForm(const mvstring& form) { recordStamp_.Set(internalForm_, form); }
    const mvequationstring& GetFDefinition() const { return fDefinition_; }
    const mvequationstring& GetGDefinition() const { return gDefinition_; }
    // Both texts of a definition are stored: set whole, always a change.
    void SetFDefinition(const mvequationstring& definition);
    void SetGDefinition(const mvequationstring& definition);
    const mvstring& GetXName() const { return xName_; }
    void SetXName(const mvstring& xName) { recordStamp_.Set(xName_, xName); }
    const mvstring& GetYName() const { return yName_; }
    void SetYName(const mvstring& yName) { recordStamp_.Set(yName_, yName); }
    int32_t GetTypeCode() const { return typeCode_; }
    void SetTypeCode(int32_t code) { recordStamp_.Set(typeCode_, code); }
    int32_t GetTrigCode() const { return trigCode_; }
    void SetTrigCode(int32_t code) { recordStamp_.Set(trigCode_, code); }
    mvequationstartupoptions* GetStartupOptions() const { return startupOptions_; }
    // The options become the equation's own; the caller deleted the old ones.
    void SetStartupOptions(mvequationstartupoptions* options) {
        startupOptions_ = options;
        recordStamp_.Renew();
    }
    const mvdoublelist& GetBranches() const { return branches_; }
    mvconstantlist& GetConstantList() { return constants_; }
    const mvconstantlist& GetConstantList() const { return constants_; }

    int32_t branchFlag = 1;
    // The transfer record of the equation dialog. The dialog lays out its
    // slots from an aligned start, so the record starts aligned as well.
    alignas(mvequationstring) WCHAR transferName[TransferNameLength] = {};
    mvequationstring transferText;
    WCHAR transferTypeCode[TransferTypeCodeLength] = {};

    DECLARE_STREAMER(mvequation, 3);

protected:
    // What the differential start-up options say about the branches.
    struct DifferentialLayout {
        int startPointCount = 0;
        bool slopeField = false; // first-order options: the slope field is the branch at index 0
        int startPointMode = 0;  // 0 manual (placed by clicks), 1 a point object, 2 a point set
    };

    // Calls visit(branch) on every branch, in order; the cursor is put back
    // afterwards. The branches are taken before the first visit, so a visit
    // may change the list.
    template <class Visit> void ForEachBranch(Visit visit) const;
    // Start points placed by a left-button press on the page (placement
    // mode 19): the status bits of HandleMouse, 0 when the press places none.
    int PlaceStartPointsByClick(TDC* dc, UINT message, const TPoint& point);
    // False when the options are not differential ones.
    bool GetDifferentialLayout(DifferentialLayout& layout) const;
    // Takes a branch out of the list; a branch that another list still holds
    // forgets the equation and its constants.
    void ReleaseBranch(mvexpression& branch);
    // Puts a new branch into the list after the branch at index (at the
    // end when there is none): the branch, or null (deleted) when the list
    // cannot take it.
    mvexpression* InsertBranch(int index, mvexpression* branch);
    // The internal form for an edit made at once (the stamp is renewed now).
    mvstring& EditInternalForm() {
        recordStamp_.Renew();
        return internalForm_;
    }

private:
    int BuildDifferentialBranches(const DifferentialLayout& layout);
    int BuildPlainBranches();
    void HandOver(mvexpression& old, mvexpression& heir);
    void Orphan(mvexpression& old);

    mvconstantlist constants_;
    mvdoublelist branches_;                              // mvexpression subclasses, in branch-index order
    mvequationstartupoptions* startupOptions_ = nullptr; // owned; null for types without options
    mvstring name_;
    mvstring text_;         // as typed
    mvstring internalForm_; // what the branches parse
    mvequationstring fDefinition_;
    mvequationstring gDefinition_;
    mvstring xName_;
    mvstring yName_;
    int32_t typeCode_ = TYPE_UNCLASSIFIED;
    int32_t trigCode_ = TRIG_UNSET;
};

template <class Visit> void mvequation::ForEachBranch(Visit visit) const {
    mvbranchlist::ForEach<mvexpression>(branches_, visit);
}
