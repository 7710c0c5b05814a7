/*
 * Answers questions about an equation's text by plain character and substring search; only the
 * sign of a coefficient is found by parsing and evaluating, with a temporary evaluator. The
 * constant tables at the top drive the searches: the relation signs serve both finding and
 * counting, and the reversed pairs serve both recognising an inequality and turning it round. The
 * functions keep no state between calls, so they need no order of use.
 */
#include "expressions/mvequationtext.h"

#include "core/mvstringlocale.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"

namespace mvequationtext {
namespace {

// In the order in which the relation sign is looked for.
constexpr WCHAR relationSigns[] = {u'=', u'<', u'>', LessOrEqual, GreaterOrEqual};

struct reversedpair {
    WCHAR sign;
    WCHAR reversed;
};
// The first column doubles as the list of inequality signs, so "=" must stay out of this table:
// with it, IsInequalitySign and HasInequalitySign would accept plain equations.
constexpr reversedpair reversedSigns[] = {
    {u'<', u'>'}, {u'>', u'<'}, {LessOrEqual, GreaterOrEqual}, {GreaterOrEqual, LessOrEqual}};

// Function names tested for the trigonometry code, in order.
constexpr const char16_t* inverseTrigonometricNames[] = {u"ARCSIN", u"ARCCOS",   u"ARCTAN",
                                                         u"ARCSEC", u"ARCCOSEC", u"ARCCOT"};
constexpr const char16_t* trigonometricNames[] = {u"SIN", u"COS", u"TAN", u"SEC", u"COSEC", u"COT"};

// A name counts when it occurs more often than the same name with an H added: "SIN(x)+SINH(x)"
// holds SIN twice and SINH once, so SIN is used, while "SINH(x)" holds each once and does not
// count.
template <size_t Count> bool UsesAnyOf(const mvstring& text, const char16_t* const (&names)[Count]) {
    for (const char16_t* name : names) {
        const mvstring plain(name);
        if (text.CountOccurrences(plain) != text.CountOccurrences(plain + mvstring(u"H"))) {
            return true;
        }
    }
    return false;
}

// Signs after which "±" is the sign of the term that follows, in the order
// they are tried.
constexpr const char16_t* signsBeforeTerm[] = {u"=", u"<", u">", u"\u2264", u"\u2265", u"("};

// Pairs of characters that no equation holds.
// A power needs its exponent: "^" before "^", ")" or "=" leaves it without one.
constexpr const char16_t* invalidPairs[] = {u"-=", u"+=", u"++", u"--", u"+-", u"-+", u"-)", u"+)", u"/)",
                                            u"/=", u"/-", u"/+", u"=/", u"^^", u"^)", u"^=", u"=^"};
// Characters that cannot end an equation (the separators are added).
constexpr char16_t invalidLastCharacters[] = u"-+/=(^";

// The 0 that CharAt gives past the end is no digit, so a separator with nothing behind it fails
// this test as well.
bool IsDecimalDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

WCHAR CharAt(const mvstring& text, int index) {
    return index >= 0 && index < text.GetLength() ? text[index] : WCHAR(0);
}

mvstring TextFrom(const mvstring& text, int first) {
    // Mid takes the index of the last character, not a length: "y=2x" with first 2 becomes Mid(2,
    // 3), which is "2x".
    return text.Mid(first < 0 ? 0 : first, text.GetLength() - 1);
}

mvstring TextBefore(const mvstring& text, int end) {
    return text.Mid(0, (end > text.GetLength() ? text.GetLength() : end) - 1);
}

int32_t LeadingNumber(const WCHAR* digits, int length) {
    int32_t number = 0;
    // The length bounds the scan, so the field needs no terminator; "33 a" gives 33.
    for (int i = 0; i < length && digits[i] >= u'0' && digits[i] <= u'9'; ++i) {
        number = number * 10 + (digits[i] - u'0');
    }
    return number;
}

bool StartsWith(const mvstring& text, const mvstring& start) {
    return text.View().starts_with(start.View());
}

bool Contains(const mvstring& text, const mvstring& part) {
    return text.CountOccurrences(part) > 0;
}

relationsign FindRelationSign(const mvstring& text) {
    for (WCHAR sign : relationSigns) {
        const int index = text.Find(mvstring(sign), 0);
        if (index >= 0) {
            return {true, sign, index};
        }
    }
    return {};
}

int CountRelationSigns(const mvstring& text) {
    int count = 0;
    for (WCHAR sign : relationSigns) {
        // The signs are single, distinct characters, so none is counted twice: "1<x<2" gives 2.
        count += text.CountOccurrences(mvstring(sign));
    }
    return count;
}

bool IsInequalitySign(WCHAR sign) {
    for (const reversedpair& pair : reversedSigns) {
        if (pair.sign == sign) {
            return true;
        }
    }
    return false;
}

bool HasInequalitySign(const mvstring& text) {
    for (const reversedpair& pair : reversedSigns) {
        if (text.Find(mvstring(pair.sign), 0) >= 0) {
            return true;
        }
    }
    return false;
}

WCHAR ReverseRelation(WCHAR sign) {
    for (const reversedpair& pair : reversedSigns) {
        if (pair.sign == sign) {
            return pair.reversed;
        }
    }
    // "=" has no entry in the table and comes back as it is.
    return sign;
}

int TrigonometryCode(const mvstring& text) {
    // The inverse names must be tried first, because each contains a direct one: "ARCSIN(x)" also
    // holds SIN and would otherwise give 1.
    if (UsesAnyOf(text, inverseTrigonometricNames)) {
        return 2;
    }
    return UsesAnyOf(text, trigonometricNames) ? 1 : 0;
}

int SplitPlusMinus(const mvstring& text, mvstring& positive, mvstring& negative) {
    const mvstring plusMinus(PlusMinus);
    if (text.CountOccurrences(plusMinus) != 1) {
        return 0;
    }
    // This must run before the general replacement below, which would leave "y=+x" for "y=±x".
    // Here "=±" becomes "=", giving "y=x", while "y=2±x" is left for the later step and becomes
    // "y=2+x".
    for (const char16_t* sign : signsBeforeTerm) {
        positive.Replace(mvstring(sign) + plusMinus, mvstring(sign));
    }
    if (!positive.IsEmpty() && positive[0] == u'+') {
        positive.Delete(0, 1);
    }
    positive.Replace(plusMinus, mvstring(u"+"));
    negative.Replace(plusMinus, mvstring(u"-"));
    return 1;
}

int CheckEntryCharacters(const mvstring& text) {
    namespace results = mvexpressionresults;
    mvstring decimal = GetDecimalSeparator(LOCALE_USER_DEFAULT);
    // The loop at the end searches for this text, so it must not be empty.
    if (decimal.IsEmpty()) {
        decimal = mvstring(u".");
    }
    const mvstring list = GetListSeparator(LOCALE_USER_DEFAULT);
    if (!FindRelationSign(text).found) {
        return results::NoRelationSign;
    }
    for (const char16_t* pair : invalidPairs) {
        if (Contains(text, mvstring(pair))) {
            return results::InvalidCharacter;
        }
    }
    if (decimal != u"." && Contains(text, mvstring(u"."))) {
        return results::InvalidCharacter;
    }
    if (text.CountOccurrences(mvstring(u"(")) != text.CountOccurrences(mvstring(u")")) ||
        text.CountOccurrences(mvstring(u"[")) != text.CountOccurrences(mvstring(u"]"))) {
        return results::MissingBracket;
    }
    // Opening and closing bars are the same character, so only an odd total shows that one is
    // missing, as in "|x|+|2" with three.
    if (text.CountOccurrences(mvstring(u"|")) % 2 != 0) {
        return results::MissingModulus;
    }
    // An empty text has already failed for want of a relation sign, so there is a last character
    // here.
    const WCHAR last = CharAt(text, text.GetLength() - 1);
    const bool lastIsSeparator = last == CharAt(decimal, 0) || (!list.IsEmpty() && last == list[0]);
    if (lastIsSeparator || mvstring(invalidLastCharacters).Find(mvstring(last), 0) >= 0) {
        return results::InvalidLastCharacter;
    }
    for (int at = text.Find(decimal, 0); at >= 0; at = text.Find(decimal, at + 1)) {
        // Only the character after the separator is tested: "y=.5" passes and "y=1.+2" fails.
        if (!IsDecimalDigit(CharAt(text, at + decimal.GetLength()))) {
            return results::MisplacedDecimal;
        }
    }
    return 1;
}

int NumericSign(const mvstring& coefficient) {
    // No main variable and no constant list: any letter fails the parse.
    mvevaluator evaluator;
    if (evaluator.Parse(coefficient) != mvexpressionresults::ParseOk) {
        return SignUnknown;
    }
    double value = 0.0;
    if (evaluator.Evaluate(&value, 0.0) != mvexpressionresults::EvaluateOk) {
        return SignUnknown;
    }
    // A coefficient such as "2-5" evaluates to -3 and gives -1.
    return value < 0.0 ? -1 : (value > 0.0 ? 1 : 0);
}

} // namespace mvequationtext
