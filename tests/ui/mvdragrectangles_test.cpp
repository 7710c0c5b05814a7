// The drag rectangles on a page window whose logical units run upwards as
// the pages' do (2540 per inch): the zoom band's start, clamping and empty
// results; the movable box with its leader line, option bits and end drag;
// feedback that leaves the page as it was; and their records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvstreams.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TWindow.h"
#include "tests/platform/win/mvwintesting.h"
#include "ui/mvmovablerectangle.h"
#include "ui/mvresizeablerectangle.h"

namespace {

// Feeds mouse messages straight to the two trackers and checks the rectangles they end with, the
// mouse capture and the pixels of the window. The fixture makes a small window and a context with
// the pages' mapping, and keeps a picture of the untouched window. Drag sends a press and moves,
// Drop sends the release, and PageUnchanged compares the window with that picture, so feedback
// left behind anywhere fails a test. The attach point and the records are tested without a window.
constexpr int Width = 160;
constexpr int Height = 120;
// Logical units per inch over pixels per inch.
constexpr int UnitsPerInch = 2540;
// A pixel is 2540 / 96, about 26.46 logical units. At cuts off the fraction: pixel row 20 gives
// (120 - 20) * 2540 / 96 = 2645.
constexpr int Dpi = 96;

class DragRectangle : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        handle_ = TopLevel(100, 100, Width, Height);
        // Lets the window finish its first painting, so that the picture taken at the end of SetUp
        // is of a settled window.
        mvmessagepump::PumpPending();
        page_ = std::make_unique<TWindow>(handle_);
        dc_ = std::make_unique<TClientDC>(handle_);
        // The mode comes first: in the modes with fixed units Windows ignores the extents set
        // next.
        dc_->SetMapMode(MM_ANISOTROPIC);
        // The negative height turns the y axis upwards; with the viewport origin at Height,
        // logical 0 lies at the lower edge of the window.
        dc_->SetWindowExt(TSize(UnitsPerInch, -UnitsPerInch));
        dc_->SetViewportExt(TSize(Dpi, Dpi));
        dc_->SetViewportOrg(TPoint(0, Height));
        before_ = Pixels();
    }

    void TearDown() override {
        // Both objects were made on handle_, so they go before the base class cleans up.
        dc_.reset();
        page_.reset();
        mvwindowtest::TearDown();
    }

    // The logical point of a pixel.
    static TPoint At(int x, int y) { return {x * UnitsPerInch / Dpi, (Height - y) * UnitsPerInch / Dpi}; }
    // A rectangle given in pixels, in the page's order (top the larger y).
    static TRect PageRect(int left, int top, int right, int bottom) {
        return TRect(At(left, top), At(right, bottom));
    }

    std::vector<COLORREF> Pixels() const {
        // A second context without the mapping: GetPixel takes logical coordinates, and here these
        // are plain pixels.
        HDC plain = GetDC(handle_);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                pixels.push_back(GetPixel(plain, x, y));
            }
        }
        ReleaseDC(handle_, plain);
        return pixels;
    }

    bool PageUnchanged() const { return Pixels() == before_; }

    // Presses at the first point and moves through the others with the button held. There is no
    // release, so a test can look at the tracker in the middle of a drag, and a further Drag
    // simply presses again. The path needs at least one point, as the first is read unchecked.
    template <class Tracker> void Drag(Tracker& tracker, std::initializer_list<TPoint> path) {
        auto point = path.begin();
        tracker.Track(page_.get(), *dc_, WM_LBUTTONDOWN, MK_LBUTTON, *point);
        for (++point; point != path.end(); ++point) {
            tracker.Track(page_.get(), *dc_, WM_MOUSEMOVE, MK_LBUTTON, *point);
        }
    }

    template <class Tracker> void Drop(Tracker& tracker, const TPoint& point) {
        // The key state is 0 because the left button is already up when its release is reported.
        tracker.Track(page_.get(), *dc_, WM_LBUTTONUP, 0, point);
    }

    HWND handle_ = nullptr;
    std::unique_ptr<TWindow> page_;
    std::unique_ptr<TClientDC> dc_;
    std::vector<COLORREF> before_;
};

// The zoom band.

