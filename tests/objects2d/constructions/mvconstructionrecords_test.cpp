// Older records of the lines, circles and angles built from points, as they
// are stored: versions without the label part, without the constants, with
// the older one-parameter window, and a labelled part of a version no
// reader knows.
#include <gtest/gtest.h>

#include <string>

#include "core/mvstreams.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvlinefromonepointobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

// Builds the bytes of older records by hand, part by part, frames them with a class name and a
// version number, and reads them into new objects. The fixture prepares the parts that the tests
// share, and each test joins them in the order its version stores them. The checks then cover the
// result code, the stored numbers, and the label and window that such records leave null.
class ConstructionRecords : public mvpointtest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the two strings made below then serve every body in
        // the test.
        mvpointtest::SetUp();
        const mvaxisobject bare;
        axis_ = Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
        const mvconstantlist constants;
        constants_ = RecordBytes(constants);
    }
    // From version 2 a line's gradient or a circle's radius is a nested parameter record, where
    // version 1 has a bare double.
    static std::string Parameter(double value) {
        const mvevaluatedparameter parameter(value);
        return RecordBytes(parameter);
    }
    std::string axis_;
    std::string constants_;
};

// Records before the label part carry no label; the window comes with
// version 4.
TEST_F(ConstructionRecords, OlderLinesThroughOnePoint) {
    // The tail holds the step, then the intercept: 0.25 comes back from GetAltValue(0) and -1.5 as
    // the line's intercept.
    const std::string tail = Double(0.25) + Double(-1.5);
    // Each version adds one thing: 2 the parameter record, 3 the constants in front of it, 4 the
    // window at the end, here Word(0) for none.
    struct {
        uint32_t version;
        std::string body;
    } const cases[] = {
        {1, axis_ + Double(3) + tail},
        {2, axis_ + Parameter(3) + tail},
        {3, axis_ + constants_ + Parameter(3) + tail},
        {4, axis_ + constants_ + Parameter(3) + tail + Word(0)},
    };
    for (const auto& c : cases) {
        // A new object for each version, so no value read from one case can satisfy the next.
        mvlinefromonepointobject line;
        ASSERT_EQ(ReadRecord(FramedRecord("mvlinefromonepointobject", c.version, c.body), line), PS_OK)
            << c.version;
        EXPECT_EQ(line.GetLabel(), nullptr) << c.version;
        EXPECT_EQ(line.GetAdjustWindow(), nullptr);
        EXPECT_DOUBLE_EQ(line.GetGradient().GetValue(), 3);
        EXPECT_DOUBLE_EQ(line.GetAltValue(0), 0.25);
        EXPECT_DOUBLE_EQ(line.GetLine().intercept, -1.5);
    }
}

TEST_F(ConstructionRecords, OlderCirclesAndTheirOneParameterWindow) {
    mvequationstringpair texts;
    const mvparameteranimationdialog older(nullptr, nullptr, &texts);
    // Word(1) announces a window and its record follows, so the reader has to consume those bytes
    // although it keeps no window.
    const std::string window = Word(1) + RecordBytes(older);
    struct {
        uint32_t version;
        std::string body;
    } const cases[] = {
        {1, axis_ + Double(2.5)},
        {2, axis_ + Parameter(2.5)},
        {3, axis_ + constants_ + Parameter(2.5)},
        {4, axis_ + constants_ + Parameter(2.5) + window},
    };
    for (const auto& c : cases) {
        mvcircleobject circle;
        ASSERT_EQ(ReadRecord(FramedRecord("mvcircleobject", c.version, c.body), circle), PS_OK) << c.version;
        EXPECT_EQ(circle.GetLabel(), nullptr);
        EXPECT_EQ(circle.GetAnimationWindow(), nullptr) << "the older window is read and dropped";
        EXPECT_DOUBLE_EQ(circle.GetRadius(), 2.5);
    }
    mvcirclefromthreepointsobject three;
    ASSERT_EQ(ReadRecord(FramedRecord("mvcirclefromthreepointsobject", 1,
                                      axis_ + Double(1) + Double(2) + Double(-4)),
                         three),
              PS_OK);
    EXPECT_EQ(three.GetLabel(), nullptr);
    // The radius is not stored: 1, 2 and -4 give the square root of 1 + 4 + 4, which is 3.
    EXPECT_DOUBLE_EQ(three.GetRadius(), 3);
}

TEST_F(ConstructionRecords, AnOlderAngleMeasureHasNoLabel) {
    // The sizes 600 and 900 differ, so reading them in the wrong order would show.
    const std::string body =
        axis_ + Double(1) + Double(0) + Double(1) + Word(1) + Double(600) + Word(1) + Double(900);
    mvanglemeasureobject angle;
    ASSERT_EQ(ReadRecord(FramedRecord("mvanglemeasureobject", 1, body), angle), PS_OK);
    EXPECT_EQ(angle.GetLabel(), nullptr);
    EXPECT_DOUBLE_EQ(angle.GetArcSize(), 600);
    EXPECT_DOUBLE_EQ(angle.GetLabelDistance(), 900);
    EXPECT_TRUE(angle.AllowsReflex());
}

// A labelled part of a version no reader knows fails the record.
TEST_F(ConstructionRecords, AnUnknownLabelledPartFails) {
    // The leading 2 is the labelled part's own version, separate from the line's version 5 in the
    // frame.
    const std::string body = Word(2) + axis_ + Word(0) + Word(0) + Word(0) + constants_ + Parameter(1) +
                             Double(0.1) + Double(0) + Word(0);
    mvlinefromonepointobject line;
    EXPECT_LT(ReadRecord(FramedRecord("mvlinefromonepointobject", 5, body), line), 0);
}

} // namespace
