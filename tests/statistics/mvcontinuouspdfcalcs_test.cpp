// Continuous probability calculations: the five kinds through the dialog on
// the standard normal, the limit search and its ends, hatching and handles,
// dragging, and records of every version.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "statistics/distributions/mvcontinuouspdfcalcsobject.h"
#include "statistics/distributions/mvfofxdistributionobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "statistics/distributions/mvrectangularcontinuousdistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/statistics/mvrighttolefttesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Calcs = mvcontinuouspdfcalcsobject;
using PdfDialog = mvcontinuouspdfcalcsdialog;

// Fixture for a calculation hung under a standard normal distribution on a grid from -4 to 4 in x
// and -0.05 to 0.5 in y. calcs is declared after normal and is therefore destroyed first, so its
// parent outlives it; keep the two in that order.
class ContinuousCalcs : public mvdistributiontest {
protected:
    void SetUp() override {
        mvdistributiontest::SetUp();
        LayOut(grid, -4, 4, -0.05, 0.5);
        Attach(normal);
        Hang(calcs, normal);
    }

    // Links the calculation to its distribution and axis but does not recalculate. Callers must
    // call Recalculate, or go through EditWith, before they read a derived value.
    void Hang(Calcs& on, mvdistributionbaseobject& distribution) {
        on.SetParent(&distribution, 0);
        on.SetAxis(&grid);
    }

    // Runs the dialog, choosing the radio button and typing the texts.
    int EditWith(Calcs& on, int radio, std::vector<std::pair<int, const char16_t*>> texts, int tail = 0) {
        // The actions are queued before Edit is called, because Edit does not return until the
        // dialog is closed. The radio button is clicked first, since the choice of kind decides
        // which fields and tail buttons are enabled.
        script.Act([=](HWND dialog) {
            SendMessageW(GetDlgItem(dialog, radio), BM_CLICK, 0, 0);
            for (const auto& [id, text] : texts) {
                SetDlgItemTextW(dialog, id, text);
            }
            // 0 leaves the one-tail or two-tails choice as the dialog set it.
            if (tail != 0) {
                SendMessageW(GetDlgItem(dialog, tail), BM_CLICK, 0, 0);
            }
        });
        script.Press(IDOK);
        mvstring caption;
        const int result = on.Edit(nullptr, caption);
        // Recalculates whatever Edit returned, so the tests read limits and a probability that
        // match the fields the dialog left behind.
        on.Recalculate();
        return result;
    }

    mvscripteddialogs script;
    mvnormaldistributionobject normal;
    Calcs calcs;
};

// A density of 1 on [0, 1] that claims no spread, as an f(x) distribution
// whose moments failed would.
class mvspreadless : public mvdistributionbaseobject {
public:
    // Sets the continuous flag and nothing else about the distribution's figures; the spread stays
    // as the base class starts it, which is the case the limit search is tested with.
    mvspreadless() { continuous_ = 1; }
    // Reports success for x outside [0, 1] too, with a density of 0 there, so an integration that
    // oversteps the range gets a valid value and not an error.
    int EvaluateY(double* out, double x) override {
        *out = x >= 0 && x <= 1 ? 1.0 : 0.0;
        return 0;
    }
    double GetRangeMin() const override { return 0; }
    double GetRangeMax() const override { return 1; }
};

