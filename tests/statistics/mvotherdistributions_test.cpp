// The geometric, rectangular and user-defined distributions: their
// statistics, probabilities, tables, random values, dialogs, drawing and
// records (stored values that no entry path gives included).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/distributions/mvgeometricdistributionobject.h"
#include "statistics/distributions/mvrectangularcontinuousdistributionobject.h"
#include "statistics/distributions/mvrectangulardiscretedistributionobject.h"
#include "statistics/distributions/mvuserdefineddistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/support/mvrecordtesting.h"
#include "ui/mventerdoubleparametersdialog.h"

namespace {

using Base = mvdistributionbaseobject;
using User = mvuserdefineddistributionobject;

// Counts line ends plus one, so a text that does not end in a line feed gives its true number of
// lines, and an empty one gives 1.
size_t Lines(const mvstring& text) {
    size_t lines = 1;
    for (char16_t c : text.View()) {
        lines += c == u'\n' ? 1 : 0;
    }
    return lines;
}

bool Holds(const mvstring& text, std::u16string_view part) {
    return text.View().find(part) != std::u16string_view::npos;
}

// The probability at k as the object gives it (0 where it has none).
std::function<double(int)> ProbabilityOf(Base& distribution) {
    // Holds a reference, so the distribution must outlive the function, and each call sees the
    // parameters as they are then.
    return [&distribution](int k) {
        double p = 0;
        return distribution.EvaluateY(&p, k) == 0 ? p : 0.0;
    };
}

// Types the two texts into the two-value dialog and presses OK; the
// dialog's caption goes into caption.
void TypeBounds(mvscripteddialogs& script, const char16_t* first, const char16_t* second,
                std::u16string* caption = nullptr) {
    // The action runs later, inside Edit, and copies only the pointers. Both texts and the caption
    // string must therefore live until Edit has returned.
    script
        .Act([=](HWND dialog) {
            if (caption != nullptr) {
                WCHAR text[64] = {};
                GetWindowTextW(dialog, text, 64);
                *caption = text;
            }
            SetDlgItemTextW(dialog, mventerdoubleparametersdialog::EditIds[0], first);
            SetDlgItemTextW(dialog, mventerdoubleparametersdialog::EditIds[1], second);
        })
        .Press(IDOK);
}

using Geometric = mvdistributiontest;

// With the default p = 0.5 the mean is 1/p = 2 and the deviation sqrt(1 - p)/p = sqrt(2).
TEST_F(Geometric, StatisticsProbabilitiesAndTable) {
    mvgeometricdistributionobject geometric;
    Attach(geometric);
    EXPECT_EQ(geometric.GetMean(), 2);
    EXPECT_DOUBLE_EQ(geometric.GetStandardDeviation(), std::sqrt(2.0));
    EXPECT_EQ(geometric.GetRangeMin(), 1);
    // 10.485281 is the mean plus six deviations, 2 + 6 × 1.4142136.
    EXPECT_NEAR(geometric.GetRangeMax(), 10.485281, 1e-6);
    // P(x) = p(1 - p)^(x - 1), so x = 3 gives 0.5 × 0.25 = 0.125. A fractional x is not rounded:
    // 2.5 uses the exponent 1.5. Below 1 there is no value.
    struct probability {
        double x;
        int code;
        double p;
    } cases[] = {{0.5, Base::Undefined, 0}, {1, 0, 0.5}, {3, 0, 0.125}, {2.5, 0, 0.5 * std::pow(0.5, 1.5)}};
    for (const probability& c : cases) {
        // Starts at -1 to show that EvaluateY writes 0 even when it returns Undefined.
        double p = -1;
        EXPECT_EQ(geometric.EvaluateY(&p, c.x), c.code) << c.x;
        EXPECT_DOUBLE_EQ(p, c.p) << c.x;
    }

    // Eight decimals show the powers of two in full, so the last row can be compared as text.
    grid.precision = 8;
    const mvstring table = geometric.GetTableOfValues(0, 0, 0);
    EXPECT_EQ(Lines(table), 2u + 7u) << "r = 1..7; r = 0 has no value";
    // For r = 7 the columns are P(7) = 1/128, the sum up to 7 = 127/128, and the sum from 7 on =
    // 1/64.
    EXPECT_TRUE(Holds(table, u"\r\n7\t0.0078125\t0.9921875\t0.015625")) << "the last row";
    EXPECT_FALSE(Holds(table, u"not listed"));

    geometric.p = 0.005;
    geometric.Recalculate();
    // The row counts match r below the mean plus four deviations: 2 + 5.66 gives 7 rows, 200 +
    // 798.0 gives 997, and for p = 1 the limit is 1 + 0, which leaves no row.
    EXPECT_EQ(Lines(geometric.GetTableOfValues(0, 0, 0)), 2u + 997u);
    geometric.p = 1;
    geometric.Recalculate();
    EXPECT_EQ(Lines(geometric.GetTableOfValues(0, 0, 0)), 2u) << "the title and the heads";
}

TEST_F(Geometric, TypedPAnimationAndStoredP) {
    mvscripteddialogs script;
    mvgeometricdistributionobject geometric;
    Attach(geometric);
    mvstring caption;
    // The order matters. 0 and 2 are brought to the ends of [0.005, 1], 1/4 is worked out as an
    // expression, and the text that does not parse keeps the 0.25 of the case before it.
    struct typed {
        const char16_t* text;
        double p;
    } cases[] = {{u"0", 0.005}, {u"2", 1}, {u"1/4", 0.25}, {u"(1", 0.25}};
    for (const typed& c : cases) {
        script.Act([&](HWND dialog) { SetDlgItemTextW(dialog, mvgeometricdistributiondialog::PId, c.text); })
            .Press(IDOK);
        EXPECT_EQ(geometric.Edit(nullptr, caption), IDOK);
        EXPECT_EQ(geometric.p, c.p) << c.p;
    }

    // Out of range steps read the window's texts again.
    geometric.p = 0.95;
    // The step up from 0.95 does not fit, so both p and the step are taken from these texts
    // instead.
    geometric.animationTexts.first = mvequationstring(u"0.3");
    geometric.animationTexts.second = mvequationstring(u"0.05");
    geometric.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(geometric.p, 0.3);
    EXPECT_EQ(geometric.step, 0.05);
    geometric.p = 0.05;
    geometric.step = 0.1;
    // 0.05 - 0.1 is below the range, so p starts again at 0.3. The step is read again too, back to
    // 0.05, which is why the next step up gives 0.35.
    geometric.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(geometric.p, 0.3);
    geometric.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_DOUBLE_EQ(geometric.p, 0.35);
    // The mean is already 1/p here, so AdjustStep has to recalculate by itself.
    EXPECT_DOUBLE_EQ(geometric.GetMean(), 1 / 0.35);

    // A stored p outside [0.005, 1] is brought within it.
    const Base base;
    // NaN compares false with both limits, so a check that only looks for "too small" and "too
    // large" would let it through; it must end at 0.005.
    for (const auto& [storedP, expected] :
         {std::pair{-3.0, 0.005}, {0.0, 0.005}, {std::nan(""), 0.005}, {7.0, 1.0}, {0.4, 0.4}}) {
        // A copy, because a structured binding cannot be captured by a lambda before C++20.
        const double stored = storedP;
        const std::string record = FramedRecord("mvgeometricdistributionobject", 1, [&](opstream& os) {
            WriteBaseObject<Base>(&base, os);
            os.writeDouble(stored);
            os.writeDouble(0.1);
        });
        mvgeometricdistributionobject read(streamableInit);
        ASSERT_EQ(ReadRecord(record, read), PS_OK);
        EXPECT_EQ(read.p, expected) << stored;
        EXPECT_EQ(read.GetAnimationWindow(), nullptr);
    }
    // From here on the object has an animation window, so its record carries one and the object
    // read back must have one as well, unlike the record written by hand above.
    ASSERT_EQ(geometric.EditAnimation(nullptr, caption), 1);
    geometric.GetAnimationWindow()->Destroy();
    mvgeometricdistributionobject read(streamableInit);
    const std::string bytes = RecordBytes(geometric);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_NE(read.GetAnimationWindow(), nullptr);
}

TEST_F(Geometric, ScaledBarsAndRandomValues) {
    mvgeometricdistributionobject geometric;
    geometric.p = 0.2;
    Attach(geometric);
    // With p = 0.2 the chance of a value above 80 is 0.8^80, about 2e-8, so the range 1 to 80
    // covers practically all draws.
    EXPECT_TRUE(PassesChiSquared(geometric, ProbabilityOf(geometric), 1, 80));

    LayOut(grid, -1, 6, -1, 30);
    geometric.p = 0.5;
    geometric.Recalculate();
    // Only the count takes effect: the zeros passed as mean and deviation leave p at 0.5, as the
    // bar height of 25 shows.
    geometric.FitToData(0, 0, 50);
    geometric.Draw(dc_.get(), 0, 0);
    // 0.875 lies off the centre of the bar at 1. Height 20 is inside the bar, 27 is above its top.
    EXPECT_NE(DarkestNear(DeviceOf(grid, 0.875, 20)), White) << "P(1) x 50 = 25";
    EXPECT_EQ(WorldPixel(grid, 0.875, 27), White);
    double xFrom, xTo, yFrom, yTo;
    geometric.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_LE(yTo, 1) << "the extent is not scaled";
}

using Rectangular = mvdistributiontest;

TEST_F(Rectangular, DiscreteDieTableAndValues) {
    mvrectangulardiscretedistributionobject die;
    Attach(die);
    EXPECT_EQ(die.GetMean(), 3.5);
    // The variance of 1 to 6 is (6² - 1)/12 = 35/12, whose root is 1.7078.
    EXPECT_NEAR(die.GetStandardDeviation(), 1.7078251, 1e-7);
    EXPECT_EQ(die.GetRangeMin(), 1);
    EXPECT_EQ(die.GetRangeMax(), 6);
    const mvstring table = die.GetTableOfValues(0, 0, 0);
    EXPECT_EQ(Lines(table), 2u + 6u);
    // The columns after the value are P(k), the sum up to k and the sum from k on, so the first
    // row ends in 1 and the last has 1 as its sum up to k.
    EXPECT_TRUE(Holds(table, u"\r\n1\t0.1667\t0.1667\t1\r\n"));
    EXPECT_TRUE(Holds(table, u"\r\n6\t0.1667\t1\t0.1667"));
    EXPECT_FALSE(Holds(table, u"not listed"));
    EXPECT_TRUE(PassesChiSquared(die, ProbabilityOf(die), 1, 6));

    // More values than the generator has: a + trunc(r k / 32768).
    die.a = 0;
    // 100000 values against 32768 generator results: a draw of 16384 maps to 50000, and some
    // values cannot come up. GetRandomValue reads a and b directly, so no Recalculate is needed.
    die.b = 99999;
    for (unsigned seed : {1u, 2u, 3u}) {
        mvsrand(seed);
        const double value = die.GetRandomValue();
        // The same seed again, so mvrand below returns the very number that the draw above used.
        mvsrand(seed);
        EXPECT_EQ(value, std::trunc(mvrand() * 100000.0 / 32768)) << seed;
    }

    // b < a has no values: the draw gives a, nothing is listed or drawn.
    die.a = 5;
    die.b = 3;
    die.Recalculate();
    EXPECT_EQ(die.GetRandomValue(), 5);
    // Unlike the geometric distribution below its range, the result here is a valid probability of
    // 0 and not Undefined.
    double p = -1;
    EXPECT_EQ(die.EvaluateY(&p, 4), 0);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(Lines(die.GetTableOfValues(0, 0, 0)), 2u);

    mvscripteddialogs script;
    mvstring caption;
    std::u16string shownCaption;
    // Bounds of the discrete form lose their fractions: 2.9 becomes 2 and 7.5 becomes 7.
    TypeBounds(script, u"2.9", u"7.5", &shownCaption);
    EXPECT_EQ(die.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(die.a, 2);
    EXPECT_EQ(die.b, 7);
    EXPECT_EQ(shownCaption, u"Edit Rectangular");

    mvrectangulardiscretedistributionobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(die), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(die));
    EXPECT_EQ(read.b, 7);
}

TEST_F(Rectangular, DiscreteLinesIgnoreExclusiveOr) {
    LayOut(grid, -4, 4, -0.05, 0.3);
    mvrectangulardiscretedistributionobject die;
    die.a = -2;
    die.b = 1;
    Attach(die);
    mvaxisobjectdrawoptions options;
    // Mode 1 would erase a line drawn a second time in the same place. Two draws that leave the
    // line visible prove that this mode is not used for these lines.
    options.drawingMode = 1;
    die.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    die.Draw(dc_.get(), 0, 1);
    die.Draw(dc_.get(), 0, 1);
    EXPECT_NE(WorldPixel(grid, -2, 0.2), White) << "drawn plainly twice, the line stays";
    // The four values -2 to 1 have 1/4 each, so 0.2 is on the line and 0.26 just above its end; 2
    // is past the last value.
    EXPECT_EQ(WorldPixel(grid, -2, 0.26), White) << "1/4 high";
    EXPECT_EQ(WorldPixel(grid, 2, 0.1), White);
}

TEST_F(Rectangular, ContinuousDensitySamplesAndBreaks) {
    mvrectangularcontinuousdistributionobject uniform;
    Attach(uniform);
    EXPECT_TRUE(uniform.IsContinuous());
    EXPECT_EQ(uniform.GetMean(), 0);
    // The width divided by sqrt(12): 4 / 3.4641 = 1.1547.
    EXPECT_NEAR(uniform.GetStandardDeviation(), 1.1547005, 1e-7);
    // Both ends belong to the interval and have the full density 1/4. Outside it the density is a
    // valid 0.
    for (const auto& [x, density] :
         {std::pair{-2.0, 0.25}, {2.0, 0.25}, {0.0, 0.25}, {2.01, 0.0}, {-3.0, 0.0}}) {
        double p = -1;
        EXPECT_EQ(uniform.EvaluateY(&p, x), 0);
        EXPECT_EQ(p, density) << x;
    }

    LayOut(grid, 0, 100, 0, 1);
    uniform.Invalidate(0);
    uniform.Prepare(0);
    const auto& samples = uniform.GetSamples();
    // 800 steps over 0 to 100 are 0.125 apart, so sample 16 falls exactly on the upper bound 2 and
    // still has the density 0.25.
    ASSERT_EQ(samples.size(), 801u);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_DOUBLE_EQ(samples[i].first, i * 0.125);
        EXPECT_EQ(samples[i].second, i <= 16 ? 0.25 : 0.0) << i;
    }

