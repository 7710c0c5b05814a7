// Differential equations and integral functions on a new 2D page, as a
// user makes them: an integral function chosen from its source, its start
// points clicked with the start-point tool, the source edited; and a page
// holding both orders and an integral function saved, reopened and saved
// to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/TMVantaMDIGraphChild.h"
#include "curves2d/mvfirstorderdifferentialexpression.h"
#include "curves2d/mvintegralequation.h"
#include "curves2d/mvsecondorderdifferentialexpression.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

class TDifferentialPage : public mvgraphpagetest::TTopLevelPage {
public:
    // The size decides how much of the axes one pixel covers, and so how far a click can land from
    // the point asked for. The tolerances for start points in the tests depend on it.
    TDifferentialPage() : TTopLevelPage(20, 20, 420, 320) {}
};

class DifferentialPage : public mvgraphpagetest {
protected:
    // The caller owns the page, and the equations the other helpers return are pointers into it,
    // so they must not be used after it is gone.
    std::unique_ptr<TDifferentialPage> OpenPage() {
        auto page = std::make_unique<TDifferentialPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        return page;
    }
    // Returns whichever equation is current after the dialog, taking it to be the one just
    // entered. It can be null, so the tests assert on it.
    mvequation* Enter(TDifferentialPage& page, std::u16string_view text) {
        EXPECT_EQ(EnterEquation(page.GetHandle(), text), 0u);
        Pump();
        return page.GetScene().GetCurrentEquation();
    }
    // The answer is scripted before the command is sent, because the dialog runs inside
    // SendMessageW. OK accepts the source the dialog offers. No unused answer means the dialog
    // really came up, and the cast gives null if the current equation is not an integral function.
    mvintegralequation* AddIntegral(TDifferentialPage& page) {
        mvscripteddialogs script;
        script.Press(IDOK);
        SendMessageW(page.GetHandle(), WM_COMMAND, CmIntegralFunctionId, 0);
        Pump();
        EXPECT_EQ(script.Unused(), 0u);
        return dynamic_cast<mvintegralequation*>(page.GetScene().GetCurrentEquation());
    }
    // Takes axis coordinates and turns them into a pixel, so the page receives a nearby point and
    // not exactly (x, y). The clock moves on first to keep this click apart from the one before,
    // which could otherwise pair with it as a double click. Pumping between press and release lets
    // the page handle them as separate events.
    void Click(TDifferentialPage& page, double x, double y) {
        clock_.Advance(1000);
        mvuserinput::MoveMouseTo(page.GetHandle(), PixelOf(page, x, y));
        mvuserinput::PressButton(VK_LBUTTON);
        Pump();
        mvuserinput::ReleaseButton(VK_LBUTTON);
        Pump();
    }

    mvtestfolder folder_;
};

TEST_F(DifferentialPage, AnIntegralFunctionTakesClickedStartPointsAndFollowsItsSource) {
    auto page = OpenPage();
    mvequation* source = Enter(*page, u"y=x^2");
    ASSERT_NE(source, nullptr);
    mvintegralequation* integral = AddIntegral(*page);
    ASSERT_NE(integral, nullptr);
    EXPECT_EQ(integral->GetSource(), source);
    // The source's internal form as its dialog left it, y turned into y'.
    mvstring expected = source->GetInternalForm();
    // The integral function is held as a first-order equation: y=x^2 becomes y'=x^2, whose
    // solutions are the integrals of the source.
    expected.Replace(mvstring(u"y"), mvstring(u"y'"));
    EXPECT_EQ(integral->GetInternalForm(), expected);
    EXPECT_EQ(integral->GetText(), u"Integral Function of y=x^2");
    EXPECT_EQ(application_.MouseMode, mvapplicationlink::PlaceStartPoints);
    ASSERT_EQ(integral->GetBranchCount(), 1) << "the slope field's place alone";

    // The click adds the second branch, so the curve is branch 1 and the slope field keeps branch
    // 0.
    Click(*page, 0, 0);
    ASSERT_EQ(integral->GetBranchCount(), 2);
    auto* curve = dynamic_cast<mvfirstorderdifferentialexpression*>(integral->GetBranch(1));
    ASSERT_NE(curve, nullptr);
    // Prepare() is called before the records are read. The minimum of ten below keeps the loop
    // over them from passing with nothing to check.
    curve->Prepare(0);
    ASSERT_GT(curve->records.size(), 10u);
    // The click's pixel holds (0, 0).
    EXPECT_NEAR(curve->x0, 0, 0.05);
    EXPECT_NEAR(curve->y0, 0, 0.05);
    // The exact solution is y - y0 = (x^3 - x0^3) / 3. It is measured from the curve's own start
    // point, because the click was rounded to a pixel. Records that are not valid hold no point
    // and are skipped.
    for (const auto& record : curve->records) {
        if (record.IsValid()) {
            EXPECT_NEAR(record.second - curve->y0, (std::pow(record.first, 3) - std::pow(curve->x0, 3)) / 3,
                        2e-3)
                << record.first;
        }
    }
    // With a start at (0, 0), x = 1.5 gives 3.375 / 3 = 1.125, so the curve's colour must be found
    // near that point.
    EXPECT_TRUE(ColourNear(*page, 1.5, 1.125, static_cast<COLORREF>(integral->GetDrawOptions().lineColour)));

    // Editing the source rebuilds the integral function: y' = 2x.
    page->GetScene().equations.GetInstance()->MoveTo(0);
    // The edit command works on the current equation, and the source at index 0 was made current
    // just before. Otherwise the integral function, added last, would be the one edited.
    EXPECT_EQ(AnswerEquationDialog(page->GetHandle(), CmEditEquationId, u"y=2x"), 0u);
    Pump();
    EXPECT_EQ(integral->GetInternalForm().View().substr(0, 3), u"y'=");
    // The branch is fetched again because the rebuild may have replaced the old one. The earlier
    // pointer must not be used after the edit.
    curve = dynamic_cast<mvfirstorderdifferentialexpression*>(integral->GetBranch(1));
    ASSERT_NE(curve, nullptr);
    curve->Prepare(0);
    for (const auto& record : curve->records) {
        if (record.IsValid()) {
            // Integrating 2x gives x^2, so from a start at 0 the curve stands at 4 when x = 2.
            EXPECT_NEAR(record.second - curve->y0, record.first * record.first - curve->x0 * curve->x0, 2e-3)
                << record.first;
        }
    }
}

