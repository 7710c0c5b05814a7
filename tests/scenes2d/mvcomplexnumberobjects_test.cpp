// The objects of the complex-numbers page: numbers typed in the three forms,
// following their constants and locked unless plain; the vector clipped to
// the view and hit when hidden; calculations from one or two numbers; the
// images of curves under the presets, the Möbius form and typed functions;
// the dialogs' refusals; and the records, after which the evaluators still
// work.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplexnumberobjectdialog.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "scenes2d/mvcomplextransformationobjectdialog.h"
#include "tests/objects2d/constructions/mvconstructiontesting.h"

namespace {

using cx = std::complex<double>;

// y = x + 1, without a value for x < 0 when gapped.
class mvlinecurve : public mvaxisobject {
public:
    // The curve kind marks this as a source given by y for each x, which a transformation samples
    // across the view rather than round a closed figure.
    explicit mvlinecurve(bool gapped = false) : gapped_(gapped) { curveKind_ = CURVE_Y_OF_X; }
    int GetTypeId() const override { return 213; }
    // A result other than 0 means no value at this x. The output is written even then, so a caller
    // has to go by the return code: at x = -2 the gapped line still stores -1.
    int EvaluateY(double* out, double x) override {
        *out = x + 1;
        return gapped_ && x < 0 ? -1 : 0;
    }

private:
    bool gapped_;
};

// The helpers put numbers and images on the fixture's grid and recalculate them, so a test can
// read values straight after the call. Later changes go through SetConstant or Move, which also
// check that dependents are told.
class ComplexNumbers : public mvconstructiontest {
protected:
    void SetUp() override {
        mvconstructiontest::SetUp();
        // Set after the base has prepared the grid. The trigonometric expression with π/3 relies
        // on radians; the polar test switches to degrees for itself.
        grid.angleUnit = mvgrid::RADIANS;
    }
    // The number joins the page's point list, through which it stays reachable after the function
    // returns. Snapping is off so that the grid cannot shift its coordinates.
    mvcomplexnumberobject& AddNumber() {
        auto* number = new mvcomplexnumberobject();
        number->SetAxis(&grid);
        number->SetGridSnap(&snap);
        number->SetSnapping(0);
        points.GetInstance()->Append(number);
        return *number;
    }
    mvcomplexnumberobject& Cartesian(const char16_t* x, const char16_t* y) {
        mvcomplexnumberobject& number = AddNumber();
        number.SetCartesianTexts(mvstring(x), mvstring(y));
        number.Recalculate();
        return number;
    }
    mvcomplexnumberobject& Expression(const char16_t* text) {
        mvcomplexnumberobject& number = AddNumber();
        number.SetExpressionText(mvequationstring(text));
        number.Recalculate();
        return number;
    }
    // Sets the object's constant and tells the object.
    void SetConstant(mvaxisobject& object, const char16_t* name, double value) {
        mvconstantlist constants;
        object.GetConstants(constants);
        mvconstant* constant = constants.Find(mvstring(name));
        ASSERT_NE(constant, nullptr) << "no constant " << std::string(name, name + 1);
        constant->value = value;
        object.OnConstantChanged(dc_.get(), mvstring(name), 0);
    }
    static bool Locked(const mvcomplexnumberobject& number) {
        return (number.GetState() & mvcursor::STATE_FIXED) != 0;
    }
    // A preset of 0 or more selects that built-in mapping; a negative one selects the typed
    // function in text. The choice travels through the dialog's transfer data, so tests take the
    // same path as a user's entry.
    mvcomplextransformationobject& Transform(mvaxisobject& source, int32_t preset,
                                             const char16_t* text = u"") {
        mvcomplextransformationtransfer transfer;
        transfer.preset = preset >= 0 ? BST_CHECKED : BST_UNCHECKED;
        transfer.expression = preset >= 0 ? BST_UNCHECKED : BST_CHECKED;
        // The list needs one entry for each preset because the selected position is what
        // identifies the mapping; the strings themselves can be empty. With a typed function, max
        // keeps the first entry selected, so the list is never without a selection.
        for (int k = 0; k < mvcomplextransformationobject::PresetCount; ++k) {
            transfer.presets.AddString(u"", k == std::max(preset, 0));
        }
        transfer.text = mvequationstring(text);
        auto& image = Construct<mvcomplextransformationobject>({&source});
        image.ApplyDialogData(transfer);
        // Applying the data sets the function; recalculating then fills the samples the tests
        // read.
        image.Recalculate();
        return image;
    }
    // Centred on the origin with radius 1, so its samples start at z = 1 and reach z = i a quarter
    // turn later.
    mvcircleobject& UnitCircle() {
        mvcursor& centre = AddPoint(0, 0);
        auto& circle = Construct<mvcircleobject>({&centre});
        circle.SetRadiusText(mvstring(u"1"));
        return circle;
    }
    // Gives page coordinates, which HitTest and IsInRect take. Pixel checks need DeviceAt instead.
    TPoint Logical(double x, double y) const { return TPoint(grid.WorldToPixelX(x), grid.WorldToPixelY(y)); }
};

TEST_F(ComplexNumbers, ExpressionsInEveryNotationGiveTheNumber) {
    // The less obvious values: 2(cos(π/3) + i sin(π/3)) is 1 + √3i, and (1+i)^4 = -4, so the fifth
    // power is -4 - 4i. For ± the number takes the plus branch, and a flag records that the sign
    // was there.
    struct {
        const char16_t* text;
        double re, im;
        bool plusMinus;
    } const cases[] = {
        {u"2+3i", 2, 3, false},      {u"2+3j", 2, 3, false},
        {u"2±3i", 2, 3, true},       {u"2(cos(π/3)+isin(π/3))", 1, std::sqrt(3.0), false},
        {u"(1+i)^5", -4, -4, false}, {u"√(-4)", 0, 2, false},
    };
    for (const auto& c : cases) {
        const std::string label(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        mvcomplexnumberobject& number = Expression(c.text);
        EXPECT_EQ(number.GetMode(), mvcomplexnumberobject::MODE_EXPRESSION) << label;
        EXPECT_NEAR(number.GetX(), c.re, 1e-9) << label;
        EXPECT_NEAR(number.GetY(), c.im, 1e-9) << label;
        EXPECT_EQ(number.HasPlusMinusExpression(), c.plusMinus) << label;
        EXPECT_TRUE(Locked(number)) << label << ": an expression is no plain number";
    }
    // A refused expression leaves empty texts.
    double re = 7;
    double im = 7;
    // On refusal the result is an error code and the outputs keep what they held, here the 7 set
    // beforehand.
    EXPECT_EQ(Expression(u"1").EvaluateExpression(mvstring(u"2+*3"), &re, &im), -119);
    EXPECT_EQ(re, 7);
}

TEST_F(ComplexNumbers, TypedFormsFollowTheirConstantsAndLockUnlessPlain) {
    mvcomplexnumberobject& formula = Cartesian(u"a", u"2");
    EXPECT_TRUE(Locked(formula));
    SetConstant(formula, u"a", 1.5);
    EXPECT_DOUBLE_EQ(formula.GetX(), 1.5);
    EXPECT_DOUBLE_EQ(formula.GetY(), 2);
    // A second change shows that the formula is evaluated afresh each time and not replaced by its
    // first value.
    SetConstant(formula, u"a", 3);
    EXPECT_DOUBLE_EQ(formula.GetX(), 3);

    EXPECT_FALSE(Locked(Cartesian(u"1.5", u"2")));
    EXPECT_TRUE(Locked(Cartesian(u"-2", u"2"))) << "a sign makes a formula";

    grid.angleUnit = mvgrid::DEGREES;
    mvcomplexnumberobject& polar = AddNumber();
    polar.SetPolarTexts(mvstring(u"2"), mvstring(u"90"));
    polar.Recalculate();
    EXPECT_NEAR(polar.GetX(), 0, 1e-9);
    EXPECT_NEAR(polar.GetY(), 2, 1e-9);
    // The polar entry is turned into formulas for x and y, yet the number stays unlocked: the lock
    // depends on the typed modulus and angle, both plain here, and not on the derived text.
    EXPECT_EQ(polar.GetXParameter().GetText(), mvstring(u"2cos(90)"));
    EXPECT_FALSE(Locked(polar));

    // An expression in a constant moves with it.
    mvcomplexnumberobject& moving = Expression(u"b+2i");
    SetConstant(moving, u"b", 4);
    EXPECT_DOUBLE_EQ(moving.GetX(), 4);
    EXPECT_DOUBLE_EQ(moving.GetY(), 2);
}

TEST_F(ComplexNumbers, TheDetailsNameTheFormAndTheValues) {
    mvcomplexnumberobject& number = AddNumber();
    // The qualified call bypasses the override and gets the base class's text alone. The same base
    // text is expected after the second number's own part, although that number is another object
    // and is asked with another argument.
    const mvstring base = static_cast<mvaxisobject&>(number).mvaxisobject::GetDetailsText(0);
    EXPECT_EQ(number.GetDetailsText(0), mvstring(u"Complex Number: z = 1 + 1i\t") + base);
    EXPECT_EQ(Expression(u"2±3i").GetDetailsText(2), mvstring(u"2±3i\t") + base);
    // Never given an axis, so it has no details to report.
    mvcomplexnumberobject pageless;
    EXPECT_EQ(pageless.GetDetailsText(0), mvstring());
}

TEST_F(ComplexNumbers, TheVectorIsClippedToTheViewAndHitWhenHidden) {
    LayOut(grid, 1, 5, 1, 5);
    mvcomplexnumberobject& inside = Cartesian(u"3", u"3");
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The vector runs from the origin to (3, 3), but the view starts at 1 on both axes, so the
    // visible part begins at (1, 1). The result 1 means that some part is visible.
    ASSERT_EQ(inside.ClipVectorToView(&x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, 1, 1e-6);
    EXPECT_NEAR(y1, 1, 1e-6);
    EXPECT_NEAR(x2, 3, 1e-6);
    EXPECT_NEAR(y2, 3, 1e-6);
    // This vector goes from y = 0 down to -3 while the view begins at y = 1, so nothing is left
    // and the result is 0.
    EXPECT_EQ(Cartesian(u"3", u"-3").ClipVectorToView(&x1, &y1, &x2, &y2), 0);

    LayOut(grid, -5, 5, -5, 5);
    mvcomplexnumberobject& number = Cartesian(u"4", u"2");
    number.SetVectorShown(false);
    // Halfway along the vector to (4, 2), far enough from its end that only the vector itself can
    // be hit.
    TPoint onVector = Logical(2, 1);
    EXPECT_EQ(number.HitTest(&onVector), 1);
    TPoint beside = Logical(2, 3);
    EXPECT_EQ(number.HitTest(&beside), 0);

    // Drawn: the vector's middle is coloured when shown, not when hidden.
    Fill(White);
    number.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(2, 1), 2), White);
    number.SetVectorShown(true);
    // Drawn over the first picture without clearing it: the middle was still white after that, so
    // any colour there now comes from the vector.
    number.Draw(dc_.get(), 0, 1);
    EXPECT_NE(DarkestNear(DeviceAt(2, 1), 2), White);
}

TEST_F(ComplexNumbers, CalculationsFromOneOrTwoNumbers) {
    mvcomplexnumberobject& z1 = Cartesian(u"1", u"2");
    // Squaring 1 + 2i gives 1 + 4i - 4 = -3 + 4i. The exponent -1.5 is cut towards zero to -1,
    // giving 1/(1+2i) = (1-2i)/5 = 0.2 - 0.4i; rounding down to -2 would give another number.
    // Kinds that take no parameter are run with k = 0.
    struct {
        int32_t kind;
        double k;
        cx value;
    } const single[] = {
        {mvcomplexnumbercalcsobject::MULTIPLY_BY_SCALAR, 2, {2, 4}},
        {mvcomplexnumbercalcsobject::RAISE_TO_POWER, 2.7, {-3, 4}}, // the power truncated to 2
        {mvcomplexnumbercalcsobject::RAISE_TO_POWER, -1.5, {0.2, -0.4}},
        {mvcomplexnumbercalcsobject::MULTIPLY_BY_I, 0, {-2, 1}},
        {mvcomplexnumbercalcsobject::CONJUGATE, 0, {1, -2}},
        {mvcomplexnumbercalcsobject::REAL_PART, 0, {1, 0}},
        {mvcomplexnumbercalcsobject::IMAGINARY_PART, 0, {0, 2}},
    };
    for (const auto& c : single) {
        auto& result = Construct<mvcomplexnumbercalcsobject>({&z1}, c.kind);
        result.SetParameterText(mvstring(c.k));
        EXPECT_NEAR(result.GetX(), c.value.real(), 1e-12) << c.kind << " " << c.k;
        EXPECT_NEAR(result.GetY(), c.value.imag(), 1e-12) << c.kind << " " << c.k;
        EXPECT_EQ(result.GetParentCount(), 1);
    }
    mvcomplexnumberobject& one = Cartesian(u"1", u"1");
    mvcomplexnumberobject& i = Cartesian(u"0", u"1");
    // (1+i)/i = (1+i)(-i) = 1 - i. The parents are given as dividend, then divisor, and the order
    // matters.
    auto& quotient = Construct<mvcomplexnumbercalcsobject>({&one, &i}, mvcomplexnumbercalcsobject::DIVIDE);
    EXPECT_EQ(quotient.GetParentCount(), 2);
    EXPECT_DOUBLE_EQ(quotient.GetX(), 1);
    EXPECT_DOUBLE_EQ(quotient.GetY(), -1);

    // Dragging an operand moves the result at once.
    Move(one, 2, 2);
    EXPECT_DOUBLE_EQ(quotient.GetX(), 2);
    EXPECT_DOUBLE_EQ(quotient.GetY(), -2);

    EXPECT_EQ(Construct<mvcomplexnumbercalcsobject>({&one}, 0).GetName(),
              Construct<mvcomplexnumbercalcsobject>({&one, &i}, 8).GetName());
    // The name ends in a space, which the comparison includes.
    EXPECT_EQ(Construct<mvcomplexnumbercalcsobject>({&one}, 2).GetName(), mvstring(u"Multiply by i "));
    mvstring caption;
    EXPECT_EQ(quotient.Edit(nullptr, caption), IDCANCEL) << "no parameter to edit";
}

TEST_F(ComplexNumbers, AQuotientByZeroIsUndefinedNotDrawnNorHit) {
    mvcomplexnumberobject& one = Cartesian(u"1", u"1");
    mvcomplexnumberobject& zero = Cartesian(u"0", u"0");
    auto& quotient = Construct<mvcomplexnumbercalcsobject>({&one, &zero}, mvcomplexnumbercalcsobject::DIVIDE);
    EXPECT_FALSE(quotient.IsDefined());
    TPoint origin = Logical(0, 0);
    EXPECT_EQ(quotient.HitTest(&origin), 0);
    // From top left to bottom right around the origin, so a number left with zero coordinates
    // would be caught if being undefined were ignored.
    TRect everything(Logical(-5, 5), Logical(5, -5));
    EXPECT_EQ(quotient.IsInRect(&everything), 0);
    Fill(White);
    quotient.Draw(dc_.get(), 0, 1);
    EXPECT_EQ(DarkestNear(DeviceAt(0, 0), 4), White);
    // Defined again once the divisor is.
    Move(zero, 1, 0);
    EXPECT_TRUE(quotient.IsDefined());
    EXPECT_DOUBLE_EQ(quotient.GetX(), 1);
}

TEST_F(ComplexNumbers, ImagesOfCurvesUnderThePresetsAndTheMoebiusForm) {
    mvcircleobject& circle = UnitCircle();
    auto& joukowski = Transform(circle, mvcomplextransformationobject::PRESET_JOUKOWSKI);
    // One sample for each degree from 0 to 360, both ends included, which closes the curve.
    ASSERT_EQ(joukowski.GetSamples().size(), 361u);
    for (const auto& sample : joukowski.GetSamples()) {
        ASSERT_TRUE(sample.IsValid());
        // On the unit circle z + 1/z is 2cos θ, so the image collapses onto the real axis between
        // -2 and 2.
        EXPECT_NEAR(sample.second, 0, 1e-6);
        EXPECT_LE(std::fabs(sample.first), 2 + 1e-9);
    }
    auto& moebius = Transform(circle, mvcomplextransformationobject::PRESET_MOEBIUS);
    // With its constants untouched the form has equal numerator and denominator, (z+1)/(z+1), so
    // every sample maps to 1.
    for (const auto& sample : moebius.GetSamples()) {
        ASSERT_NEAR(sample.first, 1, 1e-12);
        ASSERT_NEAR(sample.second, 0, 1e-12);
    }
    // Its constant a moves the image at once: (2z+1)/(z+1) at z = 1 is 1.5.
    SetConstant(moebius, u"a", 2);
    EXPECT_NEAR(moebius.GetSamples().front().first, 1.5, 1e-12);

    // The conjugate of y = x + 1 lies on y = -x - 1; a view from -6 to 6
    // is sampled 801 times at steps of 0.015.
    LayOut(grid, -6, 6, -4, 4);
    mvlinecurve line;
    // The image keeps x and negates y, so sample positions can be read directly from the first
    // coordinate: 12 / 800 = 0.015, and the second sample is at -6 + 0.015 = -5.985.
    auto& mirror = Transform(line, mvcomplextransformationobject::PRESET_CONJUGATE);
    const auto& samples = mirror.GetSamples();
    ASSERT_EQ(samples.size(), 801u);
    EXPECT_DOUBLE_EQ(samples[0].first, -6);
    EXPECT_NEAR(samples[1].first, -5.985, 1e-12);
    for (const auto& sample : samples) {
        EXPECT_NEAR(sample.second, -sample.first - 1, 1e-9);
    }
    // The position is counted from 0 and is exact, so changing the wording ahead of the mapping's
    // name moves it and fails this check.
    EXPECT_EQ(mirror.GetDetailsText(0).Find(mvstring(u"Conjugation: z => z*"), 0), 24);
}

TEST_F(ComplexNumbers, AGapInTheSourceSplitsTheImage) {
    mvlinecurve gapped(true);
    // The function z leaves points where they are, so the image coincides with the source and its
    // gap lies at x < 0.
    auto& image = Transform(gapped, -1, u"z");
    ASSERT_TRUE(image.IsEvaluatorReady());
    // This point is on y = x + 1, where the source writes -1 but reports no value. It would be hit
    // if the return code were ignored.
    TPoint inGap = Logical(-2, -1);
    EXPECT_EQ(image.HitTest(&inGap), 0);
    TPoint onImage = Logical(2, 3);
    EXPECT_EQ(image.HitTest(&onImage), 1);
    // An image at infinity breaks the curve: 1/(z-i) where the line meets i.
    LayOut(grid, -400, 400, -5, 5);
    mvlinecurve line;
    auto& inverse = Transform(line, -1, u"1/(z-i)");
    ASSERT_EQ(inverse.GetSamples().size(), 801u);
    EXPECT_FALSE(inverse.GetSamples()[400].IsValid());
    EXPECT_TRUE(inverse.GetSamples()[399].IsValid());
    EXPECT_TRUE(inverse.GetSamples()[401].IsValid());
}

TEST_F(ComplexNumbers, RefusedEntriesKeepTheDialogsOpen) {
    mvcomplexnumberobject& number = Cartesian(u"1", u"2");
    // The scripted steps are played in order while Edit runs, so the script must be complete
    // before the call. The first OK is refused and raises the message box, the second closes it,
    // and the next step types into the entry dialog, which is still open.
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            // Both buttons are set explicitly because BM_SETCHECK on one radio button does not
            // clear the others.
            SendMessageW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_CARTESIAN), BM_SETCHECK,
                         BST_UNCHECKED, 0);
            SendMessageW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION), BM_SETCHECK,
                         BST_CHECKED, 0);
            SetWindowTextW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION_TEXT), u"2+*3");
        })
        .Press(IDOK)
        .Press(IDOK) // the message box
        .Act([](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, mvcomplexnumberobjectdialog::ID_EXPRESSION_TEXT), u"2±3i");
        })
        .Press(IDOK);
    mvstring caption;
    ASSERT_EQ(number.Edit(nullptr, caption), IDOK);
    // One entry for the dialog and one for the message box: the corrected text raised no second
    // message.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].kind, mvdialogkind::MessageBox);
    EXPECT_EQ(script.Asked()[1].text, u"Invalid equation entry");
    // The coordinates are read after a recalculation of the accepted text 2±3i, whose plus branch
    // gives 2 + 3i.
    number.Recalculate();
    EXPECT_DOUBLE_EQ(number.GetX(), 2);
    EXPECT_DOUBLE_EQ(number.GetY(), 3);

    // A refused function, then Cancel: the previous function is kept.
    mvcircleobject& circle = UnitCircle();
    auto& image = Transform(circle, -1, u"z^2");
    mvscripteddialogs refused;
    refused
        .Act([](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT),
                           u"z+");
        })
        .Press(IDOK)
        .Press(IDOK) // the message box
        .Cancel();
    EXPECT_EQ(image.Edit(nullptr, caption), IDCANCEL);
    ASSERT_EQ(refused.Asked().size(), 2u);
    EXPECT_EQ(refused.Asked()[1].text, u"Invalid User-Defined Transformation");
    EXPECT_EQ(image.GetExpression(), mvstring(u"z^2"));
    EXPECT_TRUE(image.IsEvaluatorReady());
}

