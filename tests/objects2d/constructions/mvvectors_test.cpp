// Vectors of the 2D page: the line each keeps (with the upright band and the
// null vector), the arrow drawn with its head at the middle, hits and
// points kept on the segment, typed and polar components with the page's
// angle unit, the details texts, the vectors computed from others (the
// dependent kinds, sums, differences, joins, velocities and
// accelerations), the tip point and the records.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvdependentcalculatevectorobject.h"
#include "objects2d/constructions/mvdependentjoinvectorobject.h"
#include "objects2d/constructions/mvdependentvectorobject.h"
#include "objects2d/constructions/mvparametricvectorobject.h"
#include "objects2d/constructions/mvvectorcursor.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

// The unit circle x = cos t, y = sin t, answering as a parametric curve.
class mvtestcircle : public mvaxisobject {
public:
    // Past the limit the value is still stored but the result is -3, so a test can make the curve
    // fail from a chosen t onwards.
    int EvaluateXAt(double* out, double t) override {
        *out = std::cos(t);
        return t > limit ? -3 : 0;
    }
    // Does not look at the limit, so a failure of this curve always comes from x.
    int EvaluateYAt(double* out, double t) override {
        *out = std::sin(t);
        return 0;
    }
    // At the largest double no finite t lies beyond it, so the curve works everywhere until a test
    // lowers the limit.
    double limit = DBL_MAX;
};

// Adds builders for vectors, their tips and the vectors computed from others to the construction
// fixture. Each builder links an object to its parents on the page, so that moving a point or
// changing a source can be followed through to the dependants.
class Vectors : public mvconstructiontest {
protected:
    // A vector from the point with typed components and its tip.
    mvvectorobject& VectorFrom(mvcursor& tail, const char16_t* x, const char16_t* y) {
        auto& vector = Construct<mvvectorobject>({&tail});
        vector.SetColumnTexts(mvstring(x), mvstring(y));
        vector.Recalculate();
        return vector;
    }
    mvvectorcursor& TipOf(mvvectorobject& vector) {
        auto* tip = new mvvectorcursor(&points);
        // The vector is linked as parent before Recalculate, because the tip takes its position
        // from it; the child link lets later changes of the vector reach the tip.
        tip->SetParent(&vector, 0);
        vector.AddChild(tip);
        tip->SetAxis(&grid);
        tip->SetState(mvcursor::STATE_CONSTRUCTED);
        tip->Recalculate();
        points.GetInstance()->Append(tip);
        return *tip;
    }
    template <class T> T& Derived(std::initializer_list<mvaxisobject*> parents, int32_t kind) {
        return Construct<T>(parents, kind);
    }
    // Plain black drawing two pixels wide, in the drawing mode.
    static void Plain(mvaxisobject& object, int mode) {
        object.SetDrawOptions(mvaxisobjectdrawoptions(TColor(0, 0, 0), TColor(0, 0, 255), 0.5, 0, 0, mode),
                              mvaxisobjectdrawoptions::CHANGE_ALL);
    }
    // The device point a fraction along the segment, moved across it by
    // the given number of pixels.
    POINT Along(const POINT& from, const POINT& to, double fraction, double across) const {
        // The step across is (-dy, dx) / length, at right angles to the segment. From (0, 0) to
        // (30, 40), halfway and 5 across gives (15 - 4, 20 + 3) = (11, 23). The ends must differ,
        // or the length divides by zero; a fraction above 1 lies beyond the end.
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        return POINT{static_cast<LONG>(std::lround(from.x + fraction * dx - across * dy / length)),
                     static_cast<LONG>(std::lround(from.y + fraction * dy + across * dx / length))};
    }
};

// Typed components and the line expected from them; the gradient and intercept are to be read
// according to the kind.
struct mvlinecase {
    const char16_t* x;
    const char16_t* y;
    int32_t kind;
    double gradient;
    double intercept;
};

