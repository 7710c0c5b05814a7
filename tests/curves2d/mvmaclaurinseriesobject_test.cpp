// The Maclaurin series of a curve: the coefficient table of the recognised
// functions, coefficients by differences for the others, the partial sums
// in use, the steps of the "Adjust No. Terms" tool, the details text and
// the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/mvrecordbounds.h"
#include "curves2d/mvmaclaurinseriesobject.h"
#include "curves2d/mvmaclaurintermobject.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

class Maclaurin : public mvcurvedrawtest {
protected:
    // The series of the branch whose internal text is given.
    mvmaclaurinseriesobject& SeriesOf(const char16_t* text, int n) {
        source_ = MakeYfx(text, grid_.get(), ManualRange(-6, 6, 0.015));
        series_ = std::make_unique<mvmaclaurinseriesobject>();
        // The parent and the grid are set before Recalculate, which takes the coefficients from
        // the parent curve. Invalidate then makes Prepare build the partial sums afresh.
        series_->SetParent(source_.get(), 0);
        series_->SetAxis(grid_.get());
        series_->SetTermCount(n);
        series_->Recalculate();
        series_->Invalidate(0);
        series_->Prepare(0);
        return *series_;
    }
    double ValueAt(double x) {
        double y = 0;
        EXPECT_EQ(series_->EvaluateY(&y, x), 0);
        return y;
    }

    // The series points to the source as its parent. Members are destroyed in reverse order, so
    // declaring the source first lets it outlive the series.
    std::unique_ptr<mvyfxexpression> source_;
    std::unique_ptr<mvmaclaurinseriesobject> series_;
};

TEST_F(Maclaurin, RecognisedTextsTakeTheirRowAndOthersDifferences) {
    EXPECT_EQ(mvmaclaurintermobject::RowOfText(mvstring(u"y=SIN(x)")), 10);
    EXPECT_EQ(mvmaclaurintermobject::RowOfText(mvstring(u"y=1/(1-x)")), 0);
    // The match is on the exact text: a factor inside the bracket, lower case or one extra space
    // is enough to give -1, the value for no row.
    for (const char16_t* other : {u"y=SIN(2x)", u"y=sin(x)", u"y= SIN(x)", u"y=EXP(x)"}) {
        EXPECT_EQ(mvmaclaurintermobject::RowOfText(mvstring(other)), -1) << mvstring(other).ToUtf8();
    }
    mvmaclaurinseriesobject& series = SeriesOf(u"y=SIN(x)", 10);
    EXPECT_EQ(series.GetTerm(9)->GetRow(), 10);
    // Terms count from 0, so term 9 is the tenth and holds the coefficient of x^9, which is 1/9! =
    // 1/362880.
    EXPECT_NEAR(series.GetTerm(9)->GetCoefficient(), 1 / 362880.0, 1e-15);
}

TEST_F(Maclaurin, OneTermOfTheCosineIsTheConstantOne) {
    // Terms are counted by power, zero coefficients included, so n = 1 leaves only the constant.
    SeriesOf(u"y=COS(x)", 1);
    EXPECT_EQ(ValueAt(-2), 1);
    EXPECT_EQ(ValueAt(5), 1);
    series_->SetTermCount(0);
    EXPECT_EQ(series_->GetTermCount(), 1) << "held to 1..10";
}

TEST_F(Maclaurin, TheGeometricSeriesSumsItsPowers) {
    SeriesOf(u"y=1/(1-x)", 4);
    // At x = 2 the sum is 1 + 2 + 4 + 8 = 15 although the function itself is -1 there: the
    // polynomial is evaluated as it stands, also where the series does not converge.
    for (const double x : {-1.5, 0.5, 2.0}) {
        EXPECT_DOUBLE_EQ(ValueAt(x), 1 + x + x * x + x * x * x);
    }
}

// e^x has no row: each of its ten coefficients from differences within 1%
// of 1/k!, on the default window and on a wide one.
TEST_F(Maclaurin, DifferencesGiveEveryCoefficientOfTheExponential) {
    for (const double width : {12.0, 200.0}) {
        // The window has to be in place before SeriesOf, which calculates the coefficients.
        UseWindow(-width / 2, width / 2, -4, 4);
        mvmaclaurinseriesobject& series = SeriesOf(u"y=EXP(x)", 10);
        double factorial = 1;
        for (int k = 0; k < 10; ++k) {
            // After this line factorial is k!, with 0! = 1.
            factorial *= k > 0 ? k : 1;
            EXPECT_EQ(series.GetTerm(k)->GetRow(), -1);
            // Multiplying by k! turns the tolerance into a relative one. Compared directly, the
            // last coefficient of about 2.8e-6 would pass within 0.01 even if it came out as 0.
            EXPECT_NEAR(series.GetTerm(k)->GetCoefficient() * factorial, 1, 0.01) << k << " at " << width;
        }
    }
}

