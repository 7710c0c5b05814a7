// What the menus say is what the page's rows say. For each page kind and a
// table of selections (nothing, one point, two points, a point and a
// curve, a shape, a shape and a line, a data set, numbers on the complex
// page, 3D points and a plane), every entry of the shipped menu bar is
// asked on the frame's road (the one the menu bar asks) and every entry of
// the page's context menu is updated as the command bars update it before
// it shows: each command with a row of the page kind's table is enabled,
// checked and captioned exactly as the row's rule answers now, and no
// response table of the page enables or carries out such a command a
// second way. Each case also names entries a user must see, from the
// rules of the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvframewindow.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "mvtestpaths.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects3d/lines/mv3dcursor.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TEventHandler.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvfullframestart.h"
#include "support/mvpointspage.h"
#include "support/mvstatisticspage.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

// The buttons of the shipped menu bar, submenus included.
std::set<UINT> MenuBarCommands() {
    std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "advanced.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t from = text.find("<bar title=\"Menu Bar\"");
    EXPECT_NE(from, std::string::npos);
    const std::string bar = text.substr(from, text.find("</bar>", from) - from);
    std::set<UINT> ids;
    const std::regex button(R"re(<control type="button" id="(\d+)")re");
    for (std::sregex_iterator it(bar.begin(), bar.end(), button), end; it != end; ++it) {
        ids.insert(static_cast<UINT>(std::stoul((*it)[1])));
    }
    EXPECT_GT(ids.size(), 100u) << "the menu bar was read";
    return ids;
}

// What a command shows: enabled, checked, its caption.
struct mvshown {
    bool enabled = false;
    bool checked = false;
    std::u16string caption;
};

// The answer of the row's rule itself, asked with the page and its scene;
// none for a command without a row on the page kind.
template <class Page, class AskScene>
std::optional<mvshown> RowAnswer(Page& page, UINT id, AskScene askScene) {
    const auto* row = Page::FindCommand(id);
    if (row == nullptr) {
        return std::nullopt;
    }
    mvstring caption = PlainCommandCaption(id);
    const int state =
        row->rule.page != nullptr ? row->rule.page(page, id, caption) : askScene(row->rule.scene, caption);
    return mvshown{(state & COMMAND_ENABLED) != 0, (state & ~COMMAND_ENABLED) != 0, caption.GetText()};
}

std::optional<mvshown> RowAnswer(TMVantaMDIBaseChild& page, UINT id) {
    const int command = static_cast<int>(id);
    if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(&page)) {
        return RowAnswer(*graph, id, [&](mvgraphrule rule, mvstring& caption) {
            return graph->GetScene().IsCommandAvailable(rule, command, caption);
        });
    }
    if (auto* complex = dynamic_cast<TMVantaMDIComplexNumbersChild*>(&page)) {
        return RowAnswer(*complex, id, [&](mvcomplexrule rule, mvstring& caption) {
            return complex->GetScene().IsCommandAvailable(rule, command, caption);
        });
    }
    if (auto* statistics = dynamic_cast<TMVantaMDIStatisticsChild*>(&page)) {
        return RowAnswer(*statistics, id, [&](mvstatisticsrule rule, mvstring& caption) {
            return statistics->GetScene().GetCommandState(rule, command, caption);
        });
    }
    auto& graph3d = dynamic_cast<TMVantaMDIDirectX3dGraphChild&>(page);
    return RowAnswer(graph3d, id, [&](mv3drule rule, mvstring& caption) {
        return graph3d.GetScene().GetCommandState(rule, command, &caption);
    });
}

class CommandCaptions : public mvfullframetest {
protected:
    CommandCaptions() { application_.Preferences.ComplexityMode = 1; }

    // The menu bar's entries as the frame enables them.
    std::map<UINT, mvshown> MenuBar() {
        std::map<UINT, mvshown> shown;
        for (const UINT id : menuBar_) {
            TCommandEnabler enabler(id);
            Frame().EvCommandEnable(enabler);
            shown[id] = {enabler.IsEnabled(), enabler.GetCheck() == TCommandEnabler::Checked,
                         enabler.GetText()};
        }
        return shown;
    }

