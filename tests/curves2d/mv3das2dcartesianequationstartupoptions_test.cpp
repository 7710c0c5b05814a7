// Cartesian options of 2D forms on the 3D page: the fit to the 3D grid's
// ranges, what the dialog's OK applies, and the records of both versions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "curves2d/mv3das2dcartesianequationstartupoptions.h"
#include "curves2d/mvcartesiansettingstransfer.h"
#include "tests/curves2d/mvrecordtesting.h"

namespace {

TEST(ThreeDAs2DOptions, DefaultsAndTheFitAlongEachAxis) {
    mv3das2dcartesianequationstartupoptions options;
    EXPECT_EQ(options.axis, 1);
    EXPECT_EQ(options.manualRange, 0);
    EXPECT_EQ(options.finish, 6.283185308);
    options.FitToRanges(-10, 10, -4, 6);
    EXPECT_EQ(options.start, -10.0);
    EXPECT_EQ(options.finish, 10.0);
    EXPECT_EQ(options.step, 0.1);
    options.axis = 0;
    options.FitToRanges(-10, 10, -4, 6);
    EXPECT_EQ(options.start, -4.0);
    EXPECT_EQ(options.finish, 6.0);
    EXPECT_EQ(options.step, 0.05);
    // Without the page's grid there is no dialog.
    mvstring caption;
    EXPECT_EQ(options.Edit(nullptr, caption), 2);
}

TEST(ThreeDAs2DOptions, OkTakesTheFieldsThenTheRadioButtons) {
    mv3das2dcartesianequationstartupoptions options;
    mvcartesiansettingstransfer transfer;
    transfer.Fill(mvstring(u"y=x"), true, mvstring(u"-2"), mvstring(u"3"), mvstring(u"0.5"));
    options.ApplyDialogResult(transfer);
    EXPECT_EQ(options.manualRange, 1);
    EXPECT_EQ(options.start, -2.0);
    EXPECT_EQ(options.finish, 3.0);
    EXPECT_EQ(options.step, 0.5);
    // Automatic keeps the fields' values when there is no grid to fit to.
    transfer.Fill(mvstring(u"y=x"), false, mvstring(u"-1"), mvstring(u"1"), mvstring(u"x+"));
    options.ApplyDialogResult(transfer);
    EXPECT_EQ(options.manualRange, 0);
    EXPECT_EQ(options.start, -1.0);
    EXPECT_EQ(options.step, 0.5);
}

TEST(ThreeDAs2DOptionsRecord, RoundTripsVersionTwo) {
    mv3das2dcartesianequationstartupoptions written;
    written.text = mvstring(u"y=x\u00B2");
    written.angleUse = 0;
    written.start = -3;
    written.finish = 3;
    written.step = 0.03;
    written.axis = 0;
    written.manualRange = 1;
    mv3das2dcartesianequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(Record(written), 2, read), PS_OK);
    EXPECT_EQ(read.text, u"y=x\u00B2");
    EXPECT_EQ(read.start, -3.0);
    EXPECT_EQ(read.finish, 3.0);
    EXPECT_EQ(read.step, 0.03);
    EXPECT_EQ(read.axis, 0);
    EXPECT_EQ(read.manualRange, 1);
    EXPECT_EQ(ReadRecord(Record(written), 3, read), PS_UNKNOWN_VERSION);
}

TEST(ThreeDAs2DOptionsRecord, VersionOneIsTheBaseRecordAlone) {
    mv3dparametriccurveequationstartupoptions older;
    older.start = -2;
    older.finish = 2;
    older.step = 0.02;
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        WriteBaseObject<mv3dparametriccurveequationstartupoptions>(&older, os);
    }
    mv3das2dcartesianequationstartupoptions read(streamableInit);
    ASSERT_EQ(ReadRecord(buffer.str(), 1, read), PS_OK);
    // The stored values stay; with nothing to fit to they count as fitted.
    EXPECT_EQ(read.start, -2.0);
    EXPECT_EQ(read.finish, 2.0);
    EXPECT_EQ(read.step, 0.02);
    EXPECT_EQ(read.manualRange, 0);
    EXPECT_EQ(read.axis, 1);
}

} // namespace
