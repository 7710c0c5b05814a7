// A white test window with a device context whose logical units run
// upwards from the bottom left of the client area, as on a page. Tests of
// the page scenes draw on it and read its pixels back.
#pragma once

#include <memory>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDC.h"
#include "tests/platform/win/mvwintesting.h"

class mvpagewindowtest : public mvwindowtest {
protected:
    static constexpr int Width = 240;
    static constexpr int Height = 160;

    void SetUp() override {
        mvwindowtest::SetUp();
        window_ = TopLevel(50, 50, Width, Height);
        mvmessagepump::PumpPending();
        handle_ = GetDC(window_);
        dpi_ = GetDeviceCaps(handle_, LOGPIXELSX);
        Fill(RGB(255, 255, 255));
        // The page's own units by default: 0.01 mm.
        UseMapping(2540, dpi_);
        dc_ = std::make_unique<TDC>(handle_);
    }
    void TearDown() override {
        dc_.reset();
        SelectObject(handle_, GetStockObject(BLACK_PEN));
        SelectObject(handle_, GetStockObject(WHITE_BRUSH));
        for (HGDIOBJ object : made_) {
            DeleteObject(object);
        }
        ReleaseDC(window_, handle_);
        mvwindowtest::TearDown();
    }

    // `units` logical units measure `pixels` device pixels, y upwards.
    void UseMapping(int units, int pixels) {
        SetMapMode(handle_, MM_ANISOTROPIC);
        SetWindowExtEx(handle_, units, -units, nullptr);
        SetViewportExtEx(handle_, pixels, pixels, nullptr);
        SetViewportOrgEx(handle_, 0, Height, nullptr);
    }
    // Paints the whole client area (within the context's clip region).
    void Fill(COLORREF colour) {
        const int saved = SaveDC(handle_);
        SetMapMode(handle_, MM_TEXT);
        SetViewportOrgEx(handle_, 0, 0, nullptr);
        RECT all{0, 0, Width, Height};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(handle_, &all, brush);
        DeleteObject(brush);
        RestoreDC(handle_, saved);
    }
    // Selects a pen or brush that the fixture deletes at the end.
    template <class Handle> void Use(Handle object) {
        made_.push_back(reinterpret_cast<HGDIOBJ>(object));
        SelectObject(handle_, object);
    }
    COLORREF Pixel(int x, int y) const { return mvReadWindowPixel(window_, {x, y}); }

    HWND window_ = nullptr;
    HDC handle_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<TDC> dc_;
    std::vector<HGDIOBJ> made_;
};
