// mvgradientequation: the gradient function of an equation on the same 2D
// page, its source (type code 62). It has no formula of its own: its
// branches are gradient curves, one for each branch of the source (of the
// class of the source's family: y=f(x), x=f(y), polar or parametric), each
// differentiating its source branch numerically. The gradient function of
// a gradient function gives the next derivative. Its start-up options are
// the gradient options of the source's family, its constants the source's,
// and its text the generated title "1st Gradient of y=x²", "2nd Gradient
// of y=x²", ... It is made by the page's "gradient function" command with
// the source as its single parent and follows it.
#pragma once

#include <cstdint>

#include "expressions/mvequation.h"

class mvgradientequation : public mvequation {
public:
    static constexpr int32_t TypeCode = TYPE_GRADIENT;
    static constexpr int DialogResourceId = 5017;
    // Gradient functions are dashed (GDI+ line style 3).
    static constexpr int32_t GradientLineStyle = 3;

    mvgradientequation();
    explicit mvgradientequation(mvequation* source);
    explicit mvgradientequation(StreamableInit);
    ~mvgradientequation() override;

    // mvobject: the "Edit Gradient Function" dialog; on OK the name is
    // taken, the title made again and the branches rebuilt: 1; the
    // dialog's other result otherwise.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Joins the page; makes the options when there are none or the
    // source's family changed.
    void SetAxis(mvgrid* grid) override;
    int GetCurveKind() const override { return curveKind_; }
    // Nothing: the source reacts and rebuilds its dependants.
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    // An equation given as parent becomes the source.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // The title is made again unless the equation is frozen.
    const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags) override;

    // mvequation, in slot order
    // Options of the source's family (range and step from the source's):
    // 1 when the equation has options afterwards, else 0.
    int CreateStartupOptions() override;
    void FitStartupRangeToWindow() override;
    // One branch per source branch, labelled like it: the last result of
    // ReplaceBranch (1 when there is nothing to do).
    int BuildBranches() override;
    mvexpression* CreateBranch(int index, const mvstring& branchText, const mvstring& branchLabel) override;
    void RebuildDependentBranches() override;
    // Takes the source's second code: 1 (nothing is classified).
    int PrepareText(int flag) override;
    int BuildConstants() override;

    // The generated title; nothing without a source.
    void UpdateTitle();
    // 1 for the gradient of an equation, 2 for that of a gradient function...
    int GetOrder() const;
    mvequation* GetSource() const { return source_; }

    DECLARE_STREAMER(mvgradientequation, 1);

private:
    // The options' range for a cartesian source: the source's within the
    // page's (along x, or along y for an x=f(y) source), its step.
    void FitCartesianRange();
    // Lets go of a branch that is being replaced or dropped: its source
    // branch holds it no longer.
    void DetachBranch(mvexpression& branch);

    mvequation* source_ = nullptr; // not owned
    int32_t sourceCurveKind_ = CURVE_Y_OF_X;
};
