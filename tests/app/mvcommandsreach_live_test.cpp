// The full application on the GTK display of an X server of the test's
// own, its commands reached as a user reaches them: real clicks (xdotool
// through the server) on the shipped menu bar, toolbars and context menus.
// A straight line through two points from the 2D page's context menu; a
// surface entered from the 3D page's toolbar;
// a complex number and a calculation on it from the complex-numbers page's
// context menu; the preferences and the function calculator from the
// Tools menu, which with no server running starts its own, answers a typed
// line and ends it with the application (last: the calculator's window may
// cover the menu bar, and the application ends there). One
// start serves them all: each start costs seconds. Then, each on a start of
// its own: the Results Box's right-button menu; raw data typed into a new
// statistics page, with a box plot from the toolbar
// and a histogram; the Constant Controller stepping a constant of y=ax.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvcalculatorrichedit.h"
#include "app/mvframewindow.h"
#include "app/mvfunctioncalculatorwindow.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantcontrollerdialog.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationentrydialog.h"
#include "mvtestyacasserver.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/display/mvwindowimage.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/spread.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "support/mvfullframestart.h"
#include "support/mvgraphpagetest.h"
#include "support/mvlivedesktop.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvrichedit.h"

namespace {

using mvstep = mvlivehand::mvstep;

constexpr LONG MenuBar = 0;
constexpr LONG ModesBar = 2;
constexpr LONG Graph3dBar = TMVantaMDIBaseChild::Graph3dToolbar - 1;
constexpr LONG StatisticsBar = TMVantaMDIBaseChild::StatisticsToolbar - 1;
constexpr LONG GraphBar = TMVantaMDIBaseChild::GraphToolbar - 1;
constexpr LONG PagePopup = 2052;
constexpr LONG StatisticsPopup = 2054;
constexpr LONG FilePopup = 2050;
constexpr LONG EditPopup = 2051;
constexpr LONG ToolsPopup = 2058;
constexpr LONG CmPointMode = 2136;
constexpr LONG CmSelectAllPoints = 2307;
constexpr LONG CmStraightLine = 2331;
constexpr LONG CmEnterEquation = 2101;
constexpr LONG CmEnterComplexNumber = 2600;
constexpr LONG CmComplexConjugate = 2604;
constexpr LONG CmPreferences = 2182;
constexpr LONG CmFunctionCalculator = 2175;
constexpr LONG CmResultsBox = 2171;
constexpr LONG CmConstantController = 2160;
constexpr LONG CmEnterRawData = 2238;
constexpr LONG CmHistogram = 2210;
constexpr LONG CmGroupDataSet = 2239;
constexpr LONG CmBoxAndWhisker = 2212;
constexpr int ComplexRealId = 8223;
constexpr int ComplexImaginaryId = 8224;

class LiveCommands : public mvlivedesktoptest {
protected:
    void SetUp() override {
        mvlivedesktoptest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        application_ = std::make_unique<TMVantaApp>();
        StartFullFrameQuietly(*application_);
        PumpThrough(application_.get());
        ASSERT_TRUE(
            PumpUntil([&] { return Frame().IsWindowVisible() && Client().GetActivePage() != nullptr; }));
    }
    void TearDown() override {
        if (application_ != nullptr) {
            application_->TermInstance(0);
            Pump();
            PumpThrough(nullptr);
            application_.reset();
        }
        mvlivedesktoptest::TearDown();
    }

    TMVantaMDIClient& Client() { return *application_->MdiClient; }
    mvframewindow& Frame() { return *application_->Frame; }
    mvcommandbars& Bars() {
        return *static_cast<mvcommandbars*>(static_cast<ICommandBars*>(Frame().CommandBars.Get()));
    }

    // Runs the steps (menus and dialogs run loops of their own); false when
    // they did not all happen.
    bool Hand(std::vector<mvstep> steps) {
        mvlivehand hand(std::move(steps));
        const bool finished = PumpUntil([&] { return hand.Finished(); });
        if (!finished) {
            ADD_FAILURE() << "the hand stopped at " << hand.Pending();
        }
        return finished;
    }

