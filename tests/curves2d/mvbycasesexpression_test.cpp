// Piecewise functions: the pieces made from the text and the boundary
// values, which piece a value of x falls in, the samples with a gap at
// every inner boundary, drawing without a joining segment (the direct
// road moving on however narrow its columns), the MathML content, the
// options with the locale's list separator, their record and their dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "curves2d/mvbycasesequationstartupoptions.h"
#include "curves2d/mvbycasesexpression.h"
#include "curves2d/mvbycasessettingsdialog.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvequation.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "tests/curves2d/mvcurvedrawtesting.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

// The code EvaluateY returns for an x that no piece covers. For such an x the tests look at the
// code alone and leave y out.
constexpr int OutsidePieces = -99;

// Whether every element of the markup (plain elements without attributes,
// but the root's) is closed in order, and the text outside tags holds no
// markup characters.
bool IsWellFormed(const std::string& markup) {
    // Names of the elements opened and not yet closed, innermost last. A closing tag must name the
    // last one, so "<a><b></a>" fails at "/a" because b is still on top.
    std::vector<std::string> open;
    size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] != '<') {
            if (markup[at] == '>') {
                return false;
            }
            ++at;
            continue;
        }
        const size_t end = markup.find('>', at);
        if (end == std::string::npos) {
            return false;
        }
        // The tag without its angle brackets: a closing tag keeps its slash in front ("/piece")
        // and a self-closing one at the end ("eq/"), which is how the branches below tell them
        // apart.
        std::string tag = markup.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty()) {
            return false;
        }
        if (tag.back() == '/') {
            continue;
        }
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                return false;
            }
            open.pop_back();
        } else {
            // The name is cut at the first space, so the root with its xmlns attribute is kept as
            // "math" and matches "/math" later. Without a space, find gives npos and substr takes
            // the whole tag.
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    // An element still open at the end fails the check; empty markup passes it.
    return open.empty();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Holds one entered equation at a time. A further call of Enter replaces equation_, so a test must
// take the branch pointer anew from each call and not go on using the former one.
class Piecewise : public mvcurvedrawtest {
protected:
    // The equation of the typed text, classified, with its options (their
    // boundary text replaced when given) and its branch.
    mvpiecewiseexpression* Enter(const char16_t* typed, const char16_t* boundaries = nullptr) {
        equation_ = std::make_unique<mvequation>();
        equation_->SetAxis(grid_.get());
        equation_->SetText(mvstring(typed));
        EXPECT_EQ(equation_->PrepareText(1), 1);
        EXPECT_EQ(equation_->GetTypeCode(), mvequation::TYPE_PIECEWISE);
        equation_->CreateStartupOptions();
        auto* options = dynamic_cast<mvpiecewiseequationstartupoptions*>(equation_->GetStartupOptions());
        // The checks here are EXPECT ones because ASSERT macros need a function returning void.
        // Enter therefore goes on after a failure, guards the pointer itself, and leaves it to the
        // test to assert that the branch is not null.
        EXPECT_NE(options, nullptr);
        if (options != nullptr && boundaries != nullptr) {
            // The boundary text is replaced before the constants and the branch are built; the
            // pieces would otherwise be made with the default boundaries.
            options->boundaryText = mvstring(boundaries);
        }
        equation_->BuildConstants();
        // The whole list of formulas makes a single branch. The pieces live inside that branch and
        // are not branches of their own.
        EXPECT_EQ(equation_->BuildBranches(), 1);
        equation_->PrepareBranches();
        auto* branch = dynamic_cast<mvpiecewiseexpression*>(equation_->GetBranch(0));
        EXPECT_NE(branch, nullptr);
        return branch;
    }
    static int Evaluate(mvpiecewiseexpression& branch, double x, double& y) {
        return branch.EvaluateY(&y, x);
    }

    std::unique_ptr<mvequation> equation_;
};

TEST_F(Piecewise, IsTheBranchOfCode4WithItsOwnOptions) {
    // Declared before the branch that is given its address, so that it is destroyed after the
    // branch.
    mvequation equation(mvequation::TYPE_PIECEWISE);
    std::unique_ptr<mvexpression> branch(
        mvbranchregistration::CreateBranch(mvequation::TYPE_PIECEWISE, &equation, mvstring(u"y=x,1")));
    EXPECT_NE(dynamic_cast<mvpiecewiseexpression*>(branch.get()), nullptr);
    std::unique_ptr<mvaxisobject> made(mvaxisobject::CreateObjectOfType(104));
    EXPECT_NE(dynamic_cast<mvpiecewiseexpression*>(made.get()), nullptr);
    std::unique_ptr<mvequationstartupoptions> options(
        mvstartupoptionsregistration::CreateOptions(mvequation::TYPE_PIECEWISE));
    const auto* piecewise = dynamic_cast<mvpiecewiseequationstartupoptions*>(options.get());
    ASSERT_NE(piecewise, nullptr);
    // Four boundary values are the limits of three pieces: each inner value ends one piece and
    // starts the next.
    EXPECT_EQ(piecewise->boundaryText, u"-6, -2, 2, 6");
}

// Each piece covers left <= x < right; the last one also takes its right end.
TEST_F(Piecewise, AValueIsTheFormulaOfThePieceHoldingX) {
    // With the default boundaries the pieces are x^2 on -6 to -2, 2x on -2 to 2 and 3 on 2 to 6.
    // The rows at -2 and 2 show who owns a shared limit: at -2 the second piece gives -4, where
    // the first would give 4.
    mvpiecewiseexpression* branch = Enter(u"y=x^2, 2x, 3");
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->pieceCount, 3);
    const struct {
        double x;
        int code;
        double y;
        int piece;
    } cases[] = {
        {-6, 0, 36, 0},
        {-2.5, 0, 6.25, 0},
        {-2, 0, -4, 1},
        {1.5, 0, 3, 1},
        {2, 0, 3, 2},
        {6, 0, 3, 2},
        {6.5, OutsidePieces, 0, -1},
        {-6.5, OutsidePieces, 0, -1},
    };
    for (const auto& c : cases) {
        double y = 0;
        EXPECT_EQ(Evaluate(*branch, c.x, y), c.code) << c.x;
        // The y and piece columns count only for rows with code 0; the two rows outside the pieces
        // are checked by their code alone.
        if (c.code == 0) {
            // An exact comparison is right here because the inputs and results have exact binary
            // forms, such as 2.5 squared, which is 6.25.
            EXPECT_EQ(y, c.y) << c.x;
            EXPECT_EQ(branch->currentPiece, c.piece) << c.x;
        }
    }
}

