// The leaves of the evaluator's tree: numbers, the infinity sign, π, named
// constants, the main variable and secondary terms.
#pragma once

#include "core/mvstring.h"
#include "expressions/mvevaluatortreenode.h"

class mvevaluatorconstant;
class mvsecondaryterm;

// Leaves have a kind and no priority: they never climb while parsing.
template <int Kind> class mvevaluatorleafnode : public mvevaluatortreenode {
public:
    int GetKind() const final { return Kind; }
    int GetPriority() const final { return 0; }
};

// A number of the text. A number beyond the double range reads as infinite
// and fails as the infinity sign does.
class mvevaluatornumbernode final : public mvevaluatorleafnode<mvevaluatortreenode::KindValue> {
public:
    explicit mvevaluatornumbernode(double value) : value_(value) {}
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;

private:
    double value_;
};

// The infinity sign: always the largest double with EvaluateInfinite.
class mvevaluatorinfinitynode final : public mvevaluatorleafnode<mvevaluatortreenode::KindValue> {
public:
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;
};

// π and "PI": a constant with a name, whose value SetConstantValue can change.
class mvevaluatorconstantnode final : public mvevaluatorleafnode<mvevaluatortreenode::KindConstant> {
public:
    mvevaluatorconstantnode(const mvstring& name, double value) : name_(name), value_(value) {}
    int SetConstantValue(const mvstring& name, double value) override;
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;

private:
    mvstring name_;
    double value_;
};

// A named constant of the bound list, read at every evaluation; without one
// the value is undefined.
class mvevaluatordynamicconstantnode final : public mvevaluatorleafnode<mvevaluatortreenode::KindConstant> {
public:
    explicit mvevaluatordynamicconstantnode(const mvevaluatorconstant* constant) : constant_(constant) {}
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;

private:
    const mvevaluatorconstant* constant_;
};

// The main variable.
class mvevaluatortermnode final : public mvevaluatorleafnode<mvevaluatortreenode::KindVariable> {
public:
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;
};

// A secondary term of the evaluator; without one the value is undefined.
class mvevaluatorsecondarytermnode final : public mvevaluatorleafnode<mvevaluatortreenode::KindVariable> {
public:
    explicit mvevaluatorsecondarytermnode(const mvsecondaryterm* term) : term_(term) {}
    int Evaluate(double* out, double x) const override;
    uint32_t Compile(mvevaluatorprogram& program) const override;

private:
    const mvsecondaryterm* term_;
};
