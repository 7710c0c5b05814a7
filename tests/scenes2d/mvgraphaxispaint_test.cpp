// The 2D graph page as the page window shows it: the scene laid out in the
// client area and painted through a memory bitmap, y=x² probed where the
// mathematics puts it, the paint order and clipping of points and objects,
// the key window beside the plot and the key printed as text, the status
// text, and slow plotting driven by the page's timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationlistcontrol.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvdc.h"
#include "scenes2d/mvgraphaxis.h"
#include "tests/scenes2d/mvgriddrawtesting.h"
#include "tests/scenes2d/mvtypedequationrunner.h"

namespace {

// The colour given to the first equation of a page. The timer test further down expects blue for
// the second.
constexpr COLORREF FirstEquationColour = RGB(255, 0, 0);
constexpr COLORREF MarkerColour = RGB(0, 160, 0);

// A drawn object that fills a square of its colour around its position and
// counts what the scene asks of it.
class mvtestmarker : public mvaxisobject {
public:
    // The grid is attached at once because Draw uses it without a check.
    mvtestmarker(mvgrid& grid, double atX, double atY) : x(atX), y(atY) { SetAxis(&grid); }

    void Draw(TDC* dc, int mode, int drawMode) override {
        ++draws;
        lastMode = mode;
        // The arguments are kept so that a test can show that the scene hands them through
        // unchanged.
        lastDrawMode = drawMode;
        const int cx = grid_->WorldToPixelX(x);
        const int cy = grid_->WorldToPixelY(y);
        const TBrush brush{TColor(MarkerColour)};
        // The y axis of the mapping points up, so the top edge is the one with the larger y.
        RECT box{cx - HalfSide, cy + HalfSide, cx + HalfSide, cy - HalfSide};
        FillRect(dc->GetHDC(), &box, brush.GetHandle());
    }
    void UpdateLocus() override { ++locusUpdates; }
    mvstring GetDetailsText(int flags) override {
        detailsFlags = flags;
        return details;
    }

    static constexpr int HalfSide = 150; // 1.5 mm
    double x;
    double y;
    int draws = 0;
    // The value -1 means that nothing has been passed yet, which keeps it apart from a real 0.
    int lastMode = -1;
    int lastDrawMode = -1;
    int locusUpdates = 0;
    int detailsFlags = -1;
    mvstring details;
};

// A page window for the key to live in.
class mvtestpage : public TWindow {
public:
    mvtestpage() : TWindow(static_cast<TWindow*>(nullptr), u"Graph 1") {
        // The page has to be visible itself, because Windows reports a child window as visible
        // only when its parents are visible too.
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 640;
        Attr.H = 440;
    }
};

// An application link that notes the status bar.
class mvstatusrecorder : public mvapplicationlink {
public:
    // Install puts this link in place and gives back the one before it, and the destructor
    // restores that one. Copying is deleted since a copy would restore it a second time.
    mvstatusrecorder() : previous_(Install(this)) {}
    ~mvstatusrecorder() override { Install(previous_); }
    mvstatusrecorder(const mvstatusrecorder&) = delete;
    mvstatusrecorder& operator=(const mvstatusrecorder&) = delete;

    int GetDrawChunk() const override { return 10; }
    int GetSelectionDrawing() const override { return 0; }
    int GetFastPlotting() const override { return 1; }
    int GetPlacementMode() const override { return 0; }
    void SetPlacementMode(int) override {}
    void ShowStatusText(const mvstring& text, bool) override {
        // Only the latest text is kept, while shown counts every call.
        status = std::u16string(text.View());
        ++shown;
    }

