// Each page kind's command table holds a command once, with its rule and its
// handler in the one row (only the frame's toolbar controls, which carry
// the choice out themselves, have a row without a handler); no response
// table of the page enables or carries out a command of the table a second
// way; and every command that the
// shipped layouts offer while a page of the kind is active (the menu bar,
// the toolbars, its context menu and the scene's entries added to it) is a
// row of the table, a command of the page's or the application's own on
// the class library's road, or not the page's: the page does not enable it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "core/mvcommandids.h"
#include "core/mvtypeids.h"
#include "mvtestpaths.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/lines/mv3dcentroidcursor.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dclosestpointonlinecursor.h"
#include "objects3d/lines/mv3dclosestpointonplanecursor.h"
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"
#include "objects3d/lines/mv3ddependentvectorobject.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dlineandplaneintersectioncursor.h"
#include "objects3d/lines/mv3dlinefromvectorobject.h"
#include "objects3d/lines/mv3dlinesintersectioncursor.h"
#include "objects3d/lines/mv3dlinesshortestdistanceobject.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "objects3d/lines/mv3dnormallineobject.h"
#include "objects3d/lines/mv3dnormalvectorobject.h"
#include "objects3d/lines/mv3dparametriccurvevectorobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/lines/mv3dtangentobject.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dconeobject.h"
#include "objects3d/solids/mv3dcylinderobject.h"
#include "objects3d/solids/mv3dplanefrompointandlineobject.h"
#include "objects3d/solids/mv3dplanefrompointandtwovectorsobject.h"
#include "objects3d/solids/mv3dplanefromtwolinesobject.h"
#include "objects3d/solids/mv3dplanefromvectorobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "objects3d/solids/mv3dplanesintersectioncursor.h"
#include "objects3d/solids/mv3dplanesintersectionlineobject.h"
#include "objects3d/solids/mv3dsphereobject.h"
#include "objects3d/solids/mv3dtangentplaneobject.h"
#include "objects3d/solids/mv3duserdefinedplaneobject.h"
#include "objects3d/solids/mvparallelepipedobject.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TEventHandler.h"
#include "support/mvgraphpagetest.h"

