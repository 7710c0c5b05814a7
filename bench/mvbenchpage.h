// Pages for the drawing benchmarks. mvbenchbitmap: a memory bitmap with the
// page's mapping (0.01 mm logical units, y upwards from the bottom left).
// mvbenchpage: such a bitmap with a grid over the given ranges laid out on
// the whole bitmap (LayOut lays it out on a smaller client at the bottom
// left).
#pragma once

#include <cmath>
#include <memory>

#include "platform/owl/TDC.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"

class mvbenchbitmap {
public:
    static constexpr int DevicePixelsPerInch = 96;
    static constexpr int UnitsPerInch = 2540; // the page's 0.01 mm

    // A bitmap of width x height device pixels.
    mvbenchbitmap(int width, int height)
        : width_(width), height_(height), handle_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateCompatibleBitmap(handle_, width, height)) {
        SelectObject(handle_, bitmap_);
        SetPageMapping();
        dc_ = std::make_unique<TDC>(handle_);
    }
    ~mvbenchbitmap() {
        dc_.reset();
        DeleteDC(handle_);
        DeleteObject(bitmap_);
    }
    mvbenchbitmap(const mvbenchbitmap&) = delete;
    mvbenchbitmap& operator=(const mvbenchbitmap&) = delete;

    TDC& dc() { return *dc_; }
    // The logical rectangle of a client of the given device size at the
    // bottom left.
    static TRect ClientRect(int clientWidth, int clientHeight) {
        return TRect(0, clientHeight * UnitsPerInch / DevicePixelsPerInch,
                     clientWidth * UnitsPerInch / DevicePixelsPerInch, 0);
    }
    // Paints the whole bitmap white, as a page window's background.
    void Clear() {
        RECT all{0, 0, width_, height_};
        SetMapMode(handle_, MM_TEXT);
        SetViewportOrgEx(handle_, 0, 0, nullptr);
        FillRect(handle_, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetPageMapping();
    }

private:
    void SetPageMapping() {
        SetMapMode(handle_, MM_ANISOTROPIC);
        SetWindowExtEx(handle_, UnitsPerInch, -UnitsPerInch, nullptr);
        SetViewportExtEx(handle_, DevicePixelsPerInch, DevicePixelsPerInch, nullptr);
        SetViewportOrgEx(handle_, 0, height_, nullptr);
    }

    int width_;
    int height_;
    HDC handle_;
    HBITMAP bitmap_;
    std::unique_ptr<TDC> dc_;
};

class mvbenchpage : public mvbenchbitmap {
public:
    mvbenchpage(int width, int height, double xMin, double xMax, double yMin, double yMax)
        : mvbenchbitmap(width, height) {
        grid.xMin = xMin;
        grid.xMax = xMax;
        grid.yMin = yMin;
        grid.yMax = yMax;
        LayOut(width, height);
    }

    void LayOut(int clientWidth, int clientHeight) {
        grid.Layout(dc(), ClientRect(clientWidth, clientHeight));
    }
    // Device pixels of the plot area across (or up).
    int PlotPixels(bool across) const {
        const TRect& plot = grid.GetPlotRect();
        return across ? static_cast<int>(std::lround((plot.right - plot.left) / grid.GetXPixelExact()))
                      : static_cast<int>(std::lround((plot.top - plot.bottom) / grid.GetYPixelExact()));
    }

    mvgrid grid;
};
