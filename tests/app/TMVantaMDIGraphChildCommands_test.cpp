// The 2D graph page's commands as the frame sends them: every construction
// command reaches the scene with its type and variant, the after-object
// steps follow only a change, the enablers follow the current equation,
// and the view, grid, angle-unit, plotting and clipboard commands change
// the page as a user sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

// Drives a graph page through real WM_COMMAND messages and checks what the page, its scene and the
// shared application settings look like afterwards. For construction commands, a page subclass
// stands between the command handler and the scene: it records the requested type and variant and
// returns a result set by the test, so no real object has to be built. The remaining tests use the
// same page but read the scene, the undo list, the clipboard or the command enablers directly. The
// mouse tool and the plotting speed live in the application object, so pages open together share
// them.
struct TBuilt {
    int typeId;
    int variant;
    bool transformation;
    bool operator==(const TBuilt&) const = default;
};

// A page that records what its commands ask the scene to build, answering
// with a chosen result; a positive answer changes the page (the x axis's
// name) as a construction would.
class TWatchedPage : public mvgraphpagetest::TTopLevelPage {
public:
    TWatchedPage() : TTopLevelPage(20, 20, 420, 320) {}

    // Requests in order of arrival. Tests clear it before a command when they need to see that
    // command's requests alone.
    std::vector<TBuilt> built;
    // The result handed back for each request. At the default 0 the page is left untouched; above
    // 0, Build also alters it.
    int answer = 0;

protected:
    // Neither this override nor AddTransformation calls the base class, so the selection is not
    // consulted. The two differ only in the flag they record, which tells a test which road a
    // command took.
    int AddObjectFromSelection(TDC&, int typeId, int variant) override {
        return Build({typeId, variant, false});
    }
    int AddTransformation(TDC&, int typeId, int variant) override { return Build({typeId, variant, true}); }
    // Whether the selection suits a command is the availability tests'
    // concern: this page watches the road from each command to the scene.
    // The row's caption stays; every command of the scene's rules is let
    // through, the page's own rules still decide theirs.
    int CommandRowState(UINT id, mvstring& caption) override {
        // The base class runs first even when its state is then overruled, because it also fills
        // in the caption. Its state stands for ids without a row and for rows without a scene
        // rule.
        const int state = TMVantaMDIGraphChild::CommandRowState(id, caption);
        const TCommand* row = FindCommand(id);
        return row != nullptr && row->rule.scene != nullptr ? COMMAND_ENABLED : state;
    }

private:
    // The request is recorded whatever the answer. On a positive answer the new axis name is built
    // from the number of records, so successive constructions give different names as long as the
    // list is not cleared in between.
    int Build(const TBuilt& what) {
        built.push_back(what);
        if (answer > 0) {
            GetScene().labels[0] = mvstring(u"x") + mvstring(static_cast<double>(built.size()), 6);
        }
        return answer;
    }
};

class GraphPageCommands : public mvgraphpagetest {
protected:
    // Creation is checked with EXPECT because gtest's ASSERT macros need a function returning
    // void. The caller owns the page, and pending messages have been pumped before it is handed
    // over.
    std::unique_ptr<TWatchedPage> OpenPage() {
        auto page = std::make_unique<TWatchedPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        return page;
    }

    // SendMessageW returns only after the window has handled the message, so a test can check the
    // effects on its next line without pumping.
    static void Command(TMVantaMDIGraphChild& page, UINT id) {
        SendMessageW(page.GetHandle(), WM_COMMAND, id, 0);
    }

    static std::u16string Caption(TMVantaMDIGraphChild& page, UINT id) {
        TCommandEnabler enabler(id);
        page.EvCommandEnable(enabler);
        return enabler.GetText();
    }

    // Each query uses a fresh enabler and puts the page's rules to work at that moment, so the
    // answer reflects the current equation, tool and preferences.
    static bool Enabled(TMVantaMDIGraphChild& page, UINT id) {
        TCommandEnabler enabler(id);
        page.EvCommandEnable(enabler);
        return enabler.IsEnabled();
    }

