/*
 * Builds and runs the tree's operator and function nodes. NewOperationNode picks a factory by
 * operation number from a table made at compile time. The node then evaluates or compiles its
 * operands and hands their values, or their registers, to one shared rule chosen by its operation.
 */
#include "expressions/mvevaluatoroperatornodes.h"

#include <array>
#include <new>
#include <utility>

#include "expressions/mvevaluatorprogram.h"

using op = mvevaluatoroperation;

namespace {

// Parsing priorities of the infix operators, by operation: functions, MOD
// and DIV (7) above ^ (6) above signs (5) above / above * above - above +.
constexpr int InfixPriorities[] = {1, 2, 3, 4, 6, 7, 7};
// The table is indexed by the operation's number, so Div has to stay at 6, the last infix one; an
// operation added before it without a priority stops the build.
static_assert(std::size(InfixPriorities) == static_cast<size_t>(op::Div) + 1);
constexpr int SignPriority = 5;
constexpr int FunctionPriority = 7;

bool IsSign(op operation) {
    return operation == op::UnaryPlus || operation == op::UnaryMinus;
}

// The nothrow form gives null when memory is short instead of throwing, and infix nodes drop
// angleMode.
template <op Operation> mvevaluatortreenode* NewNode(int angleMode) {
    if constexpr (mvevaluatormath::IsBinary(Operation)) {
        return new (std::nothrow) mvevaluatorinfixnodeof<Operation>();
    } else {
        return new (std::nothrow) mvevaluatoroperandnodeof<Operation>(angleMode);
    }
}

// Expands 0, 1, 2 and so on into one NewNode pointer each, so entry i makes the node of operation
// i.
template <size_t... I> constexpr auto MakeNodeFactories(std::index_sequence<I...>) {
    return std::array<mvevaluatortreenode* (*)(int), sizeof...(I)>{&NewNode<static_cast<op>(I)>...};
}

constexpr auto NodeFactories =
    MakeNodeFactories(std::make_index_sequence<mvevaluatormath::NodeOperationCount>());

} // namespace

mvevaluatortreenode* NewOperationNode(mvevaluatoroperation operation, int angleMode) {
    const auto index = static_cast<size_t>(operation);
    // An operation numbered past the table also gives null.
    return index < NodeFactories.size() ? NodeFactories[index](angleMode) : nullptr;
}

// ---------------------------------------------------------------------------
// mvevaluatorinfixnode

int mvevaluatorinfixnode::Evaluate(double* out, double x) const {
    double l = 0.0;
    double r = 0.0;
    // A failing left operand keeps the right one from being evaluated, so the code returned is the
    // first failure from left to right.
    if (const int result = left_.Evaluate(&l, x)) {
        return result;
    }
    if (const int result = right_.Evaluate(&r, x)) {
        return result;
    }
    return mvevaluatormath::Apply(operation_, l, r, 0, out);
}

int mvevaluatorinfixnode::GetPriority() const {
    return InfixPriorities[static_cast<size_t>(operation_)];
}

uint32_t mvevaluatorinfixnode::Compile(mvevaluatorprogram& program) const {
    // Two statements fix the order, which function arguments would leave open. JoinWithProduct
    // relies on it: a product on the right is then the last instruction.
    const uint32_t l = left_.Compile(program);
    const uint32_t r = right_.Compile(program);
    return program.Apply(operation_, 0, l, r);
}

// ---------------------------------------------------------------------------
// mvevaluatoroperandnode

void mvevaluatoroperandnode::SetAngleMode(int mode) {
    if (mvevaluatormath::TakesAngleMode(operation_)) {
        angleMode_ = mode;
    }
    mvevaluatortreenode::SetAngleMode(mode);
}

int mvevaluatoroperandnode::Evaluate(double* out, double x) const {
    double v = 0.0;
    if (const int result = operand_.Evaluate(&v, x)) {
        return result;
    }
    // The 0.0 only fills the unused right operand.
    return mvevaluatormath::Apply(operation_, v, 0.0, angleMode_, out);
}

int mvevaluatoroperandnode::GetKind() const {
    return IsSign(operation_) ? KindSign : KindFunction;
}

int mvevaluatoroperandnode::GetPriority() const {
    return IsSign(operation_) ? SignPriority : FunctionPriority;
}

uint32_t mvevaluatoroperandnode::Compile(mvevaluatorprogram& program) const {
    // The 0 is a placeholder: for one operand the program stores the left register in both places.
    return program.Apply(operation_, angleMode_, operand_.Compile(program), 0);
}
