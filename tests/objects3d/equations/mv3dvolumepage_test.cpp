// The volume of revolution on a headless 3D page: "Find Area" and "Find
// Volume" on y = x drawn in the plane of the axes, the solid on the
// rendered page, and its "Adjust Volume" window animating the angle by
// timer on the test clock, set up through "Animation Setup".
#include <gtest/gtest.h>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dvolumeanimationdialog.h"
#include "objects3d/equations/mv3dvolumeanimationsetupdialog.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/equations/mv3dvolumeobjectdialog.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/commctrl.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/objects3d/lines/mv3dpagetesting.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

constexpr UINT CmFindArea = 2361;
constexpr UINT CmFindVolume = 2539;
using Window = mv3dvolumeanimationdialog;
using Setup = mv3dvolumeanimationsetupdialog;

class VolumePage3d : public mv3dpagetest {
protected:
    // y = x in the plane of the axes, its area from 0 to 2 and the volume
    // about y = 0, both made by the page's commands.
    mv3dvolumeobject* SolidUnderALine() {
        Scene().grid.angleMode = mvdirectx3dgrid::DEGREES;
        mv3dequation* line = BuiltEquation(&Scene().grid, u"y=x", true).release();
        Scene().equations.GetInstance()->Append(line);
        line->SetSelected(1);
        mvscripteddialogs script;
        script.Act([](HWND dialog) { SetWindowTextW(GetDlgItem(dialog, 7195), u"2"); }).Press(IDOK);
        Command(CmFindArea);
        auto* area = Last<mv3dareaobject>(Scene().objects);
        EXPECT_NE(area, nullptr);
        line->SetSelected(0);
        Select({area});
        script
            .Act([](HWND dialog) {
                EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, mv3dvolumeobjectdialog::AxisLabelId)), u"y =");
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mv3dvolumeobjectdialog::AxisId)));
            })
            .Press(IDOK);
        Command(CmFindVolume);
        EXPECT_EQ(script.Unused(), 0u);
        return Last<mv3dvolumeobject>(Scene().objects);
    }
    // The window's pixel where an axes value lands under the page's camera.
    POINT PixelOf(double x, double y, double z) {
        const D3DXVECTOR3 value(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        D3DXVECTOR3 inScene;
        Scene().grid.ToScene(&inScene, &value);
        D3DVIEWPORT9 viewport;
        D3DXMATRIX projection, view;
        IDirect3DDevice9* device = page_->GetDevice();
        device->GetViewport(&viewport);
        device->GetTransform(D3DTS_PROJECTION, &projection);
        device->GetTransform(D3DTS_VIEW, &view);
        const D3DXMATRIX world = Scene().WorldMatrix();
        D3DXVECTOR3 out;
        D3DXVec3Project(&out, &inScene, &viewport, &projection, &view, &world);
        return POINT{static_cast<LONG>(out.x + 0.5f), static_cast<LONG>(out.y + 0.5f)};
    }
    // The angle shown, in degrees.
    static double Degrees(mv3dvolumeobject& volume) {
        return volume.GetStepsShown() * mv3dvolumeobject::StepDegrees;
    }
};

} // namespace

TEST_F(VolumePage3d, FindVolumeTurnsTheAreaAndDrawsTheSolid) {
    // The eye the probes below were placed for: farther back, a box edge
    // crosses the background probe.
    Scene().eye = D3DXVECTOR3(0, 0, -4);
    mv3dvolumeobject* volume = SolidUnderALine();
    ASSERT_NE(volume, nullptr);
    EXPECT_NEAR(volume->GetVolume(), mvangles::Pi * 0.4 * 4.8, 1e-9) << "the cone by 5 lower discs";
    EXPECT_EQ(volume->GetStepsShown(), 120) << "drawn whole while plotting fast";
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    EXPECT_NE(mvReadWindowPixel(page_->GetHandle(), PixelOf(1.5, 0.5, 0)), RGB(0, 0, 0))
        << "inside the solid";
    EXPECT_EQ(mvReadWindowPixel(page_->GetHandle(), PixelOf(-3, 3, 0)), RGB(0, 0, 0)) << "the background";
}

