// The scribble: capture in the scribble mode, a click as a dot, dragging in
// the ordinary mode, hit testing, drawing and the record.
#include "objects2d/constructions/mvscribbleobject.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winmessages.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

namespace {

// Mouse messages are handed straight to the scribble and the results are checked in its stored
// points, its hit tests, the pixels on the page and its written record. A test sets the
// application's mouse mode first, since the mode decides whether a press captures points or drags
// the stroke. It then sends press, moves and release in that order. Positions are given in world
// units and turned into whole pixels on the way in, so they are compared on the way back within
// one pixel's world size.
class Scribble : public mvpointtest {
protected:
    void SetUp() override {
        mvpointtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        scribble.SetAxis(&grid);
        // The options are read from the object first, so that the wide change mask below writes
        // back unchanged those that are not set here.
        mvaxisobjectdrawoptions options = scribble.GetDrawOptions();
        options.lineColour = RGB(153, 51, 0);
        options.lineThickness = 0.5;
        options.drawingMode = 0;
        scribble.SetDrawOptions(options, 0xFFFF);
    }
    // Reverse order of SetUp: the page wraps window_, so it goes before the base fixture takes its
    // window down.
    void TearDown() override {
        page_.reset();
        mvpointtest::TearDown();
    }
    TPoint At(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
    int Send(UINT message, TPoint point) {
        // A release reports no button held, as Windows does: by then the left button is already
        // up.
        return scribble.HandleMouse(page_.get(), dc_.get(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                                    &point);
    }
    void Mode(int mode) { application_.MouseMode = mode; }

    std::unique_ptr<TWindow> page_;
    mvscribbleobject scribble;
};

// Three points come from five messages: the press, the moves to (0, 1) and (2, 1). The first move
// and the release each fall on the pixel of the last stored point and add none.
TEST_F(Scribble, APressDragAndReleaseCaptureTheStroke) {
    Mode(mvscribbleobject::ScribbleMouseMode);
    EXPECT_EQ(Send(WM_LBUTTONDOWN, At(-2, -1)), 0);
    EXPECT_TRUE(scribble.IsCapturing());
    EXPECT_EQ(GetCapture(), window_);
    Send(WM_MOUSEMOVE, At(-2, -1)); // the same pixel adds nothing
    Send(WM_MOUSEMOVE, At(0, 1));
    Send(WM_MOUSEMOVE, At(2, 1));
    EXPECT_EQ(Send(WM_LBUTTONUP, At(2, 1)), 3);
    EXPECT_FALSE(scribble.IsCapturing());
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(scribble.GetPoints().size(), 3u);
    // The mouse position was rounded to a pixel, so the stored world value can differ from the one
    // asked for by up to a pixel's width.
    EXPECT_NEAR(scribble.GetPoints()[1].first, 0, grid.GetXPixelWorld());
    EXPECT_NEAR(scribble.GetPoints()[1].second, 1, grid.GetYPixelWorld());
    EXPECT_EQ(scribble.GetPoints()[1].firstCode, 0);
    // Each piece was drawn as it came.
    EXPECT_EQ(DarkestNear(DeviceAt(-1, 0)), RGB(153, 51, 0));
    // This sample and the one before are the midpoints of the two pieces, not stored points, so
    // ink there shows that the points were joined.
    EXPECT_EQ(DarkestNear(DeviceAt(1, 1)), RGB(153, 51, 0));
    // A point outside the ranges is coded so; other modes take nothing.
    Send(WM_LBUTTONDOWN, At(6, 0));
    Send(WM_LBUTTONUP, At(6, 0));
    EXPECT_EQ(scribble.GetPoints().back().firstCode, 1);
    Mode(1);
    EXPECT_EQ(Send(WM_LBUTTONDOWN, At(3, 3)), 0);
    // Three points of the stroke and the one outside; the press in mode 1 added nothing.
    EXPECT_EQ(scribble.GetPoints().size(), 4u);
}

TEST_F(Scribble, AClickAloneIsADotHitWithinTheTolerance) {
    Mode(mvscribbleobject::ScribbleMouseMode);
    Send(WM_LBUTTONDOWN, At(1, 1));
    Send(WM_LBUTTONUP, At(1, 1));
    ASSERT_EQ(scribble.GetPoints().size(), 1u);
    EXPECT_EQ(Pixel(DeviceAt(1, 1)), RGB(153, 51, 0));
    const int pixel = grid.GetXPixel();
    // Four pixels off the dot hits and seven misses, so the tolerance lies between. The offset is
    // scaled by GetXPixel because points are in logical units, not device pixels.
    TPoint near = At(1, 1).OffsetBy(4 * pixel, 0);
    TPoint far = At(1, 1).OffsetBy(7 * pixel, 0);
    EXPECT_EQ(scribble.HitTest(&near), 1);
    EXPECT_EQ(scribble.HitTest(&far), 0);
}

TEST_F(Scribble, TheOrdinaryModeDragsTheWholeStroke) {
    Mode(mvscribbleobject::ScribbleMouseMode);
    Send(WM_LBUTTONDOWN, At(-2, 0));
    Send(WM_MOUSEMOVE, At(2, 0));
    Send(WM_LBUTTONUP, At(2, 0));
    // A copy, not a reference: the drag changes the object's own list, which is read again below.
    const auto before = scribble.GetPoints();
    Mode(mvscribbleobject::OrdinaryMouseMode);
    TPoint beside = At(0, 2);
    EXPECT_EQ(scribble.HitTest(&beside), 0);
    Send(WM_LBUTTONDOWN, At(0, 2)); // a miss starts no drag
    EXPECT_FALSE(scribble.IsDragging());
    Send(WM_LBUTTONDOWN, At(0, 0));
    EXPECT_TRUE(scribble.IsDragging());
    EXPECT_EQ(Send(WM_MOUSEMOVE, At(0, 0)), 0) << "no move, no redraw";
    // The result tells the phases apart: 0 for nothing to do, 2 for a move that shifted the
    // stroke, 3 for the release.
    EXPECT_EQ(Send(WM_MOUSEMOVE, At(1, 1)), 2);
    EXPECT_EQ(Send(WM_LBUTTONUP, At(1, 1)), 3);
    const auto& after = scribble.GetPoints();
    ASSERT_EQ(after.size(), before.size());
    const double dx = after[0].first - before[0].first;
    const double dy = after[0].second - before[0].second;
    // The world displacement of the mouse's logical points.
    EXPECT_NEAR(dx, 1, grid.GetXPixelWorld());
    EXPECT_NEAR(dy, 1, grid.GetYPixelWorld());
    // Each point must shift by the same amount, or the drag would bend the stroke. The cached
    // screenX must follow the new world x too.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].first - before[i].first, dx);
        EXPECT_DOUBLE_EQ(after[i].second - before[i].second, dy);
        EXPECT_EQ(after[i].screenX, grid.WorldToPixelX(after[i].first));
    }
    double none = 0;
    EXPECT_EQ(scribble.MoveBy(dc_.get(), &none, &none), 0);
}

TEST_F(Scribble, PaintingDrawsTheWholeStrokeInsideThePlot) {
    Mode(mvscribbleobject::ScribbleMouseMode);
    Send(WM_LBUTTONDOWN, At(-3, -3));
    Send(WM_MOUSEMOVE, At(3, 3));
    Send(WM_LBUTTONUP, At(3, 3));
    // Wipes what the capture itself drew, so that ink found afterwards comes from Draw.
    Fill(White);
    scribble.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(0, 0)), RGB(153, 51, 0));
    EXPECT_EQ(DarkestNear(DeviceAt(-2, -2)), RGB(153, 51, 0));
    EXPECT_EQ(DarkestNear(DeviceAt(2, -2)), White);
    // The stroke is clipped to the plot: outside it nothing is drawn.
    Send(WM_LBUTTONDOWN, At(4, 4));
    Send(WM_MOUSEMOVE, At(12, 4));
    Send(WM_LBUTTONUP, At(12, 4));
    Fill(White);
    scribble.Draw(dc_.get(), 0, 1);
    // Normalized makes right the larger edge. The sample then lies five pixels beyond it at y = 4,
    // on the way to the point at x = 12.
    const TRect plot = grid.GetPlotRect().Normalized();
    EXPECT_EQ(DarkestNear(Device(plot.right + 5 * grid.GetXPixel(), grid.WorldToPixelY(4))), White);
}