// Boundary values may be expressions; missing ones leave their limits at 0,
// and with one piece the right limit is read from the whole rest of the text.
TEST_F(Piecewise, BoundaryValuesAreExpressionsAndMissingOnesAreZero) {
    // Three pieces need four limits, but the text gives two: -2*3 is -6 and 1+1 is 2. With the
    // missing ones at 0 the limits are -6, 2, 0, 0, so the second piece runs from 2 back to 0 and
    // the third from 0 to 0.
    mvpiecewiseexpression* branch = Enter(u"y=x, 1, 2", u"-2*3, 1+1");
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->pieceCount, 3);
    EXPECT_EQ(branch->pieces[0].left, -6);
    EXPECT_EQ(branch->pieces[0].right, 2);
    EXPECT_EQ(branch->pieces[1].left, 2);
    EXPECT_EQ(branch->pieces[1].right, 0);
    EXPECT_EQ(branch->pieces[2].left, 0);
    EXPECT_EQ(branch->pieces[2].right, 0);
    double y = 0;
    // 3 lies past the first piece, which ends at 2. The second would need 2 <= x < 0, which no
    // value meets, and the third reaches no further than 0.
    EXPECT_EQ(Evaluate(*branch, 3, y), OutsidePieces) << "the second piece is empty";

    branch = Enter(u"y=x, 1", u"1, 4x");
    ASSERT_NE(branch, nullptr);
    // The second boundary value, 4x, is the left limit of the second piece, and 4 times 0 is 0.
    EXPECT_EQ(branch->pieces[1].left, 0) << "a token in x is evaluated at x = 0";
}

TEST_F(Piecewise, TheSampleBeforeEachInnerBoundaryIsSkipped) {
    mvpiecewiseexpression* branch = Enter(u"y=x^2, 2x, 3");
    ASSERT_NE(branch, nullptr);
    branch->Prepare(0);
    // The range of 12 is cut into 800 steps of 0.015, which makes 801 samples; the repeated last
    // one brings the count to 802.
    ASSERT_EQ(branch->pointCount, 802); // the last twice, at the window's edge
    const mvsamplebuffer& samples = branch->samples;
    EXPECT_EQ(samples.GetIndependent(0), -6);
    EXPECT_EQ(samples.GetIndependent(801), 6);
    int skipped = 0;
    // Each sample is judged together with its successor, so the loop stops one short of the last.
    for (int i = 0; i + 1 < branch->pointCount; ++i) {
        const double x = samples.GetIndependent(i);
        const double next = samples.GetIndependent(i + 1);
        // True for the last sample below a boundary. Sample 266 lies at -2.01 and the next at
        // -1.995, so the one at -2.01 is to be skipped; at the other boundary it is 1.995,
        // followed by 2.01.
        const bool crossesBoundary = (x < -2 && next >= -2) || (x < 2 && next >= 2);
        double y = 0;
        branch->EvaluateY(&y, x);
        if (crossesBoundary) {
            EXPECT_EQ(samples.GetCode(i), 1) << x;
            ++skipped;
        } else if (y >= -4 && y <= 4) {
            // Only samples whose y lies between -4 and 4 are expected to have code 0. Higher ones,
            // such as 36 at x = -6, are left unchecked here.
            EXPECT_EQ(samples.GetCode(i), 0) << x;
        }
    }
    // One skipped sample for each inner boundary; the count also proves that the loop met both
    // crossings.
    EXPECT_EQ(skipped, 2);
}