// One calculation goes through all the kinds in turn, so each step starts from the limits, kind
// and tail setting the step before it left.
TEST_F(ContinuousCalcs, KindsThroughTheDialog) {
    ASSERT_EQ(EditWith(calcs, PdfDialog::BetweenId,
                       {{PdfDialog::LowerId, u"-1.96"}, {PdfDialog::UpperId, u"1.96"}}),
              IDOK);
    EXPECT_NEAR(calcs.probability, 0.95, 1e-4);
    // The integral is nearer 0.950004, so the text shows that the description rounds the
    // probability before printing it both as a fraction and as a percentage.
    EXPECT_EQ(calcs.GetDescription().View(), u"P(-1.96\u2264x\u22641.96) = 0.95 = 95%");
    EXPECT_EQ(calcs.GetDetailsText(0).View(),
              u"Continuous Probability Calculations: P(-1.96\u2264x\u22641.96) = 0.95 = 95%\t");

    ASSERT_EQ(EditWith(calcs, PdfDialog::AtMostId, {{PdfDialog::AtMostXId, u"0"}}), IDOK);
    EXPECT_EQ(calcs.kind, Calcs::KIND_AT_MOST);
    // The open side of the interval is cut off at -6 on this distribution. Only about 1e-9 of the
    // probability lies below that, far less than the tolerance on the 0.5 checked next.
    EXPECT_EQ(calcs.a, -6);
    EXPECT_NEAR(calcs.probability, 0.5, 1e-6);
    EXPECT_EQ(calcs.GetDescription().View(), u"P(X\u22640) = 0.5 = 50%");

    // With two tails the 5 % is shared, 2.5 % on each side, which puts the limits at plus and
    // minus 1.959964. The upper tail runs from a to b and the lower one from c to d.
    ASSERT_EQ(EditWith(calcs, PdfDialog::FindAtLeastId, {{PdfDialog::AtLeastPercentId, u"5"}},
                       PdfDialog::TwoTailsId),
              IDOK);
    EXPECT_EQ(calcs.twoTailed, 1);
    EXPECT_NEAR(calcs.a, 1.959964, 1e-4);
    EXPECT_NEAR(calcs.d, -1.959964, 1e-4);
    EXPECT_EQ(calcs.b, 6);
    EXPECT_EQ(calcs.c, -6);
    // Compared exactly on purpose: when limits are sought from a probability, the probability is
    // the input and must not be replaced by an integral over the limits found, which would differ
    // in the last digits.
    EXPECT_EQ(calcs.probability, 0.05) << "the probability stays as typed";
    EXPECT_EQ(calcs.GetDescription().View(), u"P(X\u2264-1.96) and P(X\u22651.96) = 0.05 = 5%");

    // Finding x of P(X ≤ x) from 0 % and 100 %; the typed percentage is
    // clamped to 100.
    struct finding {
        const char16_t* percent;
        double b;
    } findings[] = {{u"0", -6}, {u"100", 6}, {u"250", 6}, {u"50", 0}};
    // At 0 % the limit falls on the lower end, -6, and the interval is empty; at 100 % it reaches
    // the upper end, 6. 250 gives the same limit as 100 because of the clamping.
    for (const finding& f : findings) {
        ASSERT_EQ(EditWith(calcs, PdfDialog::FindAtMostId, {{PdfDialog::AtMostPercentId, f.percent}}), IDOK);
        EXPECT_NEAR(calcs.b, f.b, 1e-3)
            << std::string(f.percent, f.percent + std::char_traits<char16_t>::length(f.percent));
        EXPECT_EQ(calcs.a, -6);
    }
    // Holds the last row's 50 %, so a row added after it, or a new order of the rows, changes this
    // expectation.
    EXPECT_EQ(calcs.probability, 0.5);

    // Kind 0 typed backwards integrates to a negative probability.
    ASSERT_EQ(
        EditWith(calcs, PdfDialog::BetweenId, {{PdfDialog::LowerId, u"1"}, {PdfDialog::UpperId, u"-1"}}),
        IDOK);
    // The limits are kept in the order typed and not swapped, so the area between -1 and 1,
    // 0.6827, comes out with a minus sign.
    EXPECT_NEAR(calcs.probability, -0.6827, 1e-4);
    // The point lies between the two limits and below the curve's height of 0.3989, so it would
    // count as hatch if the limits were the right way round.
    TPoint inside(grid.WorldToPixelX(0), grid.WorldToPixelY(0.2));
    EXPECT_EQ(calcs.HitTest(&inside), Calcs::HIT_NONE) << "nothing hatched";
}

// The percent signs take the common font in a right-to-left setting only.
TEST_F(ContinuousCalcs, RightToLeftPercentSignsTakeTheCommonFont) {
    PdfDialog::mvtransfer transfer;
    // Builds a fresh dialog for whichever module the helper passes in. The transfer record is
    // captured by reference and has to outlive every dialog made here.
    const auto make = [&](TModule* module) {
        return std::make_unique<PdfDialog>(nullptr, &transfer, true, module);
    };
    const auto ids = {PdfDialog::AtLeastPercentSignId, PdfDialog::AtMostPercentSignId};
    EXPECT_EQ(ControlsInTheCommonFont(make, ids, true), std::vector<bool>(2, true));
    EXPECT_EQ(ControlsInTheCommonFont(make, ids, false), std::vector<bool>(2, false));
}

