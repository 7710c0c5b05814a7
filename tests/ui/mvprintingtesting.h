// What printing tests share: a page to print, a window whose logical units
// are its pixels with y upwards (as a page's), that paints its whole client
// area red; and a print preview of it.
#pragma once

#include <memory>

#include "platform/owl/TBrush.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TWindow.h"
#include "ui/TApxPreviewWin.h"
#include "ui/mvprinter.h"

class TSourceWindow : public TWindow {
public:
    static constexpr COLORREF Colour = RGB(255, 0, 0);

    TSourceWindow(int width, int height) : TWindow(static_cast<TWindow*>(nullptr), u"Source page") {
        Attr = {WS_POPUP | WS_VISIBLE, 0, 0, 0, width, height};
    }
    void GetWindowClass(WNDCLASSEXW& windowClass) override {
        TWindow::GetWindowClass(windowClass);
        windowClass.style |= CS_OWNDC;
    }
    LPCWSTR GetClassName() override { return u"mvTestSourcePage"; }
    void SetupWindow() override {
        TWindow::SetupWindow();
        TClientDC dc(HWindow);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(TSize(1, -1));
        dc.SetViewportExt(TSize(1, 1));
        dc.SetViewportOrg(TPoint(0, GetClientRect().Height()));
    }
    void Paint(TDC& dc, bool, TRect&) override {
        const TRect client = GetClientRect();
        dc.FillRect(TRect(0, client.Height(), client.Width(), 0), TBrush(Colour));
    }
};

// A print preview of the page on the printer, 800 by 500 pixels at (20, 20); not made yet.
inline std::unique_ptr<TApxPreviewWin> NewPreview(mvprinter& printer, TWindow& page) {
    auto preview = std::make_unique<TApxPreviewWin>(nullptr, printer, &page, u"Print Preview",
                                                    new TLayoutWindow(nullptr));
    preview->Attr.X = 20;
    preview->Attr.Y = 20;
    preview->Attr.W = 800;
    preview->Attr.H = 500;
    return preview;
}
