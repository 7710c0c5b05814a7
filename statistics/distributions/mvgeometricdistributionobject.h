// mvgeometricdistributionobject: the geometric distribution Geo(p) of the
// statistics page (type id 262), the trial X = 1, 2, 3, ... of the first
// success, P(X = r) = p (1 - p)^(r - 1). Open bars at P(r) times the scale
// count, its probability table, random values, and the "Adjust p-success"
// window. Every way in keeps p within [0.005, 1], stored records included.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvdialog.h"
#include "ui/mvparameteranimationdialog.h"

class mvgeometricdistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_GEOMETRIC;
    static constexpr int NameStringId = 15095;
    static constexpr double SmallestP = 0.005;

    mvgeometricdistributionobject();
    explicit mvgeometricdistributionobject(StreamableInit);
    ~mvgeometricdistributionobject() override;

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
    double GetValue(int) override { return p; }
    double GetAltValue(int) override { return step; }
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // mvdistributionbaseobject
    double GetRandomValue() override;
    double GetRangeMin() const override;

    mvparameteranimationdialog* GetAnimationWindow() const { return animation_.Get(); }
    // p held within [0.005, 1]; NaN gives the smallest.
    static double ClampP(double value);

    double p = 0.5;
    double step = 0.1;
    mvequationstringpair animationTexts;

    DECLARE_STREAMER(mvgeometricdistributionobject, 2);

private:
    std::vector<bar> Bars();
    mvparameteranimationdialog* MakeAnimationWindow();

    mvanimationwindowslot<mvparameteranimationdialog> animation_;
};

class mvequationeditcontrol;

// "Edit Geometric" (template 5097): p as typed mathematics.
class mvgeometricdistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5097;
    static constexpr int PId = 7570;

    mvgeometricdistributiondialog(TWindow* parent, mvequationstring* transfer, TModule* module = nullptr);

    void SetupWindow() override;

private:
    mvequationeditcontrol* pEdit_;
};