    // A click on a control of a docked bar (0-based bar index). A command
    // that opens a dialog gets one click only: a second, taken while a
    // slow machine still makes the dialog, would open it again.
    mvstep ClickDocked(LONG bar, LONG id, std::function<bool()> done, bool once = false) {
        auto clicked = std::make_shared<bool>(false);
        return {"a click on " + std::to_string(id),
                [this, bar, id, once, clicked] {
                    if (once && *clicked) {
                        return true;
                    }
                    mvcommandbarcontrol* control =
                        Bars().BarAt(bar).Controls().FindControl(0, id, false, false);
                    RECT place{};
                    if (control == nullptr || !Bars().DockedPlace(*control, place)) {
                        return false;
                    }
                    ClickAt(Bars().DockWindow(),
                            {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
                    *clicked = true;
                    return true;
                },
                std::move(done)};
    }
    // Whether any of a few places of the window shows other colours than before.
    static std::vector<COLORREF> Probe(HWND window) {
        std::vector<COLORREF> colours;
        for (const int x : {120, 200, 280}) {
            for (const int y : {120, 200, 280}) {
                colours.push_back(mvReadWindowPixel(window, {x, y}));
            }
        }
        return colours;
    }
    // The popup that runs now: it holds the capture.
    static HWND OpenPopup() {
        HWND popup = GetCapture();
        return popup != nullptr && IsWindowVisible(popup) ? popup : nullptr;
    }
    // Opens a popup of the menu bar.
    mvstep OpenMenu(LONG popup) {
        return ClickDocked(MenuBar, popup, [] { return OpenPopup() != nullptr; });
    }
    // A click on the entry of the command in the popup that runs, where the
    // popup shows it. An entry out of view is brought in as a user brings
    // it: the pointer rests on the popup's scroll arrow until the entry
    // shows, then moves onto it (which stops the scrolling) before the click.
    static mvstep Choose(LONG id) {
        auto scrolling = std::make_shared<bool>(false);
        return {"a click on the entry " + std::to_string(id),
                [id, scrolling] {
                    HWND popup = OpenPopup();
                    RECT place{};
                    const bool inView = popup != nullptr && mvcommandbarpopup::EntryPlace(popup, id, place);
                    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
                    if (popup == nullptr || IsRectEmpty(&place)) {
                        return false;
                    }
                    if (inView && !*scrolling) {
                        ClickAt(popup, middle);
                        return true;
                    }
                    RECT arrow{};
                    const bool down = place.top >= mvcommandbarpaint::ScrollArrowHeight;
                    if (inView || !mvcommandbarpopup::ScrollArrowPlace(popup, down, arrow)) {
                        *scrolling = false;
                        MoveTo(popup, middle);
                        return false;
                    }
                    if (!*scrolling) {
                        *scrolling = true;
                        MoveTo(popup, {(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
                    }
                    return false;
                },
                [] { return OpenPopup() == nullptr; }};
    }
    // The pointer moved to a point of a window's client area.
    static void MoveTo(HWND window, POINT client) {
        ClientToScreen(window, &client);
        mvxdotool("mousemove --sync " + std::to_string(client.x) + " " + std::to_string(client.y));
    }
    // The equation typed into Add Equation, opened from the page's toolbar.
    std::vector<mvstep> EnterEquationFrom(LONG bar, const std::u16string& equation) {
        const std::u16string addEquation = u"Add Equation";
        return Join(std::vector<mvstep>{ClickDocked(
                        bar, CmEnterEquation,
                        [addEquation] { return mvlivehand::ActiveDialog(addEquation) != nullptr; }, true)},
                    TypeInto(addEquation, mvequationentrydialog::EquationId, equation, false),
                    std::vector<mvstep>{Press(addEquation, IDOK)});
    }
    // A control of a docked bar: clicked where it shows, else (past the
    // window's edge) chosen from the popup of the bar's overflow button.
    std::vector<mvstep> FromToolbar(LONG bar, LONG id, std::function<bool()> done) {
        mvcommandbarcontrol* control = Bars().BarAt(bar).Controls().FindControl(0, id, false, false);
        RECT place{};
        if (control != nullptr && Bars().DockedPlace(*control, place)) {
            return {ClickDocked(bar, id, std::move(done), true)};
        }
        return FromOverflow(bar, id);
    }
    // An entry of the overflow popup of a docked bar too long for the window.
    std::vector<mvstep> FromOverflow(LONG bar, LONG id) {
        const auto overflow = [this, bar] { return Bars().OverflowOf(Bars().BarAt(bar)); };
        return {{"a click on the overflow button",
                 [this, overflow] {
                     RECT place{};
                     if (overflow() == nullptr || !Bars().DockedPlace(*overflow(), place)) {
                         return false;
                     }
                     ClickAt(Bars().DockWindow(),
                             {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
                     return true;
                 },
                 [] { return OpenPopup() != nullptr; }},
                Choose(id)};
    }
    // An entry of a menu-bar popup.
    std::vector<mvstep> FromMenu(LONG popup, LONG id) { return {OpenMenu(popup), Choose(id)}; }
    // A right click on the page, then an entry of its context menu.
    std::vector<mvstep> FromContextMenu(TMVantaMDIBaseChild& page, POINT at, LONG id) {
        return {{"a right click on the page",
                 [&page, at] {
                     POINT screen = at;
                     ClientToScreen(page.GetHandle(), &screen);
                     mvxdotool("mousemove --sync " + std::to_string(screen.x) + " " +
                               std::to_string(screen.y) + " click 3");
                     return true;
                 },
                 [] { return OpenPopup() != nullptr; }},
                Choose(id)};
    }
    static std::function<HWND()> ControlOf(const std::u16string& caption, int id) {
        return [caption, id] {
            HWND dialog = mvlivehand::ActiveDialog(caption);
            return dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
        };
    }
    // The text typed into a field of the dialog; a maths field shows it in
    // its own notation, so there any text at all is taken as typed.
    static std::vector<mvstep> TypeInto(const std::u16string& caption, int id, const std::u16string& text,
                                        bool exact = true) {
        const auto field = ControlOf(caption, id);
        return mvlivehand::TypeInto(Utf16ToUtf8(caption), field, Utf16ToUtf8(text), [field, text, exact] {
            return field() != nullptr &&
                   (exact ? WindowTextOf(field()) == text : !WindowTextOf(field()).empty());
        });
    }
    static mvstep Press(const std::u16string& caption, int button) {
        return mvlivehand::Click("the button " + std::to_string(button), ControlOf(caption, button),
                                 [caption] { return mvlivehand::ActiveDialog(caption) == nullptr; });
    }
    static mvstep Shows(const std::string& what, std::function<bool()> shown) {
        return {what, [] { return true; }, std::move(shown)};
    }
    template <class Page> Page* ActivePage() { return dynamic_cast<Page*>(Client().GetActivePage()); }
    template <class... Steps> static std::vector<mvstep> Join(Steps... parts) {
        std::vector<mvstep> steps;
        (steps.insert(steps.end(), parts.begin(), parts.end()), ...);
        return steps;
    }

    // A right click at a point of a window, which opens its context menu.
    static mvstep RightClick(std::function<HWND()> window, POINT at) {
        return {"a right click",
                [window, at] {
                    POINT screen = at;
                    if (window() == nullptr || !ClientToScreen(window(), &screen)) {
                        return false;
                    }
                    mvxdotool("mousemove --sync " + std::to_string(screen.x) + " " +
                              std::to_string(screen.y) + " click 3");
                    return true;
                },
                [] { return OpenPopup() != nullptr; }};
    }
    // A click on the row of a running popup (rows one under another, with
    // the number of separators above it).
    static mvstep ChooseRow(int row, int separatorsAbove) {
        return {"a click on the row " + std::to_string(row),
                [row, separatorsAbove] {
                    HWND popup = OpenPopup();
                    if (popup == nullptr) {
                        return false;
                    }
                    ClickAt(popup, {mvcommandbarpaint::RowHeight,
                                    row * mvcommandbarpaint::RowHeight +
                                        separatorsAbove * mvcommandbarpaint::SeparatorHeight +
                                        mvcommandbarpaint::RowHeight / 2});
                    return true;
                },
                [] { return OpenPopup() == nullptr; }};
    }
    // OK on the dialog whose caption starts with the text, until the server
    // shows it no more (another window may be active for a moment).
    static mvstep PressOk(const std::u16string& caption) {
        return mvlivehand::Click("OK of " + Utf16ToUtf8(caption), ControlOf(caption, IDOK),
                                 [caption] { return !Shown(Utf16ToUtf8(caption)); });
    }
    // Whether the page shows the fill colour at the point of its grid; fills
    // are drawn part transparent, so within a margin of each channel.
    static bool FilledAt(HWND page, const mvgrid& grid, double x, double y, COLORREF fill) {
        constexpr int Margin = 64;
        const COLORREF shown = mvReadWindowPixel(page, mvgraphpagetest::PixelOnGrid(page, grid, x, y));
        return std::abs(GetRValue(shown) - GetRValue(fill)) <= Margin &&
               std::abs(GetGValue(shown) - GetGValue(fill)) <= Margin &&
               std::abs(GetBValue(shown) - GetBValue(fill)) <= Margin;
    }
    template <class Page> static int32_t ObjectCount(Page& page) {
        return page.GetScene().objects.GetInstance()->GetCount();
    }

    std::unique_ptr<TMVantaApp> application_;
};

TEST_F(LiveCommands, PagesOfEveryKindAnswerTheirMenusToolbarsAndContextMenus) {
    // Two points placed with the point tool of the Modes bar, both selected
    // from the Edit menu; the context menu's Straight Line draws the line.
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    const double firstX = -2.3, firstY = -1.1, secondX = 1.7, secondY = 2.9;
    ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmPointMode, [&] { return application_->MouseMode != 0; })}))
        << "Point Mode";
    for (const auto& [x, y] : {std::pair{firstX, firstY}, std::pair{secondX, secondY}}) {
        const int32_t before = MemberCount(scene.points);
        ClickAt(graph->GetHandle(), mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, x, y));
        ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.points) == before + 1; })) << "a point placed";
    }
    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmSelectAllPoints)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; })) << "both selected";
    const int32_t objects = MemberCount(scene.objects);
    const POINT empty = mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, 3.3, -3.3);
    EXPECT_TRUE(Hand(FromContextMenu(*graph, empty, CmStraightLine)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; })) << "the line is made";
    // Beyond the second point, on the line and clear of both points.
    const double beyondX = secondX + (secondX - firstX) / 4, beyondY = secondY + (secondY - firstY) / 4;
    auto* line = dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(objects));
    ASSERT_NE(line, nullptr);
    const COLORREF colour = line->GetDrawOptions().lineColour;
    EXPECT_TRUE(PumpUntil([&] {
        return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, beyondX, beyondY, colour);
    })) << "the line is drawn";

    // A complex-numbers page; its context menu enters 3+4i, and with the
    // number selected offers the conjugate.
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNewComplexNumbersPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIComplexNumbersChild>() != nullptr; }));
    auto* complex = ActivePage<TMVantaMDIComplexNumbersChild>();
    const std::u16string number = u"Edit Complex Number";
    const POINT corner{40, 60};
    EXPECT_TRUE(Hand(Join(FromContextMenu(*complex, corner, CmEnterComplexNumber),
                          TypeInto(number, ComplexRealId, u"3"), TypeInto(number, ComplexImaginaryId, u"4"),
                          std::vector<mvstep>{Press(number, IDOK)})));
    mvcomplexnumbersaxis& plane = complex->GetScene();
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.points) == 1; })) << "3+4i is entered";
    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmSelectAllPoints)));
    const int32_t calculations = MemberCount(plane.objects);
    EXPECT_TRUE(Hand(FromContextMenu(*complex, corner, CmComplexConjugate)));
    EXPECT_TRUE(PumpUntil([&] {
        return MemberCount(plane.objects) + MemberCount(plane.points) > calculations + 1;
    })) << "the conjugate is made";

    // A 3D page from the File menu; the 3D toolbar's Enter Equation adds
    // z=x^2-y^2, which is drawn.
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNewDirectX3dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIDirectX3dGraphChild>() != nullptr; }));
    auto* space = ActivePage<TMVantaMDIDirectX3dGraphChild>();
    const std::vector<COLORREF> blank = Probe(space->GetHandle());
    EXPECT_TRUE(Hand(EnterEquationFrom(Graph3dBar, u"z=x^2-y^2")));
    EXPECT_TRUE(PumpUntil([&] { return space->GetScene().equations.GetInstance()->GetCount() == 1; }))
        << "the surface is entered";
    EXPECT_TRUE(PumpUntil([&] { return Probe(space->GetHandle()) != blank; })) << "and drawn";

    // The Tools menu opens the preferences and the function calculator.
    const std::u16string preferences = u"Preferences";
    EXPECT_TRUE(
        Hand(Join(FromMenu(ToolsPopup, CmPreferences),
                  std::vector<mvstep>{Shows("the preferences",
                                            [&] { return mvlivehand::ActiveDialog(preferences) != nullptr; }),
                                      Press(preferences, IDCANCEL)})));
    // With nothing answering on its port, the calculator starts Yacas as the
    // application's own private server, which answers what is typed, listens
    // on no address and ends with the application.
    const int port = mvtestyacasserver::UnusedPort();
    application_->FunctionCalculator.SetPort(port);
    EXPECT_TRUE(Hand(FromMenu(ToolsPopup, CmFunctionCalculator)));
    ASSERT_TRUE(PumpUntil([&] { return application_->FunctionCalculator.IsShown(); }))
        << "the function calculator";
    ASSERT_TRUE(application_->FunctionCalculator.GetServer().IsRunning()) << "its own server";
    const int server = application_->FunctionCalculator.GetServer().GetProcessId();
    const std::string calculator = "Function Calculator";
    ASSERT_TRUE(WaitShown(calculator));
    const HWND editor = application_->FunctionCalculator.GetWindow()->GetEditor()->GetHandle();
    Type(calculator, "D(x) x^3+x");
    Keys(calculator, "Return");
    EXPECT_TRUE(PumpUntil([&] { return WindowTextOf(editor) == u"D(x) x^3+x\r\n3*x^2+1\r\n"; }))
        << Utf16ToUtf8(WindowTextOf(editor));
    EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(server)) << "the server listens on no address";
    EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(getpid())) << "nor does the application";
    EXPECT_FALSE(mvtestyacasserver::PortListened(port));
    application_->TermInstance(0);
    Pump();
    PumpThrough(nullptr);
    application_.reset();
    EXPECT_FALSE(mvtestyacasserver::ProcessExists(server)) << "the server ended with the application";
}

