// The axes base: construction, the view operations and their exact ranges,
// the mouse of the zoom and pan tools, the range texts and the record of
// every version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>

#include "app/TMVantaApp.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvaxis.h"
#include "scenes2d/mvscenes2dresults.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

namespace {

// The axes laid out in the test window with the given ranges.
class Axes : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
    }
    void TearDown() override {
        page_.reset();
        mvgriddrawtest::TearDown();
    }

    void SetRanges(double xMin, double xMax, double yMin, double yMax) {
        axis.ranges[mvaxis::X_MIN] = xMin;
        axis.ranges[mvaxis::X_MAX] = xMax;
        axis.ranges[mvaxis::Y_MIN] = yMin;
        axis.ranges[mvaxis::Y_MAX] = yMax;
        axis.Layout(*dc_, Client());
        axis.Layout(*dc_, Client());
    }
    // The logical point of a world point under the present mapping.
    TPoint At(double x, double y) const {
        return TPoint(axis.grid.WorldToPixelX(x), axis.grid.WorldToPixelY(y));
    }
    int Mouse(UINT message, TPoint point) {
        const UINT keys = message == WM_MOUSEMOVE ? static_cast<UINT>(MK_LBUTTON) : 0;
        return axis.MouseEvent(*page_, *dc_, message, keys, point);
    }
    // A rubber band dragged with the current tool from one point to another.
    int Drag(TPoint from, TPoint to) {
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, TPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Mouse(WM_MOUSEMOVE, to);
        return Mouse(WM_LBUTTONUP, to);
    }
    void ExpectRanges(double xMin, double xMax, double yMin, double yMax) const {
        EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::X_MIN], xMin);
        EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::X_MAX], xMax);
        EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::Y_MIN], yMin);
        EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::Y_MAX], yMax);
        // The grid follows every range operation.
        EXPECT_EQ(axis.grid.xMin, axis.ranges[mvaxis::X_MIN]);
        EXPECT_EQ(axis.grid.xMax, axis.ranges[mvaxis::X_MAX]);
        EXPECT_EQ(axis.grid.yMin, axis.ranges[mvaxis::Y_MIN]);
        EXPECT_EQ(axis.grid.yMax, axis.ranges[mvaxis::Y_MAX]);
    }

    const mvscopedlocale english{0x0409};
    mvaxis axis;
    std::unique_ptr<TWindow> page_;
};

void SetRangeTexts(mvaxis& axis, const char16_t* xMin, const char16_t* xMax, const char16_t* yMin,
                   const char16_t* yMax) {
    const char16_t* texts[4] = {xMin, yMin, xMax, yMax};
    for (int index = 0; index < 4; ++index) {
        axis.rangeTexts[index] = mvequationstring(texts[index]);
        axis.rangeTexts[index].ToInternalForm();
    }
}

TEST(AxesConstruction, DefaultsAndAnUndoThatChangesNothing) {
    mvaxis axis;
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(axis.ranges[index], index < 2 ? 0.0 : 1.0);
        EXPECT_EQ(axis.previousRanges[index], axis.ranges[index]);
    }
    EXPECT_EQ(axis.rangeTexts[mvaxis::X_MIN], u"0.0");
    EXPECT_EQ(axis.rangeTexts[mvaxis::Y_MAX], u"1.0");
    EXPECT_EQ(axis.labels[0], u"x");
    EXPECT_EQ(axis.labels[5], u"y");
    EXPECT_EQ(axis.options, 0x17);
    EXPECT_EQ(axis.precision, 4);
    EXPECT_EQ(axis.backgroundColour, TColor::White);
    axis.UndoZoom();
    EXPECT_EQ(axis.ranges[mvaxis::X_MAX], 1.0);
    EXPECT_EQ(axis.ranges[mvaxis::Y_MIN], 0.0);
}

