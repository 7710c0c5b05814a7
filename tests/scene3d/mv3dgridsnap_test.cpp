// The 3D grid snap: the lattice, the chosen axes, its dialog's record and
// its own record.
#include "scene3d/mv3dgridsnap.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/mvstreams.h"
#include "objects2d/constructions/mvgridsnapdialog.h"
#include "platform/win/commctrl.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

// A grid with ticks of 1 from 0 on every axis.
struct mvsnapfixture {
    // Steps and factors are set before SetGrid, because that is where spacings are taken from the
    // grid: 0.5 times a step of 1 gives a lattice of 0.5. The grid is declared before the snap and
    // so outlives it.
    mvsnapfixture() {
        grid.xGridStep = grid.yGridStep = grid.zGridStep = 1.0;
        snap.xFactor = snap.yFactor = snap.zFactor = 0.5;
        snap.SetGrid(&grid);
    }
    mvdirectx3dgrid grid;
    mv3dgridsnap snap;
};

} // namespace

TEST(GridSnap3d, HalvesGoUpToTheNearestLatticeValue) {
    mvsnapfixture f;
    const struct {
        double in, out;
    } cases[] = {{0.74, 0.5}, {0.75, 1.0}, {0.25, 0.5}, {-0.25, 0.0}, {-0.26, -0.5}, {1e-12, 0.0}};
    for (const auto& c : cases) {
        double x = c.in;
        double y = c.in;
        double z = c.in;
        f.snap.Snap(&x, &y, &z);
        EXPECT_EQ(x, c.out) << c.in;
        EXPECT_EQ(y, c.out) << c.in;
        EXPECT_EQ(z, c.out) << c.in;
    }
}

TEST(GridSnap3d, OnlyTheChosenAxesSnap) {
    mvsnapfixture f;
    // The mode is a set of bits, one for each axis. Z is left out, so 0.3 stays 0.3 there although
    // x snaps from the same value.
    f.snap.SetSnapMode(mv3dgridsnap::SNAP_X | mv3dgridsnap::SNAP_Y);
    double x = 0.3;
    double y = 0.8;
    double z = 0.3;
    f.snap.Snap(&x, &y, &z);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 0.3);
}

// A factor of 0 or below has no lattice: that axis is left as it is.
TEST(GridSnap3d, AnAxisWithoutSpacingIsLeftUnsnapped) {
    mvsnapfixture f;
    f.snap.xFactor = 0.0;
    f.snap.yFactor = -1.0;
    // Changing a factor alone leaves the old spacing in use; taking the grid again works it out
    // anew.
    f.snap.SetGrid(&f.grid);
    double x = 0.3;
    double y = 0.3;
    double z = 0.3;
    f.snap.Snap(&x, &y, &z);
    EXPECT_EQ(x, 0.3);
    EXPECT_EQ(y, 0.3);
    EXPECT_EQ(z, 0.5);
}

TEST(GridSnap3d, WithoutAGridNothingSnapsAndEditSaysCancel) {
    mv3dgridsnap snap;
    double x = 0.3;
    double y = 0.3;
    double z = 0.3;
    snap.Snap(&x, &y, &z);
    EXPECT_EQ(x, 0.3);
    mvstring caption;
    // 2 is the value of IDCANCEL. Without a grid Edit answers so at once, even with no parent
    // window.
    EXPECT_EQ(snap.Edit(nullptr, caption), 2);
}

TEST(GridSnap3d, DialogRecordChoosesTheFactorButtonOrCustom) {
    mvsnapfixture f;
    // 0.3 matches none of the fixed buttons, so x loads as custom with its number as text. The 0.5
    // of y has a button of its own, and its custom text stays empty.
    f.snap.xFactor = 0.3;
    f.snap.SetGrid(&f.grid);
    mvgridsnaptransfer transfer;
    f.snap.LoadDialogTransfer(transfer);
    EXPECT_EQ(transfer.axes[0].buttons[mvgridsnaptransfer::CustomButton], BST_CHECKED);
    EXPECT_EQ(transfer.axes[0].customFactor.View(), u"0.3");
    EXPECT_EQ(transfer.axes[1].buttons[1], BST_CHECKED); // × 0.5
    EXPECT_TRUE(transfer.axes[1].customFactor.IsEmpty());

    // OK: a fixed button sets its factor, a custom text that parses sets
    // its value, one that does not keeps the factor; the grid is taken again.
    transfer.axes[1].buttons[1] = BST_UNCHECKED;
    // The record is filled by hand, so the old button has to be cleared as well; in the dialog the
    // button group does that.
    transfer.axes[1].buttons[3] = BST_CHECKED; // × 2
    // The text is read as an expression: 1/4 gives the factor 0.25, and with a step of 1 the
    // spacing is 0.25 too.
    transfer.axes[0].customFactor = mvequationstring(u"1/4");
    transfer.axes[0].customFactor.ToInternalForm();
    transfer.axes[2].buttons[1] = BST_UNCHECKED;
    transfer.axes[2].buttons[mvgridsnaptransfer::CustomButton] = BST_CHECKED;
    // Unbalanced brackets do not parse, so z keeps its 0.5 although the custom button is checked.
    transfer.axes[2].customFactor = mvequationstring(u"((");
    transfer.axes[2].customFactor.ToInternalForm();
    f.snap.ApplyDialogTransfer(transfer);
    EXPECT_EQ(f.snap.xFactor, 0.25);
    EXPECT_EQ(f.snap.xSpacing, 0.25);
    EXPECT_EQ(f.snap.yFactor, 2.0);
    EXPECT_EQ(f.snap.zFactor, 0.5);
}

TEST(GridSnap3d, RecordKeepsEverySettingAndVersionOneKeepsTheSecondStep) {
    mv3dgridsnap snap;
    snap.mode = 5;
    snap.xFactor = 2;
    snap.zSpacing = 0.25;
    snap.parameterStep = 0.5;
    snap.secondParameterStep = 0.125;
    std::stringbuf buffer;
    {
        // The inner block ends the writer before the buffer's contents are taken for reading.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(snap), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mv3dgridsnap read;
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.mode, 5);
    EXPECT_EQ(read.xFactor, 2.0);
    EXPECT_EQ(read.zSpacing, 0.25);
    EXPECT_EQ(read.parameterStep, 0.5);
    EXPECT_EQ(read.secondParameterStep, 0.125);

    // Version 1: the base word, the mode and eleven doubles.
    std::stringbuf body;
    {
        opstream os(&body);
        os.writeWord32(1);
        os.writeWord32(7);
        // Each double has its own position as its value, so the 10 expected in parameterStep shows
        // that it is read from the last of the eleven.
        for (int i = 0; i < 11; ++i) {
            os.writeDouble(i);
        }
    }
    std::stringbuf old(body.str());
    mvmemoryinstream oldStream(new std::stringbuf(body.str()), true);
    mv3dgridsnap older;
    // The body was written without an object header, so the streamer is called directly and told
    // the version. This version holds no second step, and the object keeps the default it was made
    // with.
    ASSERT_EQ(mv3dgridsnap::Streamer(&older).Read(oldStream, 1), PS_OK);
    EXPECT_EQ(older.parameterStep, 10.0);
    EXPECT_EQ(older.secondParameterStep, mv3dgridsnap::DefaultParameterStep);
}
