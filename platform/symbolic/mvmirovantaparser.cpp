/*
 * Reads a maths text by recursive descent and returns it as a tree of mvsymbolicexpression, or
 * throws mvparsingfailureexception at the first thing it cannot read. Each grammar level is a
 * method that reads its operands with a tighter one: relations, sums, products, signs, powers,
 * operator words, postfix signs, then primaries. They share text_ and position_, which Peek and
 * Accept move forward, and the depth_ and inModulus_ state. Recursion goes through Nested and node
 * building through Make, where the two limits are enforced.
 */
#include "platform/symbolic/mvmirovantaparser.h"

namespace Parsing {

using Expressions::mvsymbolicexpression;
using MathematicalObjects::mvmathematicalobject;
using MathematicalObjects::mvobjectkind;
using kind = mvsymbolicexpression::kind;

namespace {

constexpr std::u16string_view RelationSigns = u"=<>\u2264\u2265\u2260";
constexpr std::u16string_view AdditiveSigns = u"+-\u2212\u00B1";
constexpr std::u16string_view SignPrefixes = u"+-\u2212\u00B1";
constexpr std::u16string_view ProductSigns = u"*\u00D7\u00F7/";
constexpr std::u16string_view SuperscriptDigits = u"\u00B2\u00B3";
constexpr std::u16string_view PostfixSigns = u"!'\"";
constexpr std::u16string_view OpeningBrackets = u"([{";
constexpr std::u16string_view ClosingBrackets = u")]}";
constexpr char16_t ModulusBar = u'|';
constexpr char16_t MinusSign = u'\u2212';
constexpr char16_t TimesSign = u'\u00D7';
constexpr char16_t InvisibleTimes = u'\u2062';

// Far beyond any typed equation: past these the text is refused instead of
// exhausting the stack (parsing recurses per nesting level; printing and
// destroying the tree recurse per tree level, and long sums nest too).
constexpr int MaximumNesting = 200;
// Counts levels of the tree, which grow without nesting in the text: 1+1+1 is read by a loop, yet
// each sign puts the sum so far one level deeper.
constexpr int MaximumTreeDepth = 1000;

// Braced lists would copy whole subtrees at every level; the operands move.
template <typename... Operands> std::vector<mvsymbolicexpression> OperandList(Operands&&... operands) {
    std::vector<mvsymbolicexpression> list;
    list.reserve(sizeof...(operands));
    (list.push_back(std::forward<Operands>(operands)), ...);
    return list;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Latin and Greek letters name variables (x, y, t, θ).
bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'\u0391' && c <= u'\u03C9');
}

// Hyphen-minus is shown as the true minus sign; * as the times sign.
char16_t ShownSign(char16_t sign) {
    switch (sign) {
    case u'-':
        return MinusSign;
    case u'*':
        return TimesSign;
    default:
        return sign;
    }
}

} // namespace

mvmirovantaparser::mvmirovantaparser(const MathematicalObjects::mvstandardobjects& standardObjects,
                                     const MathematicalObjects::mvuserobjects& userObjects)
    : standardObjects_(standardObjects), userObjects_(userObjects) {}

// wchar_t holds whole code points; the texts stay within the first plane.
mvsymbolicexpression mvmirovantaparser::ParseExpressionOrEquation(const std::wstring& text) {
    std::u16string converted;
    converted.reserve(text.size());
    for (const wchar_t c : text) {
        if (static_cast<unsigned long>(c) > 0xFFFF) {
            Fail("character outside the first plane");
        }
        converted.push_back(static_cast<char16_t>(c));
    }
    return ParseExpressionOrEquation(converted);
}

