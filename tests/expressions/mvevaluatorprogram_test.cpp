/*
 * Builds small arithmetic programs with Apply, Constant and Binding, runs them, and checks status,
 * value and instruction count. Apply returns a register that later calls can take as an operand,
 * and SetResult picks the one whose value Run writes through its pointer. The counts show which
 * operations were folded or merged; exact comparisons of doubles show that the rounding is
 * unchanged. The last test builds no program and compares the tangent pole check with a plain
 * reference calculation.
 */
#include "expressions/mvevaluatorprogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expressions/mvexpressionresults.h"

using namespace mvexpressionresults;
using op = mvevaluatoroperation;
using reg = mvevaluatorprogram::reg;

namespace {

constexpr reg X = mvevaluatorprogram::VariableRegister;

TEST(EvaluatorProgramTest, SubFormulasWithoutVariablesFoldWhenTheyEvaluateCleanly) {
    mvevaluatorprogram program;
    // 2 * 3 becomes the constant 6 during building, which leaves X + 6 as the one instruction.
    const reg six = program.Apply(op::Multiply, 0, program.Constant(2), program.Constant(3));
    program.SetResult(program.Apply(op::Add, 0, X, six));
    EXPECT_EQ(program.GetInstructionCount(), 1u);
    double value = 0;
    EXPECT_EQ(program.Run(1.5, &value), EvaluateOk);
    EXPECT_EQ(value, 7.5);
}

TEST(EvaluatorProgramTest, AFailingConstantSubFormulaStaysAndFailsInItsTurn) {
    mvevaluatorprogram program;
    // Folding 1 / 0 would hide its failure from Run, so the division stays an instruction although
    // both operands are constants.
    const reg infinite = program.Apply(op::Divide, 0, program.Constant(1), program.Constant(0));
    EXPECT_EQ(program.GetInstructionCount(), 1u);
    program.SetResult(infinite);
    double value = 0;
    EXPECT_EQ(program.Run(0, &value), EvaluateInfinite);
    EXPECT_EQ(value, LargestValue);

    // Not the root: the value is 0, whatever it held.
    program.SetResult(program.Apply(op::Add, 0, X, infinite));
    value = 5;
    EXPECT_EQ(program.Run(0, &value), EvaluateInfinite);
    EXPECT_EQ(value, 0.0);
}

TEST(EvaluatorProgramTest, ProductsJoinTheSumThatUsesThem) {
    mvevaluatorprogram program;
    // Two products and two sums make two instructions: 1 - X * 3, then X * X + difference.
    const reg product = program.Apply(op::Multiply, 0, X, program.Constant(3));
    const reg difference = program.Apply(op::Subtract, 0, program.Constant(1), product);
    program.SetResult(program.Apply(op::Add, 0, program.Apply(op::Multiply, 0, X, X), difference));
    EXPECT_EQ(program.GetInstructionCount(), 2u);
    double value = 0;
    EXPECT_EQ(program.Run(2, &value), EvaluateOk);
    EXPECT_EQ(value, 4.0 + (1.0 - 6.0));
}

TEST(EvaluatorProgramTest, ConstantWholeExponentsMultiplyAndStillReportOverflow) {
    mvevaluatorprogram program;
    program.SetResult(program.Apply(op::Power, 0, X, program.Constant(3)));
    double value = 0;
    EXPECT_EQ(program.Run(-2, &value), EvaluateOk);
    EXPECT_EQ(value, -8.0);
    // The cube would be 1e309, beyond the largest double of about 1.8e308.
    EXPECT_EQ(program.Run(1e103, &value), EvaluateUndefined);
}

// Sums of products that follow one another keep their running total in
// hand: the chain gives the sums of the tree, term after term.
TEST(EvaluatorProgramTest, AChainOfProductTermsSumsInTheTreesOrder) {
    mvevaluatorprogram program;
    reg sum = X;
    for (int k = 2; k <= 8; ++k) {
        sum = program.Apply(k % 3 == 0 ? op::Subtract : op::Add, 0, sum,
                            program.Apply(op::Multiply, 0, program.Constant(k), X));
    }
    program.SetResult(program.Apply(op::Add, 0, program.Apply(op::Multiply, 0, X, X), sum));
    // Seven terms for k = 2 to 8, plus the final X * X, take one instruction each.
    EXPECT_EQ(program.GetInstructionCount(), 8u);
    // At 1e300 the square overflows to infinity, yet the sum still counts as EvaluateOk and
    // carries the infinity as its value.
    for (const double x : {0.1, -3.7, 1e300}) {
        double expected = x;
        for (int k = 2; k <= 8; ++k) {
            expected = k % 3 == 0 ? expected - k * x : expected + k * x;
        }
        expected = x * x + expected;
        double value = 0;
        EXPECT_EQ(program.Run(x, &value), EvaluateOk);
        EXPECT_EQ(value, expected) << x;
    }
}

TEST(EvaluatorProgramTest, BindingsAreReadAtEveryRun) {
    double constant = 2;
    mvevaluatorprogram program;
    // The program keeps the address, not the 2 stored there, so the variable must outlive every
    // run.
    program.SetResult(program.Apply(op::Multiply, 0, X, program.Binding(&constant)));
    double value = 0;
    program.Run(5, &value);
    EXPECT_EQ(value, 10.0);
    constant = -1;
    program.Run(5, &value);
    EXPECT_EQ(value, -5.0);
}

// The pole test rules most angles out by a product before dividing: its
// answers are those of the quotient and remainder alone, at the poles and
// beside them, for angles of every size.
TEST(EvaluatorProgramTest, TheTangentPoleTestAnswersAsTheQuotientAndRemainderDo) {
    using namespace mvevaluatormath;
    // Both conditions matter: a very large quotient has no fraction bits and is whole for any
    // angle, so fmod decides there. For an infinite angle fmod gives NaN, which is not 0, so the
    // answer is no pole.
    const auto byQuotient = [](double a) {
        const double shifted = a + HalfPi;
        const double quotient = shifted / Pi;
        return quotient == std::trunc(quotient) && std::fmod(shifted, Pi) == 0.0;
    };
    std::vector<double> angles = {0.0,      HalfPi, -HalfPi, Pi,         90 * DegreesToRadians, 1e300, -1e300,
                                  INFINITY, NAN,    0x1p52,  0x1p51 * Pi};
    for (int k = -2000; k <= 2000; ++k) {
        const double multiple = k * Pi;
        // a + HalfPi is multiple exactly, or within an ulp of it.
        for (const double a : {multiple - HalfPi, std::nextafter(multiple - HalfPi, 0.0), k * 0.5 * Pi}) {
            angles.push_back(a);
        }
    }
    for (double a = 1e-300; a < 1e300; a *= 1.7) {
        angles.push_back(a);
        angles.push_back(-a);
    }
    int poles = 0;
    for (const double a : angles) {
        EXPECT_EQ(IsTangentPole(a), byQuotient(a)) << a;
        poles += byQuotient(a) ? 1 : 0;
    }
    // Without this, a table with no poles in it would pass by comparing false with false.
    EXPECT_GT(poles, 100); // the table reaches the poles
}

} // namespace