TEST_F(ComplexNumbers, RecordsReadBackWithWorkingEvaluators) {
    mvcomplexnumberobject& number = Expression(u"c+2i");
    SetConstant(number, u"c", 1);
    number.SetVectorShown(false);
    // The cast checks that reading creates an object of the same class and not just some axis
    // object.
    auto* read = dynamic_cast<mvcomplexnumberobject*>(ReadBack(Written(number)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMode(), mvcomplexnumberobject::MODE_EXPRESSION);
    EXPECT_EQ(read->GetExpression(), mvstring(u"c+2i"));
    EXPECT_FALSE(read->IsVectorShown());
    EXPECT_FALSE(read->IsMovedSinceEdit());
    SetConstant(*read, u"c", 5);
    EXPECT_DOUBLE_EQ(read->GetX(), 5) << "the evaluator is built again after reading";

    mvcomplexnumberobject& a = Cartesian(u"1", u"2");
    mvcomplexnumberobject& b = Cartesian(u"3", u"4");
    auto& sum = Construct<mvcomplexnumbercalcsobject>({&a, &b}, mvcomplexnumbercalcsobject::ADD);
    auto* readSum = dynamic_cast<mvcomplexnumbercalcsobject*>(ReadBack(Written(sum)));
    ASSERT_NE(readSum, nullptr);
    ASSERT_EQ(readSum->GetParentCount(), 2);
    // The operands have to be found again on reading; a count of 2 alone would not show that the
    // second one is really attached.
    ASSERT_NE(readSum->GetParent(1), nullptr);
    EXPECT_DOUBLE_EQ(readSum->GetX(), 4);
    EXPECT_DOUBLE_EQ(readSum->GetY(), 6);

    mvcircleobject& circle = UnitCircle();
    auto& image = Transform(circle, -1, u"z^2");
    auto* readImage = dynamic_cast<mvcomplextransformationobject*>(ReadBack(Written(image)));
    ASSERT_NE(readImage, nullptr);
    EXPECT_EQ(readImage->GetExpression(), mvstring(u"z^2"));
    ASSERT_FALSE(readImage->GetSamples().empty());
    // The circle starts at z = 1, whose square is 1. Sample 90 is z = i at 90 degrees, whose
    // square is -1, so the typed function is applied and the source's points are not merely
    // copied.
    EXPECT_NEAR(readImage->GetSamples().front().first, 1, 1e-12) << "mapped after reading";
    EXPECT_NEAR(readImage->GetSamples()[90].first, -1, 1e-9);
}

} // namespace
