// mvmirovantaparser: reads a maths text as this program's users type it
// (implicit products such as 2x, unbracketed function arguments, the signs
// ², ³, √, ×, ÷, π, −, ±, ≤, ≥, ≠, moduli |x|, factorials n!, primes y',
// MOD and DIV, square and curly brackets) into a symbolic expression. Names
// are looked up in the standard and the user objects, the longest match
// first; any other letter is a one-letter variable. Implements expressions
// and chains of relations; does not implement lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/symbolic/mvparsingfailureexception.h"
#include "platform/symbolic/mvstandardobjects.h"
#include "platform/symbolic/mvsymbolicexpression.h"
#include "platform/symbolic/mvuserobjects.h"

namespace Parsing {

class mvmirovantaparser {
public:
    mvmirovantaparser(const MathematicalObjects::mvstandardobjects& standardObjects,
                      const MathematicalObjects::mvuserobjects& userObjects);

    // Throws mvparsingfailureexception when the text is not well formed.
    Expressions::mvsymbolicexpression ParseExpressionOrEquation(const std::wstring& text);
    Expressions::mvsymbolicexpression ParseExpressionOrEquation(const std::u16string& text);

private:
    using expression = Expressions::mvsymbolicexpression;

    expression ParseRelations();
    expression ParseSum();
    expression ParseProduct();
    expression ParseSigned();
    expression ParsePower();
    expression ParseModular();
    expression ParsePostfix();
    expression ParsePrimary();
    expression ParseBrackets();
    expression ParseModulus();
    expression ParseName();
    expression ParseNumber();
    expression ParseArgument();

    // Runs parse one nesting level deeper, refusing excessive nesting.
    expression Nested(expression (mvmirovantaparser::*parse)());
    // Builds a node, refusing a tree too deep to print and destroy safely.
    expression Make(expression::kind nodeKind, std::u16string text,
                    std::vector<expression> operands = {}) const;

    // The next character after spaces, or 0 at the end.
    char16_t Peek();
    bool Accept(std::u16string_view characters, char16_t& accepted);
    bool StartsPrimary();
    const MathematicalObjects::mvmathematicalobject* FindObject();
    // The operator word (MOD, DIV) at the position, or null.
    const MathematicalObjects::mvmathematicalobject* FindOperator();
    [[noreturn]] void Fail(const char* reason) const;

    const MathematicalObjects::mvstandardobjects& standardObjects_;
    const MathematicalObjects::mvuserobjects& userObjects_;
    std::u16string text_;
    size_t position_ = 0;
    int depth_ = 0;
    // Within a modulus a bar closes it: bars pair in order, as the program
    // reads them.
    bool inModulus_ = false;
};

} // namespace Parsing
