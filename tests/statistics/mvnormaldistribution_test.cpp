// The normal distribution: density, approximations and fits, its sampled
// curve with breaks off the plot, drawing and hits, the dialog, animation,
// random values and records.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/statistics/mvrighttolefttesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Base = mvdistributionbaseobject;
using Normal = mvdistributiontest;

// Draws of a normal distribution put into 32 bins of a quarter standard
// deviation over [-4, 4): bin k holds z in [k/4 - 4, (k+1)/4 - 4).
class mvbinnednormal : public mvdistributionbaseobject {
public:
    // Keeps a reference only, so the normal distribution has to outlive this wrapper, and changes
    // to its mean or variance show in the next draw.
    explicit mvbinnednormal(mvnormaldistributionobject& normal) : normal_(normal) {}
    double GetRandomValue() override {
        // Standardises with the distribution's own current mean and deviation. A deviation of 0
        // would divide by zero here, so the wrapped object needs a positive variance.
        const double z = (normal_.GetRandomValue() - normal_.GetMean()) / normal_.GetStandardDeviation();
        // With mean 10 and σ 2, a draw of 9.5 gives z = -0.25, floor(-1) + 16 = bin 15, which
        // starts at 15/4 - 4 = -0.25. The 1e-9 lifts a z that rounding left just under a bin's
        // lower edge back into that bin.
        return std::floor(z * 4.0 + 1e-9) + 16.0;
    }

private:
    mvnormaldistributionobject& normal_;
};

