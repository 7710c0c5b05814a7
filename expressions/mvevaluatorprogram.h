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
    // The register whose value the program gives.
    void SetResult(reg result) { result_ = result; }

    // The code of the first failing instruction, or 0 with the value in *out.
    // On failure *out is what the root's rule writes when the root failed,
    // else it is left as it was.
    int Run(double x, double* out);

    // Instructions, not counting the end mark.
    size_t GetInstructionCount() const { return code_.size() - 1; }

private:
    // Instruction codes: the operations, then products joined with the sum or
    // difference that uses them (the same two roundings, one dispatch), then
    // the end mark.
    enum : uint8_t {
        MultiplyAdd = mvevaluatoroperationcount, // left·right + third
        MultiplySubtract,                        // left·right − third
        AddProduct,                              // third + left·right
        SubtractProduct,                         // third − left·right
        EndOfProgram,
    };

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

    reg Emit(uint8_t code, int mode, reg left, reg right, reg third = 0);
    // Joins a sum or difference with the product computed just before it.
    bool JoinWithProduct(mvevaluatoroperation operation, reg left, reg right, reg* result);
    reg NewRegister(double value, bool known);
    int Failed(size_t index, int code, double* out) const;

    std::vector<instruction> code_;
    std::vector<binding> bindings_;
    std::vector<double> registers_;
    // Registers whose value is fixed at compile time.
    std::vector<bool> known_;
    reg result_ = VariableRegister;
};
