// The arcball: standard views, turns, re-anchoring, the frame step and the
// record.
#include "scene3d/mvarcball.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/clock.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scene3d/mvscene3dresults.h"

namespace {

constexpr UINT KeyRepeatFlag = 0x4000; // KF_REPEAT in the key flags

void WriteFloat(opstream& os, float value) {
    os.writeWord32(std::bit_cast<uint32_t>(value));
}

float ReadFloat(ipstream& is) {
    return std::bit_cast<float>(is.readWord32());
}

// What a record stores of the view holds numbers only.
bool AllFinite(const mvarcball& ball) {
    bool finite = std::isfinite(ball.radius) && std::isfinite(ball.translationRadius);
    for (float value : {ball.nowRotation.x, ball.nowRotation.y, ball.nowRotation.z, ball.nowRotation.w}) {
        finite = finite && std::isfinite(value);
    }
    for (const D3DXMATRIX* matrix : {&ball.rotationMatrix, &ball.translationMatrix}) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                finite = finite && std::isfinite(matrix->m[row][column]);
            }
        }
    }
    return finite;
}

} // namespace

// Construction

mvarcball::mvarcball() {
    Reset();
}

void mvarcball::Reset() {
    D3DXQuaternionIdentity(&downRotation);
    D3DXQuaternionIdentity(&nowRotation);
    D3DXQuaternionIdentity(&dragRotation);
    D3DXMatrixIdentity(&rotationMatrix);
    D3DXMatrixIdentity(&dragMatrix);
    D3DXMatrixIdentity(&translationMatrix);
    D3DXMatrixIdentity(&translationDelta);
}

void mvarcball::SetStandardView() {
    Reset();
    D3DXVECTOR3 x(1, 0, 0);
    D3DXVECTOR3 y(0, 1, 0);
    Rotate(&x, QuarterTurn);
    Rotate(&y, StandardTurnY);
    x = D3DXVECTOR3(1, 0, 0);
    Rotate(&x, StandardTiltX);
}

void mvarcball::SetWindow(int newWidth, int newHeight, float newRadius) {
    width = newWidth;
    height = newHeight;
    radius = newRadius;
}

// Operations

// sx = (width / 2 - x) / (radius x width / 2), sy likewise from y down; a
// point beyond the ball lies on its rim. Before the window has a size every
// point is the ball's centre, so nothing turns.
D3DXVECTOR3* mvarcball::ScreenToVector(D3DXVECTOR3* out, int x, int y) const {
    if (width <= 0 || height <= 0 || !(radius > 0)) {
        *out = D3DXVECTOR3(0, 0, 1);
        return out;
    }
    float sx = static_cast<float>(width / 2 - x) / (radius * static_cast<float>(width) * 0.5f);
    float sy = static_cast<float>(y - height / 2) / (radius * static_cast<float>(height) * 0.5f);
    if (invertDrag != 0) {
        sx = -sx;
        sy = -sy;
    }
    const float m = sx * sx + sy * sy;
    if (m > 1.0f) {
        const float scale = 1.0f / std::sqrt(m);
        *out = D3DXVECTOR3(sx * scale, sy * scale, 0.0f);
    } else {
        *out = D3DXVECTOR3(sx, sy, std::sqrt(1.0f - m));
    }
    return out;
}

// (f x h, f . h) with h half way between from and to: a turn by twice the
// angle between f and h. Opposite points (two ends of a rim diameter) have
// no half-way vector and no single turn: they give no turn (the identity)
// rather than a zero quaternion that would collapse the rotation.
D3DXQUATERNION* mvarcball::QuatFromBallPoints(D3DXQUATERNION* out, const D3DXVECTOR3* from,
                                              const D3DXVECTOR3* to) {
    D3DXVECTOR3 f, t, h;
    D3DXVec3Normalize(&f, from);
    D3DXVec3Normalize(&t, to);
    const D3DXVECTOR3 sum(f.x + t.x, f.y + t.y, f.z + t.z);
    D3DXVec3Normalize(&h, &sum);
    *out = D3DXQUATERNION(f.y * h.z - f.z * h.y, f.z * h.x - f.x * h.z, f.x * h.y - f.y * h.x,
                          f.x * h.x + f.y * h.y + f.z * h.z);
    const float norm = out->x * out->x + out->y * out->y + out->z * out->z + out->w * out->w;
    if (!(norm > 0.5f)) {
        D3DXQuaternionIdentity(out);
    }
    return out;
}

void mvarcball::Rotate(D3DXVECTOR3* axis, float angle) {
    D3DXVec3Normalize(axis, axis);
    D3DXQUATERNION turn;
    D3DXQuaternionRotationAxis(&turn, axis, angle);
    D3DXQuaternionMultiply(&nowRotation, &nowRotation, &turn);
    D3DXMatrixRotationQuaternion(&rotationMatrix, &nowRotation);
}