    // Off the top: one point kept beyond the edge on each side.
    LayOut(grid, -1, 1, 0, 1);
    uniform.a = 0;
    // A width of 0.5 gives the density 2, above the plot's top of 1, so the whole flat part is off
    // the page.
    uniform.b = 0.5;
    uniform.Recalculate();
    uniform.Invalidate(0);
    uniform.Prepare(0);
    std::vector<int32_t> codes; // of the samples above the plot, in order
    for (const auto& s : uniform.GetSamples()) {
        // An exact comparison is sound here: 1 / 0.5 is 2 without rounding.
        if (s.second == 2) {
            codes.push_back(s.secondCode);
        }
    }
    ASSERT_GT(codes.size(), 10u);
    EXPECT_EQ(codes.front(), 0) << "the first point beyond the edge stays";
    EXPECT_EQ(codes.back(), 0) << "and the last before it comes back";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), mvrectangularcontinuousdistributionobject::BreakCode),
              static_cast<long>(codes.size()) - 2);

    uniform.a = 1;
    // With no width the density would be 1/0, so it is Undefined, while a draw can still return
    // the single point.
    uniform.b = 1;
    double p = 0;
    EXPECT_EQ(uniform.EvaluateY(&p, 1), Base::Undefined);
    mvsrand(3);
    EXPECT_EQ(uniform.GetRandomValue(), 1);
}

