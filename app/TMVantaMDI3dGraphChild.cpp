#include "app/TMVantaMDI3dGraphChild.h"

#include "app/TMVantaApp.h"
#include "platform/owl/TBrush.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "ui/mvprinter.h"

namespace {

// The keys that turn the view or move the eye.
constexpr UINT ViewKeys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_ADD, VK_SUBTRACT};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDI3dGraphChild, TMVantaMDIBaseChild)
    EV_WM_SIZE,
    EV_WM_ERASEBKGND,
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

// Construction

TMVantaMDI3dGraphChild::TMVantaMDI3dGraphChild(TWindow* parent, TModule* module)
    : TMVantaMDIBaseChild(parent, module) {
    RegisterWindowMessageW(u"MSWHEEL_ROLLMSG");
}

// Class-library operations

void TMVantaMDI3dGraphChild::SetupWindow() {
    TMVantaMDIBaseChild::SetupWindow();
    LayoutScene();
}

// While the application prints, the scene draws straight into the
// printer's context; on the screen through a back buffer.
void TMVantaMDI3dGraphChild::Paint(TDC& dc, bool erase, TRect& rect) {
    TMVantaMDIBaseChild::Paint(dc, erase, rect);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application != nullptr && application->PrintingDepth != 0 && application->Printer != nullptr) {
        application->Printer->GetSetup().MinPage = 1;
        application->Printer->GetSetup().MaxPage = 1;
        dc.FillRect(rect, TBrush(TColor::White));
        scene_.Draw(dc);
        return;
    }
    PaintOnScreen(dc);
}

// Handlers

void TMVantaMDI3dGraphChild::EvSize(UINT sizeType, const TSize& size) {
    TMVantaMDIBaseChild::EvSize(sizeType, size);
    LayoutScene();
    Invalidate(true);
}

bool TMVantaMDI3dGraphChild::EvEraseBkgnd(HDC) {
    return true;
}

void TMVantaMDI3dGraphChild::EvKeyDown(UINT key, UINT, UINT) {
    for (UINT viewKey : ViewKeys) {
        if (key == viewKey) {
            scene_.HandleKey(this, key);
            return;
        }
    }
}

// Helpers

void TMVantaMDI3dGraphChild::LayoutScene() {
    LayoutInClientArea([this](TDC& dc, const TRect& client) { scene_.Layout(dc, client); });
}

// The client area goes white in a memory bitmap with the page's mapping,
// the scene draws there, and the whole is copied at once: no flicker.
void TMVantaMDI3dGraphChild::PaintOnScreen(TDC& dc) {
    PaintThroughBackBuffer(dc, TColor::White, [this](TDC& memory) { scene_.Draw(memory); });
}
