#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <limits>

#include "platform/win/mvgdiregion.h"
#include "platform/win/mvraster.h"
#include "support/mvtestcolours.h"
#include "tests/platform/win/mvdrawingtesting.h"

namespace {

// The drawing window, with backgrounds.
class Drawing : public mvdrawingtest {
protected:
    // A background where neighbouring pixels differ, so that no operation looks right by accident.
    void FillWithGradient() {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                SetPixelV(dc_, x, y, RGB(x, y, (x * 7 + y * 13) & 0xFF));
            }
        }
    }
};

TEST(Arithmetic, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {8, 96, 72, 11}, {-8, 96, 72, -11}, {3, 1, 2, 2},  {-3, 1, 2, -2},     {3, -1, 2, -2},
        {-3, -1, 2, 2},  {7, 1, -2, -4},    {5, 2, 0, -1}, {9, 2540, 72, 318}, {1 << 30, 4, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

TEST_F(Drawing, NotXorPenDrawnTwiceRestoresEveryPixel) {
    FillWithGradient();
    std::vector<COLORREF> before = Snapshot();
    HPEN wide = CreatePen(PS_SOLID, 3, Blue);
    HPEN dotted = CreatePen(PS_DOT, 1, Black);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, Red);
    SelectObject(dc_, hatch);
    SetROP2(dc_, R2_NOTXORPEN);
    const POINT polygon[] = {{120, 20}, {190, 60}, {150, 140}, {100, 90}, {170, 30}};
    auto drawAll = [&] {
        SelectObject(dc_, wide);
        MoveToEx(dc_, 5, 5, nullptr);
        LineTo(dc_, 180, 140);
        Rectangle(dc_, 20, 30, 90, 100);
        Polygon(dc_, polygon, 5);
        Ellipse(dc_, 30, 40, 110, 130);
        Arc(dc_, 0, 0, 60, 60, 60, 30, 30, 0);
        SelectObject(dc_, dotted);
        Rectangle(dc_, 10, 10, 190, 140);
        SelectObject(dc_, GetStockObject(NULL_PEN));
        Pie(dc_, 140, 90, 199, 149, 199, 120, 170, 90);
    };
    drawAll();
    // Drawn once, the pixels under the line become the inverse of pen xor background.
    EXPECT_EQ(Pixel(5, 5), RGB(255 - 5, 255 - 5, 100));
    // On the first rectangle's outline (blue pen), inside the dotted one (red hatch line there):
    // two operations, each once.
    EXPECT_EQ(Pixel(20, 60), RGB(255 - 20, 60, 255 - ((20 * 7 + 60 * 13) & 0xFF)));
    int changedInPolygon = 0;
    for (int y = 40; y < 60; ++y) {
        for (int x = 150; x < 190; ++x) {
            changedInPolygon += Pixel(x, y) != before[static_cast<size_t>(y * Width + x)] ? 1 : 0;
        }
    }
    EXPECT_GT(changedInPolygon, 100);
    EXPECT_EQ(Pixel(2, 145), before[145 * Width + 2]);
    drawAll();
    EXPECT_EQ(Snapshot(), before);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    DeleteObject(wide);
    DeleteObject(dotted);
    DeleteObject(hatch);
}

TEST_F(Drawing, BinaryRasterOperationsFollowTheirTruthTables) {
    struct Case {
        int rop;
        COLORREF expected; // pen Red on background RGB(0x0F, 0xF0, 0x55)
    };
    constexpr COLORREF background = RGB(0x0F, 0xF0, 0x55);
    const Case cases[] = {
        {R2_COPYPEN, Red},
        {R2_NOTXORPEN, RGB(0x0F, 0x0F, 0xAA)},
        {R2_MASKNOTPEN, RGB(0x00, 0xF0, 0x55)},
        {R2_XORPEN, RGB(0xF0, 0xF0, 0x55)},
        {R2_NOT, RGB(0xF0, 0x0F, 0xAA)},
        {R2_NOP, background},
        {R2_BLACK, Black},
        {R2_MERGEPEN, RGB(0xFF, 0xF0, 0x55)},
    };
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    SelectObject(dc_, pen);
    for (const Case& c : cases) {
        Fill(background);
        SetROP2(dc_, c.rop);
        MoveToEx(dc_, 10, 20, nullptr);
        LineTo(dc_, 30, 20);
        EXPECT_EQ(Pixel(15, 20), c.expected) << "R2 " << c.rop;
        EXPECT_EQ(Pixel(30, 20), background) << "the last point is not drawn";
    }
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(Drawing, HundredthsOfAMillimetreUpwardsDrawAtTheScreenResolution) {
    Fill(White);
    UsePageMapping(dc_);
    // 10 mm at 96 dpi is 37.8 pixels: from 5 mm (18.9 -> 19) to 15 mm (56.7 -> 57).
    MoveToEx(dc_, 500, 500, nullptr);
    LineTo(dc_, 1500, 500);
    MoveToEx(dc_, 2000, 500, nullptr);
    LineTo(dc_, 2000, 1500);
    int row = Height - 19;
    EXPECT_EQ(CountInRow(row, 0, 70, Black), 38);
    EXPECT_EQ(Pixel(19, row), Black);
    EXPECT_EQ(Pixel(57, row), White);
    // The vertical line runs upwards from 5 mm above the bottom edge.
    EXPECT_EQ(CountInColumn(76, 0, Height, Black), 38);
    EXPECT_EQ(Pixel(76, Height - 19), Black);
    EXPECT_EQ(Pixel(76, Height - 57), White);
}

TEST_F(Drawing, LogicalAndDeviceCoordinatesRoundTripWithThePlatformsRounding) {
    UsePageMapping(dc_);
    for (int device = -300; device <= 300; ++device) {
        POINT point{device, device};
        DPtoLP(dc_, &point, 1);
        LPtoDP(dc_, &point, 1);
        EXPECT_EQ(point.x, device);
        EXPECT_EQ(point.y, device);
    }
    POINT points[] = {{13, 0}, {14, 0}, {-14, 0}, {2540, 2540}};
    LPtoDP(dc_, points, 4);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_EQ(points[2].x, -1);
    EXPECT_EQ(points[3].x, 96);
    EXPECT_EQ(points[3].y, Height - 96);
    // Halves round up, whatever the sign.
    SetWindowExtEx(dc_, 2, 2, nullptr);
    SetViewportExtEx(dc_, 1, 1, nullptr);
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    POINT halves[] = {{1, -1}, {3, -3}};
    LPtoDP(dc_, halves, 2);
    EXPECT_EQ(halves[0].x, 1);
    EXPECT_EQ(halves[0].y, 0);
    EXPECT_EQ(halves[1].x, 2);
    EXPECT_EQ(halves[1].y, -1);
}

TEST_F(Drawing, IsotropicMappingKeepsUnitsEqual) {
    SetMapMode(dc_, MM_ISOTROPIC);
    SetWindowExtEx(dc_, 100, 100, nullptr);
    SetViewportExtEx(dc_, 200, -50, nullptr);
    SIZE extent;
    GetViewportExtEx(dc_, &extent);
    EXPECT_EQ(extent.cx, 50);
    EXPECT_EQ(extent.cy, -50);
    // Other modes ignore extents.
    SetMapMode(dc_, MM_TEXT);
    EXPECT_TRUE(SetWindowExtEx(dc_, 5, 5, nullptr));
    GetWindowExtEx(dc_, &extent);
    EXPECT_EQ(extent.cx, 1);
}

TEST_F(Drawing, CosmeticDashesAndOpaqueGaps) {
    struct Case {
        int style;
        std::vector<int> runs; // first on, then off, ...
    };
    const Case cases[] = {{PS_DOT, {3, 3, 3}}, {PS_DASH, {18, 6, 18}}, {PS_DASHDOT, {9, 6, 3, 6, 9}}};
    for (const Case& c : cases) {
        Fill(White);
        HPEN pen = CreatePen(c.style, 0, Black);
        SelectObject(dc_, pen);
        SetBkMode(dc_, TRANSPARENT);
        MoveToEx(dc_, 0, 10, nullptr);
        LineTo(dc_, Width, 10);
        int x = 0;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            COLORREF expected = i % 2 == 0 ? Black : White;
            EXPECT_EQ(CountInRow(10, x, x + c.runs[i], expected), c.runs[i])
                << "style " << c.style << " run " << i;
            x += c.runs[i];
        }
        // With an opaque background the gaps take the background colour.
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, Red);
        MoveToEx(dc_, 0, 20, nullptr);
        LineTo(dc_, Width, 20);
        EXPECT_EQ(Pixel(c.runs[0], 20), Red);
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST_F(Drawing, WidePensAndTheirEndCaps) {
    Fill(White);
    // A dashed CreatePen wider than a pixel draws solid.
    HPEN wideDash = CreatePen(PS_DASH, 5, Black);
    SelectObject(dc_, wideDash);
    MoveToEx(dc_, 20, 20, nullptr);
    LineTo(dc_, 120, 20);
    EXPECT_EQ(CountInRow(20, 20, 120, Black), 100);
    EXPECT_EQ(CountInColumn(50, 10, 30, Black), 5);

    LOGBRUSH brush{BS_SOLID, Blue, 0};
    HPEN square = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID, 10, &brush, 0, nullptr);
    HPEN flat =
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | PS_SOLID, 10, &brush, 0, nullptr);
    SelectObject(dc_, square);
    MoveToEx(dc_, 50, 60, nullptr);
    LineTo(dc_, 100, 60);
    SelectObject(dc_, flat);
    MoveToEx(dc_, 50, 100, nullptr);
    LineTo(dc_, 100, 100);
    // Square caps reach half the width beyond the ends; flat caps stop at them.
    EXPECT_EQ(Pixel(46, 60), Blue);
    EXPECT_EQ(Pixel(44, 60), White);
    EXPECT_EQ(Pixel(104, 60), Blue);
    EXPECT_EQ(Pixel(105, 60), White);
    EXPECT_EQ(Pixel(49, 100), White);
    EXPECT_EQ(Pixel(51, 100), Blue);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(wideDash);
    DeleteObject(square);
    DeleteObject(flat);
}