    // Any check state other than Checked counts as not ticked.
    static bool Ticked(TMVantaMDIGraphChild& page, UINT id) {
        TCommandEnabler enabler(id);
        page.EvCommandEnable(enabler);
        return enabler.GetCheck() == TCommandEnabler::Checked;
    }

    static int32_t Snapshots(TMVantaMDIGraphChild& page) { return page.UndoList.GetInstance()->GetCount(); }

    void Enter(TMVantaMDIGraphChild& page, std::u16string_view text) {
        // The text is narrowed one character at a time for the failure message, which is readable
        // only for ASCII equations.
        EXPECT_EQ(EnterEquation(page.GetHandle(), text), 0u) << std::string(text.begin(), text.end());
        Pump();
    }
};

// Pairs a command id with the single request it must produce. A new construction command needs a
// row here to be covered by the table test.
struct TObjectCase {
    UINT command;
    TBuilt built;
};

// Every construction command of the page with what it builds.
const TObjectCase ObjectCases[] = {
    {2308, {208, 0, false}},  {2309, {208, 1, false}},  {2310, {208, 2, false}},  {2311, {205, 0, false}},
    {2312, {205, 1, false}},  {2313, {206, -1, false}}, {2314, {207, -1, false}}, {2315, {209, 0, false}},
    {2316, {209, 1, false}},  {2331, {209, 2, false}},  {2318, {210, 0, false}},  {2319, {210, 1, false}},
    {2320, {204, 0, false}},  {2321, {204, 1, false}},  {2322, {403, -1, false}}, {2323, {400, -1, false}},
    {2324, {227, -1, false}}, {2325, {228, -1, false}}, {2326, {401, -1, false}}, {2327, {230, -1, false}},
    {2328, {231, -1, false}}, {2329, {232, -1, false}}, {2330, {233, -1, false}}, {2332, {214, -1, false}},
    {2333, {215, 0, false}},  {2334, {215, 1, false}},  {2335, {215, 2, false}},  {2336, {215, 3, false}},
    {2337, {215, 4, false}},  {2338, {216, -1, false}}, {2339, {217, 0, false}},  {2340, {217, 1, false}},
    {2389, {278, 0, false}},  {2390, {278, 1, false}},  {2382, {276, 0, false}},  {2383, {276, 1, false}},
    {2341, {218, -1, false}}, {2342, {219, -1, false}}, {2343, {220, 6, false}},  {2344, {221, 0, false}},
    {2345, {221, 1, false}},  {2346, {222, 0, false}},  {2347, {222, 1, false}},  {2348, {223, -1, false}},
    {2354, {224, -1, false}}, {2355, {225, -1, false}}, {2356, {226, -1, false}}, {2357, {234, -1, false}},
    {2358, {235, -1, false}}, {2397, {280, -1, false}}, {2388, {275, -1, false}}, {2398, {281, -1, false}},
    {2401, {283, -1, false}}, {2402, {284, -1, false}}, {2403, {285, -1, false}}, {2404, {286, -1, false}},
    {2405, {287, -1, false}}, {2406, {288, -1, false}}, {2524, {402, -1, false}}, {2361, {237, -1, false}},
    {2367, {239, -1, true}},  {2368, {240, -1, true}},  {2369, {241, -1, true}},  {2370, {242, -1, true}},
    {2371, {243, 0, true}},   {2372, {243, 1, true}},   {2373, {244, 0, true}},   {2374, {244, 1, true}},
    {2375, {244, 2, true}},   {2376, {244, 3, true}},   {2377, {245, -1, true}},
};

// Construction commands