// The Results Box from the Tools menu; its right-button menu selects all
// and copies (Copy is greyed until something is selected).
TEST_F(LiveCommands, TheResultsBoxCopiesFromItsRightButtonMenu) {
    application_->AddToResultsBox(mvstring(u"Gradient = 0.75"));
    mvSetClipboardText(nullptr, u"before");
    ASSERT_TRUE(Hand(FromMenu(ToolsPopup, CmResultsBox)));
    ASSERT_TRUE(PumpUntil([&] {
        return application_->ResultsBox.Window != nullptr &&
               IsWindowVisible(application_->ResultsBox.Window->GetHandle());
    })) << "the Results Box shows";
    const auto text = [this] { return application_->ResultsBox.Window->GetRichEdit()->GetHandle(); };
    // Protected: Copy, a separator, Select All.
    EXPECT_TRUE(Hand({RightClick(text, {40, 20}), ChooseRow(1, 1)}));
    ASSERT_TRUE(PumpUntil([&] {
        int start = 0;
        int end = 0;
        application_->ResultsBox.Window->GetRichEdit()->GetSelection(start, end);
        return start == 0 && end > 0;
    })) << "Select All";
    EXPECT_TRUE(Hand({RightClick(text, {40, 20}), ChooseRow(0, 0)}));
    EXPECT_TRUE(PumpUntil([] {
        const std::optional<std::u16string> copied = mvGetClipboardText(nullptr);
        return copied.has_value() && copied->find(u"Gradient = 0.75") != std::u16string::npos;
    })) << "Copy puts the results on the clipboard";
}

