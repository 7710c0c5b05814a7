// Tables of values, value pairs, formatted values and details texts of drawn
// objects, for each curve kind, shaped by the page grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {

using Function = std::function<int(double* out, double v)>;

// A drawn object of a chosen kind whose evaluations are given by the test.
class valueobject : public mvaxisobject {
public:
    // The curve kind is a base class member and can only be set in the body. It decides which of
    // the functions below the tables use.
    explicit valueobject(int32_t kind, int type = TYPE_AXIS_OBJECT) : type_(type) { curveKind_ = kind; }

    mvstring GetName() const override { return mvstring(u"Curve"); }
    mvstring GetDescription() const override { return description; }
    int GetTypeId() const override { return type_; }
    // A result of 0 means that a value was stored. With no function set, 0 is returned and the
    // output stays untouched, so a test has to set every function its curve kind uses.
    int EvaluateY(double* out, double v) override { return y ? y(out, v) : 0; }
    int EvaluateXAt(double* out, double v) override { return x ? x(out, v) : 0; }
    int EvaluateYAt(double* out, double v) override { return yAt ? yAt(out, v) : 0; }
    int EvaluateRadiusAt(double* out, double v) override { return r ? r(out, v) : 0; }
    // The two series start at 100 and 200, so a formatted number tells which getter was asked and
    // with which index.
    double GetValue(int index) override { return 100.0 + index; }
    double GetAltValue(int index) override { return 200.0 + index; }
    // Falls back to the base class when no text is set. Thus the object under test runs the real
    // code while its dependants answer with fixed text.
    mvstring GetDetailsText(int flags) override {
        return details.IsEmpty() ? mvaxisobject::GetDetailsText(flags) : details;
    }
    void GetConstants(mvconstantlist& list) override { list.AppendAll(constants); }

    Function y;
    Function x;
    Function yAt;
    Function r;
    mvstring description;
    mvstring details;
    mvconstantlist constants;

private:
    int type_;
};

Function Linear(double m, double c) {
    // Captures by value, because the function is kept in the object long after this call has
    // returned.
    return [m, c](double* out, double v) {
        *out = m * v + c;
        return 0;
    };
}

// 1/v: undefined at 0.
int Reciprocal(double* out, double v) {
    // An exact comparison is enough, as the runs that use this go from -1 in steps of 1 and meet 0
    // exactly.
    if (v == 0) {
        return -1;
    }
    *out = 1 / v;
    return 0;
}

class AxisObjectValues : public ::testing::Test {
protected:
    AxisObjectValues() {
        grid.xMin = -6;
        grid.xMax = 6;
        grid.yMin = -6;
        grid.yMax = 6;
    }
    // The reference stays good when more objects are added: the vector may move its pointers, but
    // not the objects they own.
    valueobject& Object(int32_t kind, int type = TYPE_AXIS_OBJECT) {
        objects.push_back(std::make_unique<valueobject>(kind, type));
        objects.back()->SetAxis(&grid);
        return *objects.back();
    }

    // Fixes the decimal point and number format, so the expected texts do not depend on the
    // settings of the machine.
    const mvscopedlocale english{0x0409};
    mvgrid grid;
    // Declared after the grid and so destroyed before it, since the objects keep a pointer to the
    // grid.
    std::vector<std::unique_ptr<valueobject>> objects;
};

} // namespace

TEST_F(AxisObjectValues, TableOfYEquals2X) {
    valueobject& line = Object(mvaxisobject::CURVE_Y_OF_X);
    line.y = Linear(2, 0);
    // The end value is included, so 0 to 2 in steps of 1 gives three rows. Line breaks stand
    // between rows, with none after the last.
    EXPECT_EQ(line.GetTableOfValues(0, 2, 1),
              u"Table of Values of Curve:\r\nx\tf(x)\r\n0\t0\r\n1\t2\r\n2\t4");
}

