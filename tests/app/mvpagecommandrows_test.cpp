// Each page kind's command table holds a command once, with its rule and its
// handler in the one row (only the frame's toolbar controls, which carry
// the choice out themselves, have a row without a handler); no response
// table of the page carries a command of the table out a second way; the
// scene asks its rules through the table; and every command that the
// shipped layouts offer on the page kind (its toolbar, its context menu
// and the scene's entries added to it) is a row of the table, a command of
// the page's own on the class library's road, or greyed there.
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
#include "mvtestpaths.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TEventHandler.h"
#include "support/mvgraphpagetest.h"

namespace {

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
        views.push_back({row.id, row.rule != nullptr, row.run != nullptr});
    }
    return views;
}

struct mvkind {
    const char* name;
    std::vector<mvrowview> rows;
    // Whether the scene answers by id through the table.
    std::function<bool(UINT)> sceneHasRule;
    // The page kind's toolbar and context menu in the layouts.
    const char* toolbar;
    LONG contextMenu;
    // The entries the scene adds to its context menu.
    std::vector<int> sceneEntries;
};

std::string Text(const char* name) {
    std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::set<UINT> ControlIds(const std::string& text) {
    std::set<UINT> ids;
    const std::regex control(R"re(<control\b[^>]*\bid="(\d+)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), control), end; it != end; ++it) {
        ids.insert(static_cast<UINT>(std::stoul((*it)[1])));
    }
    return ids;
}

// The controls of the page kind's toolbar and of its context menu, in both
// shipped layouts.
std::set<UINT> OfferedByLayouts(const mvkind& kind) {
    std::set<UINT> ids;
    for (const char* name : {"advanced.xml", "junior.xml"}) {
        const std::string text = Text(name);
        const std::string bar = std::string("<bar title=\"") + kind.toolbar + "\"";
        const size_t barStart = text.find(bar);
        EXPECT_NE(barStart, std::string::npos) << name << ": " << kind.toolbar;
        const std::set<UINT> onBar =
            ControlIds(text.substr(barStart, text.find("</bar>", barStart) - barStart));
        const size_t menus = text.find("<contextmenus>");
        const std::string popup = "<control type=\"popup\" id=\"" + std::to_string(kind.contextMenu) + "\"";
        const size_t menuStart = text.find(popup, menus);
        EXPECT_NE(menuStart, std::string::npos) << name << ": " << kind.contextMenu;
        const size_t menuEnd = text.find("</control>\n      <control type=\"popup\"", menuStart);
        std::set<UINT> inMenu = ControlIds(text.substr(menuStart, menuEnd - menuStart));
        inMenu.erase(static_cast<UINT>(kind.contextMenu));
        EXPECT_FALSE(onBar.empty() || inMenu.empty()) << name << ": " << kind.name;
        ids.insert(onBar.begin(), onBar.end());
        ids.insert(inMenu.begin(), inMenu.end());
    }
    for (const int id : kind.sceneEntries) {
        if (id > 0) {
            ids.insert(static_cast<UINT>(id));
        }
    }
    return ids;
}

// The tools that every page window takes from its base's response table:
// a kind whose scene has a rule for one names that handler in its row.
const std::set<UINT> BaseTools = {CmZoomInXId,  CmZoomOutXId,  CmZoomInYId,
                                  CmZoomOutYId, CmZoomInBoxId, CmZoomOutBoxId};

// Commands a page kind carries out off the class library's road, and how.
const std::map<UINT, std::string>& HandledElsewhere() {
    static const std::map<UINT, std::string> commands = {
        {CmPasteFromHistoryId, "the key's command: the 3D page hands it to its key control"},
        {CmDuplicateId, "the same"},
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
            EXPECT_TRUE(!page.Find(handled) || BaseTools.contains(row.id))
                << kind.name << ": command " << row.id << " has a row and a response-table handler";
            EXPECT_TRUE(kind.sceneHasRule(row.id)) << kind.name << ": the scene does not see row " << row.id;
        }
        // A command of the shared toolbar that is not the page kind's shows
        // greyed there.
        for (const UINT id : OfferedByLayouts(kind)) {
            TEventInfo handled(TEventKind::Command, 0, id);
            if (ids.contains(id) || page.Find(handled) || HandledElsewhere().contains(id)) {
                continue;
            }
            TCommandEnabler enabler(id);
            page.EvCommandEnable(enabler);
            EXPECT_FALSE(enabler.IsEnabled())
                << kind.name << ": command " << id << " is offered, enabled, and neither a row nor handled";
        }
    }
};

TEST_F(PageCommandRows, EachCommandOfAPageKindIsOneRowWithItsRuleAndHandler) {
    TMVantaMDIGraphChild graph(nullptr);
    Check({"2D graph page", Rows(TMVantaMDIGraphChild::Commands()),
           [](UINT id) { return mvgraphaxis::HasCommandRule(static_cast<int>(id)); }, "2D Graph",
           AxesContextMenuId,
           std::vector<int>(mvgraphaxis::ContextMenuCommands().begin(),
                            mvgraphaxis::ContextMenuCommands().end())},
          graph);
    TMVantaMDIComplexNumbersChild complex(nullptr);
    Check({"complex-numbers page", Rows(TMVantaMDIComplexNumbersChild::Commands()),
           [](UINT id) { return mvcomplexnumbersaxis::HasCommandRule(static_cast<int>(id)); }, "2D Graph",
           ComplexNumbersContextMenuId,
           std::vector<int>(mvcomplexnumbersaxis::ContextMenuCommands().begin(),
                            mvcomplexnumbersaxis::ContextMenuCommands().end())},
          complex);
    TMVantaMDIStatisticsChild statistics(nullptr);
    Check({"statistics page", Rows(TMVantaMDIStatisticsChild::Commands()),
           [](UINT id) { return mvstatisticsaxis::HasCommandRule(static_cast<int>(id)); }, "1D Statistics",
           StatisticsContextMenuId, mvstatisticsaxis::ContextMenuCommands()},
          statistics);
    TMVantaMDIDirectX3dGraphChild graph3d(nullptr);
    const std::span<const int> entries3d = mvdirectx3dgraphaxis::ContextMenuCommands();
    Check({"3D graph page", Rows(TMVantaMDIDirectX3dGraphChild::Commands()),
           [](UINT id) { return mvdirectx3dgraphaxis::HasCommandRule(static_cast<int>(id)); }, "3D Graph",
           ThreeDAxesContextMenuId, std::vector<int>(entries3d.begin(), entries3d.end())},
          graph3d);
}

} // namespace
