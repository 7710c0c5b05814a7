// The mean ±3 standard deviation marks: their numbers from each kind of
// parent, and a normal distribution drawn with a calculation's hatch and
// the marks on one page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/owl/TStreamableClass.h"
#include "statistics/diagrams/mvmeanplusminusthreestdsobject.h"
#include "statistics/distributions/mvcontinuouspdfcalcsobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "tests/statistics/mvdistributiontesting.h"
#include "tests/statistics/mvgroupeddatatesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using Marks = mvmeanplusminusthreestdsobject;
using MeanMarks = mvdistributiontest;

TEST_F(MeanMarks, FollowTheirParent) {
    Marks marks;
    marks.SetAxis(&grid);
    marks.Recalculate();
    EXPECT_EQ(marks.GetMean(), 0) << "no parent: nothing changes";
    EXPECT_TRUE(marks.GetDetailsText(0).IsEmpty());

    // A data set built from raw values gives the raw mean and population
    // standard deviation, not those of its classes.
    mvgroupeddatatest raw(mvgroupeddatasetobject::SOURCE_RAW_DATA);
    raw.Values({1, 2, 2, 3, 9});
    raw.data.Recalculate();
    marks.SetParent(&raw.data, 0);
    marks.Recalculate();
    EXPECT_DOUBLE_EQ(marks.GetMean(), 3.4);
    EXPECT_DOUBLE_EQ(marks.GetStandardDeviation(), std::sqrt(99.0 / 5 - 3.4 * 3.4));

    mvgroupeddatatest classes;
    classes.Typed(0, 2, 3, u"1, 2, 1");
    marks.SetParent(&classes.data, 0);
    marks.Recalculate();
    EXPECT_DOUBLE_EQ(marks.GetMean(), classes.data.GetMean());
    EXPECT_DOUBLE_EQ(marks.GetStandardDeviation(), classes.data.GetStandardDeviation());
    const std::u16string head =
        u"Mean \u00B13 Standard Deviations - " + std::u16string(classes.data.GetName().View()) + u"\t";
    EXPECT_EQ(marks.GetDetailsText(2).View().substr(0, head.size()), head) << "the name stays with flag 2";

    mvnormaldistributionobject normal;
    normal.SetMean(5);
    normal.variance = 4;
    Attach(normal);
    marks.SetParent(&normal, 0);
    marks.Recalculate();
    EXPECT_EQ(marks.GetMean(), 5);
    EXPECT_EQ(marks.GetStandardDeviation(), 2);
    marks.RemoveParent(&normal, 0);
    EXPECT_EQ(marks.GetParent(0), nullptr);

    // Only the base part is stored; the numbers come again from the parent.
    const std::string bytes = RecordBytes(marks);
    Marks read(streamableInit);
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(RecordBytes(read), bytes);
    EXPECT_EQ(read.GetMean(), 0);
    EXPECT_EQ(ReadRecord(FramedRecord("mvmeanplusminusthreestdsobject", 2, std::string()), read),
              PS_UNKNOWN_VERSION);
}

TEST_F(MeanMarks, NormalWithHatchAndMarksOnOnePage) {
    LayOut(grid, 10, 90, -0.01, 0.05);
    mvnormaldistributionobject normal;
    normal.SetMean(50);
    normal.variance = 100;
    Attach(normal);
    normal.Prepare(0);
    mvcontinuouspdfcalcsobject calcs;
    calcs.SetParent(&normal, 0);
    calcs.SetAxis(&grid);
    calcs.a = 40;
    calcs.b = 60;
    calcs.Recalculate();
    EXPECT_NEAR(calcs.probability, 0.6827, 1e-4);
    Marks marks;
    marks.SetParent(&normal, 0);
    marks.SetAxis(&grid);
    marks.Recalculate();
    normal.Draw(dc_.get(), 0, 0);
    calcs.Draw(dc_.get(), 0, 0);
    marks.Draw(dc_.get(), 0, 0);

    const double top = 0.0398942;
    EXPECT_NE(DarkestNear(DeviceOf(grid, 50, top / 2)), White) << "hatched under the curve";
    EXPECT_EQ(WorldPixel(grid, 50, top + 0.005), White) << "nothing above it";
    EXPECT_EQ(WorldPixel(grid, 65, 0.01), White) << "nor beyond the limits";

    // The marks reach h/2 below the axis, h = 0.06 / 20; below it only
    // they are drawn, and the mean's is wider.
    const double below = -0.06 / 20 / 4;
    const auto width = [&](double x) {
        const POINT centre = DeviceOf(grid, x, below);
        int dark = 0;
        for (int dx = -4; dx <= 4; ++dx) {
            dark += Pixel({centre.x + dx, centre.y}) != White;
        }
        return dark;
    };
    for (double x : {20.0, 30.0, 40.0, 60.0, 70.0, 80.0}) {
        EXPECT_GE(width(x), 1) << x;
        EXPECT_LT(width(x), width(50)) << x;
    }
    EXPECT_EQ(width(25), 0);
    EXPECT_EQ(WorldPixel(grid, 20, 0.06 / 20 * 1.5), White) << "no higher than h";
    TPoint onMark(grid.WorldToPixelX(80), grid.WorldToPixelY(0.001));
    TPoint between(grid.WorldToPixelX(75), grid.WorldToPixelY(0.001));
    EXPECT_EQ(marks.HitTest(&onMark), 1);
    EXPECT_EQ(marks.HitTest(&between), 0);
}

} // namespace
