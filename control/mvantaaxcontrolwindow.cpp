// The control's window: its creation with the page window and the command
// bars, the drawing fallback, focus handling of the page's modeless
// dialogs, and the keyboard and mouse messages the container offers first.
#include <string_view>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "control/mvantaaxcontrol.h"
#include "platform/owl/TWindow.h"
#include "platform/win/resource.h"
#include "platform/win/wingdi.h"
#include "resources/mvresources.h"

namespace {

// The notification code of a command from an accelerator.
constexpr UINT AcceleratorNotification = 1;

// The class of the page's modeless dialogs.
constexpr std::u16string_view DialogClassName = u"#32770";

bool IsDialogWindow(const TWindow& window) {
    WCHAR name[51] = {};
    const int length = GetClassNameW(window.GetHandle(), name, 50);
    return std::u16string_view(name, length > 0 ? length : 0) == DialogClassName;
}

// Whether window is one of parent's class-library children or, in turn, one of theirs.
bool IsDescendant(const TWindow& parent, HWND window) {
    for (const TWindow* child : parent.GetChildren()) {
        if (child->GetHandle() == window || IsDescendant(*child, window)) {
            return true;
        }
    }
    return false;
}

// The text of a negative result code (string 65536 - N); empty for 0.
std::u16string ErrorText(int code) {
    if (code >= 0) {
        return {};
    }
    WCHAR text[1024] = {};
    const int length = LoadStringW(GetLanguageModule(), static_cast<UINT>(65536 + code), text, 1024);
    return std::u16string(text, length);
}

} // namespace

HWND mvantaaxcontrol::CreateControlWindow(HWND parent, const RECT& position) {
    if (window_ == nullptr) {
        RegisterWindowClass();
        position_ = position;
        window_ = CreateWindowExW(
            0, WindowClassName, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, position.left,
            position.top, position.right - position.left, position.bottom - position.top, parent, nullptr,
            GetLibraryInstance(), nullptr);
        if (window_ != nullptr) {
            SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
    }
    if (window_ == nullptr || aliasWindow_) {
        return window_;
    }
    aliasWindow_ = std::make_unique<TWindow>(window_, nullptr);
    CreatePageWindow();
    if (pageWindow_ != nullptr && pageError_ >= 0) {
        pageWindow_->ShowWindow(SW_SHOW);
        CreateCommandBars();
        StartPageDownload(File);
    }
    return window_;
}

// Only the exact texts "1D", "3D" and "CN" choose the statistics, 3D and
// complex-numbers pages.
// A 3D page without a device fails with the device's code.
void mvantaaxcontrol::CreatePageWindow() {
    const std::u16string_view type =
        PageType != nullptr ? std::u16string_view(PageType, SysStringLen(PageType)) : std::u16string_view();
    if (type == u"1D") {
        pageCode_ = StatisticsPage;
        pageWindow_ = new (std::nothrow) TMVantaMDIStatisticsChild(aliasWindow_.get(), nullptr);
    } else if (type == u"3D") {
        pageCode_ = DirectX3dPage;
        pageWindow_ = new (std::nothrow) TMVantaMDIDirectX3dGraphChild(aliasWindow_.get(), nullptr);
    } else if (type == u"CN") {
        pageCode_ = ComplexNumbersPage;
        pageWindow_ = new (std::nothrow) TMVantaMDIComplexNumbersChild(aliasWindow_.get(), nullptr);
    } else {
        pageCode_ = GraphPage;
        pageWindow_ = new (std::nothrow) TMVantaMDIGraphChild(aliasWindow_.get(), nullptr);
    }
    if (pageWindow_ == nullptr) {
        return;
    }
    const TRect client = aliasWindow_->GetClientRect();
    pageWindow_->Attr.X = client.left;
    pageWindow_->Attr.Y = client.top;
    pageWindow_->Attr.W = client.Width();
    pageWindow_->Attr.H = client.Height();
    try {
        if (!pageWindow_->Create()) {
            DestroyPageWindow();
        }
    } catch (int code) {
        if (code < 0) {
            DestroyPageWindow();
        }
        pageError_ = code;
    } catch (...) {
        DestroyPageWindow();
        if (pageCode_ == DirectX3dPage) {
            pageError_ = NoDirect3dError;
        }
    }
    // The page's message box may have let the control paint before the
    // failure was known: its message is drawn by the next paint.
    if (pageError_ < 0 && window_ != nullptr) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void mvantaaxcontrol::DestroyPageWindow() {
    if (pageWindow_ != nullptr) {
        TMVantaMDIBaseChild* page = pageWindow_;
        pageWindow_ = nullptr;
        delete page;
    }
}

HRESULT mvantaaxcontrol::TranslateAccelerator(MSG* message) {
    if (message == nullptr || pageWindow_ == nullptr) {
        return S_FALSE;
    }
    const bool keyboard = message->message >= 0x100 && message->message <= 0x109;
    const bool mouse = message->message >= 0x200 && message->message <= 0x20D;
    if (!keyboard && !mouse) {
        return S_FALSE;
    }
    if (pageWindow_->PreProcessMsg(*message)) {
        return S_OK;
    }
    return pageWindow_->SendMessage(message->message, message->wParam, message->lParam) != 0 ? S_OK : S_FALSE;
}

HRESULT mvantaaxcontrol::OnDraw(HDC dc, const RECT& bounds) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    const std::u16string text = ErrorText(pageError_);
    if (!text.empty()) {
        RECT measured = bounds;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
        const int width = measured.right - measured.left;
        const int height = measured.bottom - measured.top;
        RECT centred{};
        centred.left = (bounds.left + bounds.right - width) / 2;
        centred.top = (bounds.top + bounds.bottom - height) / 2;
        centred.right = centred.left + width;
        centred.bottom = centred.top + height;
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &centred, DT_WORDBREAK);
    }
    RestoreDC(dc, saved);
    return S_OK;
}

