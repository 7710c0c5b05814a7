// The arcball's mouse: a drag turns the ball from the press point, Shift
// pans and Ctrl zooms by the pointer's move, and a quick release spins.
#include "scene3d/mvarcball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scene3d/mvscene3dresults.h"
#include "tests/support/mvrecordtesting.h"

namespace {

// The tests drive a ball in a 200 by 200 pixel window through Windows messages and then read its
// public state. No real window is needed: Send passes a null handle, and the keys argument says
// which buttons and modifiers are down. Time comes from a manual clock that moves when a test
// advances it, so the limits for spinning and resting are met to the millisecond. A left press has
// to come first in a drag, since later moves are measured from what it stored.
constexpr int Size = 200;

class Arcball : public ::testing::Test {
protected:
    void SetUp() override { ball.SetWindow(Size, Size, 0.85f); }
    int Send(UINT message, UINT keys, int x, int y) {
        return ball.HandleMouseMessage(nullptr, message, keys, x, y);
    }

    // The clock is declared before the ball, so it is in place when the ball is built and still
    // there when the ball is destroyed.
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
    // The drag matrix has to carry the ball's surface point under the press onto the one under the
    // pointer, which is what makes the ball seem to stick to the mouse.
    D3DXVec3TransformNormal(&turned, &from, &ball.dragMatrix);
    EXPECT_NEAR(turned.x, to.x, 1e-5f);
    EXPECT_NEAR(turned.y, to.y, 1e-5f);
    EXPECT_NEAR(turned.z, to.z, 1e-5f);
    EXPECT_EQ(ball.rotationMatrix, ball.dragMatrix) << "from the identity the drag is the whole turn";
    const D3DXMATRIX turnedOnce = ball.rotationMatrix;
    // No release was sent, so the ball still counts as dragging; the missing MK_LBUTTON in the
    // keys is what stops the turn.
    Send(WM_MOUSEMOVE, 0, 180, 100);
    EXPECT_EQ(ball.rotationMatrix, turnedOnce) << "a move without the button changes nothing";
}

TEST_F(Arcball, ShiftPansAndCtrlZoomsByThePointersMove) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    // 20 pixels of 200 are 0.1 of the height, and 0.1 x 5 gives 0.5.
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 100, 80);
    EXPECT_NEAR(ball.translationMatrix._43, 0.5f, 1e-6f) << "up a tenth of the height: +0.5 along z";
    EXPECT_EQ(ball.translationMatrix._41, 0.0f);
    // The step is taken from the previous pointer position, (100, 80), not from the press: 20 of
    // 200 pixels across is 0.1, times 2 gives 0.2, and the zoom already made stays.
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 120, 80);
    EXPECT_NEAR(ball.translationMatrix._41, 0.2f, 1e-6f) << "right a tenth of the width: +0.2 along x";
    EXPECT_NEAR(ball.translationMatrix._43, 0.5f, 1e-6f);
    EXPECT_EQ(ball.rotationMatrix, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)) << "no turn";
}

TEST_F(Arcball, OnlyAQuickReleaseAfterAMoveSpins) {
    // The rows sit on both sides of the limits: an idle time of 99 ms still spins and 100 ms does
    // not, and a release 3 pixels from the press is too near to count as a move.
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
        // One ball runs through the rows in order, so the spin started by a row is still on at the
        // next press, which has to stop it.
        ball.spinEnabled = test.spinEnabled ? 1 : 0;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
        EXPECT_EQ(ball.spinning, 0) << "a press stops a spin";
        clock_.Advance(30);
        Send(WM_MOUSEMOVE, MK_LBUTTON, test.releaseX, 100);
        clock_.Advance(static_cast<uint64_t>(test.idle));
        Send(WM_LBUTTONUP, 0, test.releaseX, 100);
        EXPECT_EQ(ball.dragging, 0);
        EXPECT_EQ(ball.spinning != 0, test.spins);
        // The duration runs from the press to the release, idle time included: 30 + 99 = 129 ms in
        // the second row.
        EXPECT_EQ(ball.dragDuration, static_cast<DWORD>(30 + test.idle));
    }
}

// A drag held still for more than half a second goes on from where it
// rests: moving on turns from there, not from the first press.
TEST_F(Arcball, ADragHeldStillReanchorsWhereItRests) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    clock_.Advance(10);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 130, 100);
    const D3DXQUATERNION rested = ball.nowRotation;
    clock_.Advance(600);
    // The resting time is noticed in FrameMove, not in a mouse message. The new press time is 1000
    // + 10 + 600 = 1610.
    ball.FrameMove();
    EXPECT_EQ(ball.downX, 130);
    EXPECT_EQ(ball.downRotation, rested);
    EXPECT_EQ(ball.downTime, 1610u) << "a fresh duration";
    // The pointer has not moved since the new anchor. If the anchor were still at x = 100, the
    // turn from 100 to 130 would be added a second time.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 130, 100);
    EXPECT_NEAR(ball.nowRotation.x, rested.x, 1e-6f) << "no turn at the resting point";
    EXPECT_NEAR(ball.nowRotation.w, rested.w, 1e-6f);
}

