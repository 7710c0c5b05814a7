// Perpendicular bisectors, tangents, normals and asymptotes, vector lines
// and ratio points: the lines and places they compute, how they follow
// their parents, what they draw and show, and their records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvlinefromonepointobject.h"
#include "objects2d/constructions/mvperpendicularbisectorobject.h"
#include "objects2d/constructions/mvratiocursor.h"
#include "objects2d/constructions/mvratioobject.h"
#include "objects2d/constructions/mvtangentobject.h"
#include "objects2d/constructions/mvvectorlinedialog.h"
#include "objects2d/constructions/mvvectorlineobject.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

// y = x² (or x = y²) with its gradient 2v; a curve of a parameter answers
// the gradient it is given, with the result code given.
class mvgradientcurve : public mvtestcurve {
public:
    using mvtestcurve::mvtestcurve;
    // The gradient is written even when the result code reports a failure, because the tangent
    // tests need a value and a code together.
    int EvaluateGradient(double* out, double v) override {
        if (curveKind_ == CURVE_PARAMETRIC || curveKind_ == CURVE_POLAR) {
            *out = parameterGradient;
            return parameterResult;
        }
        *out = 2 * v;
        // v is x for y = x² and y for x = y², so one formula serves both kinds: at v = 1 the
        // gradient is 2.
        return 0;
    }
    // What a parametric or polar curve answers. A test sets both fields before the tangent is
    // calculated; left at 0 they mean a flat gradient and success.
    double parameterGradient = 0;
    int parameterResult = 0;
};

// y = x + 1/x, whose asymptote far out is close to y = x.
class mvhyperbola : public mvaxisobject {
public:
    // The distance from y = x is 1 / v, for example 0.001 at v = 1000, so a line taken far out
    // comes close to the asymptote.
    int EvaluateY(double* out, double v) override {
        *out = v + 1 / v;
        return 0;
    }
    // At v the tangent has gradient 1 - 1 / v² and intercept 2 / v. At v = 1000 these are 0.999999
    // and 0.002, inside the tolerances of the asymptote test.
    int EvaluateGradient(double* out, double v) override {
        *out = 1 - 1 / (v * v);
        return 0;
    }
};

// The helpers build an object, give it its texts and recalculate it, so a test gets it ready to
// compare.
class LinesAndRatios : public mvconstructiontest {
protected:
    // The curve is the first parent and the point the second. A curve that lives on a test's stack
    // must drop the tangent from its children before it goes.
    mvtangentobject& TangentTo(mvaxisobject& curve, mvcursor& point, int32_t kind) {
        return Construct<mvtangentobject>({&curve, &point}, kind);
    }
    // Takes the texts in the order ax, ay, bx, by for r = a + λb. There is room for four; with
    // fewer, the rest stay empty strings.
    mvvectorlineobject& TypedLine(std::initializer_list<const char16_t*> texts) {
        auto& line = Construct<mvvectorlineobject>({}, mvvectorlineobject::KIND_TYPED);
        mvstring typed[4];
        int i = 0;
        for (const char16_t* text : texts) {
            typed[i++] = mvstring(text);
        }
        // The texts are set first and then calculated, so the returned line already has its kind,
        // gradient and intercept.
        line.SetTexts(typed);
        line.Recalculate();
        return line;
    }
    // Serves both the ratio point and the ratio place, as both keep λ behind GetRatio(). The
    // parents are A and then B, and λ is measured from A.
    template <class Ratio> Ratio& RatioOf(mvcursor& a, mvcursor& b, const char16_t* lambda) {
        auto& ratio = Construct<Ratio>({&a, &b});
        ratio.GetRatio().lambda.SetText(mvstring(lambda));
        ratio.Recalculate();
        return ratio;
    }
    // Whether the object reads back from its record to the same bytes.
    void ExpectRoundTrip(mvaxisobject& object) {
        const std::string bytes = Written(object);
        int result = 0;
        mvaxisobject* read = ReadBack(bytes, &result);
        // A failed assertion leaves this helper only; the calling test goes on with its next
        // object.
        ASSERT_NE(read, nullptr) << object.GetTypeId();
        EXPECT_EQ(result, PS_OK);
        // The bytes are compared inside EXPECT_TRUE, which keeps the binary record out of the
        // failure message.
        EXPECT_TRUE(Written(*read) == bytes) << object.GetTypeId();
        // Flag 1 asks for the typed texts, so a formula that came back as a mere number would show
        // here.
        EXPECT_EQ(read->GetDetailsText(1), object.GetDetailsText(1)) << object.GetTypeId();
    }
};

