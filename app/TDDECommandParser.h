// TDDECommandParser: the commands of a DDE execute text, parsed at once
// when the parser is made. A text is zero or more commands, each
// "[name]" or "[name(argument, ...)]", with spaces allowed around every
// part. An argument is either the characters up to the next delimiter
// (space , ( ) [ ] ") or a double-quoted text in which two double quotes
// stand for one. Parsing stops at the first error; the commands found before
// it stay readable, but the text as a whole is then invalid.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windef.h"

class TDDECommandParser {
public:
    // Why a text did not parse; where, as ErrorPosition gives it.
    enum TError : int {
        NoError = 0,
        // The text ends where more was expected: at its end, or (null) inside
        // an unquoted argument that runs to the end.
        UnexpectedEnd = 1,
        // Something other than spaces before a command that is not "[".
        MissingOpenBracket = 2,
        // A delimiter right after "[" and its spaces.
        EmptyName = 3,
        // A delimiter where an unquoted argument should start, as in "()".
        EmptyArgument = 4,
        // After ")" and its spaces, something other than "]".
        MissingCloseBracket = 5,
        // After a name, something other than "(" or "]"; null when the name
        // runs to the end of the text.
        BadNameEnd = 6,
        // A quoted argument without its closing quote (at the end of the text).
        UnclosedQuote = 7,
        // After an argument, something other than "," or ")".
        BadArgumentEnd = 8,
    };

    // Parses the text up to its terminator; null parses as the empty text.
    explicit TDDECommandParser(LPCWSTR text);

    bool IsValid() const { return errorCode_ == NoError; }
    int GetErrorCode() const { return errorCode_; }
    // Where in the parsed text the error was found (the character, or the
    // terminator for the end of the text); null when there is none.
    LPCWSTR GetErrorPosition() const { return errorPosition_; }

    int GetCommandCount() const { return static_cast<int>(commands_.size()); }
    // Null when the index is out of range.
    LPCWSTR GetCommandName(int index) const;
    // 0 when the command index is out of range.
    int GetArgumentCount(int command) const;
    // Null when either index is out of range.
    LPCWSTR GetArgument(int command, int argument) const;

private:
    struct TCommand {
        std::u16string name;
        std::vector<std::u16string> arguments;
    };

    bool ParseCommand();
    bool ParseArgumentList();
    bool ParseArgument();
    bool ParseQuotedArgument();
    bool ParseUnquotedArgument();
    bool Fail(TError code, LPCWSTR position);
    void SkipSpaces();
    bool AtEnd() const { return *cursor_ == 0; }
    // The first delimiter at or after the cursor, or null when the text ends first.
    LPCWSTR FindDelimiter() const;
    const TCommand* Command(int index) const;

    LPCWSTR cursor_;
    LPCWSTR errorPosition_ = nullptr;
    int errorCode_ = NoError;
    std::vector<TCommand> commands_;
};
