// mvpoissondistributionobject: the Poisson distribution Poi(λ) of the
// statistics page (type id 261), whose mean is the base's mean. It is
// typed (mode 0), follows a binomial as its approximation (mode 1, parent
// 0: λ = np) or is fitted to a grouped data set (mode 2, parent 1). It
// draws open bars at P(X = r) times the scale count, lists its table (or the
// table comparing it with a normal dependant), gives random values, and its
// "Adjust Mean" window steps the mean.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvdialog.h"
#include "ui/mvparameteranimationdialog.h"

class mvbinomialdistributionobject;
class mvgroupeddatasetobject;

class mvpoissondistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_POISSON;
    static constexpr int NameStringId = 15094;
    static constexpr double DefaultMean = 4.0;

    mvpoissondistributionobject();
    explicit mvpoissondistributionobject(StreamableInit);
    ~mvpoissondistributionobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // 2 at once for an approximation, which follows its binomial.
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
    double GetValue(int) override { return mean_; }
    double GetAltValue(int) override { return step; }
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // mvdistributionbaseobject
    // The mean becomes the data's mean: 1.
    int FitToData(double mean, double standardDeviation, double n) override;
    double GetRandomValue() override;
    double GetRangeMin() const override;

    // The mode, with the adjustable flag set for mode 0 only.
    void SetMode(int32_t newMode);
    int32_t GetMode() const { return mode_; }
    void SetMean(double mean) { mean_ = mean; }
    mvgroupeddatasetobject* GetFittedData() const { return fittedData_; }
    mvparameteranimationdialog* GetAnimationWindow() const { return animation_.Get(); }
    // The rows of the table: r = 0 .. this - 1.
    int TableRows() const;

    double step = 1.0;
    mvequationstringpair animationTexts;

    DECLARE_STREAMER(mvpoissondistributionobject, 2);

private:
    // The bars run on while r stays on the page.
    std::vector<bar> Bars() { return VisibleBars(0, INT32_MAX, true); }
    mvstring ComparisonTable(mvaxisobject* normal);
    mvparameteranimationdialog* MakeAnimationWindow();

    mvbinomialdistributionobject* binomial_ = nullptr;
    mvgroupeddatasetobject* fittedData_ = nullptr;
    int32_t mode_ = MODE_ENTERED;
    mvanimationwindowslot<mvparameteranimationdialog> animation_;
};

class mvequationeditcontrol;
class TCheckBox;

// "Edit Poisson" (template 5096): the mean as typed mathematics and "Fit to
// Data", which fits the distribution at once when it is checked.
class mvpoissondistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5096;
    static constexpr int MeanId = 7560;
    static constexpr int FitId = 7561;

    struct mvtransfer {
        mvequationstring mean;
        uint16_t fit = 0;
    };

    mvpoissondistributiondialog(mvpoissondistributionobject& distribution, TWindow* parent,
                                mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void FitClicked();

private:
    mvpoissondistributionobject& distribution_;
    mvequationeditcontrol* meanEdit_;
    TCheckBox* fit_;

    DECLARE_RESPONSE_TABLE(mvpoissondistributiondialog);
};
