// mvparsingstring: a text with a read cursor, the scanner over which equation
// texts and their internal forms are read. The operations test, match and
// consume characters, character classes, numbers and words at the cursor.
// The cursor lies between the start of the text and its terminator, both
// included.
#pragma once

#include <cstdint>

#include "core/mvstring.h"

class mvparsingstring : public mvstring {
public:
    // Character-class arguments: a value with none of the bits in ClassMarkMask
    // is one character, compared exactly; otherwise its low bits select classes.
    static constexpr uint32_t ClassMarkMask = 0xFF0000;
    static constexpr uint32_t ClassMark = 0x800000;
    static constexpr uint32_t ClassSpace = 0x0001;
    static constexpr uint32_t ClassAlphaNumeric = 0x0002;
    static constexpr uint32_t ClassDigit = 0x0004;
    static constexpr uint32_t ClassHexDigit = 0x0008;
    static constexpr uint32_t ClassPrintable = 0x0010;
    static constexpr uint32_t ClassUpper = 0x0020;
    static constexpr uint32_t ClassLower = 0x0040;
    static constexpr uint32_t ClassControl = 0x0080;
    static constexpr uint32_t ClassAscii = 0x0100;
    // α β ε θ λ μ σ φ, the apostrophe and the double-quote character.
    static constexpr uint32_t ClassGreekAndPrimes = 0x0200;
    // The two classes in use: an upper-case letter, and a word character.
    static constexpr uint32_t UpperCaseLetter = ClassMark | ClassUpper;
    static constexpr uint32_t WordCharacter = ClassMark | ClassUpper | ClassLower | ClassGreekAndPrimes;

    // Shares the text; the cursor at the start.
    mvparsingstring(const mvstring& text = mvstring());
    mvparsingstring(const mvparsingstring& other);
    ~mvparsingstring() override;
    // Takes the other's text and puts the cursor at the other's index.
    mvparsingstring& operator=(const mvparsingstring& other);

    // 1 and the cursor past the text when the characters from the cursor equal
    // it (the empty text always matches); else 0 and the cursor stays.
    int MatchText(const mvstring& text);
    // 1 when the character at the cursor matches the class or character; the
    // cursor stays. Nothing matches at the end of the text.
    int IsCharClass(uint32_t charClass) const;
    // IsCharClass, and on a match the cursor moves past the character.
    int MatchCharClass(uint32_t charClass);
    // Moves back n characters, stopping at the start.
    void MoveBack(unsigned n);
    // Moves on n characters, stopping at the terminator.
    void MoveForward(unsigned n);
    // Puts the cursor at index n, or at the terminator when n is past the text.
    void SetPosition(unsigned n);
    int GetPosition() const;
    // Reads a number at the cursor: leading white space, an optional sign,
    // digits with the user's decimal separator, and an exponent only when
    // digits follow its letter. 1 and the cursor past it when one was read,
    // else 0 with *value and the cursor unchanged.
    int ReadNumber(double* value);
    // Stores the character at the cursor (0 at the end) and moves past it: 1,
    // or 0 at the end.
    int ReadChar(WCHAR* character);
    // Passes over spaces, then over the longest run of word characters; when
    // the run is not empty word becomes it and the result is 1, else 0.
    int ReadWord(mvstring& word);

    // 1 when the character matches the class or character argument.
    static int CharacterMatches(WCHAR character, uint32_t charClass);
    // Length of the number at the start of text (0 when none) and its value;
    // decimalSeparator is the separator the number is written with.
    static int ScanNumber(std::u16string_view text, std::u16string_view decimalSeparator, double* value);

private:
    // The cursor index, kept inside the text even when the text was changed
    // through the base class.
    int Cursor() const;

    int cursor_ = 0;
};
