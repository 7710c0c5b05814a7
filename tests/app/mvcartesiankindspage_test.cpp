// x=f(y) curves, the line y=mx+c, reflections in y=x, inequalities and
// piecewise functions typed into the equation dialog of a new 2D page, as a
// user enters them: the branch each gets, what it draws on the page,
// dragging the line, a reflection following its source, the dotted side of
// an inequality and the preference that chooses it, and a page holding
// every kind saved, reopened and saved to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "app/mvapplicationoptions.h"
#include "curves2d/mvbycasesexpression.h"
#include "curves2d/mvreflectionyequalsxequation.h"
#include "curves2d/mvreflectionyequalsxequationdialog.h"
#include "curves2d/mvxfyexpression.h"
#include "curves2d/mvyequalsmxpluscexpression.h"
#include "curves2d/mvyfxinequalityexpression.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

class TKindsPage : public mvgraphpagetest::TTopLevelPage {
public:
    TKindsPage() : TTopLevelPage(20, 20, 420, 320) {}
};

class CartesianKindsPage : public mvgraphpagetest {
protected:
    std::unique_ptr<TKindsPage> OpenPage() {
        auto page = std::make_unique<TKindsPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        return page;
    }
    // Types the equation into the dialog of a new equation; its first branch.
    template <class Branch> Branch* Enter(TKindsPage& page, std::u16string_view text) {
        EXPECT_EQ(AnswerEquationDialog(page.GetHandle(), CmEnterEquationId, text), 0u);
        Pump();
        mvequation* equation = page.GetScene().GetCurrentEquation();
        return equation != nullptr ? dynamic_cast<Branch*>(equation->GetBranch(0)) : nullptr;
    }
    static COLORREF CurveColour(TKindsPage& page) {
        return static_cast<COLORREF>(page.GetScene().GetCurrentEquation()->GetDrawOptions().lineColour);
    }
    // Sets a constant of the current equation as its controller does at the
    // end of a change (the equation's branches are built again).
    void SetConstant(TKindsPage& page, const char16_t* letter, double value) {
        mvconstant* constant = page.GetScene().GetCurrentEquation()->GetConstantList().Find(mvstring(letter));
        ASSERT_NE(constant, nullptr);
        constant->value = value;
        const mvstring name(letter);
        clock_.Advance(5000);
        SendMessageW(page.GetHandle(), TMVantaMDIGraphChild::ConstantChangedMessage,
                     reinterpret_cast<WPARAM>(&name), MAKELPARAM(0, 1));
        Pump();
    }
    // The current equation as the line y=mx+c of code 7, drawn.
    mvyequalsmxpluscexpression* MakeStraightLine(TKindsPage& page) {
        Enter<mvyfxexpression>(page, u"y=mx+c");
        mvequation* equation = page.GetScene().GetCurrentEquation();
        if (equation == nullptr) {
            return nullptr;
        }
        equation->SetTypeCode(mvequation::TYPE_STRAIGHT_LINE);
        equation->SetInternalForm(mvstring(u"y=mx+c"));
        delete equation->GetStartupOptions(); // a line has none
        equation->SetStartupOptions(nullptr);
        equation->BuildBranches();
        equation->PrepareBranches();
        equation->SetPlotState(PLOT_ALL_NOW);
        InvalidateRect(page.GetHandle(), nullptr, TRUE);
        Pump();
        return dynamic_cast<mvyequalsmxpluscexpression*>(equation->GetBranch(0));
    }
    static mvstring Exchanged(const mvstring& text) {
        std::u16string exchanged(text.View());
        for (char16_t& c : exchanged) {
            c = c == u'x' ? u'y' : c == u'y' ? u'x' : c;
        }
        return mvstring(std::u16string_view(exchanged));
    }
    // x at y on the equation's first branch.
    static double XAt(mvequation& equation, double y) {
        double x = std::nan("");
        mvexpression* branch = equation.GetBranch(0);
        return branch != nullptr && branch->EvaluateY(&x, y) == 0 ? x : std::nan("");
    }
    // Adds the reflection of the current equation through its command.
    mvreflectionyequalsxequation* Reflect(TKindsPage& page) {
        mvscripteddialogs script;
        script.Press(IDOK);
        SendMessageW(page.GetHandle(), WM_COMMAND, CmReflectionYEqualsXId, 0);
        Pump();
        EXPECT_EQ(script.Unused(), 0u);
        return dynamic_cast<mvreflectionyequalsxequation*>(page.GetScene().GetCurrentEquation());
    }
    // Pixels of the colour in the square of 13 device pixels around (x, y).
    static int ColouredAround(TKindsPage& page, double x, double y, COLORREF colour) {
        const POINT centre = PixelOf(page, x, y);
        int count = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                count +=
                    mvReadWindowPixel(page.GetHandle(), {centre.x + dx, centre.y + dy}) == colour ? 1 : 0;
            }
        }
        return count;
    }
    // Of the device columns along the line y = x from x = from to x = to,
    // how many have the colour on the line or a pixel above or below it.
    static int CoveredColumns(TKindsPage& page, double from, double to, COLORREF colour, int& total) {
        const POINT a = PixelOf(page, from, from);
        const POINT b = PixelOf(page, to, to);
        int covered = 0;
        total = 0;
        for (int x = a.x + 1; x < b.x; ++x, ++total) {
            const int y = a.y + static_cast<int>(std::lround(double(b.y - a.y) * (x - a.x) / (b.x - a.x)));
            bool on = false;
            for (int d = -1; d <= 1 && !on; ++d) {
                on = mvReadWindowPixel(page.GetHandle(), {x, y + d}) == colour;
            }
            covered += on ? 1 : 0;
        }
        return covered;
    }
    static double ConstantOf(mvequation& equation, const char16_t* letter) {
        const mvconstant* constant = equation.GetConstantList().Find(mvstring(letter));
        return constant != nullptr ? constant->value : std::nan("");
    }

    mvtestfolder folder_;
};

