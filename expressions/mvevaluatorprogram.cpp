#include "expressions/mvevaluatorprogram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

using op = mvevaluatoroperation;

// ---------------------------------------------------------------------------
// Building

void mvevaluatorprogram::Clear() {
    code_.assign(1, instruction{EndOfProgram, 0, 0, 0, 0, 0});
    bindings_.clear();
    registers_.assign(1, 0.0);
    blocks_.assign(1, block::Filled(0.0));
    known_.assign(1, false);
    result_ = VariableRegister;
    arithmetic_ = true;
    form_ = runform::Arithmetic;
}

void mvevaluatorprogram::SetResult(reg result) {
    result_ = result;
    const bool single =
        GetInstructionCount() == 1 && code_.front().result == result && CannotFail(code_.front().code);
    form_ = single ? runform::Single : arithmetic_ ? runform::Arithmetic : runform::Any;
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
    if (code_.size() >= 3 && code_[code_.size() - 3].result == previous.third) {
        previous.code += Chained;
    }
    *result = previous.result;
    return true;
}

mvevaluatorprogram::reg mvevaluatorprogram::Emit(uint8_t code, int mode, reg left, reg right, reg third) {
    const reg result = NewRegister(0.0, false);
    const uint8_t angleMode = mode == 0 ? 0 : 1;
    code_.insert(code_.end() - 1, instruction{code, angleMode, result, left, right, third});
    arithmetic_ = arithmetic_ && IsArithmetic(code);
    return result;
}

mvevaluatorprogram::reg mvevaluatorprogram::NewRegister(double value, bool known) {
    registers_.push_back(value);
    blocks_.push_back(block::Filled(value));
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

// A run's handler labels in code order. A run that keeps no running total
// runs the chained products as the plain ones.
#define MV_LABEL(name) &&on##name,
#define MV_HANDLERS(chained)                                                                                 \
    {                                                                                                        \
        MV_EVALUATOR_OPERATIONS(MV_LABEL) && onMultiplyAdd, &&onMultiplySubtract, &&onAddProduct,            \
            &&onSubtractProduct, &&onMultiplyAdd##chained, &&onMultiplySubtract##chained,                    \
            &&onAddProduct##chained, &&onSubtractProduct##chained, &&onEndOfProgram                          \
    }
#define MV_NEXT()                                                                                            \
    ++in;                                                                                                    \
    goto* handlers[in->code]
// The products joined with a sum: product p, third operand t.
#define MV_MULTIPLY_ADD(p, t) (p) + (t)
#define MV_MULTIPLY_SUBTRACT(p, t) (p) - (t)
#define MV_ADD_PRODUCT(p, t) (t) + (p)
#define MV_SUBTRACT_PRODUCT(p, t) (t) - (p)
#define MV_PRODUCTS(X, ...)                                                                                  \
    X(MultiplyAdd, MV_MULTIPLY_ADD, __VA_ARGS__)                                                             \
    X(MultiplySubtract, MV_MULTIPLY_SUBTRACT, __VA_ARGS__)                                                   \
    X(AddProduct, MV_ADD_PRODUCT, __VA_ARGS__)                                                               \
    X(SubtractProduct, MV_SUBTRACT_PRODUCT, __VA_ARGS__)

MV_KEEP_DISPATCH_JUMPS int mvevaluatorprogram::RunAny(double x, double* out) {
    static const void* const handlers[] = MV_HANDLERS();
    static_assert(std::size(handlers) == EndOfProgram + 1);

    double* const r = registers_.data();
    Load(r, x);
    const instruction* in = code_.data();
    int code = 0;
    goto* handlers[in->code];

#define MV_HANDLER(name)                                                                                     \
    on##name : code = mvevaluatormath::Apply(op::name, r[in->left], r[in->right], in->mode, &r[in->result]); \
    if (code != 0) {                                                                                         \
        goto failed;                                                                                         \
    }                                                                                                        \
    MV_NEXT();
    MV_EVALUATOR_OPERATIONS(MV_HANDLER)
#undef MV_HANDLER

#define MV_PRODUCT_HANDLER(name, rule, unused)                                                               \
    on##name : r[in->result] = rule(r[in->left] * r[in->right], r[in->third]);                               \
    MV_NEXT();
    MV_PRODUCTS(MV_PRODUCT_HANDLER, 0)
#undef MV_PRODUCT_HANDLER

onEndOfProgram:
    *out = r[result_];
    return 0;
failed:
    return Failed(
        runfailure{static_cast<uint32_t>(in - code_.data()), code}, [r](reg i) { return r[i]; }, out);
}

// Arithmetic alone: no handler calls out, so the loop keeps its values in
// the processor's registers, and the result of each instruction stays at
// hand for the next (a chain of terms adds to it without a trip through
// memory). Other codes never come here; they would run the program again
// the general way.
MV_KEEP_DISPATCH_JUMPS int mvevaluatorprogram::RunArithmetic(double x, double* out) {
    static const void* const handlers[] = MV_HANDLERS(Chained);
    static_assert(std::size(handlers) == EndOfProgram + 1);

    double* const r = registers_.data();
    Load(r, x);
    const instruction* in = code_.data();
    double last = x;
    int code = 0;
    goto* handlers[in->code];

#define MV_HANDLER(name)                                                                                     \
    on##name : if (!IsArithmetic(static_cast<uint8_t>(op::name))) {                                          \
        goto other;                                                                                          \
    }                                                                                                        \
    code = mvevaluatormath::Apply(op::name, r[in->left], r[in->right], in->mode, &last);                     \
    if (code != 0) {                                                                                         \
        goto failed;                                                                                         \
    }                                                                                                        \
    r[in->result] = last;                                                                                    \
    MV_NEXT();
    MV_EVALUATOR_OPERATIONS(MV_HANDLER)
#undef MV_HANDLER

#define MV_PRODUCT_HANDLER(name, rule, chained, third)                                                       \
    on##name##chained : last = rule(r[in->left] * r[in->right], third);                                      \
    r[in->result] = last;                                                                                    \
    MV_NEXT();
    MV_PRODUCTS(MV_PRODUCT_HANDLER, , r[in->third])
    MV_PRODUCTS(MV_PRODUCT_HANDLER, Chained, last)
#undef MV_PRODUCT_HANDLER

onEndOfProgram:
    *out = r[result_];
    return 0;
failed:
    return Failed(
        runfailure{static_cast<uint32_t>(in - code_.data()), code}, [r](reg i) { return r[i]; }, out);
other:
    return RunAny(x, out);
}

