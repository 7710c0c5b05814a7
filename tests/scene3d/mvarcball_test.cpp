// The arcball's mouse: a drag turns the ball from the press point, Shift
// pans and Ctrl zooms by the pointer's move, and a quick release spins.
#include "scene3d/mvarcball.h"

#include <gtest/gtest.h>

#include "platform/win/clock.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"

namespace {

constexpr int Size = 200;

class Arcball : public ::testing::Test {
protected:
    void SetUp() override { ball.SetWindow(Size, Size, 0.85f); }
    int Send(UINT message, UINT keys, int x, int y) {
        return ball.HandleMouseMessage(nullptr, message, keys, x, y);
    }

    mvscopedmanualclock clock_{1000};
    mvarcball ball;
};

TEST_F(Arcball, ItTakesMovesAndButtonPressesOnly) {
    const struct {
        UINT message;
        int taken;
    } cases[] = {{WM_MOUSEMOVE, 1},   {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 1},     {WM_RBUTTONDOWN, 1},
                 {WM_MBUTTONDOWN, 1}, {WM_RBUTTONUP, 0},   {WM_LBUTTONDBLCLK, 0}, {WM_KEYDOWN, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        EXPECT_EQ(Send(test.message, 0, 10, 10), test.taken);
    }
}

TEST_F(Arcball, ADragTurnsTheBallFromThePressPointToThePointer) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    EXPECT_NE(ball.dragging, 0);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 140, 100);
    D3DXVECTOR3 from, to;
    ball.ScreenToVector(&from, 100, 100);
    ball.ScreenToVector(&to, 140, 100);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &from, &ball.dragMatrix);
    EXPECT_NEAR(turned.x, to.x, 1e-5f);
    EXPECT_NEAR(turned.y, to.y, 1e-5f);
    EXPECT_NEAR(turned.z, to.z, 1e-5f);
    EXPECT_EQ(ball.rotationMatrix, ball.dragMatrix) << "from the identity the drag is the whole turn";
    const D3DXMATRIX turnedOnce = ball.rotationMatrix;
    Send(WM_MOUSEMOVE, 0, 180, 100);
    EXPECT_EQ(ball.rotationMatrix, turnedOnce) << "a move without the button changes nothing";
}

TEST_F(Arcball, ShiftPansAndCtrlZoomsByThePointersMove) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 100, 80);
    EXPECT_NEAR(ball.translationMatrix._43, 0.5f, 1e-6f) << "up a tenth of the height: +0.5 along z";
    EXPECT_EQ(ball.translationMatrix._41, 0.0f);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 120, 80);
    EXPECT_NEAR(ball.translationMatrix._41, 0.2f, 1e-6f) << "right a tenth of the width: +0.2 along x";
    EXPECT_NEAR(ball.translationMatrix._43, 0.5f, 1e-6f);
    EXPECT_EQ(ball.rotationMatrix, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)) << "no turn";
}

TEST_F(Arcball, OnlyAQuickReleaseAfterAMoveSpins) {
    const struct {
        const char* name;
        int releaseX; // the press is at 100
        int idle;     // milliseconds from the last move to the release
        bool spinEnabled;
        bool spins;
    } cases[] = {
        {"a quick drag", 140, 20, true, true},
        {"released 99 ms after the last move", 140, 99, true, true},
        {"released 100 ms after the last move", 140, 100, true, false},
        {"released within 3 pixels", 103, 10, true, false},
        {"spin turned off", 140, 10, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ball.spinEnabled = test.spinEnabled ? 1 : 0;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
        EXPECT_EQ(ball.spinning, 0) << "a press stops a spin";
        clock_.Advance(30);
        Send(WM_MOUSEMOVE, MK_LBUTTON, test.releaseX, 100);
        clock_.Advance(static_cast<uint64_t>(test.idle));
        Send(WM_LBUTTONUP, 0, test.releaseX, 100);
        EXPECT_EQ(ball.dragging, 0);
        EXPECT_EQ(ball.spinning != 0, test.spins);
        EXPECT_EQ(ball.dragDuration, static_cast<DWORD>(30 + test.idle));
    }
}

} // namespace
