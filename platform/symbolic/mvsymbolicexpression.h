// mvsymbolicexpression: the tree a parsed maths text becomes, and its
// presentation MathML. Implements numbers, names, signs, the infix operators
// by precedence class (MOD and DIV among them), fractions, powers, function
// application, roots, factorials, primes, moduli and groups in round,
// square or curly brackets; does not implement evaluation or rearrangement.
#pragma once

#include <string>
#include <vector>

#include "platform/symbolic/mvmathmlexpression.h"

namespace Expressions {

class mvsymbolicexpression {
public:
    enum class kind {
        Number,         // text: the digits
        Identifier,     // text: the name
        Constant,       // text: its sign
        Signed,         // text: the sign; one operand
        Relation,       // text: = < > ≤ ≥ ≠; two operands
        Additive,       // text: + − ±; two operands
        Multiplicative, // text: × ÷ or the invisible product; two operands
        Modular,        // text: mod or div; two operands
        Fraction,       // numerator, denominator
        Power,          // base, exponent
        Function,       // text: the function's name; its argument
        SquareRoot,     // its argument
        Brackets,       // text: the opening bracket; the bracketed expression
        Modulus,        // the expression between the bars
        Postfix,        // text: ! or a prime; its operand
    };

    mvsymbolicexpression(kind nodeKind, std::u16string text, std::vector<mvsymbolicexpression> operands = {});

    kind Kind() const { return kind_; }
    const std::u16string& Text() const { return text_; }
    const std::vector<mvsymbolicexpression>& Operands() const { return operands_; }
    // Levels from this node to its deepest leaf (a leaf has 1); printing and
    // destruction recurse this deep.
    int Depth() const { return depth_; }

    MathML::mvmathmlexpression MathMLExpression() const;

private:
    MathML::mvmathmlexpression InfixMathML() const;
    MathML::mvmathmlexpression FunctionMathML() const;
    // The expression inside round brackets, or the expression itself:
    // layouts that show their own grouping need no round brackets (square
    // and curly ones are the writer's notation and stay).
    const mvsymbolicexpression& WithoutBrackets() const;
    void AppendInfixItems(std::vector<MathML::mvmathmlexpression>& items) const;

    kind kind_;
    std::u16string text_;
    std::vector<mvsymbolicexpression> operands_;
    int depth_ = 1;
};

} // namespace Expressions
