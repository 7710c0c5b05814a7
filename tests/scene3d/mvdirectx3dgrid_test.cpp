// The 3D axes box's values: mapping, crossing point, clean-up, texts and
// its record.
#include "scene3d/mvdirectx3dgrid.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/mvstreams.h"

TEST(Grid3d, DefaultRangesMapOntoTheCube) {
    mvdirectx3dgrid grid;
    EXPECT_EQ(grid.xScale, 0.25);
    EXPECT_EQ(grid.xOffset, 0.0);
    EXPECT_EQ(grid.ToSceneX(4), 1.0);
    EXPECT_EQ(grid.ToSceneY(-4), -1.0);
    EXPECT_EQ(grid.FromSceneX(0.5), 2.0);
    D3DXVECTOR3 normal(1, 0, 0);
    grid.NormalToScene(&normal, &normal);
    EXPECT_EQ(normal.x, 4.0f);
    EXPECT_EQ(grid.xLabel.View(), u"x");
    EXPECT_EQ(grid.zLabel.View(), u"z");
}

TEST(Grid3d, RangesAreTakenOnlyWhenEveryMaximumExceedsItsMinimum) {
    mvdirectx3dgrid grid;
    grid.SetRanges(0, 0, 0, 5, 5, 0);
    EXPECT_EQ(grid.zMax, 4.0);
    grid.SetRanges(1, -5, 0, 5, -1, 10);
    grid.UpdateOrigin();
    grid.UpdateSceneMapping();
    EXPECT_EQ(grid.xScale, 0.5);
    EXPECT_EQ(grid.xOffset, -1.5);
    EXPECT_EQ(grid.xOrigin, 1.0);
    EXPECT_EQ(grid.yOrigin, -1.0);
    EXPECT_EQ(grid.zOrigin, 0.0);
    EXPECT_EQ(grid.originFlags, 4u);
    const D3DXVECTOR3 corner(5, -1, 10);
    const D3DXVECTOR3 beyond(5.01f, -1, 10);
    EXPECT_EQ(grid.IsInsideRanges(&corner), 1);
    EXPECT_EQ(grid.IsInsideRanges(&beyond), 0);
}

TEST(Grid3d, CleanValueAndTexts) {
    mvdirectx3dgrid grid;
    EXPECT_EQ(grid.CleanValue(1e-9, 0), 0.0);
    EXPECT_EQ(grid.CleanValue(1e-7, 0), 1e-7);
    EXPECT_EQ(grid.CleanValue(1e-9, 7), 1e-9);
    mvstring text;
    EXPECT_EQ(grid.FormatValue(&text, 1.23456, mvdirectx3dgrid::KIND_X)->View(), u"1.235");
    EXPECT_EQ(grid.FormatValue(&text, 1e-9, mvdirectx3dgrid::KIND_Z)->View(), u"0");
    EXPECT_TRUE(grid.FormatValue(&text, 1, 9)->IsEmpty());
    double x = 1;
    double y = -1;
    double z = 0;
    grid.CartesianToSpherical(&x, &y, &z);
    EXPECT_NEAR(y, 315.0, 1e-6);
}

TEST(Grid3d, RecordRoundTripsItsStoredFields) {
    mvdirectx3dgrid grid;
    grid.SetRanges(-1, -2, -3, 1, 2, 3);
    grid.xGridStep = 0.5;
    grid.zLabelStep = 2;
    grid.options = 0x1234;
    grid.drawOptions.labelsColour = TColor(1, 2, 3);
    grid.drawOptions.numbersFont.lfWeight = 700;
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(grid), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvdirectx3dgrid read;
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.zMax, 3.0);
    EXPECT_EQ(read.zScale, 2.0 / 6.0);
    EXPECT_EQ(read.xGridStep, 0.5);
    EXPECT_EQ(read.zLabelStep, 2.0);
    EXPECT_EQ(read.options, 0x1234u);
    EXPECT_EQ(read.drawOptions.labelsColour, TColor(1, 2, 3));
    EXPECT_EQ(read.drawOptions.numbersColour, TColor::White);
    EXPECT_EQ(read.drawOptions.numbersFont.lfWeight, 700);
    EXPECT_EQ(std::u16string_view(read.drawOptions.labelsFont.lfFaceName), u"Arial for Mirovanta Uni");
}