// From (1, 1): a slanting vector is y = m·x + c, one within 1e-8 of upright
// is x = m·y + c, and a null one has the line 1e100 and keeps its kind.
TEST_F(Vectors, TheLineFollowsTheComponents) {
    mvcursor& tail = AddPoint(1, 1);
    // The order matters: the fourth case is a null vector and expects the kind left by the third.
    // In the first, the gradient 4/3 through (1, 1) leaves 1 - 4/3 as intercept. In the third, x =
    // m·y + c with m = 1e-9 / 2.
    const mvlinecase cases[] = {
        {u"3", u"4", mvaxisobject::CURVE_Y_OF_X, 4.0 / 3.0, 1 - 4.0 / 3.0},
        {u"0", u"5", mvaxisobject::CURVE_X_OF_Y, 0, 1},
        {u"0.000000001", u"2", mvaxisobject::CURVE_X_OF_Y, 0.5e-9, 1 - 0.5e-9},
        {u"0.000000001", u"0", mvaxisobject::CURVE_X_OF_Y, 1e100, 1e100},
        {u"-2", u"0", mvaxisobject::CURVE_Y_OF_X, 0, 1},
    };
    // One vector serves all the cases, so each must replace whatever line the one before it left.
    auto& vector = Construct<mvvectorobject>({&tail});
    for (const mvlinecase& c : cases) {
        vector.SetColumnTexts(mvstring(c.x), mvstring(c.y));
        vector.Recalculate();
        double gradient = 0, intercept = 0;
        EXPECT_EQ(vector.GetStraightLine(&gradient, &intercept), 1) << mvstring(c.x).ToUtf8();
        EXPECT_EQ(vector.GetCurveKind(), c.kind);
        EXPECT_DOUBLE_EQ(gradient, c.gradient);
        EXPECT_DOUBLE_EQ(intercept, c.intercept);
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    vector.SetColumnTexts(mvstring(u"3"), mvstring(u"4"));
    vector.Recalculate();
    EXPECT_EQ(vector.GetSegment(&x1, &y1, &x2, &y2), 1);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 1, 4, 5}));
    double out = 0;
    // At x = 4 the line y = 4/3·x - 1/3 gives 5. EvaluateXAt is then asked the other way round:
    // for y = 5 it gives x = 4.
    EXPECT_EQ(vector.EvaluateY(&out, 4), 0);
    EXPECT_DOUBLE_EQ(out, 5);
    EXPECT_EQ(vector.EvaluateXAt(&out, 5), 0);
    EXPECT_DOUBLE_EQ(out, 4);
}

