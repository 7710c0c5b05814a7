// The f(x) distribution: area, moments and density of one or two pieces,
// its details text and extent, the dialog's refusals, random values and
// records.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/distributions/mvfofxdistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Base = mvdistributionbaseobject;
using FofX = mvdistributiontest;
using DistributionDialog = mvfofxdistributiondialog;

// Only stores the text and converts it; the caller must still run ParsePieces on the distribution,
// and then Attach, whose Recalculate integrates the parsed pieces.
void SetPiece(mvequationstring& piece, const char16_t* text) {
    piece = mvequationstring(text);
    piece.ToInternalForm();
}

// Draws of a distribution on [-2, 2) put into 16 bins a quarter wide.
class mvbinneddraws : public mvdistributionbaseobject {
public:
    // Keeps a reference, so the source must outlive this object. It exists because
    // PassesChiSquared accepts whole values only, while the distribution wrapped here is
    // continuous.
    explicit mvbinneddraws(mvdistributionbaseobject& source) : source_(source) {}
    // A draw of -2 falls into bin 0, -0.3 into bin 6 (1.7 * 4 = 6.8) and 1.99 into bin 15; a draw
    // of exactly 2 would give 16, which the chi-squared test rejects as outside its range.
    double GetRandomValue() override { return std::floor((source_.GetRandomValue() + 2.0) * 4.0); }

private:
    mvdistributionbaseobject& source_;
};

TEST_F(FofX, DefaultsIntegrateXSquared) {
    mvfofxdistributionobject f;
    EXPECT_TRUE(f.GetDetailsText(0).IsEmpty()) << "no page, no text";
    Attach(f);
    EXPECT_TRUE(f.IsContinuous());
    // The integral of x² from -2 to 2 is 2 * 8 / 3. Its reciprocal, 3 / 16 = 0.1875, is the factor
    // k that scales the shape to a density.
    EXPECT_NEAR(f.GetArea(), 16.0 / 3.0, 1e-9);
    EXPECT_NEAR(f.GetMean(), 0, 1e-9);
    // The variance is k times the integral of x⁴, 0.1875 * 12.8 = 2.4, and its root is 1.5492.
    EXPECT_NEAR(f.GetStandardDeviation(), 1.5492, 1e-4);
    struct point {
        double x;
        double density;
    } points[] = {{1, 0.1875}, {-2, 0.75}, {2, 0.75}, {-2.01, 0}, {3, 0}};
    // Both ends belong to the range (0.1875 * 4 = 0.75 there). Beyond them the evaluation still
    // succeeds and returns a density of 0, which the start value of -1 tells apart from an output
    // never written.
    for (const point& p : points) {
        double density = -1;
        EXPECT_EQ(f.EvaluateY(&density, p.x), 0) << p.x;
        EXPECT_NEAR(density, p.density, 1e-9) << p.x;
    }
    // The details text uses the list separator of the user's locale, so the expected text is built
    // with the same one and the test holds under any regional setting.
    const std::u16string separator(Separator().View());
    EXPECT_EQ(f.GetDetailsText(0).View(),
              u"f(x) Distribution: \u03BC=0" + separator + u" \u03C3\u00B2=2.4" + separator + u" k=0.1875");
    EXPECT_EQ(f.GetDetailsText(2 | Base::DETAILS_RIGHT_TO_LEFT).View(),
              u"\u0645=0" + separator + u" \u0639\uFC22\u200F=2.4" + separator + u" k\u200F=0.1875");
    EXPECT_EQ(f.GetRangeMin(), -2);
    EXPECT_EQ(f.GetRangeMax(), 2);

    // The density is never scaled by a fit's count.
    f.FitToData(0, 1, 50);
    double density = 0;
    f.EvaluateY(&density, 1);
    EXPECT_NEAR(density, 0.1875, 1e-9);
    double xFrom, xTo, yFrom, yTo = -1;
    LayOut(grid, -3, 3, 0, 1);
    f.GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    // The x extent reaches three standard deviations to each side, about 4.65, although the
    // density already ends at 2.
    EXPECT_LE(xFrom, -1.5492 * 3);
    EXPECT_GE(xTo, 1.5492 * 3);
    EXPECT_GE(yTo, 0.8) << "the highest visible density, with headroom";
    EXPECT_LT(yTo, 1.5);

    // Drawn in the exclusive-or mode, a second drawing takes the curve away.
    mvaxisobjectdrawoptions options;
    options.drawingMode = 1;
    f.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    // A point on the curve: at x = 1.5 the density is 2.25 * 0.1875, about 0.42.
    const POINT on = DeviceOf(grid, 1.5, 1.5 * 1.5 * 0.1875);
    f.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(on), White);
    f.Draw(dc_.get(), 0, 0);
    EXPECT_EQ(DarkestNear(on, 3), White);
}