TEST_F(Axes, ZoomInHalvesTheChosenAxesAboutThePoint) {
    SetRanges(-6, 6, -4, 4);
    const TPoint point = At(2, 1);
    const double x = axis.grid.PixelToWorldX(point.x);
    const double y = axis.grid.PixelToWorldY(point.y);
    axis.ZoomIn(point, mvaxis::ZOOM_X);
    ExpectRanges(-3 + x, 3 + x, -4, 4);
    EXPECT_EQ(axis.grid.options & mvaxis::GridRelayoutFlags, mvaxis::GridRelayoutFlags);

    SetRanges(-6, 6, -4, 4);
    axis.ZoomIn(point, mvaxis::ZOOM_BOTH);
    ExpectRanges(-3 + x, 3 + x, -2 + y, 2 + y);
    // Zoom out doubles about the point, and undo brings the last view back.
    SetRanges(-6, 6, -4, 4);
    axis.ZoomOut(point, mvaxis::ZOOM_Y);
    ExpectRanges(-6, 6, -8 + y, 8 + y);
    axis.UndoZoom();
    ExpectRanges(-6, 6, -4, 4);
}

TEST_F(Axes, CentreAndOriginMoveTheViewAndKeepThePreviousOne) {
    SetRanges(-6, 6, -4, 4);
    const TPoint point = At(2, -1);
    const double x = axis.grid.PixelToWorldX(point.x);
    const double y = axis.grid.PixelToWorldY(point.y);
    axis.CentreOn(point);
    ExpectRanges(-6 + x, 6 + x, -4 + y, 4 + y);
    axis.UndoZoom();
    ExpectRanges(-6, 6, -4, 4);

    SetRanges(-6, 6, -4, 4);
    axis.MoveOriginTo(point);
    ExpectRanges(-6 - x, 6 - x, -4 - y, 4 - y);
    axis.UndoZoom();
    ExpectRanges(-6, 6, -4, 4);
}

// Undo Zoom is offered only while it would change the view: not on a new
// view, nor twice for one zoom.
TEST_F(Axes, UndoZoomIsOfferedOnlyWhileItWouldChangeTheView) {
    EXPECT_FALSE(axis.CanUndoZoom()) << "a new view has nothing to undo";
    SetRanges(-6, 6, -4, 4);
    axis.ZoomIn(At(1, 1), mvaxis::ZOOM_BOTH);
    EXPECT_TRUE(axis.CanUndoZoom());
    axis.UndoZoom();
    ExpectRanges(-6, 6, -4, 4);
    EXPECT_FALSE(axis.CanUndoZoom()) << "the zoom was undone";
}

TEST_F(Axes, RangeTextsApplyAllOrNone) {
    SetRanges(-6, 6, -4, 4);
    SetRangeTexts(axis, u"-1", u"2*3", u"-5", u"5");
    EXPECT_EQ(axis.ParseRangeTexts(), 1);
    EXPECT_EQ(axis.ranges[mvaxis::X_MIN], -1);
    EXPECT_EQ(axis.ranges[mvaxis::X_MAX], 6);
    EXPECT_EQ(axis.ranges[mvaxis::Y_MIN], -5);
    EXPECT_EQ(axis.ranges[mvaxis::Y_MAX], 5);

    struct mvcase {
        const char16_t* texts[4]; // x min, x max, y min, y max
        int result;
    };
    const mvcase failures[] = {
        {{u"2", u"2", u"-1", u"1"}, -2},   // x min = x max
        {{u"-1", u"1", u"3", u"-3"}, -2},  // y reversed: the x texts already parsed stay unused
        {{u"-1", u"1", u"-1", u"(1"}, -3}, // unbalanced bracket in the last text
        {{u"-1", u"1", u"q", u"1"}, -2},   // unknown name
    };
    for (const mvcase& c : failures) {
        SetRanges(-6, 6, -4, 4);
        SetRangeTexts(axis, c.texts[0], c.texts[1], c.texts[2], c.texts[3]);
        EXPECT_EQ(axis.ParseRangeTexts(), c.result) << c.result;
        ExpectRanges(-6, 6, -4, 4);
    }
    // Applying makes the y texts the x texts.
    SetRangeTexts(axis, u"-2", u"2", u"-9", u"9");
    EXPECT_EQ(axis.ApplyRangeTexts(), 1);
    EXPECT_EQ(axis.rangeTexts[mvaxis::Y_MIN], u"-2");
    ExpectRanges(-2, 2, -2, 2);
}

