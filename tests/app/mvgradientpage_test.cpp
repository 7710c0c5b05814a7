// The gradient function on a new 2D page, made by its command from the
// equation typed last: its title, its samples, the gradient of the
// gradient, and pages holding them saved, reopened and saved to the same
// bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/TMVantaMDIGraphChild.h"
#include "curves2d/mvgradientequation.h"
#include "curves2d/mvxfygradientexpression.h"
#include "curves2d/mvyfxgradientexpression.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

class TGradientPage : public mvgraphpagetest::TTopLevelPage {
public:
    // Fixed arguments, so a page made to be read from a file starts out the same as one made by
    // OpenPage.
    TGradientPage() : TTopLevelPage(20, 20, 420, 320) {}
};

class GradientPage : public mvgraphpagetest {
protected:
    // A failed Create is only recorded, so the caller gets a page either way. The caller owns it,
    // and the raw equation and branch pointers the tests take from its scene are used only while
    // it lives.
    std::unique_ptr<TGradientPage> OpenPage() {
        auto page = std::make_unique<TGradientPage>();
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        return page;
    }
    static void Enter(TGradientPage& page, std::u16string_view text) {
        EXPECT_EQ(AnswerEquationDialog(page.GetHandle(), CmEnterEquationId, text), 0u);
        mvmessagepump::PumpPending();
    }
    // The gradient function of the current equation, its dialog answered OK.
    static mvgradientequation* Differentiate(TGradientPage& page) {
        // The answer has to be queued before the command is sent, because SendMessageW returns
        // only once the command is handled. Unused at 0 and Asked at 1 together show that exactly
        // one dialog came up and took the OK.
        mvscripteddialogs script;
        script.Press(IDOK);
        SendMessageW(page.GetHandle(), WM_COMMAND, CmGradientFunctionId, 0);
        mvmessagepump::PumpPending();
        EXPECT_EQ(script.Unused(), 0u);
        EXPECT_EQ(script.Asked().size(), 1u);
        // The size check above does not stop the test, so an empty list must not be indexed.
        if (!script.Asked().empty()) {
            EXPECT_EQ(script.Asked()[0].caption, u"Edit Gradient Function");
        }
        // Relies on the command leaving the new gradient function current, which is also why a
        // second call differentiates the first call's result. Null when the current equation is of
        // another kind.
        return dynamic_cast<mvgradientequation*>(page.GetScene().GetCurrentEquation());
    }

    mvtestfolder folder_;
};

TEST_F(GradientPage, TheGradientOfAParabolaAndItsGradient) {
    auto page = OpenPage();
    Enter(*page, u"y=x\u00B2");
    mvgradientequation* gradient = Differentiate(*page);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetText(), u"1st Gradient of y=x\u00B2");
    auto* branch = dynamic_cast<mvyfxgradientexpression*>(gradient->GetBranch(0));
    ASSERT_NE(branch, nullptr);
    ASSERT_FALSE(branch->GetSamples().empty());
    // Compared exactly: the first and last samples lie on the grid's own bounds, not merely near
    // them.
    EXPECT_EQ(branch->GetSamples().front().x, page->GetScene().grid.xMin);
    EXPECT_EQ(branch->GetSamples().back().x, page->GetScene().grid.xMax);
    for (const mvgradientsample& sample : branch->GetSamples()) {
        // The slope of x² is 2x, so the sample at x = 1.5 has to be 3.
        EXPECT_NEAR(sample.y, 2 * sample.x, 1e-9);
    }
    mvgradientequation* second = Differentiate(*page);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetText(), u"2nd Gradient of y=x\u00B2");
    auto* secondBranch = dynamic_cast<mvyfxgradientexpression*>(second->GetBranch(0));
    ASSERT_NE(secondBranch, nullptr);
    for (const mvgradientsample& sample : secondBranch->GetSamples()) {
        // The slope of 2x is 2 everywhere; the tolerance is a thousand times wider than for the
        // first gradient.
        EXPECT_NEAR(sample.y, 2, 1e-6);
    }
    // The parabola and its two gradients: differentiating adds an equation and keeps its source.
    EXPECT_EQ(page->GetScene().GetEquationCount(), 3);
}

