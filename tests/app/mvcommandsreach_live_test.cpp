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
// and a histogram; an empty data set's diagrams greyed, and the x axis
// brought to the values it is then given; the Constant Controller stepping
// a constant of y=ax; the context menu of two selected points captioned for
// them, each entry doing what it says; Reflection greyed for a shape alone
// and reflecting it in a selected line; the tool windows opening below the
// bars and clear of one another; a nested menu left for another kept open;
// the key drawn in every frame while a letter plays. Pictures of a page
// leave the program whole: Copy Page and Save Page (Bitmap) show the key as
// the page does, another program pastes the graph that Copy Graph
// (Metafile) copied, and a web page's Preview says so when nothing can show
// HTML. A complex transformation typed as z => z^2 maps a circle to its
// image; and the status bar's accuracy after a restart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
#include "app/mvkeyboard.h"
#include "app/mvrtfinstructionswindow.h"
#include "app/mvyacasclient.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantcontrollerdialog.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvcontrolledconstant.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationentrydialog.h"
#include "expressions/mvequationlistcontrol.h"
#include "mvtestfiles.h"
#include "mvtestyacasserver.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/display/mvwindowimage.h"
#include "platform/display/xvfb_testing.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/owl/TTextGadget.h"
#include "platform/win/spread.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "scenes2d/mvcomplextransformationobjectdialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "support/mvclipboarddib.h"
#include "support/mvfullframestart.h"
#include "support/mvgraphpagetest.h"
#include "support/mvlivedesktop.h"
#include "support/mvpointspage.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvconstructioncontrollerdialog.h"
#include "ui/mventersingleparameterdialog.h"
#include "ui/mvresultsboxdialog.h"
#include "ui/mvrichedit.h"
#include "ui/mvstatusboxdialog.h"

extern char** environ;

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
constexpr LONG CmDotPlot = 2215;
constexpr LONG CmEditDataSet = 2206;
constexpr int ComplexRealId = 8223;
constexpr int ComplexImaginaryId = 8224;
// The export sheet's Apply button reads "Preview".
constexpr int PreviewButtonId = TPropertySheet::ApplyNowId;
// The key's border and the gap inside it: no text lies there.
constexpr int KeyBorder = 3;

// How a picture shows the key's pixels: how many there are, how many it
// shows as the page shows them, and how many of those are the key's ink
// (neither white nor on its border: its rows' text and swatches).
struct mvkeymatch {
    int total = 0;
    int same = 0;
    int ink = 0;
};

// The key's place in its page's client area.
RECT KeyPlace(TMVantaMDIGraphChild& page) {
    RECT place{};
    const mvequationlistcontrol* key = page.GetScene().key;
    if (key != nullptr && key->IsWindow() && key->IsWindowVisible()) {
        GetWindowRect(key->GetHandle(), &place);
        MapWindowPoints(nullptr, page.GetHandle(), reinterpret_cast<POINT*>(&place), 2);
    }
    return place;
}

