// The 3D vectors made from other objects: the join vector of two points,
// vectors calculated from two or more vectors, and the vector derived from
// one (negative, multiple with its factor, copy, unit); their records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"
#include "objects3d/lines/mv3ddependentvectorobject.h"
#include "platform/win/locale.h"
#include "platform/win/mvuserinput.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "scene3d/mv3dtypeidregistration.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The test page with typed vectors from the origin.
struct mv3dvectorspage : mv3dtestconstructions {
    using mv3dtestconstructions::Vector;
    // The using line keeps the inherited overload visible, which this one would otherwise hide.
    // Each call makes a new point at the origin as the tail.
    mv3dvectorobject* Vector(double dx, double dy, double dz) { return Vector(Point(0, 0, 0), dx, dy, dz); }
};

// The components come back as floats, so the tests can compare them exactly with float lists as
// long as the expected numbers are worked out in single precision too.
std::vector<float> Components(mv3dvectorobject& vector) {
    D3DXVECTOR3 v;
    vector.GetVector3(&v);
    return {v.x, v.y, v.z};
}

std::vector<float> Tail(mv3dvectorobject& vector) {
    D3DXVECTOR3 v;
    vector.GetTail(&v);
    return {v.x, v.y, v.z};
}

class DependentVectors3d : public ::testing::Test {
protected:
    // Declared before the page, so the locale is in place while the page is built and until it is
    // gone.
    const mvscopedlocale english_{0x0409};
    mv3dvectorspage page;
};

} // namespace

TEST_F(DependentVectors3d, AJoinVectorRunsFromTheFirstPointToTheLastPicked) {
    mv3dcursor* a = page.Point(1, 2, 3);
    mv3dcursor* b = page.Point(4, 6, 3);
    // The order of the parents gives the direction: head minus tail is (4 - 1, 6 - 2, 3 - 3) = (3,
    // 4, 0), and swapping the points turns every sign.
    auto* join = page.Link(new mv3ddependentjoinvectorobject(), {a, b});
    auto* back = page.Link(new mv3ddependentjoinvectorobject(), {b, a});
    EXPECT_EQ(join->GetName(), u"Join Vector");
    EXPECT_EQ(Tail(*join), std::vector<float>({1, 2, 3}));
    EXPECT_EQ(Components(*join), std::vector<float>({3, 4, 0}));
    EXPECT_EQ(Components(*back), std::vector<float>({-3, -4, 0}));
    // Setting the co-ordinate changes the point alone; the test then recalculates the vector
    // itself. The z component becomes 5 - 3 = 2.
    b->Coordinate(2).SetValue(5);
    join->Recalculate();
    EXPECT_EQ(Tail(*join), std::vector<float>({1, 2, 3})) << "moving the end moves only the components";
    EXPECT_EQ(Components(*join), std::vector<float>({3, 4, 2}));
    // Components are single-precision differences.
    mv3dcursor* c = page.Point(0.1, 0, 0);
    mv3dcursor* d = page.Point(0.3, 0, 0);
    auto* small = page.Link(new mv3ddependentjoinvectorobject(), {c, d});
    // The expected value is worked out in floats, because 0.3f - 0.1f is not the same number as
    // 0.3 - 0.1 in doubles.
    EXPECT_EQ(small->Component(0).GetValue(), static_cast<double>(0.3f - 0.1f));
    // The list may delete b here, so b is not used after this line. The vector must have dropped
    // its pointer, and with one point missing ComputeLine answers 0.
    page.list.GetInstance()->RemoveObject(b, mvdoublelistinstance::DeleteUnreferenced);
    EXPECT_EQ(join->GetParent(1), nullptr) << "the point that went let go of the vector";
    EXPECT_EQ(join->ComputeLine(), 0);
}