// A statistics page from the File menu; its toolbar's Enter Raw Data takes
// a dozen values typed into the grid, then a histogram and a box plot of
// them are drawn.
TEST_F(LiveCommands, RawDataTypedIntoTheGridMakesAHistogramAndABoxPlot) {
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNew1dStatisticsPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIStatisticsChild>();
    const std::u16string rawData = u"Edit Raw Data Set";
    const auto grid = ControlOf(rawData, mvrawdatasetdialog::GridId);
    const std::string values =
        "3 Return 5 Return 5 Return 6 Return 7 Return 7 Return 7 Return 8 Return 9 Return 9 "
        "Return 1 1 Return 1 2 Return";
    EXPECT_TRUE(Hand({ClickDocked(
                          StatisticsBar, CmEnterRawData,
                          [&] { return mvlivehand::ActiveDialog(rawData) != nullptr; }, true),
                      {"the grid has the keyboard", [] { return true; },
                       [grid] { return grid() != nullptr && GetFocus() == grid(); }},
                      {"typing the values",
                       [values] {
                           Keys("Edit Raw Data Set", values);
                           return true;
                       },
                       [grid] {
                           char16_t last[8] = {};
                           return grid() != nullptr && SSGetCellText(grid(), 1, 12, last, 8) > 0 &&
                                  std::u16string(last) == u"12";
                       }},
                      PressOk(rawData)}));
    ASSERT_TRUE(PumpUntil([&] { return page->GetScene().dataSets.GetInstance()->GetCount() == 1; }))
        << "the data set is made";
    const int32_t objects = ObjectCount(*page);
    // A box plot of the raw values from the toolbar (through its overflow
    // button when past the window's edge); the histogram from the
    // Statistics menu once the values are grouped, which gives them classes.
    const std::u16string box = u"Edit Box and Whisker Diagram";
    const std::u16string histogram = u"Edit Histogram Options";
    EXPECT_TRUE(Hand(Join(
        FromToolbar(StatisticsBar, CmBoxAndWhisker, [&] { return mvlivehand::ActiveDialog(box) != nullptr; }),
        std::vector<mvstep>{PressOk(box)})))
        << "a box plot";
    EXPECT_TRUE(Hand(Join(FromMenu(StatisticsPopup, CmGroupDataSet),
                          std::vector<mvstep>{PressOk(u"Edit Grouped Data Set")},
                          FromMenu(StatisticsPopup, CmHistogram), std::vector<mvstep>{PressOk(histogram)})))
        << "a histogram of the grouped values";
    EXPECT_TRUE(PumpUntil([&] { return ObjectCount(*page) == objects + 2; })) << "a histogram and a box plot";
    // Drawn where their own numbers put them: the box's median line at its
    // height, the histogram's bar over 7 (fills are part transparent).
    mvstatisticsaxis& scene = page->GetScene();
    for (int32_t i = 0; i < scene.objects.GetInstance()->GetCount(); ++i) {
        auto* diagram = dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(i));
        ASSERT_NE(diagram, nullptr);
        const COLORREF fill = diagram->GetDrawOptions().fillColour1;
        if (auto* box = dynamic_cast<mvboxandwhiskerobject*>(diagram)) {
            const COLORREF line = diagram->GetDrawOptions().lineColour;
            EXPECT_TRUE(PumpUntil([&] {
                return mvgraphpagetest::ColourNearOnGrid(page->GetHandle(), scene.grid, box->median,
                                                         box->position, line);
            })) << "the box plot is drawn";
        } else {
            EXPECT_NE(dynamic_cast<mvhistogramobject*>(diagram), nullptr);
            EXPECT_TRUE(PumpUntil([&] { return FilledAt(page->GetHandle(), scene.grid, 7, 0.5, fill); }))
                << "the histogram is drawn";
        }
    }
}