// Two points, the expected text without the name, and whether the line is a curve of x or of y.
struct mvbisectorcase {
    double ax, ay, bx, by;
    const char16_t* details;
    int32_t kind;
};

TEST_F(LinesAndRatios, BisectorsOfTwoPoints) {
    const mvbisectorcase cases[] = {
        {0, 0, 2, 0, u"x=1\t", mvaxisobject::CURVE_X_OF_Y},
        {1, 1, 1, 5, u"y=3\t", mvaxisobject::CURVE_Y_OF_X},
        {0, 0, 2, 2, u"y=-x+2\t", mvaxisobject::CURVE_Y_OF_X},
        {0, 1, 2, 0, u"y=2x-1.5\t", mvaxisobject::CURVE_Y_OF_X},
    };
    // The cases cover a level, an upright and two slanting pairs. For (0, 1) and (2, 0) the
    // mid-point is (1, 0.5) and the gradient -0.5 turns into 2, so the intercept is 0.5 - 2 =
    // -1.5.
    for (const mvbisectorcase& c : cases) {
        auto& bisector =
            Construct<mvperpendicularbisectorobject>({&AddPoint(c.ax, c.ay), &AddPoint(c.bx, c.by)});
        EXPECT_EQ(bisector.GetDetailsText(2), mvstring(c.details));
        EXPECT_EQ(bisector.GetCurveKind(), c.kind);
    }
}

// Points at one place make no line: "Invalid" and nothing drawn, until B
// moves away; the last line is kept meanwhile.
TEST_F(LinesAndRatios, CoincidentPointsMakeNoBisector) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(2, 0);
    auto& bisector = Construct<mvperpendicularbisectorobject>({&a, &b});
    bisector.SetDrawOptions(mvaxisobjectdrawoptions(TColor(0, 0, 0), TColor(0, 0, 0), 0.5, 0, 0, 0),
                            mvaxisobjectdrawoptions::CHANGE_ALL);
    Move(b, 0, 0);
    EXPECT_TRUE(bisector.IsCoincident());
    EXPECT_EQ(bisector.GetDetailsText(0), mvstring(u"Perpendicular Bisector: Invalid\t"));
    // For an upright line the intercept holds its x, here the 1 from before the points met.
    EXPECT_EQ(bisector.GetLine().intercept, 1);
    Fill(White);
    bisector.Draw(dc_.get(), 0, 0);
    // (1, 2) is on the kept line x = 1, where a line drawn by mistake would show.
    EXPECT_EQ(DarkestNear(DeviceAt(1, 2), 2), White);
    Move(b, 0, 4);
    EXPECT_EQ(bisector.GetDetailsText(2), mvstring(u"y=2\t"));
    // The page needs no new fill, as the draw before this one left the place white.
    bisector.Draw(dc_.get(), 0, 0);
    EXPECT_NE(DarkestNear(DeviceAt(3, 2), 1), White);
    // Three pixels off the line y = 2 is still near enough to hit it.
    TPoint near(grid.WorldToPixelX(-3), grid.WorldToPixelY(2) + 3 * grid.GetYPixel());
    EXPECT_EQ(bisector.HitTest(&near), 1);
    double x = -4, y = 0;
    // Constraining keeps x at -4 and puts y on the line, with 0 as the result.
    EXPECT_EQ(bisector.ConstrainPoint(&snap, &x, &y, 0), 0);
    EXPECT_EQ(y, 2);
}

// curveKind is the form of the curve, kind the line wanted from it; the two come from different
// sets of constants.
struct mvtangentcase {
    int32_t curveKind;
    int32_t kind;
    double x, y;
    const char16_t* details;
};

