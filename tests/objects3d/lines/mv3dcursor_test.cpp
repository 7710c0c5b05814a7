// The 3D point: its defaults, the one road of position changes, keyboard
// steps, the angle unit, constants, dependants leaving the lists, the
// marker on the device and picking, and the record.
#include "objects3d/lines/mv3dcursor.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

namespace {

// This is 3.141592654 / 180, not pi / 180 to full double precision. The exact comparisons of
// converted angles below hold only with this same value.
constexpr double DegreeFactor = 0.017453292522222223;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Holds Ctrl and Shift (or neither) for the length of a test.
class mvheldkeys {
public:
    mvheldkeys(bool control, bool shift) {
        // The whole table is replaced, so every key other than Ctrl and Shift counts as released.
        // The high bit 0x80 marks a key as down.
        BYTE keys[256] = {};
        keys[VK_CONTROL] = control ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // Releasing happens in the destructor, so an early return from a test cannot leave keys held
    // for the next one. It clears all keys and does not restore an earlier state, so two of these
    // must not be nested.
    ~mvheldkeys() {
        BYTE keys[256] = {};
        SetKeyboardState(keys);
    }
};

// A curve x = t, y = 2t, z = 0 that refuses t outside [-1, 2].
int Curve(double* x, double* y, double* z, double* t, double*, int) {
    // A refusal returns before any output is written, so the caller's values stay untouched; 0
    // means the place was accepted.
    if (*t < -1 || *t > 2) {
        return -1;
    }
    *x = *t;
    *y = 2 * *t;
    *z = 0;
    return 0;
}

// Indices 0 to 2 are x, y and z; 3 and 4 are the parameters on the object that holds the point,
// and stay 0 for a free point.
std::vector<double> Values(mv3dcursor& point) {
    std::vector<double> values;
    for (int index = 0; index < 5; ++index) {
        values.push_back(point.Coordinate(index).GetValue());
    }
    return values;
}

} // namespace

class Point3d : public ::testing::Test {
protected:
    void SetUp() override { Bind(point); }

    // The point keeps using the page's own grid and snap, so a test may change page.grid or
    // page.snap later and the point will see it.
    void Bind(mv3dcursor& p) {
        p.Set3dGrid(&page.grid);
        p.SetGridSnap(&page.snap);
    }

    void HoldOn(mv3dtestparent& parent, mv3dcursor& p) {
        // The state comes first, so the point already counts as held when the parent is attached.
        // Nothing is recalculated here: the point keeps its old place until a test moves or
        // recalculates it.
        p.state = mv3dcursor::STATE_ON_OBJECT;
        p.SetParent(&parent, 0);
    }

