// mvexpression: one plotted branch of an equation (mvequation), and the base
// of every 2D curve family. The equation makes its branches through its
// branch factory (one per text: "±" gives two) and owns them; each branch
// keeps its piece of formula with the evaluator that parses it, copies of
// the equation's name, description and codes, and the computed points of
// its plot. Subclasses plot and evaluate (Plot, EvaluateY, PrepareEvaluator);
// this base answers the geometric queries through EvaluateY: straight-line
// test, extent, inverse, gradient, details text, and draws point markers.
//
// Branches point back to their equation and use its constant list without
// owning either; the equation clears the pointer before it goes.
#pragma once

#include <cstdint>
#include <memory>

#include "core/mvaxisobject.h"
#include "core/mvfunctionnametable.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "expressions/mvevaluator.h"

class mvconstantlist;
class mvequation;
class mvgrid;
class TDC;
class TPoint;

class mvexpression : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_EXPRESSION;
    // Straight-line test: a slope beyond this counts as vertical.
    static constexpr double VerticalSlope = 1e100;
    // Straight-line test: the largest change of slope or intercept between
    // samples that still counts as the same line.
    static constexpr double LineTolerance = 1e-9;
    // GetDetailsText flags (with those of mvaxisobject::GetDetailsText).
    enum : int {
        DETAILS_CONSTANTS = 0x1, // the f and g definitions and the constants
        DETAILS_WITHOUT_NAME = 0x2,
        DETAILS_MATHML = 0x10,
    };

    mvexpression();
    mvexpression(mvequation* owner, const mvstring& branchText);
    // For reading: every text empty, the other members as the default
    // constructor gives them.
    explicit mvexpression(StreamableInit);
    ~mvexpression() override;
    mvexpression(const mvexpression&) = delete;
    mvexpression& operator=(const mvexpression&) = delete;

    // mvobject
    mvstring GetName() const override { return name_; }
    mvstring GetDescription() const override { return description_; }

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // Sets or clears FLAG_STRAIGHT_LINE: true when five samples over the
    // page's range lie on one line y = m x + c (x = m y + c for x=f(y)).
    int GetStraightLine(double* m, double* c) override;
    int GetCircle(mvpoint* centre, double* radius) override;
    // The range of the branch's values over the page's independent axis.
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    void GetConstants(mvconstantlist& list) override;
    // The inverse of a straight branch: the independent variable at which it
    // takes value.
    int EvaluateXAt(double* out, double value) override;
    int EvaluateGradient(double* out, double u) override;
    mvstring GetDetailsText(int flags) override;

    // New operations, in slot order.
    // With both pointers given: joins the grid and takes the equation's
    // constants, trigonometric code and curve kind.
    virtual void AttachToEquation(mvgrid* grid, mvconstantlist* list, int32_t code, int32_t kind);
    // Takes the equation's start-up options (the curve families do).
    virtual void CopyStartupOptions() {}
    // Fills points (the curve families do): 1 or more on success.
    virtual int Plot() { return 1; }
    virtual int EvaluateXY(double* out, double x, double y);
    // EvaluateY at each of count points: values[i] and codes[i] as
    // EvaluateY(&values[i], xs[i]) gives them. A branch whose evaluator can
    // take the points together (mvevaluator::EvaluateMany) overrides it.
    virtual void EvaluateYMany(const double* xs, int count, double* values, int* codes);
    // Binds the evaluator to the constants and the grid's angle unit: 1, or
    // 0 without a grid or constant list. Subclasses then set the main
    // variable and secondary terms and parse their formula.
    virtual int PrepareEvaluator();
    virtual int SetConstantValue(const mvstring& constantName, double newValue);
    virtual void SetVariableNames(const mvstring& newXName, const mvstring& newYName);
    virtual mvconstantlist* GetConstantList() { return constants; }
    // The parameter range of a curve over a parameter (θ of polar curves, t
    // of parametric ones); 0 for the others.
    virtual double GetParameterStart() const { return 0.0; }
    virtual double GetParameterFinish() const { return 0.0; }
    virtual double GetParameterStep() const { return 0.0; }

    // The record's fields; a change renews the record stamp.
    const mvstring& GetText() const { return text_; }
    void SetText(const mvstring& text) { recordStamp_.Set(text_, text); }
    void SetName(const mvstring& name) { recordStamp_.Set(name_, name); }
    void SetDescription(const mvstring& description) { recordStamp_.Set(description_, description); }
    const mvstring& GetLabel() const { return label_; }
    void SetLabel(const mvstring& label) { recordStamp_.Set(label_, label); }
    double GetXPosition() const { return xPosition_; }
    void SetXPosition(double position) { recordStamp_.Set(xPosition_, position); }
    int32_t GetTrigCode() const { return trigCode_; }
    void SetTrigCode(int32_t code) { recordStamp_.Set(trigCode_, code); }
    int32_t GetChunkSize() const { return chunkSize_; }
    void SetChunkSize(int32_t size) { recordStamp_.Set(chunkSize_, size); }
    const mvstring& GetXName() const { return xName_; }
    const mvstring& GetYName() const { return yName_; }
    int32_t GetBranchIndex() const { return branchIndex_; }
    void SetBranchIndex(int32_t index) { recordStamp_.Set(branchIndex_, index); }
    // The sum of (y - f(x))² over the points of the list where the branch
    // has a value.
    double SumSquaredResiduals(const mvdoublelist& pointList);
    // Adjusts the branch's constants so that it passes as close as possible
    // to the points of the list; returns 1.
    int FitConstantsToPoints(const mvdoublelist& pointList);
    // A filled square five device pixels wide at the point (logical units,
    // snapped to the device grid in place): black, or light red when
    // highlighted; exclusive-or (R2_NOTXORPEN) in plotting mode 1.
    void DrawPointMarker(TDC& dc, TPoint& point, bool highlighted);
    // The same square in any colour, by exclusive-or when asked.
    static void DrawSquareMarker(TDC& dc, TPoint& point, COLORREF colour, bool exclusive);
    // Shows a plotting message on the application's message bar.
    void ShowStatusText(const mvstring& message, bool updateNow);

    mvequation* equation = nullptr;
    mvevaluator evaluator;
    mvconstantlist* constants = nullptr;
    int32_t branchFlag = 1;
    std::unique_ptr<mvvalidatedmathscreenvalues[]> points; // null: plot again
    int32_t pointCount = 0;
    int32_t positionIndex = 0;
    mvfunctionnametable functionNames;

    DECLARE_STREAMER(mvexpression, 2);

private:
    mvstring text_;        // the formula as the equation built it ("y=COS(x)")
    mvstring name_;        // the equation's name
    mvstring description_; // the equation's typed text
    mvstring label_;       // "Positive Branch", "a=2" ...
    double xPosition_ = 0.0;
    int32_t trigCode_ = 99;
    int32_t chunkSize_ = 10; // points drawn per step of progressive plotting
    mvstring xName_;
    mvstring yName_;
    int32_t branchIndex_ = 0;

    int MeasureStraightLine(double* m, double* c);
    // The independent variable's range on the page for the curve kind
    // (x for y=f(x), y for x=f(y)); false for other kinds or without a grid.
    bool GetIndependentRange(double& from, double& to) const;
};
