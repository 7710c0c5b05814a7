// CxException: what CxTranslator throws when a text cannot be built or a
// built expression cannot be calculated. It carries one of the codes below,
// the position in the text where building stopped (-1 when calculating) and
// an English message for logs; callers turn it into their own result code.
#pragma once

#include <stdexcept>
#include <string>

class CxException : public std::runtime_error {
public:
    enum Code : int {
        EMPTY_EXPRESSION = 1, // "" or only spaces
        UNEXPECTED_CHARACTER, // "2#3", "z$"
        UNKNOWN_NAME,         // "foo(z)" with no constant foo
        MISSING_OPERAND,      // "2+", "*3", "sin"
        UNBALANCED_BRACKETS,  // "(1+z", "1+z)"
        TOO_COMPLEX,          // nesting or length beyond the limits
        BAD_VARIABLES,        // a variable list that is not one name
        NOT_BUILT,            // CalcFor before a successful Build
        MISSING_VALUE,        // CalcFor(nullptr) for an expression in a variable
        CONSTANT_REMOVED,     // a constant used by the expression was removed
    };

    CxException(Code code, int position, const std::string& message)
        : std::runtime_error(message), code_(code), position_(position) {}

    Code GetCode() const { return code_; }
    int GetPosition() const { return position_; }

private:
    Code code_;
    int position_;
};