TEST_F(CartesianKindsPage, XOfYCurvesRunAlongY) {
    auto page = OpenPage();
    ASSERT_NE(Enter<mvxfyexpression>(*page, u"x=y^2"), nullptr);
    EXPECT_EQ(page->GetScene().GetCurrentEquationType(), mvequation::TYPE_X_OF_Y);
    const COLORREF curve = CurveColour(*page);
    EXPECT_TRUE(ColourNear(*page, 4, 2, curve));
    EXPECT_TRUE(ColourNear(*page, 4, -2, curve));
    EXPECT_FALSE(ColourNear(*page, 2, 2, curve));

    auto* hyperbola = Enter<mvxfyexpression>(*page, u"x=1/y");
    ASSERT_NE(hyperbola, nullptr);
    const COLORREF second = CurveColour(*page);
    EXPECT_TRUE(ColourNear(*page, 1, 1, second));
    EXPECT_TRUE(ColourNear(*page, -1, -1, second));
    // Nothing joins the far ends of the two halves across y = 0.
    const mvgrid& grid = page->GetScene().grid;
    for (const double x : {-4.0, -2.0, 2.0, 4.0}) {
        EXPECT_FALSE(ColourNear(*page, x, 0, second)) << x;
    }
    EXPECT_LT(grid.xMin, -4.0);
}

