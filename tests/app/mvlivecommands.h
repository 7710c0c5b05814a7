// The fixture of the live command tests: the full application on the GTK
// display of an X server of the test's own, its commands reached as a user
// reaches them, with real clicks and keys (xdotool through the server) on
// the shipped menu bar, toolbars, context menus and dialogs. One start
// serves each test: each start costs seconds.
#pragma once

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
#include "support/mvscopedenvironment.h"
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
inline RECT KeyPlace(TMVantaMDIGraphChild& page) {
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
inline mvkeymatch MatchKey(TMVantaMDIGraphChild& page, const std::function<COLORREF(POINT)>& picture) {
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

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The value of a letter of the page's equations; NaN while it has none.
inline double LetterValue(mvgraphaxis& scene, const char16_t* name) {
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
    // A new complex-numbers page from the File menu, 1-i entered from the
    // page's context menu there, then, all points selected, a circle of
    // radius 0.5 about it. The circle (the page is the active one), null
    // (with the failure said) when the hand did not make it.
    mvaxisobject* NewComplexPageWithCircle(POINT menuAt) {
        if (!Hand(FromMenu(FileMenuId, CmNewComplexNumbersPageId)) ||
            !PumpUntil([&] { return ActivePage<TMVantaMDIComplexNumbersChild>() != nullptr; })) {
            ADD_FAILURE() << "no complex-numbers page";
            return nullptr;
        }
        TMVantaMDIComplexNumbersChild& complex = *ActivePage<TMVantaMDIComplexNumbersChild>();
        mvcomplexnumbersaxis& plane = complex.GetScene();
        const std::u16string number = u"Edit Complex Number";
        const std::u16string enterRadius = u"Enter Radius";
        if (!Hand(Join(FromContextMenu(complex, menuAt, CmEnterComplexNumber),
                       TypeInto(number, ComplexRealId, u"1"),
                       TypeInto(number, ComplexImaginaryId, u"0-1", false),
                       std::vector<mvstep>{Press(number, IDOK)})) ||
            !PumpUntil([&] { return MemberCount(plane.points) == 1; })) {
            ADD_FAILURE() << "1-i is not entered";
            return nullptr;
        }
        if (!Hand(Join(FromMenu(EditMenuId, CmSelectAllPoints),
                       FromContextMenu(complex, menuAt, CmCircleRadiusId),
                       TypeInto(enterRadius, mventersingleparameterdialog::EditId, u"0.5", false),
                       std::vector<mvstep>{Press(enterRadius, IDOK)})) ||
            !PumpUntil([&] { return MemberCount(plane.objects) == 1; })) {
            ADD_FAILURE() << "the circle is not made";
            return nullptr;
        }
        return dynamic_cast<mvaxisobject*>(plane.objects.GetInstance()->GetAt(0));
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

} // namespace