// y=ax from the 2D toolbar, then the Constant Controller from the Page menu:
// its increase button steps a up, and the page follows.
TEST_F(LiveCommands, TheConstantControllerFromThePageMenuChangesAConstant) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=ax")));
    mvgraphaxis& scene = graph->GetScene();
    const auto a = [&scene] {
        mvconstantlist constants;
        scene.CollectConstants(constants);
        const mvconstant* found = constants.Find(mvstring(u"a"));
        return found != nullptr ? found->value : std::nan("");
    };
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(a()); })) << "y=ax is entered";
    const double before = a();
    ASSERT_NE(scene.GetCurrentEquation(), nullptr);
    const COLORREF colour = scene.GetCurrentEquation()->GetDrawOptions().lineColour;
    // The line y=ax over x = 1, where a puts it.
    const auto lineAt = [&](double value) {
        return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, 1, value, colour);
    };
    EXPECT_TRUE(PumpUntil([&] { return lineAt(before); })) << "y=ax is drawn";
    // Found through the page, not as the active window: on a loaded machine
    // the frame's focus, back from the closed menu, can arrive after the
    // controller is shown and take the activation from it; a click on it
    // still works it, as a user's does.
    const auto controller = [graph]() -> HWND {
        mvconstantcontrollerview* view = graph->GetConstantController().GetView();
        TWindow* window = view != nullptr ? view->GetWindow() : nullptr;
        HWND handle = window != nullptr ? window->GetHandle() : nullptr;
        return handle != nullptr && IsWindowVisible(handle) ? handle : nullptr;
    };
    EXPECT_TRUE(Hand(
        Join(FromMenu(PagePopup, CmConstantController),
             std::vector<mvstep>{Shows("the Constant Controller",
                                       [&] { return controller() != nullptr && ShownInPlace(controller()); }),
                                 mvlivehand::Click(
                                     "a click on the increase button",
                                     [&] {
                                         HWND window = controller();
                                         return window != nullptr
                                                    ? GetDlgItem(window,
                                                                 mvconstantcontrollerdialog::PlayOrIncreaseId)
                                                    : nullptr;
                                     },
                                     [&] { return a() > before; })})));
    EXPECT_GT(a(), before) << "a is stepped up";
    // Where the column through x = 1 shows the line's colour, for a
    // failure's message, beside the rows of a and of the value before.
    const auto column = [&] {
        HWND page = graph->GetHandle();
        const POINT at = mvgraphpagetest::PixelOnGrid(page, scene.grid, 1, a());
        std::string text = "a = " + std::to_string(a()) + " at row " + std::to_string(at.y) + ", " +
                           std::to_string(before) + " at row " +
                           std::to_string(mvgraphpagetest::PixelOnGrid(page, scene.grid, 1, before).y) +
                           "; the line's colour at rows";
        RECT client{};
        GetClientRect(page, &client);
        for (LONG y = 0; y < client.bottom; ++y) {
            text += mvReadWindowPixel(page, {at.x, y}) == colour ? " " + std::to_string(y) : "";
        }
        RECT frame{};
        GetClientRect(Frame().GetHandle(), &frame);
        return text + "; the page " + std::to_string(client.right) + " by " + std::to_string(client.bottom) +
               ", the frame " + std::to_string(frame.right) + " by " + std::to_string(frame.bottom) +
               (application_->Preferences.TabbedWorkspace != 0 ? ", tabbed" : ", not tabbed");
    };
    EXPECT_TRUE(PumpUntil([&] { return lineAt(a()) && !lineAt(before); }))
        << "the line follows a: " << column();
}

} // namespace