TEST_F(Rectangular, ContinuousDrawsFromItsSamplesAndTypedBounds) {
    LayOut(grid, -3, 3, -0.1, 0.5);
    mvrectangularcontinuousdistributionobject uniform;
    Attach(uniform);
    // Draw and HitTest work from the samples, so Prepare must come first; Invalidate below empties
    // them, and the same point is no longer hit.
    uniform.Prepare(0);
    uniform.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 1, 0.25)), White);
    EXPECT_EQ(WorldPixel(grid, 1, 0.35), White);
    TPoint on(grid.WorldToPixelX(-1), grid.WorldToPixelY(0.25));
    TPoint off(grid.WorldToPixelX(-1), grid.WorldToPixelY(0.4));
    EXPECT_EQ(uniform.HitTest(&on), 1);
    EXPECT_EQ(uniform.HitTest(&off), 0);
    uniform.Invalidate(0);
    EXPECT_EQ(uniform.HitTest(&on), 0) << "no samples, nothing to hit";

    mvscripteddialogs script;
    mvstring caption;
    // This dialog reads plain numbers: "1/2" stops at the slash and gives 1, where the geometric
    // dialog would work out the fraction.
    TypeBounds(script, u"1/2", u"4");
    EXPECT_EQ(uniform.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(uniform.a, 1) << "a leading number only";
    EXPECT_EQ(uniform.b, 4);
    mvsrand(9);
    const double value = uniform.GetRandomValue();
    EXPECT_GE(value, 1);
    // A draw may equal the lower bound but not the upper one.
    EXPECT_LT(value, 4);

    mvrectangularcontinuousdistributionobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(uniform), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(uniform));
    EXPECT_EQ(read.IsContinuous(), true);
}