    // The page's context menu as it shows: built, then each entry updated
    // by the frame as the command bars ask before showing it.
    std::map<UINT, mvshown> ContextMenu(TMVantaMDIBaseChild& page) {
        page.ShowContextMenu();
        std::map<UINT, mvshown> shown;
        if (!page.ContextMenuBar) {
            ADD_FAILURE() << "the context menu was built";
            return shown;
        }
        const mvcomptr<IDispatch> controls = ObjectOf(page.ContextMenuBar.Get(), DispidBarControls);
        for (LONG index = 1; index <= CountOf(controls.Get()); ++index) {
            const mvcomptr<IDispatch> control = ItemOf(controls.Get(), index);
            Frame().OnControlUpdate(control.Get());
            const mvdispatchdriver driver(control.Get());
            LONG id = 0;
            mvvariant enabled;
            mvvariant checked;
            mvvariant caption;
            driver.GetLong(DispidControlId, &id);
            driver.Get(DispidControlEnabled, &enabled);
            driver.Get(DispidControlChecked, &checked);
            driver.Get(DispidControlCaption, &caption);
            shown[static_cast<UINT>(id)] = {enabled.vt == VT_BOOL && enabled.boolVal != VARIANT_FALSE,
                                            checked.vt == VT_BOOL && checked.boolVal != VARIANT_FALSE,
                                            std::u16string(caption.Text())};
        }
        return shown;
    }

    // Each entry with a row shows the row's answer; no entry with a row is
    // also on a response table of the page.
    void CheckAgainstRows(TMVantaMDIBaseChild& page, const std::map<UINT, mvshown>& shown,
                          const char* where) {
        for (const auto& [id, entry] : shown) {
            const std::optional<mvshown> row = RowAnswer(page, id);
            if (!row) {
                continue;
            }
            TEventInfo handler(TEventKind::Command, 0, id);
            TEventInfo enabler(TEventKind::CommandEnable, 0, id);
            EXPECT_FALSE(page.Find(handler) || page.Find(enabler))
                << where << ": command " << id << " has a row and a response-table entry";
            EXPECT_EQ(entry.enabled, row->enabled) << where << ": command " << id;
            EXPECT_EQ(entry.checked, row->checked) << where << ": command " << id;
            // A menu shows a key's name apart from the caption.
            const std::u16string caption = row->caption.substr(0, row->caption.find(u'\t'));
            if (!caption.empty()) {
                EXPECT_EQ(entry.caption.substr(0, entry.caption.find(u'\t')), caption)
                    << where << ": command " << id;
            }
        }
    }

    const std::set<UINT> menuBar_ = MenuBarCommands();
};

// A case: the page, its selection, and entries a user must see.
struct mvexpected {
    UINT id;
    bool enabled;
    const char16_t* caption;    // null: any
    bool inContextMenu = false; // offered by the page's context menu too
};

struct mvcase {
    const char* where;
    UINT newPage;
    std::function<bool(TMVantaMDIBaseChild&, const std::function<void()>& pump)> select;
    std::vector<mvexpected> expected;
};

// Selections

TMVantaMDIGraphChild& Graph(TMVantaMDIBaseChild& page) {
    return dynamic_cast<TMVantaMDIGraphChild&>(page);
}

bool Nothing(TMVantaMDIBaseChild&) {
    return true;
}

template <int Count> bool GraphPoints(TMVantaMDIBaseChild& page) {
    const std::vector<mvaxisobject*> points = AddFreePoints(Graph(page), Count, true);
    return std::count(points.begin(), points.end(), nullptr) == 0;
}

bool PointAndCurve(TMVantaMDIBaseChild& page) {
    mvaxisobject* line = AddStraightLine(Graph(page));
    if (line == nullptr) {
        return false;
    }
    SelectObject(Graph(page).GetScene(), line);
    return GraphPoints<1>(page);
}