// The classifier never gives code 7: such an equation comes from a page
// file or a copy. Here a typed "y=mx+c" (whose constants m and c the page
// made) is turned into one.
TEST_F(CartesianKindsPage, TheLineIsDrawnFromItsConstantsAndDraggedByTheMouse) {
    auto page = OpenPage();
    auto* line = MakeStraightLine(*page);
    ASSERT_NE(line, nullptr);
    mvequation& equation = *page->GetScene().GetCurrentEquation();
    SetConstant(*page, u"m", 2);
    SetConstant(*page, u"c", 1);
    line = dynamic_cast<mvyequalsmxpluscexpression*>(equation.GetBranch(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m, 2.0);
    EXPECT_EQ(line->c, 1.0);
    const mvgrid& grid = page->GetScene().grid;
    const COLORREF colour = CurveColour(*page);
    // The line meets the bottom and top of the window where 2x + 1 = ymin, ymax.
    const double bottom = (grid.yMin - 1) / 2;
    const double top = (grid.yMax - 1) / 2;
    EXPECT_TRUE(ColourNear(*page, bottom + 0.05, grid.yMin + 0.1, colour));
    EXPECT_TRUE(ColourNear(*page, top - 0.05, grid.yMax - 0.1, colour));
    EXPECT_TRUE(ColourNear(*page, 0, 1, colour));
    EXPECT_FALSE(ColourNear(*page, 1, 1, colour));

    mvuserinput::MoveMouseTo(page->GetHandle(), PixelOf(*page, 0, 1));
    mvuserinput::PressButton(VK_LBUTTON);
    Pump();
    mvuserinput::MoveMouseTo(page->GetHandle(), PixelOf(*page, 1, 3));
    Pump();
    EXPECT_NEAR(line->m, 2.1, 0.01);
    EXPECT_NEAR(line->c, 1.2, 0.01);
    EXPECT_EQ(ConstantOf(equation, u"m"), 2.0) << "the constants wait for the button";
    EXPECT_EQ(ConstantOf(equation, u"c"), 1.0);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_NEAR(ConstantOf(equation, u"m"), 2.1, 0.01);
    EXPECT_NEAR(ConstantOf(equation, u"c"), 1.2, 0.01);
}

TEST_F(CartesianKindsPage, AReflectionFollowsItsSource) {
    auto page = OpenPage();
    ASSERT_NE(Enter<mvyfxexpression>(*page, u"y=x^2"), nullptr);
    mvequation* source = page->GetScene().GetCurrentEquation();
    auto* reflection = Reflect(*page);
    ASSERT_NE(reflection, nullptr);
    ASSERT_EQ(page->GetScene().GetEquationCount(), 2);
    EXPECT_EQ(reflection->GetSource(), source);
    // The source's internal form (rearranged as the dialog leaves it) with x
    // and y exchanged: x = y^2.
    EXPECT_EQ(reflection->GetInternalForm(), Exchanged(source->GetInternalForm()));
    EXPECT_EQ(XAt(*reflection, 2), 4);
    EXPECT_EQ(XAt(*reflection, -3), 9);
    EXPECT_EQ(reflection->GetText(), u"x=y^2");
    ASSERT_NE(dynamic_cast<mvxfyexpression*>(reflection->GetBranch(0)), nullptr);
    const COLORREF colour = static_cast<COLORREF>(reflection->GetDrawOptions().lineColour);
    EXPECT_TRUE(ColourNear(*page, 4, 2, colour));
    EXPECT_TRUE(ColourNear(*page, 1, -1, colour));
    EXPECT_TRUE(ColourNear(*page, 3, 3, colour)) << "the mirror line";

    // Editing the source rebuilds the reflection without a dialog.
    page->GetScene().equations.GetInstance()->MoveTo(0);
    EXPECT_EQ(AnswerEquationDialog(page->GetHandle(), CmEditEquationId, u"y=2x+1"), 0u);
    Pump();
    EXPECT_EQ(reflection->GetInternalForm(), Exchanged(source->GetInternalForm()));
    EXPECT_EQ(XAt(*reflection, 2), 5);
    EXPECT_EQ(reflection->GetText(), u"x=2y+1");
    EXPECT_TRUE(ColourNear(*page, 3, 1, colour));

    // Clearing "Reflection Axis:" takes the mirror line away.
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            CheckDlgButton(dialog, mvreflectionyequalsxequationdialog::ID_SHOW_AXIS, BST_UNCHECKED);
        })
        .Press(IDOK);
    page->GetScene().equations.GetInstance()->MoveTo(1);
    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), WM_COMMAND, CmEditEquationId, 0);
    Pump();
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(reflection->showAxis, 0);
    EXPECT_FALSE(ColourNear(*page, -2.5, -2.5, colour));

    // Saved and reopened, it still follows its source.
    const std::filesystem::path file = folder_ / "reflection.mvg";
    page->PageFilePath = mvstring::FromUtf8(file.string());
    ASSERT_EQ(page->SavePageFile(), 1);
    page.reset();
    Pump();
    auto reopened = std::make_unique<TKindsPage>();
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(file.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(reopened->GetScene().GetEquationCount(), 2);
    reopened->GetScene().equations.GetInstance()->MoveTo(1);
    reflection = dynamic_cast<mvreflectionyequalsxequation*>(reopened->GetScene().GetCurrentEquation());
    ASSERT_NE(reflection, nullptr);
    reopened->GetScene().equations.GetInstance()->MoveTo(0);
    EXPECT_EQ(reflection->GetSource(), reopened->GetScene().GetCurrentEquation());
    EXPECT_EQ(AnswerEquationDialog(reopened->GetHandle(), CmEditEquationId, u"y=3x"), 0u);
    Pump();
    EXPECT_EQ(XAt(*reflection, 2), 6);
}

TEST_F(CartesianKindsPage, APiecewiseFunctionHasAGapAtEachBoundary) {
    auto page = OpenPage();
    auto* branch = Enter<mvpiecewiseexpression>(*page, u"y=x^2, 2x, 3");
    ASSERT_NE(branch, nullptr);
    double y = 0;
    EXPECT_EQ(branch->EvaluateY(&y, -2), 0);
    EXPECT_EQ(y, -4);
    EXPECT_EQ(branch->EvaluateY(&y, 6), 0);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(branch->EvaluateY(&y, 6.5), -99);
    const COLORREF colour = CurveColour(*page);
    EXPECT_TRUE(ColourNear(*page, 1, 2, colour));
    EXPECT_TRUE(ColourNear(*page, 3, 3, colour));
    EXPECT_FALSE(ColourNear(*page, 2, 3.5, colour));
}

