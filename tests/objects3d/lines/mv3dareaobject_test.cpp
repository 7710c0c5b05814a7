// The area of the 3D page: its four rules and centroids along x and along
// y, undefined bounds, limit points, the divisions kept within 1..1000,
// its strips and outlines as built and drawn, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "objects3d/lines/mv3dareaobject.h"
#include "tests/objects3d/lines/mv3ddevicetesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"

namespace {

constexpr double Close = 1e-9;

// A bound: the curve's other coordinate at a (NaN where undefined), of
// curve kind 1 (y = f(x)) or 0 (x = f(y)).
class mv3dtestbound : public mv3daxisobject {
public:
    mv3dtestbound(std::function<double(double)> f, int32_t kind) : f_(std::move(f)) { curveKind_ = kind; }
    int EvaluateAt(double* out, double a, double) override {
        const double value = f_(a);
        if (!std::isfinite(value)) {
            return -99;
        }
        *out = value;
        return 0;
    }

private:
    std::function<double(double)> f_;
};

struct mv3dareapage : mv3dtestconstructions {
    mv3dtestbound* Bound(std::function<double(double)> f, int32_t kind = 1) {
        auto* bound = new mv3dtestbound(std::move(f), kind);
        bound->Set3dGrid(&page.grid);
        list.GetInstance()->Append(bound);
        return bound;
    }
    // An area along x (direction 0) or y (1) from 0 to 1 in n divisions;
    // a null parent leaves its place empty.
    mv3dareaobject* Area(int32_t direction, int32_t rule, int32_t n, std::vector<mv3daxisobject*> parents,
                         bool centroid = true) {
        auto* area = new mv3dareaobject();
        area->SetRule(rule);
        area->SetDivisions(n);
        area->SetShowCentroid(centroid);
        for (size_t index = 0; index < parents.size(); ++index) {
            if (parents[index] != nullptr) {
                parents[index]->AddChild(area);
                area->SetParent(parents[index], static_cast<int>(index));
            }
        }
        return Link(area, {}, direction);
    }
};

class Area3d : public ::testing::Test {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dareapage page;
};

const auto Identity = [](double t) { return t; };
const auto Square = [](double t) { return t * t; };

} // namespace

TEST_F(Area3d, ANewAreaIsFiveLowerRectanglesFromZeroToOne) {
    mv3dareaobject* area = page.Area(0, 0, 5, {page.Bound(Square)}, false);
    mv3dareaobject fresh;
    EXPECT_EQ(fresh.GetRule(), 0);
    EXPECT_EQ(fresh.GetDivisions(), 5);
    EXPECT_DOUBLE_EQ(fresh.GetDrawOptions().transparency, 40.0);
    EXPECT_TRUE(fresh.GetDrawOptions().transparent);
    EXPECT_EQ(fresh.GetFlags() & 0x428u, 0x428u);
    EXPECT_EQ(fresh.GetCurveKind(), 6);
    EXPECT_NEAR(area->GetAreaValue(), 0.24, Close);
    EXPECT_EQ(area->GetDetailsText(0), u"Area: 0.24\t");
}

// y = x and y = x² from 0 to 1 in 4 divisions, and the same curves along
// y (x = y, x = y²), whose centroids have their coordinates exchanged.
TEST_F(Area3d, EachRuleGivesItsValueAndCentroidInBothDirections) {
    struct {
        const char* name;
        std::function<double(double)> f;
        int32_t rule;
        double value, along, across;
    } cases[] = {
        {"x, rectangle -", Identity, 0, 0.375, 0.708333333333333, 0.291666666666667},
        {"x, rectangle +", Identity, 1, 0.625, 0.625, 0.375},
        {"x, trapezium", Identity, 2, 0.5, 2.0 / 3, 1.0 / 3},
        {"x, Simpson", Identity, 3, 0.5, 2.0 / 3, 1.0 / 3},
        {"x², Simpson", Square, 3, 1.0 / 3, 0.75390625, 0.3026123046875},
    };
    for (const auto& c : cases) {
        for (int32_t direction : {0, 1}) {
            mv3dareaobject* area = page.Area(direction, c.rule, 4, {page.Bound(c.f, 1 - direction)});
            SCOPED_TRACE(std::string(c.name) + (direction == 0 ? " along x" : " along y"));
            EXPECT_TRUE(area->IsValid());
            EXPECT_NEAR(area->GetAreaValue(), c.value, 1e-12);
            const mvpoint& centroid = area->GetCentroid();
            EXPECT_NEAR(direction == 0 ? centroid.x : centroid.y, c.along, 1e-12);
            EXPECT_NEAR(direction == 0 ? centroid.y : centroid.x, c.across, 1e-12);
        }
    }
    mv3dareaobject* trapezia = page.Area(0, 2, 4, {page.Bound(Square)});
    EXPECT_NEAR(trapezia->GetAreaValue(), 0.34375, 1e-12);
}