TEST_F(DependentVectors3d, CalculatedVectorsKeepThePickingOrder) {
    mv3dcursor* tail = page.Point(1, 1, 1);
    mv3dvectorobject* u = page.Vector(1, 2, 3);
    mv3dvectorobject* v = page.Vector(4, 5, 6);
    mv3dvectorobject* w = page.Vector(-1, 0, 1);
    mv3dvectorobject* x = page.Vector(1, 0, 0);
    mv3dvectorobject* y = page.Vector(0, 1, 0);
    // Operation 0 adds, 1 subtracts and 2 takes the cross product. The sum in x is 1 + 4 - 1 = 4.
    // The second cross case has a third operand, u, which does not count: y x x is already (0, 0,
    // -1). Parallel operands such as u and 2u give the zero vector.
    struct {
        int32_t operation;
        std::vector<mv3daxisobject*> operands;
        std::vector<float> components;
        const char16_t* name;
    } cases[] = {
        {0, {u, v, w}, {4, 7, 10}, u"Add Vector"},
        {1, {u, v}, {-3, -3, -3}, u"Subtract Vector"},
        {1, {v, u}, {3, 3, 3}, u"Subtract Vector"},
        {2, {x, y}, {0, 0, 1}, u"Cross Product"},
        {2, {y, x, u}, {0, 0, -1}, u"Cross Product"},
        {2, {u, page.Vector(2, 4, 6)}, {0, 0, 0}, u"Cross Product"},
    };
    for (const auto& c : cases) {
        // The tail is parent 0, so the operands begin at parent 1, in the order they were picked.
        // That order sets the sign of a difference or a cross product.
        std::vector<mv3daxisobject*> parents = {tail};
        parents.insert(parents.end(), c.operands.begin(), c.operands.end());
        auto* made = page.Link(new mv3ddependentcalculatevectorobject(), parents, c.operation);
        EXPECT_EQ(Components(*made), c.components) << c.operation;
        EXPECT_EQ(Tail(*made), std::vector<float>({1, 1, 1}));
        EXPECT_EQ(made->GetName(), c.name);
        EXPECT_EQ(made->GetParentCount(), static_cast<int>(c.operands.size()) + 1);
        EXPECT_EQ(made->GetParent(1), c.operands[0]);
    }
    // A calculation needs two operands or more; with one, ComputeLine answers 0.
    auto* one = page.Link(new mv3ddependentcalculatevectorobject(), {tail, u}, 0);
    EXPECT_EQ(one->ComputeLine(), 0) << "one operand computes nothing";
}

TEST_F(DependentVectors3d, ARingOfOperandsFromADamagedPageStops) {
    // Both vectors start with just their tail. Then a becomes its own operand and also takes b,
    // which in turn copies a, so following the parents would never come to an end.
    mv3dcursor* tail = page.Point(0, 0, 0);
    auto* a = page.Link(new mv3ddependentcalculatevectorobject(), {tail}, 0);
    auto* b = page.Link(new mv3ddependentvectorobject(), {tail}, 3);
    a->SetParent(a, 1);
    a->SetParent(b, 2);
    b->SetParent(a, 1);
    // What counts here is that these calls return at all. ComputeLine still reports 1 for a vector
    // inside the ring.
    a->Recalculate();
    b->Recalculate();
    EXPECT_EQ(a->ComputeLine(), 1);
    // The ring was made with SetParent alone, and it is opened by hand so that the page is torn
    // down without it.
    a->RemoveParent(a, 1);
    a->RemoveParent(b, 2);
    b->RemoveParent(a, 1);
}

TEST_F(DependentVectors3d, AVectorDerivedFromOne) {
    mv3dcursor* tail = page.Point(0, 0, 1);
    mv3dvectorobject* source = page.Vector(1, 2, 2);
    // The source has length 3, so its unit vector is made of thirds. A new multiple starts with
    // the factor 2, which turns (1, 2, 2) into (2, 4, 4).
    struct {
        int32_t operation;
        std::vector<float> components;
        const char16_t* name;
    } cases[] = {
        {1, {-1, -2, -2}, u"Negative Vector"},
        {2, {2, 4, 4}, u"Multiply Vector"},
        {3, {1, 2, 2}, u"Copy Vector"},
        {4, {1.0f / 3, 2.0f / 3, 2.0f / 3}, u"Unit Vector"},
    };
    mvstring caption;
    for (const auto& c : cases) {
        auto* made = page.Link(new mv3ddependentvectorobject(), {tail, source}, c.operation);
        EXPECT_EQ(Components(*made), c.components) << c.operation;
        EXPECT_EQ(made->GetName(), c.name);
        // Operation 2 is the one with a factor to ask for. The others answer 2, as a cancelled
        // dialog does.
        if (c.operation != 2) {
            EXPECT_EQ(made->Edit(nullptr, caption), 2) << "no dialog";
        }
    }
    // A zero vector has no direction, and its unit vector is again zero instead of the result of a
    // division by zero.
    auto* unitOfZero = page.Link(new mv3ddependentvectorobject(), {tail, page.Vector(0, 0, 0)}, 4);
    EXPECT_EQ(Components(*unitOfZero), std::vector<float>({0, 0, 0}));
}

