// The tokens of the text resource format (rcsource.h): identifiers, numbers
// as written, string literals with their escapes resolved, and the
// punctuation { } , | and -. Comments and blanks are skipped.
#pragma once

#include <string>

namespace rcgen {

enum class tokenkind { identifier, number, string, punctuation, end };

struct token {
    tokenkind kind = tokenkind::end;
    std::string text;     // identifier, number or punctuation as written
    std::u16string value; // a string literal's code units
    int line = 0;
};

class tokenizer {
public:
    tokenizer(const std::string& fileName, const std::string& text) : fileName_(fileName), text_(text) {}

    token Next();

    [[noreturn]] void Fail(const std::string& message) const { FailAt(line_, message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const;
    std::string Origin(int line) const { return fileName_ + ":" + std::to_string(line); }
    const std::string& FileName() const { return fileName_; }

private:
    void SkipBlanksAndComments();
    std::u16string ReadString();
    char16_t ReadEscape();
    char16_t ReadHexUnit();
    // One UTF-8 sequence; malformed, overlong and surrogate forms are errors.
    uint32_t ReadCodePoint();

    const std::string& fileName_;
    const std::string& text_;
    size_t at_ = 0;
    int line_ = 1;
};

} // namespace rcgen