// The picture's pixels (client points of the page) over the key, against
// the page on the screen.
mvkeymatch MatchKey(TMVantaMDIGraphChild& page, const std::function<COLORREF(POINT)>& picture) {
    mvkeymatch match;
    const RECT key = KeyPlace(page);
    for (LONG y = key.top; y < key.bottom; ++y) {
        for (LONG x = key.left; x < key.right; ++x) {
            const COLORREF shown = mvReadWindowPixel(page.GetHandle(), {x, y});
            ++match.total;
            if (picture({x, y}) == shown) {
                ++match.same;
                const bool inside = x >= key.left + KeyBorder && x < key.right - KeyBorder &&
                                    y >= key.top + KeyBorder && y < key.bottom - KeyBorder;
                match.ink += inside && shown != RGB(255, 255, 255) ? 1 : 0;
            }
        }
    }
    return match;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// What an environment variable held, given back when the scope ends.
class mvscopedenvironment {
public:
    mvscopedenvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~mvscopedenvironment() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    mvscopedenvironment(const mvscopedenvironment&) = delete;
    mvscopedenvironment& operator=(const mvscopedenvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The value of a letter of the page's equations; NaN while it has none.
double LetterValue(mvgraphaxis& scene, const char16_t* name) {
    mvconstantlist constants;
    scene.CollectConstants(constants);
    const mvconstant* found = constants.Find(mvstring(name));
    return found != nullptr ? found->value : std::nan("");
}

class LiveCommands : public mvlivefullframetest {
protected:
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

    // The keys typed into the grid of "Edit Raw Data Set" once it has the
    // keyboard, until the row holds the last value; then OK.
    static std::vector<mvstep> TypeRawData(const std::string& keys, int lastRow, const std::u16string& last) {
        const std::u16string rawData = u"Edit Raw Data Set";
        const auto grid = ControlOf(rawData, mvrawdatasetdialog::GridId);
        return {{"the grid has the keyboard", [] { return true; },
                 [grid] { return grid() != nullptr && GetFocus() == grid(); }},
                {"typing the values",
                 [keys] {
                     Keys("Edit Raw Data Set", keys);
                     return true;
                 },
                 [grid, lastRow, last] {
                     char16_t shown[8] = {};
                     return grid() != nullptr && SSGetCellText(grid(), 1, lastRow, shown, 8) > 0 &&
                            std::u16string(shown) == last;
                 }},
                PressOk(rawData)};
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
    // Enter Raw Data from the statistics toolbar: the values typed into its
    // grid (xdotool's key names) until the count-th reads last, then OK.
    bool EnterRawData(const std::string& values, int count, const std::u16string& last) {
        const std::u16string rawData = u"Edit Raw Data Set";
        const auto grid = ControlOf(rawData, mvrawdatasetdialog::GridId);
        return Hand({ClickDocked(
                         StatisticsBar, CmEnterRawData,
                         [rawData] { return mvlivehand::ActiveDialog(rawData) != nullptr; }, true),
                     {"the grid has the keyboard", [] { return true; },
                      [grid] { return grid() != nullptr && GetFocus() == grid(); }},
                     {"typing the values",
                      [values] {
                          Keys("Edit Raw Data Set", values);
                          return true;
                      },
                      [grid, count, last] {
                          char16_t cell[8] = {};
                          return grid() != nullptr && SSGetCellText(grid(), 1, count, cell, 8) > 0 &&
                                 std::u16string(cell) == last;
                      }},
                     PressOk(rawData)});
    }
    template <class Page> static int32_t ObjectCount(Page& page) {
        return page.GetScene().objects.GetInstance()->GetCount();
    }

    // Free points placed with the point tool of the Modes bar, at places of
    // the page's grid.
    void PlacePoints(TMVantaMDIGraphChild& graph, const std::vector<std::pair<double, double>>& places) {
        mvgraphaxis& scene = graph.GetScene();
        ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmPointMode, [&] { return application_->MouseMode != 0; })}))
            << "Point Mode";
        for (const auto& [x, y] : places) {
            const int32_t before = MemberCount(scene.points);
            ClickAt(graph.GetHandle(), mvgraphpagetest::PixelOnGrid(graph.GetHandle(), scene.grid, x, y));
            ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.points) == before + 1; }))
                << "a point placed";
        }
    }
    // The caption the running context menu shows for the command (empty
    // when it does not offer it).
    static std::u16string OfferedCaption(TMVantaMDIBaseChild& page, LONG id) {
        RECT place{};
        HWND popup = OpenPopup();
        if (popup == nullptr || !page.ContextMenuBar ||
            (!mvcommandbarpopup::EntryPlace(popup, id, place) && IsRectEmpty(&place))) {
            return {};
        }
        const mvcomptr<IDispatch> controls =
            mvcommandbarwalk::ObjectOf(page.ContextMenuBar.Get(), DispidBarControls);
        for (LONG index = 1; index <= mvcommandbarwalk::CountOf(controls.Get()); ++index) {
            const mvcomptr<IDispatch> control = mvcommandbarwalk::ItemOf(controls.Get(), index);
            LONG shown = 0;
            mvvariant caption;
            mvdispatchdriver(control.Get()).GetLong(DispidControlId, &shown);
            if (shown == id &&
                SUCCEEDED(mvdispatchdriver(control.Get()).Get(DispidControlCaption, &caption))) {
                return std::u16string(caption.Text());
            }
        }
        return {};
    }
    // A click on a submenu's title in the running popup, which opens the
    // submenu holding the entry.
    static mvstep OpenSubmenu(LONG title, LONG entry) {
        return {"the submenu " + std::to_string(title),
                [title] {
                    HWND popup = OpenPopup();
                    RECT place{};
                    if (popup == nullptr || !mvcommandbarpopup::EntryPlace(popup, title, place)) {
                        return false;
                    }
                    ClickAt(popup, {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
                    return true;
                },
                [entry] {
                    RECT place{};
                    HWND popup = OpenPopup();
                    return popup != nullptr && mvcommandbarpopup::EntryPlace(popup, entry, place);
                }};
    }
    // The menu bar's entry as the running menu shows it.
    mvcommandbarcontrol* MenuEntry(LONG id) {
        return Bars().BarAt(MenuBar).Controls().FindControl(0, id, false, true);
    }
    // Escape, taken again until no popup runs.
    static mvstep CloseMenus() {
        return {"Escape",
                [] {
                    if (OpenPopup() != nullptr) {
                        mvxdotool("key Escape");
                    }
                    return true;
                },
                [] { return OpenPopup() == nullptr; }};
    }

    // What another program (xclip) pastes from the desktop's clipboard as
    // the type, while this application answers it: empty when it got
    // nothing.
    std::string PastedElsewhere(const std::string& type) {
        const mvtestfolder folder;
        const std::string out = (folder / "pasted").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const char* arguments[] = {"xclip", "-selection", "clipboard", "-t", type.c_str(), "-o", nullptr};
        pid_t xclip = 0;
        const int spawned =
            posix_spawnp(&xclip, "xclip", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "xclip could not be started: is it installed?";
            return {};
        }
        int status = 0;
        if (!PumpUntil([&] { return waitpid(xclip, &status, WNOHANG) == xclip; })) {
            kill(xclip, SIGKILL);
            waitpid(xclip, nullptr, 0);
            return {};
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ReadBytes(out) : std::string();
    }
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
    EXPECT_TRUE(
        EnterRawData("3 Return 5 Return 5 Return 6 Return 7 Return 7 Return 7 Return 8 Return 9 Return 9 "
                     "Return 1 1 Return 1 2 Return",
                     12, u"12"));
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

// An empty data set from the toolbar's Enter Raw Data: the Statistics
// menu greys Box and Whisker and Dot Plot. Twenty values from 3 to 12 typed
// through Edit Data Set bring the x axis to them, the data over at least
// half of it, and the diagrams come.
TEST_F(LiveCommands, AnEmptyDataSetGreysItsDiagramsAndDataGivenItFitTheXAxis) {
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNew1dStatisticsPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIStatisticsChild>();
    mvstatisticsaxis& scene = page->GetScene();
    const std::u16string rawData = u"Edit Raw Data Set";
    EXPECT_TRUE(Hand({ClickDocked(
                          StatisticsBar, CmEnterRawData,
                          [&] { return mvlivehand::ActiveDialog(rawData) != nullptr; }, true),
                      PressOk(rawData)}));
    ASSERT_TRUE(PumpUntil([&] { return scene.dataSets.GetInstance()->GetCount() == 1; }))
        << "the empty data set is made";

    // The entries as the open menu shows them.
    const auto menuEntry = [this](LONG id) {
        return Bars().BarAt(MenuBar).Controls().FindControl(0, id, false, true);
    };
    const auto greyed = [&](LONG id) { return menuEntry(id) != nullptr && !menuEntry(id)->Enabled(); };
    // From the same open menu, Edit Data Set on the empty set.
    EXPECT_TRUE(
        Hand(Join(std::vector<mvstep>{OpenMenu(StatisticsPopup),
                                      Shows("Box and Whisker and Dot Plot greyed",
                                            [&] { return greyed(CmBoxAndWhisker) && greyed(CmDotPlot); }),
                                      Choose(CmEditDataSet)},
                  TypeRawData("3 Return 4 Return 4 Return 5 Return 5 Return 5 Return 6 Return 6 Return "
                              "6 Return 6 Return 7 Return 7 Return 7 Return 8 Return 8 Return 9 Return "
                              "1 0 Return 1 1 Return 1 2 Return 1 2 Return",
                              20, u"12"))));
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 0);
    EXPECT_TRUE(PumpUntil([&] {
        return scene.grid.xMin < 3 && scene.grid.xMax > 12 &&
               12 - 3 >= 0.5 * (scene.grid.xMax - scene.grid.xMin);
    })) << "the x axis from "
        << scene.grid.xMin << " to " << scene.grid.xMax;
    EXPECT_TRUE(Hand({OpenMenu(StatisticsPopup),
                      Shows("Box and Whisker and Dot Plot offered",
                            [&] { return !greyed(CmBoxAndWhisker) && !greyed(CmDotPlot); }),
                      Choose(CmBoxAndWhisker), PressOk(u"Edit Box and Whisker Diagram")}))
        << "with the values";
    EXPECT_TRUE(PumpUntil([&] { return scene.objects.GetInstance()->GetCount() == 1; }));
}

// Ctrl+O, Ctrl+S on an untitled page and Ctrl+P open GTK's own dialogs,
// which take the release of Ctrl (the keys stay down until the dialog has
// shown); after Cancel or Escape there, the next keys still type: twenty
// values typed into Enter Raw Data are all stored, and an equation typed
// into Add Equation on a new page is drawn.
TEST_F(LiveCommands, KeysStillTypeAfterAShortcutsGtkDialog) {
    struct mvshortcut {
        const char* key;
        const char* dialog; // the start of its title
        const char* answer; // Cancel by its mnemonic, or Escape
    };
    const std::string values =
        "3 Return 4 Return 4 Return 5 Return 5 Return 5 Return 6 Return 6 Return 6 Return "
        "6 Return 7 Return 7 Return 7 Return 8 Return 8 Return 9 Return 1 0 Return "
        "1 1 Return 1 2 Return 1 2 Return";
    for (const mvshortcut& c : {mvshortcut{"o", "Open", "alt+c"}, mvshortcut{"s", "Save", "Escape"},
                                mvshortcut{"p", "Print", "Escape"}}) {
        SCOPED_TRACE(std::string("Ctrl+") + c.key);
        TMVantaMDIBaseChild* before = Client().GetActivePage();
        ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNew1dStatisticsPageId)));
        ASSERT_TRUE(PumpUntil([&] {
            return Client().GetActivePage() != before && ActivePage<TMVantaMDIStatisticsChild>() != nullptr;
        }));
        auto* page = ActivePage<TMVantaMDIStatisticsChild>();

        // Ctrl goes down on the main window and up in GTK's dialog, which
        // runs a loop of its own until its answer.
        {
            mvlateranswer answer(c.dialog, {"keyup ctrl", std::string("key ") + c.answer});
            mvxdotool("search --onlyvisible --name '^Mirovanta - ' windowfocus keydown ctrl key " +
                      std::string(c.key));
            EXPECT_TRUE(PumpUntil([&] { return answer.Ended(); }));
            EXPECT_TRUE(answer.Finished()) << "GTK's dialog showed and took the keys";
        }
        EXPECT_TRUE(PumpUntil([&] { return !Shown(c.dialog); })) << "and closed";

        EXPECT_TRUE(EnterRawData(values, 20, u"12"));
        ASSERT_TRUE(PumpUntil([&] { return page->GetScene().dataSets.GetInstance()->GetCount() == 1; }));
        auto* dataSet =
            dynamic_cast<mvgroupeddatasetobject*>(page->GetScene().dataSets.GetInstance()->GetAt(0));
        ASSERT_NE(dataSet, nullptr);
        ASSERT_NE(dataSet->GetRawDataSet(), nullptr);
        EXPECT_EQ(dataSet->GetRawDataSet()->GetCount(), 20);
        EXPECT_NEAR(dataSet->GetRawDataSet()->GetMean(), 7.05, 1e-9);

        TMVantaMDIBaseChild* statistics = Client().GetActivePage();
        ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNew2dGraphPageId)));
        ASSERT_TRUE(PumpUntil([&] {
            return Client().GetActivePage() != statistics && ActivePage<TMVantaMDIGraphChild>() != nullptr;
        }));
        auto* graph = ActivePage<TMVantaMDIGraphChild>();
        EXPECT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2")));
        mvgraphaxis& scene = graph->GetScene();
        ASSERT_TRUE(PumpUntil([&] { return scene.GetCurrentEquation() != nullptr; })) << "y=x^2 is entered";
        const COLORREF colour = scene.GetCurrentEquation()->GetDrawOptions().lineColour;
        EXPECT_TRUE(PumpUntil([&] {
            return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, 1.5, 2.25, colour);
        })) << "and drawn";
    }
}