TEST_F(AxisObjectValues, TableHeadsFollowTheCurveKind) {
    valueobject& sideways = Object(mvaxisobject::CURVE_X_OF_Y);
    // This kind also evaluates through the y function, but its result is the x coordinate and goes
    // in the first column: argument 1 gives the row 3, 1.
    sideways.y = Linear(3, 0);
    EXPECT_EQ(sideways.GetTableOfValues(1, 1, 1), u"Table of Values of Curve:\r\nf(y)\ty\r\n3\t1");

    valueobject& parametric = Object(mvaxisobject::CURVE_PARAMETRIC);
    // At t = 2, x is 2 + 1 = 3 and y is -2.
    parametric.x = Linear(1, 1);
    parametric.yAt = Linear(-1, 0);
    EXPECT_EQ(parametric.GetTableOfValues(2, 2, 1), u"Table of Values of Curve:\r\nt\tx\ty\r\n2\t3\t-2");

    valueobject& polar = Object(mvaxisobject::CURVE_POLAR);
    polar.r = Linear(0, 5);
    // The head of the angle column follows the description: theta where the text uses it,
    // otherwise t, as the second description shows.
    polar.description = mvstring(u"r=5+0\u03B8");
    EXPECT_EQ(polar.GetTableOfValues(0, 0, 1), u"Table of Values of Curve:\r\nr\t\u03B8\r\n5\t0");
    polar.description = mvstring(u"r=5+0t");
    EXPECT_EQ(polar.GetTableOfValues(0, 0, 1), u"Table of Values of Curve:\r\nr\tt\r\n5\t0");

    // These kinds have no argument to run through, so not even column heads follow the title.
    EXPECT_EQ(Object(mvaxisobject::CURVE_IMPLICIT).GetTableOfValues(0, 1, 1), u"Table of Values of Curve:");
    EXPECT_EQ(Object(mvaxisobject::CURVE_CONSTRUCTED_POINT).GetTableOfValues(0, 1, 1),
              u"Table of Values of Curve:");
}

TEST_F(AxisObjectValues, UndefinedRowsAreLeftOut) {
    valueobject& hyperbola = Object(mvaxisobject::CURVE_Y_OF_X);
    hyperbola.y = Reciprocal;
    EXPECT_EQ(hyperbola.GetTableOfValues(-1, 1, 1),
              u"Table of Values of Curve:\r\nx\tf(x)\r\n-1\t-1\r\n1\t1");
}

TEST_F(AxisObjectValues, RunsThatCannotEndGiveTheHeadsOnly) {
    valueobject& line = Object(mvaxisobject::CURVE_Y_OF_X);
    line.y = Linear(1, 0);
    const mvstring headsOnly(u"Table of Values of Curve:\r\nx\tf(x)");
    // Starting beyond the end gives no rows, and neither does a step of zero, below zero or not a
    // number. The last needs care, since every ordering comparison with it is false and a test for
    // step <= 0 alone would let it pass.
    EXPECT_EQ(line.GetTableOfValues(2, 1, 1), headsOnly);
    EXPECT_EQ(line.GetTableOfValues(0, 1, 0), headsOnly);
    EXPECT_EQ(line.GetTableOfValues(0, 1, -1), headsOnly);
    EXPECT_EQ(line.GetTableOfValues(0, 1, NAN), headsOnly);
    // A step too small to move the argument on stops after one row.
    EXPECT_EQ(line.GetTableOfValues(1e20, 2e20, 1), u"Table of Values of Curve:\r\nx\tf(x)\r\n1E+20\t1E+20");
}

TEST_F(AxisObjectValues, ANegligibleArgumentContinuesFromZero) {
    valueobject& line = Object(mvaxisobject::CURVE_Y_OF_X);
    // Going on from an exact zero matters for the end of the run as well: 0.1 + 0.1 is exactly the
    // double 0.2, so the last row meets the end value.
    line.y = Linear(1, 0);
    // -0.3 + 0.1 + 0.1 + 0.1 is 5.6e-17, shown and continued as 0.
    EXPECT_EQ(line.GetTableOfValues(-0.3, 0.2, 0.1),
              u"Table of Values of Curve:\r\nx\tf(x)\r\n-0.3\t-0.3\r\n-0.2\t-0.2\r\n-0.1\t-0.1\r\n0\t0\r\n"
              u"0.1\t0.1\r\n0.2\t0.2");
}

TEST_F(AxisObjectValues, NumbersUseTheGridsPrecision) {
    valueobject& line = Object(mvaxisobject::CURVE_Y_OF_X);
    line.y = Linear(1.0 / 3.0, 0);
    // Set after the object was made: the precision is looked up in the grid when the table is
    // built.
    grid.precision = 3;
    EXPECT_EQ(line.GetTableOfValues(1, 1, 1), u"Table of Values of Curve:\r\nx\tf(x)\r\n1\t0.333");
}

