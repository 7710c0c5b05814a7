#include "expressions/mvevaluatorprogram.h"

#include <gtest/gtest.h>

#include "expressions/mvexpressionresults.h"

using namespace mvexpressionresults;
using op = mvevaluatoroperation;
using reg = mvevaluatorprogram::reg;

namespace {

constexpr reg X = mvevaluatorprogram::VariableRegister;

TEST(EvaluatorProgramTest, SubFormulasWithoutVariablesFoldWhenTheyEvaluateCleanly) {
    mvevaluatorprogram program;
    const reg six = program.Apply(op::Multiply, 0, program.Constant(2), program.Constant(3));
    program.SetResult(program.Apply(op::Add, 0, X, six));
    EXPECT_EQ(program.GetInstructionCount(), 1u);
    double value = 0;
    EXPECT_EQ(program.Run(1.5, &value), EvaluateOk);
    EXPECT_EQ(value, 7.5);
}

TEST(EvaluatorProgramTest, AFailingConstantSubFormulaStaysAndFailsInItsTurn) {
    mvevaluatorprogram program;
    const reg infinite = program.Apply(op::Divide, 0, program.Constant(1), program.Constant(0));
    EXPECT_EQ(program.GetInstructionCount(), 1u);
    program.SetResult(infinite);
    double value = 0;
    EXPECT_EQ(program.Run(0, &value), EvaluateInfinite);
    EXPECT_EQ(value, LargestValue);

    // Not the root: nothing is written.
    program.SetResult(program.Apply(op::Add, 0, X, infinite));
    value = 0;
    EXPECT_EQ(program.Run(0, &value), EvaluateInfinite);
    EXPECT_EQ(value, 0.0);
}

TEST(EvaluatorProgramTest, ProductsJoinTheSumThatUsesThem) {
    mvevaluatorprogram program;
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
    EXPECT_EQ(program.Run(1e103, &value), EvaluateUndefined);
}

TEST(EvaluatorProgramTest, BindingsAreReadAtEveryRun) {
    double constant = 2;
    mvevaluatorprogram program;
    program.SetResult(program.Apply(op::Multiply, 0, X, program.Binding(&constant)));
    double value = 0;
    program.Run(5, &value);
    EXPECT_EQ(value, 10.0);
    constant = -1;
    program.Run(5, &value);
    EXPECT_EQ(value, -5.0);
}

} // namespace