mvsymbolicexpression mvmirovantaparser::ParseExpressionOrEquation(const std::u16string& text) {
    text_ = text;
    position_ = 0;
    // A parse that threw leaves depth_ and inModulus_ as they were at the failure, so both are
    // reset for the next text.
    depth_ = 0;
    inModulus_ = false;
    mvsymbolicexpression result = ParseRelations();
    // Peek gives 0 for a NUL character as at the end: only the position
    // tells that text is left.
    Peek();
    if (position_ < text_.size()) {
        Fail("unexpected character");
    }
    return result;
}

// Grammar, loosest first.

mvsymbolicexpression mvmirovantaparser::ParseRelations() {
    mvsymbolicexpression result = ParseSum();
    char16_t sign = 0;
    while (Accept(RelationSigns, sign)) {
        // std::move only casts here; result is moved from inside OperandList, after ParseSum has
        // returned. A chain groups from the left: a=b=c becomes (a=b)=c.
        result = Make(kind::Relation, std::u16string(1, sign), OperandList(std::move(result), ParseSum()));
    }
    return result;
}

mvsymbolicexpression mvmirovantaparser::ParseSum() {
    mvsymbolicexpression result = ParseProduct();
    char16_t sign = 0;
    while (Accept(AdditiveSigns, sign)) {
        result = Make(kind::Additive, std::u16string(1, ShownSign(sign)),
                      OperandList(std::move(result), ParseProduct()));
    }
    return result;
}

// Written products, divisions and implicit products (2x, x(x+1)) share one
// level and group from the left.
mvsymbolicexpression mvmirovantaparser::ParseProduct() {
    mvsymbolicexpression result = ParseSigned();
    for (;;) {
        char16_t sign = 0;
        if (Accept(ProductSigns, sign)) {
            if (sign == u'/') {
                // The divisor is a single signed factor, so 1/2x is read as (1/2)x.
                result = Make(kind::Fraction, u"", OperandList(std::move(result), ParseSigned()));
            } else {
                result = Make(kind::Multiplicative, std::u16string(1, ShownSign(sign)),
                              OperandList(std::move(result), ParseSigned()));
            }
        } else if (StartsPrimary()) {
            result = Make(kind::Multiplicative, std::u16string(1, InvisibleTimes),
                          OperandList(std::move(result), ParsePower()));
        } else {
            return result;
        }
    }
}

mvsymbolicexpression mvmirovantaparser::ParseSigned() {
    char16_t sign = 0;
    if (!Accept(SignPrefixes, sign)) {
        return ParsePower();
    }
    // The sign covers the whole power, so -x² is -(x²). Repeated signs recurse, hence Nested.
    return Make(kind::Signed, std::u16string(1, ShownSign(sign)),
                OperandList(Nested(&mvmirovantaparser::ParseSigned)));
}

// Powers group from the right; ² and ³ square and cube what precedes them.
mvsymbolicexpression mvmirovantaparser::ParsePower() {
    mvsymbolicexpression base = ParseModular();
    char16_t superscript = 0;
    while (Accept(SuperscriptDigits, superscript)) {
        const std::u16string exponent(1, superscript == u'\u00B2' ? u'2' : u'3');
        // Each superscript wraps the power so far: x²³ becomes (x²)³.
        base = Make(kind::Power, u"", OperandList(std::move(base), Make(kind::Number, exponent)));
    }
    char16_t caret = 0;
    if (Accept(u"^", caret)) {
        // 2^3^2 becomes 2^(3^2), since the exponent is read by ParseSigned, which comes back to
        // this method; it also lets 2^-1 through.
        base = Make(kind::Power, u"", OperandList(std::move(base), Nested(&mvmirovantaparser::ParseSigned)));
    }
    return base;
}

// MOD and DIV bind more tightly than powers, as the program evaluates them.
mvsymbolicexpression mvmirovantaparser::ParseModular() {
    mvsymbolicexpression result = ParsePostfix();
    while (const mvmathematicalobject* word = FindOperator()) {
        // FindOperator has skipped the spaces, so position_ is at the word. 2^7 MOD 4 becomes 2^(7
        // MOD 4), and -7 MOD 4 becomes -(7 MOD 4).
        position_ += word->name.size();
        result = Make(kind::Modular, word->shown, OperandList(std::move(result), ParsePostfix()));
    }
    return result;
}

