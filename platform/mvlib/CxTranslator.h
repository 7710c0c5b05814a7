// CxTranslator: our own complex-expression evaluator, with the calls the
// complex-numbers page makes of the maker's library. Build reads a text in
// the form the page passes (lower-case names, "i" the imaginary unit, at
// most one variable) and compiles it to a flat program; CalcFor runs the
// program on std::complex<double> without touching the text again.
//
// The grammar: numbers ("2", "1.5", "1,5", "2e-3"), the names pi, e and i,
// the variable, named constants, the operators + - * / ^ (right
// associative, binding tighter than a leading minus: -z^2 is -(z^2)),
// brackets, and products written without a sign ("2z", "3(1+i)", "isin(z)",
// "az" when a and z are known names; a run of letters is read as the
// longest known names in turn). Functions take one argument, bracketed or
// not ("sin z"): sin cos tan sec cosec csc cot sinh cosh tanh sech cosech
// coth arcsin asin arccos acos arctan atan arcsinh asinh arccosh acosh
// arctanh atanh exp ln log (base 10) sqrt abs arg conj re im. Trigonometry
// is in radians. A real integer power up to 1024 is computed by repeated
// multiplication, so (1+i)^5 is exactly -4-4i and 0^2 is 0.
//
// Constants are looked up by name when the program is built and read when
// it runs: AddConst after Build changes the next CalcFor. Results that are
// not finite (1/0) are returned as they are; callers decide what they mean.
// Not done: functions of several arguments, factorials, MOD and DIV.
#pragma once

#include <complex>
#include <memory>
#include <vector>

#include "platform/mvlib/CxException.h"
#include "platform/win/windef.h"

class CxTranslator {
public:
    // Limits on hostile text: enough for anything typed, small enough that
    // the recursive reader cannot exhaust the stack.
    static constexpr size_t MaxTextLength = 4096;
    static constexpr int MaxNesting = 200;

    CxTranslator();
    ~CxTranslator();
    CxTranslator(const CxTranslator&) = delete;
    CxTranslator& operator=(const CxTranslator&) = delete;

    // Forgets the values of every constant; a built expression that uses
    // one throws CONSTANT_REMOVED until the constant is added again.
    void RemoveAllConst();
    // Defines the constant or gives it a new value: true when it is new.
    bool AddConst(const WCHAR* name, std::complex<double> value);
    // Compiles expression; variables is "" or one name ("z"). Throws
    // CxException and keeps no program when the text is refused.
    void Build(const WCHAR* variables, const WCHAR* expression);
    // The value with the variable set to *value (null without a variable).
    std::complex<double> CalcFor(const std::complex<double>* value) const;
    bool IsBuilt() const;

    // z to the integer power n (negative: of 1/z), by repeated squaring.
    static std::complex<double> IntegerPower(std::complex<double> z, long n);

    struct Program;

private:
    struct Constant {
        std::u16string name;
        std::complex<double> value;
        bool defined;
    };
    std::vector<Constant> constants_;
    std::unique_ptr<Program> program_;
};