// y=ax from the 2D toolbar, then the Constant Controller from the Page menu:
// its increase button steps a up, and the page follows.
TEST_F(LiveCommands, TheConstantControllerFromThePageMenuChangesAConstant) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=ax")));
    mvgraphaxis& scene = graph->GetScene();
    const auto a = [&scene] { return LetterValue(scene, u"a"); };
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

// With two points selected the context menu says what each entry gives
// them ("Hide Points", "Circle (2 pts)", "Quadratic (2 pts + gradient)...")
// and each does what it says: a circle through both, the quadratic after
// its gradient is asked for, both points hidden.
TEST_F(LiveCommands, TheContextMenuOfTwoPointsSaysWhatEachEntryGivesThem) {
    application_->Preferences.ComplexityMode = 1;
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    PlacePoints(*graph, {{-2.3, -1.1}, {1.7, 2.9}});
    const POINT empty = mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, 3.3, -3.3);
    const auto selectBoth = [&] {
        return Hand(FromMenu(EditPopup, CmSelectAllPoints)) &&
               PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; });
    };
    ASSERT_TRUE(selectBoth());
    // The captions as the running menu shows them, read while it runs.
    const LONG entries[] = {CmHideObjectsId, CmCircleRadiusId, CmQuadraticId, CmDeleteObjectsId};
    std::map<LONG, std::u16string> offered;
    const std::vector<mvaxisobject*> points = Members(scene.points);
    int32_t objects = MemberCount(scene.objects);
    // Circle (2 pts): centred on one, through the other.
    ASSERT_TRUE(Hand({RightClick([graph] { return graph->GetHandle(); }, empty),
                      Shows("the captions",
                            [&] {
                                for (const LONG id : entries) {
                                    offered[id] = OfferedCaption(*graph, id);
                                }
                                return true;
                            }),
                      Choose(CmCircleRadiusId)}));
    EXPECT_EQ(offered[CmHideObjectsId], u"Hide Points");
    EXPECT_EQ(offered[CmCircleRadiusId], u"Circle (2 pts)");
    EXPECT_EQ(offered[CmQuadraticId], u"Quadratic (2 pts + gradient)...");
    EXPECT_EQ(offered[CmDeleteObjectsId], u"&Delete Points");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; })) << "the circle is made";
    mvaxisobject* circle = NewestObject(scene);
    EXPECT_EQ(circle->GetTypeId(), TYPE_CIRCLE);
    EXPECT_EQ((std::set<mvobject*>{circle->GetParent(0), circle->GetParent(1)}),
              (std::set<mvobject*>{points[0], points[1]}))
        << "through both points";

    // Quadratic (2 pts + gradient)...: the gradient is asked for first.
    ASSERT_TRUE(selectBoth());
    objects = MemberCount(scene.objects);
    const std::u16string gradient = u"Enter Gradient";
    constexpr int GradientEditId = 5940;
    EXPECT_TRUE(
        Hand(Join(FromContextMenu(*graph, empty, CmQuadraticId), TypeInto(gradient, GradientEditId, u"1"),
                  std::vector<mvstep>{Press(gradient, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; }))
        << "the quadratic is made";
    EXPECT_EQ(NewestObject(scene)->GetTypeId(), TYPE_QUADRATIC);

    // Hide Points hides both.
    ASSERT_TRUE(selectBoth());
    EXPECT_TRUE(Hand(FromContextMenu(*graph, empty, CmHideObjectsId)));
    EXPECT_TRUE(PumpUntil([&] {
        return (points[0]->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0 &&
               (points[1]->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
    })) << "both points hidden";
}

// A shape selected alone is no mirror: Constructions > Transformations >
// Reflection is greyed and choosing it makes nothing. With a straight line
// selected too, Reflection reflects the shape in the line.
TEST_F(LiveCommands, AShapeIsReflectedOnlyInASelectedLine) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    const HWND page = graph->GetHandle();
    const auto pixel = [&](double x, double y) {
        return mvgraphpagetest::PixelOnGrid(page, scene.grid, x, y);
    };
    // The mirror: the straight line y = 3 through two points.
    PlacePoints(*graph, {{-3, 3}, {-1, 3}});
    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmSelectAllPoints)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; }));
    const POINT empty = pixel(3.5, -3.5);
    ASSERT_TRUE(Hand(FromContextMenu(*graph, empty, CmStraightLine)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 1; })) << "the line is made";
    mvaxisobject* line = NewestObject(scene);

    // A triangle grouped from three points, selected by a band around them.
    PlacePoints(*graph, {{1, -1}, {3, -1}, {2, 1}});
    ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmSelectModeId, [&] { return application_->MouseMode == 0; })}));
    POINT from = pixel(0.5, 1.5);
    POINT to = pixel(3.5, -1.5);
    ClientToScreen(page, &from);
    ClientToScreen(page, &to);
    mvxdotool("mousemove --sync " + std::to_string(from.x) + " " + std::to_string(from.y) +
              " mousedown 1 mousemove --sync " + std::to_string(to.x) + " " + std::to_string(to.y) +
              " mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 3; })) << "the three selected";
    ASSERT_TRUE(Hand(FromContextMenu(*graph, empty, CmGroupToShapeId)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 2; })) << "the shape is made";
    mvaxisobject* shape = NewestObject(scene);
    ASSERT_EQ(shape->GetTypeId(), TYPE_SHAPE);

    // The shape alone: Reflection greyed, and a click on it makes nothing.
    constexpr LONG ConstructionsPopup = 2057;
    constexpr LONG TransformationsPopup = 2077;
    bool greyed = false;
    ASSERT_NE(MenuEntry(CmReflectionId), nullptr);
    ASSERT_TRUE(
        Hand({OpenMenu(ConstructionsPopup), OpenSubmenu(TransformationsPopup, CmReflectionId),
              Shows("Reflection greyed, clicked",
                    [&] {
                        greyed = !MenuEntry(CmReflectionId)->Enabled();
                        RECT place{};
                        HWND popup = OpenPopup();
                        if (mvcommandbarpopup::EntryPlace(popup, CmReflectionId, place)) {
                            ClickAt(popup, {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
                        }
                        return true;
                    }),
              CloseMenus()}));
    EXPECT_TRUE(greyed) << "greyed with the shape alone";
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(MemberCount(scene.objects), 2) << "no image";

    // Shift and a click on the line add it: Reflection reflects the shape in it.
    POINT onLine = pixel(0, 3);
    ClientToScreen(page, &onLine);
    mvxdotool("mousemove --sync " + std::to_string(onLine.x) + " " + std::to_string(onLine.y) +
              " keydown shift click 1 keyup shift");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedObjects) == 2; }))
        << "shape and line selected";
    bool enabled = false;
    ASSERT_TRUE(Hand({OpenMenu(ConstructionsPopup), OpenSubmenu(TransformationsPopup, CmReflectionId),
                      Shows("Reflection enabled",
                            [&] {
                                enabled = MenuEntry(CmReflectionId)->Enabled();
                                return true;
                            }),
                      Choose(CmReflectionId)}));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 3; })) << "the image is made";
    mvaxisobject* image = NewestObject(scene);
    EXPECT_EQ(image->GetTypeId(), TYPE_REFLECTION);
    EXPECT_EQ(image->GetParent(0), shape) << "the source";
    EXPECT_EQ(image->GetParent(1), line) << "the mirror";
}