// Goes from the default N(0, 1) through a fit and a zero variance to approximations, whose mean
// and variance come from a parent distribution.
TEST_F(Normal, DensityApproximationsAndFit) {
    mvnormaldistributionobject normal;
    EXPECT_TRUE(normal.GetDetailsText(0).IsEmpty()) << "no page, no text";
    Attach(normal);
    EXPECT_TRUE(normal.IsContinuous());
    EXPECT_EQ(normal.GetMean(), 0);
    EXPECT_EQ(normal.GetStandardDeviation(), 1);
    // The height at the mean is 1 / sqrt(2π) = 0.398942 for σ = 1. EvaluateY returns 0 for success
    // and puts the density in its first argument.
    double density = 0;
    EXPECT_EQ(normal.EvaluateY(&density, 0), 0);
    EXPECT_NEAR(density, 0.398942, 1e-6);
    const std::u16string separator(Separator().View());
    EXPECT_EQ(normal.GetDetailsText(0).View(), u"N(0" + separator + u" 1)");

    // The second argument is a standard deviation, stored squared: 2 gives variance 4. The count
    // loses its fraction, 40.7 becoming 40.
    EXPECT_EQ(normal.FitToData(12.5, 2, 40.7), 1);
    EXPECT_EQ(normal.GetMean(), 12.5);
    EXPECT_EQ(normal.variance, 4);
    EXPECT_EQ(normal.GetScaleCount(), 40);

    // Without spread there is no density to compute, so EvaluateY must report Undefined instead of
    // dividing by zero.
    normal.variance = 0;
    normal.Recalculate();
    EXPECT_EQ(normal.EvaluateY(&density, 0), Base::Undefined);
    // yTo starts at a value of its own so that the check below can tell "left alone" from "set to
    // 0".
    double xFrom, xTo, yFrom, yTo = 7;
    normal.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_EQ(yTo, 7) << "no density, the top is left as it was";

    // Approximations follow their parent; a dependant normal joins the
    // binomial's details and table.
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    // Both links are needed: SetParent tells the normal where its numbers come from, AddChild
    // makes the binomial list it in its details and table. AddChild gets the bare pointer, and the
    // test itself does not delete the object.
    auto* approximation = new mvnormaldistributionobject;
    approximation->SetAxis(&grid);
    approximation->SetMode(Base::MODE_APPROXIMATION);
    approximation->SetParent(&binomial, 0);
    binomial.AddChild(approximation);
    // Mean 5 and variance 2.5 are np and npq for n = 10 and p = 0.5, the binomial's defaults.
    approximation->Recalculate();
    EXPECT_EQ(approximation->GetMean(), 5);
    EXPECT_EQ(approximation->variance, 2.5);
    EXPECT_EQ(approximation->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    const std::u16string details(binomial.GetDetailsText(0).View());
    // The 12 characters are six up to the 5, a separator of one character, and five for the space,
    // 2.5 and the bracket.
    EXPECT_EQ(details.substr(details.size() - 12), u" \u2248 N(5" + separator + u" 2.5)");
    const std::u16string table(binomial.GetTableOfValues(0, 0, 0).View());
    // 0.2461 is the exact 252/1024. The normal column's 0.24 fits the area from 4.5 to 5.5, about
    // 0.2482; the plain density at 5 would be about 0.2523 and fail.
    EXPECT_NE(table.find(u"\r\n5\t0.2461\t0.24"), std::u16string::npos) << "the N(np, npq) column";
    mvstring caption;
    EXPECT_EQ(approximation->Edit(nullptr, caption), IDCANCEL) << "an approximation is not edited";

    mvpoissondistributionobject poisson;
    mvnormaldistributionobject ofPoisson;
    ofPoisson.SetMode(Base::MODE_APPROXIMATION);
    ofPoisson.SetParent(&poisson, 0);
    // Only the parent link is set, with neither an axis nor AddChild, so Recalculate must get both
    // numbers through that link. A Poisson distribution's variance equals its mean, hence 4 twice.
    ofPoisson.Recalculate();
    EXPECT_EQ(ofPoisson.GetMean(), 4);
    EXPECT_EQ(ofPoisson.variance, 4);
}

TEST_F(Normal, SamplesBreakOffThePlotAndDraw) {
    mvnormaldistributionobject normal;
    normal.SetMean(4);
    Attach(normal);
    // The second member is a switch, not a count: 0 means no sample may carry a break, -1 that all
    // samples above the plot but two do. The curve peaks at 0.3989, so a top of 0.5 holds it and
    // 0.3 cuts it.
    struct layout {
        double yMax;
        int breaks;
    } layouts[] = {{0.5, 0}, {0.3, -1}};
    for (const layout& l : layouts) {
        LayOut(grid, 0, 8, 0, l.yMax);
        // The samples depend on the page's range, so those of the previous layout must be dropped
        // before Prepare samples the new one.
        normal.Invalidate(0);
        normal.Prepare(0);
        const auto& samples = normal.GetSamples();
        // 800 steps over x = 0 to 8 make 801 points, 0.01 apart.
        ASSERT_EQ(samples.size(), 801u);
        int above = 0, marked = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i].first, i * 0.01, 1e-9);
            if (samples[i].second > l.yMax) {
                // Reading both neighbours stays within the array, because the density at the ends,
                // 4σ from the mean, is about 0.00013, so the first and last samples are not above
                // either top.
                const bool edge = samples[i - 1].second <= l.yMax || samples[i + 1].second <= l.yMax;
                // A point next to the visible part keeps code 0, so the line can run on to the
                // plot's edge; points further out are breaks and not joined.
                EXPECT_EQ(samples[i].secondCode, edge ? 0 : Base::BreakCode) << i;
                ++above;
                marked += samples[i].secondCode == Base::BreakCode;
            }
        }
        // One hump crosses the top twice, which leaves two unmarked edge points. With a top of 0.3
        // the samples from x = 3.25 to 4.75 lie above, 151 of them, and 149 are marked.
        EXPECT_EQ(marked, l.breaks < 0 ? above - 2 : 0);
    }

    // Drawn from the samples, the page's heights scaled by the count.
    LayOut(grid, 0, 8, -0.1, 1);
    // Mean and deviation stay 4 and 1; the count of 2 doubles the drawn height, so the peak is at
    // about 0.798.
    normal.FitToData(4, 1, 2);
    normal.Invalidate(0);
    normal.Prepare(0);
    const double top = 2 * 0.398942;
    normal.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceOf(grid, 4, top)), White);
    EXPECT_EQ(WorldPixel(grid, 4, top + 0.1), White);
    TPoint on(grid.WorldToPixelX(4), grid.WorldToPixelY(top));
    // Half way up lies under the curve but not on it, and only the curve itself counts as a hit.
    TPoint off(grid.WorldToPixelX(4), grid.WorldToPixelY(top / 2));
    EXPECT_EQ(normal.HitTest(&on), 1);
    EXPECT_EQ(normal.HitTest(&off), 0);
    mvaxisobjectdrawoptions options;
    options.drawingMode = 1;
    normal.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    EXPECT_EQ(normal.HitTest(&on), 1) << "per pixel column";
}