TEST_F(FofX, SecondPieceAndNegativeShapes) {
    mvfofxdistributionobject f;
    SetPiece(f.secondPiece, u"1");
    f.secondPieceOn = 1;
    // Parsing comes before Attach, which recalculates at once and would otherwise integrate
    // without the new piece.
    f.ParsePieces();
    Attach(f);
    // The panel across b integrates f a little beyond it.
    EXPECT_NEAR(f.GetArea(), 22.0 / 3.0, 0.01);
    EXPECT_EQ(f.GetRangeMax(), 4);
    double density = -1;
    EXPECT_EQ(f.EvaluateY(&density, 3), 0);
    // The second piece is scaled by the area of both: 1 / (22 / 3) = 3 / 22.
    EXPECT_NEAR(density, 0.13636, 1e-4);
    EXPECT_EQ(f.EvaluateY(&density, 4.5), 0);
    EXPECT_EQ(density, 0);

    // A negative shape gives the density of its absolute value.
    mvfofxdistributionobject negative, positive;
    // The pairs carry pointers, so the loop sets up the two objects themselves and not copies of
    // them.
    for (auto [object, text] : {std::pair{&negative, u"-x"}, std::pair{&positive, u"x"}}) {
        SetPiece(object->firstPiece, text);
        object->a = 0.0;
        object->b = 1.0;
        object->ParsePieces();
        Attach(*object);
    }
    double left = 0, right = 0;
    negative.EvaluateY(&left, 0.5);
    positive.EvaluateY(&right, 0.5);
    // Over [0, 1] the area of x is 0.5, so the density is 2x: 1 at x = 0.5, with a mean of 2 / 3.
    EXPECT_NEAR(left, 1, 1e-9);
    EXPECT_EQ(left, right);
    EXPECT_NEAR(negative.GetMean(), 2.0 / 3.0, 1e-4);

    // A shape that never evaluates has no area and no density.
    mvfofxdistributionobject empty;
    // The logarithm has no real value anywhere between -2 and -1, so no point of the range
    // contributes to the area.
    SetPiece(empty.firstPiece, u"LN(x)");
    empty.a = -2.0;
    empty.b = -1.0;
    empty.ParsePieces();
    Attach(empty);
    EXPECT_EQ(empty.GetArea(), 0);
    // A non-zero result is the sign of failure here; the density must not be read after it.
    EXPECT_NE(empty.EvaluateY(&density, -1.5), 0);
    EXPECT_EQ(empty.GetStandardDeviation(), 0);
    EXPECT_EQ(empty.GetRandomValue(), -2) << "nothing to accept: the lower end";
}

TEST_F(FofX, DialogRefusesPiecesThatDoNotParseAndRaisesC) {
    mvscripteddialogs script;
    mvfofxdistributionobject f;
    Attach(f);
    mvstring caption;
    // The queue alternates between two windows: the first OK goes to the dialog and is refused,
    // the second closes the message, and the next Act finds the same dialog still open with the
    // focus on the offending field.
    script
        .Act([](HWND dialog) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, DistributionDialog::SecondId)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, DistributionDialog::UpperId)));
            SendMessageW(GetDlgItem(dialog, DistributionDialog::SecondOnId), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, DistributionDialog::SecondId)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, DistributionDialog::UpperId)));
            // The k is a constant with no value of its own in a definition, which the first
            // message refuses.
            SetDlgItemTextW(dialog, DistributionDialog::FirstId, u"x+k");
        })
        .Press(IDOK)
        .Press(IDOK)
        .Act([](HWND dialog) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, DistributionDialog::FirstId));
            // The first piece is now valid, so the second OK gets past it and stops at g(x).
            SetDlgItemTextW(dialog, DistributionDialog::FirstId, u"2x");
            SetDlgItemTextW(dialog, DistributionDialog::SecondId, u"x#");
        })
        .Press(IDOK)
        .Press(IDOK)
        .Act([](HWND dialog) {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, DistributionDialog::SecondId));
            SetDlgItemTextW(dialog, DistributionDialog::SecondId, u"4");
            SetDlgItemTextW(dialog, DistributionDialog::LowerId, u"0");
            // Puts c below b, which is still 2. OK does not refuse this but lifts c to b, leaving
            // the second piece an interval of no width.
            SetDlgItemTextW(dialog, DistributionDialog::UpperId, u"1");
        })
        .Press(IDOK);
    EXPECT_EQ(f.Edit(nullptr, caption), IDOK);
    // The dialog is counted once although OK was pressed in it three times: a refusal keeps it
    // open and does not start it anew.
    ASSERT_EQ(script.Asked().size(), 3u) << "the dialog and two messages";
    EXPECT_EQ(script.Asked()[1].text,
              u"Cannot evaluate f(x). Constants are\r\nnot allowed in the function definition.");
    EXPECT_EQ(script.Asked()[1].caption, u"Mirovanta Error");
    EXPECT_EQ(script.Asked()[2].text, u"Cannot evaluate g(x)");
    EXPECT_EQ(f.c.GetValue(), 2) << "c is raised to b";
    EXPECT_EQ(f.c.GetText(), mvstring(u"2"));
    EXPECT_EQ(f.secondPieceOn, 1);
    f.Recalculate();
    EXPECT_NEAR(f.GetArea(), 4, 1e-9) << "2x over [0, 2], and nothing of g";

    script.Cancel();
    EXPECT_EQ(f.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(f.firstPiece, mvequationstring(u"2x")) << "Cancel keeps the object";
}