// ---------------------------------------------------------------------------
// The frame's tool windows, its nested menus, and the key while a letter plays.

constexpr LONG ConstructionsPopup = 2057;
constexpr LONG LinesPopup = 2073;
constexpr LONG PointsPopup = 2074;
// The first entry of each: Straight Line, and Enter Vector Straight Line.
constexpr LONG CmFirstOfPoints = 2382;
constexpr int AnimationUpDownId = 6015;

// The part of the frame above its workspace, in screen coordinates: the
// menu bar, the toolbars and the page tabs.
RECT BarsOf(HWND frame, HWND workspace) {
    RECT client{};
    GetClientRect(frame, &client);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT room{};
    GetClientRect(workspace, &room);
    MapWindowPoints(workspace, nullptr, reinterpret_cast<POINT*>(&room), 2);
    return {client.left, client.top, client.right, room.top};
}

bool Meet(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string Describe(const RECT& place) {
    return "(" + std::to_string(place.left) + ", " + std::to_string(place.top) + ")-(" +
           std::to_string(place.right) + ", " + std::to_string(place.bottom) + ")";
}

HWND ShownHandle(const TWindow* window) {
    HWND handle = window != nullptr ? window->GetHandle() : nullptr;
    return handle != nullptr && IsWindowVisible(handle) ? handle : nullptr;
}

HWND ConstantControllerOf(TMVantaMDIGraphChild& page) {
    mvconstantcontrollerview* view = page.GetConstantController().GetView();
    return ShownHandle(view != nullptr ? view->GetWindow() : nullptr);
}

// Whether the popup that runs now holds the entry (in view or not).
bool OpenPopupHolds(LONG id) {
    HWND popup = GetCapture();
    RECT place{};
    return popup != nullptr && IsWindowVisible(popup) &&
           (mvcommandbarpopup::EntryPlace(popup, id, place) || !IsRectEmpty(&place));
}

// Each tool window from its menu, at the Xvfb screen's 1024 by 768: each
// opens below the bars, where the next clicks on the menus land; the three
// of the Tools menu also clear of one another. (The Constant Controller,
// offered once the page has a letter, is the key's test's.)
TEST_F(LiveCommands, ToolWindowsOpenBelowTheBarsAndClearOfOneAnother) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    application_->FunctionCalculator.SetPort(mvtestyacasserver::UnusedPort());
    struct mvtoolcase {
        const char* name;
        LONG popup;
        LONG command;
        std::function<HWND()> window;
        bool apart; // kept clear of the others so marked
    };
    const std::vector<mvtoolcase> cases{
        {"the Status Box", ToolsPopup, CmStatusBoxId, [&] { return ShownHandle(application_->StatusBox); },
         true},
        {"the Function Calculator", ToolsPopup, CmFunctionCalculator,
         [&] { return ShownHandle(application_->FunctionCalculator.GetWindow()); }, true},
        {"the Keyboard", ToolsPopup, CmKeyboardId, [&] { return ShownHandle(application_->Keyboard); }, true},
        {"the Construction Controller", PagePopup, CmConstructionControllerId,
         [&] { return ShownHandle(graph->ConstructionController.GetDialog()); }, false},
        {"Edit Instructions", PagePopup, CmEditInstructionsId,
         [&] { return ShownHandle(application_->InstructionsWindows.GetRtfEditor()); }, false},
    };
    const RECT bars = BarsOf(Frame().GetHandle(), Client().GetHandle());
    std::vector<RECT> apart;
    for (const mvtoolcase& tool : cases) {
        SCOPED_TRACE(tool.name);
        EXPECT_TRUE(Hand(Join(FromMenu(tool.popup, tool.command), std::vector<mvstep>{Shows(tool.name, [&] {
                                  HWND window = tool.window();
                                  return window != nullptr && ShownInPlace(window);
                              })})));
        HWND window = tool.window();
        if (window == nullptr) {
            continue;
        }
        RECT place{};
        GetWindowRect(window, &place);
        EXPECT_FALSE(Meet(place, bars)) << Describe(place) << " covers the bars " << Describe(bars);
        if (tool.apart) {
            for (const RECT& other : apart) {
                EXPECT_FALSE(Meet(place, other)) << Describe(place) << " covers " << Describe(other);
            }
            apart.push_back(place);
        }
    }
}