    std::u16string status;
    int shown = 0;

private:
    mvapplicationlink* previous_;
};

bool NearColour(COLORREF pixel, COLORREF colour) {
    // Each channel may be off by up to 79, which allows for blended pixels. (200, 60, 60) still
    // passes as RGB(255, 0, 0), but white does not, its green being 255 away from 0.
    const auto near = [](int a, int b) { return std::abs(a - b) < 80; };
    return near(GetRValue(pixel), GetRValue(colour)) && near(GetGValue(pixel), GetGValue(colour)) &&
           near(GetBValue(pixel), GetBValue(colour));
}

// Fixture for the page tests: lays the scene out, paints it as the page does, and gives the tests
// pixels and rectangles in device units to compare.
class GraphPage : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        // A set speed keeps the number of timer steps from depending on the default preferences.
        application_.Preferences.SlowPlotSpeed = 10;
        scene.Layout(*dc_, Client());
    }

    // An equation as typed in the equation dialog, sampled on the page.
    mvequation& Add(const char16_t* text) {
        typing_.Type(text);
        EXPECT_EQ(scene.equations.AddEquation(nullptr, nullptr), 1);
        // The new equation is the last in the list. It is sampled here for the ranges of the
        // layout made in SetUp.
        mvequation& added = *dynamic_cast<mvequation*>(
            scene.equations.GetInstance()->GetAt(scene.equations.GetInstance()->GetCount() - 1));
        added.Prepare(0);
        return added;
    }
    mvtestmarker& AddMarker(mvaxisobjectlist& list, double x, double y) {
        auto* marker = new mvtestmarker(scene.grid, x, y);
        // The marker is handed to the list and the fixture does not delete it, so the reference is
        // good only while the list holds the marker.
        list.GetInstance()->Append(marker);
        return *marker;
    }
    // Paints as the page does: the scene into a memory bitmap of the client
    // size on a white background, then the bitmap onto the window.
    void PaintPage(int mode = 1, int drawMode = 0) {
        HDC memory = CreateCompatibleDC(handle_);
        HBITMAP bitmap = CreateCompatibleBitmap(handle_, Width, Height);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        RECT all{0, 0, Width, Height};
        // The background is filled before the mapping is set, while one unit is still one pixel
        // and the rectangle covers the whole bitmap.
        FillRect(memory, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        mvdc* context = mvdc::Find(memory);
        // The recorder wraps the driver that was there, so text is noted in texts_ and still drawn
        // on the bitmap.
        context->driver = std::make_unique<mvtextrecordingdriver>(std::move(context->driver), texts_);
        SetMapMode(memory, MM_ANISOTROPIC);
        // 2540 units make one inch, so a unit is a hundredth of a millimetre. The minus sign turns
        // y upwards and the origin goes to the bottom left. At 96 dots an inch, 300 units are
        // about 11 pixels.
        SetWindowExtEx(memory, 2540, -2540, nullptr);
        SetViewportExtEx(memory, dpi_, dpi_, nullptr);
        SetViewportOrgEx(memory, 0, Height, nullptr);
        {
            // The block ends the TDC before the mapping is reset and the memory context is
            // deleted.
            TDC dc(memory);
            scene.Paint(dc, mode, drawMode);
        }
        // Both contexts go back to plain pixels, so that BitBlt copies one to one and does not
        // scale or flip the picture.
        SetMapMode(memory, MM_TEXT);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        SetMapMode(handle_, MM_TEXT);
        SetViewportOrgEx(handle_, 0, 0, nullptr);
        BitBlt(handle_, 0, 0, Width, Height, memory, 0, 0, SRCCOPY);
        // The window's context gets the same mapping as the one used for painting, since the tests
        // go on to lay out and draw in those units.
        SetMapMode(handle_, MM_ANISOTROPIC);
        SetWindowExtEx(handle_, 2540, -2540, nullptr);
        SetViewportExtEx(handle_, dpi_, dpi_, nullptr);
        SetViewportOrgEx(handle_, 0, Height, nullptr);
        // A bitmap cannot be deleted while it is selected into a context, so the old one is put
        // back first.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    // Unlike At in the mouse tests, this reads the colour on the window at a world position.
    COLORREF At(double x, double y) const { return WorldPixel(scene.grid, x, y); }
    POINT DeviceAt(double x, double y) const { return DeviceOf(scene.grid, x, y); }
    // The curve's colour at a device point or a pixel beside it.
    bool CurveColourAround(POINT centre, COLORREF colour) const {
        // The pixel itself and its four direct neighbours are tried, so a curve rounded to the
        // next row or column still counts.
        for (const POINT offset : {POINT{0, 0}, POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
            if (NearColour(Pixel(centre.x + offset.x, centre.y + offset.y), colour)) {
                return true;
            }
        }
        return false;
    }
    TRect KeyWindowRect() const {
        RECT rect{};
        GetWindowRect(scene.key->GetHandle(), &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        // The rectangle arrives in screen coordinates. Both corners are moved into the page's
        // client area, where it can be compared with PlotDeviceRect.
        ScreenToClient(page_.GetHandle(), &corners[0]);
        ScreenToClient(page_.GetHandle(), &corners[1]);
        return TRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    // The plot rectangle in device pixels of the window.
    TRect PlotDeviceRect() const {
        const TRect& plot = scene.grid.GetPlotRect();
        // The corners are converted one by one. In the result y grows downwards, so bottom is the
        // larger number.
        const POINT topLeft = Device(plot.left, plot.top);
        const POINT bottomRight = Device(plot.right, plot.bottom);
        return TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    int HorizontalExtent() const {
        // The list box is asked for its scroll width, where 0 means that no horizontal scrolling
        // is set.
        return static_cast<int>(SendMessageW(scene.key->GetHandle(), LB_GETHORIZONTALEXTENT, 0, 0));
    }
    void MakeKey() {
        // The key needs a real parent window, so the page is created here, and only in the tests
        // that use a key. Waiting messages are handled before the key is made.
        ASSERT_TRUE(page_.Create());
        mvmessagepump::PumpPending();
        scene.CreateKeyControl(&page_);
        ASSERT_NE(scene.key, nullptr);
    }

    const mvscopedlocale english_{0x0409};
    // Declared before the scene, so that the application is there for the whole life of the scene.
    TMVantaApp application_;
    mvgraphaxis scene;
    mvtestpage page_;
    mvtypedequationrunner typing_;
};

// The picture of a new page with y=x² on it.

TEST_F(GraphPage, DefaultPageShowsTheParabolaThroughItsPointsWithAxesAtTheOrigin) {
    mvequation& parabola = Add(u"y=x^2");
    // This state lets a single paint draw the whole curve, with no timer steps. The paint then has
    // to leave it at PLOT_COMPLETE, which is checked below.
    parabola.SetPlotState(PLOT_ALL_NOW);
    PaintPage();
    const std::string png =
        (std::filesystem::temp_directory_path() / "mirovanta-default-page-parabola.png").string();
    // An ASSERT, because file_size throws when the file does not exist.
    ASSERT_TRUE(mvSaveWindowPng(window_, png.c_str()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);

    // (1, 1) and (-2, 4) satisfy y=x². (1, 2) and (0, 1) do not, so a curve shifted or stretched
    // upwards would be caught.
    EXPECT_TRUE(CurveColourAround(DeviceAt(1, 1), FirstEquationColour));
    EXPECT_TRUE(CurveColourAround(DeviceAt(-2, 4), FirstEquationColour));
    EXPECT_FALSE(CurveColourAround(DeviceAt(1, 2), FirstEquationColour));
    EXPECT_FALSE(CurveColourAround(DeviceAt(0, 1), FirstEquationColour));
    // Both axes pass through the origin's pixel: dark on either side of it
    // along each axis, and white a little off them.
    const POINT origin = DeviceAt(0, 0);
    for (const POINT along : {POINT{24, 0}, POINT{-24, 0}, POINT{0, 24}, POINT{0, -24}}) {
        EXPECT_LT(Sum(DarkestNear({origin.x + along.x, origin.y + along.y}, 0)), 200)
            << along.x << ", " << along.y;
    }
    // Device y grows downwards, so this pixel lies to the left of the origin and above it, clear
    // of both axes.
    EXPECT_EQ(Pixel(origin.x - 7, origin.y - 12), White);
    EXPECT_EQ(parabola.GetPlotState(), PLOT_COMPLETE);
    // Negative numbers are written with the minus sign.
    EXPECT_TRUE(Drew(u"\u22122"));
    // Which negative numbers appear on the y axis depends on the tick spacing, so either of the
    // two will do.
    EXPECT_TRUE(Drew(u"\u22126") || Drew(u"\u22124"));
    // No text on the page may contain the plain hyphen, which catches labels that the checks above
    // do not name.
    for (const std::u16string& text : Texts()) {
        EXPECT_EQ(text.find(u'-'), std::u16string::npos) << std::string(text.begin(), text.end());
    }
}

TEST_F(GraphPage, EquationsAndObjectsAreClippedToThePlotButPointsAreNot) {
    // Just beyond the right end of the x axis: outside the plot area.
    const double outside = 6 + 6 * scene.grid.GetXPixelWorld();
    // The x range ends at 6, and both markers sit six pixels beyond it, one in each list, so that
    // only the list decides whether they are clipped.
    mvtestmarker& object = AddMarker(scene.objects, outside, 1);
    mvtestmarker& point = AddMarker(scene.points, outside, -1);
    mvtestmarker& hiddenPoint = AddMarker(scene.points, 3, 3);
    hiddenPoint.SetFlags(mvaxisobject::FLAG_HIDDEN);
    mvtestmarker& inside = AddMarker(scene.objects, -3, 2);
    ASSERT_GT(DeviceAt(outside, 0).x, PlotDeviceRect().right);

    // 7 and 9 are just two different numbers that are easy to recognise when they arrive in
    // lastMode and lastDrawMode.
    PaintPage(7, 9);
    // The scene does not leave out objects that lie outside the plot: it draws them and lets the
    // clip region cut them off, so the count is 1 but the pixel is not coloured.
    EXPECT_EQ(object.draws, 1) << "drawn, but clipped";
    EXPECT_NE(At(outside, 1), MarkerColour);
    EXPECT_EQ(At(outside, -1), MarkerColour);
    EXPECT_EQ(At(-3, 2), MarkerColour);
    EXPECT_EQ(hiddenPoint.draws, 0);
    EXPECT_NE(At(3, 3), MarkerColour);
    EXPECT_EQ(point.lastMode, 7);
    EXPECT_EQ(point.lastDrawMode, 9);

    // With equations and objects switched off the points still show.
    scene.SetOptionFlags(0, mvaxis::OPTION_OBJECTS);
    // The window is cleared so that the markers of the first paint cannot be taken for those of
    // the second.
    Fill(White);
    PaintPage();
    // The count of the object is still 1 while that of the point went up to 2: the option stops
    // objects from being drawn at all, and points ignore it.
    EXPECT_EQ(inside.draws, 1);
    EXPECT_EQ(At(outside, -1), MarkerColour);
    EXPECT_EQ(point.draws, 2);
}

TEST_F(GraphPage, PaintingLeavesTheContextsClipRegionAsItWas) {
    AddMarker(scene.points, 1, 1);
    AddMarker(scene.objects, 2, 2);
    TRect before;
    EXPECT_EQ(dc_->GetClipBox(before), SIMPLEREGION);
    // The scene clips to the plot while it paints. If that clip stayed, whatever is drawn next on
    // the same context would be cut off.
    scene.Paint(*dc_, 1, 0);
    TRect after;
    EXPECT_EQ(dc_->GetClipBox(after), SIMPLEREGION);
    EXPECT_EQ(after, before);
}

// Layout.

TEST_F(GraphPage, ANullClientRectangleLeavesTheLayoutAsItWas) {
    // A minimised window has an empty client area. The rectangles and the mapping are noted first
    // and must come through such a layout unchanged.
    const TRect plot = scene.grid.GetPlotRect();
    const TRect client = scene.clientRect;
    const int origin = scene.grid.WorldToPixelX(0);
    scene.Layout(*dc_, TRect(0, 0, 0, 0));
    EXPECT_EQ(scene.grid.GetPlotRect(), plot);
    EXPECT_EQ(scene.clientRect, client);
    EXPECT_EQ(scene.grid.WorldToPixelX(0), origin);
}

TEST_F(GraphPage, LayoutBindsTheSnapAndResetsBothBands) {
    // The mode is set to something else first, so that SNAP_CARTESIAN can only come from the
    // layout.
    scene.gridSnap.SetSnapMode(0);
    scene.Layout(*dc_, Client());
    EXPECT_EQ(scene.gridSnap.mode, mvgridsnap::SNAP_CARTESIAN);
    EXPECT_EQ(scene.gridSnap.GetGrid(), &scene.grid);
    EXPECT_EQ(scene.zoomBand.GetBounds(), scene.grid.GetPlotRect());
    EXPECT_EQ(scene.selectionBand.GetBounds(), scene.grid.GetPlotRect());
}

TEST_F(GraphPage, ASquarePlotAreaTakesTheShorterSide) {
    // The first argument switches options on and the second switches them off. The key is off
    // because it would take its own share of the client area.
    scene.SetOptionFlags(mvaxis::OPTION_SQUARE_PLOT, mvaxis::OPTION_KEY);
    scene.Layout(*dc_, Client());
    // With y pointing up the height is top minus bottom. The client is wider than it is high, so
    // the height sets the side of the square.
    EXPECT_EQ(scene.clientRect.Width(), scene.clientRect.top - scene.clientRect.bottom);
    EXPECT_EQ(scene.clientRect.Width(), Client().top - Client().bottom);
}

// With no decimals, numbers smaller than the range read as 0: a fitted range
// that takes in one more tick gets a wide last number, which narrows the plot,
// whose fit leaves that tick out again. Each layout must still end on the
// same range, as must a page laid out once more after a fit (a resize).
TEST_F(GraphPage, ASquarePageSettlesOnOneRangeHoweverOftenItIsLaidOut) {
    // The angle unit is passed back as it is; the 0 is the number of decimals.
    scene.SetAngleMode(scene.angleUnit, 0);
    scene.squareLock = 1;
    scene.ranges[mvaxis::X_MIN] = -6;
    scene.ranges[mvaxis::X_MAX] = 73.89;
    scene.ranges[mvaxis::Y_MIN] = -4;
    scene.ranges[mvaxis::Y_MAX] = 4;
    scene.Layout(*dc_, Client());
    const double xMin = scene.ranges[mvaxis::X_MIN];
    const double xMax = scene.ranges[mvaxis::X_MAX];
    const TRect plot = scene.grid.GetPlotRect();
    // Two plain layouts, then one after a fresh fit, then a plain one again: each must end where
    // the first layout did.
    for (const bool fitFirst : {false, false, true, false}) {
        if (fitFirst) {
            scene.FitSquare();
        }
        scene.Layout(*dc_, Client());
        // The doubles are compared exactly on purpose. Even a tiny change on each layout would add
        // up over many resizes.
        EXPECT_EQ(scene.ranges[mvaxis::X_MIN], xMin);
        EXPECT_EQ(scene.ranges[mvaxis::X_MAX], xMax);
        EXPECT_EQ(scene.grid.xMax, xMax);
        EXPECT_EQ(scene.grid.GetPlotRect(), plot);
    }
    EXPECT_EQ(scene.ranges[mvaxis::Y_MAX], 4);
}

TEST_F(GraphPage, TheKeyBelowThePlotShowsEveryEquation) {
    MakeKey();
    Add(u"y=x");
    Add(u"y=2x+1");
    // RefreshKey fills the key from the equations, and Layout then gives it its place, so a
    // refresh comes before the layout that depends on it.
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    mvmessagepump::PumpPending();
    EXPECT_TRUE(scene.key->IsWindowVisible());
    EXPECT_EQ(scene.key->GetCount(), 2);
    EXPECT_EQ(scene.key->GetSelIndex(), scene.equations.GetCurrentIndex());
    // The plot rises to make room; the key lies under it, inside the client.
    const TRect key = KeyWindowRect();
    const TRect plot = PlotDeviceRect();
    // Both rectangles are in device pixels, where larger means lower, so this puts the key under
    // the plot.
    EXPECT_GT(key.top, plot.bottom);
    EXPECT_LE(key.bottom, Height);
    EXPECT_GT(key.Height(), 3 * scene.key->GetItemHeight());
    // The client rectangle is in logical units with y upwards: its bottom edge rises to make room
    // for the key, but by less than half the height of the page.
    EXPECT_LT(scene.clientRect.bottom - Client().bottom, Client().top / 2);
    EXPECT_GT(scene.clientRect.bottom, Client().bottom);
}

// Key rows come from the page file: any number leaves a key within the
// client area and a plot that is not turned inside out.
TEST_F(GraphPage, AnyNumberOfKeyRowsKeepsTheKeyWithinTheClient) {
    MakeKey();
    Add(u"y=x");
    scene.RefreshKey();
    // The extremes would overflow an int when multiplied by the height of a row, and the negative
    // ones would give the key a height below zero.
    for (const int32_t rows : {INT32_MAX, 822083587, -5, INT32_MIN}) {
        scene.keyRows = rows;
        scene.Layout(*dc_, Client());
        mvmessagepump::PumpPending();
        // The bottom of the plot's area may rise to the top of the page but not past it, and it
        // may not fall below the page either.
        EXPECT_LE(scene.clientRect.bottom, Client().top) << rows;
        EXPECT_GE(scene.clientRect.bottom, Client().bottom) << rows;
        const TRect key = KeyWindowRect();
        EXPECT_GE(key.top, 0) << rows;
        EXPECT_LE(key.bottom, Height) << rows;
    }
    // So does a stored key font of any height, a key row then being as high
    // as an int goes.
    scene.keyRows = 3;
    for (const bool below : {true, false}) {
        // Exactly one of the two places is switched on as the other is switched off, so the huge
        // font is tried with the key below the plot and beside it.
        scene.SetOptionFlags(below ? mvaxis::OPTION_KEY_BELOW : mvaxis::OPTION_KEY_RIGHT,
                             below ? mvaxis::OPTION_KEY_RIGHT : mvaxis::OPTION_KEY_BELOW);
        // A negative font height asks for that character height. INT32_MIN + 1 is the largest size
        // whose sign can be turned round within an int; INT32_MIN itself has no positive
        // counterpart.
        scene.key->SetFont(new TFont(u"Arial", INT32_MIN + 1, 0, 0, 0, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE,
                                     0, 0, 0, DEFAULT_CHARSET),
                           true);
        scene.Layout(*dc_, Client());
        mvmessagepump::PumpPending();
        EXPECT_LE(scene.clientRect.bottom, Client().top) << below;
        EXPECT_GE(scene.clientRect.bottom, Client().bottom) << below;
        EXPECT_LE(KeyWindowRect().bottom, Height) << below;
    }
}

TEST_F(GraphPage, TheKeyAtTheRightGrowsForAllEquationsButNotBelowThePlot) {
    MakeKey();
    scene.SetOptionFlags(mvaxis::OPTION_KEY_RIGHT, mvaxis::OPTION_KEY_BELOW);
    Add(u"y=x");
    Add(u"y=2x");
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    // Height with two equations, kept to compare with the height for five.
    const int fewRows = KeyWindowRect().Height();
    EXPECT_GE(KeyWindowRect().left, PlotDeviceRect().right);
    // The key starts level with the top of the plot, and with 45 equations it must stop exactly at
    // its bottom.
    EXPECT_EQ(KeyWindowRect().top, PlotDeviceRect().top);

    for (const char16_t* text : {u"y=3x", u"y=4x", u"y=5x"}) {
        Add(text);
    }
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    EXPECT_GT(KeyWindowRect().Height(), fewRows) << "five equations, three key rows";
    for (int more = 0; more < 40; ++more) {
        Add(u"y=x+1");
    }
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    EXPECT_EQ(KeyWindowRect().bottom, PlotDeviceRect().bottom);
}

TEST_F(GraphPage, AKeyNarrowerThanItsWidestEntryGetsRoomForAScrollBar) {
    MakeKey();
    Add(u"y=x");
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    const int narrowHeight = KeyWindowRect().Height();
    // The short equation fits, so the key has no scroll width yet.
    EXPECT_EQ(HorizontalExtent(), 0);

    Add(u"y=x+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25+26+27+28+29+30+31+32+33+34+"
        u"35");
    scene.RefreshKey();
    scene.Layout(*dc_, Client());
    EXPECT_EQ(HorizontalExtent(), scene.key->GetWidestItemWidth());
    // The extra height is that of a scroll bar, so that the bar does not cover a row. One pixel is
    // allowed for rounding between logical and device units.
    EXPECT_GE(KeyWindowRect().Height(), narrowHeight + GetSystemMetrics(SM_CYHSCROLL) - 1);
}

TEST_F(GraphPage, WithoutTheKeyOptionTheKeyWindowIsHidden) {
    MakeKey();
    Add(u"y=x");
    scene.Layout(*dc_, Client());
    ASSERT_TRUE(scene.key->IsWindowVisible());
    scene.SetOptionFlags(0, mvaxis::OPTION_KEY);
    scene.Layout(*dc_, Client());
    EXPECT_FALSE(scene.key->IsWindowVisible());
    // Without the key the scene gets the whole client area back.
    EXPECT_EQ(scene.clientRect, Client());
}

TEST_F(GraphPage, ThePrintedKeyListsEachEquationBelowTheClientArea) {
    TRect rect;
    // Called before any equation exists: nothing may be written, not even a heading.
    scene.PaintKey(*dc_);
    EXPECT_TRUE(texts_.empty()) << "no equations, no key";

    Add(u"y=x");
    Add(u"y=x^2");
    // The option is off so that the layout keeps no room for the key window; the printed key goes
    // under the client area instead.
    scene.SetOptionFlags(0, mvaxis::OPTION_KEY);
    scene.Layout(*dc_, TRect(0, 8000, 10000, 3000));
    scene.GetKeyRect(rect, *dc_);
    EXPECT_EQ(rect.left, 200);
    // The printed key begins at 3000, where the client area ends. Its two rows take more than 800
    // units, so its bottom must lie below 2200.
    EXPECT_EQ(rect.top, 3000);
    EXPECT_LT(rect.bottom, 3000 - 2 * 400);
    EXPECT_GT(rect.right, rect.left + 600);
    scene.PaintKey(*dc_);
    EXPECT_TRUE(Drew(u"Equation 1: y=x"));
    ASSERT_TRUE(Drew(u"Equation 1: y=x"));
    ASSERT_TRUE(Drew(u"Equation 2: y=x^2"));
    EXPECT_LT(FindText(u"Equation 1: y=x")->y, FindText(u"Equation 2: y=x^2")->y);
}

// The status bar.

TEST_F(GraphPage, StatusTextShowsTheSelectedPointThenObjectWithTrueMinusSigns) {
    // Made first, so that the link is in place when UpdateStatusText runs. It is taken out again
    // when the test ends.
    mvstatusrecorder status;
    mvtestmarker& point = AddMarker(scene.points, 1, 1);
    mvtestmarker& object = AddMarker(scene.objects, 1, 1);
    // The space at the end is part of the point's text and is what separates it from the object's
    // text, as the two are simply joined.
    point.details = mvstring(u"A(-1, 2) ");
    object.details = mvstring(u"y = x - 3");
    scene.selectedPoints.GetInstance()->Append(&point);
    scene.selectedObjects.GetInstance()->Append(&object);
    // Appending does not choose a current entry here: MoveTo(0) does, and the status text is built
    // from the current ones.
    scene.selectedPoints.MoveTo(0);
    scene.selectedObjects.MoveTo(0);
    scene.UpdateStatusText();
    EXPECT_EQ(status.status, u"A(\u22121, 2) y = x \u2212 3");
    EXPECT_EQ(point.detailsFlags, 0);
}

// Slow plotting.

TEST_F(GraphPage, TimerStepsPlotAParabolaOfEightHundredSamplesInSeventyThreeSteps) {
    Add(u"y=x");
    mvequation& parabola = Add(u"y=x^2");
    // The first equation is marked as finished so that the timer has only the parabola to work on.
    // Equation 0 is made current so that the change to 1 can be seen.
    dynamic_cast<mvequation&>(*scene.equations.GetInstance()->GetAt(0)).SetPlotState(PLOT_COMPLETE);
    scene.equations.MoveTo(0);
    parabola.SetPlotState(PLOT_START);
    int ticks = 0;
    // The limit of 1000 ends the loop if the plot does not finish. At eleven samples a step, 72
    // steps cover 792 of the 802, and the 73rd takes the last ten.
    while (parabola.GetPlotState() != PLOT_COMPLETE && ticks < 1000) {
        scene.SlowPlotTimerStep(*dc_);
        ++ticks;
        if (ticks == 1) {
            EXPECT_EQ(scene.equations.GetCurrentIndex(), 1) << "the plotted equation becomes current";
            EXPECT_TRUE(scene.NeedsDeferredRedraw());
        }
    }
    // 802 samples, ten more and the last again each step.
    EXPECT_EQ(ticks, 73);
    // The second colour of the cycle.
    EXPECT_TRUE(CurveColourAround(DeviceAt(1, 1), RGB(0, 0, 255)));
    // Once the plot is complete the page no longer has to be redrawn for it.
    EXPECT_FALSE(scene.NeedsDeferredRedraw());
}

TEST_F(GraphPage, WithEveryEquationCompleteTheTimerStepDrawsNothing) {
    Add(u"y=x");
    Add(u"y=x^2");
    Add(u"y=x+3");
    for (int index = 0; index < 3; ++index) {
        dynamic_cast<mvaxisobject&>(*scene.equations.GetInstance()->GetAt(index)).SetPlotState(PLOT_COMPLETE);
    }
    // A white window shows any drawing the step might do: both y=x and y=x^2 pass through (1, 1).
    Fill(White);
    // The search starts at 1, finds 2, 0 and 1 complete, and ends where it began, so it cannot go
    // round for ever.
    scene.slowPlotIndex = 1;
    scene.SlowPlotTimerStep(*dc_);
    EXPECT_EQ(scene.slowPlotIndex, 1) << "once round the list";
    EXPECT_EQ(At(1, 1), White);
    EXPECT_FALSE(scene.NeedsDeferredRedraw());

    // An equation the page has not seen yet holds the index.
    dynamic_cast<mvaxisobject&>(*scene.equations.GetInstance()->GetAt(2)).SetPlotState(PLOT_IDLE);
    scene.SlowPlotTimerStep(*dc_);
    // From 1 the step moves on to equation 2, which is idle and not complete. It stays there on
    // the next step as well, and nothing is drawn.
    EXPECT_EQ(scene.slowPlotIndex, 2);
    scene.SlowPlotTimerStep(*dc_);
    EXPECT_EQ(scene.slowPlotIndex, 2);
    EXPECT_EQ(At(1, 1), White);
}

TEST_F(GraphPage, PausingTwiceResumesAndFastForwardFinishes) {
    mvequation& equation = Add(u"y=x^2");
    equation.SetPlotState(PLOT_PLOTTING);
    // The same command switches between plotting and paused. It answers 1 in every case, so the
    // state has to be checked to see what it did.
    EXPECT_EQ(scene.PausePlot(), 1);
    EXPECT_EQ(equation.GetPlotState(), PLOT_PAUSED);
    // A paused plot asks for no redraw, so the page can rest until it is resumed.
    EXPECT_FALSE(scene.NeedsDeferredRedraw());
    EXPECT_EQ(scene.PausePlot(), 1);
    EXPECT_EQ(equation.GetPlotState(), PLOT_PLOTTING);
    EXPECT_EQ(scene.FastForwardPlot(), 1);
    EXPECT_EQ(equation.GetPlotState(), PLOT_FINISH);
    // A finished plot has nothing to pause or to speed up, so neither command may change its
    // state.
    equation.SetPlotState(PLOT_COMPLETE);
    EXPECT_EQ(scene.FastForwardPlot(), 1);
    EXPECT_EQ(scene.PausePlot(), 1);
    EXPECT_EQ(equation.GetPlotState(), PLOT_COMPLETE);

    // A selected object is the target when there is one.
    mvtestmarker& object = AddMarker(scene.objects, 0, 0);
    scene.selectedObjects.GetInstance()->Append(&object);
    scene.selectedObjects.MoveTo(0);
    // Both are paused, but only the selected object is sped up: the equation is the target only
    // when no object is selected.
    object.SetPlotState(PLOT_PAUSED);
    equation.SetPlotState(PLOT_PAUSED);
    scene.FastForwardPlot();
    EXPECT_EQ(object.GetPlotState(), PLOT_FINISH);
    EXPECT_EQ(equation.GetPlotState(), PLOT_PAUSED);
}

TEST_F(GraphPage, CommandsWithoutEquationsOrObjectsDoNothing) {
    // The answer is 1 even with nothing to act on, so callers cannot tell from it whether a plot
    // was changed.
    EXPECT_EQ(scene.PausePlot(), 1);
    EXPECT_EQ(scene.FastForwardPlot(), 1);
    EXPECT_EQ(scene.ToggleSlowPlot(*dc_), 1);
    scene.SlowPlotTimerStep(*dc_);
    EXPECT_EQ(scene.slowPlotIndex, 0);
    EXPECT_FALSE(scene.NeedsDeferredRedraw());
}

TEST_F(GraphPage, ToggleFinishesPendingPlotsAndUpdatesLociOfFinishedObjects) {
    struct Case {
        int32_t before;
        int32_t after;
        int locusUpdates;
    };
    // A plot not yet begun is drawn whole by the next paint. One that is running or paused is
    // taken to its end and its locus updated once. The other three states stay as they are.
    const Case cases[] = {
        {PLOT_START, PLOT_ALL_NOW, 0},     {PLOT_PLOTTING, PLOT_FINISH, 1}, {PLOT_PAUSED, PLOT_FINISH, 1},
        {PLOT_COMPLETE, PLOT_COMPLETE, 0}, {PLOT_IDLE, PLOT_IDLE, 0},       {PLOT_ALL_NOW, PLOT_ALL_NOW, 0},
    };
    for (const Case& c : cases) {
        // A new marker for each case starts with its counters at 0, so the expected numbers need
        // no adding up.
        mvtestmarker& object = AddMarker(scene.objects, 0, 0);
        object.SetPlotState(c.before);
        scene.ToggleSlowPlot(*dc_);
        EXPECT_EQ(object.GetPlotState(), c.after) << c.before;
        EXPECT_EQ(object.locusUpdates, c.locusUpdates) << c.before;
        EXPECT_EQ(object.draws, 0) << "drawn by the next paint, not at once";
        // The marker stays in the list for the following cases. Complete objects are passed over,
        // so it cannot disturb them.
        object.SetPlotState(PLOT_COMPLETE);
    }
    mvequation& equation = Add(u"y=x");
    equation.SetPlotState(PLOT_PAUSED);
    scene.ToggleSlowPlot(*dc_);
    EXPECT_EQ(equation.GetPlotState(), PLOT_FINISH);
}

TEST_F(GraphPage, DirectlyPlottedObjectsAreDrawnAtOnceWhenToggled) {
    mvtestmarker& object = AddMarker(scene.objects, 0, 0);
    // The options are read, changed in one field and written back, so the object keeps the rest of
    // its settings.
    mvaxisobjectdrawoptions direct = object.GetDrawOptions();
    direct.drawingMode = 1;
    object.SetDrawOptions(direct, 0x3FFF);
    object.SetPlotState(PLOT_PLOTTING);
    scene.ToggleSlowPlot(*dc_);
    // The test before this one expects 0 draws for the same state with the default options; here
    // drawingMode 1 makes the toggle draw without waiting for a paint.
    EXPECT_EQ(object.draws, 1);
}

TEST_F(GraphPage, DeferredRedrawLooksAtEquationsThenObjects) {
    mvtestmarker& object = AddMarker(scene.objects, 0, 0);
    // There are no equations in the scene, so the answer depends on this object alone. Finished,
    // idle and paused plots have nothing waiting to be drawn.
    for (const int32_t state : {PLOT_COMPLETE, PLOT_IDLE, PLOT_PAUSED}) {
        object.SetPlotState(state);
        EXPECT_FALSE(scene.NeedsDeferredRedraw()) << state;
    }
    for (const int32_t state : {PLOT_START, PLOT_ALL_NOW, PLOT_PLOTTING, PLOT_FINISH}) {
        object.SetPlotState(state);
        EXPECT_TRUE(scene.NeedsDeferredRedraw()) << state;
    }
    scene.UpdateAllLoci();
    // NeedsDeferredRedraw only looks: the single locus update comes from UpdateAllLoci.
    EXPECT_EQ(object.locusUpdates, 1);
}

} // namespace