// A triangle grouped from three points, selected as grouping leaves it.
bool Shape(TMVantaMDIBaseChild& page) {
    if (!GraphPoints<3>(page)) {
        return false;
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    return Graph(page).GetScene().GroupOrUngroupShape(dc, false) == 1;
}

bool ShapeAndLine(TMVantaMDIBaseChild& page) {
    mvaxisobject* line = AddStraightLine(Graph(page));
    if (line == nullptr || !Shape(page)) {
        return false;
    }
    SelectObject(Graph(page).GetScene(), line);
    return true;
}

bool DataSet(TMVantaMDIBaseChild& page) {
    if (!GraphPoints<3>(page)) {
        return false;
    }
    mvgraphaxis& scene = Graph(page).GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    if (scene.ConvertToDataSet(dc) < 1) {
        return false;
    }
    scene.ClearSelection();
    SelectObject(scene, NewestObject(scene));
    return true;
}

template <int Count> bool ComplexNumbers(TMVantaMDIBaseChild& page) {
    return AddComplexNumbers(dynamic_cast<TMVantaMDIComplexNumbersChild&>(page), Count);
}

bool StatisticsData(TMVantaMDIBaseChild& page, const std::function<void()>& pump) {
    return BuildStatisticsPage(dynamic_cast<TMVantaMDIStatisticsChild&>(page), pump);
}

mv3dcursor& Add3dPoint(mvdirectx3dgraphaxis& scene, double x, double y, double z) {
    auto* point = new mv3dcursor(x, y, z);
    point->Set3dGrid(&scene.grid);
    point->SetSelected(1);
    scene.points.GetInstance()->Append(point);
    scene.points.GetInstance()->MoveToObject(point);
    return *point;
}

bool ThreePoints3d(TMVantaMDIBaseChild& page) {
    mvdirectx3dgraphaxis& scene = dynamic_cast<TMVantaMDIDirectX3dGraphChild&>(page).GetScene();
    Add3dPoint(scene, 0, 0, 0);
    Add3dPoint(scene, 1, 0, 0);
    Add3dPoint(scene, 0, 1, 0);
    return true;
}

// The plane through three points (made by its command), selected with a
// point off it.
bool PlaneAndPoint3d(TMVantaMDIBaseChild& page) {
    auto& graph3d = dynamic_cast<TMVantaMDIDirectX3dGraphChild&>(page);
    mvdirectx3dgraphaxis& scene = graph3d.GetScene();
    ThreePoints3d(page);
    graph3d.SendMessage(WM_COMMAND, CmPlaneThreePointsId, 0);
    if (MemberCount(scene.objects) != 1) {
        return false;
    }
    ForEachMember<mvaxisobject>(scene.points, [](mvaxisobject& point) { point.SetSelected(0); });
    ForEachMember<mvaxisobject>(scene.objects, [](mvaxisobject& object) { object.SetSelected(1); });
    Add3dPoint(scene, 2, 2, 2);
    return true;
}

// A selection that needs no pumping.
template <bool (*Select)(TMVantaMDIBaseChild&)>
bool Plain(TMVantaMDIBaseChild& page, const std::function<void()>&) {
    return Select(page);
}

const mvcase Cases[] = {
    {"an empty 2D page",
     CmNew2dGraphPageId,
     Plain<Nothing>,
     {{CmSelectAllId, false, nullptr},
      {CmCopyEquationsTextId, false, nullptr},
      {CmDeleteObjectsId, false, nullptr},
      {CmReflectionId, false, nullptr}}},
    {"one point",
     CmNew2dGraphPageId,
     Plain<GraphPoints<1>>,
     {{CmEditObjectId, true, u"&Edit Co-ordinates...", true},
      {CmTracePointsId, true, u"&Trace Point", true},
      {CmHideObjectsId, true, u"Hide Point", true},
      {CmDeleteObjectsId, true, u"&Delete Point", true},
      {CmSelectAllId, true, nullptr}}},
    {"two points",
     CmNew2dGraphPageId,
     Plain<GraphPoints<2>>,
     {{CmHideObjectsId, true, u"Hide Points", true},
      {CmCircleRadiusId, true, u"Circle (2 pts)", true},
      {CmQuadraticId, true, u"Quadratic (2 pts + gradient)...", true},
      {CmDeleteObjectsId, true, u"&Delete Points", true},
      {CmAnimateObjectId, false, nullptr}}},
    {"a point and a curve",
     CmNew2dGraphPageId,
     Plain<PointAndCurve>,
     {{CmParallelLineId, true, nullptr}, {CmCircleRadiusId, true, u"Circle (centre and radius)", true}}},
    {"a shape alone",
     CmNew2dGraphPageId,
     Plain<Shape>,
     {{CmReflectionId, false, nullptr},
      {CmReflectionInXAxisId, true, nullptr},
      {CmUngroupShapeId, true, nullptr}}},
    {"a shape and a line", CmNew2dGraphPageId, Plain<ShapeAndLine>, {{CmReflectionId, true, nullptr}}},
    {"a data set",
     CmNew2dGraphPageId,
     Plain<DataSet>,
     {{CmDeleteObjectsId, true, u"&Delete Data Set", true}}},
    {"an empty complex page",
     CmNewComplexNumbersPageId,
     Plain<Nothing>,
     {{CmSelectAllId, false, nullptr}, {CmDeleteObjectsId, false, nullptr}}},
    {"two complex numbers",
     CmNewComplexNumbersPageId,
     Plain<ComplexNumbers<2>>,
     {{CmHideObjectsId, true, u"Hide Points", true}, {CmAddComplexNumbersId, true, nullptr}}},
    {"an empty statistics page", CmNew1dStatisticsPageId, Plain<Nothing>, {{CmSelectAllId, false, nullptr}}},
    {"a statistics data set", CmNew1dStatisticsPageId, StatisticsData, {{CmSelectAllId, true, nullptr}}},
    {"an empty 3D page",
     CmNewDirectX3dGraphPageId,
     Plain<Nothing>,
     {{CmSelectAllId, false, nullptr}, {CmCopyEquationsTextId, false, nullptr}}},
    {"three 3D points",
     CmNewDirectX3dGraphPageId,
     Plain<ThreePoints3d>,
     {{CmPlaneThreePointsId, true, nullptr}, {CmDeleteObjectsId, true, u"&Delete Points", true}}},
    {"a 3D plane and a point",
     CmNewDirectX3dGraphPageId,
     Plain<PlaneAndPoint3d>,
     {{CmClosestPointOnPlaneId, true, nullptr}}},
};

void PrintTo(const mvcase& c, std::ostream* os) {
    *os << c.where;
}

class EveryCase : public CommandCaptions, public ::testing::WithParamInterface<mvcase> {};

TEST_P(EveryCase, MenuBarAndContextMenuSayWhatTheRowsSay) {
    const mvcase& c = GetParam();
    TMVantaMDIBaseChild* page = NewPage(c.newPage);
    ASSERT_NE(page, nullptr) << c.where;
    ASSERT_TRUE(c.select(*page, [this] { Pump(); })) << c.where;
    Pump();
    const std::map<UINT, mvshown> menuBar = MenuBar();
    const std::map<UINT, mvshown> contextMenu = ContextMenu(*page);
    CheckAgainstRows(*page, menuBar, c.where);
    CheckAgainstRows(*page, contextMenu, c.where);
    for (const mvexpected& expected : c.expected) {
        const auto entry = menuBar.find(expected.id);
        const auto offered = contextMenu.find(expected.id);
        // On the menu bar as its rule says (the 3D page's planes are in its
        // context menu alone).
        if (entry != menuBar.end()) {
            EXPECT_EQ(entry->second.enabled, expected.enabled) << c.where << ": command " << expected.id;
            if (expected.caption != nullptr) {
                EXPECT_EQ(entry->second.caption, expected.caption) << c.where << ": command " << expected.id;
            }
        }
        // The context menu offers what applies, with the same caption.
        if (expected.enabled && (expected.inContextMenu || entry == menuBar.end())) {
            ASSERT_NE(offered, contextMenu.end()) << c.where << ": " << expected.id << " in the context menu";
            EXPECT_TRUE(offered->second.enabled) << c.where << ": " << expected.id;
            if (expected.caption != nullptr) {
                EXPECT_EQ(offered->second.caption, expected.caption) << c.where;
            }
        } else if (!expected.enabled) {
            EXPECT_NE(entry, menuBar.end()) << c.where << ": " << expected.id << " is on the menu bar";
            EXPECT_TRUE(offered == contextMenu.end() || !offered->second.enabled)
                << c.where << ": " << expected.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, EveryCase, ::testing::ValuesIn(Cases));

} // namespace
