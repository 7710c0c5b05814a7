// The full application's command road: a command chosen from the frame's
// menus reaches the active page's own command handling (the scene commands
// that no response table names), and its enabler takes the same road, as
// when the command is sent to the page alone in the control.
#include <gtest/gtest.h>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/mvframewindow.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TMDIChild.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvfullframestart.h"

namespace {

constexpr UINT CmStraightLine = 2331;
constexpr UINT CmShowGrid3d = 2806;
constexpr UINT CmShowBoundingBox = 2805;

class CommandRoute : public mvfullframetest {
protected:
    static void AddSelectedPoint(mvgraphaxis& scene, double x, double y) {
        auto* point = new mvcursor();
        point->SetAxis(&scene.grid);
        point->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
        scene.points.GetInstance()->Append(point);
        scene.selectedPoints.GetInstance()->Append(point);
    }
};

// The 2D scene's object commands have no table entry: the page carries
// them out in its own command handling.
TEST_F(CommandRoute, AStraightLineThroughTwoSelectedPointsIsMadeFromTheFrame) {
    auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    mvgraphaxis& scene = page->GetScene();
    AddSelectedPoint(scene, 1, 1);
    AddSelectedPoint(scene, 3, 2);
    const int32_t before = MemberCount(scene.objects);
    EXPECT_TRUE(IsEnabled(CmStraightLine));
    Command(CmStraightLine);
    EXPECT_EQ(MemberCount(scene.objects), before + 1) << "the line is made";
}

// Every 3D page command is the page's own; Show Grid and Show Bounding Box
// reach it and toggle the scene's grid options.
TEST_F(CommandRoute, The3dPageTakesItsCommandsFromTheMenus) {
    Command(CmNewDirectX3dGraphPageId);
    auto* page = dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    const uint32_t before = page->GetScene().grid.options;
    for (const UINT id : {CmShowGrid3d, CmShowBoundingBox}) {
        EXPECT_TRUE(IsEnabled(id)) << id;
        Command(id);
    }
    EXPECT_EQ(page->GetScene().grid.options ^ before,
              uint32_t{mvdirectx3dgrid::OPTION_GRID | mvdirectx3dgrid::OPTION_BOUNDING_BOX});
}

// A command of the MDI client still goes to the client while a page is
// active, and a command nobody takes is left without harm.
TEST_F(CommandRoute, TheClientsCommandsGoBeforeThePages) {
    const size_t pages = Client().GetMDIChildren().size();
    Command(CmNew2dGraphPageId);
    EXPECT_EQ(Client().GetMDIChildren().size(), pages + 1);
    constexpr UINT Unknown = 40000;
    EXPECT_FALSE(IsEnabled(Unknown));
    Command(Unknown);
    EXPECT_EQ(Client().GetMDIChildren().size(), pages + 1);
}

} // namespace
