// Discrete probability calculations on a distribution of a page grid: the
// sums by mode, the result line, the dialog, the band and its handles, the
// dragging with its swap, and the records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvdiscreteprobabilitycalcsobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Calcs = mvdiscreteprobabilitycalcsobject;
using CalcsDialog = mvdiscreteprobabilitycalcsdialog;

// Puts a probability calculation on a binomial or Poisson distribution attached to the fixture's
// grid, then checks it through numbers, text, dialog input, mouse messages and sampled pixels.
// On() wires a calculation to both grid and distribution and recalculates it, so a test can read
// its result at once. After that, a test that changes the mode or bounds directly has to call
// Recalculate() itself before reading the sum. At() turns world coordinates into the points the
// hit and mouse tests pass in, and Pixels() snapshots the page so two drawings can be compared.
class Calculation : public mvdistributiontest {
protected:
    // A calculation of the distribution, held by it as its dependant.
    Calcs& On(mvdistributionbaseobject& distribution) {
        // The link is made in both directions: the calculation gets its parent, and the
        // distribution gets it as a child. Recalculate() comes last because it needs the axis and
        // parent in place.
        auto* calcs = new Calcs;
        calcs->SetAxis(&grid);
        calcs->SetParent(&distribution, 0);
        distribution.AddChild(calcs);
        calcs->Recalculate();
        return *calcs;
    }
    TPoint At(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> all;
        // Samples every second pixel each way, a quarter of the page, always in the same order, so
        // two snapshots compare element by element. A change confined to odd rows or columns goes
        // unnoticed.
        for (int x = 0; x < Width; x += 2) {
            for (int y = 0; y < Height; y += 2) {
                all.push_back(Pixel(x, y));
            }
        }
        return all;
    }
};

TEST_F(Calculation, SumsAndResultLinesByMode) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    Calcs& calcs = On(binomial);
    // The untouched bounds are 3 and 5. With ten trials at one half the sum is (120 + 210 + 252) /
    // 1024 = 582 / 1024 = 0.568359375.
    EXPECT_DOUBLE_EQ(calcs.GetResult(), 0.568359375);
    EXPECT_EQ(calcs.GetDescription().View(), u"P(3\u2264r\u22645) = 0.5684 = 56.84%");
    // The expected text is 27 characters but up to 30 are taken, so equality also proves that
    // nothing follows the tab.
    EXPECT_EQ(calcs.GetDetailsText(2).View().substr(0, 30), u"P(3\u2264r\u22645) = 0.5684 = 56.84%\t");
    EXPECT_EQ(calcs.GetDetailsText(0).View().substr(0, 35), u"Discrete Probability Calculations: ");

    struct modecase {
        // The first pair of bounds is set before Recalculate(), the second is expected after it.
        // The end a mode leaves open starts out wrong on purpose: at least 8 begins with upper 0
        // and must become 10, at most 2 begins with lower 7 and must become 0. Crossed bounds in
        // between mode, 5 and 3, stay as they are and sum to 0.
        int32_t mode, lower, upper;
        int32_t expectedLower, expectedUpper;
        double result;
        const char16_t* line;
    } cases[] = {
        {Calcs::MODE_BETWEEN, 4, 4, 4, 4, 210.0 / 1024, u"P(r=4) = 0.2051 = 20.51%"},
        {Calcs::MODE_AT_LEAST, 8, 0, 8, 10, 56.0 / 1024, u"P(r\u22658) = 0.05469 = 5.469%"},
        {Calcs::MODE_AT_MOST, 7, 2, 0, 2, 56.0 / 1024, u"P(r\u22642) = 0.05469 = 5.469%"},
        {Calcs::MODE_BETWEEN, 5, 3, 5, 3, 0, u"P(5\u2264r\u22643) = 0 = 0%"},
    };
    // One calculation serves all cases, so each sets mode and both bounds, or values from the
    // previous case would leak in.
    for (const modecase& c : cases) {
        calcs.mode = c.mode;
        calcs.lowerR = c.lower;
        calcs.upperR = c.upper;
        calcs.Recalculate();
        EXPECT_EQ(calcs.lowerR, c.expectedLower) << c.mode;
        EXPECT_EQ(calcs.upperR, c.expectedUpper) << c.mode;
        EXPECT_DOUBLE_EQ(calcs.GetResult(), c.result) << c.mode;
        EXPECT_EQ(calcs.GetDescription().View(), c.line);
    }

    mvpoissondistributionobject poisson;
    Attach(poisson);
    Calcs& cumulative = On(poisson);
    cumulative.mode = Calcs::MODE_AT_MOST;
    cumulative.upperR = 2;
    cumulative.Recalculate();
    EXPECT_EQ(cumulative.lowerR, 0);
    // With mean 4 the terms for 0, 1 and 2 are 1, 4 and 8 times exp(-4), hence the 13.
    EXPECT_NEAR(cumulative.GetResult(), 13 * std::exp(-4.0), 1e-15);
}