namespace {

// The 3D page's table names the type ids its commands build; each class
// holds the same value in its own header (another enumeration, so they
// are compared as numbers).
constexpr bool SameTypeId(int name, int own) {
    return name == own;
}
static_assert(SameTypeId(TYPE_3D_CENTROID_POINT, mv3dcentroidcursor::TYPE_CENTROID_POINT));
static_assert(SameTypeId(TYPE_3D_CLOSEST_POINT, mv3dclosestpointonlinecursor::TYPE_CLOSEST_POINT));
static_assert(SameTypeId(TYPE_3D_STRAIGHT_LINE, mv3dstraightlinebaseobject::TYPE_STRAIGHT_LINE));
static_assert(SameTypeId(TYPE_3D_NORMAL_LINE, mv3dnormallineobject::TYPE_NORMAL_LINE));
static_assert(SameTypeId(TYPE_3D_LINE_FROM_VECTOR, mv3dlinefromvectorobject::TYPE_LINE_FROM_VECTOR));
static_assert(SameTypeId(TYPE_3D_TANGENT, mv3dtangentobject::TYPE_TANGENT));
static_assert(SameTypeId(TYPE_3D_VECTOR, mv3dvectorobject::TYPE_VECTOR));
static_assert(SameTypeId(TYPE_3D_DEPENDENT_VECTOR, mv3ddependentvectorobject::TYPE_DEPENDENT_VECTOR));
static_assert(SameTypeId(TYPE_3D_CALCULATED_VECTOR,
                         mv3ddependentcalculatevectorobject::TYPE_CALCULATED_VECTOR));
static_assert(SameTypeId(TYPE_3D_JOIN_VECTOR, mv3ddependentjoinvectorobject::TYPE_JOIN_VECTOR));
static_assert(SameTypeId(TYPE_3D_NORMAL_VECTOR, mv3dnormalvectorobject::TYPE_NORMAL_VECTOR));
static_assert(SameTypeId(TYPE_3D_CURVE_VECTOR, mv3dparametriccurvevectorobject::TYPE_CURVE_VECTOR));
static_assert(SameTypeId(TYPE_3D_PLANE, mv3dplaneobject::TYPE_PLANE));
static_assert(SameTypeId(TYPE_3D_TANGENT_PLANE, mv3dtangentplaneobject::TYPE_TANGENT_PLANE));
static_assert(SameTypeId(TYPE_3D_PLANE_FROM_VECTOR, mv3dplanefromvectorobject::TYPE_PLANE_FROM_VECTOR));
static_assert(SameTypeId(TYPE_3D_PLANE_FROM_POINT_AND_LINE,
                         mv3dplanefrompointandlineobject::TYPE_PLANE_FROM_POINT_AND_LINE));
static_assert(SameTypeId(TYPE_3D_PLANE_FROM_TWO_LINES,
                         mv3dplanefromtwolinesobject::TYPE_PLANE_FROM_TWO_LINES));
static_assert(SameTypeId(TYPE_3D_USER_DEFINED_PLANE, mv3duserdefinedplaneobject::TYPE_USER_DEFINED_PLANE));
static_assert(SameTypeId(TYPE_3D_SHORTEST_DISTANCE, mv3dlinesshortestdistanceobject::TYPE_SHORTEST_DISTANCE));
static_assert(SameTypeId(TYPE_3D_PLANES_INTERSECTION_LINE,
                         mv3dplanesintersectionlineobject::TYPE_PLANES_INTERSECTION_LINE));
static_assert(SameTypeId(TYPE_3D_ROTATION, mv3drotationtransformationobject::TYPE_ROTATION));
static_assert(SameTypeId(TYPE_3D_REFLECTION, mv3dreflectiontransformationobject::TYPE_REFLECTION));
static_assert(SameTypeId(TYPE_3D_ENLARGEMENT, mv3denlargementtransformationobject::TYPE_ENLARGEMENT));
static_assert(SameTypeId(TYPE_3D_MATRIX, mv3dmatrixtransformationobject::TYPE_MATRIX));
static_assert(SameTypeId(TYPE_3D_PLANE_FROM_POINT_AND_TWO_VECTORS,
                         mv3dplanefrompointandtwovectorsobject::TYPE_PLANE_FROM_POINT_AND_TWO_VECTORS));
static_assert(SameTypeId(TYPE_3D_CIRCLE, mv3dcircleobject::TYPE_CIRCLE));
static_assert(SameTypeId(TYPE_3D_CYLINDER, mv3dcylinderobject::TYPE_CYLINDER));
static_assert(SameTypeId(TYPE_3D_CONE, mv3dconeobject::TYPE_CONE));
static_assert(SameTypeId(TYPE_3D_SPHERE, mv3dsphereobject::TYPE_SPHERE));
static_assert(SameTypeId(TYPE_3D_PARALLELEPIPED, mvparallelepipedobject::TYPE_PARALLELEPIPED));
static_assert(SameTypeId(TYPE_3D_LINES_INTERSECTION_POINT,
                         mv3dlinesintersectioncursor::TYPE_LINES_INTERSECTION_POINT));
static_assert(SameTypeId(TYPE_3D_CLOSEST_POINT_ON_PLANE,
                         mv3dclosestpointonplanecursor::TYPE_CLOSEST_POINT_ON_PLANE));
static_assert(SameTypeId(TYPE_3D_LINE_AND_PLANE_POINT,
                         mv3dlineandplaneintersectioncursor::TYPE_LINE_AND_PLANE_POINT));
static_assert(SameTypeId(TYPE_3D_PLANES_INTERSECTION_POINT,
                         mv3dplanesintersectioncursor::TYPE_PLANES_INTERSECTION_POINT));
static_assert(SameTypeId(TYPE_3D_AREA, mv3dareaobject::TypeId));
static_assert(SameTypeId(TYPE_3D_VOLUME, mv3dvolumeobject::TypeId));

// The controls of the frame's main toolbar that a page enables but whose
// choice the control carries out, sending the page its own message.
const std::set<UINT> ToolbarControls = {CmThickLineId,          CmLineColourId,      CmFillColourId,
                                        CmLineColourSelectorId, CmMoreLineColoursId, CmFillColourSelectorId,
                                        CmMoreFillColoursId};

// What the checks read of a row.
struct mvrowview {
    UINT id;
    bool rule;
    bool handler;
};

template <class Row> std::vector<mvrowview> Rows(std::span<const Row> rows) {
    std::vector<mvrowview> views;
    for (const Row& row : rows) {
        views.push_back({row.id, row.rule.scene != nullptr || row.rule.page != nullptr, row.run != nullptr});
    }
    return views;
}

struct mvkind {
    const char* name;
    std::vector<mvrowview> rows;
    // The page kind's toolbar (whether it is another kind's) and context
    // menu in the layouts.
    const char* toolbar;
    bool sharesToolbar;
    LONG contextMenu;
    // The entries the scene adds to its context menu.
    std::vector<int> sceneEntries;
};

std::string Text(const char* name) {
    std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The commands of the buttons in text.
std::set<UINT> ButtonIds(const std::string& text) {
    std::set<UINT> ids;
    const std::regex control(R"re(<control type="button(?:popup)?" id="(\d+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), control), end; it != end; ++it) {
        ids.insert(static_cast<UINT>(std::stoul((*it)[1])));
    }
    return ids;
}

// The part of text from the first start found after from to the first end
// after it.
std::string Section(const std::string& text, const std::string& start, const std::string& end,
                    size_t from = 0) {
    const size_t begin = text.find(start, from);
    EXPECT_NE(begin, std::string::npos) << start;
    return begin == std::string::npos ? std::string() : text.substr(begin, text.find(end, begin) - begin);
}

// What the shipped layouts offer while a page of the kind is active: its
// own (its toolbar unless it shares another kind's, its context menu and
// the entries its scene adds to that menu), and what every kind shows (the
// menu bar, the main and modes toolbars).
struct mvoffers {
    std::set<UINT> own;
    std::set<UINT> shared;
};

mvoffers OfferedByLayouts(const mvkind& kind) {
    mvoffers offers;
    const auto add = [](std::set<UINT>& ids, const std::string& part, const char* name) {
        const std::set<UINT> buttons = ButtonIds(part);
        EXPECT_FALSE(buttons.empty()) << name << ": " << part.substr(0, 60);
        ids.insert(buttons.begin(), buttons.end());
    };
    for (const char* name : {"advanced.xml", "junior.xml"}) {
        const std::string text = Text(name);
        for (const std::string bar : {"Menu Bar", "Main", "Modes"}) {
            add(offers.shared, Section(text, "<bar title=\"" + bar + "\"", "</bar>"), name);
        }
        add(kind.sharesToolbar ? offers.shared : offers.own,
            Section(text, std::string("<bar title=\"") + kind.toolbar + "\"", "</bar>"), name);
        add(offers.own,
            Section(text, "<control type=\"popup\" id=\"" + std::to_string(kind.contextMenu) + "\"",
                    "</control>\n      <control type=\"popup\"", text.find("<contextmenus>")),
            name);
    }
    for (const int id : kind.sceneEntries) {
        if (id > 0) {
            offers.own.insert(static_cast<UINT>(id));
        }
    }
    return offers;
}

// Commands a page kind carries out off the class library's road, and how.
const std::map<UINT, std::string>& HandledElsewhere() {
    static const std::map<UINT, std::string> commands = {
        {TMVantaMDIAxesChild::CmExitId, "the frame's: every page lets it through"},
    };
    return commands;
}

class PageCommandRows : public mvgraphpagetest {
protected:
    // Every check over one page kind; page answers its response tables and
    // its enabler.
    void Check(const mvkind& kind, TWindow& page) {
        std::set<UINT> ids;
        for (const mvrowview& row : kind.rows) {
            EXPECT_TRUE(ids.insert(row.id).second) << kind.name << ": command " << row.id << " has two rows";
            EXPECT_TRUE(row.rule) << kind.name << ": command " << row.id << " has a handler and no rule";
            EXPECT_EQ(row.handler, !ToolbarControls.contains(row.id))
                << kind.name << ": command " << row.id
                << (row.handler ? " is a toolbar control with a handler" : " has a rule and no handler");
            TEventInfo handled(TEventKind::Command, 0, row.id);
            EXPECT_FALSE(page.Find(handled))
                << kind.name << ": command " << row.id << " has a row and a response-table handler";
            TEventInfo enabled(TEventKind::CommandEnable, 0, row.id);
            EXPECT_FALSE(page.Find(enabled))
                << kind.name << ": command " << row.id << " has a row and a response-table enabler";
        }
        // The page's own offers are its commands; of the others, one that is
        // not the page kind's (another kind's, or the frame's) is not
        // enabled by the page.
        const mvoffers offers = OfferedByLayouts(kind);
        for (const std::set<UINT>* offered : {&offers.own, &offers.shared}) {
            for (const UINT id : *offered) {
                TEventInfo handled(TEventKind::Command, 0, id);
                if (ids.contains(id) || page.Find(handled) || application_.Find(handled) ||
                    HandledElsewhere().contains(id)) {
                    continue;
                }
                TCommandEnabler enabler(id);
                page.EvCommandEnable(enabler);
                EXPECT_TRUE(offered == &offers.shared && !enabler.IsEnabled())
                    << kind.name << ": command " << id << " is offered "
                    << (offered == &offers.own ? "by the page kind's own controls" : "and enabled")
                    << ", and neither a row nor handled";
            }
        }
    }
};

TEST_F(PageCommandRows, EachCommandOfAPageKindIsOneRowWithItsRuleAndHandler) {
    TMVantaMDIGraphChild graph(nullptr);
    Check({"2D graph page", Rows(TMVantaMDIGraphChild::Commands()), "2D Graph", false, AxesContextMenuId,
           std::vector<int>(mvgraphaxis::ContextMenuCommands().begin(),
                            mvgraphaxis::ContextMenuCommands().end())},
          graph);
    TMVantaMDIComplexNumbersChild complex(nullptr);
    Check({"complex-numbers page", Rows(TMVantaMDIComplexNumbersChild::Commands()), "2D Graph", true,
           ComplexNumbersContextMenuId,
           std::vector<int>(mvcomplexnumbersaxis::ContextMenuCommands().begin(),
                            mvcomplexnumbersaxis::ContextMenuCommands().end())},
          complex);
    TMVantaMDIStatisticsChild statistics(nullptr);
    Check({"statistics page", Rows(TMVantaMDIStatisticsChild::Commands()), "1D Statistics", false,
           StatisticsContextMenuId, mvstatisticsaxis::ContextMenuCommands()},
          statistics);
    TMVantaMDIDirectX3dGraphChild graph3d(nullptr);
    const std::span<const int> entries3d = mvdirectx3dgraphaxis::ContextMenuCommands();
    Check({"3D graph page", Rows(TMVantaMDIDirectX3dGraphChild::Commands()), "3D Graph", false,
           ThreeDAxesContextMenuId, std::vector<int>(entries3d.begin(), entries3d.end())},
          graph3d);
}

} // namespace
