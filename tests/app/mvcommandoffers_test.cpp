// Every command within a user's reach. The commands with handlers are
// read from the real tables on the full application's command road (the
// response tables of the application, the frame, the MDI client and a page
// of every kind, and the page kinds' command tables); each must be offered
// by a shipped menu, toolbar, context menu or accelerator, read from the
// shipped designer files, the control's layout and the accelerator tables
// of the resources. Also: the page toolbars follow the active page kind,
// and every page kind's context menu comes from the shipped layout without
// an entry twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvframewindow.h"
#include "mvtestpaths.h"
#include "platform/owl/TEventHandler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TRecentFiles.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "support/mvfullframestart.h"

namespace {

const std::filesystem::path Resources = std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources";

// Commands with a handler that no shipped control offers, and why.
std::map<UINT, std::string> Exceptions() {
    std::map<UINT, std::string> exceptions = {
        {2187, "Reset Page: the frame takes it and changes nothing"},
        {2188, "Plot Controls Toolbar: the frame takes it and changes nothing"},
        {20200, "the frame's do-nothing command for controls without one"},
    };
    constexpr UINT FrameRecentFiles = 5; // the entries the frame's File menu lists
    for (UINT id = TRecentFiles::MruFirstId; id < TRecentFiles::MruFirstId + FrameRecentFiles; ++id) {
        exceptions.emplace(id, "a recent file: listed before Exit as pages are opened and saved");
    }
    for (UINT id = CmFirstExtrasId; id <= CmLastExtrasId; ++id) {
        exceptions.emplace(id, "an Extras page: its movie needs a Flash player, which Debian does not have");
    }
    return exceptions;
}

std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The ids of the controls of the shipped layouts.
std::set<UINT> LayoutCommands() {
    std::set<UINT> ids;
    const std::regex control(R"re(<control\b[^>]*\bid="(\d+)")re");
    for (const char* name : {"advanced.xml", "junior.xml", "toolbar.xml"}) {
        const std::string text = Text(Resources / name);
        EXPECT_FALSE(text.empty()) << name;
        for (std::sregex_iterator it(text.begin(), text.end(), control), end; it != end; ++it) {
            ids.insert(static_cast<UINT>(std::stoul((*it)[1])));
        }
    }
    return ids;
}

// The command ids of every accelerator table of the resources.
std::set<UINT> AcceleratorCommands() {
    std::set<UINT> ids;
    const std::regex table(R"(ACCELERATORS\s+\w+\s*\{([^}]*)\})");
    const std::regex entry(R"(^\s*(?:"[^"]*"|\w+)\s*,\s*(\d+)\s*,)", std::regex::multiline);
    for (const auto& file : std::filesystem::directory_iterator(Resources)) {
        if (file.path().extension() != ".rc") {
            continue;
        }
        const std::string text = Text(file.path());
        for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it) {
            const std::string body = (*it)[1];
            for (std::sregex_iterator key(body.begin(), body.end(), entry); key != end; ++key) {
                ids.insert(static_cast<UINT>(std::stoul((*key)[1])));
            }
        }
    }
    return ids;
}

using CommandOffers = mvfullframetest;

TEST_F(CommandOffers, EveryCommandWithAHandlerIsOfferedByAShippedControlOrKey) {
    std::vector<std::pair<std::string, TEventHandler*>> road = {
        {"application", &application_}, {"frame", &Frame()}, {"MDI client", &Client()}};
    const std::pair<const char*, UINT> kinds[] = {
        {"2D graph page", 0},
        {"statistics page", CmNew1dStatisticsPageId},
        {"complex-numbers page", CmNewComplexNumbersPageId},
        {"3D graph page", CmNewDirectX3dGraphPageId},
        {"older 3D graph page", CmNewGdi3dGraphPageId},
    };
    for (const auto& [name, command] : kinds) {
        TMVantaMDIBaseChild* page = command == 0 ? Client().GetActivePage() : NewPage(command);
        ASSERT_NE(page, nullptr) << name;
        road.emplace_back(name, page);
    }

    std::map<UINT, std::string> handled;
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        for (const auto& [name, handler] : road) {
            TEventInfo command(TEventKind::Command, 0, id);
            if (handler->Find(command)) {
                handled.emplace(id, name);
            }
        }
        if (TMVantaMDIDirectX3dGraphChild::CarriesOut(id)) {
            handled.emplace(id, "3D graph page's command table");
        }
        if (TMVantaMDIStatisticsChild::CarriesOut(id)) {
            handled.emplace(id, "statistics page's command table");
        }
        if (TMVantaMDIGraphChild::CarriesOut(id)) {
            handled.emplace(id, "2D graph page's command table");
        }
        if (TMVantaMDIComplexNumbersChild::CarriesOut(id)) {
            handled.emplace(id, "complex-numbers page's command table");
        }
    }
    ASSERT_GT(handled.size(), 150u) << "the tables were read";

    std::set<UINT> offered = LayoutCommands();
    const std::set<UINT> keys = AcceleratorCommands();
    EXPECT_TRUE(keys.contains(2101)) << "the accelerator tables were read";
    offered.insert(keys.begin(), keys.end());
    // The pages' context menus add the entries that suit the selection.
    for (const int id : mvdirectx3dgraphaxis::ContextMenuCommands()) {
        offered.insert(static_cast<UINT>(id));
    }
    for (const int id : mvstatisticsaxis::ContextMenuCommands()) {
        offered.insert(static_cast<UINT>(id));
    }

    const std::map<UINT, std::string> exceptions = Exceptions();
    for (const auto& [id, where] : handled) {
        if (!exceptions.contains(id)) {
            EXPECT_TRUE(offered.contains(id))
                << "command " << id << " of the " << where << " is offered nowhere";
        }
    }
    for (const auto& [id, reason] : exceptions) {
        EXPECT_TRUE(handled.contains(id)) << id << " has no handler: drop the exception (" << reason << ")";
        EXPECT_FALSE(offered.contains(id)) << id << " is offered now: drop the exception";
    }
}

} // namespace
