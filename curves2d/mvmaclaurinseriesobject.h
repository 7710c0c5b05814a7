// mvmaclaurinseriesobject: the Maclaurin series of a curve y = f(x) on the
// 2D page (type 275), made by the page from one selected curve, its source
// (parent 0). It shows the partial sums S0 ... S(n-1) (n from 1 to 10)
// together, or only S(n-1), each an mvmaclaurintermobject it owns. n is
// set in its dialog and stepped by its "Adjust No. Terms" tool window,
// which belongs to it and is stored with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "curves2d/mvmaclaurintermobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvmaclaurinseriesobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_MACLAURIN_SERIES;
    static constexpr int NameStringId = 15108;
    static constexpr int ToolCaptionStringId = 16094;
    static constexpr int ToolParameterStringId = 16225;
    static constexpr int MinTerms = 1;
    static constexpr int MaxTerms = mvmaclaurintermobject::PowerCount;

    mvmaclaurinseriesobject();
    explicit mvmaclaurinseriesobject(StreamableInit);
    ~mvmaclaurinseriesobject() override;

    // mvobject
    mvstring GetName() const override;
    // The coefficients of the terms in use (of the new ones while the tool
    // steps n).
    void Recalculate() override;
    void SetSelected(int selected) override;
    // The dialog: n (held to 1..10) and "Show Progressive Terms"; its result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Joins the page; with a source, the ten terms are made.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // Every partial sum in use, or only the last.
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap*, double*, double*, int) override;
    // S(n-1) at x.
    int EvaluateY(double* out, double x) override;
    // The "Adjust No. Terms" window: 1 when shown.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // n from the window's value text (when 1..10), the step from its step text.
    void ApplyAnimationTexts() override;
    // A step of n (up, down, to a value or from the texts), the new terms
    // computed and drawn.
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int index) override;
    double GetAltValue(int index) override;
    int GetParameterFlags(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int) const override { return source_; }
    // The name, S(n-1)'s terms, then the base's details.
    mvstring GetDetailsText(int flags) override;
    const mvapplicationoptions& ApplyDefaults(const mvapplicationoptions& preferences, int flags) override;

    int GetTermCount() const { return n_; }
    // Keeps n within 1..10.
    void SetTermCount(int n);
    int GetStep() const { return step_; }
    bool ShowsProgressiveTerms() const { return showProgressive_; }
    void SetShowProgressiveTerms(bool show) { showProgressive_ = show; }
    // Term k (0..9), or null before the terms are made.
    mvmaclaurintermobject* GetTerm(int k) const;
    mvparameteranimationdialog* GetTool() const { return tool_.Get(); }

    DECLARE_STREAMER(mvmaclaurinseriesobject, 2);

private:
    void MakeTerms();
    mvparameteranimationdialog* MakeTool();
    // The terms a walk visits: those in use, or while animating the new ones.
    int FirstVisited() const { return animating_ ? std::min(firstNewTerm_, n_) : 0; }
    bool IsShown(int power) const { return showProgressive_ ? power < n_ : power == n_ - 1; }

    mvaxisobject* source_ = nullptr; // not owned
    mvanimationwindowslot<mvparameteranimationdialog> tool_;
    std::vector<std::unique_ptr<mvmaclaurintermobject>> terms_;
    int32_t n_ = 3;
    int32_t firstNewTerm_ = 3;
    int32_t step_ = 1;
    bool showProgressive_ = true;
    bool animating_ = false;
    mvequationstringpair texts_;
};
