// The records of points and shapes: the older point versions 1 to 3 and
// shape version 1 as they are stored, and an owning shape of another class.
#include <gtest/gtest.h>

#include <string>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

class PointRecords : public mvpointtest {
protected:
    // The parts of a stored point, written from a point at (1.5, -2) whose
    // x was typed as "a+1".
    void SetUp() override {
        mvpointtest::SetUp();
        mvcursor& source = AddPoint(1.5, -2);
        source.SetDisplayFlags(mvcursor::DISPLAY_DRAGGED | mvcursor::DISPLAY_COINCIDENT);
        axis_ = Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&source, os); });
        for (const mvevaluatedparameter* parameter : {&source.GetXParameter(), &source.GetYParameter(),
                                                      &source.GetRParameter(), &source.GetThetaParameter()}) {
            parameters_ += RecordBytes(*parameter);
            doubles_ += Double(parameter->GetValue());
        }
        mvconstantlist constants;
        constants_ = RecordBytes(constants);
        tail_ = Word(1) + Word(Free) + Word(mvcursor::DISPLAY_DRAGGED | mvcursor::DISPLAY_COINCIDENT);
    }
    // No owning shape, then the base part (its version word and record).
    std::string Head() const { return Word(0) + axis_; }

    static constexpr int Free = mvcursor::STATE_FREE | mvcursor::STATE_MARKER;
    std::string axis_;
    std::string parameters_;
    std::string doubles_;
    std::string constants_;
    std::string tail_;
};

TEST_F(PointRecords, OlderVersionsRead) {
    const std::string snapping = Word(0);
    const std::string bodies[] = {
        Head() + snapping + doubles_ + tail_,
        Head() + snapping + parameters_ + tail_,
        Head() + constants_ + snapping + parameters_ + tail_,
    };
    for (uint32_t version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        mvcursor point{streamableInit};
        ASSERT_EQ(ReadRecord(FramedRecord("mvcursor", version, bodies[version - 1]), point), PS_OK);
        EXPECT_EQ(point.GetX(), 1.5);
        EXPECT_EQ(point.GetY(), -2);
        EXPECT_EQ(point.GetXParameter().text, mvstring(u"1.5"));
        EXPECT_EQ(point.GetState(), Free);
        EXPECT_EQ(point.GetSnapping(), 0);
        EXPECT_EQ(point.GetDisplayFlags(), mvcursor::DISPLAY_COINCIDENT) << "never kept as dragged";
        EXPECT_EQ(point.GetStep(), mvcursor::DefaultStep);
        EXPECT_EQ(point.GetThetaUnit(), mvcursor::THETA_UNKNOWN);
        EXPECT_EQ(point.GetAnimationWindow(), nullptr);
        EXPECT_EQ(point.GetDrawOptions().fillColour1, point.GetDrawOptions().lineColour);
        mvconstantlist constants;
        point.GetConstants(constants);
        EXPECT_EQ(constants.GetInstance()->GetCount(), 0);
    }
    mvcursor future{streamableInit};
    EXPECT_EQ(ReadRecord(FramedRecord("mvcursor", 5, bodies[0]), future), PS_UNKNOWN_VERSION);
}

// A version-4 record comes back as it was written.
TEST_F(PointRecords, TheNewestRecordRoundTrips) {
    mvcursor& point = AddPoint(2, 3);
    point.SetStep(0.25);
    point.SetDisplayFlags(mvcursor::DISPLAY_ACTIVE);
    const std::string image = RecordBytes(point);
    mvcursor read{streamableInit};
    ASSERT_EQ(ReadRecord(image, read), PS_OK);
    EXPECT_EQ(read.GetStep(), 0.25);
    EXPECT_EQ(read.GetState(), point.GetState());
    EXPECT_EQ(read.GetY(), 3);
    EXPECT_EQ(read.GetThetaUnit(), mvcursor::THETA_DEGREES);
    EXPECT_EQ(read.GetDisplayFlags(), mvcursor::DISPLAY_ACTIVE);
    EXPECT_EQ(RecordBytes(read), image);
}

// A point's owning shape must be a shape: any other class fails the read.
TEST_F(PointRecords, AnOwningShapeOfAnotherClassFails) {
    mvcursor& other = AddPoint(1, 1);
    const std::string reference = Written([&](opstream& os) { WriteObjectReference(os, &other); });
    const std::string body = reference + axis_ + constants_ + Word(1) + parameters_ + Double(0.1) + tail_ +
                             Word(mvcursor::THETA_DEGREES) + Word(0);
    mvcursor point{streamableInit};
    EXPECT_EQ(ReadRecord(FramedRecord("mvcursor", 4, body), point), MV_UNKNOWN_OBJECT_TYPE);
    // The same record with the point's shape reads.
    mvgroupobject shape;
    std::string owned = Written([&](opstream& os) { WriteObjectReference(os, &shape); });
    mvcursor vertex{streamableInit};
    const std::string good = owned + axis_ + constants_ + Word(1) + parameters_ + Double(0.1) + tail_ +
                             Word(mvcursor::THETA_DEGREES) + Word(0);
    ASSERT_EQ(ReadRecord(FramedRecord("mvcursor", 4, good), vertex), PS_OK);
    mvgroupobject* read = vertex.GetOwningShape();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(vertex.GetChildren().GetInstance()->IndexOf(read, 0), 0) << "the corner holds its shape";
}

// Version 1 of a shape has no style word and one word more after the end
// index; its shapes are dragged whole and hit after other objects.
TEST_F(PointRecords, ShapeVersionOneReads) {
    mvgroupobject source;
    const std::string shapeAxis = Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&source, os); });
    mvgroupobject read{streamableInit};
    ASSERT_EQ(ReadRecord(FramedRecord("mvgroupobject", 1, shapeAxis + Word(2) + Word(3) + Word(99)), read),
              PS_OK);
    EXPECT_EQ(read.GetShapeFlags(), mvgroupobject::SHAPE_FILLED);
    EXPECT_EQ(read.GetEndIndex(), 3);
    EXPECT_EQ(read.GetStyle(), 0);
    EXPECT_EQ(read.GetFlags() & 0x500, 0x500u);
    mvgroupobject unknown{streamableInit};
    EXPECT_EQ(ReadRecord(FramedRecord("mvgroupobject", 3, shapeAxis + Word(0) + Word(2) + Word(0)), unknown),
              PS_UNKNOWN_VERSION);
}

} // namespace