TEST_F(DependentVectors3d, AFactorFollowsItsConstantAndStepsByItsStep) {
    mv3dcursor* tail = page.Point(0, 0, 0);
    mv3dvectorobject* source = page.Vector(1, 2, 2);
    auto* multiple = page.Link(new mv3ddependentvectorobject(), {tail, source}, 2);
    // Using an unknown name in the formula adds it to the vector's own constants, where the test
    // finds it.
    multiple->Factor().SetText(mvstring(u"k"));
    mvconstant* k = multiple->GetFactorConstants().Find(mvstring(u"k"));
    ASSERT_NE(k, nullptr);
    k->value = 3;
    // The new value reaches the components through this notice: 3 times (1, 2, 2) is (3, 6, 6).
    multiple->OnConstantChanged(nullptr, mvstring(u"k"));
    EXPECT_EQ(Components(*multiple), std::vector<float>({3, 6, 6}));
    mvconstantlist used;
    multiple->GetConstants(used);
    EXPECT_NE(used.Find(mvstring(u"k")), nullptr);

    // The animation sets the factor to 2 and then adds its step of 0.1 twice. The sums are made in
    // doubles, so 2.1 and 2.2 are compared with a tolerance.
    multiple->Animate(nullptr, mvaxisobject::ANIMATE_SET_VALUE, 2);
    std::vector<double> values;
    for (int step = 0; step < 2; ++step) {
        multiple->Animate(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0);
        values.push_back(multiple->GetValue(0));
    }
    EXPECT_NEAR(values[0], 2.1, 1e-12);
    EXPECT_NEAR(values[1], 2.2, 1e-12);
    EXPECT_EQ(multiple->Factor().parameter.GetText(), u"2.2") << "the formula gives way to the number";
    // The third component is 2.2 times 2. The tolerance is wider than for the factor because the
    // components have only single precision.
    EXPECT_NEAR(multiple->Component(2).GetValue(), 4.4, 1e-6);
    EXPECT_EQ(multiple->GetAltValue(0), 0.1);
}

TEST_F(DependentVectors3d, RecordsRoundTripAndKeepTheOperandOrder) {
    mv3dcursor* tail = page.Point(1, 1, 1);
    mv3dvectorobject* u = page.Vector(1, 0, 0);
    mv3dvectorobject* v = page.Vector(0, 1, 0);
    // The operands are given as v, u on purpose: v x u is (0, 0, -1), while the other order would
    // give +1. A record that lost the order would show in the sign.
    auto* cross = page.Link(new mv3ddependentcalculatevectorobject(), {tail, v, u}, 2);
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(os.writeObject(page.list), PS_OK);
    }
    mv3daxisobjectlist read{streamableInit};
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    ASSERT_EQ(is.readObject(read), PS_OK);
    // The copy is looked up at the index its original has in the page's list, so this also relies
    // on the list keeping its order.
    auto* copy = dynamic_cast<mv3ddependentcalculatevectorobject*>(
        read.GetInstance()->GetAt(page.list.GetInstance()->IndexOf(cross, 0)));
    ASSERT_NE(copy, nullptr);
    // The objects that were read get the page's grid before anything is recalculated.
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        dynamic_cast<mv3daxisobject*>(read.GetInstance()->GetAt(index))->Set3dGrid(&page.page.grid);
    }
    copy->Recalculate();
    EXPECT_EQ(Components(*copy), std::vector<float>({0, 0, -1})) << "v x u, as picked";

    mv3ddependentjoinvectorobject join;
    mv3ddependentcalculatevectorobject sum;
    sum.SetConstructionVariant(0);
    // These two vectors have no parents, so their records hold just their own data. The value -4.5
    // makes sure that something other than a default has to survive.
    for (mv3dvectorobject* vector : std::initializer_list<mv3dvectorobject*>{&join, &sum}) {
        vector->Component(1).SetValue(-4.5);
        const std::string bytes = WriteRecord(*vector);
        // The object is made from its type number, so the test also covers the table that turns
        // numbers into classes.
        std::unique_ptr<mv3daxisobject> again(Create3dObjectOfType(vector->GetTypeId()));
        ASSERT_EQ(ReadRecord(bytes, *again), PS_OK);
        EXPECT_EQ(WriteRecord(*again), bytes) << vector->GetTypeId();
    }
}