TEST(ThinStraightRuns, KeepTheFirstTwoTheExtremesAndTheLastTwoOfEachRun) {
    const auto thinned = [](const std::vector<POINT>& points) {
        std::vector<mvpointd> line;
        for (const POINT& p : points) {
            line.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        }
        mvThinStraightRuns(line);
        std::vector<POINT> result;
        for (const mvpointd& p : line) {
            result.push_back({static_cast<LONG>(p.x), static_cast<LONG>(p.y)});
        }
        return result;
    };
    const auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
    };
    EXPECT_TRUE(same(thinned(mvzigzagline().dense), {{10, 130},
                                                     {50, 110},
                                                     {50, 20},
                                                     {50, 140},
                                                     {50, 101},
                                                     {50, 90},
                                                     {120, 60},
                                                     {180, 60},
                                                     {100, 60},
                                                     {129, 60},
                                                     {140, 60},
                                                     {190, 10}}));
    // Six points on a line, and lines that never share a column or row, stay whole.
    const std::vector<POINT> six = {{1, 5}, {1, 9}, {1, 2}, {1, 8}, {1, 3}, {1, 4}};
    EXPECT_TRUE(same(thinned(six), six));
    const std::vector<POINT> diagonal = {{1, 1}, {2, 2}, {3, 3}};
    EXPECT_TRUE(same(thinned(diagonal), diagonal));
    EXPECT_TRUE(thinned({}).empty());
    // The extremes may be the ends: each point is kept once.
    EXPECT_TRUE(same(thinned({{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}}),
                     {{7, 1}, {7, 2}, {7, 6}, {7, 7}}));
}