TEST_F(Axes, ZoomToolsClickInsideAndEndOutside) {
    TMVantaApp application;
    SetRanges(-6, 6, -4, 4);
    application.MouseMode = mvaxis::TOOL_ZOOM_IN;
    const TPoint inside = At(0, 0);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, inside), mvaxis::RESULT_STATUS | mvaxis::RESULT_RECOMPUTE);
    EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::X_MAX] - axis.ranges[mvaxis::X_MIN], 6.0);
    EXPECT_DOUBLE_EQ(axis.ranges[mvaxis::Y_MAX] - axis.ranges[mvaxis::Y_MIN], 4.0);
    EXPECT_EQ(axis.previousRanges[mvaxis::X_MIN], -6.0);
    EXPECT_EQ(application.MouseMode, mvaxis::TOOL_ZOOM_IN);

    // Outside the plot area the tool ends and nothing changes.
    const TRect plot = axis.grid.GetPlotRect().Normalized();
    const double before = axis.ranges[mvaxis::X_MIN];
    EXPECT_EQ(Mouse(WM_LBUTTONUP, TPoint(plot.left - 100, plot.top - 100)), 0);
    EXPECT_EQ(application.MouseMode, mvaxis::TOOL_SELECT);
    EXPECT_EQ(axis.ranges[mvaxis::X_MIN], before);

    // A right button release ends any tool.
    application.MouseMode = mvaxis::TOOL_MOVE_ORIGIN;
    EXPECT_EQ(Mouse(WM_RBUTTONUP, inside), 0);
    EXPECT_EQ(application.MouseMode, mvaxis::TOOL_SELECT);
}

TEST_F(Axes, WithoutApplicationTheMouseDoesNothing) {
    SetRanges(-6, 6, -4, 4);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, At(0, 0)), 0);
    ExpectRanges(-6, 6, -4, 4);
}

TEST_F(Axes, DragPansTheViewAndUndoReturnsToWhereItStarted) {
    TMVantaApp application;
    application.Preferences.PlottingMode = 2;
    application.MouseMode = mvaxis::TOOL_DRAG;
    SetRanges(-6, 6, -4, 4);
    const TPoint from = At(1, 1);
    const TPoint to = At(3, 2);
    const double dx = axis.grid.PixelToWorldX(from.x) - axis.grid.PixelToWorldX(to.x);
    const double dy = axis.grid.PixelToWorldY(from.y) - axis.grid.PixelToWorldY(to.y);
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, from), 0);
    EXPECT_EQ(axis.panning, 1);
    EXPECT_EQ(GetCapture(), window_);
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, to), mvaxis::RESULT_RECOMPUTE);
    EXPECT_NEAR(axis.ranges[mvaxis::X_MIN], -6 + dx, 1e-9);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MAX], 4 + dy, 1e-9);
    EXPECT_EQ(Mouse(WM_LBUTTONUP, to), mvaxis::RESULT_STATUS | mvaxis::RESULT_RECOMPUTE);
    EXPECT_EQ(axis.panning, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    axis.UndoZoom();
    ExpectRanges(-6, 6, -4, 4);
}

