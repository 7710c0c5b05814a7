/*
 * Gives tree nodes their defaults: with no operand holders the loops run zero times, while nodes
 * that have them forward each call through the holders to the subtrees.
 */
#include "expressions/mvevaluatortreenode.h"

#include "expressions/mvevaluatortreebranch.h"

// ---------------------------------------------------------------------------
// New operations

mvevaluatortreebranch* mvevaluatortreenode::GetOperand(int) {
    return nullptr;
}

void mvevaluatortreenode::DeleteOperands() {
    for (int i = 0; i < GetOperandCount(); ++i) {
        GetOperand(i)->DeleteSubtree();
    }
}

int mvevaluatortreenode::SetConstantValue(const mvstring& name, double value) {
    int result = 1;
    // A zero or negative result stops the walk; later operands are not visited.
    for (int i = 0; i < GetOperandCount() && result > 0; ++i) {
        result = GetOperand(i)->SetConstantValue(name, value);
    }
    return result;
}

void mvevaluatortreenode::SetAngleMode(int mode) {
    for (int i = 0; i < GetOperandCount(); ++i) {
        GetOperand(i)->SetAngleMode(mode);
    }
}
