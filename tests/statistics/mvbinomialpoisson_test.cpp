// The distribution base and the binomial and Poisson distributions: their
// statistics, exact probabilities, fits, tables, details, random values,
// dialogs, animation, drawing and records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Base = mvdistributionbaseobject;

// A base with a probability of 0.2 at whole numbers 0 to 4 and none elsewhere.
class mvfivepoints : public mvdistributionbaseobject {
public:
    // An undefined x leaves out untouched, which lets the scaling test see that its -1 survives.
    int EvaluateY(double* out, double x) override {
        if (x < 0 || x > 4 || x != std::trunc(x)) {
            return Undefined;
        }
        *out = 0.2;
        return 0;
    }
};

// A stand-in normal dependant: its density is that of N(mean, sd).
class mvtestnormal : public mvdistributionbaseobject {
public:
    // The fields are set directly because NormalDensity works from the mean and spread held in the
    // base.
    mvtestnormal(double mean, double sd) {
        mean_ = mean;
        standardDeviation_ = sd;
        continuous_ = 1;
    }
    int GetTypeId() const override { return TYPE_NORMAL; }
    int EvaluateY(double* out, double x) override {
        *out = NormalDensity(x);
        return 0;
    }
    mvstring GetDetailsText(int) override { return mvstring(u"N"); }
};

// Counts line feeds and adds one, so "a\r\nb" is 2 lines and an empty text is 1. A line break at
// the very end would add an empty line to the count.
size_t Lines(const std::u16string& text) {
    size_t lines = 1;
    for (char16_t c : text) {
        lines += c == u'\n' ? 1 : 0;
    }
    return lines;
}