mvsymbolicexpression mvmirovantaparser::ParsePostfix() {
    mvsymbolicexpression operand = ParsePrimary();
    char16_t sign = 0;
    while (Accept(PostfixSigns, sign)) {
        operand = Make(kind::Postfix, std::u16string(1, sign), OperandList(std::move(operand)));
    }
    return operand;
}

mvsymbolicexpression mvmirovantaparser::ParsePrimary() {
    const char16_t next = Peek();
    if (next != 0 && OpeningBrackets.find(next) != std::u16string_view::npos) {
        return Nested(&mvmirovantaparser::ParseBrackets);
    }
    // Directly inside a modulus a bar can only close it, so it is not taken as an opening here;
    // ||x|| fails at the second bar.
    if (next == ModulusBar && !inModulus_) {
        return Nested(&mvmirovantaparser::ParseModulus);
    }
    if (IsDigit(next) || next == u'.') {
        return ParseNumber();
    }
    // An operator word is ruled out first; otherwise the M of a MOD without a left operand would
    // be read as a variable.
    if (FindOperator() == nullptr && (FindObject() != nullptr || IsLetter(next))) {
        return ParseName();
    }
    Fail(next == 0 ? "unexpected end" : "unexpected character");
}

// Inside brackets bars open moduli afresh: |(|x|+1)| reads.
mvsymbolicexpression mvmirovantaparser::ParseBrackets() {
    const char16_t opening = text_[position_++];
    // The two bracket lists are in the same order, so [ at index 1 must be closed by ] at index 1.
    const char16_t closing = ClosingBrackets[OpeningBrackets.find(opening)];
    const bool outerModulus = inModulus_;
    inModulus_ = false;
    // ParseSum, not ParseRelations: a relation sign inside brackets ends the sum and then fails as
    // a missing closing bracket.
    mvsymbolicexpression inner = ParseSum();
    // In |(|x|+1)| the inner modulus leaves the flag false, so the value from before the bracket
    // is put back for the last bar to close the outer one.
    inModulus_ = outerModulus;
    if (Peek() != closing) {
        Fail("missing closing bracket");
    }
    ++position_;
    return Make(kind::Brackets, std::u16string(1, opening), OperandList(std::move(inner)));
}

mvsymbolicexpression mvmirovantaparser::ParseModulus() {
    ++position_; // the opening bar
    inModulus_ = true;
    mvsymbolicexpression inner = ParseSum();
    inModulus_ = false;
    if (Peek() != ModulusBar) {
        Fail("missing closing bar");
    }
    ++position_;
    return Make(kind::Modulus, u"", OperandList(std::move(inner)));
}

mvsymbolicexpression mvmirovantaparser::ParseName() {
    const mvmathematicalobject* object = FindObject();
    if (object == nullptr) {
        // Without a table entry one letter is one variable, so xy is read as x, and ParseProduct
        // then multiplies by y.
        return Make(kind::Identifier, std::u16string(1, text_[position_++]));
    }
    position_ += object->name.size();
    switch (object->kind) {
    case mvobjectkind::Constant:
        return Make(kind::Constant, object->shown);
    case mvobjectkind::Function:
        // sin 2x becomes sin(2) times x, because the argument ends before the implicit product.
        return Make(kind::Function, object->shown, OperandList(ParseArgument()));
    case mvobjectkind::SquareRoot:
        return Make(kind::SquareRoot, u"", OperandList(ParseArgument()));
    case mvobjectkind::Operator:
        break; // an operator word where an operand belongs
    }
    Fail("unknown object");
}