TEST_F(Scribble, RecordRoundTripsAndRefusesImpossibleCounts) {
    Mode(mvscribbleobject::ScribbleMouseMode);
    Send(WM_LBUTTONDOWN, At(-1, 0));
    Send(WM_MOUSEMOVE, At(1, 2));
    Send(WM_LBUTTONUP, At(1, 2));
    const auto body = [](const mvscribbleobject& object) {
        // The stream is closed at the end of the inner scope, before the buffer is copied out. It
        // is told not to own the buffer, which lives on the stack; the reader below owns the one
        // it is given.
        std::stringbuf buffer;
        {
            mvmemoryoutstream os(&buffer, false);
            mvscribbleobject::Streamer(const_cast<mvscribbleobject*>(&object)).Write(os);
        }
        return buffer.str();
    };
    const auto read = [](const std::string& bytes, uint32_t version, mvscribbleobject& object) {
        mvmemoryinstream is(new std::stringbuf(bytes), true);
        return mvscribbleobject::Streamer(&object).Read(is, version);
    };
    const std::string written = body(scribble);
    mvscribbleobject copy{streamableInit};
    ASSERT_EQ(read(written, 1, copy), PS_OK);
    EXPECT_EQ(body(copy), written);
    ASSERT_EQ(copy.GetPoints().size(), 2u);
    EXPECT_EQ(copy.GetPoints()[1].first, scribble.GetPoints()[1].first);
    EXPECT_EQ(read(written, 2, copy), PS_UNKNOWN_VERSION);

    // The count of an empty scribble is the record's last word but one.
    mvscribbleobject empty;
    std::string huge = body(empty);
    const uint32_t count = 0x40000000;
    for (int i = 0; i < 4; ++i) {
        // Writes the count low byte first, as 00 00 00 40, over the four bytes that start eight
        // from the end; the last word stays. The record then claims over a thousand million points
        // and holds none.
        huge[huge.size() - 8 + i] = static_cast<char>(count >> (8 * i));
    }
    mvscribbleobject bad{streamableInit};
    // Any negative result will do, but no point may be left in the object.
    EXPECT_LT(read(huge, 1, bad), 0);
    EXPECT_TRUE(bad.GetPoints().empty());
}

} // namespace
