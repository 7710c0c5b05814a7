// A page for the drawing benchmarks: a memory bitmap with the page's
// mapping (0.01 mm logical units, y upwards from the bottom left) and a grid
// over the given ranges laid out on the whole bitmap (LayOut lays it out on
// a smaller client at the bottom left).
#pragma once

#include <cmath>
#include <memory>

#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

class mvbenchpage {
public:
    static constexpr int DevicePixelsPerInch = 96;
    static constexpr int UnitsPerInch = 2540; // the page's 0.01 mm

    // A bitmap of width x height device pixels.
    mvbenchpage(int width, int height, double xMin, double xMax, double yMin, double yMax)
        : handle_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(handle_, width, height)) {
        SelectObject(handle_, bitmap_);
        SetMapMode(handle_, MM_ANISOTROPIC);
        SetWindowExtEx(handle_, UnitsPerInch, -UnitsPerInch, nullptr);
        SetViewportExtEx(handle_, DevicePixelsPerInch, DevicePixelsPerInch, nullptr);
        SetViewportOrgEx(handle_, 0, height, nullptr);
        dc_ = std::make_unique<TDC>(handle_);
        grid.xMin = xMin;
        grid.xMax = xMax;
        grid.yMin = yMin;
        grid.yMax = yMax;
        LayOut(width, height);
    }
    ~mvbenchpage() {
        dc_.reset();
        DeleteDC(handle_);
        DeleteObject(bitmap_);
    }
    mvbenchpage(const mvbenchpage&) = delete;
    mvbenchpage& operator=(const mvbenchpage&) = delete;

    TDC& dc() { return *dc_; }
    void LayOut(int clientWidth, int clientHeight) {
        grid.Layout(*dc_, TRect(0, clientHeight * UnitsPerInch / DevicePixelsPerInch,
                                clientWidth * UnitsPerInch / DevicePixelsPerInch, 0));
    }
    // Device pixels of the plot area across (or up).
    int PlotPixels(bool across) const {
        const TRect& plot = grid.GetPlotRect();
        return across ? static_cast<int>(std::lround((plot.right - plot.left) / grid.GetXPixelExact()))
                      : static_cast<int>(std::lround((plot.top - plot.bottom) / grid.GetYPixelExact()));
    }

    mvgrid grid;

private:
    HDC handle_;
    HBITMAP bitmap_;
    std::unique_ptr<TDC> dc_;
};
