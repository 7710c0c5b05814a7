#include "expressions/mvevaluatortreebranch.h"

#include "expressions/mvevaluatorprogram.h"
#include "expressions/mvevaluatortreenode.h"
#include "expressions/mvexpressionresults.h"

namespace {

// The first operand of node that has a subtree, taken out of its holder (its
// parent link stays, so the walk can climb back); null when none is left.
mvevaluatortreenode* TakeFirstSubtree(mvevaluatortreenode* node) {
    for (int i = 0; i < node->GetOperandCount(); ++i) {
        mvevaluatortreebranch* holder = node->GetOperand(i);
        if (mvevaluatortreenode* subtree = holder->GetSubtree()) {
            holder->ReleaseSubtree();
            subtree->SetParent(node);
            return subtree;
        }
    }
    return nullptr;
}

// Deletes a tree leaf first, climbing back by the parent links: no recursion,
// so a tree of any depth goes without exhausting the stack.
void DeleteTree(mvevaluatortreenode* top) {
    mvevaluatortreenode* node = top;
    while (node != nullptr) {
        if (mvevaluatortreenode* child = TakeFirstSubtree(node)) {
            node = child;
            continue;
        }
        mvevaluatortreenode* up = node == top ? nullptr : node->GetParent();
        delete node;
        node = up;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvevaluatortreebranch::~mvevaluatortreebranch() {
    DeleteSubtree();
}

// ---------------------------------------------------------------------------
// New operations

void mvevaluatortreebranch::SetSubtree(mvevaluatortreenode* node) {
    if (node == nullptr) {
        return;
    }
    subtree_ = node;
    node->SetParent(owner_);
}

void mvevaluatortreebranch::DeleteSubtree() {
    if (subtree_ != nullptr) {
        DeleteTree(ReleaseSubtree());
    }
}

int mvevaluatortreebranch::Evaluate(double* out, double x) const {
    if (subtree_ == nullptr) {
        *out = 0.0;
        return mvexpressionresults::EvaluateMissingOperand;
    }
    return subtree_->Evaluate(out, x);
}

int mvevaluatortreebranch::SetConstantValue(const mvstring& name, double value) {
    if (subtree_ == nullptr) {
        return mvexpressionresults::EvaluateMissingOperand;
    }
    subtree_->SetConstantValue(name, value);
    return 1;
}

void mvevaluatortreebranch::SetAngleMode(int mode) {
    if (subtree_ != nullptr) {
        subtree_->SetAngleMode(mode);
    }
}

mvevaluatortreenode* mvevaluatortreebranch::ReleaseSubtree() {
    mvevaluatortreenode* subtree = subtree_;
    subtree_ = nullptr;
    if (subtree != nullptr) {
        subtree->SetParent(nullptr);
    }
    return subtree;
}

uint32_t mvevaluatortreebranch::Compile(mvevaluatorprogram& program) const {
    if (subtree_ == nullptr) {
        return program.Apply(mvevaluatoroperation::MissingOperand, 0, 0, 0);
    }
    return subtree_->Compile(program);
}
