// mvnormaldistributionobject: the normal distribution N(μ, σ²) of the
// statistics page (type id 264), whose mean is the base's and whose
// variance is its own. It is typed (mode 0), approximates a binomial or
// Poisson parent (mode 1, parent 0) or is fitted to a grouped data set
// (mode 2, parent 1). Its density, times the scale count, is drawn as the
// base's sampled curve; its "Adjust Parameter" window steps μ or σ.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvdialog.h"
#include "ui/mvdistributionanimationdialog.h"

class mvgroupeddatasetobject;

class mvnormaldistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_NORMAL;
    static constexpr int NameStringId = 15097;

    mvnormaldistributionobject();
    explicit mvnormaldistributionobject(StreamableInit);
    ~mvnormaldistributionobject() override;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // 2 at once for an approximation, which follows its parent.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // The density; undefined for a variance of 0 or below.
    int EvaluateY(double* out, double x) override;
    int EditAnimation(TWindow* window, mvstring& caption) override;
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return AnimatesMean() ? mean_ : standardDeviation_; }
    double GetAltValue(int) override { return step; }
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    // "N(μ, σ²)", with the fit suffix when fitted.
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double, double, double) override { return {}; }

    // mvdistributionbaseobject
    // Mean and variance become the data's: 1.
    int FitToData(double mean, double standardDeviation, double n) override;
    // Rejection sampling of z on [-4, 4): never beyond 4σ of the mean.
    double GetRandomValue() override;
    void SetAnimatedParameter(const mvstring& name) override { animatedParameter = name; }

    // The mode, with the adjustable flag set for mode 0 only.
    void SetMode(int32_t newMode);
    int32_t GetMode() const { return mode_; }
    void SetMean(double mean) { mean_ = mean; }
    mvgroupeddatasetobject* GetFittedData() const { return fittedData_; }
    mvdistributionanimationdialog* GetAnimationWindow() const { return animation_.Get(); }

    double variance = 1.0;
    double step = 1.0;
    mvstring animatedParameter = mvstring(Mu);
    mvdistributionanimationtransfer animationTransfer;

    DECLARE_STREAMER(mvnormaldistributionobject, 2);

protected:
    int CurveValue(double* out, double x) override { return GetScaledProbability(out, x); }

private:
    static constexpr const char16_t* Mu = u"\u03BC";
    static constexpr const char16_t* Sigma = u"\u03C3";

    bool AnimatesMean() const { return animatedParameter == mvstring(Mu); }
    // σ becomes the value, and the variance its square, when it is not negative.
    void SetStandardDeviation(double value);
    mvdistributionanimationdialog* MakeAnimationWindow();

    mvdistributionbaseobject* approximated_ = nullptr;
    mvgroupeddatasetobject* fittedData_ = nullptr;
    int32_t mode_ = MODE_ENTERED;
    mvanimationwindowslot<mvdistributionanimationdialog> animation_;
};

class mvequationeditcontrol;
class TCheckBox;
class TRadioButton;

// "Edit Normal" (template 5098): μ, and σ or σ² as chosen by the radio
// buttons, as typed mathematics; "Fit to Data" fits the distribution at
// once when it is checked.
class mvnormaldistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5098;
    // The group and the σ and σ² labels: their right-to-left texts need the
    // common font.
    static constexpr int ParametersGroupId = 7580;
    static constexpr int DeviationLabelId = 7581;
    static constexpr int VarianceLabelId = 7582;
    static constexpr int MeanId = 7583;
    static constexpr int DeviationId = 7584;
    static constexpr int VarianceId = 7585;
    static constexpr int ByDeviationId = 7586;
    static constexpr int ByVarianceId = 7587;
    static constexpr int FitId = 7588;

    struct mvtransfer {
        mvequationstring mean;
        mvequationstring deviation;
        mvequationstring variance;
        uint16_t byDeviation = 1;
        uint16_t byVariance = 0;
        uint16_t fit = 0;
    };

    mvnormaldistributiondialog(mvnormaldistributionobject& distribution, TWindow* parent,
                               mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void UpdateControls();
    void FitToDataClicked();

private:
    mvnormaldistributionobject& distribution_;
    mvequationeditcontrol* meanEdit_;
    mvequationeditcontrol* deviationEdit_;
    mvequationeditcontrol* varianceEdit_;
    TRadioButton* byDeviation_;
    TRadioButton* byVariance_;
    TCheckBox* fit_;

    DECLARE_RESPONSE_TABLE(mvnormaldistributiondialog);
};