namespace {

double DistanceToSegment(const mvpointd& p, const mvpointd& a, const mvpointd& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The farthest that a point of the line lies from the simplified line.
double Stray(const std::vector<mvpointd>& line, const std::vector<mvpointd>& simplified) {
    double stray = 0;
    for (const mvpointd& p : line) {
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t i = 1; i < simplified.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(p, simplified[i - 1], simplified[i]));
        }
        stray = std::max(stray, nearest);
    }
    return stray;
}

} // namespace

TEST(SimplifyLine, DropsOnlyPointsWithinTheToleranceOfTheLineLeft) {
    constexpr double Tolerance = 0.1;
    // A wave and a steep hyperbola sampled at a quarter pixel, as curves are.
    std::vector<mvpointd> wave;
    std::vector<mvpointd> hyperbola;
    for (double x = 0; x <= 800; x += 0.25) {
        wave.push_back({x, 300 + 150 * std::sin(x / 40)});
        hyperbola.push_back({x, 300 + 2000 / (x - 400.125)});
    }
    for (const std::vector<mvpointd>& line : {wave, hyperbola}) {
        std::vector<mvpointd> simplified = line;
        mvSimplifyLine(simplified, Tolerance);
        EXPECT_LT(simplified.size(), line.size() / 10);
        EXPECT_LE(Stray(line, simplified), Tolerance * (1 + 1e-9));
        EXPECT_EQ(simplified.front().x, line.front().x);
        EXPECT_EQ(simplified.back().y, line.back().y);
    }
    // Turning back along the same line, and turning a corner, keep the turn.
    const std::vector<mvpointd> cases[] = {
        {{0, 0}, {5, 0}, {10, 0}, {5, 0.01}},
        {{0, 0}, {10, 0}, {10, 10}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 0.5}},
    };
    for (const std::vector<mvpointd>& line : cases) {
        std::vector<mvpointd> simplified = line;
        mvSimplifyLine(simplified, Tolerance);
        EXPECT_LE(Stray(line, simplified), Tolerance * (1 + 1e-9));
    }
    // Points closer than the tolerance go; a straight run keeps its ends.
    std::vector<mvpointd> straight = {{0, 0}, {0.05, 0.02}, {3, 1}, {6, 2}, {9, 3}};
    mvSimplifyLine(straight, Tolerance);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight.back().x, 9);
}

TEST_F(Drawing, LinesDoublingBackOnAColumnOrRowStrokeLikeTheLineThroughTheirTurns) {
    const mvzigzagline line;
    LOGBRUSH brush{BS_SOLID, Blue, 0};
    const HPEN pens[] = {
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 7, &brush, 0, nullptr),
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | PS_SOLID, 5, &brush, 0, nullptr),
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL | PS_SOLID, 4, &brush, 0, nullptr),
        CreatePen(PS_SOLID, 1, Blue),
    };
    for (const HPEN pen : pens) {
        SelectObject(dc_, pen);
        Fill(White);
        Polyline(dc_, line.extremes.data(), static_cast<int>(line.extremes.size()));
        const std::vector<COLORREF> expected = Snapshot();
        Fill(White);
        Polyline(dc_, line.dense.data(), static_cast<int>(line.dense.size()));
        EXPECT_EQ(Snapshot(), expected);
        EXPECT_EQ(Pixel(50, 20), Blue);
    }
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    for (const HPEN pen : pens) {
        DeleteObject(pen);
    }
}

// A round pen far wider than the window strokes as one that just covers it.
TEST_F(Drawing, PensWiderThanTheSurfaceCoverItAll) {
    Fill(White);
    LOGBRUSH brush{BS_SOLID, Blue, 0};
    HPEN huge =
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 40000000, &brush, 0, nullptr);
    SelectObject(dc_, huge);
    const mvzigzagline line;
    Polyline(dc_, line.dense.data(), static_cast<int>(line.dense.size()));
    const std::vector<COLORREF> all(static_cast<size_t>(Width * Height), Blue);
    EXPECT_EQ(Snapshot(), all);
    // A pen that reaches part of the window leaves the rest.
    Fill(White);
    HPEN wide =
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, 60, &brush, 0, nullptr);
    SelectObject(dc_, wide);
    MoveToEx(dc_, 0, 0, nullptr);
    LineTo(dc_, 0, 1);
    EXPECT_EQ(Pixel(20, 20), Blue);
    EXPECT_EQ(Pixel(35, 35), White);
    // Through a clip its edge only just reaches, 0.3 pixels inside the edge.
    Fill(White);
    HRGN corner = CreateRectRgn(21, 21, 23, 23);
    SelectClipRgn(dc_, corner);
    DeleteObject(corner);
    MoveToEx(dc_, 0, 0, nullptr);
    LineTo(dc_, 0, 0);
    SelectClipRgn(dc_, nullptr);
    EXPECT_EQ(Pixel(21, 21), Blue);
    EXPECT_EQ(Pixel(22, 22), White);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(huge);
    DeleteObject(wide);
}