TEST_F(DifferentialPage, APageOfBothOrdersAndAnIntegralSavesReopensAndSavesTheSameBytes) {
    const std::filesystem::path first = folder_ / "first.mvg";
    const std::filesystem::path second = folder_ / "second.mvg";
    {
        // The page lives in this block so that it is gone before the file is read, and the
        // reopened page gets its contents from the file.
        auto page = OpenPage();
        mvequation* firstOrder = Enter(*page, u"y'=x-y");
        ASSERT_NE(firstOrder, nullptr);
        EXPECT_EQ(firstOrder->GetTypeCode(), mvequation::TYPE_FIRST_ORDER_DE);
        // The tool is chosen by hand for the two typed equations. After AddIntegral() below it is
        // already in force, so the last click needs no such line.
        application_.MouseMode = mvapplicationlink::PlaceStartPoints;
        Click(*page, 1, 1);
        mvequation* secondOrder = Enter(*page, u"y\"=-y");
        ASSERT_NE(secondOrder, nullptr);
        EXPECT_EQ(secondOrder->GetTypeCode(), mvequation::TYPE_SECOND_ORDER_DE);
        application_.MouseMode = mvapplicationlink::PlaceStartPoints;
        Click(*page, 0, 1);
        // One click gives one branch here. The integral function counts 2 after its click because
        // its slope field takes a branch as well.
        ASSERT_EQ(secondOrder->GetBranchCount(), 1);
        EXPECT_NE(dynamic_cast<mvsecondorderdifferentialexpression*>(secondOrder->GetBranch(0)), nullptr);
        ASSERT_NE(Enter(*page, u"y=SIN(x)"), nullptr);
        ASSERT_NE(AddIntegral(*page), nullptr);
        Click(*page, 0, -1);
        // The order of entry is the order in the list: the two differential equations at 0 and 1,
        // the sine at 2 and its integral at 3. The checks after reopening use these indexes.
        ASSERT_EQ(page->GetScene().GetEquationCount(), 4);
        page->PageFilePath = mvstring::FromUtf8(first.string());
        ASSERT_EQ(page->SavePageFile(), 1);
    }
    Pump();
    auto reopened = std::make_unique<TDifferentialPage>();
    // The file is read before the window is created, so the page is first shown with its equations
    // already there.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(reopened->GetScene().GetEquationCount(), 4);
    mvdoublelistinstance* equations = reopened->GetScene().equations.GetInstance();
    auto* integral = dynamic_cast<mvintegralequation*>(equations->GetAt(3));
    ASSERT_NE(integral, nullptr);
    // Compares pointers: the source must be the sine equation of the reopened page itself, which
    // shows that the link between the two was restored.
    EXPECT_EQ(integral->GetSource(), equations->GetAt(2));
    ASSERT_EQ(integral->GetBranchCount(), 2);
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    // Compared inside EXPECT_TRUE so that a difference prints the short message and not the
    // contents of both files.
    EXPECT_TRUE(ReadWholeFile(first) == ReadWholeFile(second)) << "the second save differs";
}

} // namespace