// Focus comes back from elsewhere on the page: the page's dialogs hidden
// when it went show again, without taking the focus. The keys then belong
// to the page window, which the focus moves on to.
void mvantaaxcontrol::OnSetFocus(HWND lostFocus) {
    if (pageWindow_ == nullptr) {
        return;
    }
    for (TWindow* child : pageWindow_->GetChildren()) {
        if (IsDialogWindow(*child) && lostFocus != window_ && !IsWindowVisible(child->GetHandle())) {
            ShowWindow(child->GetHandle(), SW_SHOWNA);
        }
    }
    if (GetFocus() == window_) {
        ::SetFocus(pageWindow_->GetHandle());
    }
}

// A click anywhere in the control (page or command bars) activates it in
// place: the page window takes the focus unless the focus is already in it.
void mvantaaxcontrol::OnMouseActivate() {
    if (pageWindow_ == nullptr) {
        return;
    }
    const HWND focus = GetFocus();
    if (focus != pageWindow_->GetHandle() && !IsDescendant(*pageWindow_, focus)) {
        ::SetFocus(pageWindow_->GetHandle());
    }
}

// Focus leaves for another part of the container: the page's dialogs hide,
// unless the focus stays within the control or its page.
void mvantaaxcontrol::OnKillFocus(HWND gainedFocus) {
    if (pageWindow_ == nullptr || gainedFocus == nullptr || gainedFocus == window_ ||
        gainedFocus == pageWindow_->GetHandle() || IsDescendant(*pageWindow_, gainedFocus)) {
        return;
    }
    for (TWindow* child : pageWindow_->GetChildren()) {
        if (IsDialogWindow(*child) && IsWindowVisible(child->GetHandle())) {
            ShowWindow(child->GetHandle(), SW_HIDE);
        }
    }
}

// Helpers

ATOM mvantaaxcontrol::RegisterWindowClass() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &mvantaaxcontrol::WindowProcedure;
        windowClass.hInstance = GetLibraryInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = WindowClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

LRESULT CALLBACK mvantaaxcontrol::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<mvantaaxcontrol*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (control == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT bounds{};
        GetClientRect(window, &bounds);
        control->OnDraw(dc, bounds);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETFOCUS: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        control->OnSetFocus(reinterpret_cast<HWND>(wParam));
        return result;
    }
    case WM_MOUSEACTIVATE:
        control->OnMouseActivate();
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        // The page's accelerators give their commands to this window, which
        // hands them to the page as commands of its own.
        if (lParam == 0 && HIWORD(wParam) == AcceleratorNotification && control->pageWindow_ != nullptr) {
            return control->pageWindow_->SendMessage(WM_COMMAND, LOWORD(wParam), 0);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case DownloadNotStartedMessage:
        control->OnPageDownloadFailed(static_cast<HRESULT>(wParam), nullptr);
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        control->OnKillFocus(reinterpret_cast<HWND>(wParam));
        return result;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