// Wide strokes drawn tile by tile through small clips give the pixels they
// give drawn whole: a tile the pen covers entirely is filled without the
// rasteriser, a tile it covers in part must not be, and a part of the line
// beyond a tile's right edge must not spill into its last column. The lines
// run along the axes and turn without round joins, whose polygons round
// differently where the mask starts elsewhere.
TEST_F(Drawing, WideStrokesThroughSmallClipsGiveTheirWholePixels) {
    const POINT bends[] = {{20, 20}, {120, 20}, {120, 130}, {180, 130}, {180, 60}};
    const struct Case {
        const char* name;
        DWORD style;
        DWORD width;
    } cases[] = {
        {"mitres and flat ends", PS_JOIN_MITER | PS_ENDCAP_FLAT, 37},
        {"bevels and square ends", PS_JOIN_BEVEL | PS_ENDCAP_SQUARE, 29},
    };
    constexpr int Tile = 8;
    LOGBRUSH brush{BS_SOLID, Blue, 0};
    for (const Case& c : cases) {
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.style, c.width, &brush, 0, nullptr);
        SelectObject(dc_, pen);
        Fill(White);
        Polyline(dc_, bends, 5);
        const std::vector<COLORREF> whole = Snapshot();
        Fill(White);
        for (int top = 0; top < Height; top += Tile) {
            for (int left = 0; left < Width; left += Tile) {
                HRGN tile = CreateRectRgn(left, top, left + Tile, top + Tile);
                SelectClipRgn(dc_, tile);
                DeleteObject(tile);
                Polyline(dc_, bends, 5);
            }
        }
        SelectClipRgn(dc_, nullptr);
        EXPECT_EQ(Snapshot(), whole) << c.name;
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

// Every binary operation, over a thick stroke whose rows start and end at
// every offset: each covered pixel becomes what the truth table makes of
// the pen and that pixel, and no other pixel changes.
TEST_F(Drawing, EveryBinaryOperationChangesExactlyTheCoveredPixels) {
    constexpr COLORREF PenColour = RGB(0x35, 0xCA, 0x96);
    LOGBRUSH brush{BS_SOLID, PenColour, 0};
    HPEN pen =
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 23, &brush, 0, nullptr);
    SelectObject(dc_, pen);
    const POINT turn[] = {{10, 10}, {150, 140}, {190, 20}};
    const auto stroke = [&] { Polyline(dc_, turn, 3); };
    Fill(White);
    SetROP2(dc_, R2_BLACK);
    stroke();
    const std::vector<COLORREF> coverage = Snapshot();
    ASSERT_GT(std::count(coverage.begin(), coverage.end(), Black), 5000);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
        FillWithGradient();
        const std::vector<COLORREF> before = Snapshot();
        SetROP2(dc_, rop);
        stroke();
        const std::vector<COLORREF> after = Snapshot();
        int wrong = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const bool covered = coverage[i] == Black;
            wrong += after[i] != (covered ? mvRop2(rop, PenColour, before[i]) : before[i]) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "R2 " << rop;
    }
    SetROP2(dc_, R2_COPYPEN);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(Drawing, RectanglesAndEllipsesCoverTheirBoxesWithoutRightAndBottomEdges) {
    Fill(White);
    HBRUSH red = CreateSolidBrush(Red);
    SelectObject(dc_, red);
    Rectangle(dc_, 10, 10, 20, 20);
    EXPECT_EQ(Pixel(10, 10), Black);
    EXPECT_EQ(Pixel(19, 15), Black);
    EXPECT_EQ(Pixel(15, 15), Red);
    EXPECT_EQ(Pixel(20, 15), White);
    // Without a pen the fill is one pixel smaller.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Rectangle(dc_, 30, 10, 40, 20);
    EXPECT_EQ(Pixel(30, 10), Red);
    EXPECT_EQ(Pixel(38, 18), Red);
    EXPECT_EQ(Pixel(39, 15), White);

    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Ellipse(dc_, 50, 50, 91, 91);
    EXPECT_EQ(Pixel(50, 70), Black);
    EXPECT_EQ(Pixel(90, 70), Black);
    EXPECT_EQ(Pixel(70, 50), Black);
    EXPECT_EQ(Pixel(70, 90), Black);
    EXPECT_EQ(Pixel(70, 70), White);
    EXPECT_EQ(Pixel(52, 52), White);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// A circle far larger than the surface draws only its part across it, in
// place: the top of one a million pixels round lies flat on row 50, and
// one around the whole surface fills it.
TEST_F(Drawing, HugeEllipsesDrawTheirVisiblePart) {
    Fill(White);
    constexpr int Radius = 1000000;
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Ellipse(dc_, 50 - Radius, 50, 50 + Radius + 1, 50 + 2 * Radius + 1);
    EXPECT_EQ(CountInRow(50, 0, Width, Black), Width);
    EXPECT_EQ(CountInColumn(10, 0, Height, Black), 1);
    SelectObject(dc_, GetStockObject(NULL_PEN));
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    Ellipse(dc_, 100 - Radius, 75 - Radius, 100 + Radius, 75 + Radius);
    EXPECT_EQ(CountInRow(0, 0, Width, Black), Width);
    EXPECT_EQ(CountInColumn(Width - 1, 0, Height, Black), Height);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

TEST_F(Drawing, PolygonFillModes) {
    const POINT star[] = {{100, 10}, {130, 110}, {50, 45}, {150, 45}, {70, 110}};
    for (int mode : {ALTERNATE, WINDING}) {
        Fill(White);
        SelectObject(dc_, GetStockObject(NULL_PEN));
        SelectObject(dc_, GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(dc_, mode);
        Polygon(dc_, star, 5);
        EXPECT_EQ(Pixel(100, 30), Black);
        EXPECT_EQ(Pixel(100, 65), mode == WINDING ? Black : White) << "centre of the star, mode " << mode;
        EXPECT_EQ(Pixel(100, 120), White);
    }
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

TEST_F(Drawing, ArcsRunCounterClockwiseOnTheScreenWhateverTheMapping) {
    Fill(White);
    // From the right-hand point to the top point: the upper right quarter.
    Arc(dc_, 20, 20, 81, 81, 80, 50, 50, 20);
    auto blackIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            count += CountInRow(y, left, right, Black);
        }
        return count;
    };
    EXPECT_GT(blackIn(52, 18, 83, 49), 30);
    EXPECT_EQ(blackIn(18, 18, 49, 83), 0);
    EXPECT_EQ(blackIn(52, 52, 83, 83), 0);
    // In page coordinates (y upwards) the same figures give the same quarter on the screen.
    Fill(White);
    UsePageMapping(dc_);
    int left = 2000;
    int right = 4000;
    int bottom = 1000;
    int top = 3000;
    Arc(dc_, left, top, right, bottom, right, 2000, 3000, top);
    SetMapMode(dc_, MM_TEXT);
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    int centreX = 113;
    int centreY = Height - 76;
    EXPECT_EQ(CountInRow(centreY - 30, centreX, Width, Black) > 0, true);
    EXPECT_EQ(CountInRow(centreY - 30, 0, centreX, Black), 0);
    EXPECT_EQ(CountInRow(centreY + 30, 0, Width, Black), 0);
}

TEST_F(Drawing, ClippingWithSavedStates) {
    Fill(White);
    HRGN region = CreateRectRgn(20, 20, 60, 60);
    EXPECT_EQ(GetClipRgn(dc_, region), 0);
    EXPECT_EQ(SelectClipRgn(dc_, region), SIMPLEREGION);
    DeleteObject(region);
    int saved = SaveDC(dc_);
    IntersectClipRect(dc_, 40, 40, 100, 100);
    Fill(Red);
    EXPECT_EQ(Pixel(45, 45), Red);
    EXPECT_EQ(Pixel(30, 30), White);
    RestoreDC(dc_, saved);
    Fill(Blue);
    EXPECT_EQ(Pixel(30, 30), Blue);
    EXPECT_EQ(Pixel(60, 60), White);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc_, copy), 1);
    RECT box;
    EXPECT_EQ(GetRgnBox(copy, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 60);
    DeleteObject(copy);
    SelectClipRgn(dc_, nullptr);
    Fill(Black);
    EXPECT_EQ(Pixel(100, 100), Black);
    // Outside the clip region a pixel cannot be read.
    IntersectClipRect(dc_, 0, 0, 10, 10);
    EXPECT_EQ(GetPixel(dc_, 50, 50), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc_, 5, 5), Black);
}