TEST_F(ContinuousCalcs, TailsOnlyForANormal) {
    mvfofxdistributionobject shape;
    mvrectangularcontinuousdistributionobject uniform;
    Attach(shape);
    Attach(uniform);
    struct distribution {
        mvdistributionbaseobject* object;
        bool tails;
    } distributions[] = {{&normal, true}, {&shape, false}, {&uniform, false}};
    for (const distribution& d : distributions) {
        // A new calculation for each distribution, so the dialog opens on the default kind, the
        // one between two limits, and the enabled states checked first hold for all three.
        Calcs on;
        Hang(on, *d.object);
        script
            .Act([&](HWND dialog) {
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::LowerId)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::AtLeastPercentId)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::TwoTailsId)));
                // Switching the kind must move the enabled state from the old kind's fields to the
                // new one's while the dialog is open, not just when it is set up.
                SendMessageW(GetDlgItem(dialog, PdfDialog::FindAtLeastId), BM_CLICK, 0, 0);
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::LowerId)));
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::AtLeastPercentId)));
                // IsWindowEnabled promises only a nonzero value for an enabled window, so it is
                // turned into a bool before it is compared with the expected flag.
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::TwoTailsId)) != FALSE, d.tails);
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::OneTailId)) != FALSE, d.tails);
                // The tail choice belongs to finding x of P(X ≥ x) alone, so it is disabled again
                // here even for the normal distribution.
                SendMessageW(GetDlgItem(dialog, PdfDialog::FindAtMostId), BM_CLICK, 0, 0);
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, PdfDialog::TwoTailsId)));
            })
            .Cancel();
        mvstring caption;
        EXPECT_EQ(on.Edit(nullptr, caption), IDCANCEL);
        EXPECT_EQ(on.kind, Calcs::KIND_BETWEEN) << "Cancel changes nothing";
    }

    // Over an f(x) distribution's whole range the probability is 1.
    Calcs whole;
    Hang(whole, shape);
    // Both typed limits lie outside the shape's range of -2 to 2. They are pulled in to its ends,
    // and the integral then covers the whole density.
    ASSERT_EQ(
        EditWith(whole, PdfDialog::BetweenId, {{PdfDialog::LowerId, u"-9"}, {PdfDialog::UpperId, u"9"}}),
        IDOK);
    EXPECT_EQ(whole.a, -2) << "clamped to the range";
    EXPECT_EQ(whole.b, 2);
    EXPECT_NEAR(whole.probability, 1, 1e-6);
}

TEST_F(ContinuousCalcs, SearchWithoutSpreadKeepsTheRangeEnds) {
    mvspreadless flat;
    flat.SetAxis(&grid);
    Calcs on;
    Hang(on, flat);
    on.kind = Calcs::KIND_FIND_AT_MOST;
    // On this flat density a working search would stop at b = 0.3. With no spread to search by, b
    // stays at the range's upper end, 1, and a at its lower end, 0.
    on.probability = 0.3;
    on.Recalculate();
    EXPECT_EQ(on.a, 0);
    EXPECT_EQ(on.b, 1);

    // Without a distribution nothing moves, and the line reads the numbers.
    Calcs alone;
    // It has an axis but no parent, so neither Recalculate nor ClampLimits has a density or a
    // range to work from. The -2 and 0.1 expected below are the values a new calculation starts
    // with.
    alone.SetAxis(&grid);
    alone.kind = Calcs::KIND_FIND_AT_LEAST;
    alone.Recalculate();
    alone.ClampLimits();
    EXPECT_EQ(alone.a, -2);
    EXPECT_EQ(alone.GetDescription().View(), u"P(X\u2265-2) = 0.1 = 10%");
}