// Repeat between 0 and 90 degrees climbs in steps of 3 and starts again;
// Up/Down between 30 and 60 turns at the ends; a finish beyond a turn is
// held to it.
TEST_F(VolumePage3d, TheAngleIsAnimatedByTimer) {
    mv3dvolumeobject* volume = SolidUnderALine();
    ASSERT_NE(volume, nullptr);
    mvstring text;
    ASSERT_EQ(volume->EditAnimation3d(page_->GetDevice(), page_.get(), text), 1);
    mvmessagepump::PumpPending();
    Window* window = volume->GetAnimationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->angleUnit, Window::DEGREES) << "the page's unit";
    EXPECT_EQ(window->finish, 360.0);

    const auto setUp = [&](int way, const char16_t* start, const char16_t* finish) {
        mvscripteddialogs script;
        script
            .Act([=](HWND dialog) {
                SendMessageW(GetDlgItem(dialog, Setup::WayIds[way]), BM_CLICK, 0, 0);
                SetWindowTextW(GetDlgItem(dialog, Setup::StartId), start);
                SetWindowTextW(GetDlgItem(dialog, Setup::FinishId), finish);
            })
            .Press(IDOK);
        window->SendMessage(WM_COMMAND, MAKEWPARAM(Window::AnimateId, BN_CLICKED),
                            reinterpret_cast<LPARAM>(window->GetDlgItem(Window::AnimateId)));
        EXPECT_EQ(script.Unused(), 0u);
    };
    setUp(2, u"-10", u"400");
    EXPECT_EQ(window->start, 0.0);
    EXPECT_EQ(window->finish, 360.0);
    setUp(1, u"90", u"0");
    EXPECT_EQ(window->start, 0.0) << "swapped";
    EXPECT_EQ(window->finish, 90.0);
    EXPECT_EQ(window->mode & Window::MODE_WAYS, Window::MODE_REPEAT);
    EXPECT_EQ(window->TimerPeriod(), 100u) << "speed 5";

    window->StepDownOrStart();
    EXPECT_EQ(Degrees(*volume), 0);
    mvmessagepump::RunFor(3000);
    EXPECT_EQ(window->running, 1);
    EXPECT_GE(Degrees(*volume), 0);
    EXPECT_LE(Degrees(*volume), 90);
    double highest = 0;
    bool wrapped = false;
    for (int tick = 0; tick < 40; ++tick) {
        const double before = Degrees(*volume);
        mvmessagepump::RunFor(100);
        highest = std::max(highest, Degrees(*volume));
        wrapped = wrapped || Degrees(*volume) < before;
    }
    EXPECT_EQ(highest, 90);
    EXPECT_TRUE(wrapped) << "back to 0 after 90";
    window->StepUpOrStop();
    EXPECT_EQ(window->running, 0);

    setUp(2, u"30", u"60");
    window->StepDownOrStart();
    EXPECT_EQ(Degrees(*volume), 30);
    double lowest = 360;
    highest = 0;
    for (int tick = 0; tick < 40; ++tick) {
        mvmessagepump::RunFor(100);
        lowest = std::min(lowest, Degrees(*volume));
        highest = std::max(highest, Degrees(*volume));
    }
    EXPECT_EQ(lowest, 30);
    EXPECT_EQ(highest, 60);
    window->StepUpOrStop();

    // Manual stepping of the divisions, down to one.
    ASSERT_NE(window->GetHandle(), nullptr);
    window->SendDlgItemMessage(Window::QuantityId, CB_SETCURSEL, 1, 0);
    window->ChooseQuantity();
    EXPECT_FALSE(IsWindowEnabled(window->GetDlgItem(Window::AnimateId)));
    volume->GetArea()->AdjustDivisions(page_->GetDevice(), mv3dareaobject::DIVISIONS_SET, 1);
    window->StepDownOrStart();
    EXPECT_EQ(volume->GetArea()->GetDivisions(), 1);
    window->StepUpOrStop();
    EXPECT_EQ(volume->GetArea()->GetDivisions(), 2);
    EXPECT_EQ(WindowTextOf(window->GetDlgItem(Window::ValueId)), u"2");
}