TEST_F(Normal, DialogTypesSigmaOrVarianceAndFitsAtOnce) {
    mvscripteddialogs script;
    mvnormaldistributionobject normal;
    Attach(normal);
    mvstring caption;
    // The steps are queued first and run once Edit opens the dialog, so the script has to be
    // complete before that call.
    script
        .Act([](HWND dialog) {
            // There is no data set as parent yet, so fitting is not offered, and the dialog opens
            // with σ as the typed parameter, which leaves the variance box disabled.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvnormaldistributiondialog::FitId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvnormaldistributiondialog::VarianceId)));
            SendMessageW(GetDlgItem(dialog, mvnormaldistributiondialog::ByVarianceId), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mvnormaldistributiondialog::VarianceId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvnormaldistributiondialog::DeviationId)));
            SetDlgItemTextW(dialog, mvnormaldistributiondialog::MeanId, u"2*5");
            // The box is disabled, but its text can still be set. A 7 that was read would give
            // variance 49, so the 9 below proves that the choice decides which box counts.
            SetDlgItemTextW(dialog, mvnormaldistributiondialog::DeviationId, u"7");
            SetDlgItemTextW(dialog, mvnormaldistributiondialog::VarianceId, u"9");
        })
        .Press(IDOK);
    EXPECT_EQ(normal.Edit(nullptr, caption), IDOK);
    normal.Recalculate();
    EXPECT_EQ(normal.GetMean(), 10);
    EXPECT_EQ(normal.variance, 9);
    EXPECT_EQ(normal.GetStandardDeviation(), 3) << "the σ text is ignored";

    script
        .Act([](HWND dialog) {
            SetDlgItemTextW(dialog, mvnormaldistributiondialog::MeanId, u"(");
            // The dialog is back to typing σ without a click: 0.5 is squared to 0.25.
            SetDlgItemTextW(dialog, mvnormaldistributiondialog::DeviationId, u"0.5");
        })
        .Press(IDOK);
    EXPECT_EQ(normal.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(normal.GetMean(), 10) << "a text that does not parse keeps its value";
    EXPECT_EQ(normal.variance, 0.25);

    // Three classes from 0 to 3 with frequencies 5, 10 and 5: the count is 20 and the mean of the
    // midpoints is 30 / 20 = 1.5.
    mvgroupeddatasetobject data;
    data.SetAxis(&grid);
    data.classStart = 0;
    data.classWidth = 1;
    data.classEnd = 3;
    data.frequenciesText = mvstring(u"5, 10, 5");
    data.Recalculate();
    normal.SetParent(&data, 1);
    script
        .Act([&data](HWND dialog) {
            // The click acts on the object itself and not just on the dialog's boxes, which is why
            // Cancel afterwards does not take the fit back.
            SendMessageW(GetDlgItem(dialog, mvnormaldistributiondialog::FitId), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, mvnormaldistributiondialog::MeanId)));
            char16_t text[64] = {};
            GetDlgItemTextW(dialog, mvnormaldistributiondialog::MeanId, text, 64);
            EXPECT_EQ(std::u16string(text), mvstring(data.GetMean()).View());
        })
        .Cancel();
    EXPECT_EQ(normal.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(normal.GetMode(), Base::MODE_FITTED) << "the fit stays after Cancel";
    EXPECT_DOUBLE_EQ(normal.GetMean(), data.GetMean());
    EXPECT_EQ(normal.GetScaleCount(), 20);
    const std::u16string details(normal.GetDetailsText(0).View());
    // Compared from the closing bracket on, so the numbers and the list separator inside the
    // brackets do not matter.
    EXPECT_EQ(details.substr(details.find(u")")), u") - Fit to Data - Scaled by n");
}

// The σ and σ² labels and their group take the common font in a
// right-to-left setting only.
TEST_F(Normal, RightToLeftLabelsTakeTheCommonFont) {
    mvnormaldistributionobject normal;
    Attach(normal);
    mvnormaldistributiondialog::mvtransfer transfer;
    // The helper supplies the module and builds the dialog through this function, so the same
    // dialog can be made for either reading direction.
    const auto make = [&](TModule* module) {
        return std::make_unique<mvnormaldistributiondialog>(normal, nullptr, &transfer, module);
    };
    using Dialog = mvnormaldistributiondialog;
    const auto ids = {Dialog::ParametersGroupId, Dialog::DeviationLabelId, Dialog::VarianceLabelId};
    // The result has one entry per id in the order of the list, so the 3 must change together with
    // ids.
    EXPECT_EQ(ControlsInTheCommonFont(make, ids, true), std::vector<bool>(3, true));
    EXPECT_EQ(ControlsInTheCommonFont(make, ids, false), std::vector<bool>(3, false));
}