TEST_F(DragRectangle, ABandDraggedBeyondTheBoundsStopsAtTheirEdges) {
    mvresizeablerectangle band(PageRect(20, 20, 140, 100));
    Drag(band, {At(60, 60), At(62, 61)});
    EXPECT_FALSE(band.IsTracking()) << "3 pixels are not yet a drag";
    // The press alone takes the capture, before the movement counts as a drag, so moves and the
    // release outside the window still arrive.
    EXPECT_EQ(GetCapture(), handle_);
    Drag(band, {At(60, 60), At(100, 40), At(150, 5)});
    EXPECT_TRUE(band.IsTracking());
    EXPECT_FALSE(PageUnchanged()) << "the band is drawn";
    Drop(band, At(150, 5));
    // The last point, (150, 5), is held to the right edge at 140 and the upper edge at 20. In
    // logical units the band is left 1587, top 2645, right 3704, bottom 1587.
    EXPECT_EQ(band.GetBand(), TRect(At(60, 60).x, At(140, 20).y, At(140, 20).x, At(60, 60).y));
    EXPECT_GE(band.GetBand().top, band.GetBand().bottom) << "top is the larger y";
    EXPECT_FALSE(band.IsTracking());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PageUnchanged()) << "the feedback is erased";
    // The raster operation of the context is also as it was: R2_COPYPEN is the default of a new
    // context.
    EXPECT_EQ(dc_->GetROP2(), R2_COPYPEN);
}

TEST_F(DragRectangle, ABandStartedOutsideTheBoundsDrawsNothingAndLeavesNoBox) {
    mvresizeablerectangle band(PageRect(20, 20, 140, 100));
    // This complete drag leaves a band behind, so that the null band at the end shows it was
    // cleared by the refused press.
    Drag(band, {At(30, 80), At(80, 40)});
    Drop(band, At(80, 40));
    ASSERT_FALSE(band.GetBand().IsNull());

    // The press at (5, 5) decides: the later points lie within the bounds, but no drag starts from
    // them.
    Drag(band, {At(5, 5), At(80, 40), At(100, 60)});
    EXPECT_FALSE(band.IsTracking());
    EXPECT_TRUE(PageUnchanged());
    Drop(band, At(100, 60));
    EXPECT_TRUE(band.GetBand().IsNull()) << "not the last drag's box";
}

TEST_F(DragRectangle, ABandWithoutWidthIsEmpty) {
    mvresizeablerectangle band(PageRect(20, 20, 140, 100));
    // 40 pixels downwards are enough for a drag, but x stays at 60, and a band of no width comes
    // out as null.
    Drag(band, {At(60, 40), At(60, 80)});
    EXPECT_TRUE(band.IsTracking());
    Drop(band, At(60, 80));
    EXPECT_TRUE(band.GetBand().IsNull());
    EXPECT_TRUE(PageUnchanged());
}

TEST(ResizeableRectangleRecord, RoundTripsItsRectanglesAndAnchor) {
    mvresizeablerectangle written(TRect(1, 200, 300, -4));
    mvresizeablerectangle copy;
    // The record is written from an assigned copy, so one round trip checks Assign together with
    // the streaming.
    copy.Assign(written);
    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(os.writeObject(copy), PS_OK);
    mvresizeablerectangle read(streamableInit);
    ipstream is(&buffer);
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.GetBounds(), TRect(1, 200, 300, -4));
    EXPECT_TRUE(read.GetBand().IsNull());
}

// The movable box.

class MovableBox : public DragRectangle {
protected:
    // A box from (60, 50) to (100, 70) pixels, its line ending at (20, 100).
    mvmovablerectangle MakeBox(int32_t options = 0) {
        mvmovablerectangle box;
        box.SetBox(PageRect(60, 50, 100, 70));
        box.SetLineEnd(At(20, 100));
        box.SetLineHidden(false);
        box.SetOptions(options);
        return box;
    }
};

TEST_F(MovableBox, TheBoxFollowsTheMouseAndTheLineFollowsTheBox) {
    mvmovablerectangle box = MakeBox();
    // The line's end at (20, 100) is to the left of the box and below it, so the line starts at
    // the lower left corner, pixel (60, 70).
    EXPECT_EQ(box.GetLine().x1, At(60, 70).x) << "the corner nearest the end";
    Drag(box, {At(80, 60), At(81, 61)});
    EXPECT_FALSE(box.IsTracking());
    Drag(box, {At(80, 60), At(90, 55), At(100, 50)});
    EXPECT_TRUE(box.IsTracking());
    EXPECT_FALSE(PageUnchanged());
    Drop(box, At(100, 50));
    // The shift is the difference of two converted points, not a converted distance, since both
    // conversions cut off fractions: 10 pixels upwards are 1852 - 1587 = 265 units here, while 10
    // * 2540 / 96 gives 264.
    EXPECT_EQ(box.GetBox(),
              PageRect(60, 50, 100, 70).OffsetBy(At(100, 50).x - At(80, 60).x, At(100, 50).y - At(80, 60).y));
    EXPECT_EQ(TPoint(box.GetLine().x1, box.GetLine().y1), TPoint(box.GetBox().left, box.GetBox().bottom));
    EXPECT_TRUE(PageUnchanged());
    EXPECT_FALSE(box.IsTracking());
}

