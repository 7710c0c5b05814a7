// The page's grid snap: the lattice it takes from the grid, the rounding
// rule, the modes, polar snapping and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/TMVantaApp.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgridsnapdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "scenes2d/mvgrid.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// A snap that has no grid leaves coordinates alone in both Cartesian and polar snapping, even
// though its default mode and factors are already set. Unbinding with a null grid is allowed.
TEST(GridSnap, DefaultsAndNothingWithoutAGrid) {
    mvgridsnap snap;
    EXPECT_EQ(snap.mode, 3);
    EXPECT_EQ(snap.xFactor, 0.1);
    EXPECT_EQ(snap.thetaStep, 0.196349540875);
    double x = 0.26;
    double y = 0.24;
    snap.SnapCartesian(&x, &y);
    snap.SnapPolar(&x, &y);
    EXPECT_EQ(x, 0.26);
    EXPECT_EQ(y, 0.24);
    snap.SetAxis(nullptr);
    EXPECT_EQ(snap.GetGrid(), nullptr);
}

// Binding to a grid derives each spacing as factor times line step, here 0.1 × 1 = 0.1. Snapping
// then rounds to the nearest multiple, as floor(v / spacing + 0.5) does: 2.5 goes to 3 and -2.5 to
// -2, where rounding away from zero would give -3.
TEST(GridSnap, SpacingsFollowTheGridLinesAndHalvesGoUp) {
    mvgrid grid; // lines 1 apart
    mvgridsnap snap;
    snap.SetAxis(&grid);
    EXPECT_DOUBLE_EQ(snap.xSpacing, 0.1);
    EXPECT_DOUBLE_EQ(snap.ySpacing, 0.1);
    struct mvcase {
        double spacing;
        double in;
        double out;
    };
    const mvcase cases[] = {{0.1, 0.26, 0.3}, {0.1, 0.24, 0.2}, {1, 2.5, 3}, {1, -2.5, -2}, {1, -2.6, -3}};
    for (const mvcase& c : cases) {
        // Written straight into the spacing, bypassing the factor; SetSnapMode does not derive it
        // again.
        snap.xSpacing = c.spacing;
        double x = c.in;
        double y = 0.5;
        snap.SetSnapMode(mvgridsnap::SNAP_X);
        snap.SnapCartesian(&x, &y);
        EXPECT_DOUBLE_EQ(x, c.out) << c.in;
        EXPECT_EQ(y, 0.5); // mode 1 leaves y
    }
    // A new factor counts only once the snap is bound again.
    snap.xFactor = 2;
    EXPECT_DOUBLE_EQ(snap.xSpacing, 1);
    grid.xTickStep = 0.5;
    snap.SetAxis(&grid);
    // Bound again, the factor of 2 meets the new step: 2 × 0.5 = 1. The radius follows the x lines
    // too, 0.1 × 0.5 = 0.05.
    EXPECT_DOUBLE_EQ(snap.xSpacing, 1);
    EXPECT_DOUBLE_EQ(snap.rSpacing, 0.05);
}