using UserDefined = mvdistributiontest;

TEST_F(UserDefined, ListsBuildTheirArrays) {
    User user;
    Attach(user);
    // Entry k is the probability of the value k, and the last entry is what is left to 1. The
    // default text "1" therefore gives 1 for the value 0 and a remainder of 0.
    EXPECT_EQ(user.GetProbabilities(), (std::vector<double>{1, 0}));
    EXPECT_EQ(user.GetMean(), 0);
    EXPECT_EQ(user.GetStandardDeviation(), 0);
    const std::u16string separator(Separator().View());
    EXPECT_EQ(user.GetDetailsText(0).View(), u"P.d.f. \u03BC=0" + separator + u" \u03C3\u00B2=0");

    // Empty entries, one after a closing separator included, and entries that do not parse count
    // as 0 but keep their place. The rest to 1 is added at the end: 0.5, 0, 0.2, 0 leaves 0.3. On
    // an error the array must be empty.
    struct listcase {
        std::u16string text;
        int result;
        std::vector<double> probabilities;
    } cases[] = {
        {u"0.2" + separator + u"0.3", User::BUILT, {0.2, 0.3, 0.5}},
        {u"0.1" + separator + u"0.2" + separator + u"0.7", User::BUILT, {0.1, 0.2, 0.7, 0}},
        {u"0.5" + separator + separator + u"0.2" + separator, User::BUILT, {0.5, 0, 0.2, 0, 0.3}},
        {u"(" + separator + u"0.25", User::BUILT, {0, 0.25, 0.75}},
        {u"1.2", User::OUTSIDE_ZERO_TO_ONE, {}},
        {u"0.5" + separator + u"-0.1", User::OUTSIDE_ZERO_TO_ONE, {}},
        {u"0.6" + separator + u"0.7", User::SUM_ABOVE_ONE, {}},
    };
    for (const listcase& c : cases) {
        // Starts with an entry of its own, so a build that fails without clearing the array, or
        // adds to what was there, is noticed.
        std::vector<double> probabilities{9};
        EXPECT_EQ(User::BuildProbabilities(mvequationstring(mvstring(c.text)), probabilities), c.result)
            << c.probabilities.size();
        ASSERT_EQ(probabilities.size(), c.probabilities.size());
        for (size_t i = 0; i < probabilities.size(); ++i) {
            EXPECT_NEAR(probabilities[i], c.probabilities[i], 1e-15) << i;
        }
    }

    user.probabilitiesText = mvequationstring(mvstring(u"0.2" + separator + u"0.3"));
    user.SetAxis(&grid);
    user.Recalculate();
    // 0 × 0.2 + 1 × 0.3 + 2 × 0.5 = 1.3, and the variance is 0.3 + 4 × 0.5 - 1.69 = 0.61, whose
    // root is 0.7810.
    EXPECT_DOUBLE_EQ(user.GetMean(), 1.3);
    EXPECT_NEAR(user.GetStandardDeviation(), 0.7810250, 1e-7);
    EXPECT_TRUE(PassesChiSquared(user, ProbabilityOf(user), 0, 2));
    double p = -1;
    // 1.7 is cut to the value 1. Cutting -0.5 the same way would give 0, so a negative argument
    // must be turned down before that; 3 is past the last entry, 2.
    EXPECT_EQ(user.EvaluateY(&p, 1.7), 0);
    EXPECT_EQ(p, 0.3);
    EXPECT_EQ(user.EvaluateY(&p, -0.5), Base::Undefined);
    EXPECT_EQ(user.EvaluateY(&p, 3), Base::Undefined);

    // Six sixths add up to 1 only within rounding. The list must not be refused for it, and a
    // seventh entry for the remainder is still added.
    std::u16string sixths = u"1/6";
    for (int i = 0; i < 5; ++i) {
        sixths += separator + u"1/6";
    }
    user.probabilitiesText = mvequationstring(mvstring(sixths));
    user.SetAxis(&grid);
    user.Recalculate();
    EXPECT_EQ(user.GetProbabilities().size(), 7u);
    EXPECT_NEAR(user.GetMean(), 2.5, 1e-12);
    EXPECT_NEAR(user.GetStandardDeviation() * user.GetStandardDeviation(), 2.9166667, 1e-7);
}