// Constructions > Lines, then a click on Points: Points' popup opens and
// the menu stays; resting on Lines again opens Lines' popup in its place.
// A click on the page then closes them all and does nothing else.
TEST_F(LiveCommands, MovingFromOneSubmenuToAnotherKeepsTheMenuOpen) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    const int32_t objects = MemberCount(graph->GetScene().objects);
    auto menu = std::make_shared<HWND>(nullptr);
    const auto menuOpen = [menu] { return *menu != nullptr && IsWindowVisible(*menu); };
    // The pointer moved to an entry of the menu, and clicked there or not.
    const auto toEntry = [menu](LONG id, bool click) {
        return [menu, id, click] {
            RECT place{};
            if (*menu == nullptr || !mvcommandbarpopup::EntryPlace(*menu, id, place)) {
                return false;
            }
            const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            click ? ClickAt(*menu, middle) : MoveTo(*menu, middle);
            return true;
        };
    };
    RECT client{};
    GetClientRect(graph->GetHandle(), &client);
    EXPECT_TRUE(
        Hand({OpenMenu(ConstructionsPopup),
              {"the menu", [menu] { return (*menu = OpenPopup()) != nullptr; }, menuOpen},
              {"a click on Lines", toEntry(LinesPopup, true), [] { return OpenPopupHolds(CmStraightLine); }},
              {"a click on Points", toEntry(PointsPopup, true),
               [menuOpen] { return menuOpen() && OpenPopupHolds(CmFirstOfPoints); }},
              {"the pointer resting on Lines", toEntry(LinesPopup, false),
               [menuOpen] { return menuOpen() && OpenPopupHolds(CmStraightLine); }},
              {"a click on the page",
               [&] {
                   ClickAt(graph->GetHandle(), {client.right / 2, client.bottom / 2});
                   return true;
               },
               [] { return OpenPopup() == nullptr; }}}));
    EXPECT_EQ(MemberCount(graph->GetScene().objects), objects);
}