TEST_F(Drawing, RegionsCombineAndTestPoints) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 12, 12));
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_FALSE(PtInRegion(result, 2, 2));
    EXPECT_EQ(CombineRgn(result, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(result, 7, 7));
    EXPECT_EQ(OffsetRgn(a, 100, 0), SIMPLEREGION);
    RECT inside{104, 4, 106, 6};
    EXPECT_TRUE(RectInRegion(a, &inside));
    HRGN circle = CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_TRUE(PtInRegion(circle, 10, 10));
    EXPECT_FALSE(PtInRegion(circle, 1, 1));
    for (HRGN region : {a, b, result, circle}) {
        EXPECT_TRUE(DeleteObject(region));
    }
}

// A mapping can put a plot's corners anywhere in the int range: a region
// made from them, or moved there, still holds the device's pixels it covers.
TEST_F(Drawing, RegionsReachingPastTheIntRangeHoldThePixelsTheyCover) {
    constexpr int Far = std::numeric_limits<int>::max() - 1000;
    HRGN wide = CreateRectRgn(-Far, -Far, 2960, Far);
    EXPECT_TRUE(PtInRegion(wide, 0, 0));
    EXPECT_TRUE(PtInRegion(wide, 2959, 100000));
    EXPECT_FALSE(PtInRegion(wide, 2960, 0));
    RECT box{};
    EXPECT_EQ(GetRgnBox(wide, &box), SIMPLEREGION);
    EXPECT_LT(box.left, -Width);
    EXPECT_EQ(box.right, 2960);
    EXPECT_GT(box.bottom, Height);

    Fill(White);
    SelectClipRgn(dc_, wide);
    HBRUSH black = CreateSolidBrush(Black);
    RECT all{0, 0, Width, Height};
    FillRect(dc_, &all, black);
    EXPECT_EQ(GetPixel(dc_, 0, 0), Black);
    EXPECT_EQ(GetPixel(dc_, Width - 1, Height - 1), Black);
    SelectClipRgn(dc_, nullptr);

    // Moved a little, it keeps its pixels; moved as far as an int goes,
    // the pixels that pass the limits are dropped, so no region can span
    // more than an int holds.
    EXPECT_EQ(OffsetRgn(wide, 100, 0), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(wide, 3059, 0));
    EXPECT_FALSE(PtInRegion(wide, 3060, 0));
    HRGN small = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(OffsetRgn(small, Far, 0), NULLREGION);
    EXPECT_EQ(OffsetRgn(wide, -Far, 0), NULLREGION);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(both, wide, small, RGN_OR), NULLREGION);
    EXPECT_EQ(GetRgnBox(both, &box), NULLREGION);
    for (HRGN region : {wide, small, both}) {
        EXPECT_TRUE(DeleteObject(region));
    }
    EXPECT_TRUE(DeleteObject(black));
}

TEST_F(Drawing, MemoryBitmapCopiedWithTheSameMappingGivesTheSameImage) {
    Fill(White);
    // The page's double buffering: a memory context with the page mapping, its window
    // origin at the logical top-left corner, copied in one BitBlt of the logical client rectangle.
    UsePageMapping(dc_);
    RECT client{0, 0, Width, Height};
    DPtoLP(dc_, reinterpret_cast<POINT*>(&client), 2);
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, Width, Height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, 2540, -2540, nullptr);
    SetViewportExtEx(memory, 96, 96, nullptr);
    SetWindowOrgEx(memory, client.left, client.top, nullptr);
    RECT area = client;
    HBRUSH blue = CreateSolidBrush(Blue);
    FillRect(memory, &area, blue);
    HPEN pen = CreatePen(PS_SOLID, 0, Red);
    SelectObject(memory, pen);
    MoveToEx(memory, 500, 500, nullptr);
    LineTo(memory, 1500, 500);
    BitBlt(dc_, client.left, client.top, client.right - client.left, client.bottom - client.top, memory,
           client.left, client.top, SRCCOPY);
    EXPECT_EQ(Pixel(0, 0), Blue);
    EXPECT_EQ(Pixel(Width - 1, Height - 1), Blue);
    EXPECT_EQ(Pixel(19, Height - 19), Red);
    EXPECT_EQ(Pixel(56, Height - 19), Red);
    EXPECT_EQ(Pixel(57, Height - 19), Blue);
    // A bitmap lives in one context at a time, and cannot be deleted while selected.
    HDC other = CreateCompatibleDC(dc_);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(memory, GetStockObject(BLACK_PEN));
    SelectObject(memory, previous);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    DeleteObject(pen);
    DeleteObject(blue);
}