TEST_F(FofX, RandomValuesFollowTheDensity) {
    mvfofxdistributionobject f;
    Attach(f);
    mvbinneddraws binned(f);
    // P(bin k) = F((k + 1) / 4 - 2) - F(k / 4 - 2), F(x) = (x³ + 8) / 16.
    const auto cdf = [](double x) { return (x * x * x + 8.0) / 16.0; };
    // The arguments after the probability are the bins 0 to 15, the seed and the count. Bin 0
    // expects (8 - 5.359) / 16 = 0.165 of the 8000 draws, about 1320; bins 7 and 8, beside zero,
    // expect 7.8 each. As that is still above 5, no bins are merged and 15 degrees of freedom
    // remain.
    EXPECT_TRUE(PassesChiSquared(
        binned, [&](int k) { return cdf((k + 1) / 4.0 - 2) - cdf(k / 4.0 - 2); }, 0, 15, 7, 8000));
}

TEST_F(FofX, RecordsRoundTripAndVersionOneReads) {
    mvfofxdistributionobject f;
    SetPiece(f.firstPiece, u"SIN(x)");
    SetPiece(f.secondPiece, u"x/2");
    // Set as text, so that the record has to keep the fraction as written as well as its value of
    // 0.5.
    f.a.SetText(mvstring(u"1/2"));
    f.c = 5.0;
    f.secondPieceOn = 1;
    f.ParsePieces();
    Attach(f);
    const std::string bytes = RecordBytes(f);
    mvfofxdistributionobject read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(RecordBytes(read), bytes);
    // The object read has to be put on a grid and recalculated before its area can be compared.
    Attach(read);
    EXPECT_EQ(read.a.GetText(), mvstring(u"1/2"));
    EXPECT_EQ(read.a.GetValue(), 0.5);
    EXPECT_EQ(read.GetArea(), f.GetArea()) << "the pieces are parsed again";
    // Rules out that the two areas agree merely because both are 0.
    EXPECT_GT(read.GetArea(), 0);

    const Base base;
    // The version 1 layout written by hand: the base part, the two limits 0 and 3, and one piece.
    // It holds no c, so the reader must leave the default of 4, and x over [0, 3] has the area
    // 4.5.
    const std::string v1 = FramedRecord("mvfofxdistributionobject", 1, [&](opstream& os) {
        WriteBaseObject<Base>(&base, os);
        os.writeDouble(0);
        os.writeDouble(3);
        mvequationstring piece(u"x");
        piece.ToInternalForm();
        WriteEmbeddedObject(os, piece);
        os.writeWord32(0);
    });
    mvfofxdistributionobject old(streamableInit);
    ASSERT_EQ(ReadRecord(v1, old), PS_OK);
    Attach(old);
    EXPECT_EQ(old.b.GetValue(), 3);
    EXPECT_EQ(old.c.GetValue(), 4) << "c keeps its default";
    EXPECT_NEAR(old.GetArea(), 4.5, 1e-9);
    EXPECT_EQ(ReadRecord(FramedRecord("mvfofxdistributionobject", 3, std::string()), old),
              PS_UNKNOWN_VERSION);
    // Each shortened record goes into a new object. Wherever the cut falls, the reader must report
    // an error and not pass off a half-read distribution as complete.
    for (size_t cut = 1; cut < bytes.size(); cut += 5) {
        mvfofxdistributionobject partial(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, cut), partial), PS_OK) << cut;
    }
}

} // namespace