// The sizes are compared first: with a longer end the unsigned subtraction would wrap round and
// compare would throw.
bool EndsWith(const std::u16string& text, std::u16string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using Distribution = mvdistributiontest;

TEST_F(Distribution, BaseDefaultsFitScaleAndDensity) {
    Base base;
    EXPECT_EQ(base.GetMean(), 0);
    EXPECT_EQ(base.GetStandardDeviation(), 0);
    EXPECT_EQ(base.GetScaleCount(), 1);
    EXPECT_FALSE(base.IsContinuous());
    EXPECT_EQ(base.GetRangeMin(), 0);
    EXPECT_EQ(base.GetRangeMax(), 0);
    EXPECT_EQ(base.GetRandomValue(), 0);
    EXPECT_EQ(base.NormalDensity(0), 0) << "no density without a spread";
    // The count 37.9 is cut to 37, not rounded to 38.
    EXPECT_EQ(base.FitToData(5, 2, 37.9), 1);
    EXPECT_EQ(base.GetScaleCount(), 37);

    mvfivepoints five;
    // Only the count matters here: 50 values at a probability of 0.2 give the scaled 10 expected
    // below.
    five.FitToData(0, 0, 50);
    double value = -1;
    EXPECT_EQ(five.GetScaledProbability(&value, 2), 0);
    EXPECT_DOUBLE_EQ(value, 10);
    // The -1 is a marker that no probability can equal, so a write to value would show.
    value = -1;
    EXPECT_EQ(five.GetScaledProbability(&value, 7), Base::Undefined);
    EXPECT_EQ(value, -1) << "an undefined value is not scaled";
}

TEST_F(Distribution, BinomialDefaultsAndExactProbabilities) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    // The defaults are n = 10 and p = 0.5, so the mean is 10 * 0.5 = 5 and the variance 10 * 0.5 *
    // 0.5 = 2.5.
    EXPECT_DOUBLE_EQ(binomial.GetMean(), 5);
    EXPECT_DOUBLE_EQ(binomial.GetStandardDeviation(), std::sqrt(2.5));
    EXPECT_EQ(binomial.GetRangeMin(), 0);
    EXPECT_EQ(binomial.GetRangeMax(), 10);
    EXPECT_NE(binomial.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    double value = 0;
    EXPECT_EQ(binomial.EvaluateY(&value, 5), 0);
    // C(10, 5) = 252 of the 2^10 = 1024 equally likely outcomes.
    EXPECT_DOUBLE_EQ(value, 252.0 / 1024);
    // The two sides differ: above n the probability is a defined 0, while below 0 it is undefined.
    EXPECT_EQ(binomial.EvaluateY(&value, 11), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(binomial.EvaluateY(&value, -1), Base::Undefined);

    // Past the double range of coefficients the probability stays exact.
    binomial.n = 2000;
    binomial.Recalculate();
    EXPECT_EQ(binomial.EvaluateY(&value, 930), 0);
    EXPECT_NEAR(value, 0.00013263, 5e-8);
    // The middle coefficient of 2000 is near 10^600, and 0.5^2000 is far below the smallest
    // double, so neither factor can be formed by itself. Their product is close to 1 / sqrt(1000 *
    // pi) = 0.01784.
    EXPECT_EQ(binomial.EvaluateY(&value, 1000), 0);
    EXPECT_NEAR(value, 0.017839, 1e-6);

    binomial.n = 7;
    // With p = 1 all the probability lies at r = n. The factor (1 - p)^(n - r) is 0^0 there and
    // has to count as 1; r = 8 checks the first value past n.
    binomial.p = 1;
    binomial.Recalculate();
    for (int r = 0; r <= 8; ++r) {
        EXPECT_EQ(binomial.EvaluateY(&value, r), 0);
        EXPECT_EQ(value, r == 7 ? 1 : 0) << r;
    }
    // The mean is 7 and the spread 0, yet the extent keeps a width: 5 to either side of the mean,
    // from 2 to 12.
    double xFrom, xTo, yFrom, yTo;
    binomial.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(xFrom, 2);
    EXPECT_EQ(xTo, 12);
    // No Recalculate follows, so EvaluateY itself has to refuse a p outside 0 to 1.
    binomial.p = 1.5;
    EXPECT_EQ(binomial.EvaluateY(&value, 1), Base::Undefined);
}

TEST_F(Distribution, BinomialFitToData) {
    // The fit solves mean = np and variance = np(1 - p), so p = 1 - sd^2 / mean and n = mean / p.
    // The first case gives p = 0.36 and 4 / 0.36 = 11.1, stored as 11. A refused n or p keeps its
    // default of 10 or 0.5.
    struct fitcase {
        double mean, sd, count;
        int result;
        int n;
        double p;
    } cases[] = {
        {4, 1.6, 50, 1, 11, 0.36}, // p = 1 - 2.56/4
        {2, 2, 30, 0, 10, 0.5},    // p would be -1: refused
        {4, 2, 30, 0, 10, 0},      // p = 0 is taken, n = 4/0 is not
        {0, 0, 30, 0, 10, 0.5},    // no mean: no p
    };
    for (const fitcase& c : cases) {
        mvbinomialdistributionobject binomial;
        EXPECT_EQ(binomial.FitToData(c.mean, c.sd, c.count), c.result) << c.mean << ", " << c.sd;
        EXPECT_EQ(binomial.n, c.n) << c.mean << ", " << c.sd;
        EXPECT_NEAR(binomial.p, c.p, 1e-12) << c.mean << ", " << c.sd;
        // The count is taken over even when the fit is refused: 50 for the first case and 30 for
        // the others.
        EXPECT_EQ(binomial.GetScaleCount(), 30 + (c.count == 50 ? 20 : 0));
    }
}

TEST_F(Distribution, BinomialTablesListAndCompare) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    std::u16string table(binomial.GetTableOfValues(0, 0, 0).View());
    EXPECT_EQ(Lines(table), 2u + 11u) << "title, heads and r = 0..10";
    // A closing line break would also make the line count above one too high.
    EXPECT_FALSE(EndsWith(table, u"\r\n"));
    EXPECT_EQ(table.find(u"not listed"), std::u16string::npos);
    // The columns after r are P(X=r), P(X<=r) and P(X>=r). At r = 10 the first and last are both
    // 1/1024 = 0.0009766.
    EXPECT_NE(table.find(u"\r\n10\t0.0009766\t1\t0.0009766"), std::u16string::npos);

    binomial.n = 20;
    binomial.Recalculate();
    table = binomial.GetTableOfValues(0, 0, 0).View();
    // The ends r = 0 and r = 20 have 1/2^20 = 9.5E-07, below the limit of 0.00001, while r = 1 has
    // 20/2^20 = 1.907E-05 and stays. Its cumulative value is 21/2^20 = 2.003E-05.
    EXPECT_EQ(Lines(table), 2u + 19u + 1u) << "r = 0 and 20 left out, then the note";
    EXPECT_TRUE(EndsWith(table, u"\r\nProbabilities < 0.00001 not listed"));
    EXPECT_NE(table.find(u"\r\n1\t1.907E-05\t2.003E-05\t1\r\n"), std::u16string::npos)
        << "P(X<=1) holds the row left out";

    // A Poisson approximation lists every row of 20 trials.
    auto* poisson = new mvpoissondistributionobject;
    // The link is made in both directions: the Poisson takes its mean np = 20 * 0.5 = 10 from the
    // parent, and the binomial's table finds the Poisson among its children. The mode has to be
    // set before Recalculate for the mean to be taken over.
    poisson->SetAxis(&grid);
    poisson->SetParent(&binomial, 0);
    poisson->SetMode(Base::MODE_APPROXIMATION);
    binomial.AddChild(poisson);
    poisson->Recalculate();
    table = binomial.GetTableOfValues(0, 0, 0).View();
    // All of r = 0 to 20 is listed and no note follows, although the ends are still below the
    // limit that left them out before.
    EXPECT_EQ(Lines(table), 2u + 21u);
    // The heading holds the user's list separator, so the expected text is put together at run
    // time.
    EXPECT_NE(table.find(u"r\tB(n" + std::u16string(Separator().View()) + u" p)\tPoi(np)\r\n"),
              std::u16string::npos);
    EXPECT_NE(table.find(u"\r\n20\t9.537E-07\t0.00186"), std::u16string::npos) << "Poi(10) at 20 is 0.00187";

    // A normal dependant adds its probability of [r - 0.5, r + 0.5].
    mvbinomialdistributionobject ten;
    Attach(ten);
    // The same mean and variance as the binomial with n = 10 and p = 0.5.
    auto* normal = new mvtestnormal(5, std::sqrt(2.5));
    ten.AddChild(normal);
    table = ten.GetTableOfValues(0, 0, 0).View();
    EXPECT_EQ(Lines(table), 2u + 11u);
    // The leading 0.24 tells the interval's probability from the plain density, which is 0.3989 /
    // 1.5811 = 0.252 at the mean.
    EXPECT_NE(table.find(u"\r\n5\t0.2461\t0.24"), std::u16string::npos)
        << "the normal's 0.2475 beside 0.2461";
    EXPECT_NE(table.find(u"\r\n10\t"), std::u16string::npos);
}

TEST_F(Distribution, DetailsShowHeadsFitAndApproximations) {
    mvbinomialdistributionobject binomial;
    EXPECT_TRUE(binomial.GetDetailsText(0).IsEmpty()) << "no page, no text";
    Attach(binomial);
    const std::u16string separator(Separator().View());
    EXPECT_EQ(binomial.GetDetailsText(0).View(),
              u"B(10" + separator + u" 0.5): \u03BC=5" + separator + u" \u03C3\u00B2=2.5");
    auto* first = new mvpoissondistributionobject;
    auto* second = new mvpoissondistributionobject;
    for (auto* poisson : {first, second}) {
        poisson->SetAxis(&grid);
        poisson->SetParent(&binomial, 0);
        poisson->SetMode(Base::MODE_APPROXIMATION);
        binomial.AddChild(poisson);
        poisson->Recalculate();
    }
    // Leaving the approximation mode first lets the typed mean 2 survive Recalculate; as an
    // approximation it would go back to np = 5. The text still lists this child after the first
    // one, in the order they were added.
    second->SetMode(Base::MODE_ENTERED);
    second->SetMean(2);
    second->Recalculate();
    EXPECT_EQ(binomial.GetDetailsText(0).View(), u"B(10" + separator + u" 0.5): \u03BC=5" + separator +
                                                     u" \u03C3\u00B2=2.5 \u2248 Poi(5): \u03BC=5" +
                                                     separator + u" \u03C3\u00B2=5 \u2248 Poi(2): \u03BC=2" +
                                                     separator + u" \u03C3\u00B2=2");
    EXPECT_EQ(first->GetDetailsText(mvdistributionbaseobject::DETAILS_RIGHT_TO_LEFT).View(),
              u"\u0628\u0648(5): \u0645=5" + separator + u" \u0639\uFC22\u200F=5");

    mvgroupeddatasetobject data;
    data.SetAxis(&grid);
    // The note on the fit needs both a data set as parent and the fitted mode. Only this part of
    // the text is searched for, so the figures around it are free to change.
    binomial.SetParent(&data, 0);
    binomial.mode = Base::MODE_FITTED;
    EXPECT_NE(std::u16string(binomial.GetDetailsText(0).View()).find(u" - Fit to Data - Scaled by n: "),
              std::u16string::npos);
}

TEST_F(Distribution, PoissonDefaultsTablesAndApproximation) {
    mvpoissondistributionobject poisson;
    Attach(poisson);
    EXPECT_EQ(poisson.GetMean(), 4);
    EXPECT_EQ(poisson.GetStandardDeviation(), 2);
    EXPECT_EQ(poisson.GetRangeMin(), 0);
    EXPECT_EQ(poisson.GetRangeMax(), 16);
    // The 13 rows are r = 0 to 12, which agrees with an end at the mean plus four standard
    // deviations, 4 + 4 * 2. The cases below agree too: 10 + 4 * 3.16 = 22.6 gives 0 to 22, and 25
    // + 4 * 5 = 45 gives 7 to 45, which is 39 rows.
    EXPECT_EQ(Lines(std::u16string(poisson.GetTableOfValues(0, 0, 0).View())), 2u + 13u);

    struct tablecase {
        double mean;
        size_t rows;
        bool note;
        const char16_t* firstRow;
    } cases[] = {
        {10, 23, false, u"\r\n0\t4.54E-05\t4.54E-05\t1\r\n"},
        {25, 39, true, u"\r\n7\t1.682E-05\t2.292E-05\t1\r\n"}, // r = 0..6 left out, but summed
    };
    // One object serves both cases, so Recalculate is needed after SetMean to bring the spread and
    // range in line with the new mean.
    for (const tablecase& c : cases) {
        poisson.SetMean(c.mean);
        poisson.Recalculate();
        const std::u16string table(poisson.GetTableOfValues(0, 0, 0).View());
        EXPECT_EQ(Lines(table), 2u + c.rows + (c.note ? 1u : 0u)) << c.mean;
        EXPECT_EQ(EndsWith(table, u"Probabilities < 0.00001 not listed"), c.note) << c.mean;
        EXPECT_NE(table.find(c.firstRow), std::u16string::npos) << c.mean;
    }

    // Exact where factorials overflow or the old fallback ran.
    double value = 0;
    poisson.SetMean(200);
    poisson.Recalculate();
    EXPECT_EQ(poisson.EvaluateY(&value, 256), 0);
    EXPECT_NEAR(value, 1.868e-5, 1e-8);
    // 170! is the last factorial a double can hold, so 171 is the first value past it. The
    // expected value is worked out in logarithms, where lgamma(172) is ln(171!).
    EXPECT_EQ(poisson.EvaluateY(&value, 171), 0);
    EXPECT_NEAR(value, std::exp(171 * std::log(200.0) - 200 - std::lgamma(172.0)), 1e-15);
    poisson.SetMean(0);
    EXPECT_EQ(poisson.EvaluateY(&value, 0), Base::Undefined);
    EXPECT_EQ(poisson.EvaluateY(&value, 1), 0);
    EXPECT_EQ(value, 0);

    mvbinomialdistributionobject binomial;
    binomial.n = 20;
    binomial.p = 0.1;
    Attach(binomial);
    mvpoissondistributionobject approximation;
    // The parent and the mode are set before Attach, because the mean np = 20 * 0.1 = 2 is
    // expected straight after it. The spread is the Poisson's own sqrt(2), not the binomial's
    // sqrt(1.8).
    approximation.SetParent(&binomial, 0);
    approximation.SetMode(Base::MODE_APPROXIMATION);
    Attach(approximation);
    EXPECT_DOUBLE_EQ(approximation.GetMean(), 2);
    EXPECT_DOUBLE_EQ(approximation.GetStandardDeviation(), std::sqrt(2.0));
    EXPECT_EQ(approximation.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    mvstring caption;
    // No dialog is scripted here: Edit has to answer IDCANCEL without one.
    EXPECT_EQ(approximation.Edit(nullptr, caption), IDCANCEL) << "an approximation is not edited";
}

TEST_F(Distribution, RandomValuesFollowTheProbabilities) {
    mvbinomialdistributionobject binomial;
    binomial.p = 0.3;
    Attach(binomial);
    // The callback gives the expected probability of k. It starts from 0, so an undefined k counts
    // as impossible. The range 0 to 10 covers all outcomes of the 10 trials.
    EXPECT_TRUE(PassesChiSquared(
        binomial,
        [&](int k) {
            double p = 0;
            binomial.EvaluateY(&p, k);
            return p;
        },
        0, 10));
    mvpoissondistributionobject poisson;
    Attach(poisson);
    // A Poisson has no largest value, but with a mean of 4 the probability above 40 is too small
    // to matter.
    EXPECT_TRUE(PassesChiSquared(
        poisson,
        [&](int k) {
            double p = 0;
            poisson.EvaluateY(&p, k);
            return p;
        },
        0, 40));

    // Where exp(-mean) underflows sampling still ends, near the mean.
    poisson.SetMean(800);
    poisson.Recalculate();
    // A fixed seed makes the sample, and so the result, repeatable.
    mvsrand(7);
    double sum = 0;
    for (int i = 0; i < 200; ++i) {
        sum += poisson.GetRandomValue();
    }
    // One value has a standard deviation of sqrt(800) = 28.3 and the mean of 200 values one of 2,
    // so the tolerance of 10 is five standard deviations wide.
    EXPECT_NEAR(sum / 200, 800, 10);
}

TEST_F(Distribution, BinomialDialogFitsAtOnce) {
    mvscripteddialogs script;
    mvbinomialdistributionobject binomial;
    mvstring caption;
    Attach(binomial);
    // The script is laid down before Edit is called, since Edit does not return until the dialog
    // has been answered. The fields take expressions, so 1/4 is read as 0.25.
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvbinomialdistributiondialog::FitId)))
                << "no data set to fit";
            SetDlgItemTextW(dialog, mvbinomialdistributiondialog::NId, u"12");
            SetDlgItemTextW(dialog, mvbinomialdistributiondialog::PId, u"1/4");
        })
        .Press(IDOK);
    EXPECT_EQ(binomial.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(binomial.n, 12);
    EXPECT_EQ(binomial.p, 0.25);

    struct typedcase {
        const char16_t* n;
        const char16_t* p;
        int expectedN;
        double expectedP;
    } cases[] = {{u"-3", u"2", 0, 1}, {u"x", u"-1", 0, 0}, {u"7", u"(", 7, 0}};
    // Typed values end up within their ranges: n = -3 becomes 0, p = 2 becomes 1 and p = -1
    // becomes 0. The cases share one binomial, so each starts from the values the last one left;
    // both unreadable texts meet a field that was already 0, and a new order could change what is
    // expected.
    for (const typedcase& c : cases) {
        script
            .Act([&c](HWND dialog) {
                SetDlgItemTextW(dialog, mvbinomialdistributiondialog::NId, c.n);
                SetDlgItemTextW(dialog, mvbinomialdistributiondialog::PId, c.p);
            })
            .Press(IDOK);
        EXPECT_EQ(binomial.Edit(nullptr, caption), IDOK);
        EXPECT_EQ(binomial.n, c.expectedN) << std::u16string(c.n).size();
        EXPECT_EQ(binomial.p, c.expectedP);
    }

    // With a data set to fit, the box acts before OK or Cancel.
    mvgroupeddatasetobject data;
    data.SetAxis(&grid);
    data.classStart = 0;
    data.classWidth = 1;
    data.classEnd = 4;
    // The frequencies add up to 50, the count expected below. Their variance is about 0.8, less
    // than the mean, so p = 1 - variance / mean is positive and the fit is accepted.
    data.frequenciesText = mvstring(u"10, 20, 15, 5");
    data.Recalculate();
    binomial.SetParent(&data, 0);
    script
        .Act([](HWND dialog) {
            HWND fit = GetDlgItem(dialog, mvbinomialdistributiondialog::FitId);
            EXPECT_TRUE(IsWindowEnabled(fit));
            // SendMessageW returns only after the click has been handled, so the next checks
            // already see the fields disabled.
            SendMessageW(fit, BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvbinomialdistributiondialog::NId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvbinomialdistributiondialog::PId)));
        })
        .Cancel();
    EXPECT_EQ(binomial.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(binomial.mode, Base::MODE_FITTED) << "the fit stays after Cancel";
    EXPECT_EQ(binomial.GetScaleCount(), 50);
    // The parameters now come from the data, so there is nothing left to animate.
    EXPECT_EQ(binomial.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

TEST_F(Distribution, PoissonDialogTypedMeanAndFit) {
    mvscripteddialogs script;
    mvpoissondistributionobject poisson;
    Attach(poisson);
    mvstring caption;
    // The order matters, as the cases share one Poisson: the unreadable "(" keeps the mean 6 that
    // "2*3" has just set. A negative mean becomes 0.
    struct typedcase {
        const char16_t* text;
        double mean;
    } cases[] = {{u"2*3", 6}, {u"(", 6}, {u"-2", 0}, {u"1/4", 0.25}};
    for (const typedcase& c : cases) {
        script
            .Act([&c](HWND dialog) {
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvpoissondistributiondialog::FitId)));
                SetDlgItemTextW(dialog, mvpoissondistributiondialog::MeanId, c.text);
            })
            .Press(IDOK);
        EXPECT_EQ(poisson.Edit(nullptr, caption), IDOK);
        EXPECT_EQ(poisson.GetMean(), c.mean) << c.mean;
    }

    mvgroupeddatasetobject data;
    data.SetAxis(&grid);
    data.classStart = 0;
    data.classWidth = 1;
    data.classEnd = 3;
    data.frequenciesText = mvstring(u"5, 10, 5");
    data.Recalculate();
    poisson.SetParent(&data, 1);
    script
        .Act([](HWND dialog) {
            SendMessageW(GetDlgItem(dialog, mvpoissondistributiondialog::FitId), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvpoissondistributiondialog::MeanId)));
        })
        .Press(IDOK);
    EXPECT_EQ(poisson.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(poisson.GetMode(), Base::MODE_FITTED);
    // A Poisson has one parameter, so the fit just takes the mean of the data. The count below is
    // 5 + 10 + 5 = 20.
    EXPECT_DOUBLE_EQ(poisson.GetMean(), data.GetMean());
    EXPECT_EQ(poisson.GetScaleCount(), 20);
    EXPECT_EQ(poisson.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

TEST_F(Distribution, AnimationStepsNAndPWithinTheirRanges) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    binomial.SetAnimatedParameter(mvstring(u"p"));
    binomial.step = 0.25;
    // From the default 0.5 in steps of 0.25; the third step would reach 1.25 and leaves p at its
    // limit 1.
    const double expected[] = {0.75, 1, 1};
    for (double p : expected) {
        binomial.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
        EXPECT_EQ(binomial.p, p);
        EXPECT_EQ(binomial.GetValue(0), p);
    }
    // n = 10 and p = 1, so the mean has followed the steps with no call to Recalculate here.
    EXPECT_DOUBLE_EQ(binomial.GetMean(), 10) << "recalculated";
    binomial.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 1.5, 0);
    EXPECT_EQ(binomial.p, 1);

    binomial.SetAnimatedParameter(mvstring(u"n"));
    binomial.step = 1;
    binomial.n = 1;
    binomial.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(binomial.n, 1) << "n - step is not above 0";
    // A set value is cut to a whole number of trials: 6.7 gives 6, not 7.
    binomial.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 6.7, 0);
    EXPECT_EQ(binomial.n, 6);

    mvpoissondistributionobject poisson;
    Attach(poisson);
    poisson.SetMean(0.5);
    // The first text holds the value to start again from and the second the step. The step up that
    // follows therefore goes from 3 to 3 + 2 = 5, and the spread follows to sqrt(5).
    poisson.animationTexts.first = mvequationstring(u"3");
    poisson.animationTexts.second = mvequationstring(u"2");
    poisson.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(poisson.GetMean(), 3) << "below 0: the texts are read again";
    EXPECT_EQ(poisson.step, 2);
    poisson.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(poisson.GetMean(), 5);
    EXPECT_EQ(poisson.GetStandardDeviation(), std::sqrt(5.0));
}