// y=x^2+bx+c, b set to play up and down in Edit Constant Options and
// played from the Constant Controller (both open below the bars): the
// key's text is on the screen in each of 20 frames running.
TEST_F(LiveCommands, TheKeyIsOnTheScreenInEveryFrameWhileALetterPlays) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2+bx+c")));
    mvgraphaxis& scene = graph->GetScene();
    const auto b = [&scene] { return LetterValue(scene, u"b"); };
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(b()) && scene.key != nullptr && ShownHandle(scene.key); }))
        << "the equation and its key";
    const auto controller = [graph] { return ConstantControllerOf(*graph); };
    const auto button = [controller](int id) {
        return [controller, id] { return controller() != nullptr ? GetDlgItem(controller(), id) : nullptr; };
    };
    const auto playing = [&] {
        auto* dialog = dynamic_cast<mvconstantcontrollerdialog*>(graph->GetConstantController().GetView());
        const mvcontrolledconstant* letter = dialog != nullptr ? dialog->GetSelectedConstant() : nullptr;
        return letter != nullptr && letter->state == mvcontrolledconstant::RUNNING;
    };
    const std::u16string options = u"Edit Constant Options";
    const RECT bars = BarsOf(Frame().GetHandle(), Client().GetHandle());
    RECT optionsPlace{};
    EXPECT_TRUE(Hand(Join(
        FromMenu(PagePopup, CmConstantController),
        std::vector<mvstep>{
            Shows("the Constant Controller with b",
                  [&] {
                      auto* dialog =
                          dynamic_cast<mvconstantcontrollerdialog*>(graph->GetConstantController().GetView());
                      const mvcontrolledconstant* letter =
                          dialog != nullptr ? dialog->GetSelectedConstant() : nullptr;
                      return controller() != nullptr && ShownInPlace(controller()) && letter != nullptr &&
                             letter->GetName() == mvstring(u"b");
                  }),
            mvlivehand::Click("Options", button(mvconstantcontrollerdialog::OptionsId),
                              [&] { return mvlivehand::ActiveDialog(options) != nullptr; }),
            Shows("Edit Constant Options in place",
                  [&] {
                      HWND dialog = mvlivehand::ActiveDialog(options);
                      return dialog != nullptr && ShownInPlace(dialog) &&
                             GetWindowRect(dialog, &optionsPlace);
                  }),
            mvlivehand::Click("Animation - Up/Down", ControlOf(options, AnimationUpDownId),
                              [&] {
                                  HWND radio = ControlOf(options, AnimationUpDownId)();
                                  return radio != nullptr &&
                                         SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
                              }),
            PressOk(options),
            mvlivehand::Click("Play", button(mvconstantcontrollerdialog::PlayOrIncreaseId), playing)})));
    RECT controllerPlace{};
    ASSERT_NE(controller(), nullptr);
    GetWindowRect(controller(), &controllerPlace);
    for (const auto& [name, place] : {std::pair{"the Constant Controller", controllerPlace},
                                      std::pair{"Edit Constant Options", optionsPlace}}) {
        EXPECT_FALSE(Meet(place, bars))
            << name << " " << Describe(place) << " covers the bars " << Describe(bars);
    }
    ASSERT_TRUE(playing()) << "b plays";
    // The first row's text, right of its colour swatch.
    HWND key = scene.key->GetHandle();
    RECT row{};
    ASSERT_NE(SendMessageW(key, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    const LONG swatch = (row.bottom - row.top - 6) * 13 / 10;
    RECT text{row.left + swatch + 8, row.top, row.right, row.bottom};
    MapWindowPoints(key, nullptr, reinterpret_cast<POINT*>(&text), 2);
    constexpr BYTE Dark = 96;
    double last = b();
    for (int frame = 1; frame <= 20; ++frame) {
        ASSERT_TRUE(PumpUntil([&] { return b() != last; })) << "b moves on in frame " << frame;
        last = b();
        EXPECT_GT(DarkPixelsOnScreen(text, Dark), 0)
            << "the key's text in frame " << frame << ", b = " << last;
    }
    EXPECT_TRUE(Hand({mvlivehand::Click("Stop", button(mvconstantcontrollerdialog::StopOrDecreaseId),
                                        [&] { return !playing(); })}));
}

// y=x^2 from the 2D toolbar puts a row in the key. Edit > Copy Page and
// File > Save Page (Bitmap) show the key where the page shows it, the file
// written as every other file is; Edit > Copy Graph leaves another program
// a graph to paste, as PNG and as SVG; and Preview of File > Export Web
// Page, with nothing on the desktop that shows HTML, says what is missing
// and where the page is. The export's folder goes with its dialog.
TEST_F(LiveCommands, PicturesOfThePageShowItsKeyAndReachOtherPrograms) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2")));
    const auto onScreen = [graph](POINT at) { return mvReadWindowPixel(graph->GetHandle(), at); };
    ASSERT_TRUE(PumpUntil([&] { return MatchKey(*graph, onScreen).ink > 0; })) << "the key shows its row";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmCopyPageBitmapId)));
    ASSERT_TRUE(PumpUntil([] { return !mvClipboardDib().empty(); })) << "Copy Page";
    const std::string copied = mvClipboardDib();
    const mvkeymatch onClipboard = MatchKey(*graph, [&](POINT at) { return mvDibPixel(copied, at); });
    EXPECT_GE(onClipboard.same * 10, onClipboard.total * 9) << "the copied page shows the key";
    EXPECT_GT(onClipboard.ink, 0) << "and its row";

    const mvtestfolder folder;
    const std::filesystem::path bitmap = folder / "page.bmp";
    mvfilechooserhand save("Save As", bitmap.string());
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmSavePageBitmapId)));
    ASSERT_TRUE(PumpUntil([&] { return save.Finished() && std::filesystem::exists(bitmap); })) << "Save Page";
    constexpr size_t FileHeaderSize = 14;
    const std::string saved = ReadBytes(bitmap);
    ASSERT_GT(saved.size(), FileHeaderSize);
    const std::string packed = saved.substr(FileHeaderSize);
    const mvkeymatch inFile = MatchKey(*graph, [&](POINT at) { return mvDibPixel(packed, at); });
    EXPECT_GE(inFile.same * 10, inFile.total * 9) << "the saved page shows the key";
    EXPECT_GT(inFile.ink, 0) << "and its row";
    struct stat status {};
    ASSERT_EQ(stat(bitmap.c_str(), &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "written as every other file";

    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmCopyGraphMetafileId)));
    ASSERT_TRUE(PumpUntil([] { return IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE; }))
        << "Copy Graph";
    GetDisplay().WaitForEvents(0); // the desktop's clipboard takes the graph as the loop turns
    const std::string png = PastedElsewhere("image/png");
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "another program pastes a PNG";
    const std::string svg = PastedElsewhere("image/svg+xml");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << "and an SVG drawing";
    EXPECT_NE(svg.find("data:image/png;base64,"), std::string::npos);

    // No desktop file says what opens HTML.
    const mvtestfolder empty;
    const mvscopedenvironment data("XDG_DATA_DIRS", empty.Path().string());
    const mvscopedenvironment home("XDG_DATA_HOME", empty.Path().string());
    const mvscopedenvironment config("XDG_CONFIG_HOME", empty.Path().string());
    const mvscopedenvironment configs("XDG_CONFIG_DIRS", empty.Path().string());
    const std::u16string sheet = u"Export to Web Page";
    const std::u16string error = u"Mirovanta Error";
    std::u16string said;
    EXPECT_TRUE(Hand(Join(
        FromMenu(FilePopup, TMVantaMDIClient::CmExportWebPageId),
        std::vector<mvstep>{Shows("the export", [&] { return mvlivehand::ActiveDialog(sheet) != nullptr; }),
                            mvlivehand::Click("Preview", ControlOf(sheet, PreviewButtonId),
                                              [&] { return mvlivehand::ActiveDialog(error) != nullptr; }),
                            {"the message read",
                             [&] {
                                 said = WindowTextOf(GetDlgItem(mvlivehand::ActiveDialog(error), 0xFFFF));
                                 return true;
                             },
                             [] { return true; }},
                            Press(error, IDOK),
                            Press(sheet, IDCANCEL)})));
    EXPECT_NE(said.find(u"needs a web browser"), std::u16string::npos) << Utf16ToUtf8(said);
    EXPECT_NE(said.find(u"/htmlpreview.html"), std::u16string::npos) << "where the page is";
    const size_t from = said.find(u'/');
    const std::filesystem::path exportFolder =
        std::filesystem::path(Utf16ToUtf8(said.substr(from, said.find(u"/htmlpreview.html") - from)));
    EXPECT_TRUE(exportFolder.filename().string().starts_with("mvexport-")) << exportFolder;
    EXPECT_TRUE(PumpUntil([&] { return !std::filesystem::exists(exportFolder); }))
        << "the export's folder goes with its dialog";
}