// The tip sits at tail + components, follows the tail, cannot be dragged
// and belongs to its vector.
TEST_F(Vectors, TheTipFollowsTheTailOnly) {
    mvcursor& tail = AddPoint(1, 1);
    auto& vector = VectorFrom(tail, u"3", u"4");
    mvvectorcursor& tip = TipOf(vector);
    EXPECT_EQ(tip.GetPoint(), mvpoint(4, 5, 0));
    EXPECT_NE(tip.GetFlags() & mvvectorcursor::FLAG_PART_OF_OBJECT, 0u);
    EXPECT_EQ(tip.GetTypeId(), 202);
    mvstring caption;
    // There is nothing to edit in a tip, so this returns at once without a dialog.
    EXPECT_EQ(tip.Edit(nullptr, caption), IDCANCEL);
    // Asks for a move to the origin, which must leave the tip at (4, 5).
    tip.MoveTo(dc_.get(), 0, 0, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    EXPECT_EQ(tip.GetPoint(), mvpoint(4, 5, 0));
    // The tail goes to (-2, 0) and the tip to (-2 + 3, 0 + 4) without a call to either object, so
    // the change has passed from point to vector to tip.
    Move(tail, -2, 0);
    EXPECT_EQ(tip.GetPoint(), mvpoint(1, 4, 0));
    EXPECT_EQ(vector.GetDetailsText(2), mvstring(u"[3, 4]\t"));
}

TEST_F(Vectors, TheArrowHeadIsAtTheMiddle) {
    // From (-4, -3) with components (8, 6) the tip is at (4, 3) and the middle at the origin, so
    // the samples lie evenly about it.
    mvcursor& tail = AddPoint(-4, -3);
    auto& vector = VectorFrom(tail, u"8", u"6");
    Plain(vector, 0);
    Fill(White);
    vector.Draw(dc_.get(), 0, 0);
    const POINT from = DeviceAt(-4, -3);
    const POINT to = DeviceAt(4, 3);
    EXPECT_NE(Pixel(Along(from, to, 0.25, 0)), White) << "the shaft";
    EXPECT_NE(Pixel(Along(from, to, 0.75, 0)), White);
    // Two pixels either side of the shaft: inside the head just past its
    // base, which lies half a head before the middle; nothing beside the
    // shaft elsewhere.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // The length is in device pixels, so this is the fraction two pixels before the middle.
    const double nearBase = 0.5 - 2.0 / length;
    EXPECT_NE(Pixel(Along(from, to, nearBase, 2)), White);
    EXPECT_NE(Pixel(Along(from, to, nearBase, -2)), White);
    // Three pixels across is clear of a shaft two pixels wide, so ink here or in the next sample
    // would be a head in the wrong place.
    EXPECT_EQ(Pixel(Along(from, to, 0.25, 3)), White);
    EXPECT_EQ(Pixel(Along(from, to, 0.75, -3)), White);
    EXPECT_EQ(Pixel(Along(from, to, 1.1, 0)), White) << "nothing beyond the tip";
}

// Drawn twice in exclusive-or, every pixel is as it was.
TEST_F(Vectors, ExclusiveOrDrawingTwiceRestoresThePage) {
    mvcursor& tail = AddPoint(-4, -3);
    auto& vector = VectorFrom(tail, u"8", u"6");
    Plain(vector, 1);
    Fill(RGB(40, 200, 120));
    const POINT from = DeviceAt(-4, -3);
    const POINT to = DeviceAt(4, 3);
    // The shaft, both sides of the head, the middle and the tip: the places where parts of the
    // arrow could overlap and be inverted once too often.
    const POINT probes[] = {Along(from, to, 0.25, 0), Along(from, to, 0.48, 1), Along(from, to, 0.5, 0),
                            Along(from, to, 0.52, -1), to};
    vector.Draw(dc_.get(), 0, 1);
    // Shows that the first drawing did change the page; without this, drawing nothing at all would
    // pass.
    EXPECT_NE(Pixel(Along(from, to, 0.25, 0)), RGB(40, 200, 120));
    vector.Draw(dc_.get(), 0, 1);
    for (const POINT& probe : probes) {
        EXPECT_EQ(Pixel(probe), RGB(40, 200, 120)) << probe.x << ", " << probe.y;
    }
}

// An end off the device's range draws the segment along the line within
// the visible ranges, without a head.
TEST_F(Vectors, AnEndOffTheDeviceIsClippedToThePage) {
    mvcursor& tail = AddPoint(-2, 1);
    auto& vector = VectorFrom(tail, u"1", u"0");
    vector.Recalculate();
    Plain(vector, 0);
    // A tip at the largest double maps to the page's "no value".
    auto& far = Derived<mvdependentvectorobject>({&tail, &vector}, mvdependentvectorobject::KIND_MULTIPLE);
    far.SetFactorText(mvstring(u"1.7976931348623157e308"));
    far.Recalculate();
    Plain(far, 0);
    Fill(White);
    far.Draw(dc_.get(), 0, 0);
    // Near the tail and near the right edge, so the line runs across the whole visible part.
    EXPECT_NE(Pixel(DeviceAt(-1.5, 1)), White);
    EXPECT_NE(Pixel(DeviceAt(4.5, 1)), White);
    // A radius of 0 looks at the single pixel; a wider search could pick up the start of the line
    // at x = -2.
    EXPECT_EQ(DarkestNear(DeviceAt(-2.5, 1), 0), White) << "nothing behind the tail";
    EXPECT_EQ(DarkestNear(DeviceAt(1, 1.1), 0), White) << "no head";
}

// A hit within 5 pixels of the segment between its ends; points on the
// vector stay between tail and tip, upright ones too.
TEST_F(Vectors, HitsAndPointsKeepToTheSegment) {
    mvcursor& tail = AddPoint(0, 0);
    auto& slanting = VectorFrom(tail, u"2", u"1");
    // The middle of the vector, moved four pixels straight up or down, is still within reach; the
    // seven of the next sample are not. The distance to a slanting line is a little less than this
    // vertical offset.
    TPoint on(grid.WorldToPixelX(1), grid.WorldToPixelY(0.5) + 4 * grid.GetYPixel());
    EXPECT_EQ(slanting.HitTest(&on), 1);
    TPoint beside(grid.WorldToPixelX(1), grid.WorldToPixelY(0.5) + 7 * grid.GetYPixel());
    EXPECT_EQ(slanting.HitTest(&beside), 0);
    // Exactly on the line y = x / 2 but past the tip at (2, 1), so only the limit to the segment
    // can refuse it.
    TPoint beyond(grid.WorldToPixelX(3), grid.WorldToPixelY(1.5));
    EXPECT_EQ(slanting.HitTest(&beyond), 0);
    // Beyond the tip's x, so the point stops at the tip (2, 1).
    double x = 5, y = 0;
    slanting.ConstrainPoint(&snap, &x, &y, 0);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 1);
    // It points downwards, so the tail has the larger y; the limits must hold with the ends in
    // that order too.
    auto& upright = VectorFrom(tail, u"0", u"-3");
    TPoint below(grid.WorldToPixelX(0) + 3 * grid.GetXPixel(), grid.WorldToPixelY(-2));
    EXPECT_EQ(upright.HitTest(&below), 1);
    // Both coordinates are off: x returns to the line at 0 and y stops at the tip's -3.
    x = 1;
    y = -4;
    upright.ConstrainPoint(&snap, &x, &y, 0);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, -3);
}