// A plain copy takes a road of its own; P AND S under a white brush gives
// the same pixels through the general one.
TEST_F(Drawing, PlainCopiesGiveWhatTheGeneralOperationsGive) {
    struct Case {
        const char* what;
        int x, y, width, height, sourceX, sourceY;
        bool clipped;
    };
    const Case cases[] = {
        {"the whole source", 10, 10, 80, 60, 0, 0, false},
        {"a source partly off its surface", 30, 40, 70, 50, -10, 25, false},
        {"through an elliptic clip", 0, 0, 120, 100, 5, 5, true},
        {"a target partly off the window", 150, 120, 80, 60, 0, 0, false},
    };
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc_, 80, 60);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            SetPixelV(memory, x, y, RGB(x * 3, y * 4, (x * 7 + y * 13) & 0xFF));
        }
    }
    HRGN ellipse = CreateEllipticRgn(15, 10, 110, 90);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    for (const Case& c : cases) {
        auto copied = [&](DWORD rop) {
            SelectClipRgn(dc_, nullptr);
            FillWithGradient();
            SelectClipRgn(dc_, c.clipped ? ellipse : nullptr);
            BitBlt(dc_, c.x, c.y, c.width, c.height, memory, c.sourceX, c.sourceY, rop);
            return Snapshot();
        };
        const std::vector<COLORREF> plain = copied(SRCCOPY);
        EXPECT_EQ(plain, copied(MERGECOPY)) << c.what;
        EXPECT_NE(plain, copied(0x00AA0029 /* the target kept */)) << c.what;
    }
    SelectClipRgn(dc_, nullptr);
    SelectObject(memory, previous);
    DeleteObject(ellipse);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(Drawing, PatternInversionAndHatchOperations) {
    FillWithGradient();
    std::vector<COLORREF> before = Snapshot();
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, Blue);
    SelectObject(dc_, hatch);
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, White);
    PatBlt(dc_, 10, 10, 100, 80, PATINVERT);
    EXPECT_NE(Snapshot(), before);
    PatBlt(dc_, 10, 10, 100, 80, PATINVERT);
    EXPECT_EQ(Snapshot(), before);
    // R2_MASKNOTPEN with a transparent hatch touches only the hatch lines.
    Fill(White);
    SetBkMode(dc_, TRANSPARENT);
    SetROP2(dc_, R2_MASKNOTPEN);
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Rectangle(dc_, 0, 0, 50, 50);
    int yellow = 0;
    int white = 0;
    for (int x = 0; x < 40; ++x) {
        COLORREF pixel = Pixel(x, 4);
        yellow += pixel == RGB(255, 255, 0) ? 1 : 0;
        white += pixel == White ? 1 : 0;
    }
    EXPECT_EQ(yellow, 40);
    EXPECT_EQ(CountInRow(1, 0, 40, RGB(255, 255, 0)), 5);
    EXPECT_EQ(white, 0);
    SetROP2(dc_, R2_COPYPEN);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(hatch);
}

TEST_F(Drawing, CoordinatesFarBeyondTheSurfaceAreClippedFirst) {
    Fill(White);
    MoveToEx(dc_, -1000000000, 40, nullptr);
    LineTo(dc_, 1000000000, 40);
    EXPECT_EQ(CountInRow(40, 0, Width, Black), Width);
    const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    SelectObject(dc_, GetStockObject(BLACK_BRUSH));
    Polygon(dc_, huge, 3);
    EXPECT_EQ(Pixel(100, 100), Black);
    Fill(White);
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
    Ellipse(dc_, -100000000, -100000000, 100000000, 100000000);
    EXPECT_EQ(Pixel(100, 100), White);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    // A line that runs far off keeps its joins on the surface: this sharp
    // turn's mitre reaches about 15 pixels beyond its corner.
    Fill(White);
    LOGBRUSH brush{BS_SOLID, Black, 0};
    HPEN mitred =
        ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | PS_SOLID, 6, &brush, 0, nullptr);
    SelectObject(dc_, mitred);
    const POINT turn[] = {{1000000045, -199999940}, {45, 60}, {1000000045, 200000060}};
    Polyline(dc_, turn, 3);
    EXPECT_EQ(Pixel(35, 60), Black);
    EXPECT_EQ(Pixel(25, 60), White);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteObject(mitred);
}

// Runs of a line clipped to a box: "M" starts a run, "L" extends it.
TEST(ClippedRuns, BreakOnlyWhereTheLineLeavesTheBox) {
    const RECT box{0, 0, 10, 10};
    const auto runs = [&](const std::vector<mvpointd>& points, bool closed) {
        std::string text;
        mvForEachClippedRun(points, closed, box, [&](const mvpointd& p, bool startsRun) {
            text += (startsRun ? "M" : "L") + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                    std::to_string(static_cast<int>(std::lround(p.y))) + " ";
        });
        return text;
    };
    // In, out past the right edge and back in: two runs, each joined inside.
    EXPECT_EQ(runs({{1, 1}, {5, 1}, {20, 5}, {5, 9}, {1, 9}}, false), "M1,1 L5,1 L10,2 M10,8 L5,9 L1,9 ");
    // Wholly outside: nothing.
    EXPECT_EQ(runs({{20, 20}, {30, 30}}, false), "");
    // A closed line starts where it is outside, so its corner at (1, 1) stays a join.
    EXPECT_EQ(runs({{1, 1}, {5, 1}, {5, 20}, {1, 5}}, true), "M2,10 L1,5 L1,1 L5,1 L5,10 ");
    EXPECT_EQ(runs({{1, 1}}, false), "");
}