// An equation entered after a gradient function recalculates the
// gradient as a dependant of its source; it stays sampled and drawn.
TEST_F(GradientPage, EquationsEnteredLaterLeaveTheGradientDrawn) {
    auto page = OpenPage();
    Enter(*page, u"y=x\u00B2");
    mvgradientequation* gradient = Differentiate(*page);
    ASSERT_NE(gradient, nullptr);
    const auto colour = static_cast<COLORREF>(gradient->GetDrawOptions().lineColour);
    // Held across the entries below, so recalculating has to refill this same branch, not replace
    // it.
    auto* branch = dynamic_cast<mvyfxgradientexpression*>(gradient->GetBranch(0));
    ASSERT_NE(branch, nullptr);
    // The parabola and its gradient; the loop takes it to 3 and 4.
    int entered = 2;
    for (const char16_t* text : {u"y=-3", u"y=3"}) {
        Enter(*page, text);
        ++entered;
        EXPECT_FALSE(branch->GetSamples().empty()) << "equation " << entered;
        // (1, 2) and (-1, -2) lie on y=2x, while the parabola is at 1 for both x and the lines are
        // at -3 and 3.
        EXPECT_TRUE(ColourNear(*page, 1, 2, colour)) << "equation " << entered;
        EXPECT_TRUE(ColourNear(*page, -1, -2, colour)) << "equation " << entered;
    }
    EXPECT_EQ(page->GetScene().GetEquationCount(), 4);
}

TEST_F(GradientPage, CancellingTheDialogLeavesThePageAsItWas) {
    auto page = OpenPage();
    Enter(*page, u"x=y^2");
    mvscripteddialogs script;
    script.Press(IDCANCEL);
    SendMessageW(page->GetHandle(), WM_COMMAND, CmGradientFunctionId, 0);
    mvmessagepump::PumpPending();
    EXPECT_EQ(page->GetScene().GetEquationCount(), 1);
    // The source must not keep a dependant from the cancelled dialog.
    EXPECT_EQ(page->GetScene().GetCurrentEquation()->GetChildren().GetInstance()->GetCount(), 0);
}

TEST_F(GradientPage, PagesWithGradientFunctionsSaveReopenAndSaveTheSameBytes) {
    const std::u16string_view texts[] = {u"y=x^3-3x", u"x=y^2", u"r=1+cos(\u03B8)", u"x=cos(t), y=sin(2t)",
                                         u"y=\u00B1\u221A(x+4)"};
    int n = 0;
    for (const std::u16string_view text : texts) {
        const std::filesystem::path first = folder_ / ("first" + std::to_string(n) + ".mvg");
        // The number goes up only here, so both names of a round share it: first0 and second0,
        // then first1 and second1.
        const std::filesystem::path second = folder_ / ("second" + std::to_string(n++) + ".mvg");
        int branches = 0;
        {
            auto page = OpenPage();
            Enter(*page, text);
            mvgradientequation* gradient = Differentiate(*page);
            ASSERT_NE(gradient, nullptr);
            ASSERT_NE(Differentiate(*page), nullptr);
            // Copied out because the equation goes with its page at the end of this block. It is
            // the first gradient's count, checked later against the second gradient's.
            branches = gradient->GetBranchCount();
            page->PageFilePath = mvstring::FromUtf8(first.string());
            ASSERT_EQ(page->SavePageFile(), 1);
        }
        mvmessagepump::PumpPending();
        auto reopened = std::make_unique<TGradientPage>();
        // Read before the window is created, the reverse of typing into an open page.
        ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
        ASSERT_TRUE(reopened->Create());
        mvmessagepump::PumpPending();
        ASSERT_EQ(reopened->GetScene().GetEquationCount(), 3);
        auto* gradient = dynamic_cast<mvgradientequation*>(reopened->GetScene().GetCurrentEquation());
        ASSERT_NE(gradient, nullptr);
        EXPECT_EQ(gradient->GetBranchCount(), branches);
        // Order 2 shows that the gradient of the gradient, current when saved, is current again.
        EXPECT_EQ(gradient->GetOrder(), 2);
        // A new path keeps the first file intact; otherwise it would be compared with itself.
        reopened->PageFilePath = mvstring::FromUtf8(second.string());
        ASSERT_EQ(reopened->SavePageFile(), 1);
        EXPECT_EQ(ReadWholeFile(first), ReadWholeFile(second)) << mvstring(text).ToUtf8();
    }
}

} // namespace
