#include "expressions/mvevaluatorprogram.h"

#include <iterator>

using op = mvevaluatoroperation;

// ---------------------------------------------------------------------------
// Building

void mvevaluatorprogram::Clear() {
    code_.assign(1, instruction{EndOfProgram, 0, 0, 0, 0, 0});
    bindings_.clear();
    registers_.assign(1, 0.0);
    known_.assign(1, false);
    result_ = VariableRegister;
}

mvevaluatorprogram::reg mvevaluatorprogram::Constant(double value) {
    return NewRegister(value, true);
}

mvevaluatorprogram::reg mvevaluatorprogram::Binding(const double* source) {
    const reg target = NewRegister(0.0, false);
    bindings_.push_back({target, source});
    return target;
}

mvevaluatorprogram::reg mvevaluatorprogram::Apply(mvevaluatoroperation operation, int mode, reg left,
                                                  reg right) {
    const bool binary = mvevaluatormath::IsBinary(operation);
    const bool hasOperand = operation < op::Infinity;
    if (hasOperand && known_[left] && (!binary || known_[right])) {
        double value = 0.0;
        if (mvevaluatormath::Apply(operation, registers_[left], registers_[right], mode, &value) == 0) {
            return Constant(value);
        }
    }
    reg result = 0;
    if (JoinWithProduct(operation, left, right, &result)) {
        return result;
    }
    // Constant whole exponents 2 to 4 skip the power rule's tests; the rule
    // gives the same products for them.
    if (operation == op::Power && known_[right]) {
        const double exponent = registers_[right];
        operation = exponent == 2.0   ? op::Square
                    : exponent == 3.0 ? op::Cube
                    : exponent == 4.0 ? op::FourthPower
                                      : operation;
    }
    return Emit(static_cast<uint8_t>(operation), mode, left,
                mvevaluatormath::IsBinary(operation) ? right : left);
}

// Each result register is read by one instruction only (the tree's parent
// of its node), so the product's register can be dropped. Operands are
// computed left first: a product as right operand comes after the left one.
bool mvevaluatorprogram::JoinWithProduct(mvevaluatoroperation operation, reg left, reg right, reg* result) {
    if ((operation != op::Add && operation != op::Subtract) || GetInstructionCount() == 0 || left == right) {
        return false;
    }
    instruction& previous = code_[code_.size() - 2];
    if (previous.code != static_cast<uint8_t>(op::Multiply)) {
        return false;
    }
    const bool add = operation == op::Add;
    if (previous.result == left) {
        previous.code = add ? MultiplyAdd : MultiplySubtract;
        previous.third = right;
    } else if (previous.result == right) {
        previous.code = add ? AddProduct : SubtractProduct;
        previous.third = left;
    } else {
        return false;
    }
    *result = previous.result;
    return true;
}

mvevaluatorprogram::reg mvevaluatorprogram::Emit(uint8_t code, int mode, reg left, reg right, reg third) {
    const reg result = NewRegister(0.0, false);
    const uint8_t angleMode = mode == 0 ? 0 : 1;
    code_.insert(code_.end() - 1, instruction{code, angleMode, result, left, right, third});
    return result;
}

mvevaluatorprogram::reg mvevaluatorprogram::NewRegister(double value, bool known) {
    registers_.push_back(value);
    known_.push_back(known);
    return static_cast<reg>(registers_.size() - 1);
}

// ---------------------------------------------------------------------------
// Running

// Threaded dispatch: every handler ends in its own jump to the next handler,
// which the processor predicts far better than one shared switch. The
// operation handlers are Apply with a fixed operation, so each compiles to
// its rule alone, and rules that cannot fail lose the test of the code.
// Cross-jumping would merge the handlers' dispatch jumps back into one.
#if defined(__clang__)
#define MV_KEEP_DISPATCH_JUMPS // clang has no such attribute: its jumps stay as it lays them out
#else
#define MV_KEEP_DISPATCH_JUMPS [[gnu::optimize("no-crossjumping", "no-gcse")]]
#endif
MV_KEEP_DISPATCH_JUMPS int mvevaluatorprogram::Run(double x, double* out) {
#define MV_LABEL(name) &&on##name,
    static const void* const handlers[] = {MV_EVALUATOR_OPERATIONS(MV_LABEL) && onMultiplyAdd,
                                           &&onMultiplySubtract, &&onAddProduct, &&onSubtractProduct,
                                           &&onEndOfProgram};
#undef MV_LABEL
    static_assert(std::size(handlers) == EndOfProgram + 1);

    double* const r = registers_.data();
    r[VariableRegister] = x;
    for (const binding& b : bindings_) {
        r[b.target] = *b.source;
    }
    const instruction* in = code_.data();
    int code = 0;
#define MV_NEXT()                                                                                            \
    ++in;                                                                                                    \
    goto* handlers[in->code]
    goto* handlers[in->code];

#define MV_HANDLER(name)                                                                                     \
    on##name : code = mvevaluatormath::Apply(op::name, r[in->left], r[in->right], in->mode, &r[in->result]); \
    if (code != 0) {                                                                                         \
        goto failed;                                                                                         \
    }                                                                                                        \
    MV_NEXT();
    MV_EVALUATOR_OPERATIONS(MV_HANDLER)
#undef MV_HANDLER

onMultiplyAdd : {
    const double product = r[in->left] * r[in->right];
    r[in->result] = product + r[in->third];
    MV_NEXT();
}
onMultiplySubtract : {
    const double product = r[in->left] * r[in->right];
    r[in->result] = product - r[in->third];
    MV_NEXT();
}
onAddProduct : {
    const double product = r[in->left] * r[in->right];
    r[in->result] = r[in->third] + product;
    MV_NEXT();
}
onSubtractProduct : {
    const double product = r[in->left] * r[in->right];
    r[in->result] = r[in->third] - product;
    MV_NEXT();
}
#undef MV_NEXT

onEndOfProgram:
    *out = r[result_];
    return 0;
failed:
    return Failed(static_cast<size_t>(in - code_.data()), code, out);
}

// Only the root's rule writes to the caller; the root's instruction is the
// last one, since its operands come before it.
int mvevaluatorprogram::Failed(size_t index, int code, double* out) const {
    if (index + 1 == GetInstructionCount()) {
        const instruction& in = code_[index];
        double written = *out;
        mvevaluatormath::Apply(static_cast<op>(in.code), registers_[in.left], registers_[in.right], in.mode,
                               &written);
        *out = written;
    }
    return code;
}