// Whether a stroke covers a box (corner pixel centres 0 and 9) for certain.
TEST(StrokeCover, ASegmentsRectangleOrARoundJoinMustHoldTheWholeBox) {
    const RECT box{0, 0, 10, 10};
    const double nan = std::nan("");
    const struct Case {
        const char* name;
        std::vector<mvpointd> points;
        bool closed;
        double width;
        bool roundJoins;
        bool covers;
    } cases[] = {
        {"across the middle", {{-5, 4.5}, {15, 4.5}}, false, 12, false, true},
        {"a pen narrower than the box", {{-5, 4.5}, {15, 4.5}}, false, 11.5, false, false},
        {"the edge less than a pixel beyond the corners", {{-5, 3}, {15, 3}}, false, 13.98, false, false},
        {"the edge a pixel beyond them", {{-5, 3}, {15, 3}}, false, 14, false, true},
        {"ends are not counted", {{1, 4.5}, {15, 4.5}}, false, 30, true, false},
        {"a round join", {{-20, 4.5}, {4.5, 4.5}, {4.5, -20}}, false, 16, true, true},
        {"a mitred corner", {{-20, 4.5}, {4.5, 4.5}, {4.5, -20}}, false, 16, false, false},
        {"the joins of a closed line", {{4.5, 4.5}, {4.5, -20}, {-20, 4.5}}, true, 16, true, true},
        {"a lone segment of no length", {{4.5, 4.5}, {4.5, 4.5}}, true, 40, true, false},
        {"a start after a repeat is no join", {{4.5, 4.5}, {4.5, 4.5}, {4.5, 40}}, false, 16, true, false},
        {"a point not a number", {{nan, 4.5}, {15, 4.5}, {4.5, 4.5}}, false, 40, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvStrokeCoversBox(c.points, c.closed, c.width, c.roundJoins, box), c.covers) << c.name;
    }
    // A pen as wide as a long strip's shorter side covers it along its length.
    const RECT strip{0, 0, 100, 10};
    EXPECT_TRUE(mvStrokeCoversBox({{-5, 4.5}, {105, 4.5}}, false, 12, false, strip));
    EXPECT_FALSE(mvStrokeCoversBox({{-5, 4.5}, {105, 4.5}}, false, 11.5, false, strip));
    EXPECT_FALSE(mvStrokeCoversBox({{50, -5}, {50, 15}}, false, 12, false, strip)) << "across the strip";
}

// Whether a line comes within a distance of a box's pixel centres (0 to 9).
TEST(LineReach, TheNearestPointOfTheLineCountsNotItsBounds) {
    const RECT box{0, 0, 10, 10};
    const double nan = std::nan("");
    const struct Case {
        const char* name;
        std::vector<mvpointd> points;
        bool closed;
        double reach;
        bool reaches;
    } cases[] = {
        {"crossing the box", {{-50, 5}, {50, 5}}, false, 0, true},
        {"a point off a corner, its bounds within reach", {{16, 17}}, false, 10.5, false},
        {"the same point just within reach", {{16, 17}}, false, 10.7, true},
        {"a segment passing a corner", {{9, 29}, {29, 9}}, false, 14.1, false},
        {"the same segment nearer than its ends", {{9, 29}, {29, 9}}, false, 14.2, true},
        {"beside an edge", {{-40, 13}, {40, 13}}, false, 4, true},
        {"an open line stops before its first point", {{40, 5}, {40, 40}, {5, 40}}, false, 25, false},
        {"a closed line returns to it", {{40, 5}, {40, 40}, {5, 40}}, true, 25, true},
        {"a point not a number", {{nan, 50}, {50, 50}}, false, 1, true},
        {"no point", {}, false, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvLineReachesBox(c.points, c.closed, c.reach, box), c.reaches) << c.name;
    }
}

// The box must lie inside the ellipse and at least two pixels clear of its
// curve, plus however far the polygon's chords cut inside it.
TEST(EllipseEncloses, TheBoxMustLieClearOfTheCurveAndOfEveryChord) {
    const RECT box{0, 0, 10, 10};
    const double nan = std::nan("");
    const struct Case {
        const char* name;
        double left, top, right, bottom;
        bool encloses;
    } cases[] = {
        {"a circle well around the box", -95, -95, 105, 105, true},
        {"the corners 2.4 pixels inside the curve", -4.5, -4.5, 14.5, 14.5, true},
        {"the corners 1.4 pixels inside", -3.5, -3.5, 13.5, 13.5, false},
        {"the box beyond the curve", 2, 2, 8, 8, false},
        {"one corner through the curve", -12, -12, 12, 12, false},
        {"a flat ellipse 3 pixels above and below", -1000, -3, 1000, 13, true},
        {"a flat ellipse a pixel above and below", -1000, -1, 1000, 11, false},
        {"a huge circle around a small window", 5 - 1e9, 5 - 1e9, 5 + 1e9, 5 + 1e9, true},
        {"a huge circle's chords cutting 100 pixels inside", 110 - 2e9, 5 - 1e9, 110, 5 + 1e9, false},
        {"a size not a number", nan, 0, 100, 100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvEllipseEncloses(c.left, c.top, c.right, c.bottom, box), c.encloses) << c.name;
    }
}

