/*
 * Cuts the source text into tokens on demand, one for each call of Next. The state is a byte
 * position and a line count, which move forward together. Next skips blanks and comments, then
 * chooses the kind of token from its first character; string literals go through the escape and
 * UTF-8 readers and come out as UTF-16. Malformed input throws with the file and line, and at the
 * end of the text Next keeps returning end tokens.
 */
#include "rctokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace rcgen {
namespace {

// Plain range tests do not depend on the locale and accept negative char values, which
// std::isdigit does not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The minus sign is a token of its own, so -1 arrives as two tokens and the parser has to apply
// the sign.
bool IsPunctuation(char c) {
    return c == '{' || c == '}' || c == ',' || c == '|' || c == '-';
}

// Codes from 0x10000 up become a surrogate pair. For U+1F600 the remainder is 0xF600, giving
// 0xD83D and 0xDE00. The caller must pass at most 0x10FFFF, or the high half would leave its
// range.
void AppendUtf16(std::u16string& out, uint32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

} // namespace

token tokenizer::Next() {
    SkipBlanksAndComments();
    token next;
    // Taken after the skipping, so it is the line where the token itself starts.
    next.line = line_;
    if (at_ >= text_.size()) {
        // A new token has the kind end by default.
        return next;
    }
    char c = text_[at_];
    if (IsIdentifierStart(c)) {
        next.kind = tokenkind::identifier;
        while (at_ < text_.size() && (IsIdentifierStart(text_[at_]) || IsDigit(text_[at_]))) {
            next.text.push_back(text_[at_++]);
        }
    } else if (IsDigit(c)) {
        next.kind = tokenkind::number;
        // Letters are taken too, so that 0x1F stays one token. This also lets 12ab through as a
        // number, which ParseUnsigned then refuses.
        while (at_ < text_.size() && (IsDigit(text_[at_]) || IsIdentifierStart(text_[at_]))) {
            next.text.push_back(text_[at_++]);
        }
    } else if (c == '"') {
        next.kind = tokenkind::string;
        next.value = ReadString();
    } else if (IsPunctuation(c)) {
        next.kind = tokenkind::punctuation;
        next.text = std::string(1, c);
        ++at_;
    } else {
        Fail(std::string("unexpected character '") + c + "'");
    }
    return next;
}

void tokenizer::FailAt(int line, const std::string& message) const {
    throw std::runtime_error(fileName_ + ":" + std::to_string(line) + ": " + message);
}

void tokenizer::SkipBlanksAndComments() {
    while (at_ < text_.size()) {
        std::string_view rest(text_.data() + at_, text_.size() - at_);
        if (rest.starts_with("//")) {
            // Stops on the newline, not after it, so that the next pass counts the line. Without a
            // newline, find returns the largest size_t and min turns it into the end of the text.
            at_ = std::min(text_.find('\n', at_), text_.size());
        } else if (rest.starts_with("/*")) {
            size_t end = text_.find("*/", at_ + 2);
            if (end == std::string::npos) {
                Fail("comment without its end");
            }
            for (size_t i = at_; i < end; ++i) {
                line_ += text_[i] == '\n' ? 1 : 0;
            }
            at_ = end + 2;
        } else if (rest.front() == '\n') {
            ++line_;
            ++at_;
        } else if (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r') {
            ++at_;
        } else {
            return;
        }
    }
}

std::u16string tokenizer::ReadString() {
    std::u16string value;
    ++at_; // opening quote
    while (true) {
        // A literal cannot span lines, which is why line_ needs no counting in this loop.
        if (at_ >= text_.size() || text_[at_] == '\n') {
            Fail("string without its closing quote");
        }
        char c = text_[at_];
        if (c == '"') {
            ++at_;
            return value;
        }
        if (c == '\\') {
            value.push_back(ReadEscape());
        } else {
            AppendUtf16(value, ReadCodePoint());
        }
    }
}

char16_t tokenizer::ReadEscape() {
    ++at_; // backslash
    if (at_ >= text_.size()) {
        Fail("string without its closing quote");
    }
    // Moves past the escape letter, so ReadHexUnit starts at the first digit.
    char c = text_[at_++];
    switch (c) {
    case '\\':
        return u'\\';
    case '"':
        return u'"';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'u':
        return ReadHexUnit();
    default:
        Fail(std::string("unknown escape \\") + c);
    }
}

char16_t tokenizer::ReadHexUnit() {
    uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        // At the end of the text the zero stands for a character that is no digit, so a cut-off
        // escape gets the same error.
        char c = at_ < text_.size() ? text_[at_] : '\0';
        int digit = IsDigit(c)               ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) {
            Fail("\\u needs four hexadecimal digits");
        }
        unit = unit * 16 + static_cast<uint32_t>(digit);
        ++at_;
    }
    if (unit == 0) {
        Fail("\\u0000 would end the text");
    }
    return static_cast<char16_t>(unit);
}

uint32_t tokenizer::ReadCodePoint() {
    // Unsigned, since a plain char may be negative for bytes from 0x80 up and would pass the first
    // test below.
    const auto lead = static_cast<unsigned char>(text_[at_]);
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // A continuation byte cannot lead a sequence, and the whole sequence must lie within the text
    // before the loop reads it.
    if (extra < 0 || at_ + static_cast<size_t>(extra) >= text_.size()) {
        Fail("malformed UTF-8");
    }
    // Both tables are indexed by the number of continuation bytes. The smallest code for each
    // length exposes overlong forms: C1 81 decodes to 0x41, below 0x80, and is refused.
    static constexpr std::array<uint32_t, 4> Smallest = {0, 0x80, 0x800, 0x10000};
    static constexpr std::array<uint32_t, 4> LeadMask = {0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = lead & LeadMask[static_cast<size_t>(extra)];
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text_[at_ + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            Fail("malformed UTF-8");
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 0xC0 | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < Smallest[static_cast<size_t>(extra)] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF) || code == 0) {
        Fail("malformed UTF-8");
    }
    at_ += static_cast<size_t>(extra) + 1;
    return code;
}

} // namespace rcgen
