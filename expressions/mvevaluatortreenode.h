// mvevaluatortreenode: the base of every node of the evaluator's tree. A
// node has a kind (value, constant, variable, infix operator, sign,
// function), a priority that orders operators while parsing, up to two
// operand holders, and evaluates itself for a value of the main variable.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvevaluatortreebranch;
class mvevaluatorprogram;
class mvstring;

class mvevaluatortreenode : public mvobject {
public:
    // Node kinds.
    static constexpr int KindValue = 1;
    static constexpr int KindConstant = 2;
    static constexpr int KindVariable = 3;
    static constexpr int KindInfix = 4;
    static constexpr int KindSign = 5;
    static constexpr int KindFunction = 6;

    mvevaluatortreenode() = default;
    ~mvevaluatortreenode() override = default;
    mvevaluatortreenode(const mvevaluatortreenode&) = delete;
    mvevaluatortreenode& operator=(const mvevaluatortreenode&) = delete;

    // Operand holder i: infix nodes give the left holder for 0 and the right
    // one for any other i, one-operand nodes their only holder, leaves null.
    virtual mvevaluatortreebranch* GetOperand(int i);
    virtual int GetOperandCount() const { return 0; }
    // Deletes the subtree of every operand, holder 0 first.
    virtual void DeleteOperands();
    // Fixed constants of that name take the value; the call goes on to the
    // operands while the results stay positive. 1, or the last result.
    virtual int SetConstantValue(const mvstring& name, double value);
    // Circular and hyperbolic nodes store the mode; every node passes it on.
    virtual void SetAngleMode(int mode);
    // An evaluation code, and on success the node's value in *out.
    virtual int Evaluate(double* out, double x) const = 0;
    virtual int GetKind() const = 0;
    virtual int GetPriority() const = 0;
    // Adds the node to a compiled program, operands first; returns the
    // register that holds its value.
    virtual uint32_t Compile(mvevaluatorprogram& program) const = 0;

    const mvevaluatortreebranch* GetOperand(int i) const {
        return const_cast<mvevaluatortreenode*>(this)->GetOperand(i);
    }
    // A value, constant, variable or bracketed sub-formula: nothing more may
    // be attached to it.
    bool IsCompleteOperand() const { return GetKind() <= KindVariable || closed_ != 0; }
    // An operator or function still waiting for its (right) operand.
    bool HasOpenOperand() const { return GetKind() >= KindInfix && closed_ == 0; }

    // The node that holds this one as an operand; null for the root and for
    // nodes not attached. Kept by mvevaluatortreebranch.
    mvevaluatortreenode* GetParent() const { return parent_; }
    void SetParent(mvevaluatortreenode* parent) { parent_ = parent; }
    // 1 for the root of a bracketed sub-formula.
    int GetClosed() const { return closed_; }
    void SetClosed(int closed) { closed_ = closed; }

private:
    mvevaluatortreenode* parent_ = nullptr;
    int closed_ = 0;
};
