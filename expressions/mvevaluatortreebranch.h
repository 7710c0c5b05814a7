// mvevaluatortreebranch: the holder of one operand of a node of the
// evaluator's tree, embedded in the node that has the operand. It owns its
// subtree; an empty holder is a missing operand. Storing a subtree makes the
// holder's node its parent, so parent links always follow ownership.
#pragma once

#include <cstdint>

#include "core/mvobject.h"

class mvevaluatortreenode;
class mvevaluatorprogram;
class mvstring;

class mvevaluatortreebranch : public mvobject {
public:
    explicit mvevaluatortreebranch(mvevaluatortreenode* owner) : owner_(owner) {}
    ~mvevaluatortreebranch() override;
    mvevaluatortreebranch(const mvevaluatortreebranch&) = delete;
    mvevaluatortreebranch& operator=(const mvevaluatortreebranch&) = delete;

    // Stores a node as the operand; a null node leaves the holder unchanged.
    // A subtree held before is not deleted: the caller has moved it elsewhere.
    void SetSubtree(mvevaluatortreenode* node);
    void DeleteSubtree();
    // The subtree's evaluation; an empty holder writes 0 and gives EvaluateMissingOperand.
    int Evaluate(double* out, double x) const;
    // EvaluateMissingOperand when empty, else passes the call on and gives 1.
    int SetConstantValue(const mvstring& name, double value);
    void SetAngleMode(int mode);

    mvevaluatortreenode* GetSubtree() const { return subtree_; }
    // Gives up the subtree without deleting it; its parent link is cleared.
    mvevaluatortreenode* ReleaseSubtree();
    // Adds the operand to a compiled program; returns the register of its value.
    uint32_t Compile(mvevaluatorprogram& program) const;

private:
    mvevaluatortreenode* owner_;
    mvevaluatortreenode* subtree_ = nullptr;
};