// A complex number 1-i from the page's context menu, a circle of radius
// 0.5 around it, and its image under the typed transformation z => z^2:
// the "z =>" choice is taken by a click, clearing the preset's.
TEST_F(LiveCommands, ATypedComplexTransformationMapsACircleToItsImage) {
    ASSERT_TRUE(Hand(FromMenu(FilePopup, CmNewComplexNumbersPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIComplexNumbersChild>() != nullptr; }));
    auto* complex = ActivePage<TMVantaMDIComplexNumbersChild>();
    mvcomplexnumbersaxis& plane = complex->GetScene();
    const std::u16string number = u"Edit Complex Number";
    const POINT corner{40, 60};
    ASSERT_TRUE(Hand(
        Join(FromContextMenu(*complex, corner, CmEnterComplexNumber), TypeInto(number, ComplexRealId, u"1"),
             TypeInto(number, ComplexImaginaryId, u"0-1", false), std::vector<mvstep>{Press(number, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.points) == 1; })) << "1-i is entered";
    ASSERT_TRUE(Hand(FromMenu(EditPopup, CmSelectAllPoints)));
    const std::u16string enterRadius = u"Enter Radius";
    ASSERT_TRUE(Hand(Join(FromContextMenu(*complex, corner, CmCircleRadiusId),
                          TypeInto(enterRadius, mventersingleparameterdialog::EditId, u"0.5", false),
                          std::vector<mvstep>{Press(enterRadius, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.objects) == 1; })) << "the circle is made";
    auto* circle = dynamic_cast<mvaxisobject*>(plane.objects.GetInstance()->GetAt(0));
    ASSERT_NE(circle, nullptr);
    mvpoint centre;
    double radius = 0;
    circle->GetCircle(&centre, &radius);
    EXPECT_EQ(centre, mvpoint(1, -1, 0)) << "around 1-i";
    EXPECT_EQ(radius, 0.5);
    ClickAt(complex->GetHandle(), mvgraphpagetest::PixelOnGrid(complex->GetHandle(), plane.grid, 1.5, -1));
    ASSERT_TRUE(PumpUntil([&] { return circle->IsSelected() != 0; })) << "a click selects the circle";

    const std::u16string transformation = u"Edit Complex Transformation";
    const auto typed = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION);
    const auto preset = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_PRESET);
    const auto text = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT);
    EXPECT_TRUE(Hand(
        Join(FromContextMenu(*complex, corner, CmComplexTransformationId),
             std::vector<mvstep>{mvlivehand::Click("z =>", typed,
                                                   [=] {
                                                       return typed() != nullptr &&
                                                              SendMessageW(typed(), BM_GETCHECK, 0, 0) ==
                                                                  BST_CHECKED &&
                                                              SendMessageW(preset(), BM_GETCHECK, 0, 0) ==
                                                                  BST_UNCHECKED &&
                                                              IsWindowEnabled(text());
                                                   })},
             TypeInto(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT, u"z^2", false),
             std::vector<mvstep>{Press(transformation, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.objects) == 2; })) << "the image is made";
    auto* image = dynamic_cast<mvcomplextransformationobject*>(plane.objects.GetInstance()->GetAt(1));
    ASSERT_NE(image, nullptr);
    const COLORREF colour = image->GetDrawOptions().lineColour;
    // (1.5 - i)^2 = 1.25 - 3i and (0.5 - i)^2 = -0.75 - i.
    for (const std::pair<double, double>& w : {std::pair{1.25, -3.0}, std::pair{-0.75, -1.0}}) {
        EXPECT_TRUE(PumpUntil([&] {
            return mvgraphpagetest::ColourNearOnGrid(complex->GetHandle(), plane.grid, w.first, w.second,
                                                     colour);
        })) << "the image passes through "
            << w.first << ", " << w.second;
    }
}

