/*
 * Gives each leaf of the formula tree two forms that must agree in value and code: Evaluate
 * computes straight from the node, while Compile adds the leaf to the flat program and returns the
 * register by which a parent refers to it. Numbers and π carry their value in the node; named
 * constants and secondary terms are reached through a pointer to where the value lies. Leaves that
 * fail compile to an operation whose rule in mvevaluatormath returns the same code.
 */
#include "expressions/mvevaluatorleafnodes.h"

#include <cmath>

#include "expressions/mvevaluatorconstant.h"
#include "expressions/mvevaluatorprogram.h"
#include "expressions/mvsecondaryterm.h"

using mvevaluatormath::Written;
using op = mvevaluatoroperation;

namespace {

// A value that may be missing: a constant or term node without its object.
int EvaluateBound(const double* value, double* out) {
    // A null source leaves *out unwritten, just as the Unbound rule in Apply does.
    return value != nullptr ? Written(*value, out) : mvexpressionresults::EvaluateUndefined;
}

uint32_t CompileBound(const double* value, mvevaluatorprogram& program) {
    // The address is bound, not the number, so a later change of value needs no new Compile.
    return value != nullptr ? program.Binding(value) : program.Apply(op::Unbound, 0, 0, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// mvevaluatornumbernode

int mvevaluatornumbernode::Evaluate(double* out, double) const {
    return std::isinf(value_) ? mvevaluatormath::Infinite(out) : Written(value_, out);
}

uint32_t mvevaluatornumbernode::Compile(mvevaluatorprogram& program) const {
    return std::isinf(value_) ? program.Apply(op::Infinity, 0, 0, 0) : program.Constant(value_);
}

// ---------------------------------------------------------------------------
// mvevaluatorinfinitynode

int mvevaluatorinfinitynode::Evaluate(double* out, double) const {
    return mvevaluatormath::Infinite(out);
}

uint32_t mvevaluatorinfinitynode::Compile(mvevaluatorprogram& program) const {
    return program.Apply(op::Infinity, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// mvevaluatorconstantnode

int mvevaluatorconstantnode::SetConstantValue(const mvstring& name, double value) {
    if (name == name_) {
        value_ = value;
    }
    // The base class decides the returned code, whether or not the name matched.
    return mvevaluatortreenode::SetConstantValue(name, value);
}

int mvevaluatorconstantnode::Evaluate(double* out, double) const {
    return Written(value_, out);
}

uint32_t mvevaluatorconstantnode::Compile(mvevaluatorprogram& program) const {
    return program.Constant(value_);
}

// ---------------------------------------------------------------------------
// mvevaluatordynamicconstantnode

int mvevaluatordynamicconstantnode::Evaluate(double* out, double) const {
    return EvaluateBound(constant_ != nullptr ? constant_->GetValueSource() : nullptr, out);
}

uint32_t mvevaluatordynamicconstantnode::Compile(mvevaluatorprogram& program) const {
    // The address is fetched once here, whereas Evaluate asks for it on each call, so it must not
    // move while the program is in use.
    return CompileBound(constant_ != nullptr ? constant_->GetValueSource() : nullptr, program);
}

// ---------------------------------------------------------------------------
// mvevaluatortermnode

int mvevaluatortermnode::Evaluate(double* out, double x) const {
    return Written(x, out);
}

uint32_t mvevaluatortermnode::Compile(mvevaluatorprogram&) const {
    // Adds no operation: in x*x both operands name this one register.
    return mvevaluatorprogram::VariableRegister;
}

// ---------------------------------------------------------------------------
// mvevaluatorsecondarytermnode

int mvevaluatorsecondarytermnode::Evaluate(double* out, double) const {
    return EvaluateBound(term_ != nullptr ? term_->GetValueSource() : nullptr, out);
}

uint32_t mvevaluatorsecondarytermnode::Compile(mvevaluatorprogram& program) const {
    return CompileBound(term_ != nullptr ? term_->GetValueSource() : nullptr, program);
}