// Tangents and normals of y = x² and x = y², at a point on the curve.
TEST_F(LinesAndRatios, TangentsAndNormalsOfCurves) {
    // At (1, 1) the gradient is 2, so the normal has -0.5 and intercept 1 + 0.5 = 1.5. At the
    // origin the gradient is 0 and the normal has to change form: x = 0 for y = x², and y = 0 for
    // x = y².
    const mvtangentcase cases[] = {
        {mvaxisobject::CURVE_Y_OF_X, mvtangentobject::KIND_TANGENT, 1, 1, u"Tangent: y=2x-1\t"},
        {mvaxisobject::CURVE_Y_OF_X, mvtangentobject::KIND_NORMAL, 1, 1, u"Normal: y=-0.5x+1.5\t"},
        {mvaxisobject::CURVE_Y_OF_X, mvtangentobject::KIND_NORMAL, 0, 0, u"Normal: x=0\t"},
        {mvaxisobject::CURVE_X_OF_Y, mvtangentobject::KIND_TANGENT, 1, 1, u"Tangent: x=2y-1\t"},
        {mvaxisobject::CURVE_X_OF_Y, mvtangentobject::KIND_NORMAL, 0, 0, u"Normal: y=0\t"},
    };
    for (const mvtangentcase& c : cases) {
        // A fresh curve for each case keeps the tangents of earlier cases out of its children.
        auto* curve = new mvgradientcurve(c.curveKind);
        constructions.GetInstance()->Append(curve);
        auto& tangent = TangentTo(*curve, AddPointOn(*curve, c.x, c.y), c.kind);
        EXPECT_EQ(tangent.GetDetailsText(0), mvstring(c.details));
    }
}

TEST_F(LinesAndRatios, ATangentFollowsItsPoint) {
    auto* curve = new mvgradientcurve(mvaxisobject::CURVE_Y_OF_X);
    constructions.GetInstance()->Append(curve);
    mvcursor& point = AddPointOn(*curve, 1, 1);
    auto& tangent = TangentTo(*curve, point, mvtangentobject::KIND_TANGENT);
    auto& normal = TangentTo(*curve, point, mvtangentobject::KIND_NORMAL);
    // At (2, 4) the gradient is 4: the tangent's intercept is 4 - 8 = -4, and the normal's is 4 +
    // 0.25 * 2 = 4.5.
    Move(point, 2, 4);
    EXPECT_EQ(tangent.GetDetailsText(2), mvstring(u"y=4x-4\t"));
    EXPECT_EQ(normal.GetDetailsText(2), mvstring(u"y=-0.25x+4.5\t"));
    // Freezing holds this one line still; the normal on the same curve and point goes on
    // following.
    tangent.SetFrozen(true);
    Move(point, 0, 0);
    EXPECT_EQ(tangent.GetDetailsText(2), mvstring(u"y=4x-4\t")) << "a frozen tangent keeps its line";
    EXPECT_EQ(normal.GetDetailsText(2), mvstring(u"x=0\t"));
}

// The tangent of a parametric curve: an upright one reported as 1e100 is an
// ordinary gradient; a curve that cannot give one makes the line upright.
TEST_F(LinesAndRatios, TangentsOfParametricCurvesAndAsymptotes) {
    mvgradientcurve circle(mvaxisobject::CURVE_PARAMETRIC);
    circle.parameterGradient = 1e100;
    // The code -99 comes with a usable value and must not be treated as a failure, unlike the -1
    // set further down.
    circle.parameterResult = -99;
    mvcursor& point = AddPoint(1, 0);
    auto& steep = TangentTo(circle, point, mvtangentobject::KIND_TANGENT);
    EXPECT_EQ(steep.GetCurveKind(), mvaxisobject::CURVE_Y_OF_X);
    EXPECT_EQ(steep.GetLine().gradient, 1e100);
    // The intercept is 0 - 1e100 * 1 for the point (1, 0), so the line keeps its y-of-x form
    // however steep it is.
    EXPECT_EQ(steep.GetLine().intercept, -1e100);
    circle.parameterResult = -1;
    // Changing the curve's fields tells the tangent nothing, so it is recalculated by hand.
    steep.Recalculate();
    EXPECT_EQ(steep.GetDetailsText(2), mvstring(u"x=1\t"));
    // circle is a local and ends with this test, so the link to the tangent is cut from the curve
    // and from the point first.
    circle.RemoveChild(&steep);
    point.RemoveChild(&steep);

    mvhyperbola hyperbola;
    // The asymptote also takes a point as its parent, although the line it finds does not pass
    // through (1, 2).
    auto& asymptote = TangentTo(hyperbola, AddPoint(1, 2), mvtangentobject::KIND_ASYMPTOTE);
    EXPECT_EQ(asymptote.GetName(), mvstring(u"Asymptote"));
    EXPECT_NEAR(asymptote.GetLine().gradient, 1, 1e-5);
    EXPECT_NEAR(asymptote.GetLine().intercept, 0, 0.01);
    hyperbola.RemoveChild(&asymptote);
}