TEST_F(ContinuousCalcs, HatchUnderTheCurveAndHandles) {
    calcs.a = -1;
    calcs.b = 1;
    calcs.Recalculate();
    calcs.Draw(dc_.get(), 0, 0);
    // The standard normal's peak, 1/√(2π), at x = 0. Half of it is surely inside the hatch, and
    // 0.05 more is surely above the curve.
    const double top = 0.398942;
    EXPECT_NE(DarkestNear(DeviceOf(grid, 0, top / 2)), White) << "the middle hatch line";
    EXPECT_EQ(WorldPixel(grid, 0, top + 0.05), White) << "nothing above the curve";
    EXPECT_EQ(WorldPixel(grid, 1.5, top / 4), White) << "nothing beyond b";
    EXPECT_EQ(Pixel(DeviceOf(grid, -1, 0)), RGB(255, 255, 0)) << "a light yellow handle at a";
    TPoint line(grid.WorldToPixelX(0), grid.WorldToPixelY(top / 2));
    // Two device pixels from the axis at b: close enough for the handle, and also for the hatch
    // line drawn at b. GetYPixel turns the pixels into the units WorldToPixelY returns.
    TPoint handle(grid.WorldToPixelX(1), grid.WorldToPixelY(0) + 2 * grid.GetYPixel());
    TPoint off(grid.WorldToPixelX(1.5), grid.WorldToPixelY(0.3));
    EXPECT_EQ(calcs.HitTest(&line), Calcs::HIT_HATCH);
    EXPECT_EQ(calcs.HitTest(&handle), Calcs::HIT_HATCH) << "the line at b is tried first";
    EXPECT_EQ(calcs.HitTest(&off), Calcs::HIT_NONE);
    // No Recalculate is needed, since the hit test works from the current a and b. With both at 1
    // the hatch is gone, and the same point now reaches the handle test.
    calcs.a = 1; // one point: no hatch, the handles alone
    EXPECT_EQ(calcs.HitTest(&handle), Calcs::HIT_HANDLE);
    EXPECT_EQ(calcs.HitTest(&line), Calcs::HIT_NONE);
}

TEST_F(ContinuousCalcs, DraggingPastTheOtherHandleSwaps) {
    TWindow page(window_);
    calcs.a = -1;
    calcs.b = 1;
    calcs.Recalculate();
    const int pixel = grid.GetXPixel();
    TPoint onA(grid.WorldToPixelX(-1), grid.WorldToPixelY(0));
    // The press only notes which handle is held and captures the mouse. It returns 0 because
    // nothing on the page has changed yet.
    EXPECT_EQ(calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &onA), 0);
    EXPECT_EQ(calcs.GetDragPart(), Calcs::PART_A);
    EXPECT_EQ(GetCapture(), window_);
    TPoint near(onA.x + 3 * pixel, onA.y);
    EXPECT_EQ(calcs.HandleMouse(&page, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &near), 0);
    EXPECT_FALSE(calcs.IsDragging()) << "3 pixels are not yet a drag";
    EXPECT_EQ(calcs.a, -1);

    // The held handle goes from -1 past b at 1 to 2. The limits stay in order: a takes the old b,
    // 1, and b follows the mouse, so the held part changes from a to b.
    TPoint past(grid.WorldToPixelX(2), onA.y);
    EXPECT_EQ(calcs.HandleMouse(&page, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &past), Calcs::MOUSE_REDRAW);
    EXPECT_TRUE(calcs.IsDragging());
    EXPECT_NEAR(calcs.a, 1, 1e-9);
    EXPECT_NEAR(calcs.b, 2, 0.02);
    EXPECT_EQ(calcs.GetDragPart(), Calcs::PART_B) << "the held handle is now b";
    // The release carries a position of its own, different from the last move, and b must end
    // there. Both result bits are expected, as the drawing and the status text are out of date.
    TPoint back(grid.WorldToPixelX(1.5), onA.y);
    EXPECT_EQ(calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONUP, 0, &back),
              Calcs::MOUSE_REDRAW | Calcs::MOUSE_STATUS);
    EXPECT_NEAR(calcs.b, 1.5, 0.02);
    EXPECT_FALSE(calcs.IsDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    // Φ(1.5) - Φ(1) = 0.9332 - 0.8413 = 0.0918. The tolerance allows for b landing on a whole
    // pixel and not exactly on 1.5.
    EXPECT_NEAR(calcs.probability, 0.0918, 2e-3) << "P(1 ≤ X ≤ 1.5)";

    // A press let go where it was gives the mouse back and changes nothing.
    TPoint onB(grid.WorldToPixelX(calcs.b), onA.y);
    calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &onB);
    EXPECT_EQ(GetCapture(), window_);
    EXPECT_EQ(calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONUP, 0, &onB), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NEAR(calcs.b, 1.5, 0.02);

    // With two tails, dragging a moves d the opposite way.
    calcs.kind = Calcs::KIND_FIND_AT_LEAST;
    calcs.twoTailed = 1;
    calcs.probability = 0.05;
    // Runs the search for 5 % in two tails, which sets a to 1.959964 and d to -1.959964 before the
    // drag begins.
    calcs.Recalculate();
    const double d = calcs.d;
    TPoint onTail(grid.WorldToPixelX(calcs.a), onA.y);
    calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &onTail);
    TPoint inwards(grid.WorldToPixelX(1), onA.y);
    calcs.HandleMouse(&page, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &inwards);
    EXPECT_NEAR(calcs.a, 1, 0.01);
    // a moves inwards by 0.959964, so d rises by the same amount, from -1.959964 to about -1.
    EXPECT_NEAR(calcs.d, d + (1.959964 - 1), 0.01);
    // While dragging, the roles are reversed: the limits are given and the probability follows
    // from them. Each tail beyond 1 holds 0.1587.
    EXPECT_NEAR(calcs.probability, 2 * 0.1587, 2e-3) << "both tails integrate while dragging";
    calcs.HandleMouse(&page, dc_.get(), WM_LBUTTONUP, 0, &inwards);
}