TEST(GridSnap, PolarSnapsRadiusAndAngle) {
    mvgrid grid; // degrees
    mvgridsnap snap;
    snap.SetAxis(&grid);
    // Set after SetAxis, which would replace the radius spacing with one derived from the grid.
    snap.rSpacing = 0.5;
    snap.thetaStep = 15;
    snap.SetSnapMode(mvgridsnap::SNAP_POLAR);
    double x = 1;
    double y = 1;
    // (1, 1) is r ≈ 1.414 at 45 degrees. The radius goes to 1.5, the angle is already 3 × 15, and
    // 1.5 cos 45° ≈ 1.0607 for both coordinates.
    snap.SnapPolar(&x, &y);
    EXPECT_NEAR(x, 1.0607, 5e-5);
    EXPECT_NEAR(y, 1.0607, 5e-5);
    // Only the angle: the radius stays.
    x = 2;
    y = 0.1; // 2.9 degrees: the nearest step is 0
    snap.SetSnapMode(mvgridsnap::SNAP_THETA);
    snap.SnapPolar(&x, &y);
    // The point turns onto the x axis at its old distance, about 2.0025, so x changes as well as
    // y.
    EXPECT_NEAR(std::hypot(x, y), std::hypot(2, 0.1), 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
}

// The mode, x factor and theta step differ from a new snap's defaults, so a field that was not
// read back would show.
TEST(GridSnap, RecordRoundTripAndOtherVersions) {
    mvgridsnap snap;
    snap.mode = 12;
    snap.xFactor = 0.5;
    snap.rOrigin = -1;
    snap.thetaStep = 4;
    std::stringbuf buffer;
    {
        // The block ends the writer before the buffer's contents are taken. False leaves the local
        // buffer to the test, while true below hands the new one to the stream.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, snap), PS_OK);
    }
    mvgrid grid;
    mvgridsnap read;
    // Bound before reading, to show that the record does not disturb the grid pointer.
    read.SetAxis(&grid);
    {
        mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
        ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    }
    EXPECT_EQ(read.mode, 12);
    EXPECT_EQ(read.xFactor, 0.5);
    EXPECT_EQ(read.rOrigin, -1);
    EXPECT_EQ(read.thetaStep, 4);
    EXPECT_EQ(read.GetGrid(), &grid); // not stored: the page's binding stays
    // Another version reads nothing.
    mvgridsnap other;
    std::stringbuf body;
    {
        mvmemoryoutstream os(&body, false);
        // Calls the streamer directly instead of WriteEmbeddedObject, so the test can name the
        // version itself when reading. The data is good; version 2 alone makes Read refuse it, and
        // the mode stays at its default of 3 instead of becoming 12.
        mvgridsnap::Streamer(&snap).Write(os);
    }
    mvmemoryinstream is(new std::stringbuf(body.str()), true);
    EXPECT_EQ(mvgridsnap::Streamer(&other).Read(is, 2), PS_UNKNOWN_VERSION);
    EXPECT_EQ(other.mode, 3);
}

// The transfer record holds one set of buttons per axis. A factor with a button of its own checks
// that button, as 10 does for y and 0.1 for r; 0.3 has none, so the custom button is checked and
// the text filled in. The English locale fixes the decimal point in that text.
TEST(GridSnapDialogRecord, FactorsShowAsButtonsOrCustomText) {
    const mvscopedlocale english{0x0409};
    mvgrid grid;
    mvgridsnap snap;
    snap.xFactor = 0.3;
    snap.yFactor = 10;
    snap.SetAxis(&grid);
    snap.thetaStep = 15;
    mvgridsnaptransfer transfer;
    snap.LoadDialogTransfer(transfer);
    const uint16_t checked = BST_CHECKED;
    EXPECT_EQ(transfer.axes[mvgridsnaptransfer::AXIS_X].buttons[mvgridsnaptransfer::CustomButton], checked);
    EXPECT_EQ(transfer.axes[mvgridsnaptransfer::AXIS_X].customFactor, u"0.3");
    EXPECT_EQ(transfer.axes[mvgridsnaptransfer::AXIS_Y].buttons[4], checked);
    EXPECT_EQ(transfer.axes[mvgridsnaptransfer::AXIS_Y].buttons[mvgridsnaptransfer::CustomButton], 0);
    EXPECT_EQ(transfer.axes[mvgridsnaptransfer::AXIS_R].buttons[0], checked);
    EXPECT_EQ(transfer.thetaStep, u"15");

    // "x 2" for x; a custom y of 0 and a theta step that does not parse keep the old values.
    transfer.axes[mvgridsnaptransfer::AXIS_X].buttons[mvgridsnaptransfer::CustomButton] = 0;
    transfer.axes[mvgridsnaptransfer::AXIS_X].buttons[3] = checked;
    transfer.axes[mvgridsnaptransfer::AXIS_Y].buttons[4] = 0;
    transfer.axes[mvgridsnaptransfer::AXIS_Y].buttons[mvgridsnaptransfer::CustomButton] = checked;
    // A formula that parses but yields 0, in contrast to the lone bracket below, which does not
    // parse. Both are put into internal form before being applied.
    transfer.axes[mvgridsnaptransfer::AXIS_Y].customFactor = mvequationstring(u"1-1");
    transfer.axes[mvgridsnaptransfer::AXIS_Y].customFactor.ToInternalForm();
    transfer.thetaStep = mvequationstring(u"(");
    transfer.thetaStep.ToInternalForm();
    // Changed without binding the snap again. Applying the transfer has to derive the spacing from
    // the present step, 2 × 0.5 = 1; the old step would give 2.
    grid.xTickStep = 0.5;
    snap.ApplyDialogTransfer(transfer);
    EXPECT_EQ(snap.xFactor, 2);
    EXPECT_DOUBLE_EQ(snap.xSpacing, 1); // twice the grid's line step
    EXPECT_EQ(snap.yFactor, 10);
    EXPECT_EQ(snap.thetaStep, 15);
}

using GridSnapDialog = mvdialogtest;

TEST_F(GridSnapDialog, WithoutAGridItCannotRun) {
    mvgridsnap snap;
    mvstring caption;
    // 2 is IDCANCEL. It comes back without a scripted dialog, because there is no grid to take
    // line steps from.
    EXPECT_EQ(snap.Edit(nullptr, caption), 2);
}

TEST_F(GridSnapDialog, ButtonsGovernTheCustomFieldAndOkApplies) {
    const mvscopedlocale english{0x0409};
    mvgrid grid;
    mvgridsnap snap;
    snap.xFactor = 0.3;
    snap.SetAxis(&grid);
    // Each flag starts at the opposite of what is expected, so the test fails if the scripted step
    // never runs.
    bool customEnabled = false;
    bool customEnabledAfterClick = true;
    bool rEnabled = false;
    // Edit runs the dialog to its end before returning, so the actions must be queued before the
    // call.
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            customEnabled = IsWindowEnabled(GetDlgItem(dialog, 7016)) != 0;
            rEnabled = IsWindowEnabled(GetDlgItem(dialog, 7024)) != 0;
            // BM_CLICK acts like a real click and notifies the dialog. SendMessageW returns after
            // that is handled, so the field's new state can be read at once. The button stands for
            // "x 2", hence the factor of 2 and the spacing 2 × 1 below.
            SendMessageW(GetDlgItem(dialog, 7013), BM_CLICK, 0, 0);
            customEnabledAfterClick = IsWindowEnabled(GetDlgItem(dialog, 7016)) != 0;
        })
        .Press(IDOK);
    mvstring caption;
    EXPECT_EQ(snap.Edit(nullptr, caption), 1);
    EXPECT_TRUE(customEnabled);
    EXPECT_TRUE(rEnabled); // the Advanced level
    EXPECT_FALSE(customEnabledAfterClick);
    EXPECT_EQ(snap.xFactor, 2);
    EXPECT_DOUBLE_EQ(snap.xSpacing, 2);

    // The same script serves a second run; cancelling returns 2 and keeps the factor just applied.
    script.Cancel();
    EXPECT_EQ(snap.Edit(nullptr, caption), 2);
    EXPECT_EQ(snap.xFactor, 2);
}

TEST_F(GridSnapDialog, StandardLevelLocksPolarSnapping) {
    // The dialog takes its level from the application's preferences, so the object must exist
    // before Edit is called. Without one, as in the test before, the radius fields are enabled.
    TMVantaApp application;
    application.Preferences.ComplexityMode = 0;
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    bool rEnabled = true;
    bool thetaEnabled = true;
    bool xEnabled = false;
    mvscripteddialogs script;
    // The states are read while the dialog is open, and it is then cancelled, since nothing needs
    // applying. The x controls must stay usable: the standard level locks the radius and angle
    // parts, not the whole dialog.
    script
        .Act([&](HWND dialog) {
            rEnabled = IsWindowEnabled(GetDlgItem(dialog, 7026)) != 0;
            thetaEnabled = IsWindowEnabled(GetDlgItem(dialog, 7032)) != 0;
            xEnabled = IsWindowEnabled(GetDlgItem(dialog, 7012)) != 0;
        })
        .Press(IDCANCEL);
    mvstring caption;
    EXPECT_EQ(snap.Edit(nullptr, caption), 2);
    EXPECT_FALSE(rEnabled);
    EXPECT_FALSE(thetaEnabled);
    EXPECT_TRUE(xEnabled);
}

} // namespace