TEST_F(Arcball, PointsOutsideTheBallLieOnItsRim) {
    D3DXVECTOR3 point;
    // This pixel is 100 to the left of the centre, beyond the ball's edge, so the vector is
    // flattened to z = 0 and brought to length 1.
    ball.ScreenToVector(&point, 0, 100);
    EXPECT_FLOAT_EQ(point.z, 0.0f);
    EXPECT_NEAR(std::sqrt(point.x * point.x + point.y * point.y), 1.0f, 1e-6f);
    ball.ScreenToVector(&point, 100, 100);
    EXPECT_EQ(point, D3DXVECTOR3(0, 0, 1)) << "the centre";
}

// Opposite rim points have no single turn between them, and a window
// without a size has no ball: the rotation stays, every point the centre.
TEST_F(Arcball, OppositeRimPointsAndAnEmptyWindowKeepTheRotation) {
    D3DXVECTOR3 axis(0, 1, 0);
    // Starting from a turned ball tells a kept rotation from one reset to the identity.
    ball.Rotate(&axis, 0.5f);
    const D3DXQUATERNION before = ball.nowRotation;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 0, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 200, 100);
    EXPECT_EQ(ball.nowRotation, before);

    // SetWindow is not called on this ball. It gets the same turn as the first, so its rotation
    // can be compared with the same saved value.
    mvarcball empty;
    empty.Rotate(&axis, 0.5f);
    D3DXVECTOR3 point;
    EXPECT_EQ(*empty.ScreenToVector(&point, 40, 70), D3DXVECTOR3(0, 0, 1));
    empty.HandleMouseMessage(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    empty.HandleMouseMessage(nullptr, WM_MOUSEMOVE, MK_LBUTTON, 50, 90);
    EXPECT_EQ(empty.nowRotation, before);
}

// Pressing or releasing Shift during a drag re-anchors it under the
// pointer, so switching between turning and panning never jumps.
TEST_F(Arcball, ShiftDuringADragSwitchesWithoutAJump) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 130, 100);
    const D3DXQUATERNION turned = ball.nowRotation;
    // A key message carries no pointer position, so the cursor is put where the last mouse move
    // ended.
    SetCursorPos(130, 100);
    EXPECT_EQ(ball.HandleKeyMessage(nullptr, WM_KEYDOWN, VK_SHIFT, 1, 0), 1);
    // The 0x4000 flag marks the auto-repeat of a held key; re-anchoring on repeats would move the
    // anchor again and again.
    EXPECT_EQ(ball.HandleKeyMessage(nullptr, WM_KEYDOWN, VK_SHIFT, 1, 0x4000), 0) << "a repeat";
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 150, 100);
    EXPECT_EQ(ball.nowRotation, turned) << "panning does not turn";
    // Panning ended at x = 150. Releasing Shift anchors the turn there, so the next move to the
    // same pixel adds nothing.
    SetCursorPos(150, 100);
    EXPECT_EQ(ball.HandleKeyMessage(nullptr, WM_KEYUP, VK_SHIFT, 1, 0), 1);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 150, 100);
    EXPECT_NEAR(ball.nowRotation.y, turned.y, 1e-6f) << "turning goes on from the pointer";
    EXPECT_NEAR(ball.nowRotation.w, turned.w, 1e-6f);
    EXPECT_EQ(ball.HandleKeyMessage(nullptr, WM_KEYDOWN, 'A', 1, 0), 0);
}

TEST_F(Arcball, RecordsRoundTripAndVersionOneKeepsTheSpinSwitch) {
    D3DXVECTOR3 axis(1, 1, 0);
    // The rotation, the switches and the zoom are all moved off their starting values, so a field
    // lost in the record shows up.
    ball.Rotate(&axis, 0.7f);
    ball.invertDrag = 1;
    ball.spinEnabled = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 100, 60);
    const std::string bytes = RecordBytes(ball);
    mvarcball read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(read.rotationMatrix, ball.rotationMatrix);
    EXPECT_EQ(read.translationMatrix, ball.translationMatrix);
    EXPECT_EQ(read.spinEnabled, 0);
    // Writing the copy again also covers the fields not compared one by one.
    EXPECT_EQ(RecordBytes(read), bytes);

    // Version 1: the same without the spin switch (the sixth word).
    std::string body = bytes.substr(bytes.size() - 168);
    // Bytes 20 to 23 are cut out, which leaves 164 of the 168 bytes.
    body.erase(20, 4);
    mvarcball old;
    // The ball that was written had its spin off, so a 1 after reading can only be the value kept
    // from here.
    old.spinEnabled = 1;
    ASSERT_EQ(ReadRecord(FramedRecord("mvarcball", 1, body), old), PS_OK);
    EXPECT_EQ(old.spinEnabled, 1);
    EXPECT_EQ(old.invertDrag, 1);
    EXPECT_EQ(old.rotationMatrix, ball.rotationMatrix);

    std::string damaged = body;
    const float nan = std::nanf("");
    // Four bytes from offset 24 become a float that is not a number; the record must be refused,
    // although its length and framing are still right.
    damaged.replace(24, 4, reinterpret_cast<const char*>(&nan), 4);
    EXPECT_EQ(ReadRecord(FramedRecord("mvarcball", 1, damaged), old), MV_BAD_3D_VIEW_RECORD);
}

} // namespace
