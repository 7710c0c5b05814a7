// A cube from "Enter Shape..." on a 3D page, a corner point dragged with
// the mouse, the page saved: the shipped mvantaview shows the cube reaching
// out to where the corner's numbers put it, and the page saved before the
// drag does not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvvalidatedtriplevalues.h"
#include "mvtestpaths.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dgroupdialog.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mvselectpreset3dshapedialog.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/mv3dpagepixels.h"
#include "tests/app/mvtestfiles.h"
#include "tests/host/mvsavedpicture.h"

namespace {

constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;
constexpr UINT CmEnterShape = 2362;

// The page as mvantaview shows it without its toolbar: the whole client area.
class TViewSizedPage : public TMVantaMDIDirectX3dGraphChild {
public:
    TViewSizedPage() : TMVantaMDIDirectX3dGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = ViewWidth;
        Attr.H = ViewHeight;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }

    POINT PixelOf(const D3DXVECTOR3& value) { return PixelOf3d(*this, value); }
};

// mvantaview's picture of the page; the status of the run.
int Screenshot(const std::string& page, const std::string& picture) {
    const std::string command = "MV_DISPLAY=headless '" MV_BINARY_DIR
                                "/mvantaview' --page-type 3D --no-toolbar "
                                "--screenshot '" +
                                picture + "' '" + page + "' >/dev/null 2>&1";
    const int ended = std::system(command.c_str());
    return WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
}

// Blue-dominated pixels of the cube's fill in the 5 x 5 square about p,
// counted in the picture's client area (the frame's border and caption
// around it).
int BluePixelsAround(const std::string& picture, POINT p) {
    mvsavedpicture shot;
    if (!shot.Read(picture)) {
        return -1;
    }
    const LONG border = (shot.size.cx - ViewWidth) / 2;
    const LONG caption = shot.size.cy - ViewHeight - border;
    int blue = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const COLORREF colour = shot.At(POINT{p.x + border + dx, p.y + caption + dy});
            if (colour != CLR_INVALID && GetBValue(colour) > 80 &&
                GetBValue(colour) > 2 * GetRValue(colour) && GetBValue(colour) > 2 * GetGValue(colour)) {
                ++blue;
            }
        }
    }
    return blue;
}

TEST(ShapePointsScreenshot, ADraggedCornerOfACubeShowsWhereItsNumbersSay) {
    const mvscopedlocale english{0x0409};
    mvscopedmanualclock clock{1000};
    TMVantaApp application;
    const mvtestfolder folder;
    TViewSizedPage page;
    ASSERT_TRUE(page.Create());
    mvmessagepump::PumpPending();

    mvscripteddialogs script;
    script
        .Act(
            [](HWND dialog) { SendMessageW(GetDlgItem(dialog, mv3dgroupdialog::PresetsId), BM_CLICK, 0, 0); })
        .Act([](HWND preset) {
            SendMessageW(GetDlgItem(preset, mvselectpreset3dshapedialog::CubeId), BM_CLICK, 0, 0);
        })
        .Press(IDOK)
        .Press(IDOK);
    page.SendMessage(WM_COMMAND, CmEnterShape, 0);
    mvmessagepump::PumpPending();
    mvdirectx3dgraphaxis& scene = page.GetScene();
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    auto* cube = dynamic_cast<mv3dgroupobject*>(scene.objects.GetInstance()->GetAt(0));
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->GetPoints().GetInstance()->GetCount(), 8) << "a point at every corner";
    const std::string before = (folder / "before.mvg3d").string();
    page.PageFilePath = mvstring::FromUtf8(before);
    ASSERT_EQ(page.SavePageFile(), 1);

    // The corner farthest from the cube's middle on the screen goes half
    // as far again outwards.
    page.SetupView();
    const POINT middle = page.PixelOf(D3DXVECTOR3(0, 0, 0));
    mv3dcursor* corner = nullptr;
    POINT from{};
    double farthest = -1;
    for (const mvdoublelistnode* node = cube->GetPoints().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* point = dynamic_cast<mv3dcursor*>(node->object);
        D3DXVECTOR3 at;
        point->GetPosition(&at);
        const POINT p = page.PixelOf(at);
        const double distance = std::hypot(p.x - middle.x, p.y - middle.y);
        if (distance > farthest) {
            farthest = distance;
            corner = point;
            from = p;
        }
    }
    ASSERT_NE(corner, nullptr);
    const POINT to{from.x + (from.x - middle.x) / 2, from.y + (from.y - middle.y) / 2};
    const HWND window = page.GetHandle();
    clock.Advance(1000);
    mvuserinput::Click(window, from);
    mvmessagepump::PumpPending();
    ASSERT_EQ(scene.GetSelectedPoint(), corner) << "the click takes the corner point";
    clock.Advance(1000);
    mvuserinput::MoveMouseTo(window, from);
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    for (int step = 1; step <= 4; ++step) {
        mvuserinput::MoveMouseTo(
            window, POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        mvmessagepump::PumpPending();
    }
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    D3DXVECTOR3 moved;
    corner->GetPosition(&moved);
    const mvvalidatedtriplevalues* vertex = cube->VertexOf(corner);
    ASSERT_NE(vertex, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(vertex->first), moved.x) << "the cube's corner follows its point";
    EXPECT_GT(D3DXVec3Length(&moved), std::sqrt(0.75f) + 0.05f) << "dragged outwards";
    const std::string after = (folder / "after.mvg3d").string();
    page.PageFilePath = mvstring::FromUtf8(after);
    ASSERT_EQ(page.SavePageFile(), 1);

    // Four fifths of the way from the middle to the moved corner lies inside
    // the stretched cube, outside the first one and clear of the corner's
    // own marker.
    const POINT probe = page.PixelOf(moved * 0.8f);
    const std::string beforePicture = (folder / "before.png").string();
    const std::string afterPicture = (folder / "after.png").string();
    ASSERT_EQ(Screenshot(before, beforePicture), 0);
    ASSERT_EQ(Screenshot(after, afterPicture), 0);
    EXPECT_GT(BluePixelsAround(afterPicture, probe), 20) << "the cube reaches the moved corner";
    EXPECT_EQ(BluePixelsAround(beforePicture, probe), 0) << "the cube as entered does not reach there";
}

} // namespace
