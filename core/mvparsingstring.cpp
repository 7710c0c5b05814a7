/*
 * Gives a string a read cursor, from which text is taken piece by piece. The Match and Read
 * operations test what stands at the cursor and step past it on success, while IsCharClass only
 * looks. Character tests meet in CharacterMatches and number scanning in ScanNumber; both work on
 * what they are passed and leave the cursor to their callers. Positions are read through Cursor(),
 * which limits them to the text's length.
 */
#include "core/mvparsingstring.h"

#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <locale.h>
#include <string>
#include <wctype.h>

#include "platform/win/locale.h"

namespace {

// Classification follows Unicode whatever the process locale is, so that
// 0x800020 matches Σ as well as S. The C.UTF-8 locale object is made once and
// used through the *_l functions; the process locale is never touched.
locale_t ClassificationLocale() {
    // Made on first use and then kept; if C.UTF-8 cannot be had, the plain C locale stands in.
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return made != static_cast<locale_t>(0) ? made
                                                : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

// Numbers are converted in the C locale from a text we normalise ourselves.
locale_t NumberLocale() {
    // strtod_l takes its decimal point from this locale, so the '.' that ScanNumber puts in is
    // understood even where the user's separator is a comma.
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool IsGreekOrPrime(WCHAR c) {
    switch (c) {
    case u'α':
    case u'β':
    case u'ε':
    case u'θ':
    case u'λ':
    case u'μ':
    case u'σ':
    case u'φ':
    case u'\'':
    case u'"':
        return true;
    default:
        return false;
    }
}

using WideClassTest = int (*)(wint_t, locale_t);

struct CharacterClass {
    uint32_t bit;
    WideClassTest test;
};

// Bit 0x0100 (ASCII) and 0x0200 (Greek letters and primes) are tested apart.
constexpr CharacterClass WideClasses[] = {
    {mvparsingstring::ClassSpace, &iswspace_l},     {mvparsingstring::ClassAlphaNumeric, &iswalnum_l},
    {mvparsingstring::ClassDigit, &iswdigit_l},     {mvparsingstring::ClassHexDigit, &iswxdigit_l},
    {mvparsingstring::ClassPrintable, &iswprint_l}, {mvparsingstring::ClassUpper, &iswupper_l},
    {mvparsingstring::ClassLower, &iswlower_l},     {mvparsingstring::ClassControl, &iswcntrl_l},
};

bool IsAsciiDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// Appends the run of ASCII digits of text from i; returns how many there were.
size_t AppendDigits(std::u16string_view text, size_t& i, std::string& out) {
    size_t count = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i, ++count) {
        out += static_cast<char>(text[i]);
    }
    return count;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvparsingstring::mvparsingstring(const mvstring& text) : mvstring(text) {}

mvparsingstring::mvparsingstring(const mvparsingstring& other) : mvstring(other), cursor_(other.Cursor()) {}

mvparsingstring::~mvparsingstring() = default;

mvparsingstring& mvparsingstring::operator=(const mvparsingstring& other) {
    // Taken through Cursor(), so a position past the end of the other text is stored as that
    // text's length.
    const int index = other.Cursor();
    mvstring::operator=(other);
    cursor_ = index;
    return *this;
}

// ---------------------------------------------------------------------------
// Cursor operations

int mvparsingstring::MatchText(const mvstring& text) {
    // The cursor is at most the length, so substr cannot throw, and a rest shorter than the text
    // compares unequal. An empty text matches and moves nothing.
    const std::u16string_view rest = View().substr(static_cast<size_t>(Cursor()));
    if (rest.substr(0, text.View().size()) != text.View()) {
        return 0;
    }
    cursor_ = Cursor() + text.GetLength();
    return 1;
}

int mvparsingstring::IsCharClass(uint32_t charClass) const {
    const int index = Cursor();
    if (index >= GetLength()) {
        return 0;
    }
    return CharacterMatches((*this)[index], charClass);
}

int mvparsingstring::MatchCharClass(uint32_t charClass) {
    if (IsCharClass(charClass) == 0) {
        return 0;
    }
    cursor_ = Cursor() + 1;
    return 1;
}

void mvparsingstring::MoveBack(unsigned n) {
    const unsigned index = static_cast<unsigned>(Cursor());
    // Compared before subtracting, as the unsigned difference would wrap: 7 back from 5 gives 0.
    cursor_ = n < index ? static_cast<int>(index - n) : 0;
}

void mvparsingstring::MoveForward(unsigned n) {
    // Not negative, thanks to the limit in Cursor(). Comparing n with what remains avoids adding a
    // huge n to the cursor, which could overflow.
    const unsigned remaining = static_cast<unsigned>(GetLength() - Cursor());
    cursor_ = n < remaining ? Cursor() + static_cast<int>(n) : GetLength();
}

void mvparsingstring::SetPosition(unsigned n) {
    // A negative int passed as n arrives as a huge unsigned value and so lands at the end of the
    // text.
    cursor_ = n < static_cast<unsigned>(GetLength()) ? static_cast<int>(n) : GetLength();
}

int mvparsingstring::GetPosition() const {
    return Cursor();
}

int mvparsingstring::ReadNumber(double* value) {
    double read = 0.0;
    const int consumed =
        ScanNumber(View().substr(static_cast<size_t>(Cursor())), GetUserDecimalSeparator(), &read);
    // On failure neither the cursor nor the caller's value is touched, so another reading can be
    // tried at the same place.
    if (consumed == 0) {
        return 0;
    }
    *value = read;
    cursor_ = Cursor() + consumed;
    return 1;
}

int mvparsingstring::ReadChar(WCHAR* character) {
    const int index = Cursor();
    if (index >= GetLength()) {
        *character = 0;
        return 0;
    }
    *character = (*this)[index];
    cursor_ = index + 1;
    return 1;
}

int mvparsingstring::ReadWord(mvstring& word) {
    int index = Cursor();
    while (index < GetLength() && (*this)[index] == u' ') {
        ++index;
    }
    const int start = index;
    while (index < GetLength() && CharacterMatches((*this)[index], WordCharacter) != 0) {
        ++index;
    }
    // Stored even when no word follows: the skipped spaces stay consumed although the result is 0
    // and word is unchanged.
    cursor_ = index;
    if (index == start) {
        return 0;
    }
    word = mvstring(View().substr(static_cast<size_t>(start), static_cast<size_t>(index - start)));
    return 1;
}

// ---------------------------------------------------------------------------
// Helpers

int mvparsingstring::CharacterMatches(WCHAR character, uint32_t charClass) {
    // With no mark bit set, charClass is not a set of classes but one character code in its low 16
    // bits.
    if ((charClass & ClassMarkMask) == 0) {
        return character == static_cast<WCHAR>(charClass & 0xFFFF) ? 1 : 0;
    }
    if ((charClass & ClassAscii) != 0 && character < 0x80) {
        return 1;
    }
    if ((charClass & ClassGreekAndPrimes) != 0 && IsGreekOrPrime(character)) {
        return 1;
    }
    const locale_t locale = ClassificationLocale();
    for (const CharacterClass& wideClass : WideClasses) {
        if ((charClass & wideClass.bit) != 0 && wideClass.test(character, locale) != 0) {
            return 1;
        }
    }
    return 0;
}

// The grammar of the C library's "%lf" in the user's locale, minus what it
// must not accept here: no hexadecimal numbers, no "inf" or "nan", and an
// exponent letter belongs to the number only when digits follow it (so "2e"
// reads 2 and leaves the e, the constant, to be read next).
int mvparsingstring::ScanNumber(std::u16string_view text, std::u16string_view decimalSeparator,
                                double* value) {
    const locale_t locale = ClassificationLocale();
    size_t i = 0;
    while (i < text.size() && iswspace_l(text[i], locale) != 0) {
        ++i;
    }
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            number += '-';
        }
        ++i;
    }
    size_t digits = AppendDigits(text, i, number);
    if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
        size_t afterSeparator = i + decimalSeparator.size();
        std::string fraction = ".";
        const size_t fractionDigits = AppendDigits(text, afterSeparator, fraction);
        // One digit on either side is enough: with '.' as separator, "3." and ".5" are numbers,
        // while a lone "." is not and leaves i before it.
        if (digits + fractionDigits > 0) {
            number += fraction;
            digits += fractionDigits;
            i = afterSeparator;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t exponentEnd = i + 1;
        std::string exponent = "e";
        if (exponentEnd < text.size() && (text[exponentEnd] == u'+' || text[exponentEnd] == u'-')) {
            exponent += static_cast<char>(text[exponentEnd]);
            ++exponentEnd;
        }
        // i moves on only once an exponent digit is found: for "1.5e-3x" it ends at 6, before the
        // x; for "2e+" it stays at 1, before the e.
        if (AppendDigits(text, exponentEnd, exponent) > 0) {
            number += exponent;
            i = exponentEnd;
        }
    }
    *value = strtod_l(number.c_str(), nullptr, NumberLocale());
    // Leading spaces and the sign are counted too, so that the caller can add the result to its
    // cursor: with a comma as separator, " -2,5" is converted as "-2.5" and gives 5.
    return static_cast<int>(i);
}

int mvparsingstring::Cursor() const {
    // Should the text become shorter than cursor_, the position reads as the end of the text.
    return cursor_ < GetLength() ? cursor_ : GetLength();
}