// Polar entry brackets r unless it is one number or letter; the page's
// degrees give (1.732..., 1) for r 2, θ 30.
TEST_F(Vectors, PolarEntryWritesTheComponents) {
    mvcursor& tail = AddPoint(0, 0);
    auto& vector = Construct<mvvectorobject>({&tail});
    struct {
        const char16_t* r;
        const char16_t* x;
        // The x expected in degrees. For the letter it is 1·cos 30°, as a constant just created
        // from a typed text has the value 1.
        double value;
    } const cases[] = {
        {u"2", u"2cos(30)", std::sqrt(3.0)},
        {u"1+1", u"(1+1)cos(30)", std::sqrt(3.0)},
        {u"a", u"acos(30)", 0.5 * std::sqrt(3.0)},
    };
    for (const auto& c : cases) {
        vector.SetPolarTexts(mvstring(c.r), mvstring(u"30"));
        vector.Recalculate();
        EXPECT_EQ(vector.GetXParameter().GetText(), mvstring(c.x));
        EXPECT_NEAR(vector.GetX(), c.value, 1e-9) << mvstring(c.x).ToUtf8();
    }
    // No Recalculate follows. The last case left y at 1·sin 30° = 0.5, so reading 1 shows that the
    // new texts have already been evaluated.
    vector.SetPolarTexts(mvstring(u"2"), mvstring(u"30"));
    EXPECT_EQ(vector.GetYParameter().GetText(), mvstring(u"2sin(30)"));
    EXPECT_NEAR(vector.GetY(), 1, 1e-9);
    EXPECT_EQ(vector.GetEntryMode(), mvvectorobject::ENTRY_POLAR);
    EXPECT_EQ(vector.GetDetailsText(0), mvstring(u"Vector: [r, \u03B8] = [2, 30]\t"));
    // The value 2 leaves out the name, and 8 writes the letters for r and θ in Arabic.
    EXPECT_EQ(vector.GetDetailsText(2 | 8), mvstring(u"[\u0631, \u0647\u0640] = [2, 30]\t"));
}

// A change of the page's unit evaluates the texts once more, then no more.
TEST_F(Vectors, ComponentsFollowThePagesAngleUnit) {
    mvcursor& tail = AddPoint(0, 0);
    auto& vector = VectorFrom(tail, u"5cos(30)", u"1");
    // In degrees 5cos(30) is about 4.33; after the switch to radians below the same text gives
    // about 0.77.
    EXPECT_NEAR(vector.GetX(), 5 * std::cos(M_PI / 6), 1e-9);
    mvtestdependant& dependant = *new mvtestdependant();
    // Attached only now, so that the recalculations made while building the vector are not
    // counted.
    vector.AddChild(&dependant);
    grid.angleUnit = mvgrid::RADIANS;
    vector.Recalculate();
    EXPECT_NEAR(vector.GetX(), 5 * std::cos(30.0), 1e-9);
    EXPECT_EQ(vector.GetLastAngleUnit(), mvgrid::RADIANS);
    // The changed unit reached the dependants once. The vector then remembers the unit, so the
    // next call finds nothing new and leaves the count alone.
    EXPECT_EQ(dependant.recalculations, 1);
    vector.Recalculate();
    EXPECT_EQ(dependant.recalculations, 1) << "evaluated once only";
}