// The line a vector line keeps: its kind, gradient and intercept.
std::tuple<int32_t, double, double> Form(const mvvectorlineobject& line) {
    // Gathering the three values lets one comparison check them together, and exactly. For an
    // upright line the gradient is 0 and the third value is its x.
    return {line.GetLine().curveKind, line.GetLine().gradient, line.GetLine().intercept};
}

// r = a + λb: an upright direction gives x = ax; a null one keeps the last
// line; a line from a vector follows its point and its vector.
TEST_F(LinesAndRatios, VectorLines) {
    auto& line = TypedLine({u"2", u"1", u"0", u"3"});
    EXPECT_EQ(Form(line), std::tuple(mvaxisobject::CURVE_X_OF_Y, 0.0, 2.0));
    EXPECT_EQ(line.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(line.GetDetailsText(0), mvstring(u"Vector Straight Line: [x, y] = [2, 1] + \u03BB[0, 3]\t"));
    EXPECT_EQ(line.GetParentCount(), 0);
    // a moves to x = 5 as b becomes null. Without a direction neither takes effect on the line,
    // which stays at x = 2.
    mvstring null[4] = {mvstring(u"5"), mvstring(u"1"), mvstring(u"0"), mvstring(u"0")};
    line.SetTexts(null);
    line.Recalculate();
    EXPECT_TRUE(line.HasNullDirection());
    EXPECT_EQ(Form(line), std::tuple(mvaxisobject::CURVE_X_OF_Y, 0.0, 2.0)) << "the last line is kept";
    // The direction (2, 1) gives gradient 1 / 2, and through (1, 1) the intercept is 0.5.
    auto& slanting = TypedLine({u"1", u"1", u"2", u"1"});
    EXPECT_EQ(Form(slanting), std::tuple(mvaxisobject::CURVE_Y_OF_X, 0.5, 0.5));

    mvcursor& point = AddPoint(1, 2);
    auto& vector = Construct<mvvectorobject>({&AddPoint(0, 0)});
    vector.SetColumnTexts(mvstring(u"1"), mvstring(u"-1"));
    vector.Recalculate();
    auto& along = Construct<mvvectorlineobject>({&point, &vector}, mvvectorlineobject::KIND_FROM_VECTOR);
    EXPECT_EQ(along.GetName(), mvstring(u"Line from Vector"));
    EXPECT_EQ(along.GetParent(1), &vector);
    // The vector (1, -1) gives gradient -1, and the point (1, 2) gives intercept 2 + 1 = 3.
    EXPECT_EQ(Form(along), std::tuple(mvaxisobject::CURVE_Y_OF_X, -1.0, 3.0));
    Move(point, 0, 0);
    EXPECT_EQ(Form(along), std::tuple(mvaxisobject::CURVE_Y_OF_X, -1.0, 0.0));
    vector.SetColumnTexts(mvstring(u"1"), mvstring(u"1"));
    vector.Recalculate();
    // Recalculate brings the vector itself up to date; this second call passes the change on to
    // the line built on it.
    vector.RecalculateDependents(nullptr, 0);
    EXPECT_EQ(Form(along), std::tuple(mvaxisobject::CURVE_Y_OF_X, 1.0, 0.0));
    EXPECT_EQ(along.GetDetailsText(2 | 1), mvstring(u"[x, y] = [0, 0] + \u03BB[1, 1]\t"))
        << "values, not formulas";
    mvstring caption;
    // The columns come from the point and the vector, so there is nothing to type and Edit answers
    // IDCANCEL.
    EXPECT_EQ(along.Edit(nullptr, caption), IDCANCEL);
}

// The details show a and b as values, their texts with flag 1, and as
// MathML an equation of vectors.
TEST_F(LinesAndRatios, VectorLineTexts) {
    auto& line = TypedLine({u"k", u"1", u"2", u"0"});
    mvconstantlist constants;
    line.GetConstants(constants);
    auto* k = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(k, nullptr);
    k->value = 3;
    // The new value takes effect with this call, which names the constant that changed.
    line.OnConstantChanged(dc_.get(), mvstring(u"k"), 0);
    // The first 43 characters end inside the direction column, far enough to see that k shows as
    // 3. What follows is not compared.
    EXPECT_EQ(line.GetDetailsText(0).View().substr(0, 43),
              u"Vector Straight Line: [x, y] = [3, 1] + \u03BB[2");
    EXPECT_EQ(line.GetDetailsText(1 | 2).View().substr(0, 26), u"[x, y] = [k, 1] + \u03BB[2, 0]\t");
    // Flag 0x10 gives MathML, built from the typed texts: k appears by name although its value is
    // 3.
    EXPECT_EQ(
        line.GetDetailsText(0x10),
        mvstring(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><apply><eq/><vector><ci>x</ci>"
                 u"<ci>y</ci></vector><apply><plus/><vector><ci>k</ci><ci>1</ci></vector><apply><times/>"
                 u"<ci>&#x3BB;</ci><vector><ci>2</ci><ci>0</ci></vector></apply></apply></apply></math>"));
}

TEST_F(LinesAndRatios, TheVectorLineMarkerShowsOnlyInsideTheView) {
    auto& line = TypedLine({u"1", u"2", u"1", u"0"});
    line.SetDrawOptions(mvaxisobjectdrawoptions(TColor(0, 0, 0), TColor(0, 0, 0), 0.25, 0, 0, 0),
                        mvaxisobjectdrawoptions::CHANGE_ALL);
    Fill(White);
    line.Draw(dc_.get(), 0, 0);
    // The line runs level through (1, 2). A pixel two below it is looked at, so that the line's
    // own colour does not pass for the marker.
    const POINT a = DeviceAt(1, 2);
    EXPECT_NE(Pixel(POINT{a.x + 1, a.y + 2}), White) << "the marker below the line";
    // a is at x = 9, outside the view, but the line through it still crosses the page and must be
    // drawn.
    auto& far = TypedLine({u"9", u"2", u"1", u"0"});
    far.SetDrawOptions(line.GetDrawOptions(), mvaxisobjectdrawoptions::CHANGE_ALL);
    Fill(White);
    far.Draw(dc_.get(), 0, 0);
    EXPECT_NE(Pixel(DeviceAt(4, 2)), White) << "the line itself";
    // A marker held back at the border would show here, one pixel inside the edge and two below
    // the line.
    const POINT edge = DeviceAt(5, 2);
    EXPECT_EQ(Pixel(POINT{edge.x - 1, edge.y + 2}), White) << "no marker at the edge";
}

TEST_F(LinesAndRatios, TheVectorLineDialogTakesTheColumns) {
    auto& line = TypedLine({u"0", u"0", u"1", u"1"});
    mvscripteddialogs script;
    // The steps are set up before Edit is called, because Edit returns after the dialog has
    // closed.
    script
        .Act([](HWND dialog) {
            const char16_t* typed[4] = {u"1", u"2", u"a", u"0"};
            // EditIds follows the order ax, ay, bx, by, the same as the texts of the line.
            for (int i = 0; i < 4; ++i) {
                SetWindowTextW(GetDlgItem(dialog, mvvectorlinedialog::EditIds[i]), typed[i]);
            }
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(line.Edit(nullptr, caption), IDOK);
    line.Recalculate();
    // The line was y = x and becomes y = 2, as by is 0. This needs a value other than 0 for the
    // new constant a; otherwise the direction would be null and the old line kept.
    EXPECT_EQ(Form(line), std::tuple(mvaxisobject::CURVE_Y_OF_X, 0.0, 2.0));
    // The parameter keeps the typed name, not the number it stands for.
    EXPECT_EQ(line.GetParameter(2).GetText(), mvstring(u"a"));
}

// A text for λ and the place expected for it between, at or beyond A and B.
struct mvratiocase {
    const char16_t* lambda;
    double x, y;
};

// λ 0.5, 0, 1 and -1 give the mid-point, A, B and 2A - B.
TEST_F(LinesAndRatios, RatiosDivideTheLine) {
    mvcursor& a = AddPoint(1, 2);
    mvcursor& b = AddPoint(3, -2);
    const mvratiocase cases[] = {
        {u"0.5", 2, 0}, {u"0", 1, 2}, {u"1", 3, -2}, {u"-1", -1, 6}, {u"2", 5, -6},
    };
    // The place is A + λ(B - A). For λ = 2 that is (1 + 2 * 2, 2 + 2 * -4) = (5, -6), beyond B.
    // The values are exact in binary, so they are compared without a tolerance.
    for (const mvratiocase& c : cases) {
        auto& point = RatioOf<mvratiocursor>(a, b, c.lambda);
        EXPECT_EQ(point.GetPoint(), mvpoint(c.x, c.y, 0)) << mvstring(c.lambda).ToUtf8();
        auto& place = RatioOf<mvratioobject>(a, b, c.lambda);
        EXPECT_EQ(place.GetX(), c.x);
        EXPECT_EQ(place.GetY(), c.y);
    }
    auto& point = RatioOf<mvratiocursor>(a, b, u"0.5");
    EXPECT_EQ(point.GetDetailsText(0), mvstring(u"Ratio: (2, 0)\t"));
    // The ratio place writes its coordinates without the brackets that the ratio point puts round
    // them.
    auto& place = RatioOf<mvratioobject>(a, b, u"0.5");
    EXPECT_EQ(place.GetDetailsText(2), mvstring(u"2, 0\t"));
    point.MoveTo(dc_.get(), 4, 4, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(point.GetPoint(), mvpoint(2, 0, 0)) << "never dragged";
    // Moving a parent does move the ratio point: half-way between (1, 2) and (1, 0) is (1, 1).
    Move(b, 1, 0);
    EXPECT_EQ(point.GetPoint(), mvpoint(1, 1, 0));
    // Without A and B there is nothing to divide, and Recalculate must cope with that and leave
    // the point hidden.
    mvratiocursor orphan;
    orphan.Recalculate();
    EXPECT_FALSE(orphan.IsShown());
}

// λ typed over a constant follows it; the window's buttons step it by 0.1
// and move what depends on the point.
TEST_F(LinesAndRatios, RatiosFollowConstantsAndSteps) {
    mvcursor& a = AddPoint(0, 0);
    mvcursor& b = AddPoint(2, 0);
    auto& point = RatioOf<mvratiocursor>(a, b, u"m");
    mvconstantlist constants;
    point.GetConstants(constants);
    auto* m = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(m, nullptr);
    m->value = 0.25;
    point.OnConstantChanged(dc_.get(), mvstring(u"m"), 0);
    // 0.25 of the way from 0 to 2.
    EXPECT_EQ(point.GetX(), 0.5);
    auto& bisector = Construct<mvperpendicularbisectorobject>({&point, &b});
    // λ goes from 0.25 to 0.35, the point to x = 0.7, and the bisector with (2, 0) to (0.7 + 2) /
    // 2 = 1.35. No other call is needed to carry the step that far.
    point.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    EXPECT_DOUBLE_EQ(point.GetValue(0), 0.35);
    EXPECT_DOUBLE_EQ(point.GetX(), 0.7);
    EXPECT_EQ(bisector.GetDetailsText(2), mvstring(u"x=1.35\t"));
    point.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    point.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_DOWN, 0, 0);
    // Two steps down from 0.35 leave λ at 0.15, so x is 0.3. The results of repeated steps are
    // compared with a tolerance because 0.1 is not exact in binary.
    EXPECT_DOUBLE_EQ(point.GetX(), 0.3);
    EXPECT_EQ(point.GetAltValue(0), 0.1);
    EXPECT_NE(point.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
}

TEST_F(LinesAndRatios, RecordsRoundTrip) {
    using mvbuild = std::function<mvaxisobject&()>;
    // The builders run inside the loop, so an object is made just before it is checked. The texts
    // q and t+1 make the records carry constants and formulas as well as plain numbers.
    const mvbuild builds[] = {
        [&]() -> mvaxisobject& {
            return Construct<mvperpendicularbisectorobject>({&AddPoint(0, 0), &AddPoint(2, 2)});
        },
        [&]() -> mvaxisobject& {
            auto& curve = Construct<mvlinefromonepointobject>({&AddPoint(0, 1)},
                                                              mvlinefromonepointobject::KIND_GRADIENT);
            return TangentTo(curve, AddPointOn(curve, 1, 3), mvtangentobject::KIND_NORMAL);
        },
        [&]() -> mvaxisobject& {
            return TypedLine({u"q", u"1", u"0", u"3"});
        },
        [&]() -> mvaxisobject& { return RatioOf<mvratiocursor>(AddPoint(0, 0), AddPoint(1, 1), u"t+1"); },
        [&]() -> mvaxisobject& { return RatioOf<mvratioobject>(AddPoint(0, 0), AddPoint(1, 1), u"3"); },
    };
    for (const mvbuild& build : builds) {
        ExpectRoundTrip(build());
    }
}

// A ratio saved with its "Adjust Ratio" window opened reads back with it.
TEST_F(LinesAndRatios, TheAdjustRatioWindowIsStoredWithTheRatio) {
    auto& point = RatioOf<mvratiocursor>(AddPoint(0, 0), AddPoint(1, 1), u"0.5");
    TWindow page(window_);
    mvstring caption;
    // Opening the window is what creates it, so the ratio has one to store from here on.
    ASSERT_EQ(point.EditAnimation(&page, caption), 1);
    ASSERT_NE(point.GetRatio().lambda.window.Get(), nullptr);
    EXPECT_EQ(point.GetRatio().lambda.window.Get()->parameterName, mvstring(u"Ratio"));
    auto* read = dynamic_cast<mvratiocursor*>(ReadBack(Written(point)));
    ASSERT_NE(read, nullptr);
    // The window comes back with the copy, and λ keeps its value beside it.
    EXPECT_NE(read->GetRatio().lambda.window.Get(), nullptr);
    EXPECT_EQ(read->GetValue(0), 0.5);
    point.GetRatio().lambda.window.Reset(); // before its page goes
}

// Older records of the ratio place: λ a number (1), an embedded λ (2),
// then the constants (3); and the bisector without its coincident word.
TEST_F(LinesAndRatios, OlderRecordsRead) {
    const mvaxisobject bare;
    // The leading :: picks the free function that takes a writer; the fixture's own Written takes
    // an object and would hide it.
    const std::string axis = ::Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
    const mvevaluatedparameter lambda(0.25);
    const std::string parameter = ::Written([&](opstream& os) { WriteEmbeddedObject(os, lambda); });
    const mvconstantlist none;
    const std::string constants = ::Written([&](opstream& os) { WriteEmbeddedObject(os, none); });
    const std::string place = Double(3) + Double(4);
    // The bodies are indexed by version - 1. In version 3 the constants come before the parameter,
    // and the order must match what the reader expects.
    const std::string bodies[] = {axis + Double(0.25) + place, axis + parameter + place,
                                  axis + constants + parameter + place};
    for (uint32_t version = 1; version <= 3; ++version) {
        mvratioobject ratio;
        ASSERT_EQ(ReadRecord(FramedRecord("mvratioobject", version, bodies[version - 1]), ratio), PS_OK)
            << version;
        EXPECT_EQ(ratio.GetValue(0), 0.25);
        // The ratio has no parents here, so x = 3 can come only from the stored place.
        EXPECT_EQ(ratio.GetX(), 3);
    }
    mvperpendicularbisectorobject bisector;
    // The last of the four numbers is the one expected back as the intercept.
    ASSERT_EQ(ReadRecord(FramedRecord("mvperpendicularbisectorobject", 1,
                                      axis + Double(1) + Double(1) + Double(-1) + Double(2)),
                         bisector),
              PS_OK);
    EXPECT_EQ(bisector.GetLine().intercept, 2);
    // A record without the word must leave the bisector as a proper line, not as a coincident one.
    EXPECT_FALSE(bisector.IsCoincident());
}

} // namespace
