// The best-fit polynomial of points: the degree the points allow, the
// six-digit curve, the equation with its factorised form, the names by
// order, near-singular points fitted at a lower degree with no infinity or
// NaN anywhere, drawing, and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "objects2d/calculus/mvbestfitpolynomialobject.h"
#include "objects2d/calculus/mvpolynomialfit.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

constexpr int BestFitShort = 2;

class BestFit : public mvconstructiontest {
protected:
    mvbestfitpolynomialobject& Fit(const std::vector<std::pair<double, double>>& places, int order) {
        auto* fit = new mvbestfitpolynomialobject();
        fit->SetOrder(order);
        for (const auto& [x, y] : places) {
            mvcursor& point = AddPoint(x, y);
            fit->SetParent(&point, 0);
            point.AddChild(fit);
        }
        fit->SetAxis(&grid);
        fit->Recalculate();
        constructions.GetInstance()->Append(fit);
        return *fit;
    }
    static bool Finite(const mvstring& text) {
        const std::u16string lower(text.View());
        for (const char16_t* word : {u"inf", u"INF", u"nan", u"NAN"}) {
            if (lower.find(word) != std::u16string::npos) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(BestFit, TheDegreeIsWhatTheDistinctXValuesAllow) {
    struct {
        std::vector<std::pair<double, double>> points;
        int order;
        int degree;
        const char16_t* details;
    } const cases[] = {
        // Three distinct x of four points: a quadratic, named by the order.
        {{{0, 2}, {1, 0}, {2, 0}, {2, 0}}, 3, 2, u"Cubic: y=x\u00B2-3x+2 \u21D2 (x-1)(x-2)\t"},
        // Two distinct x: the line through the means of the two groups.
        {{{0, 0}, {0, 2}, {2, 3}}, 2, 1, u"Quadratic: y=x+1\t"},
        // One vertical line: the mean of y.
        {{{1, 1}, {1, 2}, {1, 6}}, 2, 0, u"Quadratic: y=3\t"},
        // A leading coefficient of exactly 0 lowers the degree.
        {{{-1, -2}, {0, 0}, {1, 2}}, 2, 1, u"Quadratic: y=2x\t"},
        {{{0, 0}, {1, 1}}, 1, 1, u"Straight Line: y=x\t"},
        // A power of x alone has no factorised form to show.
        {{{0, 0}, {1, 1}, {2, 8}, {3, 27}}, 3, 3, u"Cubic: y=x\u00B3\t"},
    };
    for (const auto& c : cases) {
        auto& fit = Fit(c.points, c.order);
        EXPECT_EQ(fit.GetFittedDegree(), c.degree) << c.order;
        EXPECT_EQ(fit.GetDetailsText(0), mvstring(c.details));
    }
}

// The curve evaluates its formula, each coefficient at six significant
// digits.
TEST_F(BestFit, TheCurveHoldsSixDigitCoefficients) {
    auto& fit = Fit({{0, 0}, {1, 1.2345678}}, 1);
    EXPECT_EQ(fit.GetFormula(), mvstring(u"1.23457*x^1+0"));
    double y = 0;
    EXPECT_EQ(fit.EvaluateY(&y, 1), 0);
    EXPECT_DOUBLE_EQ(y, 1.23457);
    EXPECT_EQ(fit.GetDetailsText(BestFitShort), mvstring(u"y=1.235x\t")) << "the page shows four figures";
}

// From order 7 on the powers keep the caret.
TEST_F(BestFit, HighPowersKeepTheCaret) {
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k <= 7; ++k) {
        const double x = 0.25 * k - 1;
        points.emplace_back(x, std::pow(x, 7));
    }
    auto& fit = Fit(points, 7);
    EXPECT_EQ(fit.GetFittedDegree(), 7);
    const std::u16string details(fit.GetDetailsText(BestFitShort).View());
    EXPECT_EQ(details.rfind(u"y=x^7", 0), 0u) << std::string(details.begin(), details.end());
    EXPECT_EQ(fit.GetDetailsText(BestFitShort | 8).View().substr(0, 5), u"\u0635=\u0633^7");
    EXPECT_EQ(fit.GetName(), mvstring(u"Polynomial"));
}

// Normal equations that are singular for their scale are fitted at a lower
// degree; no text shows an infinity or NaN, and the curve still evaluates.
TEST_F(BestFit, NearSingularPointsFitALowerDegree) {
    for (double far : {1e15, 1e100, 1e200}) {
        auto& fit = Fit({{far, 1}, {far * (1 + 1e-15), 2}, {far * (1 + 2e-15), 3}}, 2);
        EXPECT_LT(fit.GetFittedDegree(), 2) << far;
        EXPECT_GE(fit.GetFittedDegree(), 0) << far;
        EXPECT_TRUE(Finite(fit.GetFormula())) << far;
        EXPECT_TRUE(Finite(fit.GetDetailsText(0))) << far;
        double y = 0;
        EXPECT_EQ(fit.EvaluateY(&y, 0), 0) << far;
        EXPECT_TRUE(std::isfinite(y));
    }
    const mvpolynomialfit none(3, {});
    EXPECT_FALSE(none.IsFitted());
    const mvpolynomialfit infinite(1, {{0, INFINITY}, {1, 1}});
    EXPECT_FALSE(infinite.IsFitted());
}

TEST_F(BestFit, DrawsHitsAndHoldsPoints) {
    auto& fit = Fit({{-2, 4}, {0, 0}, {2, 4}}, 2);
    mvaxisobjectdrawoptions options = fit.GetDrawOptions();
    options.drawingMode = 0;
    options.lineColour = Black;
    fit.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_ALL);
    fit.Prepare(0);
    fit.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(1, 1)), White);
    TPoint on(grid.WorldToPixelX(-1.5), grid.WorldToPixelY(2.25));
    EXPECT_EQ(fit.HitTest(&on), 1);
    double x = 1.5, y = 0;
    EXPECT_EQ(fit.ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_NEAR(y, 2.25, 1e-9);
    // A point that leaves the page is no longer fitted.
    mvaxisobject* first = fit.GetParent(0);
    fit.RemoveParent(first, 0);
    EXPECT_EQ(fit.GetParentCount(), 2);
    fit.Recalculate();
    EXPECT_EQ(fit.GetFittedDegree(), 1);
}

// Only the points and the order are stored; reading refits.
TEST_F(BestFit, RecordsStoreTheOrderAndRefit) {
    auto& fit = Fit({{0, 2}, {1, 0}, {2, 0}, {3, 2}}, 3);
    const std::string image = Written(fit);
    auto* read = dynamic_cast<mvbestfitpolynomialobject*>(ReadBack(image));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Written(*read), image);
    EXPECT_EQ(read->GetOrder(), 3);
    EXPECT_EQ(read->GetParentCount(), 4);
    EXPECT_EQ(read->GetDetailsText(BestFitShort), fit.GetDetailsText(BestFitShort));
    const mvaxisobject bare;
    const std::string axis = ::Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
    mvbestfitpolynomialobject other(streamableInit);
    EXPECT_LT(ReadRecord(FramedRecord("mvbestfitpolynomialobject", 2, axis + Word(3)), other), 0);
    EXPECT_LT(ReadRecord(FramedRecord("mvbestfitpolynomialobject", 1, axis), other), 0);
}

} // namespace
