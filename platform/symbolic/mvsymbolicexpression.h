// mvsymbolicexpression: the tree a parsed maths text becomes, and its
// presentation MathML. Implements numbers, names, signs, the infix operators
// by precedence class, fractions, powers, function application, roots and
// bracketed groups; does not implement evaluation or rearrangement.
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
        Fraction,       // numerator, denominator
        Power,          // base, exponent
        Function,       // text: the function's name; its argument
        SquareRoot,     // its argument
        Brackets,       // the bracketed expression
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
    // The expression inside a bracketed group, or the expression itself:
    // layouts that show their own grouping need no brackets.
    const mvsymbolicexpression& WithoutBrackets() const;
    void AppendInfixItems(std::vector<MathML::mvmathmlexpression>& items) const;

    kind kind_;
    std::u16string text_;
    std::vector<mvsymbolicexpression> operands_;
    int depth_ = 1;
};

} // namespace Expressions
