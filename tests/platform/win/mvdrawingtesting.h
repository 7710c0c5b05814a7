// Shared by the drawing tests (GDI and GDI+): a visible window of Width by
// Height client pixels, a device context on it, and readings of its pixels.
#pragma once

#include <vector>

#include "platform/display/mvwindowimage.h"
#include "tests/platform/win/mvwintesting.h"

// A line that doubles back many times on one column and then on one row,
// as a curve sampled far finer than the pixels does, and the line through
// its turns at the extremes only, which covers the same stretches.
struct mvzigzagline {
    std::vector<POINT> dense;
    std::vector<POINT> extremes;

    mvzigzagline() {
        dense = {{10, 130}, {50, 110}};
        for (int i = 0; i < 40; ++i) {
            dense.push_back({50, 20 + i}); // the highest first, then lower ...
            dense.push_back({50, 140 - i});
        }
        dense.push_back({50, 90});
        dense.push_back({120, 60});
        for (int i = 0; i < 30; ++i) {
            dense.push_back({180 - i, 60});
            dense.push_back({100 + i, 60});
        }
        dense.push_back({140, 60});
        dense.push_back({190, 10});
        extremes = {{10, 130}, {50, 110}, {50, 20},  {50, 140}, {50, 90},
                    {120, 60}, {180, 60}, {100, 60}, {140, 60}, {190, 10}};
    }
};

class mvdrawingtest : public mvwindowtest {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 150;

    void SetUp() override {
        mvwindowtest::SetUp();
        window_ = TopLevel(50, 50, Width, Height);
        mvmessagepump::PumpPending();
        dc_ = GetDC(window_);
    }
    void TearDown() override {
        ReleaseDC(window_, dc_);
        mvwindowtest::TearDown();
    }

    COLORREF Pixel(int x, int y) const { return mvReadWindowPixel(window_, {x, y}); }

    // Every pixel of the window, row by row.
    std::vector<COLORREF> Snapshot() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }

    int CountInRow(int y, int from, int to, COLORREF color) const {
        int count = 0;
        for (int x = from; x < to; ++x) {
            count += Pixel(x, y) == color ? 1 : 0;
        }
        return count;
    }

    int CountInColumn(int x, int from, int to, COLORREF color) const {
        int count = 0;
        for (int y = from; y < to; ++y) {
            count += Pixel(x, y) == color ? 1 : 0;
        }
        return count;
    }

    void Fill(COLORREF color) {
        RECT all{0, 0, Width, Height};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }

    // The page's drawing coordinates: 0.01 mm, y upwards, origin at the bottom left.
    void UsePageMapping(HDC dc) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 2540, -2540, nullptr);
        SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
        SetViewportOrgEx(dc, 0, Height, nullptr);
    }

    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};
