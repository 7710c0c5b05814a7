// The record of the intersection point: the newest version reads back with
// its kind, axis and parents, and the first version's kinds are converted
// as they were meant (lines, a line and an axis, a curve and an axis).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "objects2d/constructions/mvcirclecentreobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvintersectioncursor.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

constexpr int32_t Constructed = mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER | mvcursor::STATE_FIXED;

class IntersectionRecords : public mvconstructiontest {
protected:
    mvintersectioncursor& Crossing(int kind, std::initializer_list<mvaxisobject*> parents, double x,
                                   double y) {
        auto* made = new mvintersectioncursor(&points);
        made->SetIntersectionKind(kind);
        made->SetGridSnap(&snap);
        made->SetState(Constructed);
        int index = 0;
        for (mvaxisobject* parent : parents) {
            made->SetParent(parent, index++);
            parent->AddChild(made);
        }
        made->SetAxis(&grid);
        made->SolveNear(x, y, 0.5);
        constructions.GetInstance()->Append(made);
        return *made;
    }
    mvaxisobject& Line(double x1, double y1, double x2, double y2) {
        return Construct<mvlinefromtwopointsobject>({&AddPoint(x1, y1), &AddPoint(x2, y2)},
                                                    mvlinefromtwopointsobject::KIND_STRAIGHT_LINE);
    }
    // The written point as its first version wrote it: the same frame
    // without the axis word, the kind given.
    static std::string AsVersionOne(const std::string& written, uint32_t kind) {
        const std::string name = "mvintersectioncursor";
        const size_t at = written.find(name);
        EXPECT_NE(at, std::string::npos);
        const size_t header = at + name.size();
        uint32_t size = 0;
        std::memcpy(&size, written.data() + header + 4, 4);
        const size_t body = header + 8;
        std::string found = written.substr(body + size - 4, 4);
        std::string converted = written.substr(0, body + size - 12);
        converted.replace(header, 8, std::string(8, '\0'));
        const uint32_t version = 1;
        const uint32_t shorter = size - 4;
        std::memcpy(converted.data() + header, &version, 4);
        std::memcpy(converted.data() + header + 4, &shorter, 4);
        converted.append(reinterpret_cast<const char*>(&kind), 4);
        converted += found;
        return converted + written.substr(body + size);
    }
};

TEST_F(IntersectionRecords, TheNewestVersionReadsBack) {
    mvaxisobject& line = Line(-2, 1, 2, 1);
    auto& circle =
        Construct<mvcircleobject>({&AddPoint(0, 0), &AddPoint(2, 0)}, mvcircleobject::RADIUS_TO_POINT);
    mvintersectioncursor& crossing =
        Crossing(mvintersectioncursor::KIND_LINE_AND_CIRCLE, {&circle, &line}, -1.7, 1);
    ASSERT_TRUE(crossing.IsFound());
    int result = 0;
    auto* back = dynamic_cast<mvintersectioncursor*>(ReadBack(Written(crossing), &result));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(result, PS_OK);
    EXPECT_EQ(back->GetIntersectionKind(), mvintersectioncursor::KIND_LINE_AND_CIRCLE);
    EXPECT_EQ(back->GetParentCount(), 2);
    EXPECT_EQ(back->GetParent(0)->GetTypeId(), mvlinefromtwopointsobject::TypeId);
    EXPECT_TRUE(back->IsFound());
    EXPECT_NEAR(back->GetX(), -std::sqrt(3.0), 1e-5);
    EXPECT_EQ(back->GetSolver().GetMode(), mvequationsolver::MODE_ROOTS);
}

// Version 1: kind 1 was two lines; kind 5 and kind 0 on one straight line
// are a line and an axis, the y-axis when the point lay on it; kind 0 on
// another curve takes the y-axis when the point lay on it off the x-axis.
TEST_F(IntersectionRecords, TheFirstVersionsKindsAreConverted) {
    mvaxisobject& rising = Line(0, 0, 2, 2);
    mvaxisobject& falling = Line(0, 2, 2, 0);
    mvaxisobject& steep = Line(0, -1, 1, 1);
    // Curves of one value: the centres (2, 3) and (2, 0).
    mvcursor& origin = AddPoint(0, 0);
    mvcursor& right = AddPoint(4, 0);
    auto& high = Construct<mvcirclecentreobject>({&origin, &right, &AddPoint(0, 6)});
    auto& level = Construct<mvcirclecentreobject>({&origin, &right, &AddPoint(2, -2)});
    struct {
        mvintersectioncursor* point;
        uint32_t storedKind;
        int32_t kind;
        int32_t axis;
    } const cases[] = {
        {&Crossing(mvintersectioncursor::KIND_LINES, {&rising, &falling}, 1, 1), 1, 6, 0},
        {&Crossing(mvintersectioncursor::KIND_LINE_AND_AXIS, {&steep}, 0, -1), 5, 5, 1},
        {&Crossing(mvintersectioncursor::KIND_LINE_AND_AXIS, {&steep}, 0.5, 0), 5, 5, 0},
        {&Crossing(mvintersectioncursor::KIND_LINE_AND_AXIS, {&steep}, 0, -1), 0, 5, 1},
        {&Crossing(mvintersectioncursor::KIND_CURVE_AND_AXIS, {&high}, 0, 3), 0, 0, 1},
        {&Crossing(mvintersectioncursor::KIND_CURVE_AND_AXIS, {&level}, 0, 0), 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string written = Written(*c.point);
        int result = 0;
        auto* back =
            dynamic_cast<mvintersectioncursor*>(ReadBack(AsVersionOne(written, c.storedKind), &result));
        ASSERT_NE(back, nullptr) << c.storedKind;
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(back->GetIntersectionKind(), c.kind) << c.storedKind << " at " << c.point->GetX();
        EXPECT_EQ(back->GetAxisChoice(), c.axis) << c.storedKind << " at " << c.point->GetX();
        EXPECT_DOUBLE_EQ(back->GetX(), c.point->GetX());
    }
    // A version no reader knows fails.
    std::string unknown = Written(*cases[0].point);
    const size_t header = unknown.find("mvintersectioncursor") + std::strlen("mvintersectioncursor");
    unknown[header] = 3;
    int result = 0;
    ReadBack(unknown, &result);
    EXPECT_NE(result, PS_OK);
}

} // namespace