TEST_F(Drawing, ObjectsSelectionAndStock) {
    HPEN pen = CreatePen(PS_DASH, 0, Red);
    HGDIOBJ previous = SelectObject(dc_, pen);
    EXPECT_EQ(previous, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), reinterpret_cast<HGDIOBJ>(pen));
    EXPECT_FALSE(DeleteObject(pen));
    LOGPEN description;
    ASSERT_EQ(GetObjectW(pen, sizeof(description), &description), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(description.lopnStyle, PS_DASH);
    EXPECT_EQ(description.lopnColor, Red);
    // A saved state keeps the pen selected until it is restored away.
    int saved = SaveDC(dc_);
    SelectObject(dc_, previous);
    EXPECT_FALSE(DeleteObject(pen));
    RestoreDC(dc_, saved);
    SelectObject(dc_, previous);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(GetObjectType(GetStockObject(WHITE_BRUSH)), 0u);
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);
    EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSY), 96);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), -11);
    ReleaseDC(nullptr, screen);
}

TEST_F(Drawing, SystemColourFillsAndFocusRectangles) {
    Fill(White);
    RECT area{10, 10, 30, 30};
    FillRect(dc_, &area, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(Pixel(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(30, 30), White);
    std::vector<COLORREF> before = Snapshot();
    RECT focus{40, 40, 80, 60};
    DrawFocusRect(dc_, &focus);
    EXPECT_EQ(CountInRow(40, 40, 80, Black), 20);
    DrawFocusRect(dc_, &focus);
    EXPECT_EQ(Snapshot(), before);
}

// Raster surfaces of distinct pixels for the blits: every pixel differs from
// its neighbours, and the unused top byte is set, so that a pixel taken from
// the wrong place or a top byte overwritten shows.
class mvblitsurfaces {
public:
    static constexpr int Side = 24;

    mvblitsurfaces() {
        for (cairo_surface_t*& surface : surfaces_) {
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Side, Side);
        }
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                Pixel(Source(), x, y) = 0x11000000u | static_cast<uint32_t>(x << 16 | y << 8 | (x * 7 + y));
                Pixel(Target(), x, y) = 0xAB000000u | static_cast<uint32_t>(y << 16 | x << 8 | (x + y * 5));
            }
        }
        cairo_surface_mark_dirty(Source());
        cairo_surface_mark_dirty(Target());
    }
    ~mvblitsurfaces() {
        for (cairo_surface_t* surface : surfaces_) {
            cairo_surface_destroy(surface);
        }
    }
    mvblitsurfaces(const mvblitsurfaces&) = delete;
    mvblitsurfaces& operator=(const mvblitsurfaces&) = delete;

    cairo_surface_t* Source() const { return surfaces_[0]; }
    cairo_surface_t* Target() const { return surfaces_[1]; }
    static uint32_t& Pixel(cairo_surface_t* surface, int x, int y) {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           y * cairo_image_surface_get_stride(surface))[x];
    }
    std::vector<uint32_t> Pixels(cairo_surface_t* surface) const {
        cairo_surface_flush(surface);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                pixels.push_back(Pixel(surface, x, y));
            }
        }
        return pixels;
    }

private:
    cairo_surface_t* surfaces_[2] = {};
};

// Blits that copy pixel for pixel (a page's back buffer reaching its window)
// give what the operation's truth table gives for every target pixel: the
// source pixel at the same offset within the rectangles (the mirror image
// where they run opposite ways), combined with the target's, inside the
// clip and where the source lies on its surface; the top byte is the target's.
TEST(Blit, PixelForPixelCopiesFollowTheOperationInsideTheClip) {
    struct mvblitcase {
        const char* name;
        RECT to;
        RECT from;
        DWORD rop;
        bool sameSurface;
    };
    const mvblitcase cases[] = {
        {"copy", {2, 3, 20, 21}, {4, 1, 22, 19}, SRCCOPY, false},
        {"copy partly off the source", {0, 0, 20, 20}, {-5, 10, 15, 30}, SRCCOPY, false},
        {"copy within one surface", {3, 2, 23, 22}, {0, 0, 20, 20}, SRCCOPY, true},
        {"invert", {2, 3, 20, 21}, {4, 1, 22, 19}, SRCINVERT, false},
        {"copy mirrored", {20, 2, 2, 20}, {1, 1, 19, 19}, SRCCOPY, false},
    };
    const COLORREF patternColour = RGB(0x12, 0x34, 0x56);
    for (const mvblitcase& blit : cases) {
        SCOPED_TRACE(blit.name);
        mvblitsurfaces surfaces;
        cairo_surface_t* source = blit.sameSurface ? surfaces.Target() : surfaces.Source();
        const std::vector<uint32_t> sourceBefore = surfaces.Pixels(source);
        std::vector<uint32_t> expected = surfaces.Pixels(surfaces.Target());
        mvrastertarget target;
        target.surface = surfaces.Target();
        target.clip = mvregiondata(RECT{0, 0, 14, 24});
        target.clip.Unite(RECT{16, 5, 24, 12});
        const RECT to = mvNormalizedRect(blit.to);
        const bool mirrored = blit.to.left > blit.to.right;
        for (int y = to.top; y < to.bottom; ++y) {
            for (int x = to.left; x < to.right; ++x) {
                const int sx = mirrored ? blit.from.right - 1 - (x - to.left) : blit.from.left + x - to.left;
                const int sy = blit.from.top + y - to.top;
                if (!target.clip.Contains(x, y) || sx < 0 || sy < 0 || sx >= mvblitsurfaces::Side ||
                    sy >= mvblitsurfaces::Side) {
                    continue;
                }
                uint32_t& pixel = expected[static_cast<size_t>(y * mvblitsurfaces::Side + x)];
                const BYTE code = static_cast<BYTE>(blit.rop >> 16);
                pixel = (pixel & 0xFF000000u) |
                        mvRop3(code, mvPixelFromColor(patternColour),
                               sourceBefore[static_cast<size_t>(sy * mvblitsurfaces::Side + sx)], pixel);
            }
        }
        mvApplyBlit(target, blit.to, source, blit.from, mvpaintsource{patternColour}, blit.rop);
        EXPECT_EQ(surfaces.Pixels(surfaces.Target()), expected);
    }
}

} // namespace