TEST_F(Vectors, TypedComponentsFollowTheirConstants) {
    mvcursor& tail = AddPoint(0, 0);
    auto& vector = VectorFrom(tail, u"k", u"2k");
    mvconstantlist constants;
    vector.GetConstants(constants);
    // Both texts use k, yet it is listed once: the components share one constant.
    ASSERT_EQ(constants.GetInstance()->GetCount(), 1);
    auto* k = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(k, nullptr);
    // The list gives access to the vector's own constant, so setting it here changes the vector.
    // The components are stale until OnConstantChanged names k.
    k->value = 3;
    vector.OnConstantChanged(dc_.get(), mvstring(u"k"), 0);
    EXPECT_EQ(vector.GetDetailsText(2), mvstring(u"[3, 6]\t"));
    // Adding 1 gives the texts as typed, not their values. Only the first eight characters are
    // compared; what follows them is left open.
    EXPECT_EQ(vector.GetDetailsText(2 | 1).View().substr(0, 8), u"[k, 2k]\t") << "the typed texts";
    // A name the vector does not use; the call only has to return.
    vector.OnConstantChanged(dc_.get(), mvstring(u"q"), 0);
}

// The MathML details are one well-formed vector of the typed texts.
TEST_F(Vectors, MathMLDetailsAreAVectorOfTheTexts) {
    mvcursor& tail = AddPoint(0, 0);
    auto& vector = VectorFrom(tail, u"a<b", u"2");
    // The typed < has to be written as an entity, or it would open a tag inside the first ci
    // element.
    EXPECT_EQ(vector.GetDetailsText(0x10),
              mvstring(u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><vector><ci>a&lt;b</ci><ci>2</ci>"
                       u"</vector></math>"));
}

TEST_F(Vectors, TheDialogTakesEitherForm) {
    mvcursor& tail = AddPoint(0, 0);
    auto& vector = VectorFrom(tail, u"3", u"4");
    // Filled in by the script while the dialog is open and checked after Edit has returned.
    bool polarDisabled = false;
    mvstring shownR;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            polarDisabled = IsWindowEnabled(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[2])) == FALSE;
            WCHAR text[32] = {};
            GetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[2]), text, 32);
            shownR = mvstring(text);
            // BM_SETCHECK changes the buttons without notifying the dialog, so the BN_CLICKED that
            // switches the fields over is sent by hand.
            SendMessageW(GetDlgItem(dialog, mvvectorobjectdialog::ColumnId), BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageW(GetDlgItem(dialog, mvvectorobjectdialog::PolarId), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(mvvectorobjectdialog::PolarId, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, mvvectorobjectdialog::PolarId)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[2])));
            // Edit fields 2 and 3 hold r and θ; they are filled after the switch, when they are
            // enabled.
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[2]), u"1+1");
            SetWindowTextW(GetDlgItem(dialog, mvvectorobjectdialog::EditIds[3]), u"90");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(vector.Edit(nullptr, caption), IDOK);
    EXPECT_TRUE(polarDisabled) << "the column was chosen at first";
    EXPECT_EQ(shownR, mvstring(u"5")) << "r of the column";
    vector.Recalculate();
    EXPECT_EQ(vector.GetXParameter().GetText(), mvstring(u"(1+1)cos(90)"));
    // A tolerance is needed here: the cosine of 90° comes out as a tiny number, not exactly 0.
    EXPECT_NEAR(vector.GetX(), 0, 1e-9);
    EXPECT_NEAR(vector.GetY(), 2, 1e-9);
    // This vector was never given an axis, so Edit gives up before any dialog opens, and no script
    // is needed.
    mvvectorobject pageless;
    EXPECT_EQ(pageless.Edit(nullptr, caption), IDCANCEL);
}

// A kind with the name it shows and the components it must derive from the source (3, 4).
struct mvdependentcase {
    int32_t kind;
    const char16_t* name;
    double x;
    double y;
};

TEST_F(Vectors, DependentVectorsFollowTheirSource) {
    mvcursor& tail = AddPoint(0, 0);
    mvcursor& from = AddPoint(1, 1);
    auto& source = VectorFrom(tail, u"3", u"4");
    // The perpendicular is a quarter turn anticlockwise, (-4, 3). A multiple with no factor typed
    // doubles the source, and the unit vector divides it by its length 5.
    const mvdependentcase cases[] = {
        {mvdependentvectorobject::KIND_PERPENDICULAR, u"Perpendicular Vector", -4, 3},
        {mvdependentvectorobject::KIND_NEGATIVE, u"Negative Vector", -3, -4},
        {mvdependentvectorobject::KIND_MULTIPLE, u"Multiply Vector", 6, 8},
        {mvdependentvectorobject::KIND_COPY, u"Copy Vector", 3, 4},
        {mvdependentvectorobject::KIND_UNIT, u"Unit Vector", 0.6, 0.8},
    };
    for (const mvdependentcase& c : cases) {
        auto& vector = Derived<mvdependentvectorobject>({&from, &source}, c.kind);
        EXPECT_EQ(vector.GetName(), mvstring(c.name));
        EXPECT_DOUBLE_EQ(vector.GetX(), c.x) << c.kind;
        EXPECT_DOUBLE_EQ(vector.GetY(), c.y) << c.kind;
        // The starting point is parent 0 and the source parent 1, the order in which records and
        // later changes find them.
        EXPECT_EQ(vector.GetParent(0), &from);
        EXPECT_EQ(vector.GetParent(1), &source);
    }
    auto& unit = Derived<mvdependentvectorobject>({&from, &source}, mvdependentvectorobject::KIND_UNIT);
    // The source shrinks to nothing. Its length is now 0, so the unit vector cannot divide by it
    // and must give 0 instead.
    source.SetColumnTexts(mvstring(u"0"), mvstring(u"0"));
    source.Recalculate();
    unit.Recalculate();
    EXPECT_EQ(unit.GetX(), 0);
    // The value 1e100 marks a line without a direction, as for a typed null vector.
    EXPECT_EQ(unit.GetLine().gradient, 1e100) << "a null source gives a null vector";
}