// Runs the same drawing test once for each mode number handed to Ready. Mode 1 is the direct road
// that the two tests after it use by itself.
class PiecewiseModes : public Piecewise, public ::testing::WithParamInterface<int> {};

// y = x + 6, 2x, x - 6: each piece runs from -4 to 4 or back; nothing joins
// (-2, 4) to (-2, -4) or (2, 4) to (2, -4).
TEST_P(PiecewiseModes, NoSegmentJoinsThePiecesAtABoundary) {
    mvpiecewiseexpression* branch = Enter(u"y=x+6, 2x, x-6");
    ASSERT_NE(branch, nullptr);
    Ready(*branch, GetParam());
    DrawAll(*branch);
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    // One probe on each piece: -4+6 is 2, 2*1 is 2 and 4-6 is -2. They show that the curve was
    // drawn at all, without which the two negative checks below would pass on an empty page.
    EXPECT_TRUE(CurveAround(-4, 2));
    EXPECT_TRUE(CurveAround(1, 2));
    EXPECT_TRUE(CurveAround(4, -2));
    // A joining segment would run straight down from y = 4 to y = -4 at the boundary and so pass
    // through y = 0, which is where these two probes look.
    EXPECT_FALSE(CurveAround(-2, 0));
    EXPECT_FALSE(CurveAround(2, 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, PiecewiseModes, ::testing::Values(0, 1, 2));

// A column divisor far above a device pixel's logical width would make a
// step below one logical unit; the direct road still moves on and ends.
TEST_F(Piecewise, TheDirectRoadMovesOnWhateverTheColumnDivisor) {
    mvpiecewiseexpression* branch = Enter(u"y=x+6, 2x, x-6");
    ASSERT_NE(branch, nullptr);
    Ready(*branch, 1);
    // Set after Ready and before drawing, so that the divisor of 1000 is the one in force while
    // the columns are stepped through.
    branch->branchFlag = 1000;
    DrawAll(*branch);
    // A road whose step became zero would stay at the same x and not reach this state.
    EXPECT_EQ(branch->GetPlotState(), PLOT_COMPLETE);
    EXPECT_TRUE(CurveAround(1, 2));
}

TEST_F(Piecewise, SlowPlottingOnTheDirectRoadEndsComplete) {
    mvpiecewiseexpression* branch = Enter(u"y=x+6, 2x, x-6");
    ASSERT_NE(branch, nullptr);
    Ready(*branch, 1);
    branch->SetPlotState(PLOT_START);
    // More than five ticks shows that the plot was spread over time and not finished in one go.
    EXPECT_GT(TicksToComplete(*branch), 5);
    EXPECT_TRUE(CurveAround(4, -2));
    EXPECT_FALSE(CurveAround(2, 0));
    EXPECT_FALSE(application_.status.IsEmpty());
}

TEST_F(Piecewise, TheMathMLIsAPiecewiseElementOfThePieces) {
    mvpiecewiseexpression* branch = Enter(u"y=x^2, 2x, 3");
    ASSERT_NE(branch, nullptr);
    const std::string markup = branch->GetDetailsText(mvexpression::DETAILS_MATHML).ToUtf8();
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(
        markup.rfind(
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><apply><eq/><ci>y</ci><piecewise><piece>", 0),
        0u)
        << markup;
    EXPECT_TRUE(IsWellFormed(markup)) << markup;
    // "<piece>" is not part of "<piecewise>", since the closing bracket is in the search text, so
    // the enclosing element does not add to the count.
    EXPECT_EQ(Count(markup, "<piece>"), 3u);
    EXPECT_EQ(Count(markup, "</piece>"), 3u);
    // The limits of the first piece, -6 <= x < -2: leq on the left and lt on the right, the same
    // half-open range that the evaluation uses.
    EXPECT_NE(
        markup.find("<apply><leq/><cn>-6</cn><apply><lt/><ci>x</ci><cn>-2</cn></apply></apply></piece>"),
        std::string::npos)
        << markup;
    // The last piece has leq on both sides, because it also holds its right end.
    EXPECT_NE(markup.find("<apply><leq/><cn>2</cn><apply><leq/><ci>x</ci><cn>6</cn></apply></apply></piece>"),
              std::string::npos)
        << markup;
    EXPECT_NE(markup.find("</piecewise></apply></math>"), std::string::npos) << markup;

    branch = Enter(u"y=x^2, [x+1]");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(Count(branch->GetDetailsText(mvexpression::DETAILS_MATHML).ToUtf8(), "<piece>"), 2u)
        << "square brackets read";
    // A piece the symbolic reader cannot take leaves the whole equation
    // without markup rather than with a gap.
    branch->pieces[1].text = mvstring(u"x+1)");
    // The text of the second piece was changed after the branch was built, so the markup has to be
    // made from the pieces' present text at this call for the stray parenthesis to matter.
    EXPECT_TRUE(branch->GetDetailsText(mvexpression::DETAILS_MATHML).IsEmpty()) << "one piece without MathML";
}

TEST_F(Piecewise, WithASemicolonListSeparatorThePiecesAndBoundariesUseIt) {
    const mvlocaleinfo semicolons{9998, "xx_XX", u".", u";", u"XXX", false, 1252};
    // The locale must be in force before the options and the equation are made: the default
    // boundary text is written with its list separator, and the typed text is split at it.
    const mvscopedlocale locale(semicolons);
    EXPECT_EQ(mvpiecewiseequationstartupoptions().boundaryText, u"-6; -2; 2; 6");
    mvpiecewiseexpression* branch = Enter(u"y=x^2; 2x; 3");
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->pieceCount, 3);
    double y = 0;
    // 6 is the right end of the last piece and still belongs to it, so all four boundary values
    // must have been read for this to succeed.
    EXPECT_EQ(Evaluate(*branch, 6, y), 0);
    EXPECT_EQ(y, 3);
}

TEST(PiecewiseRecord, TheOptionsStoreTheirBoundaryText) {
    mvpiecewiseequationstartupoptions written;
    written.boundaryText = mvstring(u"-1, 0, 1");
    const std::string bytes = Record(written);
    // The length 4 is given because the expected bytes contain zeros; without it the string would
    // end after the first byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4)) << "the version of the base part";
    mvpiecewiseequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, 1, read), PS_OK);
    EXPECT_EQ(read.boundaryText, u"-1, 0, 1");
    EXPECT_EQ(ReadRecord(bytes, 2, read), PS_UNKNOWN_VERSION);
    // Tries every proper prefix of the record, the empty one included. Each gets a fresh object,
    // so nothing left by an earlier partial read can influence the next.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvpiecewiseequationstartupoptions cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), 1, cut), PS_OK) << length;
    }

    EXPECT_TRUE(StoresOnlyTheBranchPart<mvpiecewiseexpression>(u"y=x,1"));
}

