// mvarcball: the turn and the pan and zoom of the 3D page's view. The
// rotation is a quaternion (with its matrix), the pan and zoom one
// accumulated translation matrix; the page builds its world transform from
// both. Here: the standard views, turning by an angle about an axis, the
// re-anchoring of a drag when Shift or Ctrl changes, the per-frame step
// (re-anchoring a drag held still, spinning after a quick release), and the
// record, and the left-button drag that turns (or with Shift pans, with
// Ctrl zooms) the view.
#pragma once

#include <cstdint>

#include "platform/d3d9/d3dx9math.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"
#include "platform/win/windef.h"

class mvarcball : public TStreamableBase {
public:
    // The standard view: 90 degrees about x, 42 about y, -22 about x.
    static constexpr float QuarterTurn = 1.5707964f;
    static constexpr float StandardTurnY = 0.7330383f;
    static constexpr float StandardTiltX = -0.38397244f;
    // A drag idle longer than this restarts from where it rests (ms).
    static constexpr DWORD ReanchorDelay = 500;
    // A release later than this after the last move does not spin (ms).
    static constexpr DWORD SpinReleaseWindow = 99;
    // A release within this many pixels of the press does not spin.
    static constexpr int SpinSlack = 3;

    mvarcball();
    explicit mvarcball(StreamableInit) : mvarcball() {}
    ~mvarcball() override = default;

    // Identity rotation and translation; the drag and spin flags stay.
    void Reset();
    // Reset, then the standard turns (the x-y-z view of a new page).
    void SetStandardView();
    void SetWindow(int width, int height, float radius);
    void SetTranslationRadius(float radius) { translationRadius = radius; }
    // The ball point under a window point.
    D3DXVECTOR3* ScreenToVector(D3DXVECTOR3* out, int x, int y) const;
    // The rotation taking one ball point to another.
    static D3DXQUATERNION* QuatFromBallPoints(D3DXQUATERNION* out, const D3DXVECTOR3* from,
                                              const D3DXVECTOR3* to);
    // Turns the current rotation about the axis (normalised in place).
    void Rotate(D3DXVECTOR3* axis, float angle);
    // A mouse message: 1 for moves and the left, right and middle button
    // presses and the left release, which it takes; 0 for any other.
    int HandleMouseMessage(HWND window, UINT message, UINT keys, int x, int y);
    // Shift or Ctrl pressed (not a repeat) or released: the drag goes on
    // from the pointer's place now. 1 when it re-anchored, else 0.
    int HandleKeyMessage(HWND window, UINT message, UINT key, UINT repeat, UINT flags);
    // Once per frame: re-anchors a drag held still, and spins.
    void FrameMove();

    int32_t width = 0;
    int32_t height = 0;
    float radius = 1.0f;
    float translationRadius = 1.0f;
    D3DXQUATERNION downRotation;
    D3DXQUATERNION nowRotation;
    D3DXQUATERNION dragRotation;
    D3DXMATRIX rotationMatrix;
    D3DXMATRIX dragMatrix;
    D3DXMATRIX translationMatrix;
    D3DXMATRIX translationDelta;
    uint8_t dragging = 0;
    uint8_t spinning = 0;
    uint8_t invertDrag = 0;
    uint8_t spinEnabled = 1;
    int32_t downX = 0, downY = 0;
    int32_t lastX = 0, lastY = 0;
    D3DXVECTOR3 downPoint{0, 0, 0};
    DWORD lastMoveTime = 0;
    DWORD downTime = 0;
    DWORD lastSpinTime = 0;
    DWORD dragDuration = 0;

    DECLARE_STREAMER(mvarcball, 2);

private:
    // One move of the pointer with the left button down.
    void Drag(UINT keys, int x, int y);
    // The drag goes on from (x, y) with the rotation as it is now.
    void Reanchor(int x, int y);
};