TEST_F(MovableBox, VerticallyOnlyAndWithinTheDistanceOfItsAnchor) {
    mvmovablerectangle box = MakeBox(mvmovablerectangle::VerticalOnly | mvmovablerectangle::KeepNearAnchor);
    const TPoint centre = box.GetBox().Center();
    // 20 pixels about, 529 logical units.
    box.SetDistanceLimit(centre, 529);
    // The pointer goes 15 pixels right and 15 up; only the upward part counts, 1984 - 1587 = 397
    // units, which is within the 529 allowed.
    Drag(box, {At(80, 60), At(90, 50), At(95, 45)});
    Drop(box, At(95, 45));
    EXPECT_EQ(box.GetBox().left, PageRect(60, 50, 100, 70).left) << "no sideways move";
    EXPECT_EQ(box.GetBox().Center().y - centre.y, At(95, 45).y - At(80, 60).y);
    const TRect stopped = box.GetBox();
    // These moves would put the centre 30 and then 40 pixels above the anchor, more than the 20 or
    // so allowed. The box keeps its place; it is not taken to the limit.
    Drag(box, {At(95, 45), At(95, 30), At(95, 20)});
    EXPECT_EQ(box.GetBox(), stopped) << "its centre would leave the allowed distance";
    // 28 pixels down from 15 above the anchor leave the centre about 13 below it, 343 units, so
    // the move is accepted.
    Drag(box, {At(95, 20), At(95, 48)});
    EXPECT_EQ(box.GetBox(), stopped.OffsetBy(0, At(95, 48).y - At(95, 20).y)) << "back within it";
    Drop(box, At(95, 48));
    EXPECT_TRUE(PageUnchanged());
}

TEST_F(MovableBox, APressNearTheLinesEndDragsTheEndAndDroppingItInsideHidesTheLine) {
    mvmovablerectangle box = MakeBox();
    const TRect placed = box.GetBox();
    // The press is 3 pixels beside and 3 above the end, near enough to take it. On release the end
    // lies exactly at the pointer, without keeping that offset.
    Drag(box, {At(23, 97), At(40, 90)});
    Drop(box, At(40, 90));
    EXPECT_EQ(TPoint(box.GetLine().x2, box.GetLine().y2), At(40, 90));
    EXPECT_EQ(box.GetBox(), placed) << "the end moves, not the box";
    EXPECT_FALSE(box.IsLineHidden());
    // (80, 60) is the middle of the box: an end dropped there leaves no line to show.
    Drag(box, {At(40, 90), At(80, 60)});
    Drop(box, At(80, 60));
    EXPECT_TRUE(box.IsEndInside());
    EXPECT_TRUE(box.IsLineHidden());
    EXPECT_TRUE(PageUnchanged());

    // A press within 4 pixels of the end takes the end even inside the box.
    Drag(box, {At(83, 63), At(140, 110)});
    Drop(box, At(140, 110));
    // Taking the end out of the box brings the line back without a call of SetLineHidden.
    EXPECT_FALSE(box.IsLineHidden());
    EXPECT_EQ(box.GetBox(), placed);
}

TEST_F(MovableBox, DrawPutsTheFeedbackBackOnlyDuringADrag) {
    mvmovablerectangle box = MakeBox();
    // No drag is under way yet, so Draw leaves the page alone.
    box.Draw(*dc_);
    EXPECT_TRUE(PageUnchanged());
    Drag(box, {At(80, 60), At(90, 55)});
    // The page repaints itself during the drag.
    InvalidateRect(handle_, nullptr, TRUE);
    // Repaints at once instead of waiting for the message loop, which wipes the feedback off the
    // window while the drag goes on.
    UpdateWindow(handle_);
    ASSERT_TRUE(PageUnchanged());
    box.Draw(*dc_);
    EXPECT_FALSE(PageUnchanged());
    // The release erases the feedback that Draw has put back, and the page is clean again.
    Drop(box, At(90, 55));
    EXPECT_TRUE(PageUnchanged());
}