class PiecewiseDialog : public Piecewise {};

TEST_F(PiecewiseDialog, OkTakesTheTypedBoundariesAndCancelKeepsThem) {
    mvpiecewiseequationstartupoptions options;
    options.SetEquationText(mvstring(u"y=x^2, 2x, 3"));
    std::u16string shown;
    mvscripteddialogs script;
    // The steps are queued before Edit is called, because Edit does not return until the dialog
    // has closed.
    script
        .Act([&](HWND dialog) {
            WCHAR text[256] = {};
            GetDlgItemTextW(dialog, mvpiecewisesettingsdialog::ID_EQUATION, text, 256);
            shown = text;
            // New boundaries are typed before Cancel as well, so the unchanged text afterwards
            // shows that Cancel drops them.
            SetDlgItemTextW(dialog, mvpiecewisesettingsdialog::ID_BOUNDARIES, u"-1, 0, 1, 2");
        })
        .Press(IDCANCEL);
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(shown, u"y=x^2, 2x, 3");
    EXPECT_EQ(options.boundaryText, u"-6, -2, 2, 6");

    // The first steps are used up by now, so the same script object can be given the steps for the
    // second run.
    script
        .Act([](HWND dialog) {
            SetDlgItemTextW(dialog, mvpiecewisesettingsdialog::ID_BOUNDARIES, u"-1, 0, 1, 2");
        })
        .Press(IDOK);
    EXPECT_EQ(options.Edit(nullptr, caption), IDOK);
    EXPECT_EQ(options.boundaryText, u"-1, 0, 1, 2");
}

} // namespace