TEST_F(GraphPageCommands, EveryConstructionCommandReachesTheSceneWithItsTypeAndVariant) {
    auto page = OpenPage();
    for (const TObjectCase& entry : ObjectCases) {
        page->built.clear();
        Command(*page, entry.command);
        // Exactly one record shows that the command arrived and did not build twice. It is an
        // ASSERT because the next line reads the first element.
        ASSERT_EQ(page->built.size(), 1u) << entry.command;
        EXPECT_EQ(page->built[0], entry.built) << entry.command;
    }
    // The last row of the table has left its record behind, so the list must be emptied before
    // checking that nothing is added.
    page->built.clear();
    Command(*page, 2299);
    Command(*page, 2407);
    EXPECT_TRUE(page->built.empty()) << "ids outside the table build nothing";
}

TEST_F(GraphPageCommands, OnlyAConstructionThatChangedThePageReturnsToSelectAndRecordsAStep) {
    auto page = OpenPage();
    // Takes a first snapshot, so the counts below start from 1: a command that builds nothing
    // leaves 1, and one that changes the page makes it 2.
    page->SaveUndoState(false);
    // A tool other than select (0) has to be active, or the return to select could not be seen.
    application_.MouseMode = 1;
    page->answer = 0;
    Command(*page, 2325);
    EXPECT_EQ(application_.MouseMode, 1) << "nothing built: the tool stays";
    EXPECT_EQ(Snapshots(*page), 1);

    page->answer = 1;
    clock_.Advance(5000);
    // This command goes through AddTransformation, while 2325 above goes through
    // AddObjectFromSelection. It is the second record, so the axis name is made from 2.
    Command(*page, 2367);
    EXPECT_EQ(application_.MouseMode, 0);
    EXPECT_EQ(Snapshots(*page), 2);
}

// Enablers

TEST_F(GraphPageCommands, TheEquationCommandsFollowTheCurrentEquationsType) {
    auto page = OpenPage();
    for (const UINT id : {2150u, 2151u, 2152u, 2153u, 2155u, 2156u, 2157u, 2141u, 2142u, 2143u, 2140u}) {
        EXPECT_FALSE(Enabled(*page, id)) << id << " without equations";
    }
    struct TCase {
        const char16_t* text;
        bool integral;
        bool gradient;
        bool reflection;
    };
    // The equations pile up on one page. When the piecewise one is checked, y=x^2 is still there,
    // yet the integral command must be off: the enablers look at the current equation, not at
    // whether some equation would suit.
    const TCase cases[] = {
        {u"y=x^2", true, true, true},           // type 0
        {u"y=x^2, 2x, 3", false, true, false},  // piecewise (type 4)
        {u"tan(x)=y^3+y", false, false, false}, // implicit (type 20)
    };
    for (const TCase& entry : cases) {
        Enter(*page, entry.text);
        const std::string text(entry.text, entry.text + std::char_traits<char16_t>::length(entry.text));
        EXPECT_EQ(Enabled(*page, CmIntegralFunctionId), entry.integral) << text;
        EXPECT_EQ(Enabled(*page, CmGradientFunctionId), entry.gradient) << text;
        EXPECT_EQ(Enabled(*page, CmReflectionYEqualsXId), entry.reflection) << text;
        // These commands are expected to be enabled for each equation type in the table, so they
        // need no column of their own.
        for (const UINT id : {2150u, 2151u, 2152u, 2153u, 2141u, 2140u}) {
            EXPECT_TRUE(Enabled(*page, id)) << id << " with " << text;
        }
    }
    EXPECT_EQ(Caption(*page, CmDeleteAllId), u"Delete &All");
}