TEST_F(Distribution, BarsAreDrawnToTheirProbabilities) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    mvaxisobjectdrawoptions options;
    options.lineColour = TColor(200, 0, 0);
    options.lineThickness = 0.5;
    // The flags name the options to take over; the other fields of the struct are left out of
    // account.
    binomial.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                         mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    binomial.Draw(dc_.get(), 0, 0);
    // Pixels just inside and just outside the top pin down the height of a bar: 0.24 is coloured
    // and 0.26 is not, around 252/1024 = 0.246. The point at x = 5.5 lies in the gap between two
    // bars.
    EXPECT_NE(WorldPixel(grid, 5, 0.24), White) << "P(5) = 0.246";
    EXPECT_NE(WorldPixel(grid, 5, 0.01), White);
    EXPECT_EQ(WorldPixel(grid, 5, 0.26), White);
    EXPECT_EQ(WorldPixel(grid, 5.5, 0.1), White);
    EXPECT_NE(WorldPixel(grid, 3, 0.11), White) << "P(3) = 0.117";
    EXPECT_EQ(WorldPixel(grid, 3, 0.125), White);
    // The hit test follows the drawn height: 0.2 lies on the bar of 0.246 and 0.29 above it.
    TPoint onBar(grid.WorldToPixelX(5), grid.WorldToPixelY(0.2));
    TPoint above(grid.WorldToPixelX(5), grid.WorldToPixelY(0.29));
    EXPECT_EQ(binomial.HitTest(&onBar), 1);
    EXPECT_EQ(binomial.HitTest(&above), 0);

    // Exclusive-or drawing twice gives back every pixel.
    Fill(White);
    options.drawingMode = 1;
    binomial.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    // Every second pixel in both directions is enough to notice a bar and keeps the number of
    // reads to a quarter.
    const auto pixels = [&] {
        std::vector<COLORREF> all;
        for (int x = 0; x < Width; x += 2) {
            for (int y = 0; y < Height; y += 2) {
                all.push_back(Pixel(x, y));
            }
        }
        return all;
    };
    const auto before = pixels();
    binomial.Draw(dc_.get(), 0, 1);
    // Without this check a Draw that did nothing would pass the comparison after the second
    // drawing.
    EXPECT_NE(pixels(), before);
    binomial.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(pixels(), before);

    // The Poisson's open bars: two sides and the top.
    Fill(White);
    mvpoissondistributionobject poisson;
    Attach(poisson);
    poisson.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                        mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    poisson.Draw(dc_.get(), 0, 0);
    // P(4) = e^-4 * 4^4 / 4! = e^-4 * 256 / 24, which is 32/3 * e^-4.
    const double p4 = 32 * std::exp(-4.0) / 3; // 0.195
    // The bar at 4 is a quarter wide, with sides at 3.875 and 4.125. The darkest pixel nearby is
    // taken, so a thin line may fall a pixel to either side of the computed place.
    EXPECT_NE(DarkestNear(DeviceOf(grid, 3.875, p4 / 2)), White);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 4.125, p4 / 2)), White);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 4, p4)), White);
    EXPECT_EQ(WorldPixel(grid, 4, p4 / 2), White) << "the bar is open";
}