// Six figures set in the preferences show in the status bar's accuracy
// pane on the first page after a restart, as the page's numbers use them.
TEST_F(LiveCommands, TheAccuracyPaneShowsThePreferredFiguresAfterARestart) {
    const auto accuracy = [this] {
        TTextGadget* gadget = Client().AccuracyGadget;
        return gadget != nullptr ? std::u16string(gadget->GetText()) : std::u16string();
    };
    // The stored preferences are the test program's: the next test starts with the figures as they were.
    struct mvstoredfigures {
        std::unique_ptr<TMVantaApp>& application;
        int32_t figures;
        ~mvstoredfigures() {
            if (application != nullptr) {
                application->Preferences.GlobalAccuracy = figures;
                application->Preferences.Save();
            }
        }
    } restore{application_, application_->Preferences.GlobalAccuracy};
    application_->Preferences.GlobalAccuracy = 6;
    application_->Preferences.Save();
    application_->TermInstance(0);
    Pump();
    PumpThrough(nullptr);
    application_.reset();
    application_ = std::make_unique<TMVantaApp>();
    StartFullFrameQuietly(*application_);
    PumpThrough(application_.get());
    ASSERT_TRUE(PumpUntil([&] { return Frame().IsWindowVisible() && Client().GetActivePage() != nullptr; }));
    EXPECT_EQ(Client().GetActivePage()->SignificantFigures, 6);
    EXPECT_TRUE(PumpUntil([&] { return accuracy() == u"6 s.f."; })) << Utf16ToUtf8(accuracy());
}

} // namespace
