// TMVantaMDI3dGraphChild: the older 3D page, a thin page kind that draws the
// GDI 3D view (mv3dgraphaxis) through a back buffer, fits it to the client
// area on every resize and turns it with the arrow keys and moves the eye
// with the keypad plus and minus keys. It has no objects, no page file body
// and no undo content of its own, and no command table of its own: it has
// the base's rows (the tools, undo and redo, the page's bitmap).
#pragma once

#include "app/TMVantaMDIBaseChild.h"
#include "scene3d/mv3dgraphaxis.h"

class TMVantaMDI3dGraphChild : public TMVantaMDIBaseChild {
public:
    explicit TMVantaMDI3dGraphChild(TWindow* parent, TModule* module = nullptr);
    ~TMVantaMDI3dGraphChild() override = default;

    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;

    mv3dgraphaxis& GetScene() { return scene_; }

protected:
    void EvSize(UINT sizeType, const TSize& size);
    // The paint covers every pixel: the background is never erased.
    bool EvEraseBkgnd(HDC dc);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

private:
    // The scene fitted to the client area in the page's logical units.
    void LayoutScene();
    void PaintOnScreen(TDC& dc);

    mv3dgraphaxis scene_;

    DECLARE_RESPONSE_TABLE(TMVantaMDI3dGraphChild);
};