class DependentVectors3dEdit : public mvdialogtest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dvectorspage page;
};

TEST_F(DependentVectors3dEdit, TheFactorDialogAndTheToolWindowTravelWithTheRecord) {
    mv3dcursor* tail = page.Point(0, 0, 0);
    mv3dvectorobject* source = page.Vector(1, 2, 2);
    auto* multiple = page.Link(new mv3ddependentvectorobject(), {tail, source}, 2);
    // The multiple cannot be animated at first. The flag appears after the dialog has been
    // confirmed with a typed number.
    EXPECT_EQ(multiple->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // Here real keys are typed, so the edit must have the focus first, and the old text is
            // removed so that the 3 does not join it.
            HWND edit = GetDlgItem(dialog, mventersingleparameterdialog::EditId);
            SetFocus(edit);
            SetWindowTextW(edit, u"");
            mvuserinput::TypeText(u"3");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(multiple->Edit(nullptr, caption), 1);
    EXPECT_NE(multiple->GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    multiple->Recalculate();
    EXPECT_EQ(Components(*multiple), std::vector<float>({3, 6, 6}));

    // Alone (its parents would come back as copies that it lets go).
    mv3ddependentvectorobject alone;
    alone.SetConstructionVariant(2);
    alone.Factor().SetText(mvstring(u"3"));
    // This opens the animation window and leaves it in the factor's window member, from where it
    // goes into the record.
    ASSERT_EQ(alone.EditAnimation3d(nullptr, nullptr, caption), 1);
    auto* window = dynamic_cast<mv3dparameteranimationdialog*>(alone.Factor().window.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parameterName, u"Factor");
    mv3ddependentvectorobject read{streamableInit};
    ASSERT_EQ(ReadRecord(WriteRecord(alone), read), PS_OK);
    EXPECT_EQ(read.GetValue(0), 3);
    EXPECT_EQ(read.GetConstructionVariant(), 2);
    // Reading the record must create a window again, not just restore the factor of 3 and the
    // variant.
    EXPECT_NE(dynamic_cast<mv3dparameteranimationdialog*>(read.Factor().window.Get()), nullptr)
        << "the window comes back with the vector";
    // The window's place is stored only while it is on screen: from the
    // first reading on the bytes stay.
    const std::string bytes = WriteRecord(read);
    mv3ddependentvectorobject again{streamableInit};
    ASSERT_EQ(ReadRecord(bytes, again), PS_OK);
    // The strings are compared inside EXPECT_TRUE so that a failure does not print the raw bytes.
    EXPECT_TRUE(WriteRecord(again) == bytes);

    // Version 1: the vector part, the factor and the step.
    std::stringbuf body;
    {
        // The old record is written by hand, and its parts must come in the order the reader takes
        // them. It has no window part.
        mvmemoryoutstream os(&body, false);
        WriteBaseObject<mv3dvectorobject>(multiple, os);
        WriteEmbeddedObject(os, multiple->Factor().parameter);
        os.writeDouble(0.5);
    }
    mvmemoryinstream is(new std::stringbuf(body.str()), true);
    mv3ddependentvectorobject older{streamableInit};
    // Reading with version 1 must stop after the step and leave the window empty. The step of 0.5
    // differs from the usual 0.1, so it can only come from the record.
    ASSERT_EQ(mv3ddependentvectorobject::Streamer(&older).Read(is, 1), PS_OK);
    EXPECT_EQ(older.GetValue(0), 3);
    EXPECT_EQ(older.GetAltValue(0), 0.5);
    EXPECT_EQ(older.Factor().window.Get(), nullptr);
}