TEST_F(Distribution, RecordsRoundTripAndOlderVersionsRead) {
    mvbinomialdistributionobject binomial;
    // Values other than the defaults, so that a field lost in writing or reading shows up.
    binomial.n = 17;
    binomial.p = 0.3;
    binomial.step = 0.05;
    binomial.SetAnimatedParameter(mvstring(u"p"));
    Attach(binomial);
    mvstring caption;
    ASSERT_EQ(binomial.EditAnimation(nullptr, caption), 1);
    ASSERT_NE(binomial.GetAnimationWindow(), nullptr);
    // The range is changed before the window is destroyed, and the record is taken afterwards. The
    // window's settings are still written, as the 0.9 in the copy shows.
    binomial.GetAnimationWindow()->range.finish = 0.9;
    binomial.GetAnimationWindow()->Destroy();
    const std::string bytes = RecordBytes(binomial);
    mvbinomialdistributionobject read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    // Writing the copy again and comparing the bytes also covers the stored fields that are not
    // checked one by one.
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.n, 17);
    EXPECT_EQ(read.animatedParameter, mvstring(u"p"));
    ASSERT_NE(read.GetAnimationWindow(), nullptr);
    EXPECT_EQ(read.GetAnimationWindow()->range.finish, 0.9);

    mvpoissondistributionobject poisson;
    poisson.SetMean(6.5);
    poisson.step = 0.5;
    poisson.SetMode(Base::MODE_FITTED);
    mvpoissondistributionobject readPoisson(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(poisson), readPoisson), PS_OK);
    EXPECT_EQ(RecordBytes(readPoisson), RecordBytes(poisson));
    EXPECT_EQ(readPoisson.GetMean(), 6.5);

    // Version 1 of each: no mode (binomial), no window word.
    const Base base;
    // After the base part come n, p, the step and the name of the animated parameter. With no mode
    // stored the object has to come out as entered, and with no window word it has no animation
    // window.
    const std::string binomialV1 = FramedRecord("mvbinomialdistributionobject", 1, [&](opstream& os) {
        WriteBaseObject<Base>(&base, os);
        os.writeWord32(8);
        os.writeDouble(0.25);
        os.writeDouble(2);
        WriteEmbeddedObject(os, mvstring(u"n"));
    });
    mvbinomialdistributionobject old(streamableInit);
    ASSERT_EQ(ReadRecord(binomialV1, old), PS_OK);
    EXPECT_EQ(old.n, 8);
    EXPECT_EQ(old.p, 0.25);
    EXPECT_EQ(old.mode, Base::MODE_ENTERED);
    EXPECT_EQ(old.GetAnimationWindow(), nullptr);
    // After the base part come the step, here 3, and the mode, which this class already stored in
    // version 1.
    const std::string poissonV1 = FramedRecord("mvpoissondistributionobject", 1, [&](opstream& os) {
        WriteBaseObject<Base>(&base, os);
        os.writeDouble(3);
        os.writeWord32(Base::MODE_APPROXIMATION);
    });
    mvpoissondistributionobject oldPoisson(streamableInit);
    ASSERT_EQ(ReadRecord(poissonV1, oldPoisson), PS_OK);
    EXPECT_EQ(oldPoisson.step, 3);
    EXPECT_EQ(oldPoisson.GetMode(), Base::MODE_APPROXIMATION);

    // Versions past the class's and cut records fail.
    EXPECT_EQ(ReadRecord(FramedRecord("mvbinomialdistributionobject", 4, std::string()), old),
              PS_UNKNOWN_VERSION);
    // Steps of 7 keep the loop short, and as 7 shares no factor with the 4 and 8 bytes of words
    // and doubles, the cuts fall at varying places inside them. A new object is used for each cut,
    // so nothing from a half-read one carries over.
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        mvbinomialdistributionobject partial(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, cut), partial), PS_OK) << cut;
    }
}

} // namespace