TEST_F(Area3d, AnUndefinedBoundMakesTheAreaInvalidAndUndrawn) {
    mv3dareaobject* area = page.Area(0, 0, 4, {page.Bound([](double t) { return std::sqrt(t); })});
    area->SetLimits(-1, 1);
    area->Recalculate();
    EXPECT_FALSE(area->IsValid());
    EXPECT_EQ(area->GetDetailsText(0), u"Area: Invalid\tMean (\uF112, \uF11B): Invalid\t");
    area->SetShowCentroid(false);
    EXPECT_EQ(area->GetDetailsText(0), u"Area: Invalid\t");
    EXPECT_EQ(area->BuildGeometry(nullptr), 0);
    EXPECT_FALSE(area->GetStrips().IsBuilt());
}

TEST_F(Area3d, BoundsOrderSignAndLimitPoints) {
    // A second bound above the first counts negatively; a value of 0 shows
    // no centroid.
    mv3dareaobject* below =
        page.Area(0, 2, 4, {page.Bound(Identity), page.Bound([](double) { return 1.0; })});
    EXPECT_NEAR(below->GetAreaValue(), -0.5, 1e-12);
    mv3dareaobject* balanced = page.Area(0, 0, 4, {page.Bound(Identity), page.Bound(Identity)});
    EXPECT_EQ(balanced->GetAreaValue(), 0.0);
    EXPECT_EQ(balanced->GetDetailsText(0), u"Area: 0\t");

    // Limit points, in either order, give the limits along the direction.
    for (bool reversed : {false, true}) {
        mv3dcursor* left = page.Point(0, 2, 0);
        mv3dcursor* right = page.Point(2, 0, 0);
        mv3daxisobject* bound = page.Bound(Identity);
        mv3dareaobject* area =
            page.Area(0, 2, 4, {bound, nullptr, reversed ? right : left, reversed ? left : right});
        double from = -7;
        double to = -7;
        area->GetLimits(&from, &to);
        EXPECT_EQ(from, 0.0);
        EXPECT_EQ(to, 2.0);
        EXPECT_NEAR(area->GetAreaValue(), 2.0, 1e-12);
    }
    mv3dareaobject* along =
        page.Area(1, 2, 4, {page.Bound(Identity, 0), nullptr, page.Point(2, 3, 0), page.Point(0, 1, 0)});
    double from = 0;
    double to = 0;
    along->GetLimits(&from, &to);
    EXPECT_EQ(from, 1.0);
    EXPECT_EQ(to, 3.0);
}

TEST_F(Area3d, TheDivisionsStayWithinOneToAThousand) {
    mv3dareaobject* area = page.Area(0, 0, 1, {page.Bound(Identity)});
    struct {
        int operation, value, expected;
    } steps[] = {
        {mv3dareaobject::DIVISIONS_DOWN, 0, 1},
        {mv3dareaobject::DIVISIONS_SET, 0, 1},
        {mv3dareaobject::DIVISIONS_SET, -4, 1},
        {mv3dareaobject::DIVISIONS_SET, 5000, 1000},
        {mv3dareaobject::DIVISIONS_UP, 0, 1000},
        {mv3dareaobject::DIVISIONS_DOWN, 0, 999},
        {mv3dareaobject::DIVISIONS_SET, 4, 4},
        {mv3dareaobject::DIVISIONS_UP, 0, 5},
        {7, 100, 5},
    };
    for (const auto& step : steps) {
        area->AdjustDivisions(nullptr, step.operation, step.value);
        EXPECT_EQ(area->GetDivisions(), step.expected) << step.operation << " " << step.value;
    }
    EXPECT_NEAR(area->GetAreaValue(), 0.4, 1e-12) << "recalculated";
}