// Zooming out of a band puts the present view where the band lies in the
// plot; zooming into the band at that place shows the view again.
TEST_F(Axes, BoxZoomOutThenInRestoresTheView) {
    TMVantaApp application;
    SetRanges(-6, 6, -4, 4);
    const TRect before = axis.grid.GetPlotRect();
    const TPoint from = At(-2, -1);
    const TPoint to = At(3, 2);
    // The band's ends as fractions of the plot area.
    const auto fraction = [](double value, double low, double high) { return (value - low) / (high - low); };
    const double left = fraction(from.x, before.left, before.right);
    const double right = fraction(to.x, before.left, before.right);
    const double bottom = fraction(from.y, before.bottom, before.top);
    const double top = fraction(to.y, before.bottom, before.top);
    application.MouseMode = mvaxis::TOOL_ZOOM_OUT_BOX;
    EXPECT_EQ(Drag(from, to), mvaxis::RESULT_STATUS | mvaxis::RESULT_RECOMPUTE);
    const double* r = axis.ranges;
    EXPECT_NEAR(fraction(-6, r[mvaxis::X_MIN], r[mvaxis::X_MAX]), left, 1e-12);
    EXPECT_NEAR(fraction(6, r[mvaxis::X_MIN], r[mvaxis::X_MAX]), right, 1e-12);
    EXPECT_NEAR(fraction(-4, r[mvaxis::Y_MIN], r[mvaxis::Y_MAX]), bottom, 1e-12);
    EXPECT_NEAR(fraction(4, r[mvaxis::Y_MIN], r[mvaxis::Y_MAX]), top, 1e-12);

    // The numbers of the wider view may take other room: the band is drawn
    // at the same fractions of the plot area as it is now.
    const TRect after = axis.grid.GetPlotRect();
    const auto at = [](double part, double low, double high) {
        return static_cast<LONG>(std::lround(low + part * (high - low)));
    };
    application.MouseMode = mvaxis::TOOL_ZOOM_IN_BOX;
    EXPECT_EQ(Drag(TPoint(at(left, after.left, after.right), at(bottom, after.bottom, after.top)),
                   TPoint(at(right, after.left, after.right), at(top, after.bottom, after.top))),
              mvaxis::RESULT_STATUS | mvaxis::RESULT_RECOMPUTE);
    // Within the rounding of the band's corners to logical units.
    EXPECT_NEAR(axis.ranges[mvaxis::X_MIN], -6, 0.01);
    EXPECT_NEAR(axis.ranges[mvaxis::X_MAX], 6, 0.01);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MIN], -4, 0.01);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MAX], 4, 0.01);
    // Undo goes back one step, to the wider view.
    axis.UndoZoom();
    EXPECT_GT(axis.ranges[mvaxis::X_MAX] - axis.ranges[mvaxis::X_MIN], 12.0);
}

// A band as wide as the view: the x range keeps its width (a shift at most)
// instead of becoming NaN, while y zooms out.
TEST_F(Axes, BoxZoomOutWithABandAsWideAsTheView) {
    TMVantaApp application;
    SetRanges(-6, 6, -4, 4);
    const TRect plot = axis.grid.GetPlotRect().Normalized();
    application.MouseMode = mvaxis::TOOL_ZOOM_OUT_BOX;
    const int low = axis.grid.WorldToPixelY(-2);
    const int high = axis.grid.WorldToPixelY(2);
    EXPECT_EQ(Drag(TPoint(plot.left, low), TPoint(plot.right + 500, high)),
              mvaxis::RESULT_STATUS | mvaxis::RESULT_RECOMPUTE);
    for (double value : axis.ranges) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_NEAR(axis.ranges[mvaxis::X_MAX] - axis.ranges[mvaxis::X_MIN], 12.0, 0.05);
    EXPECT_NEAR(axis.ranges[mvaxis::Y_MAX] - axis.ranges[mvaxis::Y_MIN], 16.0, 0.05);
}

