#include "platform/owl/TSplashWindow.h"

#include "platform/owl/TBitmap.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/win/mvwindowsurface.h"
#include "platform/win/winuser.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TSplashWindow, TWindow)
    EV_WM_TIMER,
    EV_WM_LBUTTONDOWN,
    EV_WM_RBUTTONDOWN,
END_RESPONSE_TABLE;
// clang-format on

// Construction

TSplashWindow::TSplashWindow(const TDib& dib, int width, int height, int style, UINT timeOut, LPCWSTR title,
                             TModule* module)
    : TWindow(nullptr, title != nullptr ? title : u"", module), dib_(dib), style_(style), timeOut_(timeOut) {
    if (HasStyle(ShrinkToFit) && dib_.IsOK()) {
        width = dib_.Width();
        height = dib_.Height();
    }
    Attr.Style = WS_POPUP | WS_VISIBLE | WS_BORDER;
    // Kept over the program's own main window, which shows during its time.
    Attr.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Attr.W = width;
    Attr.H = height;
    Attr.X = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    Attr.Y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
}

TSplashWindow::~TSplashWindow() = default;

// The program goes on starting before its loop runs: the picture is
// painted and brought to the screen now, not once the loop first turns.
bool TSplashWindow::Create() {
    if (!TWindow::Create()) {
        return false;
    }
    mvwindowsurface::ShowNow(HWindow);
    return true;
}

// Overrides

void TSplashWindow::SetupWindow() {
    TWindow::SetupWindow();
    if (HBITMAP bitmap = dib_.CreateBitmap()) {
        picture_ = std::make_unique<TBitmap>(bitmap, AutoDelete);
    }
    if (timeOut_ != 0) {
        SetTimer(TimerId, timeOut_);
    }
    if (HasStyle(CaptureMouse)) {
        ::SetCapture(HWindow);
    }
}

void TSplashWindow::CleanupWindow() {
    KillTimer(TimerId);
    if (::GetCapture() == HWindow) {
        ::ReleaseCapture();
    }
    TWindow::CleanupWindow();
}

void TSplashWindow::Paint(TDC& dc, bool, TRect&) {
    if (picture_ == nullptr) {
        return;
    }
    TMemoryDC memory(dc);
    memory.SelectObject(*picture_);
    dc.BitBlt(0, 0, picture_->Width(), picture_->Height(), memory, 0, 0);
    memory.RestoreBitmap();
}

// Messages

void TSplashWindow::EvTimer(UINT id) {
    if (id == TimerId) {
        Destroy();
    }
}

// A held mouse ends the splash at its first click, wherever it is.
void TSplashWindow::EvLButtonDown(UINT, const TPoint&) {
    if (HasStyle(CaptureMouse)) {
        Destroy();
    }
}

void TSplashWindow::EvRButtonDown(UINT, const TPoint&) {
    if (HasStyle(CaptureMouse)) {
        Destroy();
    }
}
