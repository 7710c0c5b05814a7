// mvbinomialdistributionobject: the binomial distribution B(n, p) of the
// statistics page (type id 260): one vertical line per r = 0..n at
// P(X = r) times the scale count, its probability table (or, with a normal
// or Poisson dependant, the table comparing them), fitting to a grouped
// data set ("Fit to Data", mode 2, parent 0), random numbers of successes,
// and the "Adjust Parameter" window stepping n or p.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvdialog.h"
#include "ui/mvdistributionanimationdialog.h"

class mvgroupeddatasetobject;

class mvbinomialdistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_BINOMIAL;
    static constexpr int NameStringId = 15093;

    mvbinomialdistributionobject();
    explicit mvbinomialdistributionobject(StreamableInit);
    ~mvbinomialdistributionobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    // n when n is animated, else p.
    double GetValue(int index) override;
    double GetAltValue(int) override { return step; }
    int GetParameterFlags(int index) override;
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // mvdistributionbaseobject
    // p = 1 - s²/m and n = trunc(m/p + 0.5); 0 (refused) for p outside
    // [0, 1] or a negative n.
    int FitToData(double mean, double standardDeviation, double n) override;
    // The successes among n trials.
    double GetRandomValue() override;
    void SetAnimatedParameter(const mvstring& name) override { animatedParameter = name; }
    double GetRangeMin() const override { return 0.0; }
    double GetRangeMax() const override { return n; }

    // The "Fit to Data" check box: mode 2 and the fit, or mode 0.
    void SetFitted(bool fitted);
    mvgroupeddatasetobject* GetFittedData() const { return fittedData_; }
    mvdistributionanimationdialog* GetAnimationWindow() const { return animation_.Get(); }

    int32_t n = 10;
    double p = 0.5;
    double step = 1.0;
    mvstring animatedParameter = mvstring(u"n");
    int32_t mode = MODE_ENTERED;
    mvdistributionanimationtransfer animationTransfer;

    DECLARE_STREAMER(mvbinomialdistributionobject, 3);

private:
    bool AnimatesN() const { return animatedParameter == mvstring(u"n"); }
    mvstring ComparisonTable(mvaxisobject* normal, mvaxisobject* poisson);
    mvdistributionanimationdialog* MakeAnimationWindow();

    mvgroupeddatasetobject* fittedData_ = nullptr;
    mvanimationwindowslot<mvdistributionanimationdialog> animation_;
};

class mvequationeditcontrol;
class TCheckBox;

// "Edit Binomial" (template 5095): n and p as typed mathematics and "Fit to
// Data", which fits the distribution at once when it is checked.
class mvbinomialdistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5095;
    static constexpr int NId = 7555;
    static constexpr int PId = 7556;
    static constexpr int FitId = 7557;

    struct mvtransfer {
        mvequationstringpair texts; // n, p
        uint16_t fit = 0;
    };

    mvbinomialdistributiondialog(mvbinomialdistributionobject& distribution, TWindow* parent,
                                 mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void FitClicked();

private:
    void EnableEdits();

    mvbinomialdistributionobject& distribution_;
    mvequationeditcontrol* nEdit_;
    mvequationeditcontrol* pEdit_;
    TCheckBox* fit_;

    DECLARE_RESPONSE_TABLE(mvbinomialdistributiondialog);
};