TEST(AxesAngleMode, UnitChangeResetsTheSnapAngleStep) {
    mvaxis axis;
    axis.gridSnap.thetaStep = 15;
    axis.SetAngleMode(mvgrid::DEGREES, 6);
    EXPECT_EQ(axis.gridSnap.thetaStep, 15); // same unit: the step stays
    EXPECT_EQ(axis.grid.precision, 6);
    axis.SetAngleMode(mvgrid::RADIANS, 4);
    EXPECT_EQ(axis.gridSnap.thetaStep, 0.196349540875);
    EXPECT_EQ(axis.grid.angleUnit, mvgrid::RADIANS);
    axis.SetAngleMode(mvgrid::DEGREES, 4);
    EXPECT_EQ(axis.gridSnap.thetaStep, 4.0);
}

TEST(AxesFlags, OptionAndPiFlags) {
    mvaxis axis;
    axis.SetOptionFlags(0x28, 0x10);
    EXPECT_EQ(axis.options, 0x2f);
    axis.xPiLabels = 1;
    axis.grid.options |= mvgrid::OPTION_Y_IN_PI;
    axis.SetGridPiFlags();
    EXPECT_NE(axis.grid.options & mvgrid::OPTION_X_IN_PI, 0u);
    EXPECT_EQ(axis.grid.options & mvgrid::OPTION_Y_IN_PI, 0u);
}

// The record of a version, written field by field as older programs did.
std::string AxesRecord(uint32_t version, const mvaxis& source) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        os.writeWord32(1); // the mvobject part
        WriteEmbeddedObject(os, source.grid);
        if (version >= 3) {
            WriteEmbeddedObject(os, source.gridSnap);
        }
        for (LONG value : {source.clientRect.left, source.clientRect.top, source.clientRect.right,
                           source.clientRect.bottom}) {
            os.writeWord32(static_cast<uint32_t>(value));
        }
        if (version >= 2) {
            os.writeWord32(source.backgroundColour.GetValue());
        }
        if (version >= 3) {
            os.writeWord32(static_cast<uint32_t>(source.angleUnit));
            os.writeWord32(static_cast<uint32_t>(source.precision));
        }
        for (const mvstring& label : source.labels) {
            WriteEmbeddedObject(os, label);
        }
        for (const mvequationstring& text : source.rangeTexts) {
            WriteEmbeddedObject(os, text);
        }
        for (double value : source.ranges) {
            os.writeDouble(value);
        }
        os.writeWord32(static_cast<uint32_t>(source.xPiLabels));
        os.writeWord32(static_cast<uint32_t>(source.yPiLabels));
        os.writeWord32(static_cast<uint32_t>(source.options));
    }
    return buffer.str();
}

mvaxis& Source() {
    static mvaxis source;
    source.clientRect = TRect(10, 500, 800, 20);
    source.backgroundColour = TColor(1, 2, 3);
    source.angleUnit = mvgrid::RADIANS;
    source.precision = 7;
    source.labels[4] = mvstring(u"p");
    SetRangeTexts(source, u"-π", u"2π", u"-3", u"3");
    source.ranges[mvaxis::X_MIN] = -3.14;
    source.ranges[mvaxis::X_MAX] = 6.28;
    source.ranges[mvaxis::Y_MIN] = -3;
    source.ranges[mvaxis::Y_MAX] = 3;
    source.xPiLabels = 1;
    source.options = 0x1e; // no grid
    source.gridSnap.xFactor = 0.5;
    source.gridSnap.thetaStep = 0.25;
    return source;
}