int mvarcball::HandleKeyMessage(HWND window, UINT message, UINT key, UINT, UINT flags) {
    const bool pressed = message == WM_KEYDOWN && (flags & KeyRepeatFlag) == 0;
    if ((!pressed && message != WM_KEYUP) || (key != VK_SHIFT && key != VK_CONTROL)) {
        return 0;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    Reanchor(cursor.x, cursor.y);
    return 1;
}

int mvarcball::HandleMouseMessage(HWND, UINT message, UINT keys, int x, int y) {
    switch (message) {
    case WM_LBUTTONDOWN:
        dragging = 1;
        downTime = GetTickCount();
        ScreenToVector(&downPoint, x, y);
        downRotation = nowRotation;
        downX = lastX = x;
        downY = lastY = y;
        spinning = 0;
        return 1;
    case WM_MOUSEMOVE:
        if ((keys & MK_LBUTTON) != 0) {
            Drag(keys, x, y);
        }
        return 1;
    case WM_LBUTTONUP: {
        const DWORD now = GetTickCount();
        dragging = 0;
        dragDuration = now - downTime;
        const bool late = now - lastMoveTime > SpinReleaseWindow;
        const bool still = std::abs(downX - x) <= SpinSlack && std::abs(downY - y) <= SpinSlack;
        if (spinEnabled != 0 && !late && !still) {
            spinning = 1;
            lastSpinTime = now;
        }
        return 1;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        downX = lastX = x;
        downY = lastY = y;
        return 1;
    default:
        return 0;
    }
}

// The spin turns by one whole drag rotation per drag duration, undamped.
void mvarcball::FrameMove() {
    const DWORD now = GetTickCount();
    if (dragging != 0 && now - lastMoveTime > ReanchorDelay) {
        Reanchor(lastX, lastY);
        downTime = now;
    }
    if (spinning == 0) {
        return;
    }
    float t = 1.0f;
    if (dragDuration != 0) {
        t = std::fmin(static_cast<float>(now - lastSpinTime) / static_cast<float>(dragDuration), 1.0f);
    }
    D3DXQUATERNION target;
    D3DXQuaternionMultiply(&target, &nowRotation, &dragRotation);
    D3DXQuaternionSlerp(&nowRotation, &nowRotation, &target, t);
    D3DXMatrixRotationQuaternion(&rotationMatrix, &nowRotation);
    lastSpinTime = now;
}

// Helpers

// With Shift the view pans by twice the pointer's move in view sizes; with
// Ctrl alone it moves along z by five times the vertical move; otherwise the
// ball turns from the press point to the pointer.
void mvarcball::Drag(UINT keys, int x, int y) {
    if ((keys & (MK_SHIFT | MK_CONTROL)) != 0) {
        const float k = translationRadius;
        const float dy = k * static_cast<float>(lastY - y) / static_cast<float>(height);
        const bool pan = (keys & MK_SHIFT) != 0;
        const float stepX =
            pan ? -2.0f * k * static_cast<float>(lastX - x) / static_cast<float>(width) : 0.0f;
        D3DXMatrixTranslation(&translationDelta, stepX, pan ? 2.0f * dy : 0.0f, pan ? 0.0f : 5.0f * dy);
        D3DXMatrixMultiply(&translationMatrix, &translationMatrix, &translationDelta);
    } else {
        if (dragging != 0) {
            D3DXVECTOR3 now;
            ScreenToVector(&now, x, y);
            QuatFromBallPoints(&dragRotation, &downPoint, &now);
            D3DXQuaternionMultiply(&nowRotation, &downRotation, &dragRotation);
            D3DXMatrixRotationQuaternion(&dragMatrix, &dragRotation);
        } else {
            D3DXMatrixIdentity(&dragMatrix);
        }
        D3DXMatrixRotationQuaternion(&rotationMatrix, &nowRotation);
        lastMoveTime = GetTickCount();
        dragging = 1;
    }
    lastX = x;
    lastY = y;
}

void mvarcball::Reanchor(int x, int y) {
    ScreenToVector(&downPoint, x, y);
    downRotation = nowRotation;
    downX = lastX = x;
    downY = lastY = y;
}

// Persistence
//
// Record, version 2: word32 width, height; float32 radius, translation
// radius; word32 invert-drag flag, spin-enabled flag (version 2 only);
// four float32 of the current rotation (x, y, z, w); sixteen float32 each of
// the rotation and translation matrices, row by row. Version 1 lacks the
// spin flag, which keeps its value. The drag state and times are not kept.
// A record holding a value that is not a number fails.

void mvarcball::Streamer::Write(opstream& os) const {
    const mvarcball& ball = *GetObject();
    os.writeWord32(static_cast<uint32_t>(ball.width));
    os.writeWord32(static_cast<uint32_t>(ball.height));
    WriteFloat(os, ball.radius);
    WriteFloat(os, ball.translationRadius);
    os.writeWord32(ball.invertDrag);
    os.writeWord32(ball.spinEnabled);
    for (float value : {ball.nowRotation.x, ball.nowRotation.y, ball.nowRotation.z, ball.nowRotation.w}) {
        WriteFloat(os, value);
    }
    for (const D3DXMATRIX* matrix : {&ball.rotationMatrix, &ball.translationMatrix}) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                WriteFloat(os, matrix->m[row][column]);
            }
        }
    }
}

int mvarcball::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvarcball& ball = *GetObject();
    ball.width = static_cast<int32_t>(is.readWord32());
    ball.height = static_cast<int32_t>(is.readWord32());
    ball.radius = ReadFloat(is);
    ball.translationRadius = ReadFloat(is);
    ball.invertDrag = is.readWord32() != 0 ? 1 : 0;
    if (classVersion >= 2) {
        ball.spinEnabled = is.readWord32() != 0 ? 1 : 0;
    }
    for (float* value :
         {&ball.nowRotation.x, &ball.nowRotation.y, &ball.nowRotation.z, &ball.nowRotation.w}) {
        *value = ReadFloat(is);
    }
    for (D3DXMATRIX* matrix : {&ball.rotationMatrix, &ball.translationMatrix}) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                matrix->m[row][column] = ReadFloat(is);
            }
        }
    }
    if (is.good() && !AllFinite(ball)) {
        is.setError(MV_BAD_3D_VIEW_RECORD);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvarcball);