// The user's path: the binomial edited through its dialog, then a
// calculation on it through its own.
TEST_F(Calculation, DialogsOnAPageGrid) {
    mvscripteddialogs script;
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    mvstring caption;
    // The steps are queued first and run while Edit() has the dialog open, so a script must be
    // complete before the Edit() call it serves.
    script
        .Act([](HWND dialog) {
            SetDlgItemTextW(dialog, mvbinomialdistributiondialog::NId, u"10");
            SetDlgItemTextW(dialog, mvbinomialdistributiondialog::PId, u"0.5");
        })
        .Press(IDOK);
    ASSERT_EQ(binomial.Edit(nullptr, caption), IDOK);
    // The new trials and probability must be worked into the distribution before the calculation
    // sums over it.
    binomial.Recalculate();
    Calcs& calcs = On(binomial);
    // Moves the bounds off 3 and 5, so the result below can come from nothing but the typed text.
    calcs.lowerR = 0;
    calcs.upperR = 0;
    script
        .Act([](HWND dialog) {
            const auto enabled = [dialog](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; };
            EXPECT_TRUE(enabled(CalcsDialog::LowerId));
            EXPECT_FALSE(enabled(CalcsDialog::AtMostRId));
            // SendMessageW returns after the click has been handled, so the enabled states can be
            // checked straight away.
            SendMessageW(GetDlgItem(dialog, CalcsDialog::AtMostId), BM_CLICK, 0, 0);
            EXPECT_FALSE(enabled(CalcsDialog::LowerId));
            EXPECT_TRUE(enabled(CalcsDialog::AtMostRId));
            EXPECT_FALSE(enabled(CalcsDialog::AtLeastRId));
            SendMessageW(GetDlgItem(dialog, CalcsDialog::BetweenId), BM_CLICK, 0, 0);
            SetDlgItemTextW(dialog, CalcsDialog::LowerId, u"3");
            SetDlgItemTextW(dialog, CalcsDialog::UpperId, u"5");
        })
        .Press(IDOK);
    ASSERT_EQ(calcs.Edit(nullptr, caption), IDOK);
    calcs.Recalculate();
    EXPECT_EQ(calcs.GetDescription().View(), u"P(3\u2264r\u22645) = 0.5684 = 56.84%");

    script
        .Act([](HWND dialog) {
            SendMessageW(GetDlgItem(dialog, CalcsDialog::AtLeastId), BM_CLICK, 0, 0);
            SetDlgItemTextW(dialog, CalcsDialog::AtLeastRId, u"9");
        })
        .Press(IDOK);
    ASSERT_EQ(calcs.Edit(nullptr, caption), IDOK);
    // No Recalculate() follows this edit, so Edit() itself must replace the upper bound of 5, left
    // by the first dialog, with the distribution's last value, 10.
    EXPECT_EQ(calcs.mode, Calcs::MODE_AT_LEAST);
    EXPECT_EQ(calcs.lowerR, 9);
    EXPECT_EQ(calcs.upperR, 10);
}

TEST_F(Calculation, BandHandlesAndHits) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    Calcs& calcs = On(binomial);
    calcs.Draw(dc_.get(), 0, 0);
    // A small offset from the axis, scaled by the grid's pixel size, to land on the band's edge
    // line instead of the axis itself.
    const int gap = 4 * std::abs(grid.GetYPixel());
    const POINT above = Device(grid.WorldToPixelX(4), grid.WorldToPixelY(0) + gap);
    EXPECT_NE(DarkestNear(above), White) << "the band's upper line";
    EXPECT_EQ(Pixel(DeviceOf(grid, 6, 0.05)), White);
    EXPECT_EQ(Pixel(Device(grid.WorldToPixelX(6), grid.WorldToPixelY(0) + gap)), White)
        << "the band ends at 5.5";
    // The handles sit half a step outside the bounds, so that 3 to 5 covers whole bars: 3 - 0.5 =
    // 2.5 and 5 + 0.5 = 5.5.
    EXPECT_EQ(Pixel(DeviceOf(grid, 2.5, 0)), RGB(255, 255, 0)) << "the left handle's fill";
    EXPECT_EQ(Pixel(DeviceOf(grid, 5.5, 0)), RGB(255, 255, 0));

    TPoint band = At(4, 0);
    // Three pixels left of the handle's centre, outside the band, so a hit here shows that the
    // handle can be grabbed beyond the band's end.
    TPoint handle(grid.WorldToPixelX(2.5) - 3 * std::abs(grid.GetXPixel()), grid.WorldToPixelY(0));
    TPoint away = At(4, 0.1);
    EXPECT_EQ(calcs.HitTest(&band), Calcs::HIT_BAND);
    EXPECT_EQ(calcs.HitTest(&handle), Calcs::HIT_HANDLE);
    EXPECT_EQ(calcs.HitTest(&away), Calcs::HIT_NONE);

    // A left end off the page: no left handle, the band from the edge.
    Fill(White);
    // The page now starts at 2, while a lower bound of 1 puts the left end at 0.5. The page was
    // filled white first so that the earlier band and handles can't satisfy or spoil the checks.
    LayOut(grid, 2, 11, -0.05, 0.3);
    calcs.lowerR = 1;
    calcs.Recalculate();
    calcs.Draw(dc_.get(), 0, 0);
    EXPECT_NE(Pixel(DeviceOf(grid, 0.5, 0)), RGB(255, 255, 0));
    EXPECT_NE(DarkestNear(Device(grid.WorldToPixelX(2.2), grid.WorldToPixelY(0) + gap)), White);
}