// Strips, outlines and picking on the headless device.
class Area3dOnDevice : public mv3dobjectdevicetest<mv3dareapage> {
protected:
    std::vector<mv3dvertex> Vertices(const mv3dsolidbuffer& buffer) { return buffer.ReadVertices(); }
};

TEST_F(Area3dOnDevice, EachRuleBuildsItsStripsAndOutlines) {
    struct {
        int32_t rule;
        size_t outlineVertices, stripVertices;
    } cases[] = {
        {0, 4 * 6, 4 * 12},
        {1, 4 * 6, 4 * 12},
        {2, 4 * 6, 4 * 12},
        {3, 9 * 2, 40 * 12},
    };
    for (const auto& c : cases) {
        mv3dareaobject* area = page.Area(0, c.rule, 4, {page.Bound(Square)}, false);
        ASSERT_EQ(area->RestoreDeviceObjects(device, 0), 0);
        EXPECT_EQ(area->GetOutlines().GetVertexCount(), c.outlineVertices) << c.rule;
        EXPECT_EQ(area->GetStrips().GetVertexCount(), c.stripVertices) << c.rule;
        EXPECT_FALSE(area->GetCentroidMarker().IsBuilt());
    }
    // A second bound adds the bottom of every strip.
    mv3dareaobject* between =
        page.Area(0, 0, 4, {page.Bound(Square), page.Bound([](double t) { return t - 1; })}, true);
    ASSERT_EQ(between->RestoreDeviceObjects(device, 0), 0);
    EXPECT_EQ(between->GetOutlines().GetVertexCount(), 4u * 8);
    EXPECT_EQ(between->GetCentroidMarker().GetVertexCount(), MarkerCubeVertices);
}

// With one bound the strips reach down to where the page's axes cross
// (y = 1 for a y range from 1 to 5); the value still measures to 0.
TEST_F(Area3dOnDevice, OneBoundIsShadedDownToTheAxis) {
    page.page.grid.SetRanges(-4, 1, -4, 4, 5, 4);
    page.page.grid.UpdateOrigin();
    page.page.grid.UpdateSceneMapping();
    mv3dareaobject* area = page.Area(0, 0, 4, {page.Bound([](double) { return 3.0; })}, false);
    EXPECT_NEAR(area->GetAreaValue(), 3.0, 1e-12);
    ASSERT_EQ(area->RestoreDeviceObjects(device, 0), 0);
    float lowest = 10;
    for (const mv3dvertex& v : Vertices(area->GetStrips())) {
        lowest = std::min(lowest, v.y);
    }
    EXPECT_NEAR(lowest, page.page.grid.ToSceneY(1.0), 1e-6);
}

// Bounds that cross inside a strip: the quad's far side is exchanged, so
// each face is one of the strip's two halves, not a bow tie.
TEST_F(Area3dOnDevice, AStripWhoseBoundsCrossDoesNotCrossItself) {
    mv3dareaobject* area = page.Area(0, 2, 1, {page.Bound(Identity)});
    mv3dvertex out[12];
    ASSERT_EQ(area->BuildStripQuad(out, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0xFF000000), 12u);
    // p3 and p4 exchanged: (p2, p3, p4) is (0,1), (1,0), (1,1).
    EXPECT_EQ(out[1].y, 0.0f);
    EXPECT_EQ(out[2].y, 1.0f);
    EXPECT_EQ(out[0].nz, 1.0f) << "p2 above p1: the first faces take -s = 1";
    EXPECT_EQ(out[6].nz, -1.0f);
    EXPECT_EQ(area->BuildStripQuad(nullptr, {}, {}, {}, {}, 0), 0u);
}