// k typed as a constant follows it; the tool window's steps move k and the
// tip with it.
TEST_F(Vectors, AMultipleFollowsItsFactor) {
    mvcursor& tail = AddPoint(0, 0);
    auto& source = VectorFrom(tail, u"1", u"2");
    auto& multiple =
        Derived<mvdependentvectorobject>({&tail, &source}, mvdependentvectorobject::KIND_MULTIPLE);
    mvvectorcursor& tip = TipOf(multiple);
    // A factor that is a letter makes a constant of that name, initially unknown to the caller; it
    // is fetched from the list below and set to 3.
    multiple.SetFactorText(mvstring(u"c"));
    EXPECT_NE(multiple.GetFlags() & mvaxisobject::FLAG_ANIMATABLE, 0u);
    mvconstantlist constants;
    multiple.GetConstants(constants);
    auto* c = dynamic_cast<mvconstant*>(constants.GetInstance()->GetAt(0));
    ASSERT_NE(c, nullptr);
    c->value = 3;
    multiple.OnConstantChanged(dc_.get(), mvstring(u"c"), 0);
    // Three times (1, 2). The tip moved with it though only the multiple was told of the change.
    EXPECT_EQ(tip.GetPoint(), mvpoint(3, 6, 0));
    multiple.AdjustStep(nullptr, mvaxisobject::ANIMATE_STEP_UP, 0, 0);
    // One step up adds the step of 0.1 to the 3 set before. The tip's x is the same number, since
    // the source's x is 1 and the tail is at 0.
    EXPECT_DOUBLE_EQ(multiple.GetValue(0), 3.1);
    EXPECT_DOUBLE_EQ(tip.GetX(), 3.1);
    // Sets the factor outright, without regard to the step, and a negative one turns the vector
    // round. The step itself stays 0.1.
    multiple.AdjustStep(nullptr, mvaxisobject::ANIMATE_SET_VALUE, -1, 0);
    EXPECT_EQ(tip.GetPoint(), mvpoint(-1, -2, 0));
    EXPECT_DOUBLE_EQ(multiple.GetAltValue(0), 0.1);
    mvstring caption;
    // A copy takes its components from the source alone, so Edit has nothing to offer and cancels.
    auto& copy = Derived<mvdependentvectorobject>({&tail, &source}, mvdependentvectorobject::KIND_COPY);
    EXPECT_EQ(copy.Edit(nullptr, caption), IDCANCEL) << "only a multiple has a factor";
}