TEST_F(ContinuousCalcs, RecordsOfEveryVersionRead) {
    Calcs stored; // without a parent: the page links it when it reads
    stored.a = 0.5;
    stored.b = 1.5;
    stored.c = -3;
    stored.d = -2;
    stored.probability = 0.25;
    stored.kind = Calcs::KIND_FIND_AT_LEAST;
    stored.twoTailed = 1;
    const std::string bytes = RecordBytes(stored);
    Calcs read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    // Comparing the rewritten bytes covers every field the record holds, including those not
    // checked one by one below.
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.c, -3);
    EXPECT_EQ(read.twoTailed, 1);

    const mvaxisobject base;
    // Builds an old record field by field, in the order the reader takes them. Version 2 added the
    // probability, and version 3 added c, d and the tail flag, with c and d placed before the
    // probability.
    const auto older = [&](uint32_t version) {
        return FramedRecord("mvcontinuouspdfcalcsobject", version, [&](opstream& os) {
            WriteBaseObject<mvaxisobject>(&base, os);
            os.writeDouble(1);
            os.writeDouble(2);
            if (version >= 3) {
                os.writeDouble(3);
                os.writeDouble(4);
            }
            if (version >= 2) {
                os.writeDouble(0.5);
            }
            if (version >= 3) {
                os.writeWord32(0);
            }
            os.writeWord32(Calcs::KIND_AT_MOST);
            if (version >= 3) {
                os.writeWord32(1);
                os.writeWord32(77); // version 3's spare word
            }
        });
    };
    struct expected {
        uint32_t version;
        double c;
        double probability;
        uint8_t twoTailed;
    } versions[] = {{1, -2, 0.1, 0}, {2, -2, 0.5, 0}, {3, 3, 0.5, 1}};
    // Fields an older record lacks must keep their starting values: c stays -2 and twoTailed 0
    // before version 3, and the probability stays 0.1 in version 1.
    for (const expected& e : versions) {
        Calcs old(streamableInit);
        ASSERT_EQ(ReadRecord(older(e.version), old), PS_OK) << e.version;
        EXPECT_EQ(old.a, 1);
        EXPECT_EQ(old.b, 2);
        EXPECT_EQ(old.c, e.c) << e.version;
        EXPECT_EQ(old.probability, e.probability) << e.version;
        EXPECT_EQ(old.kind, Calcs::KIND_AT_MOST);
        EXPECT_EQ(old.twoTailed, e.twoTailed);
    }
    Calcs unknown(streamableInit);
    // The body is empty, so the result also shows that the version is rejected before any field is
    // asked for.
    EXPECT_EQ(ReadRecord(FramedRecord("mvcontinuouspdfcalcsobject", 5, std::string()), unknown),
              PS_UNKNOWN_VERSION);
    // Cuts the record at every fifth length. A read that runs out of bytes must report an error
    // and never pass for a complete object.
    for (size_t cut = 1; cut < bytes.size(); cut += 5) {
        Calcs partial(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, cut), partial), PS_OK) << cut;
    }
}

} // namespace