TEST_F(UserDefined, TablesListSmallProbabilitiesOnlyWhenShort) {
    const std::u16string separator(Separator().View());
    // The number is the length of the finished array: one tiny entry, values - 2 entries of 0.01
    // and the remainder. Somewhere between 20 and 25 entries the table starts to leave out small
    // ones.
    for (const auto& [values, note] : {std::pair{20, false}, {25, true}}) {
        std::u16string text = u"0.000001";
        for (int i = 2; i < values; ++i) {
            text += separator + u"0.01";
        }
        User user;
        user.probabilitiesText = mvequationstring(mvstring(text));
        Attach(user);
        ASSERT_EQ(static_cast<int>(user.GetProbabilities().size()), values);
        const mvstring table = user.GetTableOfValues(0, 0, 0);
        EXPECT_EQ(Holds(table, u"Probabilities < 0.00001 not listed"), note) << values;
        // In the long table the left-out row and the note cancel out: 2 + 25 - 1 + 1 = 27 lines.
        // The short one has 2 + 20 = 22.
        EXPECT_EQ(Lines(table), 2u + values - (note ? 1u : 0u) + (note ? 1u : 0u)) << values;
    }
}

TEST_F(UserDefined, DialogRefusesBadListsAndKeepsTheObject) {
    mvscripteddialogs script;
    User user;
    Attach(user);
    mvstring caption;
    const std::u16string separator(Separator().View());
    const std::u16string bad[] = {u"1.2", u"0.6" + separator + u"0.7"};
    // The first OK of each pair is the dialog's own, the second answers the error message. The
    // dialog stays open in between, so the next action still finds its text box, with the focus in
    // it.
    script
        .Act([&](HWND dialog) {
            SetDlgItemTextW(dialog, mvuserdefineddistributiondialog::ProbabilitiesId, bad[0].c_str());
        })
        .Press(IDOK)
        .Press(IDOK)
        .Act([&](HWND dialog) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, mvuserdefineddistributiondialog::ProbabilitiesId));
            SetDlgItemTextW(dialog, mvuserdefineddistributiondialog::ProbabilitiesId, bad[1].c_str());
        })
        .Press(IDOK)
        .Press(IDOK)
        .Cancel();
    EXPECT_EQ(user.Edit(nullptr, caption), IDCANCEL);
    // Entry 0 is the dialog itself; the two messages follow in the order of the bad lists.
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[1].text, u"Probabilities must be between 0 and 1");
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
    EXPECT_EQ(script.Asked()[2].text, u"Sum of probabilities must be less than or equal to 1");
    // The refused texts must not reach the object: both the text and the array built from it are
    // those from before Edit.
    EXPECT_EQ(user.probabilitiesText, mvstring(u"1"));
    EXPECT_EQ(user.GetProbabilities(), (std::vector<double>{1, 0}));

    const std::u16string good = u"0.25" + separator + u"0.25";
    script
        .Act([&](HWND dialog) {
            SetDlgItemTextW(dialog, mvuserdefineddistributiondialog::ProbabilitiesId, good.c_str());
        })
        .Press(IDOK);
    EXPECT_EQ(user.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(user.GetProbabilities(), (std::vector<double>{0.25, 0.25, 0.5}));

    // Records read back; a stored text that fails leaves no array.
    User read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(user), read), PS_OK);
    EXPECT_EQ(RecordBytes(read), RecordBytes(user));
    EXPECT_EQ(read.GetProbabilities(), user.GetProbabilities());
    const Base base;
    const std::string failing = FramedRecord("mvuserdefineddistributionobject", 1, [&](opstream& os) {
        WriteBaseObject<Base>(&base, os);
        mvequationstring text(mvstring(u"0.9" + separator + u"0.9"));
        // The text was put together with the local list separator, so it is converted to its
        // internal form before it goes into the record.
        text.ToInternalForm();
        WriteEmbeddedObject(os, text);
    });
    // Read into the object that already holds three probabilities, so the empty array shows that
    // the old one was dropped. The sum of 1.8 makes the list unusable, but the record itself is
    // well formed and reads as PS_OK.
    ASSERT_EQ(ReadRecord(failing, read), PS_OK);
    EXPECT_TRUE(read.GetProbabilities().empty());
    double p = 0;
    EXPECT_EQ(read.EvaluateY(&p, 0), Base::Undefined);
    // With no entries to choose from a draw must still return, and gives 0.
    EXPECT_EQ(read.GetRandomValue(), 0);
}

} // namespace