TEST_F(Vectors, SumsDifferencesAndJoins) {
    mvcursor& tail = AddPoint(0, 0);
    mvcursor& from = AddPoint(1, 1);
    auto& a = VectorFrom(tail, u"1", u"2");
    auto& b = VectorFrom(tail, u"3", u"-1");
    auto& c = VectorFrom(tail, u"0", u"4");
    // The first parent is the starting point and adds nothing to the sum; the others are operands:
    // (1 + 3 + 0, 2 - 1 + 4) = (4, 5).
    auto& sum = Derived<mvdependentcalculatevectorobject>({&from, &a, &b, &c}, 0);
    EXPECT_EQ(sum.GetName(), mvstring(u"Add Vector"));
    EXPECT_EQ(sum.GetDetailsText(2), mvstring(u"[4, 5]\t"));
    EXPECT_EQ(sum.GetParentCount(), 4);
    EXPECT_EQ(sum.GetParent(3), &c);
    // Kind 1 subtracts the second operand from the first: (1 - 3, 2 + 1) = (-2, 3). The parents'
    // order therefore counts, and swapping them turns the signs.
    auto& difference = Derived<mvdependentcalculatevectorobject>({&from, &a, &b}, 1);
    EXPECT_EQ(difference.GetDetailsText(0), mvstring(u"Subtract Vector: [-2, 3]\t"));
    auto& swapped = Derived<mvdependentcalculatevectorobject>({&from, &b, &a}, 1);
    EXPECT_EQ(swapped.GetDetailsText(2), mvstring(u"[2, -3]\t"));
    auto& single = Derived<mvdependentcalculatevectorobject>({&from, &a}, 0);
    EXPECT_EQ(single.GetDetailsText(2), mvstring(u"[1, 1]\t")) << "one operand keeps its components";

    mvcursor& end = AddPoint(4, 5);
    auto& join = Derived<mvdependentjoinvectorobject>({&from, &end}, -1);
    EXPECT_EQ(join.GetDetailsText(0), mvstring(u"Join Vector: [3, 4]\t"));
    // The end is now straight above the start, so the join has components (0, 2) and its line
    // changes to the upright kind.
    Move(end, 1, 3);
    EXPECT_EQ(join.GetCurveKind(), mvaxisobject::CURVE_X_OF_Y);
    EXPECT_EQ(join.GetDetailsText(2), mvstring(u"[0, 2]\t"));
    // With the end gone there is no second point to measure to, so moving the start must not alter
    // the components.
    join.RemoveParent(&end, 1);
    Move(from, 0, 0);
    EXPECT_EQ(join.GetDetailsText(2), mvstring(u"[0, 2]\t")) << "one point keeps the last components";
}

// On the unit circle at t = 0 the velocity is (0, 1) and the acceleration
// (-1, 0) within the differences' error; a failing evaluation stops.
TEST_F(Vectors, VelocityAndAccelerationOfACurve) {
    mvtestcircle circle;
    const double h = 0.01;
    // Neither value is a possible answer, so one that was never written would be noticed.
    double x = 9, y = 9;
    ASSERT_EQ(mvparametricvectorobject::Velocity(circle, 0, h, x, y), 0);
    // The differences must be taken evenly about t = 0, where equal cosines on both sides cancel.
    // A one-sided difference over 0.01 would give about -0.005 here.
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 1, 1e-5);
    ASSERT_EQ(mvparametricvectorobject::Acceleration(circle, 0, h, x, y), 0);
    EXPECT_NEAR(x, -1, 1e-4);
    EXPECT_NEAR(y, 0, 1e-9);
    // Every t above 0 now fails, while t = 0 itself still works, so the failure meets only the
    // evaluations after it.
    circle.limit = 0;
    x = y = 9;
    EXPECT_EQ(mvparametricvectorobject::Velocity(circle, 0, h, x, y), -3);
    // The error code of the curve is passed on and x keeps its old value: nothing is stored until
    // the evaluations have succeeded.
    EXPECT_EQ(x, 9);
}