TEST_F(Maclaurin, StepsOfTheToolStayWithinOneToTen) {
    mvmaclaurinseriesobject& series = SeriesOf(u"y=SIN(x)", 10);
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_EQ(series.GetTermCount(), 10);
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(series.GetTermCount(), 9);
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 2, 0);
    EXPECT_EQ(series.GetTermCount(), 2);
    // A set value out of range is ignored and the count stays 2, whereas SetTermCount holds such a
    // value to the nearest limit.
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 11, 0);
    EXPECT_EQ(series.GetTermCount(), 2);
    // From 2 the first step gives 1 and the second has no effect.
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    series.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    EXPECT_EQ(series.GetTermCount(), 1);
    EXPECT_EQ(series.GetValue(0), 1);
    EXPECT_EQ(series.GetAltValue(0), 1);
    EXPECT_EQ(series.GetParameterFlags(0), mvaxisobject::PARAMETER_WHOLE_NUMBERS);
}

TEST_F(Maclaurin, DrawsEveryPartialSumOrOnlyTheLast) {
    mvmaclaurinseriesobject& series = SeriesOf(u"y=COS(x)", 3);
    mvaxisobjectdrawoptions options = series.GetDrawOptions();
    options.lineColour = TColor(CurveBlue);
    options.drawingMode = 0;
    series.SetDrawOptions(options, 0x3FFF);
    series.Invalidate(0);
    series.Prepare(0);
    series.Draw(dc_.get(), 0, 1);
    EXPECT_TRUE(CurveAround(2, 1)) << "S0 = 1";
    EXPECT_TRUE(CurveAround(2, -1)) << "S2 = 1 - x²/2";
    // At x = 3 the last sum is 1 - 9/2 = -3.5, so (3, 1) can be hit only through the constant
    // sums.
    TPoint onFirst(grid_->WorldToPixelX(3), grid_->WorldToPixelY(1));
    EXPECT_EQ(series.HitTest(&onFirst), 1);

    // The earlier drawing is wiped because the checks read pixels. No Prepare follows the new
    // setting, so it must take effect at the next draw and hit test.
    Fill(White);
    series.SetShowProgressiveTerms(false);
    series.Draw(dc_.get(), 0, 1);
    EXPECT_FALSE(CurveAround(2, 1));
    EXPECT_TRUE(CurveAround(2, -1));
    EXPECT_EQ(series.HitTest(&onFirst), 0);
}

TEST_F(Maclaurin, DetailsWriteTheCoefficientsTidied) {
    SeriesOf(u"y=COS(x)", 3);
    // The x term has coefficient 0 and is left out, and -0.5 is written with its own sign instead
    // of "+-0.5".
    EXPECT_EQ(series_->GetTerm(2)->GetDetailsText(0), u"f(x)=1-0.5x\u00B2");
    EXPECT_EQ(series_->GetTerm(2)->GetDetailsText(8), u"\u062F(\u0633)=1-0.5\u0633\u00B2");
    EXPECT_EQ(series_->GetDetailsText(0).Find(mvstring(u"Maclaurin Series: f(x)=1"), 0), 0);
}

TEST_F(Maclaurin, TheRecordKeepsNStepAndTheChoiceAndHoldsNToItsRange) {
    mvmaclaurinseriesobject written;
    written.SetTermCount(7);
    written.SetShowProgressiveTerms(false);
    std::string bytes = Record(written);
    mvmaclaurinseriesobject read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 2, read), PS_OK);
    EXPECT_EQ(read.GetTermCount(), 7);
    EXPECT_FALSE(read.ShowsProgressiveTerms());
    EXPECT_EQ(read.GetTool(), nullptr);

    // n is the third word from the end (n, step, choice, no tool).
    const size_t at = bytes.size() - 16;
    // Counts below 1 are held to 1; above 10 they fail the read.
    for (const auto& [stored, held] :
         {std::pair{42, 0}, std::pair{11, 0}, std::pair{0, 1}, std::pair{-3, 1}}) {
        std::string damaged = bytes;
        for (int i = 0; i < 4; ++i) {
            // The count is overwritten low byte first; the cast to unsigned makes the shifts well
            // defined for -3, which becomes FD FF FF FF.
            damaged[at + i] = static_cast<char>((static_cast<uint32_t>(stored) >> (8 * i)) & 0xFF);
        }
        mvmaclaurinseriesobject clamped(streamableInit);
        // A held value of 0 marks a count whose read must fail.
        ASSERT_EQ(ReadRecord(damaged, 2, clamped), held == 0 ? MV_BEYOND_RECORD_BOUND : int{PS_OK}) << stored;
        if (held != 0) {
            EXPECT_EQ(clamped.GetTermCount(), held) << stored;
        }
    }
    mvmaclaurinseriesobject older(streamableInit);
    // A version 1 record lacks the final word for the tool, so the same bytes less 4 must still
    // read.
    EXPECT_EQ(ReadRecord(bytes.substr(0, bytes.size() - 4), 1, older), PS_OK);
    EXPECT_EQ(older.GetTermCount(), 7);
    // Steps of 5 do not line up with the 4-byte words, so the cuts fall inside words as well as
    // between them.
    for (size_t length = 0; length < bytes.size(); length += 5) {
        mvmaclaurinseriesobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 2, cut), PS_OK) << length;
    }
}

} // namespace
