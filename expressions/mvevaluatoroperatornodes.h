// The operator and function nodes of the evaluator's tree: infix operators
// with a left and a right operand, and signs and functions with one operand.
// What each computes is the rule of its operation (mvevaluatormath); the
// named node classes are the two shapes bound to one operation each.
#pragma once

#include "expressions/mvevaluatormath.h"
#include "expressions/mvevaluatortreebranch.h"
#include "expressions/mvevaluatortreenode.h"

// + - * / ^ MOD DIV between two operands.
class mvevaluatorinfixnode : public mvevaluatortreenode {
public:
    // The operation has to be an infix one, because GetPriority indexes its table with it
    // unchecked. Both branches receive this node's address, so the node must stay where it was
    // made if they keep it.
    explicit mvevaluatorinfixnode(mvevaluatoroperation operation)
        : operation_(operation), left_(this), right_(this) {}

    // Valid indexes are 0 and 1; there is no range check, and whatever is not 0 gives the right
    // branch.
    mvevaluatortreebranch* GetOperand(int i) override { return i == 0 ? &left_ : &right_; }
    int GetOperandCount() const override { return 2; }
    // Returns 0 with the value in *out, or a failure code. When an operand fails, *out stays as
    // the caller had it; when the rule fails, it holds whatever the rule wrote.
    int Evaluate(double* out, double x) const override;
    int GetKind() const override { return KindInfix; }
    // A higher number binds tighter: in 2 + 3 * 4 the sum has 1 and the product 3.
    int GetPriority() const override;
    // Returns the register that will hold the node's value. Two constant operands, as in 2 * 3,
    // can fold into a constant register holding 6 with no instruction added. An operand's register
    // must not be read elsewhere: in a * b + c the product's register may become the sum's.
    uint32_t Compile(mvevaluatorprogram& program) const override;

    mvevaluatoroperation GetOperation() const { return operation_; }

private:
    // Set once by the constructor; evaluation, priority and compilation go by it and so agree.
    mvevaluatoroperation operation_;
    mvevaluatortreebranch left_;
    mvevaluatortreebranch right_;
};

// Signs and functions. The circular and hyperbolic functions keep the angle
// mode they were made with or last given (0 degrees, else radians).
class mvevaluatoroperandnode : public mvevaluatortreenode {
public:
    // The mode is stored whatever the operation, but SetAngleMode later changes it only where the
    // operation takes one.
    mvevaluatoroperandnode(mvevaluatoroperation operation, int angleMode)
        : operation_(operation), operand_(this), angleMode_(angleMode) {}

    // The index is ignored, as there is just one branch to give.
    mvevaluatortreebranch* GetOperand(int) override { return &operand_; }
    int GetOperandCount() const override { return 1; }
    // Reaches the tree only. A compiled program has the mode copied into its instructions or
    // folded into its constants, so it must be compiled again to follow a change.
    void SetAngleMode(int mode) override;
    int Evaluate(double* out, double x) const override;
    // One class serves signs and functions, so the kind is decided from the operation at each
    // call.
    int GetKind() const override;
    // Signs give 5 and functions 7, with ^ at 6 between them: in -x^2 the power outranks the sign,
    // while in sin x^2 the function outranks the power.
    int GetPriority() const override;
    // Passes on the mode held at this moment; a function of a constant may fold to a value
    // computed under it.
    uint32_t Compile(mvevaluatorprogram& program) const override;

    mvevaluatoroperation GetOperation() const { return operation_; }
    int GetAngleMode() const { return angleMode_; }

private:
    mvevaluatoroperation operation_;
    mvevaluatortreebranch operand_;
    int angleMode_;
};

// Adds no state or behaviour, only a distinct type for each operation. NewNode picks it where
// IsBinary holds.
template <mvevaluatoroperation Operation> class mvevaluatorinfixnodeof final : public mvevaluatorinfixnode {
public:
    mvevaluatorinfixnodeof() : mvevaluatorinfixnode(Operation) {}
};

template <mvevaluatoroperation Operation>
class mvevaluatoroperandnodeof final : public mvevaluatoroperandnode {
public:
    // The default of 0 lets nodes that take no angle mode be made without an argument; for
    // circular functions it means degrees.
    explicit mvevaluatoroperandnodeof(int angleMode = 0) : mvevaluatoroperandnode(Operation, angleMode) {}
};

// A new node of one of the parser's operations (Add .. Factorial), taking
// angleMode when it is circular or hyperbolic; null when memory is short.
mvevaluatortreenode* NewOperationNode(mvevaluatoroperation operation, int angleMode);

using mvevaluatoraddnode = mvevaluatorinfixnodeof<mvevaluatoroperation::Add>;
using mvevaluatorsubtractnode = mvevaluatorinfixnodeof<mvevaluatoroperation::Subtract>;
using mvevaluatormultiplynode = mvevaluatorinfixnodeof<mvevaluatoroperation::Multiply>;
using mvevaluatordividenode = mvevaluatorinfixnodeof<mvevaluatoroperation::Divide>;
using mvevaluatorpowerofnode = mvevaluatorinfixnodeof<mvevaluatoroperation::Power>;
using mvevaluatormodnode = mvevaluatorinfixnodeof<mvevaluatoroperation::Mod>;
using mvevaluatordivnode = mvevaluatorinfixnodeof<mvevaluatoroperation::Div>;
using mvevaluatorunaryaddnode = mvevaluatoroperandnodeof<mvevaluatoroperation::UnaryPlus>;
using mvevaluatorunaryminusnode = mvevaluatoroperandnodeof<mvevaluatoroperation::UnaryMinus>;
using mvevaluatorsinnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Sin>;
using mvevaluatorcosnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Cos>;
using mvevaluatortannode = mvevaluatoroperandnodeof<mvevaluatoroperation::Tan>;
using mvevaluatorsecnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Sec>;
using mvevaluatorcosecnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Cosec>;
using mvevaluatorcotnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Cot>;
using mvevaluatorarcsinnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcSin>;
using mvevaluatorarccosnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCos>;
using mvevaluatorarctannode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcTan>;
using mvevaluatorarcsecnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcSec>;
using mvevaluatorarccosecnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCosec>;
using mvevaluatorarccotnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCot>;
using mvevaluatorsinhnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Sinh>;
using mvevaluatorcoshnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Cosh>;
using mvevaluatortanhnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Tanh>;
using mvevaluatorsechnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Sech>;
using mvevaluatorcosechnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Cosech>;
using mvevaluatorcothnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Coth>;
using mvevaluatorarcsinhnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcSinh>;
using mvevaluatorarccoshnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCosh>;
using mvevaluatorarctanhnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcTanh>;
using mvevaluatorarcsechnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcSech>;
using mvevaluatorarccosechnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCosech>;
using mvevaluatorarccothnode = mvevaluatoroperandnodeof<mvevaluatoroperation::ArcCoth>;
using mvevaluatornaturallognode = mvevaluatoroperandnodeof<mvevaluatoroperation::NaturalLog>;
using mvevaluatorlogbase10node = mvevaluatoroperandnodeof<mvevaluatoroperation::Log10>;
using mvevaluatorintnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Int>;
using mvevaluatorabsnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Abs>;
using mvevaluatorexponentnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Exponent>;
using mvevaluatorsquarerootnode = mvevaluatoroperandnodeof<mvevaluatoroperation::SquareRoot>;
using mvevaluatorfactorialnode = mvevaluatoroperandnodeof<mvevaluatoroperation::Factorial>;