TEST_F(Area3dOnDevice, TheStripsAreDrawnTranslucentAndPicked) {
    mv3dareaobject* area = page.Area(0, 0, 4, {page.Bound([](double) { return 2.0; })}, false);
    area->SetLimits(0, 2);
    area->Recalculate();
    mvaxisobjectdrawoptions options;
    options.fillColour1 = TColor(200, 0, 0);
    options.lineColour = TColor(200, 0, 0);
    area->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1 |
                                      mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    Draw(*area);
    // Between the ordinates at x = 0.5 and 1 (scene 0.125 and 0.25), and
    // on the ordinate at x = 1, drawn opaque.
    const D3DCOLOR inside = BackBufferPixel(PixelOf(0.19f, 0.25f, 0));
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 120, 4) << std::hex << inside << " 60 % of the red";
    EXPECT_EQ(inside & 0xFFFF, 0u);
    EXPECT_EQ(BackBufferPixel(PixelOf(0.25f, 0.25f, 0)) & 0xFFFFFF, 0xC80000u);
    EXPECT_EQ(BackBufferPixel(PixelOf(-0.25f, 0.25f, 0)) & 0xFFFFFF, 0u);
    const D3DXVECTOR3 origin(0.25f, 0.25f, -3), forward(0, 0, 1);
    EXPECT_NEAR(area->PickDistance(&origin, &forward), 3.0, 1e-5);
    const D3DXVECTOR3 beside(-0.25f, 0.25f, -3);
    EXPECT_EQ(area->PickDistance(&beside, &forward), -1.0);
}

TEST_F(Area3d, TheRecordRoundTripsAndHoldsDamagedCounts) {
    mv3daxisobject* bound = page.Bound(Square);
    mv3dcursor* start = page.Point(0, 0, 0);
    mv3dcursor* end = page.Point(1, 1, 0);
    mv3dareaobject* area = page.Area(0, 3, 4, {bound, nullptr, start, end});
    // The test's bound is no stored class: the page keeps the points.
    bound->RemoveChild(area);
    area->RemoveParent(bound, 0);
    mv3daxisobjectlist saved;
    for (mv3daxisobject* object : std::initializer_list<mv3daxisobject*>{start, end, area}) {
        saved.GetInstance()->Append(object);
    }
    mv3daxisobjectlist read;
    ASSERT_EQ(ReadBackList(saved, read), PS_OK);
    EXPECT_EQ(WriteRecord(read), WriteRecord(saved));
    auto* again = dynamic_cast<mv3dareaobject*>(read.GetInstance()->GetAt(2));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRule(), 3);
    EXPECT_EQ(again->GetDivisions(), 4);
    EXPECT_TRUE(again->ShowsCentroid());
    EXPECT_TRUE(again->HasLimitPoints());
    EXPECT_DOUBLE_EQ(again->GetCentroid().x, area->GetCentroid().x);
    EXPECT_FALSE(again->IsValid()) << "until the page recalculates it";

    // The same record with rule 9 and 0 divisions, as only damage gives:
    // found by the rule and the distinctive limit after it.
    mv3dareaobject damaged;
    damaged.SetRule(3);
    damaged.SetLimits(0.125, 1);
    std::string bad = WriteRecord(damaged);
    std::string pattern("\x03\x00\x00\x00", 4);
    const double from = 0.125;
    pattern.append(reinterpret_cast<const char*>(&from), sizeof from);
    const size_t ruleAt = bad.find(pattern);
    ASSERT_NE(ruleAt, std::string::npos);
    bad[ruleAt] = 9;
    const size_t divisionsAt = ruleAt + 4 + 16;
    ASSERT_EQ(bad[divisionsAt], 5);
    bad[divisionsAt] = 0;
    mv3dareaobject held;
    ASSERT_EQ(ReadRecord(bad, held), PS_OK);
    EXPECT_EQ(held.GetRule(), 0);
    EXPECT_EQ(held.GetDivisions(), 1);
}
