// mvuserdefineddistributionobject: a discrete distribution on r = 0, 1,
// 2, ... whose probabilities the user types as a list (type id 263); a final
// value 1 - Σ makes them add up to 1. The array follows the text: it is
// built when the object is attached to a page, after the dialog's OK and
// after a read. Drawn as unscaled open bars, with its probability table and
// random values.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvdialog.h"

class mvuserdefineddistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_USER_DEFINED_DISTRIBUTION;
    static constexpr int NameStringId = 15096;
    // Results of building the array.
    enum : int {
        BUILT = 1,
        OUTSIDE_ZERO_TO_ONE = -230, // an entry below 0 or above 1
        SUM_ABOVE_ONE = -231,       // the entries add up to more than 1
        NO_MEMORY = -100,
    };
    // Sums of decimal fractions land this far above 1 and still pass.
    static constexpr double SumTolerance = 1e-9;

    mvuserdefineddistributionobject();
    explicit mvuserdefineddistributionobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    // Attaches to the page and builds the array from the text.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // P(X = trunc x) within the array.
    int EvaluateY(double* out, double x) override;
    mvstring GetDetailsText(int flags) override;
    mvstring GetTableOfValues(double start, double end, double step) override;

    // mvdistributionbaseobject
    double GetRandomValue() override;

    // The probabilities of a typed list (list-separated expressions), the
    // final value added: BUILT or an error code, with probabilities empty.
    // An entry that does not parse, or is empty, counts as 0.
    static int BuildProbabilities(const mvequationstring& text, std::vector<double>& probabilities);
    // Builds the array from the object's text; a text that fails leaves none.
    int BuildArray();
    const std::vector<double>& GetProbabilities() const { return probabilities_; }

    mvequationstring probabilitiesText;

    DECLARE_STREAMER(mvuserdefineddistributionobject, 1);

private:
    int ValueCount() const { return static_cast<int>(probabilities_.size()); }

    std::vector<double> probabilities_;
};

class mvequationeditcontrol;

// "Edit User Defined Distribution" (template 5087): the list of
// probabilities; OK closes only when the list builds, else the message of
// its code shows and the dialog stays open.
class mvuserdefineddistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5087;
    static constexpr int ProbabilitiesId = 7410;
    static constexpr int ErrorCaptionId = 4000;

    mvuserdefineddistributiondialog(TWindow* parent, mvequationstring* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    void CloseWindow(int retVal = IDCANCEL) override;

private:
    mvequationeditcontrol* edit_;
    mvequationstring* transfer_;
};
