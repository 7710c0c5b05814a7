/*
 * Reads a command text from front to back in one pass. The constructor calls ParseCommand until
 * the text ends or a step fails; the parsing methods share cursor_, moving it past what they took,
 * and put names and arguments into commands_. A failing step records its error through Fail and
 * returns false, which its callers pass up unchanged, so the first error is the one kept. The
 * getters then only read the result.
 */
#include "app/TDDECommandParser.h"

#include <string_view>

namespace {

constexpr std::u16string_view Delimiters = u" ,()[]\"";
constexpr WCHAR Quote = u'"';

bool IsDelimiter(WCHAR c) {
    return Delimiters.find(c) != std::u16string_view::npos;
}

} // namespace

// Null is replaced by an empty literal, so cursor_ can be dereferenced. Error positions point into
// the caller's text, which has to outlive their use.
TDDECommandParser::TDDECommandParser(LPCWSTR text) : cursor_(text != nullptr ? text : u"") {
    while (ParseCommand() && !AtEnd()) {
    }
}

LPCWSTR TDDECommandParser::GetCommandName(int index) const {
    const TCommand* command = Command(index);
    return command != nullptr ? command->name.c_str() : nullptr;
}

int TDDECommandParser::GetArgumentCount(int command) const {
    const TCommand* found = Command(command);
    return found != nullptr ? static_cast<int>(found->arguments.size()) : 0;
}

LPCWSTR TDDECommandParser::GetArgument(int command, int argument) const {
    const TCommand* found = Command(command);
    if (found == nullptr || argument < 0 || argument >= static_cast<int>(found->arguments.size())) {
        return nullptr;
    }
    return found->arguments[static_cast<size_t>(argument)].c_str();
}

// "[", spaces, name, spaces, then "]" or "(" argument list ")" spaces "]".
// An empty rest of the text succeeds without a command.
bool TDDECommandParser::ParseCommand() {
    SkipSpaces();
    if (AtEnd()) {
        return true;
    }
    if (*cursor_ != u'[') {
        return Fail(MissingOpenBracket, cursor_);
    }
    ++cursor_;
    SkipSpaces();
    LPCWSTR delimiter = FindDelimiter();
    if (delimiter == nullptr) {
        return Fail(BadNameEnd, nullptr);
    }
    if (delimiter == cursor_) {
        return Fail(EmptyName, delimiter);
    }
    // Stored before its arguments are parsed, since the argument methods append to
    // commands_.back(). In [open(a b)] the error at b therefore leaves the command open with the
    // one argument a.
    commands_.push_back({std::u16string(cursor_, delimiter), {}});
    cursor_ = delimiter;
    SkipSpaces();
    if (AtEnd()) {
        return Fail(UnexpectedEnd, cursor_);
    }
    // Steps over the character before judging it, hence the cursor_ - 1 in the error below; the
    // end test above keeps the cursor from passing the terminator.
    const WCHAR next = *cursor_++;
    if (next == u']') {
        return true;
    }
    if (next == u'(') {
        return ParseArgumentList();
    }
    return Fail(BadNameEnd, cursor_ - 1);
}

bool TDDECommandParser::ParseArgumentList() {
    do {
        if (!ParseArgument()) {
            return false;
        }
    } while (*cursor_ != u')');
    ++cursor_;
    SkipSpaces();
    // The end of the text needs no test of its own here: the terminator is not a bracket and fails
    // the same way.
    if (*cursor_ != u']') {
        return Fail(MissingCloseBracket, cursor_);
    }
    ++cursor_;
    return true;
}

// One argument with the spaces around it, then "," (stepped over) or ")"
// (left for the list).
bool TDDECommandParser::ParseArgument() {
    SkipSpaces();
    if (AtEnd()) {
        return Fail(UnexpectedEnd, cursor_);
    }
    if (!(*cursor_ == Quote ? ParseQuotedArgument() : ParseUnquotedArgument())) {
        return false;
    }
    SkipSpaces();
    if (AtEnd()) {
        return Fail(UnexpectedEnd, cursor_);
    }
    if (*cursor_ == u')') {
        return true;
    }
    if (*cursor_ == u',') {
        ++cursor_;
        return true;
    }
    return Fail(BadArgumentEnd, cursor_);
}

bool TDDECommandParser::ParseQuotedArgument() {
    std::u16string value;
    LPCWSTR at = cursor_ + 1;
    for (;; ++at) {
        if (*at == 0) {
            return Fail(UnclosedQuote, at);
        }
        if (*at == Quote) {
            // Reading at[1] stays within the text, as *at is not the terminator. In "a""b" the
            // first inner quote is skipped and the second appended, giving a"b; a bare "" gives an
            // empty argument, which the unquoted form refuses.
            if (at[1] != Quote) {
                break;
            }
            ++at; // a doubled quote stands for one
        }
        value += *at;
    }
    commands_.back().arguments.push_back(std::move(value));
    cursor_ = at + 1;
    return true;
}

bool TDDECommandParser::ParseUnquotedArgument() {
    LPCWSTR delimiter = FindDelimiter();
    if (delimiter == nullptr) {
        return Fail(UnexpectedEnd, nullptr);
    }
    if (delimiter == cursor_) {
        return Fail(EmptyArgument, delimiter);
    }
    commands_.back().arguments.emplace_back(cursor_, delimiter);
    cursor_ = delimiter;
    return true;
}

bool TDDECommandParser::Fail(TError code, LPCWSTR position) {
    errorCode_ = code;
    errorPosition_ = position;
    return false;
}

void TDDECommandParser::SkipSpaces() {
    while (*cursor_ == u' ') {
        ++cursor_;
    }
}

LPCWSTR TDDECommandParser::FindDelimiter() const {
    for (LPCWSTR at = cursor_; *at != 0; ++at) {
        if (IsDelimiter(*at)) {
            return at;
        }
    }
    return nullptr;
}

const TDDECommandParser::TCommand* TDDECommandParser::Command(int index) const {
    return index >= 0 && index < GetCommandCount() ? &commands_[static_cast<size_t>(index)] : nullptr;
}