TEST(MovableRectangleAttachPoint, TheCornerOrSideThatFacesTheEnd) {
    const TRect box(0, 10, 20, 0);
    struct Case {
        TPoint end;
        TPoint expected;
    };
    // The box reaches from 0 to 20 across and from 0 to 10 upwards. An end beyond it in both
    // directions gets the corner, as (-5, 15) gives (0, 10); beyond it in one direction, the
    // middle of that side, as (25, 5) gives (20, 5). An end inside, (10, 5), gets the middle of
    // the bottom.
    const Case cases[] = {
        {{-5, -5}, {0, 0}}, {{-5, 15}, {0, 10}},  {{25, 15}, {20, 10}}, {{25, -5}, {20, 0}},
        {{-5, 5}, {0, 5}},  {{10, 15}, {10, 10}}, {{25, 5}, {20, 5}},   {{10, -5}, {10, 0}},
        {{10, 5}, {10, 0}}, {{-1, -1}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvmovablerectangle::AttachPoint(c.end, box), c.expected) << c.end.x << "," << c.end.y;
    }
    // The middle of the left side is (0 + -3) / 2 = -1.5, which becomes -1; rounding down would
    // give -2.
    EXPECT_EQ(mvmovablerectangle::AttachPoint({-5, -1}, TRect(-3, 0, 0, -3)), TPoint(-3, -1))
        << "halves truncate";
    // A box drawn for values far off the page reaches the ends of the int
    // range: its middle is taken without overflow.
    const int most = std::numeric_limits<int>::max();
    EXPECT_EQ(mvmovablerectangle::AttachPoint({0, 5}, TRect(782, most, most, 0)),
              TPoint(782, static_cast<int>((int64_t{most} + 0) / 2)));
    // The end lies below the box, so x is the middle of 782 and the largest int. Their sum does
    // not fit an int, so the expected value adds the halves: 1073741823 + 391.
    EXPECT_EQ(mvmovablerectangle::AttachPoint({1000, 5}, TRect(782, most, most, 10)),
              TPoint(most / 2 + 391, 10));
}

TEST(MovableRectangleRecord, Version2RoundTripsAndVersion1StillReads) {
    mvmovablerectangle written;
    written.SetOuterRect(TRect(-1, 2, 3, -4));
    written.SetBox(TRect(0, 100, 200, 0));
    written.SetLineEnd({500, 600});
    written.SetLineHidden(false);
    written.SetOptions(5);
    written.SetDistanceLimit({7, 8}, 900);
    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(os.writeObject(written), PS_OK);
    mvmovablerectangle read;
    ipstream is(&buffer);
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.GetOuterRect(), written.GetOuterRect());
    EXPECT_EQ(read.GetBox(), written.GetBox());
    // The line's start was not set directly: the end at (500, 600) is to the right of the box and
    // above it, which gives the corner (200, 100).
    EXPECT_EQ(TPoint(read.GetLine().x1, read.GetLine().y1), TPoint(200, 100));
    EXPECT_EQ(TPoint(read.GetLine().x2, read.GetLine().y2), TPoint(500, 600));
    EXPECT_EQ(read.GetLine().tolerance, 150);
    EXPECT_FALSE(read.IsLineHidden());
    EXPECT_EQ(read.GetOptions(), 5);
    EXPECT_EQ(read.GetDistanceAnchor(), TPoint(7, 8));
    EXPECT_EQ(read.GetMaxDistance(), 900);

    // Version 1: the mvobject part, outer, box, last point, line, hidden, end inside.
    std::stringbuf old;
    {
        // The inner block ends the writing stream before the buffer is read.
        opstream body(&old);
        body.writeWord32(1);
        body << TRect(1, 2, 3, 4) << TRect(0, 50, 60, 0) << TPoint(9, 9);
        WriteEmbeddedObject(body, mvline(10, 20, 30, 40));
        body.writeWord32(0);
        body.writeWord32(1);
    }
    ipstream oldStream(&old);
    mvmovablerectangle fromOld;
    // The body has no object header around it, so the streamer is called directly and told the
    // version.
    ASSERT_EQ(mvmovablerectangle::Streamer(&fromOld).Read(oldStream, 1), PS_OK);
    // The reader has to take exactly the fields of version 1, with nothing left over.
    EXPECT_EQ(oldStream.bytesLeft(), 0u);
    EXPECT_EQ(fromOld.GetBox(), TRect(0, 50, 60, 0));
    EXPECT_EQ(fromOld.GetLine().x2, 30);
    EXPECT_TRUE(fromOld.IsEndInside());
    // Version 1 has no place for the options, so they come out as 0.
    EXPECT_EQ(fromOld.GetOptions(), 0);

    std::stringbuf unknown(std::string(4, '\0'));
    ipstream unknownStream(&unknown);
    EXPECT_EQ(mvmovablerectangle::Streamer(&fromOld).Read(unknownStream, 3), PS_UNKNOWN_VERSION);
}

} // namespace