TEST_F(AxisObjectValues, WithoutAGridThereIsNothing) {
    // Made directly and not through the fixture, which would attach the grid.
    valueobject detached(mvaxisobject::CURVE_Y_OF_X);
    detached.y = Linear(1, 0);
    EXPECT_EQ(detached.GetTableOfValues(0, 1, 1), u"");
    EXPECT_EQ(detached.FormatValue(1, 0, 0), u"");
    mvdoublelist pairs;
    detached.FillValuePairs(pairs, 0, 1, 1);
    EXPECT_EQ(pairs.GetInstance()->GetCount(), 0);
}

namespace {

// The cast is unchecked and relies on the list holding nothing but value pairs. Each must also be
// marked valid, since undefined points are to be left out and not stored as invalid.
std::vector<std::pair<double, double>> Pairs(const mvdoublelist& list) {
    std::vector<std::pair<double, double>> pairs;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* pair = static_cast<const mvvalidatedpairedvalues*>(node->object);
        EXPECT_TRUE(pair->IsValid());
        pairs.emplace_back(pair->first, pair->second);
    }
    return pairs;
}

} // namespace

TEST_F(AxisObjectValues, ValuePairsByCurveKind) {
    using PairList = std::vector<std::pair<double, double>>;
    valueobject& hyperbola = Object(mvaxisobject::CURVE_Y_OF_X);
    hyperbola.y = Reciprocal;
    mvdoublelist pairs;
    hyperbola.FillValuePairs(pairs, -1, 2, 1);
    // Four arguments give three pairs, because 0 has no value. The others go on in order, with
    // nothing to mark the gap.
    EXPECT_EQ(Pairs(pairs), (PairList{{-1, -1}, {1, 1}, {2, 0.5}}));

    valueobject& sideways = Object(mvaxisobject::CURVE_X_OF_Y);
    sideways.y = Linear(2, 0);
    mvdoublelist sidewaysPairs;
    sideways.FillValuePairs(sidewaysPairs, 1, 2, 1);
    // Pairs are x first and y second, so the argument lands in second place here: y = 1 gives (2,
    // 1).
    EXPECT_EQ(Pairs(sidewaysPairs), (PairList{{2, 1}, {4, 2}}));

    valueobject& polar = Object(mvaxisobject::CURVE_POLAR);
    // Pairs of a polar curve are page coordinates and come from the x and y functions, whereas its
    // table uses the radius, which is not set here.
    polar.x = Linear(1, 0);
    polar.yAt = Linear(0, 3);
    mvdoublelist polarPairs;
    polar.FillValuePairs(polarPairs, 0, 1, 0.5);
    EXPECT_EQ(Pairs(polarPairs), (PairList{{0, 3}, {0.5, 3}, {1, 3}}));

    mvdoublelist none;
    Object(mvaxisobject::CURVE_IMPLICIT).FillValuePairs(none, 0, 1, 1);
    // Uses the same list as the line before, so one count covers both the kind without values and
    // the step of zero.
    hyperbola.FillValuePairs(none, 0, 1, 0);
    EXPECT_EQ(none.GetInstance()->GetCount(), 0);
}