// Every vector's record reads back to the same bytes and the same values
// (each with parents of its own, so that both graphs are alike).
TEST_F(Vectors, RecordsRoundTrip) {
    using mvbuild = std::function<mvaxisobject&()>;
    const mvbuild builds[] = {
        [&]() -> mvaxisobject& { return VectorFrom(AddPoint(1, 1), u"k", u"4"); },
        [&]() -> mvaxisobject& {
            // Polar entry stores texts for r and θ beside the components, so it exercises fields
            // that the typed column leaves unused.
            auto& polar = Construct<mvvectorobject>({&AddPoint(1, 1)});
            polar.SetPolarTexts(mvstring(u"2"), mvstring(u"30"));
            polar.Recalculate();
            return polar;
        },
        [&]() -> mvaxisobject& {
            auto& vector = VectorFrom(AddPoint(1, 1), u"3", u"4");
            // The tip becomes a child of the vector and so has to travel in the vector's record.
            TipOf(vector);
            return vector;
        },
        [&]() -> mvaxisobject& {
            auto& multiple =
                Derived<mvdependentvectorobject>({&AddPoint(0, 1), &VectorFrom(AddPoint(1, 1), u"1", u"2")},
                                                 mvdependentvectorobject::KIND_MULTIPLE);
            multiple.SetFactorText(mvstring(u"3"));
            multiple.Recalculate();
            return multiple;
        },
        [&]() -> mvaxisobject& {
            // Both operands start at this one point, so the record refers to it twice and must
            // restore it as it was.
            mvcursor& tail = AddPoint(1, 1);
            return Derived<mvdependentcalculatevectorobject>(
                {&AddPoint(2, -1), &VectorFrom(tail, u"1", u"2"), &VectorFrom(tail, u"0", u"1")}, 0);
        },
        [&]() -> mvaxisobject& {
            return Derived<mvdependentjoinvectorobject>({&AddPoint(1, 1), &AddPoint(2, -1)}, -1);
        },
    };
    for (const mvbuild& build : builds) {
        // Each object is built only when its turn comes, with points of its own.
        mvaxisobject& object = build();
        const std::string bytes = Written(object);
        int result = 0;
        mvaxisobject* read = ReadBack(bytes, &result);
        ASSERT_NE(read, nullptr) << object.GetTypeId();
        EXPECT_EQ(result, PS_OK);
        EXPECT_EQ(read->GetTypeId(), object.GetTypeId());
        // Writing the copy again compares every stored field at once, including those that no
        // getter shows.
        EXPECT_TRUE(Written(*read) == bytes) << object.GetTypeId();
        EXPECT_EQ(read->GetDetailsText(1), object.GetDetailsText(1)) << object.GetTypeId();
    }
    // The tip reads back with its vector.
    auto& vector = VectorFrom(AddPoint(0, 0), u"2", u"2");
    // The other way round: the record starts from the tip, and the vector has to come along as its
    // parent.
    mvvectorcursor& tip = TipOf(vector);
    mvaxisobject* read = ReadBack(Written(tip));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTypeId(), mvvectorcursor::TypeId);
    EXPECT_NE(read->GetFlags() & mvvectorcursor::FLAG_PART_OF_OBJECT, 0u);
    // The tail (0, 0) plus (2, 2), so the copy of the tip stands where the original did.
    EXPECT_EQ(dynamic_cast<mvcursor*>(read)->GetPoint(), mvpoint(2, 2, 0));
}

// Older records: a first vector with plain numbers; dependent vectors
// without the vector part, recomputed from their source.
TEST_F(Vectors, OlderRecordsRead) {
    const mvaxisobject bare;
    // The part every axis object begins with, written from a plain object and put in front of each
    // record below.
    const std::string axis = ::Written([&](opstream& os) { WriteBaseObject<mvaxisobject>(&bare, os); });
    mvvectorobject first;
    // After the axis part come the line's gradient 2 and intercept 0, then the components 3 and 6
    // as bare numbers: (3, 6) from the origin does lie on y = 2x.
    ASSERT_EQ(ReadRecord(FramedRecord("mvvectorobject", 1,
                                      axis + Double(2) + Double(0) + Double(3) + Double(6) + Word(0)),
                         first),
              PS_OK);
    EXPECT_EQ(first.GetX(), 3);
    EXPECT_EQ(first.GetY(), 6);
    // The first version knows no polar entry, so r is left at 0 and is not worked out from the
    // components.
    EXPECT_EQ(first.GetRParameter().GetText(), mvstring(u"0"));
    EXPECT_EQ(first.GetLine().gradient, 2);

    const mvevaluatedparameter k(5.0);
    const std::string factor = ::Written([&](opstream& os) { WriteEmbeddedObject(os, k); });
    // One body for each version, in order: the factor as a bare double, then as an embedded
    // parameter, then with a further word at the end. The step 0.5 follows the factor in all
    // three.
    const std::string bodies[] = {axis + Double(5) + Double(0.5), axis + factor + Double(0.5),
                                  axis + factor + Double(0.5) + Word(0)};
    // Versions count from 1 and the array from 0, hence the index version - 1.
    for (uint32_t version = 1; version <= 3; ++version) {
        mvdependentvectorobject multiple;
        ASSERT_EQ(ReadRecord(FramedRecord("mvdependentvectorobject", version, bodies[version - 1]), multiple),
                  PS_OK)
            << version;
        EXPECT_EQ(multiple.GetFactor().GetValue(), 5);
        EXPECT_EQ(multiple.GetAltValue(0), 0.5);
    }
    mvvectorobject newer;
    // The body is only the axis part, but the version is refused first, so what is left out does
    // not matter.
    EXPECT_EQ(ReadRecord(FramedRecord("mvvectorobject", 5, axis), newer), PS_UNKNOWN_VERSION);
}

} // namespace
