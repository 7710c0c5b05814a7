// The full application's shipped bars and context menus as the pages use
// them: the page toolbars follow the active page kind, bar 7 is the
// slow-plot bar, and every page kind's context menu comes from the shipped
// layout without an entry twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvframewindow.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/owl/TMDIChild.h"
#include "support/mvfullframestart.h"

namespace {

class PageBars : public mvfullframetest {
protected:
    mvcommandbars& Bars() {
        return *static_cast<mvcommandbars*>(static_cast<ICommandBars*>(Frame().CommandBars.Get()));
    }
    // Bars 4 to 6 (1-based) that show.
    std::vector<std::u16string> PageToolbarsShown() {
        std::vector<std::u16string> shown;
        for (auto index = static_cast<size_t>(TMVantaMDIBaseChild::StatisticsToolbar - 1);
             index < static_cast<size_t>(TMVantaMDIBaseChild::Graph3dToolbar) && index < Bars().BarCount();
             ++index) {
            if (Bars().BarAt(index).Visible()) {
                shown.push_back(Bars().BarAt(index).Title());
            }
        }
        return shown;
    }
};

// Bar 4 follows a statistics page, bar 5 a 2D graph page, bar 6 a 3D page;
// bar 7 is the slow-plot bar with its label and slider.
TEST_F(PageBars, ThePageToolbarFollowsTheActivePageKind) {
    constexpr auto SlowPlotBar = static_cast<size_t>(TMVantaMDIBaseChild::SlowPlotToolbar);
    ASSERT_GE(Bars().BarCount(), SlowPlotBar);
    const mvcommandbar& slowPlot = Bars().BarAt(SlowPlotBar - 1);
    ASSERT_EQ(slowPlot.Controls().Count(), 2u);
    EXPECT_EQ(slowPlot.Controls().At(0)->Id(), SlowPlotLabelId);
    EXPECT_EQ(slowPlot.Controls().At(1)->Id(), SlowPlotSliderControlId);

    EXPECT_EQ(PageToolbarsShown(), std::vector<std::u16string>{u"2D Graph"}) << "the first page";
    NewPage(CmNew1dStatisticsPageId);
    EXPECT_EQ(PageToolbarsShown(), std::vector<std::u16string>{u"1D Statistics"});
    EXPECT_FALSE(slowPlot.Visible());
    NewPage(CmNewDirectX3dGraphPageId);
    EXPECT_EQ(PageToolbarsShown(), std::vector<std::u16string>{u"3D Graph"});
    NewPage(CmNew2dGraphPageId);
    EXPECT_EQ(PageToolbarsShown(), std::vector<std::u16string>{u"2D Graph"});

    // The slider shows while the page plots slowly.
    constexpr UINT CmSlowPlot = 2144;
    Command(CmSlowPlot);
    EXPECT_TRUE(slowPlot.Visible()) << "slow plotting";
    Command(CmSlowPlot);
    EXPECT_FALSE(slowPlot.Visible()) << "fast again";
}

// A right click on a toolbar or the key shows the menu bar's popup 2056
// with "Show Key" added: the shipped menu bar holds it.
TEST_F(PageBars, TheMenuBarHoldsTheToolbarMenu) {
    mvcommandbarcontrol* menu = Bars().BarAt(0).Controls().FindControl(
        ControlTypePopup, static_cast<LONG>(TMVantaMDIBaseChild::ToolbarMenuId), false, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->PopupBar()->Controls().Count(), 5u);
}

// Each page kind's right click builds its menu from the shipped layout;
// the entries the scene adds do not repeat the layout's.
TEST_F(PageBars, EveryPageKindHasAContextMenuWithoutAnEntryTwice) {
    const std::pair<const char*, UINT> kinds[] = {
        {"2D graph page", 0},
        {"statistics page", CmNew1dStatisticsPageId},
        {"complex-numbers page", CmNewComplexNumbersPageId},
        {"3D graph page", CmNewDirectX3dGraphPageId},
    };
    for (const auto& [name, command] : kinds) {
        SCOPED_TRACE(name);
        TMVantaMDIBaseChild* page = command == 0 ? Client().GetActivePage() : NewPage(command);
        ASSERT_NE(page, nullptr);
        page->ShowContextMenu();
        ASSERT_TRUE(page->ContextMenuBar);
        const mvcommandbar& menu =
            *static_cast<mvcommandbar*>(static_cast<ICommandBar*>(page->ContextMenuBar.Get()));
        ASSERT_GT(menu.Controls().Count(), 2u);
        std::multiset<LONG> ids;
        for (size_t i = 0; i < menu.Controls().Count(); ++i) {
            ids.insert(menu.Controls().At(i)->Id());
        }
        for (const LONG id : ids) {
            EXPECT_EQ(ids.count(id), 1u) << "command " << id;
        }
    }
}

} // namespace