TEST(AxesRecord, EveryVersionReadsItsFields) {
    const mvscopedlocale english{0x0409};
    const mvaxis& source = Source();
    // The current writer writes version 3 as laid out field by field.
    {
        std::stringbuf buffer;
        {
            mvmemoryoutstream os(&buffer, false);
            mvaxis::Streamer(const_cast<mvaxis*>(&source)).Write(os);
        }
        EXPECT_EQ(buffer.str(), AxesRecord(3, source));
    }
    for (uint32_t version : {1u, 2u, 3u}) {
        mvaxis read;
        read.precision = 5;
        read.grid.options |= mvgrid::OPTION_AXES;
        mvmemoryinstream is(new std::stringbuf(AxesRecord(version, source)), true);
        ASSERT_EQ(mvaxis::Streamer(&read).Read(is, version), PS_OK) << version;
        EXPECT_EQ(is.bytesLeft(), 0u);
        EXPECT_EQ(read.clientRect, source.clientRect);
        EXPECT_EQ(read.labels[4], u"p");
        EXPECT_EQ(read.rangeTexts[mvaxis::X_MAX], u"2π");
        EXPECT_EQ(read.rangeTexts[mvaxis::X_MAX].GetInternalForm(),
                  source.rangeTexts[mvaxis::X_MAX].GetInternalForm());
        EXPECT_EQ(read.ranges[mvaxis::X_MIN], -3.14);
        EXPECT_EQ(read.ranges[mvaxis::Y_MAX], 3.0);
        EXPECT_FALSE(read.CanUndoZoom()) << "a page read has no zoom to undo: " << version;
        EXPECT_EQ(read.xPiLabels, 1);
        EXPECT_EQ(read.options, 0x1e);
        EXPECT_EQ(read.backgroundColour, version >= 2 ? TColor(1, 2, 3) : TColor::White) << version;
        EXPECT_EQ(read.precision, version >= 3 ? 7 : 5);
        EXPECT_EQ(read.gridSnap.xFactor, version >= 3 ? 0.5 : 0.1);
        EXPECT_EQ(read.grid.angleUnit, version >= 3 ? mvgrid::RADIANS : mvgrid::DEGREES);
        // Version 1 shows the axes exactly when the grid option is set.
        EXPECT_EQ((read.grid.options & mvgrid::OPTION_AXES) != 0, version != 1) << version;
    }
    // Version 1 with the grid option: axes shown.
    mvaxis withGrid;
    withGrid.options = 0x17;
    mvaxis read;
    read.grid.options &= ~mvgrid::OPTION_AXES;
    mvmemoryinstream is(new std::stringbuf(AxesRecord(1, withGrid)), true);
    ASSERT_EQ(mvaxis::Streamer(&read).Read(is, 1), PS_OK);
    EXPECT_NE(read.grid.options & mvgrid::OPTION_AXES, 0u);
}

TEST(AxesRecord, OtherVersionsAndTruncationChangeNothing) {
    const std::string record = AxesRecord(3, Source());
    mvaxis read;
    {
        mvmemoryinstream is(new std::stringbuf(record), true);
        EXPECT_EQ(mvaxis::Streamer(&read).Read(is, 4), PS_UNKNOWN_VERSION);
    }
    mvmemoryinstream is(new std::stringbuf(record.substr(0, record.size() - 6)), true);
    EXPECT_LT(mvaxis::Streamer(&read).Read(is, 3), 0);
    EXPECT_EQ(read.ranges[mvaxis::X_MAX], 1.0);
    EXPECT_EQ(read.labels[4], u"x");
}

// The layout hands the axes' ranges to the grid: ranges the grid's record
// would refuse make the axes' record fail too, before anything is taken.
TEST(AxesRecord, RangesTheGridRefusesFailAndChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // x min, y min, x max, y max
    const double corrupt[][4] = {
        {-6, 5e223, 6, 4}, {6, -4, 6, 4}, {-6, -4, 6, nan}, {-infinity, -4, 6, 4}, {-DBL_MAX, -4, DBL_MAX, 4},
    };
    for (const auto& ranges : corrupt) {
        mvaxis source;
        std::copy(std::begin(ranges), std::end(ranges), source.ranges);
        mvaxis read;
        mvmemoryinstream is(new std::stringbuf(AxesRecord(3, source)), true);
        EXPECT_EQ(mvaxis::Streamer(&read).Read(is, 3), MV_BAD_GRID_RECORD) << ranges[1] << " " << ranges[3];
        EXPECT_EQ(read.ranges[mvaxis::Y_MAX], 1.0);
        EXPECT_EQ(read.labels[4], u"x");
    }
}

} // namespace