// Vector forms of the operations whose rules are plain arithmetic: the same
// roundings point by point. A zero divisor and an overflowing power fail at
// their point, so they take the point-by-point road.
template <mvevaluatoroperation Operation>
[[gnu::always_inline]] inline bool mvevaluatorprogram::ApplyToBlock(block left, block right, block* out) {
    // Whether a pair test holds at some point.
    const auto anyPoint = [](auto test) {
        auto any = test(0);
        for (int k = 1; k < PairCount; ++k) {
            any |= test(k);
        }
        return (any[0] | any[1]) != 0;
    };
    const auto each = [out](auto rule) {
        for (int k = 0; k < PairCount; ++k) {
            out->pair[k] = rule(k);
        }
    };
    constexpr lanes zero{0.0, 0.0};
    constexpr lanes infinite{INFINITY, INFINITY};
    if constexpr (Operation == op::Add) {
        each([&](int k) { return left.pair[k] + right.pair[k]; });
    } else if constexpr (Operation == op::Subtract) {
        each([&](int k) { return left.pair[k] - right.pair[k]; });
    } else if constexpr (Operation == op::Multiply) {
        each([&](int k) { return left.pair[k] * right.pair[k]; });
    } else if constexpr (Operation == op::Divide) {
        if (anyPoint([&](int k) { return right.pair[k] == zero; })) {
            return false;
        }
        each([&](int k) { return left.pair[k] / right.pair[k]; });
    } else if constexpr (Operation == op::UnaryPlus) {
        *out = left;
    } else if constexpr (Operation == op::UnaryMinus) {
        each([&](int k) { return -left.pair[k]; });
    } else if constexpr (Operation == op::Square || Operation == op::Cube || Operation == op::FourthPower) {
        block power;
        for (int k = 0; k < PairCount; ++k) {
            const lanes square = left.pair[k] * left.pair[k];
            power.pair[k] = Operation == op::Square ? square
                            : Operation == op::Cube ? square * left.pair[k]
                                                    : square * square;
        }
        if (anyPoint([&](int k) { return (power.pair[k] == infinite) | (power.pair[k] == -infinite); })) {
            return false;
        }
        *out = power;
    } else {
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline void mvevaluatorprogram::ApplyEachPoint(mvevaluatoroperation operation,
                                                                      const instruction& in, block* registers,
                                                                      runfailure* failures, uint32_t index) {
    const block left = registers[in.left];
    const block right = registers[in.right];
    block result;
    for (int i = 0; i < BlockSize; ++i) {
        double value = 0.0;
        const int code = mvevaluatormath::Apply(operation, left[i], right[i], in.mode, &value);
        result.Set(i, value);
        // The first failure of each point; later ones are its leftovers.
        if (code != 0 && failures[i].code == 0) {
            failures[i] = {index, code};
        }
    }
    registers[in.result] = result;
}

// The same dispatch over a block of points. Operations that no point can
// fail, and those whose failure one test finds, work on every point at once;
// the others, and a block where a point fails, go through Apply point by
// point. The common path tests no code.
template <bool ArithmeticOnly>
MV_KEEP_DISPATCH_JUMPS void mvevaluatorprogram::RunBlockOf(const double* xs, int count, double* values,
                                                           int* codes) {
    static const void* const handlers[] = MV_HANDLERS();
    static_assert(std::size(handlers) == EndOfProgram + 1);

    block* const p = blocks_.data();
    // Points past count repeat the last one: values nobody reads.
    if (count == BlockSize) {
        std::memcpy(p[VariableRegister].pair, xs, sizeof(block));
    } else {
        for (int i = 0; i < BlockSize; ++i) {
            p[VariableRegister].Set(i, xs[i < count ? i : count - 1]);
        }
    }
    for (const binding& b : bindings_) {
        p[b.target] = block::Filled(*b.source);
    }
    const instruction* const first = code_.data();
    const instruction* in = first;
    // Filled only once a point fails: the common block never reads them.
    runfailure failures[BlockSize];
    bool failuresNoted = false;
    goto* handlers[in->code];

#define MV_HANDLER(name)                                                                                     \
    on##name : if constexpr (ArithmeticOnly && !IsArithmetic(static_cast<uint8_t>(op::name))) {              \
        goto other;                                                                                          \
    }                                                                                                        \
    if (ApplyToBlock<op::name>(p[in->left], p[in->right], &p[in->result])) {                                 \
        MV_NEXT();                                                                                           \
    }                                                                                                        \
    if (!failuresNoted) {                                                                                    \
        std::fill(std::begin(failures), std::end(failures), runfailure{});                                   \
        failuresNoted = true;                                                                                \
    }                                                                                                        \
    ApplyEachPoint(op::name, *in, p, failures, static_cast<uint32_t>(in - first));                           \
    MV_NEXT();
    MV_EVALUATOR_OPERATIONS(MV_HANDLER)
#undef MV_HANDLER

#define MV_PRODUCT_HANDLER(name, rule, unused)                                                               \
    on##name : for (int k = 0; k < PairCount; ++k) {                                                         \
        p[in->result].pair[k] = rule(p[in->left].pair[k] * p[in->right].pair[k], p[in->third].pair[k]);      \
    }                                                                                                        \
    MV_NEXT();
    MV_PRODUCTS(MV_PRODUCT_HANDLER, 0)
#undef MV_PRODUCT_HANDLER

onEndOfProgram:
    // Copies of known size are a few moves; those of count elements calls
    // to the library.
    if (count == BlockSize) {
        std::memcpy(values, p[result_].pair, sizeof(block));
        if (!failuresNoted) {
            std::fill_n(codes, BlockSize, 0);
            return;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            values[i] = p[result_][i];
        }
    }
    if (!failuresNoted) {
        std::fill_n(codes, count, 0);
        return;
    }
    for (int i = 0; i < count; ++i) {
        codes[i] = failures[i].code;
    }
    for (int i = 0; i < count; ++i) {
        if (failures[i].code != 0) {
            Failed(
                failures[i], [p, i](reg r) { return p[r][i]; }, &values[i]);
        }
    }
    return;
other: // only a program of arithmetic alone comes here, and never
    __attribute__((unused));
    RunBlockOf<false>(xs, count, values, codes);
}

template void mvevaluatorprogram::RunBlockOf<true>(const double*, int, double*, int*);
template void mvevaluatorprogram::RunBlockOf<false>(const double*, int, double*, int*);

#undef MV_LABEL
#undef MV_HANDLERS
#undef MV_NEXT
#undef MV_MULTIPLY_ADD
#undef MV_MULTIPLY_SUBTRACT
#undef MV_ADD_PRODUCT
#undef MV_SUBTRACT_PRODUCT
#undef MV_PRODUCTS

// Only the root's rule writes to the caller; the root's instruction is the
// last one, since its operands come before it.
template <class RegisterValue>
int mvevaluatorprogram::Failed(const runfailure& failure, RegisterValue value, double* out) const {
    double written = 0.0;
    if (failure.index + 1 == GetInstructionCount()) {
        const instruction& in = code_[failure.index];
        mvevaluatormath::Apply(static_cast<op>(in.code), value(in.left), value(in.right), in.mode, &written);
    }
    *out = written;
    return failure.code;
}