// Inequalities dot the side the preference names; the boundary of a
// strict one is dotted in plot mode 0, of a non-strict one solid.
TEST_F(CartesianKindsPage, InequalitiesDotTheRejectedOrTheAcceptedSide) {
    application_.Preferences.PlottingMode = 0;
    auto page = OpenPage();
    auto* below = Enter<mvyfxinequalityexpression>(*page, u"y<x");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetDrawOptions().drawingMode, 0);
    const COLORREF colour = CurveColour(*page);
    EXPECT_GT(ColouredAround(*page, -2, 2, colour), 0);
    EXPECT_EQ(ColouredAround(*page, 2, -2, colour), 0);
    int total = 0;
    const int onLine = CoveredColumns(*page, -3, 3, colour, total);
    // The pen is several pixels wide: its dots leave a gap every few pixels.
    EXPECT_LT(onLine, total * 95 / 100) << "a dotted boundary";
    EXPECT_GT(onLine, total / 2);

    mvapplicationoptions accept = application_.Preferences;
    accept.InequalityShadeRegion = 1;
    page->ApplyPreferences(accept, 0, 0);
    Pump();
    EXPECT_EQ(ColouredAround(*page, -2, 2, colour), 0);
    EXPECT_GT(ColouredAround(*page, 2, -2, colour), 0);
}

TEST_F(CartesianKindsPage, InequalityBoundariesAndTheirDots) {
    application_.Preferences.PlottingMode = 0;
    auto page = OpenPage();
    ASSERT_NE(Enter<mvyfxinequalityexpression>(*page, u"y\u2264x^2"), nullptr);
    const COLORREF solid = CurveColour(*page);
    for (int i = 0; i <= 30; ++i) {
        const double x = -1.5 + i * 0.1;
        EXPECT_TRUE(ColourNear(*page, x, x * x, solid)) << x;
    }
    EXPECT_GT(ColouredAround(*page, 0, 3, solid), 0) << "above the parabola";

    auto* solved = Enter<mvyfxinequalityexpression>(*page, u"y<x^2");
    auto* rearranged = Enter<mvyfxinequalityexpression>(*page, u"x^2>y");
    ASSERT_NE(solved, nullptr);
    ASSERT_NE(rearranged, nullptr);
    const std::vector<POINT>& expected = solved->GetRegion().GetDots();
    const std::vector<POINT>& dots = rearranged->GetRegion().GetDots();
    ASSERT_EQ(dots.size(), expected.size());
    EXPECT_TRUE(std::equal(dots.begin(), dots.end(), expected.begin(),
                           [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }));

    ASSERT_NE(Enter<mvyfxinequalityexpression>(*page, u"y<x\u00B11"), nullptr);
    mvequation& pair = *page->GetScene().GetCurrentEquation();
    ASSERT_EQ(pair.GetBranchCount(), 2);
    EXPECT_FALSE(dynamic_cast<mvyfxinequalityexpression&>(*pair.GetBranch(0)).GetRegion().GetDots().empty());
    EXPECT_TRUE(dynamic_cast<mvyfxinequalityexpression&>(*pair.GetBranch(1)).GetRegion().GetDots().empty());
}

TEST_F(CartesianKindsPage, APageOfEveryKindSavesReopensAndSavesTheSameBytes) {
    const std::filesystem::path first = folder_ / "first.mvg";
    const std::filesystem::path second = folder_ / "second.mvg";
    int count = 0;
    {
        auto page = OpenPage();
        for (const std::u16string_view text :
             {u"x=y^2", u"y=x^2, 2x, 3", u"y<x\u00B11", u"x\u2265y^2", u"y=SIN(x)"}) {
            EXPECT_EQ(EnterEquation(page->GetHandle(), text), 0u);
            Pump();
        }
        ASSERT_NE(Reflect(*page), nullptr);
        ASSERT_NE(MakeStraightLine(*page), nullptr);
        count = page->GetScene().GetEquationCount();
        ASSERT_EQ(count, 7);
        page->PageFilePath = mvstring::FromUtf8(first.string());
        ASSERT_EQ(page->SavePageFile(), 1);
    }
    Pump();
    auto reopened = std::make_unique<TKindsPage>();
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(reopened->GetScene().GetEquationCount(), count);
    const int32_t expectedBranches[] = {110, 104, 101, 111, 100, 110, 107};
    for (int i = 0; i < count; ++i) {
        reopened->GetScene().equations.GetInstance()->MoveTo(i);
        const mvexpression* branch = reopened->GetScene().GetCurrentEquation()->GetBranch(0);
        ASSERT_NE(branch, nullptr) << i;
        EXPECT_EQ(branch->GetTypeId(), expectedBranches[i]) << i;
    }
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    EXPECT_TRUE(ReadWholeFile(first) == ReadWholeFile(second)) << "the second save differs";
}

} // namespace