TEST_F(GraphPageCommands, TheStartPointToolGoesWhenAnotherEquationIsChosen) {
    auto page = OpenPage();
    Enter(*page, u"y=x^2");
    EXPECT_FALSE(Enabled(*page, CmDESolutionId));
    Enter(*page, u"y'=x-y");
    ASSERT_TRUE(Enabled(*page, CmDESolutionId));
    Command(*page, CmDESolutionId);
    EXPECT_EQ(application_.MouseMode, 19);
    EXPECT_TRUE(Ticked(*page, CmDESolutionId));

    // Index 0 is y=x^2, entered first, for which the command was disabled above. The tool is read
    // only after the enabler has been asked, so the test does not tell which of the two steps
    // resets it.
    page->GetScene().equations.GetInstance()->MoveTo(0);
    EXPECT_FALSE(Enabled(*page, CmDESolutionId));
    EXPECT_EQ(application_.MouseMode, 0) << "the tool went back to select";
}

TEST_F(GraphPageCommands, ToolCommandsChooseTheirToolsAndTickThem) {
    auto page = OpenPage();
    // Command id and the MouseMode it must set. The tool numbers do not run in step with the ids:
    // 2136 gives 1 but 2138 gives 20.
    const std::pair<UINT, int> tools[] = {{2136, 1}, {2707, 2}, {2708, 3}, {2709, 4}, {2138, 20}, {2139, 21}};
    for (const auto& [command, tool] : tools) {
        Command(*page, command);
        EXPECT_EQ(application_.MouseMode, tool) << command;
        EXPECT_TRUE(Ticked(*page, command)) << command;
        EXPECT_TRUE(Enabled(*page, command)) << command;
    }
    // The loop ended on tool 21, so the first tool must have lost its tick.
    EXPECT_FALSE(Ticked(*page, 2136));
}

// View, grid and angle unit

TEST_F(GraphPageCommands, GridStylesAngleUnitsAndTheKeyChangeThePageAndTheirTicks) {
    // The angle-unit commands are enabled at 1 and disabled at 0, as the end of their part shows,
    // so the level is set before they are tried.
    application_.Preferences.ComplexityMode = 1;
    auto page = OpenPage();
    mvgraphaxis& scene = page->GetScene();

    Command(*page, CmPolarGridId);
    EXPECT_NE(scene.grid.options & mvgrid::OPTION_POLAR_GRID, 0u);
    EXPECT_EQ(scene.grid.options & mvgrid::OPTION_GRID_LINES, 0u);
    EXPECT_TRUE(Ticked(*page, CmPolarGridId));
    EXPECT_FALSE(Ticked(*page, CmCartesianGridId));

    Command(*page, CmNoAxesId);
    // Whether a grid is shown is a bit in the scene's options, while its style is kept in the
    // grid's own options. Hiding the axes clears the first, and choosing a grid style sets it
    // again.
    EXPECT_EQ(scene.options & mvaxis::OPTION_GRID, 0);
    EXPECT_TRUE(Ticked(*page, CmNoAxesId));

    Command(*page, CmCartesianGridId);
    EXPECT_NE(scene.options & mvaxis::OPTION_GRID, 0);
    EXPECT_TRUE(Ticked(*page, CmCartesianGridId));
    EXPECT_FALSE(Ticked(*page, CmNoAxesId));

    Command(*page, CmDegreesId);
    // The page reports degrees as 0 and radians as 1, while the scene holds an mvgrid constant, so
    // both are checked.
    EXPECT_EQ(page->GetAngleUnit(), 0u);
    EXPECT_EQ(scene.angleUnit, mvgrid::DEGREES);
    EXPECT_TRUE(Ticked(*page, CmDegreesId));
    EXPECT_TRUE(Enabled(*page, CmRadiansId));
    Command(*page, CmRadiansId);
    EXPECT_EQ(page->GetAngleUnit(), 1u);
    EXPECT_TRUE(Ticked(*page, CmRadiansId));
    application_.Preferences.ComplexityMode = 0;
    EXPECT_FALSE(Enabled(*page, CmDegreesId)) << "only at the Advanced level";

    // The command toggles the key, so the test compares with the state found beforehand and does
    // not depend on the default.
    const bool keyShown = (scene.options & mvaxis::OPTION_KEY) != 0;
    Command(*page, CmShowKeyId);
    EXPECT_NE((scene.options & mvaxis::OPTION_KEY) != 0, keyShown);
    Command(*page, CmEqualAspectId);
    EXPECT_EQ(scene.squareLock, 1);
    Command(*page, CmGridSnapTenthsId);
    EXPECT_DOUBLE_EQ(scene.gridSnap.xSpacing, 0.1);
}

