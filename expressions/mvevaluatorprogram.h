// mvevaluatorprogram: the flat form into which mvevaluator compiles its tree
// after every parse, so that evaluation is one pass over an array with no
// allocation, no virtual call and no recursion. Every value lives in a
// register: register 0 is the main variable, then come constants (sub-formulas
// without variables are folded into them when they evaluate cleanly),
// bindings that copy a constant's or secondary term's current value at the
// start of each run, and one result register per instruction. Instructions
// run in the order in which the tree evaluates its nodes, so the first
// failure and its code are the tree's, and every value is the tree's to the
// last bit: no instruction reorders or contracts the tree's arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "expressions/mvevaluatormath.h"

class mvevaluatorprogram {
public:
    using reg = uint32_t;
    static constexpr reg VariableRegister = 0;

    mvevaluatorprogram() { Clear(); }

    // Back to the program of nothing but the main variable.
    void Clear();

    // Building, operands before the operation that uses them.
    reg Constant(double value);
    // A register that takes *source at the start of every run.
    reg Binding(const double* source);
    // An operation of the tree on the values of left and right (right unused
    // by one-operand operations). Folded into a constant when every operand
    // is constant and the rule succeeds; otherwise one instruction.
    reg Apply(mvevaluatoroperation operation, int mode, reg left, reg right);
    // The register whose value the program gives; building ends with it.
    void SetResult(reg result);

    // The code of the first failing instruction, or 0 with the value in *out.
    // On failure *out is what the root's rule writes when the root failed
    // (0 where the rule writes nothing), else 0.
    int Run(double x, double* out) {
        if (form_ == runform::Single) {
            return RunSingle(x, out);
        }
        return form_ == runform::Arithmetic ? RunArithmetic(x, out) : RunAny(x, out);
    }
    // The most points RunBlock takes.
    static constexpr int BlockSize = 8;
    // Run at each of the count points xs (1 to BlockSize) in one pass over
    // the instructions: codes[i] and values[i] as Run gives them for xs[i].
    // A failure at one point stops none: the instructions after it compute
    // values nobody reads.
    void RunBlock(const double* xs, int count, double* values, int* codes) {
        arithmetic_ ? RunBlockOf<true>(xs, count, values, codes)
                    : RunBlockOf<false>(xs, count, values, codes);
    }

    // Instructions, not counting the end mark.
    size_t GetInstructionCount() const { return code_.size() - 1; }

private:
    // Instruction codes: the operations, then products joined with the sum or
    // difference that uses them (the same two roundings, one dispatch), the
    // same whose third operand is the result of the instruction just before
    // (a chain of terms), then the end mark.
    enum : uint8_t {
        MultiplyAdd = mvevaluatoroperationcount, // left·right + third
        MultiplySubtract,                        // left·right − third
        AddProduct,                              // third + left·right
        SubtractProduct,                         // third − left·right
        MultiplyAddChained,
        MultiplySubtractChained,
        AddProductChained,
        SubtractProductChained,
        EndOfProgram,
    };
    static constexpr uint8_t Chained = MultiplyAddChained - MultiplyAdd;

    struct instruction {
        uint8_t code;
        uint8_t mode;
        reg result;
        reg left;
        reg right;
        reg third;
    };
    struct binding {
        reg target;
        const double* source;
    };

    // Where a run first failed: its instruction and code (0: no failure).
    struct runfailure {
        uint32_t index = 0;
        int32_t code = 0;
    };
    // A register of RunBlock: its value at each point of the block, in
    // pairs that the processor's two-lane instructions work on where no
    // point can fail.
    using lanes = double __attribute__((vector_size(2 * sizeof(double))));
    static constexpr int PairCount = BlockSize / 2;
    struct block {
        lanes pair[PairCount];

        double operator[](int i) const { return pair[i / 2][i % 2]; }
        void Set(int i, double value) { pair[i / 2][i % 2] = value; }
        static block Filled(double value) {
            block b;
            for (lanes& l : b.pair) {
                l = lanes{value, value};
            }
            return b;
        }
    };