    // Declared before the point, so the grid and snap the point refers to outlive it.
    mv3dtestpage page;
    mv3dcursor point{1, 2, 3};
};

TEST(Point3dDefaults, ANewPoint) {
    mv3dcursor point;
    EXPECT_EQ(point.state, mv3dcursor::STATE_FREE);
    EXPECT_EQ(point.GetStep(), 0.1);
    EXPECT_EQ(point.snap, 1);
    EXPECT_EQ(point.angleModeSeen, 1);
    EXPECT_EQ(point.reserved, 0);
    EXPECT_EQ(point.GetDrawOptions().lineColour, TColor::White);
    EXPECT_EQ(point.GetDrawOptions().selectedColour, TColor::White);
    EXPECT_EQ(Values(point), std::vector<double>(5, 0.0));
    EXPECT_EQ(point.GetTypeId(), 501);
    EXPECT_EQ(point.GetName(), u"Point");
    EXPECT_EQ(point.GetParentCount(), 0);
    // Picking before any device objects exist answers -1, even with null rays.
    EXPECT_EQ(point.PickDistance(nullptr, nullptr), -1.0) << "no marker yet";
    std::unique_ptr<mv3daxisobject> made(Create3dObjectOfType(501));
    EXPECT_NE(dynamic_cast<mv3dcursor*>(made.get()), nullptr);
}

TEST_F(Point3d, CtrlShiftRightMovesAHundredthOfTheSpacingAndPutsItBack) {
    point.SetSelected(1);
    // Ctrl alone gives a tenth of the spacing and Shift alone ten times it, but both together give
    // a hundredth, not their product.
    const mvheldkeys keys(true, true);
    point.MoveStep(nullptr, VK_RIGHT);
    EXPECT_DOUBLE_EQ(point.Coordinate(0).GetValue(), 1.01);
    // A snap to whole units would pull 1.01 back to 1, so the fine step cannot leave the ordinary
    // spacing untouched while it runs; afterwards the spacing and the step must read as before.
    EXPECT_EQ(page.snap.xSpacing, 1.0);
    EXPECT_EQ(point.GetStep(), 0.1);
}

TEST_F(Point3d, KeysStepByTheSpacingScaledByTheModifiers) {
    point.SetSelected(1);
    struct {
        UINT key;
        bool control, shift;
        int axis;
        double moved;
    } cases[] = {{VK_LEFT, false, false, 0, -1},  {VK_UP, false, false, 1, 1},
                 {VK_DOWN, true, false, 1, -0.1}, {VK_PRIOR, false, false, 2, 1},
                 {VK_NEXT, false, false, 2, -1},  {VK_RIGHT, false, true, 0, 10}};
    for (const auto& test : cases) {
        // Each case starts again from the origin, so the moves do not add up.
        point.SetPosition(nullptr, 0, 0, 0, 0, 0, 0, 0);
        // Lives for one pass of the loop, so the modifiers of one case are gone before the next.
        const mvheldkeys keys(test.control, test.shift);
        point.MoveStep(nullptr, test.key);
        // The box of the test page ends at 4 on each axis. A move of 10 is refused as a whole, not
        // cut off at the edge, so the point stays at 0.
        const double expected = std::fabs(test.moved) <= 4 ? test.moved : 0; // ten steps leave the box
        EXPECT_NEAR(point.Coordinate(test.axis).GetValue(), expected, 1e-12) << test.key;
    }
}

TEST_F(Point3d, HomeEndAndUnselectedOrFixedPointsMoveNothing) {
    point.SetSelected(1);
    for (UINT key : {VK_HOME, VK_END, VK_RETURN}) {
        point.MoveStep(nullptr, key);
    }
    EXPECT_EQ(Values(point), std::vector<double>({1, 2, 3, 0, 0}));
    point.state |= mv3dcursor::STATE_FIXED;
    point.MoveStep(nullptr, VK_RIGHT);
    // The fixed flag is taken away again, so the last step is refused only because the point is
    // not selected.
    point.state = mv3dcursor::STATE_FREE;
    point.SetSelected(0);
    point.MoveStep(nullptr, VK_RIGHT);
    EXPECT_EQ(Values(point), std::vector<double>({1, 2, 3, 0, 0}));
}

TEST_F(Point3d, NoStepOutOfTheRangesButTypedPlacesMayLeaveThem) {
    point.SetSelected(1);
    // 4 is the upper edge itself: a point may stand on it, but one more step of 1 along any axis
    // is refused.
    point.SetPosition(nullptr, 4, 4, 4, 0, 0, mv3dcursor::POSITION_REBUILD, 0);
    ASSERT_EQ(Values(point), std::vector<double>({4, 4, 4, 0, 0}));
    for (UINT key : {VK_RIGHT, VK_UP, VK_PRIOR}) {
        point.MoveStep(nullptr, key);
    }
    EXPECT_EQ(Values(point), std::vector<double>({4, 4, 4, 0, 0}));
    point.SetPosition(nullptr, 9, 0, 0, 0, 0, mv3dcursor::POSITION_ANYWHERE, 0);
    EXPECT_EQ(point.Coordinate(0).GetValue(), 9);
}

TEST_F(Point3d, AFreePointSnapsUnlessItsSnapFlagIsClear) {
    point.SetPosition(nullptr, 1.4, 2.6, -0.2, 0, 0, 0, 0);
    // With a spacing of 1 each coordinate goes to the nearest whole number: 1.4 to 1, 2.6 to 3 and
    // -0.2 to 0.
    EXPECT_EQ(Values(point), std::vector<double>({1, 3, 0, 0, 0}));
    point.snap = 0;
    point.SetPosition(nullptr, 1.4, 2.6, -0.2, 0, 0, 0, 0);
    EXPECT_EQ(Values(point), std::vector<double>({1.4, 2.6, -0.2, 0, 0}));
}

TEST_F(Point3d, LeftOnACurvePointChangesOnlyItsParameter) {
    mv3dtestparent curve(mv3dcursor::KIND_CURVE, Curve);
    mv3dcursor held;
    Bind(held);
    HoldOn(curve, held);
    EXPECT_EQ(held.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, mvaxisobject::FLAG_ANIMATABLE);
    // In curve mode the zeros given for x, y and z do not matter: the curve works them out from t
    // = 1 as (1, 2, 0).
    held.SetPosition(nullptr, 0, 0, 0, 1, 0, 0, mv3dcursor::MODE_CURVE);
    ASSERT_EQ(Values(held), std::vector<double>({1, 2, 0, 1, 0}));
    held.SetSelected(1);
    held.MoveStep(nullptr, VK_LEFT);
    EXPECT_EQ(curve.lastFlags, 1 + 2) << "snap asked, one curve parameter";
    const std::vector<double> values = Values(held);
    // One step of 0.1 takes t from 1 to 0.9, and the curve then gives x = 0.9 and y = 1.8. The key
    // does not move x directly by the grid spacing.
    EXPECT_DOUBLE_EQ(values[3], 0.9);
    EXPECT_DOUBLE_EQ(values[0], 0.9);
    EXPECT_DOUBLE_EQ(values[1], 1.8);
    EXPECT_EQ(values[4], 0);
    // The curve refuses t beyond 2: the point stays.
    held.SetPosition(nullptr, 0, 0, 0, 2.5, 0, mv3dcursor::POSITION_ANYWHERE, mv3dcursor::MODE_CURVE);
    // POSITION_ANYWHERE lifts the limits of the box, not those of the parent, whose refusal still
    // wins.
    EXPECT_DOUBLE_EQ(held.Coordinate(3).GetValue(), 0.9);
}

TEST_F(Point3d, WhatIsNotANumberLeavesThePointWhereItWas) {
    point.SetPosition(nullptr, NaN, 0, 0, 0, 0, mv3dcursor::POSITION_ANYWHERE, 0);
    // The good zeros for y and z are dropped along with the bad x: a move is taken whole or not at
    // all.
    EXPECT_EQ(Values(point), std::vector<double>({1, 2, 3, 0, 0}));
    // This parent reports success while handing back an infinite z, so the point has to check the
    // numbers itself and cannot rely on the return value.
    mv3dtestparent broken(mv3dcursor::KIND_Z_SOLVED, [](double*, double*, double* z, double*, double*, int) {
        *z = std::numeric_limits<double>::infinity();
        return 0;
    });
    HoldOn(broken, point);
    point.SetPosition(nullptr, 0, 1, 0, 0, 0, mv3dcursor::POSITION_ANYWHERE, 0);
    EXPECT_EQ(Values(point), std::vector<double>({1, 2, 3, 0, 0}));
}

TEST_F(Point3d, AStepThatIsNotAboveZeroKeepsTheOldOne) {
    for (double step : {0.0, -1.0, NaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(point.SetStep(step)) << step;
    }
    EXPECT_EQ(point.GetStep(), 0.1);
    point.positionTexts.first = mvequationstring(u"0");
    // The second text is the step. It is evaluated before it is judged: 1-1 gives 0 and is
    // refused, 0.5 is taken.
    point.positionTexts.second = mvequationstring(u"1-1");
    point.ApplyAnimationTexts();
    EXPECT_EQ(point.GetStep(), 0.1);
    point.positionTexts.second = mvequationstring(u"0.5");
    point.ApplyAnimationTexts();
    EXPECT_EQ(point.GetStep(), 0.5);
    // A zero spacing of the grid snap gives no step either.
    mv3dtestparent plane(mv3dcursor::KIND_Z_SOLVED);
    // The spacing is zero before the point is attached, so attaching finds no usable step and the
    // 0.5 from before stays.
    page.snap.xSpacing = 0;
    HoldOn(plane, point);
    EXPECT_EQ(point.GetStep(), 0.5);
    page.snap.xSpacing = 0.25;
    // Changing the spacing does not reach the point by itself; the step is taken over only when it
    // is updated.
    point.UpdateStep();
    EXPECT_EQ(point.GetStep(), 0.25);
}

// On a surface or curve of a 3D equation an angle parameter steps by pi/32
// in radians or 4 in degrees, any other parameter by a tenth.
TEST_F(Point3d, OnAnEquationsSurfaceTheStepFollowsItsAngleUse) {
    // Derived only to set the protected curve kind, so no real equation has to be parsed.
    class mvtestexpression : public mv3dexpression {
    public:
        explicit mvtestexpression(int32_t kind) { curveKind_ = kind; }
    };
    // The radian step 0.0981747704375 is 3.141592654 / 32, the same rounded pi as in DegreeFactor.
    // Kinds with no angle, or with the use not yet set, get 0.1 in either unit.
    const struct {
        int32_t kind, angleUse, angleMode;
        double step;
    } cases[] = {
        {mv3dcursor::KIND_CURVE, mv3dequation::ANGLE_DIRECT, mvdirectx3dgrid::RADIANS, 0.0981747704375},
        {mv3dcursor::KIND_SURFACE, mv3dequation::ANGLE_INVERSE, mvdirectx3dgrid::DEGREES, 4.0},
        {mv3dcursor::KIND_ANGLE_AND_Z, mv3dequation::ANGLE_DIRECT, mvdirectx3dgrid::DEGREES, 4.0},
        {mv3dcursor::KIND_CURVE, mv3dequation::ANGLE_NONE, mvdirectx3dgrid::RADIANS, 0.1},
        {mv3dcursor::KIND_SURFACE, mv3dequation::ANGLE_UNSET, mvdirectx3dgrid::DEGREES, 0.1},
    };
    for (const auto& c : cases) {
        mvtestexpression surface(c.kind);
        surface.angleUse = c.angleUse;
        page.grid.angleMode = c.angleMode;
        // Starting from 0.5 in each pass shows that the expected step was really set and is not
        // left over from the case before.
        point.SetStep(0.5);
        point.state = mv3dcursor::STATE_ON_OBJECT;
        point.SetParent(&surface, 0);
        EXPECT_DOUBLE_EQ(point.GetStep(), c.step) << c.kind << " " << c.angleUse;
        // The surface ends with this pass of the loop, so the point lets go of it first.
        point.SetParent(nullptr, 0);
    }
}

TEST_F(Point3d, TheAngleUnitConvertsTheObjectParameters) {
    mv3dtestparent curve(mv3dcursor::KIND_CURVE, Curve);
    HoldOn(curve, point);
    point.snap = 0;
    page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    point.SetPosition(nullptr, 0, 0, 0, 1, 0, mv3dcursor::POSITION_ANYWHERE, mv3dcursor::MODE_CURVE);
    // The curve uses only one parameter, so the second is set by hand to show that both are
    // converted.
    point.Coordinate(4).SetValue(0.5);
    point.Recalculate();
    EXPECT_EQ(point.Coordinate(3).GetValue(), 1) << "radians seen, radians now: nothing changes";
    page.grid.angleMode = mvdirectx3dgrid::DEGREES;
    point.Recalculate();
    EXPECT_EQ(point.angleModeSeen, 0);
    // The point remembers the unit it last saw and converts only when the grid's differs: 1 radian
    // becomes about 57.3 degrees, and 0.5 about 28.6.
    EXPECT_EQ(point.Coordinate(3).GetValue(), 1 / DegreeFactor);
    EXPECT_EQ(point.Coordinate(4).GetValue(), 0.5 / DegreeFactor);
    page.grid.angleMode = mvdirectx3dgrid::RADIANS;
    point.Recalculate();
    EXPECT_DOUBLE_EQ(point.Coordinate(4).GetValue(), 0.5);
}

TEST_F(Point3d, RecalculatingPullsAHeldPointBackAndKeepsTypedTexts) {
    mv3dtestparent plane(mv3dcursor::KIND_Z_SOLVED,
                         [](double* x, double* y, double* z, double*, double*, int) {
                             *z = *x + *y;
                             return 0;
                         });
    HoldOn(plane, point);
    // x evaluates to 2 and y is still 2, so the plane puts z at 2 + 2 = 4.
    point.Coordinate(0).SetText(mvstring(u"1+1"));
    point.Recalculate();
    EXPECT_EQ(Values(point), std::vector<double>({2, 2, 4, 0, 0}));
    EXPECT_EQ(point.Coordinate(0).GetText(), u"1+1") << "x is the user's";
    EXPECT_EQ(point.Coordinate(2).GetText(), u"4") << "z is the plane's";
    // Neither the snap flag nor evaluation on setting may be left switched off by the
    // recalculation.
    EXPECT_EQ(point.snap, 1);
    EXPECT_TRUE(point.Coordinate(0).evaluateOnSet);
}

TEST_F(Point3d, AChangedConstantMovesAPointTypedWithIt) {
    // The evaluator needs the constant list before the text is set, or it could not resolve a in
    // a+1.
    point.Coordinate(0).evaluator.SetConstantList(&point.GetConstantList());
    point.GetConstantList().UpdateFromText(mvstring(u"a"), mvstring(), true);
    point.Coordinate(0).SetText(mvstring(u"a+1"));
    // The new constant starts at 1, so a+1 is 2.
    ASSERT_EQ(point.Coordinate(0).GetValue(), 2);
    auto* a = point.GetConstantList().Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    // Written straight into the constant, which tells nobody: the point still shows 2 until it
    // hears the name a, and then becomes 3 + 1 = 4.
    a->value = 3;
    point.OnConstantChanged(nullptr, mvstring(u"b"));
    EXPECT_EQ(point.Coordinate(0).GetValue(), 2) << "not its constant";
    point.OnConstantChanged(nullptr, mvstring(u"a"));
    EXPECT_EQ(point.Coordinate(0).GetValue(), 4);
    EXPECT_EQ(point.Coordinate(0).GetText(), u"a+1");
}

TEST_F(Point3d, DependantsLeaveTheListsButShapesStay) {
    mvdoublelist points, objects, equations;
    auto* line = new mv3dtestparent(7);
    auto* shape = new mv3dtestparent(6);
    shape->SetTypeId(mv3dgroupobject::TYPE_SHAPE);
    objects.GetInstance()->Append(line);
    objects.GetInstance()->Append(shape);
    point.AddChild(line);
    point.AddChild(shape);
    // Both children depend on the point, but with only two lists given the call removes nothing.
    point.RemoveDependentsFromLists(&points, &objects, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(objects.GetInstance()->GetCount(), 2) << "a third list must be given";
    point.RemoveDependentsFromLists(&points, &objects, &equations, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(objects.GetInstance()->GetCount(), 1);
    // The line goes and the shape stays, although both are children of the point: the type id
    // decides.
    EXPECT_EQ(objects.GetInstance()->GetAt(0), shape);
}

TEST_F(Point3d, RecordRoundTripsByteForByte) {
    mv3dtestparent plane(mv3dcursor::KIND_Z_SOLVED);
    point.Coordinate(0).SetText(mvstring(u"1.5"));
    point.Coordinate(4).SetValue(-2);
    // 0x40 is a bit without a name here; it must come back unchanged, so reading may not mask the
    // state down to the known flags.
    point.state = mv3dcursor::STATE_FREE | mv3dcursor::STATE_COORDINATE_BOX | 0x40;
    point.snap = 0;
    point.angleModeSeen = 0;
    const std::string bytes = WriteRecord(point);
    mv3dcursor read{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, read), PS_OK);
    EXPECT_EQ(Values(read), std::vector<double>({1.5, 2, 3, 0, -2}));
    EXPECT_EQ(read.state, point.state);
    EXPECT_EQ(read.snap, 0);
    EXPECT_EQ(read.angleModeSeen, 0);
    EXPECT_EQ(read.GetStep(), 0.1);
    EXPECT_EQ(WriteRecord(read), bytes);
}

TEST_F(Point3d, AVersionOneRecordLeavesTheSecondParameterZero) {
    point.Coordinate(3).SetValue(0.75);
    point.Coordinate(4).SetValue(5);
    point.state = mv3dcursor::STATE_ON_OBJECT;
    std::stringbuf body;
    {
        // The inner block ends the output stream before body.str() is read, so the bytes are
        // complete by then.
        mvmemoryoutstream os(&body, false);
        WriteBaseObject<mv3daxisobject>(&point, os);
        // Four coordinates are written, not five. The second parameter, 5 in the point, is
        // therefore not in the record and must read as 0.
        for (int index = 0; index < 4; ++index) {
            WriteEmbeddedObject(os, point.Coordinate(index));
        }
        // The first word is the state, 2 for on an object, and the last is the angle unit last
        // seen.
        for (uint32_t word : {2u, 0u, 1u}) {
            os.writeWord32(word);
        }
    }
    mvmemoryinstream is(new std::stringbuf(body.str()), true);
    mv3dcursor older{streamableInit};
    ASSERT_EQ(mv3dcursor::Streamer(&older).Read(is, 1), PS_OK);
    EXPECT_EQ(Values(older), std::vector<double>({1, 2, 3, 0.75, 0}));
    EXPECT_EQ(older.state, mv3dcursor::STATE_ON_OBJECT);
    EXPECT_EQ(older.angleModeSeen, 1);
    // An unknown version must be refused with an error and not read as if it were the newest.
    EXPECT_EQ(mv3dcursor::Streamer(&older).Read(is, 6), PS_UNKNOWN_VERSION);
}

class Point3dOnDevice : public mvd3dtest {
protected:
    void SetUp() override {
        mvd3dtest::SetUp();
        SetPageCamera();
        // Full white ambient light lets the marker show its own colour, so the expected pixel
        // values do not depend on any lamp.
        device->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_XRGB(255, 255, 255));
        point.Set3dGrid(&page.grid);
        point.SetGridSnap(&page.snap);
    }
    void TearDown() override {
        // The point's device objects must go before the base class takes the device down.
        point.InvalidateDeviceObjects(device, 0);
        mvd3dtest::TearDown();
    }

    D3DCOLOR DrawnAtOrigin() {
        // Restored again on every call, so that a parent or state changed since the last drawing
        // is taken into account.
        EXPECT_EQ(point.RestoreDeviceObjects(device, 0), 0);
        ClearTo(D3DCOLOR_XRGB(0, 0, 0));
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        point.Render(device, 0);
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return BackBufferPixel(PixelOf(0, 0, 0));
    }

    mv3dtestpage page;
    mv3dcursor point{0, 0, 0};
};

TEST_F(Point3dOnDevice, TheMarkerShowsOpaqueOrHalfTransparentOnAConstruction) {
    EXPECT_TRUE(ColoursNear(DrawnAtOrigin(), D3DCOLOR_XRGB(255, 255, 255), 4));
    mv3dtestparent result(mv3dcursor::KIND_CONSTRUCTION);
    point.state = mv3dcursor::STATE_ON_OBJECT;
    point.SetParent(&result, 0);
    // Half of 255 over the black background gives 127. Only the parent's kind changed since the
    // opaque drawing.
    EXPECT_TRUE(ColoursNear(DrawnAtOrigin(), D3DCOLOR_XRGB(127, 127, 127), 4));
    // Set directly on the coordinate, this skips the range check of SetPosition and puts the point
    // beyond the edge at 4, where the marker must not be drawn.
    point.Coordinate(0).SetValue(5);
    EXPECT_TRUE(ColoursNear(DrawnAtOrigin(), D3DCOLOR_XRGB(0, 0, 0), 0)) << "outside the ranges";
}

TEST_F(Point3dOnDevice, PicksItsMarkerFromOutsideOnly) {
    ASSERT_EQ(point.RestoreDeviceObjects(device, 0), 0);
    point.SetPosition(nullptr, 2, 0, 0, 0, 0, 0, 0); // scene x 0.5
    const D3DXVECTOR3 down(0, 0, -1), up(0, 0, 1);
    // The second ray passes 0.1 beside the marker, whose half size in scene units is 0.025, and so
    // misses it.
    const D3DXVECTOR3 above(0.5f, 0, 2), beside(0.6f, 0, 2);
    // The ray starts 2 above the centre and meets the near face 0.025 earlier, at 1.975.
    EXPECT_NEAR(point.PickDistance(&above, &down), 2 - 0.025, 1e-6);
    EXPECT_EQ(point.PickDistance(&beside, &down), -1.0);
    // Slightly off centre in y, but still within the half size, so the ray from the other side
    // finds the same distance.
    const D3DXVECTOR3 below(0.5f, 0.01f, -2);
    EXPECT_NEAR(point.PickDistance(&below, &up), 2 - 0.025, 1e-6);
}