TEST_F(Calculation, DraggingPastTheOtherEndSwaps) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    Calcs& calcs = On(binomial);
    calcs.mode = Calcs::MODE_AT_LEAST;
    calcs.lowerR = 3;
    calcs.Recalculate();
    ASSERT_EQ(calcs.upperR, 10);
    TPoint right = At(10.5, 0);
    EXPECT_EQ(calcs.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &right), 0);
    ASSERT_TRUE(calcs.IsDragging());
    // A dragged end settles on the nearest half step. 1.4 goes to 1.5, which as an upper end means
    // r = 1; that is below the lower bound of 3, so the two change places. Moving the end also
    // turns at least into between.
    TPoint moved = At(1.4, 0);
    EXPECT_EQ(calcs.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &moved), Calcs::MOUSE_REDRAW);
    EXPECT_EQ(calcs.mode, Calcs::MODE_BETWEEN);
    EXPECT_EQ(calcs.lowerR, 1);
    EXPECT_EQ(calcs.upperR, 3) << "the ends swapped";
    EXPECT_DOUBLE_EQ(calcs.GetResult(), (10.0 + 45 + 120) / 1024);
    // The dragged handle is now the lower one.
    TPoint further = At(-0.6, 0);
    calcs.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &further);
    EXPECT_EQ(calcs.lowerR, 0);
    EXPECT_EQ(calcs.upperR, 3);
    // The release position counts as a last move: 1.8 settles at 1.5, which as a lower end means r
    // = 2.
    TPoint released = At(1.8, 0);
    EXPECT_EQ(calcs.HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &released),
              Calcs::MOUSE_REDRAW | Calcs::MOUSE_STATUS);
    EXPECT_EQ(calcs.lowerR, 2);
    EXPECT_FALSE(calcs.IsDragging());
    // With the drag over, a move must change nothing and ask for no redraw.
    TPoint elsewhere = At(7, 0.2);
    EXPECT_EQ(calcs.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, 0, &elsewhere), 0);
    EXPECT_EQ(calcs.lowerR, 2);
}

TEST_F(Calculation, ExclusiveOrDrawingTwiceRestoresThePage) {
    mvbinomialdistributionobject binomial;
    Attach(binomial);
    Calcs& calcs = On(binomial);
    mvaxisobjectdrawoptions options;
    options.drawingMode = 1;
    calcs.SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_DRAWING_MODE);
    // Taken before the calculation is drawn, this is the state that each pair of drawings must
    // bring back.
    const auto before = Pixels();
    calcs.Draw(dc_.get(), 0, 1);
    EXPECT_NE(Pixels(), before);
    calcs.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixels(), before);

    // Dragging in that mode erases and redraws in place: no redraw bit.
    TPoint left = At(2.5, 0);
    // The band has to be on the page before the drag starts, because the move erases the old one
    // by drawing it again; without this the erase would leave a mark.
    calcs.Draw(dc_.get(), 0, 1);
    calcs.HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &left);
    TPoint moved = At(1.2, 0);
    EXPECT_EQ(calcs.HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &moved), 0);
    EXPECT_EQ(calcs.lowerR, 2);
    // Erases the band at its new place. The page matches the first snapshot only if the drag
    // removed the old band completely and drew the new one exactly once.
    calcs.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(Pixels(), before);
}

TEST_F(Calculation, RecordsRoundTrip) {
    Calcs calcs;
    calcs.mode = Calcs::MODE_AT_MOST;
    calcs.upperR = 7;
    Calcs read(streamableInit);
    const std::string bytes = RecordBytes(calcs);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    // Writing the copy again and comparing bytes covers everything the record stores, beyond the
    // two fields checked by name.
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.upperR, 7);
    EXPECT_EQ(read.mode, Calcs::MODE_AT_MOST);
    // A record framed with version 2 and an empty body must be refused for its version.
    EXPECT_EQ(ReadRecord(FramedRecord("mvdiscreteprobabilitycalcsobject", 2, std::string()), read),
              PS_UNKNOWN_VERSION);
}

} // namespace