TEST_F(AxisObjectValues, FormattingByKindAndFlags) {
    grid.angleUnit = mvgrid::DEGREES;
    valueobject& curve = Object(mvaxisobject::CURVE_Y_OF_X);
    EXPECT_EQ(curve.FormatValue(1.23456, 0, 0), u"1.235");
    EXPECT_EQ(curve.FormatValue(1e-12, 0, 0), u"0");
    // Flags 0x1 and 0x2 replace the value passed in by one of the object's own: index 2 gives 100
    // + 2 and index 3 gives 200 + 3.
    EXPECT_EQ(curve.FormatValue(0, 0x1, 2), u"102");
    EXPECT_EQ(curve.FormatValue(0, 0x2, 3), u"203");
    // An angle: converted from radians only with flag 0x8.
    EXPECT_EQ(curve.FormatValue(3.141592654 / 2, 0x4 | 0x8, 0), u"90");
    // Without 0x8 the value is taken to be in the grid's unit already and is not converted.
    EXPECT_EQ(curve.FormatValue(1.5, 0x4, 0), u"1.5");
    // With this option a multiple of pi on the x axis is shown by its symbol, even though the
    // angle unit is still degrees.
    grid.options |= mvgrid::OPTION_X_IN_PI;
    grid.xMin = -10;
    grid.xMax = 10;
    EXPECT_EQ(curve.FormatValue(3.14159265358979, 0, 0), u"\u03C0");

    grid.angleUnit = mvgrid::RADIANS;
    valueobject& polar = Object(mvaxisobject::CURVE_POLAR);
    // The argument of a polar curve is an angle, so in radians it is shown in terms of pi without
    // the x axis option. Flag 0x10 turns that off, and so does marking the curve as a circle.
    EXPECT_EQ(polar.FormatValue(3.14159265358979, 0, 0), u"\u03C0");
    EXPECT_EQ(polar.FormatValue(3.14159265358979, 0x10, 0), u"3.142");
    polar.SetFlags(mvaxisobject::FLAG_CIRCLE);
    EXPECT_EQ(polar.FormatValue(3.14159265358979, 0, 0), u"3.142");
    EXPECT_EQ(Object(mvaxisobject::CURVE_IMPLICIT).FormatValue(2.5, 0, 0), u"2.5");
}

TEST_F(AxisObjectValues, DetailsComeFromTheDependantAtTheCursor) {
    valueobject& object = Object(mvaxisobject::CURVE_Y_OF_X);
    EXPECT_EQ(object.GetDetailsText(0), u"");
    auto* dependant = new valueobject(mvaxisobject::CURVE_Y_OF_X);
    dependant->details = mvstring(u"dependant");
    // The object holds its dependants, so the bare new needs no matching delete here.
    object.AddChild(dependant);
    EXPECT_EQ(object.GetDetailsText(0), u"dependant");
    // Flag 0x2 leaves out the text of the dependant.
    EXPECT_EQ(object.GetDetailsText(0x2), u"");
    auto* point = new valueobject(mvaxisobject::CURVE_CONSTRUCTED_POINT, TYPE_FREE_POINT);
    point->details = mvstring(u"point");
    // Adding a dependant moves the cursor onto it, so the new point, and not the earlier
    // dependant, decides the text. Its own details are not shown.
    object.AddChild(point);
    EXPECT_EQ(object.GetDetailsText(0), u""); // the cursor is on a free point
}

TEST_F(AxisObjectValues, ADependentTextBoxPassesToTheNextDependant) {
    valueobject& object = Object(mvaxisobject::CURVE_Y_OF_X);
    auto* box = new valueobject(mvaxisobject::CURVE_Y_OF_X, TYPE_DEPENDENT_TEXTBOX);
    box->details = mvstring(u"box");
    object.AddChild(box);
    EXPECT_EQ(object.GetDetailsText(0), u"box"); // the only dependant: itself again
    auto* next = new valueobject(mvaxisobject::CURVE_Y_OF_X);
    next->details = mvstring(u"next");
    object.AddChild(next);
    // Adding the second dependant moved the cursor to it. It is put back on the text box, as only
    // from there does the step to the next one happen.
    object.GetChildren().GetInstance()->MoveTo(0);
    EXPECT_EQ(object.GetDetailsText(0), u"next");
}

TEST_F(AxisObjectValues, DetailsListTheConstants) {
    valueobject& object = Object(mvaxisobject::CURVE_Y_OF_X);
    // Of the letters in the formula a and b become constants, while x and y do not.
    object.constants.UpdateFromText(mvstring(u"y=a*x+b"), mvstring(), true);
    // The pointer leads to the constant inside the list, so this changes the object itself.
    object.constants.Find(mvstring(u"a"))->value = 2.5;
    mvconstant* b = object.constants.Find(mvstring(u"b"));
    b->familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    b->animationMode = mvconstant::ANIMATION_FAMILY_PLOT;
    // The range is shown only when the constant has a range and is plotted as a family. The
    // leading line break is there although no other text comes before the constants.
    EXPECT_EQ(object.GetDetailsText(0x1), u"\r\na = 2.5\r\nb = Min: 0, Max: 10, Step: 1");
    // The range itself is still set. Changing the animation mode alone brings back the plain
    // value, here 1.
    b->animationMode = mvconstant::ANIMATION_REPEAT;
    EXPECT_EQ(object.GetDetailsText(0x1), u"\r\na = 2.5\r\nb = 1");
}
