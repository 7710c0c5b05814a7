/*
 * Turns an expression tree into presentation MathML by recursion from the root: a node's kind
 * picks the layout, its text becomes a token and its operands are rendered inside. Chains of one
 * infix kind are flattened into a single row, and round brackets go wherever the layout already
 * groups its content. Each node's depth is fixed at construction from its operands, so reading it
 * needs no walk.
 */
#include "platform/symbolic/mvsymbolicexpression.h"

#include <algorithm>

namespace Expressions {

using MathML::mvmathmlexpression;

namespace {

// Invisible function application, placed between a function's name and its argument.
constexpr char16_t FunctionApplication[] = u"\u2061";

// Braced lists would copy whole subtrees at every level; the children move.
template <typename... Children> mvmathmlexpression Element(std::string tag, Children&&... children) {
    std::vector<mvmathmlexpression> list;
    list.reserve(sizeof...(children));
    (list.push_back(std::forward<Children>(children)), ...);
    return mvmathmlexpression::Layout(std::move(tag), std::move(list));
}

constexpr char16_t RoundBracket[] = u"(";
constexpr char16_t Prime = u'\'';
constexpr char16_t DoublePrime = u'"';

// The closing partner of an opening bracket or bar.
std::u16string ClosingOf(const std::u16string& opening) {
    if (opening == u"[") {
        return u"]";
    }
    if (opening == u"{") {
        return u"}";
    }
    // A bar, like any other text not matched above, closes with itself, so "|" gives "|".
    return opening == RoundBracket ? u")" : opening;
}

mvmathmlexpression Bracketed(mvmathmlexpression inner, const std::u16string& opening = RoundBracket) {
    return Element("mrow", mvmathmlexpression::Token("mo", opening), std::move(inner),
                   mvmathmlexpression::Token("mo", ClosingOf(opening)));
}

// A factorial follows its operand in one row; primes are superscripts, as
// MathML writes f′ and f″.
mvmathmlexpression PostfixMathML(const std::u16string& sign, mvmathmlexpression operand) {
    // Only a lone ' or " counts as a prime; n! falls through to the plain row of n and !.
    if (sign.size() == 1 && (sign[0] == Prime || sign[0] == DoublePrime)) {
        return Element("msup", std::move(operand),
                       mvmathmlexpression::Token("mo", sign[0] == Prime ? u"\u2032" : u"\u2033"));
    }
    return Element("mrow", std::move(operand), mvmathmlexpression::Token("mo", sign));
}

} // namespace

mvsymbolicexpression::mvsymbolicexpression(kind nodeKind, std::u16string text,
                                           std::vector<mvsymbolicexpression> operands)
    : kind_(nodeKind), text_(std::move(text)), operands_(std::move(operands)) {
    // A leaf keeps the initial depth of 1 and a parent is one deeper than its deepest operand: 2+3
    // has depth 2, (2+3) has 3.
    for (const mvsymbolicexpression& operand : operands_) {
        depth_ = std::max(depth_, operand.depth_ + 1);
    }
}

// Operands are read without a check, so whoever builds a node must give it as many as its kind
// calls for.
mvmathmlexpression mvsymbolicexpression::MathMLExpression() const {
    switch (kind_) {
    case kind::Number:
        return mvmathmlexpression::Token("mn", text_);
    case kind::Identifier:
    case kind::Constant:
        return mvmathmlexpression::Token("mi", text_);
    case kind::Signed:
        return Element("mrow", mvmathmlexpression::Token("mo", text_), operands_[0].MathMLExpression());
    case kind::Relation:
    case kind::Additive:
    case kind::Multiplicative:
    case kind::Modular:
        return InfixMathML();
    case kind::Fraction:
        return Element("mfrac", operands_[0].WithoutBrackets().MathMLExpression(),
                       operands_[1].WithoutBrackets().MathMLExpression());
    case kind::Power:
        // The base keeps its brackets, since (a+b)² would otherwise read a+b²; the raised exponent
        // needs none.
        return Element("msup", operands_[0].MathMLExpression(),
                       operands_[1].WithoutBrackets().MathMLExpression());
    case kind::Function:
        return FunctionMathML();
    case kind::SquareRoot:
        return Element("msqrt", operands_[0].WithoutBrackets().MathMLExpression());
    case kind::Brackets:
        return Bracketed(operands_[0].MathMLExpression(), text_);
    case kind::Modulus:
        return Bracketed(operands_[0].MathMLExpression(), u"|");
    case kind::Postfix:
        return PostfixMathML(text_, operands_[0].MathMLExpression());
    }
    return Element("mrow");
}

// A chain of one precedence class (a+b−c) prints as one row.
mvmathmlexpression mvsymbolicexpression::InfixMathML() const {
    std::vector<mvmathmlexpression> items;
    AppendInfixItems(items);
    return mvmathmlexpression::Layout("mrow", std::move(items));
}

// Descends only on the left: a+b−c, held as (a+b)−c, yields a, +, b, −, c. A right operand of the
// same kind stays a nested row of its own.
void mvsymbolicexpression::AppendInfixItems(std::vector<mvmathmlexpression>& items) const {
    const mvsymbolicexpression& left = operands_[0];
    if (left.kind_ == kind_) {
        left.AppendInfixItems(items);
    } else {
        items.push_back(left.MathMLExpression());
    }
    items.push_back(mvmathmlexpression::Token("mo", text_));
    items.push_back(operands_[1].MathMLExpression());
}

// The argument is always shown in brackets, typed with them or not.
mvmathmlexpression mvsymbolicexpression::FunctionMathML() const {
    return Element("mrow", mvmathmlexpression::Token("mi", text_),
                   mvmathmlexpression::Token("mo", FunctionApplication),
                   Bracketed(operands_[0].WithoutBrackets().MathMLExpression()));
}

// Peels one pair only, so ((x)) gives (x). The result refers into this tree and is valid only
// while the node lives.
const mvsymbolicexpression& mvsymbolicexpression::WithoutBrackets() const {
    return kind_ == kind::Brackets && text_ == RoundBracket ? operands_[0] : *this;
}

} // namespace Expressions