TEST_F(Normal, AnimationStepsMeanAndSigma) {
    mvnormaldistributionobject normal;
    Attach(normal);
    normal.step = 0.5;
    // With no parameter chosen the mean is the one that moves: 0 + 0.5.
    normal.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(normal.GetMean(), 0.5);
    normal.SetAnimatedParameter(mvstring(u"\u03C3"));
    normal.step = 2;
    // 1 - 2 would be negative, so the step is refused as a whole: σ stays at 1 and is not cut to
    // 0.
    normal.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(normal.GetStandardDeviation(), 1) << "σ never goes below 0";
    normal.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(normal.GetStandardDeviation(), 3);
    // The variance has to follow σ, as it is the stored value from which the density is computed.
    EXPECT_EQ(normal.variance, 9);
    EXPECT_EQ(normal.GetValue(0), 3);
    // A negative value set directly is turned down just like a step.
    normal.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, -1, 0);
    EXPECT_EQ(normal.GetStandardDeviation(), 3);
}

TEST_F(Normal, RandomValuesFollowTheTruncatedNormal) {
    mvnormaldistributionobject normal;
    normal.SetMean(10);
    normal.variance = 4;
    Attach(normal);
    // A fixed seed makes the sequence, and so the outcome, the same on each run.
    mvsrand(99);
    for (int i = 0; i < 100000; ++i) {
        const double value = normal.GetRandomValue();
        // The draws are limited to 4σ on either side, 10 ± 8. The upper end is excluded, which
        // keeps the wrapper's bins at 31 or below.
        ASSERT_GE(value, 10 - 8);
        ASSERT_LT(value, 10 + 8);
    }
    const boost::math::normal standard;
    // The share of a full normal within 4σ, about 0.99994. Dividing by it makes the 32 bin
    // probabilities add up to 1, as the test of fit needs.
    const double inside = boost::math::cdf(standard, 4.0) - boost::math::cdf(standard, -4.0);
    mvbinnednormal binned(normal);
    EXPECT_TRUE(PassesChiSquared(
        binned,
        [&](int k) {
            return (boost::math::cdf(standard, (k + 1) / 4.0 - 4) - boost::math::cdf(standard, k / 4.0 - 4)) /
                   inside;
        },
        0, 31));
}

TEST_F(Normal, RecordsRoundTripAndVersionOneReads) {
    mvnormaldistributionobject normal;
    normal.SetMean(3);
    normal.variance = 6.25;
    normal.step = 0.25;
    Attach(normal);
    mvstring caption;
    // Gives the object an animation window, whose range becomes part of the record. Destroy closes
    // the window, yet the 0.75 must still be written and read.
    ASSERT_EQ(normal.EditAnimation(nullptr, caption), 1);
    normal.GetAnimationWindow()->range.finish = 0.75;
    normal.GetAnimationWindow()->Destroy();
    normal.SetAnimatedParameter(mvstring(u"\u03C3"));
    const std::string bytes = RecordBytes(normal);
    mvnormaldistributionobject read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.variance, 6.25);
    // 2.5 is the root of the stored 6.25, so the deviation must be right after reading without a
    // call to Recalculate.
    EXPECT_EQ(read.GetStandardDeviation(), 2.5);
    EXPECT_TRUE(read.IsContinuous());
    ASSERT_NE(read.GetAnimationWindow(), nullptr);
    EXPECT_EQ(read.GetAnimationWindow()->range.finish, 0.75);

    const Base base;
    // A version 1 record holds the base part, two doubles, the animated parameter's name and the
    // mode, and nothing about an animation window. The first double comes back as the variance.
    const std::string v1 = FramedRecord("mvnormaldistributionobject", 1, [&](opstream& os) {
        WriteBaseObject<Base>(&base, os);
        os.writeDouble(2);
        os.writeDouble(1);
        WriteEmbeddedObject(os, mvstring(u"\u03BC"));
        os.writeWord32(Base::MODE_APPROXIMATION);
    });
    mvnormaldistributionobject old(streamableInit);
    ASSERT_EQ(ReadRecord(v1, old), PS_OK);
    EXPECT_EQ(old.variance, 2);
    EXPECT_EQ(old.GetMode(), Base::MODE_APPROXIMATION);
    EXPECT_EQ(old.GetAnimationWindow(), nullptr);
    // The body is empty, so the version must be refused before any field is read.
    EXPECT_EQ(ReadRecord(FramedRecord("mvnormaldistributionobject", 3, std::string()), old),
              PS_UNKNOWN_VERSION);
    // Steps of 7 cut at changing offsets within 4 and 8 byte fields. A fresh object each time
    // keeps one failed read from affecting the next.
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        mvnormaldistributionobject partial(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, cut), partial), PS_OK) << cut;
    }
}

} // namespace