mvsymbolicexpression mvmirovantaparser::ParseNumber() {
    const size_t start = position_;
    bool point = false;
    // A second point ends the number. Digits may be absent on one side, as in .5 or 5., and the
    // text is kept as typed.
    while (position_ < text_.size() && (IsDigit(text_[position_]) || (text_[position_] == u'.' && !point))) {
        point = point || text_[position_] == u'.';
        ++position_;
    }
    std::u16string digits = text_.substr(start, position_ - start);
    if (digits == u".") {
        Fail("number without digits");
    }
    return Make(kind::Number, std::move(digits));
}

// A function or root takes a bracketed group, or else the power that follows
// it (sin x, √x²).
mvsymbolicexpression mvmirovantaparser::ParseArgument() {
    return Nested(&mvmirovantaparser::ParsePower);
}

// Building the tree.

mvsymbolicexpression mvmirovantaparser::Nested(mvsymbolicexpression (mvmirovantaparser::*parse)()) {
    // Each way back into an equal or looser level of the grammar, by bracket, bar, sign, exponent
    // or argument, passes here, which bounds the recursion. The 201st level is refused; a throw
    // skips the decrement, which the reset at the start of a parse makes up for.
    if (++depth_ > MaximumNesting) {
        Fail("nested too deeply");
    }
    mvsymbolicexpression result = (this->*parse)();
    --depth_;
    return result;
}

mvsymbolicexpression mvmirovantaparser::Make(kind nodeKind, std::u16string text,
                                             std::vector<mvsymbolicexpression> operands) const {
    mvsymbolicexpression result(nodeKind, std::move(text), std::move(operands));
    if (result.Depth() > MaximumTreeDepth) {
        Fail("expression too long");
    }
    return result;
}

// Reading characters.

char16_t mvmirovantaparser::Peek() {
    while (position_ < text_.size() && text_[position_] == u' ') {
        ++position_;
    }
    return position_ < text_.size() ? text_[position_] : 0;
}

bool mvmirovantaparser::Accept(std::u16string_view characters, char16_t& accepted) {
    const char16_t next = Peek();
    if (next == 0 || characters.find(next) == std::u16string_view::npos) {
        return false;
    }
    accepted = next;
    ++position_;
    return true;
}

bool mvmirovantaparser::StartsPrimary() {
    const char16_t next = Peek();
    if (next == 0 || FindOperator() != nullptr) {
        return false;
    }
    // Has to match what ParsePrimary accepts, as a true answer commits ParseProduct to reading
    // another factor. A bar inside a modulus gives false, which lets the closing bar of |2x| end
    // the product.
    return OpeningBrackets.find(next) != std::u16string_view::npos || (next == ModulusBar && !inModulus_) ||
           IsDigit(next) || next == u'.' || IsLetter(next) || FindObject() != nullptr;
}

// The longer of the two tables' matches, the user's on a tie.
const mvmathematicalobject* mvmirovantaparser::FindObject() {
    const std::u16string_view rest = std::u16string_view(text_).substr(position_);
    const mvmathematicalobject* user = userObjects_.FindLongestPrefix(rest);
    const mvmathematicalobject* standard = standardObjects_.FindLongestPrefix(rest);
    // A user's si loses to the standard sin, but a user's sin replaces it. With no match in either
    // table user is null, and so is the result.
    if (standard == nullptr || (user != nullptr && user->name.size() >= standard->name.size())) {
        return user;
    }
    return standard;
}

const mvmathematicalobject* mvmirovantaparser::FindOperator() {
    // FindObject does not skip spaces itself; this moves position_ past them even when no operator
    // follows.
    Peek();
    const mvmathematicalobject* object = FindObject();
    return object != nullptr && object->kind == mvobjectkind::Operator ? object : nullptr;
}

void mvmirovantaparser::Fail(const char* reason) const {
    // The position counts UTF-16 units from 0, after any spaces Peek has skipped.
    throw mvparsingfailureexception(std::string(reason) + " at " + std::to_string(position_));
}

} // namespace Parsing