// Slow plotting

TEST_F(GraphPageCommands, SlowPlotHoldsForEveryPageAndEndingItFinishesThePlots) {
    auto first = OpenPage();
    Command(*first, CmSlowPlotId);
    EXPECT_EQ(application_.FastPlotting, 0);
    EXPECT_TRUE(Ticked(*first, CmSlowPlotId));

    // Opened after the command was sent to the first page, so it can only have learned of slow
    // plotting from the shared application setting.
    auto second = std::make_unique<TWatchedPage>();
    ASSERT_TRUE(second->Create());
    Pump();
    Enter(*second, u"y=x^2");
    EXPECT_TRUE(second->GetScene().NeedsDeferredRedraw());
    // Slow plotting advances on timer messages, which need a running message loop. The single Pump
    // inside Enter leaves the plot unfinished, as the line above checks.
    mvmessagepump::RunFor(30000);
    EXPECT_FALSE(second->GetScene().NeedsDeferredRedraw()) << "the new page ran its own timer";

    Enter(*first, u"y=x^3");
    EXPECT_TRUE(first->GetScene().NeedsDeferredRedraw());
    // Sending the same command again switches slow plotting off. Only a Pump follows, without a
    // timed run, so the rest of y=x^3 has to be drawn by the paint it delivers.
    Command(*first, CmSlowPlotId);
    EXPECT_EQ(application_.FastPlotting, 1);
    Pump();
    EXPECT_FALSE(first->GetScene().NeedsDeferredRedraw()) << "the plot in progress finished at one paint";
    second->Destroy();
}

// Clipboard

TEST_F(GraphPageCommands, CopyEquationsPutsTheirTextOnTheClipboard) {
    auto page = OpenPage();
    Enter(*page, u"y=x^2");
    Enter(*page, u"y=2x+1");
    Command(*page, CmCopyEquationsTextId);
    const std::optional<std::u16string> text = mvGetClipboardText(page->GetHandle());
    ASSERT_TRUE(text.has_value());
    // Comparing with the scene's own text avoids fixing its layout here. The search below is still
    // needed, since two empty texts would also be equal.
    EXPECT_EQ(*text, std::u16string(page->GetScene().GetEquationsText().View()));
    EXPECT_NE(text->find(u"y=2x+1"), std::u16string::npos);
}

// Deleting equations

TEST_F(GraphPageCommands, DeletingEquationsAsksAndKeepsTheCurrentOneWhenTold) {
    auto page = OpenPage();
    Enter(*page, u"y=x^2");
    Enter(*page, u"y=x^3");
    {
        mvscripteddialogs script;
        // The answer is queued before the command, because Command does not return until the page
        // has handled it, question included.
        script.Press(IDNO);
        Command(*page, CmDeleteAllButCurrentId);
    }
    EXPECT_EQ(page->GetScene().GetEquationCount(), 2) << "No keeps them";
    {
        mvscripteddialogs script;
        script.Press(IDYES);
        Command(*page, CmDeleteAllButCurrentId);
        // Shows that the question was really asked; without this, deleting with no prompt would
        // pass too.
        EXPECT_EQ(script.Unused(), 0u);
    }
    ASSERT_EQ(page->GetScene().GetEquationCount(), 1);
    // The equation entered last is the current one, so y=x^3 survives and y=x^2 goes.
    EXPECT_EQ(page->GetScene().GetCurrentEquation()->GetText(), u"y=x^3");
}

} // namespace
