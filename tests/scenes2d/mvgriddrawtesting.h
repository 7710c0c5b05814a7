// Shared by the grid and key drawing tests: a white page window large
// enough for a whole grid, with the page's mapping (0.01 mm, y upwards from
// the bottom left), whose device context also records every line of text
// drawn on it, and helpers to read a pixel at a logical or world point.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDC.h"
#include "platform/win/mvdc.h"
#include "scenes2d/mvgrid.h"
#include "tests/platform/win/mvwintesting.h"

// A line of text as the context handed it to its device.
struct mvdrawntext {
    std::u16string text;
    double x = 0; // device pixels: where the baseline starts
    double y = 0;
    COLORREF colour = 0;
};

// Passes everything to the device it wraps and notes the texts, and counts
// the ellipses and polylines (plain lines) when given counts.
class mvtextrecordingdriver : public mvdcdriver {
public:
    mvtextrecordingdriver(std::unique_ptr<mvdcdriver> inner, std::vector<mvdrawntext>& texts,
                          int* ellipses = nullptr, int* polylines = nullptr)
        : inner_(std::move(inner)), texts_(texts), ellipses_(ellipses), polylines_(polylines) {}

    int DeviceCaps(const mvdc& dc, int index) const override { return inner_->DeviceCaps(dc, index); }
    RECT DeviceBounds(const mvdc& dc) const override { return inner_->DeviceBounds(dc); }
    void Polyline(mvdc& dc, const std::vector<POINT>& points) override {
        if (polylines_ != nullptr) {
            ++*polylines_;
        }
        inner_->Polyline(dc, points);
    }
    void Polygons(mvdc& dc, const std::vector<std::vector<POINT>>& polygons) override {
        inner_->Polygons(dc, polygons);
    }
    void Rectangle(mvdc& dc, const RECT& box) override { inner_->Rectangle(dc, box); }
    void Ellipse(mvdc& dc, const RECT& box) override {
        if (ellipses_ != nullptr) {
            ++*ellipses_;
        }
        inner_->Ellipse(dc, box);
    }
    void Arc(mvdc& dc, const RECT& box, POINT start, POINT end, mvarckind kind) override {
        inner_->Arc(dc, box, start, end, kind);
    }
    void PatternFill(mvdc& dc, const mvregiondata& pixels, const mvdrawbrush& brush, DWORD rop) override {
        inner_->PatternFill(dc, pixels, brush, rop);
    }
    bool Blit(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, DWORD rop) override {
        return inner_->Blit(dc, target, source, sourceRect, rop);
    }
    bool AlphaBlend(mvdc& dc, const RECT& target, mvdc& source, const RECT& sourceRect, BYTE alpha) override {
        return inner_->AlphaBlend(dc, target, source, sourceRect, alpha);
    }
    COLORREF SetPixel(mvdc& dc, POINT point, COLORREF color) override {
        return inner_->SetPixel(dc, point, color);
    }
    COLORREF GetPixel(mvdc& dc, POINT point) override { return inner_->GetPixel(dc, point); }
    void Text(mvdc& dc, const mvtextrun& run) override {
        texts_.push_back({run.text, run.x, run.y, dc.state.textColor});
        inner_->Text(dc, run);
    }

private:
    std::unique_ptr<mvdcdriver> inner_;
    std::vector<mvdrawntext>& texts_;
    int* ellipses_;
    int* polylines_;
};

class mvgriddrawtest : public mvwindowtest {
protected:
    static constexpr int Width = 640;
    static constexpr int Height = 440;
    static constexpr COLORREF White = RGB(255, 255, 255);
    static constexpr COLORREF Black = RGB(0, 0, 0);
    static constexpr COLORREF Grey = RGB(192, 192, 192);

    void SetUp() override {
        mvwindowtest::SetUp();
        window_ = TopLevel(0, 0, Width, Height);
        mvmessagepump::PumpPending();
        handle_ = GetDC(window_);
        dpi_ = GetDeviceCaps(handle_, LOGPIXELSX);
        SetMapMode(handle_, MM_ANISOTROPIC);
        SetWindowExtEx(handle_, 2540, -2540, nullptr);
        SetViewportExtEx(handle_, dpi_, dpi_, nullptr);
        SetViewportOrgEx(handle_, 0, Height, nullptr);
        mvdc* context = mvdc::Find(handle_);
        context->driver = std::make_unique<mvtextrecordingdriver>(std::move(context->driver), texts_,
                                                                  &ellipses_, &polylines_);
        dc_ = std::make_unique<TDC>(handle_);
        Fill(White);
    }
    void TearDown() override {
        dc_.reset();
        ReleaseDC(window_, handle_);
        mvwindowtest::TearDown();
    }

    // Paints the whole client area, whatever the mapping.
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
    // The client area in logical units.
    TRect Client() const { return TRect(0, Height * 2540 / dpi_, Width * 2540 / dpi_, 0); }
    // A grid over the whole client area, named x and y, laid out twice so
    // that room for arrowheads is measured in pixels.
    void LayOut(mvgrid& grid, double xMin, double xMax, double yMin, double yMax) {
        grid.xMin = xMin;
        grid.xMax = xMax;
        grid.yMin = yMin;
        grid.yMax = yMax;
        grid.xLabel = mvstring(u"x");
        grid.yLabel = mvstring(u"y");
        grid.Layout(*dc_, Client());
        grid.Layout(*dc_, Client());
    }

    POINT Device(int x, int y) const {
        POINT point{x, y};
        LPtoDP(handle_, &point, 1);
        return point;
    }
    POINT DeviceOf(const mvgrid& grid, double x, double y) const {
        return Device(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    }
    COLORREF Pixel(POINT device) const { return mvReadWindowPixel(window_, device); }
    COLORREF Pixel(int x, int y) const { return Pixel(POINT{x, y}); }
    COLORREF WorldPixel(const mvgrid& grid, double x, double y) const { return Pixel(DeviceOf(grid, x, y)); }
    // The darkest pixel (least sum of channels) within a square of the
    // given reach around a device point.
    COLORREF DarkestNear(POINT device, int reach = 1) const {
        COLORREF darkest = White;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const COLORREF colour = Pixel(device.x + dx, device.y + dy);
                if (Sum(colour) < Sum(darkest)) {
                    darkest = colour;
                }
            }
        }
        return darkest;
    }
    static int Sum(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> result;
        for (const mvdrawntext& text : texts_) {
            result.push_back(text.text);
        }
        return result;
    }
    const mvdrawntext* FindText(std::u16string_view text) const {
        const auto found = std::find_if(texts_.begin(), texts_.end(),
                                        [&](const mvdrawntext& drawn) { return drawn.text == text; });
        return found != texts_.end() ? &*found : nullptr;
    }
    bool Drew(std::u16string_view text) const { return FindText(text) != nullptr; }

    HWND window_ = nullptr;
    HDC handle_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<TDC> dc_;
    std::vector<mvdrawntext> texts_;
    int ellipses_ = 0;
    int polylines_ = 0;
};
