// Every command of the shipped menu bar that acts on a page is enabled
// exactly where choosing it does something: for each page kind and a table
// of selections (nothing, one point, two points, a curve, a point and a
// curve, a data set, an equation), each entry of the Edit, Constructions,
// Statistics and 3D popups, and the page entries that build or read out
// from the selection, is asked through the frame's enabler road (the one
// the menu bar asks) and then chosen through the frame. Choosing it did
// something when it changed what the page writes to its file, recorded an
// undo step, opened a dialog, wrote to the results box or changed the
// selection. The page is made afresh after a
// command that acted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvframewindow.h"
#include "core/mvcommandids.h"
#include "core/mvundolist.h"
#include "core/mvundooutstream.h"
#include "mvtestfiles.h"
#include "mvtestpaths.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvfullframestart.h"
#include "support/mvpointspage.h"
#include "support/mvstatisticspage.h"
#include "support/mvtypedequation.h"

namespace {

// The menu-bar popups whose entries act on the page, by their ids in the
// shipped designer file.
constexpr LONG PagePopups[] = {EditMenuId, ConstructionsMenuId, StatisticsMenuId, ThreeDMenuId};
// Page-menu entries that build or read out from the selection.
constexpr UINT PageEntries[] = {CmEnterComplexNumberId, CmDisplayInformationId, CmAnimateObjectId,
                                CmEditEquationId,       CmDeleteCurrentId,      CmDeleteAllId};
// Entries whose effect lies outside the page (the clipboard, the whole page
// selected), which this check cannot see.
const std::set<UINT> OutsideThePage = {CmCopyPageBitmapId,    CmCopyGraphMetafileId, CmCopyEquationsTextId,
                                       CmCopyStatusBarTextId, CmPasteImageId,        24330 /* Select All */};

std::set<UINT> ShippedPageCommands() {
    std::ifstream file(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "resources" / "advanced.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<UINT> ids(std::begin(PageEntries), std::end(PageEntries));
    for (const LONG popup : PagePopups) {
        const std::string start = "<control type=\"popup\" id=\"" + std::to_string(popup) + "\"";
        const size_t from = text.find(start);
        EXPECT_NE(from, std::string::npos) << popup;
        // The popup's buttons, those of the popups it holds (Constructions >
        // Lines ...) too, up to the tag that closes it.
        const std::regex tag(R"re(<control type="(\w+)" id="(\d+)"[^>]*?(/?)>|</control>)re");
        int depth = 0;
        for (std::sregex_iterator it(text.begin() + static_cast<long>(from), text.end(), tag), end; it != end;
             ++it) {
            if ((*it)[0].str() == "</control>") {
                if (--depth == 0) {
                    break;
                }
                continue;
            }
            depth += (*it)[3].str().empty() ? 1 : 0;
            const auto id = static_cast<UINT>(std::stoul((*it)[2]));
            if ((*it)[1].str() == "button" && !OutsideThePage.contains(id)) {
                ids.insert(id);
            }
        }
    }
    return ids;
}

// Entries the rules of the page enable where choosing them may leave the
// page as it is, and why (they are still never to act while greyed).
const std::map<UINT, std::string>& Exceptions() {
    static const std::map<UINT, std::string> exceptions = {
        {CmRelabelFXId, "the statistics axes' modes: choosing the mode the axes are in keeps them"},
        {CmRelabelUpperFXId, "the same"},
        {CmRelabelPRId, "the same"},
        {CmRelabelFOfXXId, "the same"},
        {CmRelabelPercentXId, "the same"},
        {CmAutoscaleId, "offered while the page has objects; axes that already fit them stay"},
        {CmViewStatisticsBoxId, "shows the statistics box, a tool window beside the page"},
        {CmEditObjectId, "on a statistics page offered while it has objects; it edits the selected one"},
        {CmEditDrawOptionsId, "the same"},
        {CmSelectAllPointsId, "offered while the page shows a point, whether or not all are selected"},
        {CmXYZOrientationId, "the 3D view's orientations: choosing the one the view has keeps it"},
        {CmXYOrientationId, "the same"},
        {CmDarkBackgroundId, "the 3D page's colour schemes: choosing the one it has keeps it"},
        {CmMediumBackgroundId, "the same"},
        {CmLightBackgroundId, "the same"},
    };
    return exceptions;
}

// A dialog declined as a user declines it: No where it asks a question,
// else Cancel, else (a message) OK.
void Decline(HWND dialog) {
    for (const int button : {IDNO, IDCANCEL, IDOK}) {
        if (GetDlgItem(dialog, button) != nullptr) {
            SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
            return;
        }
    }
}

// What a command can change that a user sees.
struct mvpagestate {
    std::string page;
    int undoSteps = 0;
    int undoIndex = 0;
    size_t dialogs = 0;
    size_t results = 0;
    int selected = 0;
    bool operator==(const mvpagestate&) const = default;
};

int SelectedCount(const mvdoublelist& list) {
    int count = 0;
    ForEachMember<mvaxisobject>(list,
                                [&](mvaxisobject& object) { count += object.IsSelected() != 0 ? 1 : 0; });
    return count;
}

class CommandAvailability : public mvfullframetest {
public:
    using mvselection = std::function<bool(CommandAvailability&, TMVantaMDIBaseChild&)>;

    mvpagestate State(TMVantaMDIBaseChild& page) {
        mvpagestate state;
        const std::unique_ptr<mvundooutstream> written(mvundolist::NewSnapshot(mvstring()));
        if (page.WritePage(*written) >= 1) {
            mvundolist::GetSnapshotContent(*written, state.page);
        }
        state.undoSteps = page.UndoList.GetInstance()->GetCount();
        state.undoIndex = page.UndoList.GetCurrentIndex();
        state.dialogs = dialogs_.Asked().size();
        state.results = application_.ResultsBox.ResultsText.GetLength();
        if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(&page)) {
            state.selected = MemberCount(graph->GetScene().selectedPoints) +
                             MemberCount(graph->GetScene().selectedObjects);
        } else if (auto* complex = dynamic_cast<TMVantaMDIComplexNumbersChild*>(&page)) {
            state.selected =
                SelectedCount(complex->GetScene().points) + SelectedCount(complex->GetScene().objects);
        } else if (auto* statistics = dynamic_cast<TMVantaMDIStatisticsChild*>(&page)) {
            state.selected = SelectedCount(statistics->GetScene().objects);
        }
        return state;
    }

public:
    void PumpPage() { Pump(); }

protected:
    TMVantaMDIBaseChild* MakePage(UINT newPage, const mvselection& select) {
        TMVantaMDIBaseChild* page = NewPage(newPage);
        if (page == nullptr || !select(*this, *page)) {
            ADD_FAILURE() << "the page and its selection were made";
            return nullptr;
        }
        Pump();
        return page;
    }

    // The page read back from the file the first one was saved to.
    TMVantaMDIBaseChild* ReadBack(UINT newPage, const mvstring& path) {
        TMVantaMDIBaseChild* page = NewPage(newPage);
        if (page == nullptr || page->ReadPageFile(path) < 1) {
            ADD_FAILURE() << "the saved page was read back";
            return nullptr;
        }
        Pump();
        return page;
    }

    // Each command asked, then chosen; a fresh page after one that acted.
    // A page whose selection its file keeps may be built once, saved, and
    // read back for each fresh start.
    void CheckEveryCommand(UINT newPage, const std::string& where, const mvselection& select, bool readBack) {
        TMVantaMDIBaseChild* page = MakePage(newPage, select);
        ASSERT_NE(page, nullptr) << where;
        const mvtestfolder folder;
        const mvstring saved = PathText(folder / "built.page");
        if (readBack) {
            page->PageFilePath = saved;
            ASSERT_EQ(page->SavePageFile(), 1) << where;
        }
        for (const UINT id : commands_) {
            TCommandEnabler enabler(id);
            Frame().EvCommandEnable(enabler);
            const bool enabled = enabler.IsEnabled();
            // A dialog is answered No or Cancel: opening it is what the command did.
            while (dialogs_.Unused() < 4) {
                dialogs_.Act(Decline);
            }
            const mvpagestate before = State(*page);
            Command(id);
            const bool acted = !(State(*page) == before);
            // A ticked entry shows the state the page is in: choosing it
            // again may keep it.
            const bool ticked = enabler.GetCheck() == TCommandEnabler::Checked;
            if (Exceptions().contains(id) || (ticked && !acted)) {
                EXPECT_TRUE(enabled || !acted) << where << ": command " << id << " is greyed and acted";
            } else {
                EXPECT_EQ(enabled, acted)
                    << where << ": command " << id << (enabled ? " is enabled" : " is greyed")
                    << " and choosing it " << (acted ? "did something" : "did nothing");
            }
            if (acted) {
                page->Modified = 0; // closed without the save question
                Command(TMVantaMDIClient::CmCloseId);
                page = readBack ? ReadBack(newPage, saved) : MakePage(newPage, select);
                ASSERT_NE(page, nullptr) << where;
            }
        }
    }

    const std::set<UINT> commands_ = ShippedPageCommands();
};

// Selections

bool Nothing(CommandAvailability&, TMVantaMDIBaseChild&) {
    return true;
}

template <int Count> bool GraphPoints(CommandAvailability&, TMVantaMDIBaseChild& page) {
    auto& graph = dynamic_cast<TMVantaMDIGraphChild&>(page);
    const std::vector<mvaxisobject*> points = AddFreePoints(graph, Count, true);
    return std::count(points.begin(), points.end(), nullptr) == 0;
}

bool GraphCurve(CommandAvailability&, TMVantaMDIBaseChild& page) {
    auto& graph = dynamic_cast<TMVantaMDIGraphChild&>(page);
    mvaxisobject* line = AddStraightLine(graph);
    if (line != nullptr) {
        SelectObject(graph.GetScene(), line);
    }
    return line != nullptr;
}

bool GraphPointAndCurve(CommandAvailability& test, TMVantaMDIBaseChild& page) {
    auto& graph = dynamic_cast<TMVantaMDIGraphChild&>(page);
    mvaxisobject* line = AddStraightLine(graph);
    if (line == nullptr) {
        return false;
    }
    SelectObject(graph.GetScene(), line);
    return GraphPoints<1>(test, page);
}

// Three points made a data set, which is selected.
bool GraphDataSet(CommandAvailability& test, TMVantaMDIBaseChild& page) {
    auto& graph = dynamic_cast<TMVantaMDIGraphChild&>(page);
    GraphPoints<3>(test, page);
    TClientDC dc(graph.GetHandle());
    graph.PrepareDC(dc);
    if (graph.GetScene().ConvertToDataSet(dc) < 1) {
        return false;
    }
    graph.GetScene().ClearSelection();
    SelectObject(graph.GetScene(), NewestObject(graph.GetScene()));
    return true;
}

bool GraphEquation(CommandAvailability&, TMVantaMDIBaseChild& page) {
    return EnterEquation(page.GetHandle(), u"y=x^2") == 0;
}

template <int Count> bool ComplexPoints(CommandAvailability&, TMVantaMDIBaseChild& page) {
    return AddComplexNumbers(dynamic_cast<TMVantaMDIComplexNumbersChild&>(page), Count);
}

bool StatisticsDataSet(CommandAvailability& test, TMVantaMDIBaseChild& page) {
    return BuildStatisticsPage(dynamic_cast<TMVantaMDIStatisticsChild&>(page), [&test] { test.PumpPage(); });
}

struct mvcase {
    const char* where;
    UINT newPage;
    CommandAvailability::mvselection select;
    // Built once and read back from its file (four diagrams' dialogs make
    // it: the slowest fixture of the table).
    bool readBack = false;
};

const mvcase Cases[] = {
    {"an empty 2D page", CmNew2dGraphPageId, Nothing},
    {"one point", CmNew2dGraphPageId, GraphPoints<1>},
    {"two points", CmNew2dGraphPageId, GraphPoints<2>},
    {"a curve", CmNew2dGraphPageId, GraphCurve},
    {"a point and a curve", CmNew2dGraphPageId, GraphPointAndCurve},
    {"a data set", CmNew2dGraphPageId, GraphDataSet},
    {"an equation", CmNew2dGraphPageId, GraphEquation},
    {"an empty statistics page", CmNew1dStatisticsPageId, Nothing},
    {"a statistics data set with its diagrams", CmNew1dStatisticsPageId, StatisticsDataSet, true},
    {"an empty complex page", CmNewComplexNumbersPageId, Nothing},
    {"one complex number", CmNewComplexNumbersPageId, ComplexPoints<1>},
    {"two complex numbers", CmNewComplexNumbersPageId, ComplexPoints<2>},
    {"an empty 3D page", CmNewDirectX3dGraphPageId, Nothing},
};

class EveryPageKind : public CommandAvailability, public ::testing::WithParamInterface<mvcase> {};

TEST_P(EveryPageKind, ACommandIsEnabledExactlyWhereChoosingItDoesSomething) {
    const mvcase& c = GetParam();
    CheckEveryCommand(c.newPage, c.where, c.select, c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Selections, EveryPageKind, ::testing::ValuesIn(Cases));

} // namespace