    // Programs of arithmetic alone run without a call out of the loop,
    // keeping the result of each instruction at hand for the next.
    static constexpr bool IsArithmetic(uint8_t code) {
        switch (static_cast<mvevaluatoroperation>(code)) {
        case mvevaluatoroperation::Add:
        case mvevaluatoroperation::Subtract:
        case mvevaluatoroperation::Multiply:
        case mvevaluatoroperation::Divide:
        case mvevaluatoroperation::UnaryPlus:
        case mvevaluatoroperation::UnaryMinus:
        case mvevaluatoroperation::Abs:
        case mvevaluatoroperation::Square:
        case mvevaluatoroperation::Cube:
        case mvevaluatoroperation::FourthPower:
            return true;
        default:
            // The products joined with sums are made of multiplications.
            return code >= MultiplyAdd && code < EndOfProgram;
        }
    }
    // How Run goes: a program of one instruction that cannot fail (a line
    // m·x + c, a sum) runs in line, without the dispatch; one of arithmetic
    // alone runs in a loop that calls nothing; any other in the general one.
    enum class runform : uint8_t { Single, Arithmetic, Any };
    // Arithmetic that cannot fail: no division, no power that may overflow.
    static constexpr bool CannotFail(uint8_t code) {
        using enum mvevaluatoroperation;
        const auto operation = static_cast<mvevaluatoroperation>(code);
        return IsArithmetic(code) && operation != Divide && operation != Square && operation != Cube &&
               operation != FourthPower;
    }
    int RunSingle(double x, double* out) {
        double* const r = registers_.data();
        Load(r, x);
        const instruction& in = code_.front();
        const double left = r[in.left];
        const double right = r[in.right];
        switch (in.code) {
        case static_cast<uint8_t>(mvevaluatoroperation::Add):
            *out = left + right;
            break;
        case static_cast<uint8_t>(mvevaluatoroperation::Subtract):
            *out = left - right;
            break;
        case static_cast<uint8_t>(mvevaluatoroperation::Multiply):
            *out = left * right;
            break;
        case static_cast<uint8_t>(mvevaluatoroperation::UnaryPlus):
            *out = left;
            break;
        case static_cast<uint8_t>(mvevaluatoroperation::UnaryMinus):
            *out = -left;
            break;
        case static_cast<uint8_t>(mvevaluatoroperation::Abs):
            *out = std::fabs(left);
            break;
        case MultiplyAdd:
            *out = left * right + r[in.third];
            break;
        case MultiplySubtract:
            *out = left * right - r[in.third];
            break;
        case AddProduct:
            *out = r[in.third] + left * right;
            break;
        default: // SubtractProduct
            *out = r[in.third] - left * right;
            break;
        }
        return 0;
    }
    int RunArithmetic(double x, double* out);
    // The variable and the bindings' current values into a lane's registers.
    void Load(double* lane, double x) const {
        lane[VariableRegister] = x;
        for (const binding& b : bindings_) {
            lane[b.target] = *b.source;
        }
    }
    int RunAny(double x, double* out);
    reg Emit(uint8_t code, int mode, reg left, reg right, reg third = 0);
    // Joins a sum or difference with the product computed just before it.
    bool JoinWithProduct(mvevaluatoroperation operation, reg left, reg right, reg* result);
    reg NewRegister(double value, bool known);
    // The code of the first failure, with what the root's rule writes in
    // *out when the root failed (0 where it writes nothing), else 0; value
    // gives a register's value in the failed run.
    template <class RegisterValue>
    int Failed(const runfailure& failure, RegisterValue value, double* out) const;
    // RunBlock, for a program of arithmetic alone (which calls out of its
    // loop nowhere) or for any program.
    template <bool ArithmeticOnly> void RunBlockOf(const double* xs, int count, double* values, int* codes);
    // The operation at every point at once: false, with nothing written,
    // where it has no such form or a point would fail.
    template <mvevaluatoroperation Operation> static bool ApplyToBlock(block left, block right, block* out);
    // The operation through Apply point by point, noting each point's first
    // failure.
    static void ApplyEachPoint(mvevaluatoroperation operation, const instruction& in, block* registers,
                               runfailure* failures, uint32_t index);

    std::vector<instruction> code_;
    std::vector<binding> bindings_;
    std::vector<double> registers_;
    // The registers of RunBlock.
    std::vector<block> blocks_;
    // Registers whose value is fixed at compile time.
    std::vector<bool> known_;
    reg result_ = VariableRegister;
    bool arithmetic_ = true;
    runform form_ = runform::Arithmetic;
};
