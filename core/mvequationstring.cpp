#include "core/mvequationstring.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/mvfunctionnametable.h"
#include "core/mvparsingstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"

namespace {

struct mvreplacement {
    std::u16string_view find;
    std::u16string_view with;
};

// Inverse functions, longest names first: each written out, shortened, and
// as its name followed by the maths font's inverse mark U+F10C.
constexpr mvreplacement InverseFunctionNames[] = {
    {u"arccosech", u"ARCCOSECH"}, {u"arcosech", u"ARCCOSECH"},   {u"cosech\uF10C", u"ARCCOSECH"},
    {u"arcsech", u"ARCSECH"},     {u"arsech", u"ARCSECH"},       {u"sech\uF10C", u"ARCSECH"},
    {u"arccoth", u"ARCCOTH"},     {u"arcoth", u"ARCCOTH"},       {u"coth\uF10C", u"ARCCOTH"},
    {u"arcsinh", u"ARCSINH"},     {u"arsinh", u"ARCSINH"},       {u"sinh\uF10C", u"ARCSINH"},
    {u"arccosh", u"ARCCOSH"},     {u"arcosh", u"ARCCOSH"},       {u"cosh\uF10C", u"ARCCOSH"},
    {u"arctanh", u"ARCTANH"},     {u"artanh", u"ARCTANH"},       {u"tanh\uF10C", u"ARCTANH"},
    {u"arccosec", u"ARCCOSEC"},   {u"cosec\uF10C", u"ARCCOSEC"}, {u"arcsec", u"ARCSEC"},
    {u"sec\uF10C", u"ARCSEC"},    {u"arccot", u"ARCCOT"},        {u"cot\uF10C", u"ARCCOT"},
    {u"arcsin", u"ARCSIN"},       {u"sin\uF10C", u"ARCSIN"},     {u"arccos", u"ARCCOS"},
    {u"cos\uF10C", u"ARCCOS"},    {u"arctan", u"ARCTAN"},        {u"tan\uF10C", u"ARCTAN"},
};

// Names written in capitals.
constexpr mvreplacement CapitalisedNames[] = {
    {u"sinh", u"SINH"}, {u"cosh", u"COSH"},   {u"tanh", u"TANH"}, {u"cosech", u"COSECH"}, {u"sech", u"SECH"},
    {u"coth", u"COTH"}, {u"cosec", u"COSEC"}, {u"sec", u"SEC"},   {u"cot", u"COT"},       {u"sin", u"SIN"},
    {u"cos", u"COS"},   {u"tan", u"TAN"},     {u"ln", u"LN"},     {u"log", u"LOG"},       {u"mod", u"MOD"},
    {u"div", u"DIV"},   {u"rnd", u"RND"},     {u"int", u"INT"},   {u"abs", u"ABS"},       {u"sng", u"SNG"},
    {u"conj", u"CONJ"},
};

// Other written forms of the same functions.
constexpr mvreplacement AlternativeNames[] = {
    {u"arcsch", u"ARCCOSECH"},
    {u"arccsch", u"ARCCOSECH"},
    {u"argcosech", u"ARCCOSECH"},
    {u"acosech", u"ARCCOSECH"},
    {u"argsech", u"ARCSECH"},
    {u"asech", u"ARCSECH"},
    {u"argcoth", u"ARCCOTH"},
    {u"acoth", u"ARCCOTH"},
    {u"arcsenh", u"ARCSINH"},
    {u"argsh", u"ARCSINH"},
    {u"asinh", u"ARCSINH"},
    {u"argch", u"ARCCOSH"},
    {u"acosh", u"ARCCOSH"},
    {u"arctgh", u"ARCTANH"},
    {u"argth", u"ARCTANH"},
    {u"atanh", u"ARCTANH"},
    {u"arccsc", u"ARCCOSEC"},
    {u"arcotg", u"ARCCOT"},
    {u"arcsen", u"ARCSIN"},
    {u"senh", u"SINH"},
    {u"sh", u"SINH"},
    {u"ch", u"COSH"},
    {u"tgh", u"TANH"},
    {u"th", u"TANH"},
    {u"csch", u"COSECH"},
    {u"csc", u"COSEC"},
    {u"cotg", u"COT"},
    {u"sen", u"SIN"},
    {u"tg", u"TAN"},
    {u"lg", u"LOG"},
};

// Characters and notations, up to the root of two (whose text depends on the
// user's decimal separator).
constexpr mvreplacement PowerAndFractionSigns[] = {
    {u"\u00BA", u"^-1"}, {u"\uF10C", u"^-1"}, {u"²", u"^2"},      {u"³", u"^3"},       {u"⁴", u"^4"},
    {u"⁵", u"^5"},       {u"⁶", u"^6"},       {u"\uF10D", u"^x"}, {u"\uF10E", u"^-x"}, {u"ⁿ", u"^n"},
    {u"¼", u"1/4"},      {u"½", u"1/2"},      {u"¾", u"(3/4)"},   {u"⅓", u"(1/3)"},
};

constexpr std::u16string_view RootOfTwoSign = u"\uF110";

// Characters and notations after the root of two.
constexpr mvreplacement OtherNotations[] = {
    {u"pi", u"π"},      {u"\u00A4", u"π"},  {u"%", u"/100"},        {u"°", u""},          {u"√", u"SQR"},
    {u"sqrt", u"SQR"},  {u"sqr", u"SQR"},   {u"exp", u"EXP"},       {u"e", u"(EXP(1))"},  {u"nCr", u"NCR"},
    {u"nPr", u"NPR"},   {u"dy/dx", u"y'"},  {u"d^2y/dx^2", u"y\""}, {u"d²y/dx²", u"y\""}, {u"ẋ", u"x'"},
    {u"ẍ", u"x\""},     {u"\uF108", u"v'"}, {u"''", u"\""},         {u"<=", u"≤"},        {u">=", u"≥"},
    {u"\u2212", u"-"},  {u"\u2013", u"-"},  {u"×", u"*"},           {u"\u0091", u"'"},    {u"\u0092", u"'"},
    {u"\u0093", u"\""}, {u"\u0094", u"\""}, {u"\u0096", u"-"},      {u"÷", u"/"},
};

// Sign folding of TidyMathText; "+-" twice, so that "+-+-" folds fully.
constexpr mvreplacement SignFolds[] = {
    {u"+-", u"-"}, {u"+-", u"-"}, {u"-+", u"-"}, {u"--", u"+"}, {u"++", u"+"}, {u"=+", u"="},
};

// Name parts that keep the implicit-product pass from putting a product in
// front of MOD and DIV, and from reading the E of EXP as an exponent letter.
constexpr mvreplacement ProductGuards[] = {{u"EXP", u"XP"}, {u"MOD", u"&MOD"}, {u"DIV", u"&DIV"}};
constexpr mvreplacement ProductGuardsUndone[] = {{u"XP", u"EXP"}, {u"&MOD", u"MOD"}, {u"&DIV", u"DIV"}};

constexpr std::u16string_view SuperscriptDigits[] = {u"", u"", u"²", u"³", u"⁴", u"⁵", u"⁶"};
constexpr WCHAR RightToLeftMark = u'\u200F';
constexpr WCHAR Tab = u'\t';

// Most texts hold few of the names: each row is looked for before any
// string is built for it (a page converts dozens of texts as it opens).
template <size_t N> void ApplyReplacements(mvstring& text, const mvreplacement (&rows)[N]) {
    for (const mvreplacement& row : rows) {
        if (text.View().find(row.find) != std::u16string_view::npos) {
            text.Replace(mvstring(row.find), mvstring(row.with));
        }
    }
}

bool IsAsciiUpper(WCHAR c) {
    return c >= u'A' && c <= u'Z';
}
bool IsAsciiLower(WCHAR c) {
    return c >= u'a' && c <= u'z';
}
bool IsAsciiLetter(WCHAR c) {
    return IsAsciiUpper(c) || IsAsciiLower(c);
}
bool IsAsciiDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// The Greek letters that act as variables and constants in products.
bool IsGreekVariable(WCHAR c) {
    return std::u16string_view(u"αβεφλμσπθ").find(c) != std::u16string_view::npos;
}

bool IsPrime(WCHAR c) {
    return c == u'\'' || c == u'"';
}

// First character of a separator text (0 when it is empty).
WCHAR FirstCharacter(const mvstring& text) {
    return text.IsEmpty() ? 0 : text[0];
}

// The characters that end an unbracketed function argument: the operators,
// the relation signs (≥ as well as ≤: "sin x ≥ 0" is SIN(x)≥0), the old
// font's ≥ code and the list separator.
bool EndsArgument(std::u16string_view text, size_t k, WCHAR listSeparator) {
    const WCHAR c = text[k];
    if (std::u16string_view(u"+-/=<>^)≤≥\u00A8").find(c) != std::u16string_view::npos || c == listSeparator) {
        return true;
    }
    if (c != u'*') {
        return false;
    }
    const WCHAR next = k + 1 < text.size() ? text[k + 1] : 0;
    return !IsAsciiLower(next) && !IsGreekVariable(next);
}

// Index of the ")" that closes the "(" at open, or npos when the text ends first.
size_t MatchingBracket(std::u16string_view text, size_t open) {
    int depth = 0;
    for (size_t k = open; k < text.size(); ++k) {
        if (text[k] == u'(') {
            ++depth;
        } else if (text[k] == u')' && --depth == 0) {
            return k;
        }
    }
    return std::u16string_view::npos;
}

// Length of the function name that starts at j (an upper-case letter): SQR
// takes exactly three letters, any other name the whole run of capitals.
size_t FunctionNameLength(std::u16string_view text, size_t j) {
    if (text.substr(j, 3) == u"SQR") {
        return 3;
    }
    size_t end = j;
    while (end < text.size() && IsAsciiUpper(text[end])) {
        ++end;
    }
    return end - j;
}

// Copies text with a "*" in front of each of the given (rising) positions.
std::u16string WithProductsAt(std::u16string_view text, const std::vector<size_t>& positions) {
    std::u16string result;
    result.reserve(text.size() + positions.size());
    size_t copied = 0;
    for (size_t position : positions) {
        result.append(text.substr(copied, position - copied)).push_back(u'*');
        copied = position;
    }
    result.append(text.substr(copied));
    return result;
}

// Whether the "0" at i begins a zero term of TidyMathText.
bool BeginsZeroTerm(std::u16string_view text, size_t i, WCHAR decimal) {
    if (text[i] != u'0') {
        return false;
    }
    const bool last = i + 1 == text.size();
    const WCHAR before = i > 0 ? text[i - 1] : 0;
    const bool placed =
        i == 0 || before == u'+' || before == u'-' || before == u' ' || (before == u'=' && !last);
    const bool decimalFollows = !last && text[i + 1] == decimal;
    const bool inExponent = i >= 2 && text[i - 2] == u'E';
    return placed && !decimalFollows && !inExponent;
}

void RemoveZeroTerms(std::u16string& text, WCHAR decimal) {
    size_t i = 0;
    while (i < text.size()) {
        if (!BeginsZeroTerm(text, i, decimal)) {
            ++i;
            continue;
        }
        const size_t end = text.find_first_of(u"+-=", i + 1);
        const size_t termEnd = end == std::u16string::npos ? text.size() : end;
        if (i > 0 && text[i - 1] != u'=') {
            // The sign or space in front goes with the term.
            text.erase(i - 1, termEnd - i + 1);
        } else if (termEnd < text.size() && text[termEnd] == u'-') {
            // The "-" stays as the sign of what follows.
            text.erase(i, termEnd - i);
        } else {
            text.erase(i, termEnd < text.size() ? termEnd - i + 1 : termEnd - i);
        }
    }
}

void WriteSmallPowers(std::u16string& text) {
    const bool rightToLeft = IsRightToLeftInterface();
    for (size_t i = text.find(u'^'); i != std::u16string::npos; i = text.find(u'^', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] < u'1' || text[i + 1] > u'6') {
            continue;
        }
        if (i + 2 < text.size() && IsAsciiDigit(text[i + 2])) {
            continue;
        }
        std::u16string superscript(SuperscriptDigits[text[i + 1] - u'0']);
        if (!superscript.empty() && rightToLeft) {
            superscript += RightToLeftMark;
        }
        text.replace(i, 2, superscript);
    }
}

void RemoveUnitCoefficients(std::u16string& text, WCHAR decimal) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'1' || (i > 0 && (IsAsciiDigit(text[i - 1]) || text[i - 1] == decimal))) {
            continue;
        }
        const WCHAR next = text[i + 1];
        if (IsAsciiLower(next) || IsGreekVariable(next)) {
            text.erase(i, 1);
        } else if (next == u'*') {
            text.erase(i, 2);
        }
    }
}

} // namespace

REGISTER_STREAMABLE(mvequationstring);

// ---------------------------------------------------------------------------
// Construction

mvequationstring::mvequationstring() = default;

mvequationstring::mvequationstring(const WCHAR* text) : mvstring(text) {}

mvequationstring::mvequationstring(const mvstring& text) : mvstring(text) {}

mvequationstring::mvequationstring(const mvequationstring& other)
    : mvstring(other), internalForm_(other.internalForm_) {}

mvequationstring::mvequationstring(StreamableInit)
    : mvstring(streamableInit), internalForm_(streamableInit) {}

mvequationstring::~mvequationstring() = default;

mvequationstring& mvequationstring::operator=(const mvequationstring& other) {
    mvstring::operator=(other);
    internalForm_ = other.internalForm_;
    return *this;
}

// ---------------------------------------------------------------------------
// Internal form

void mvequationstring::ToInternalForm() {
    internalForm_ = static_cast<const mvstring&>(*this);
    internalForm_.Replace(mvstring(u" "), mvstring());
    internalForm_.Replace(mvstring(u"."), GetDecimalSeparator(LOCALE_USER_DEFAULT));
    if (IsRightToLeftInterface()) {
        internalForm_.Replace(mvstring(RightToLeftMark), mvstring());
        mvfunctionnametable names;
        names.LoadLocalisedNames();
        internalForm_ = names.ToInternalNames(internalForm_);
    }
    NormaliseNames();
    InsertImplicitProducts();
    BracketFunctionArguments();
}

void mvequationstring::NormaliseNames() {
    ApplyReplacements(internalForm_, InverseFunctionNames);
    ApplyReplacements(internalForm_, CapitalisedNames);
    ApplyReplacements(internalForm_, AlternativeNames);
    ApplyReplacements(internalForm_, PowerAndFractionSigns);
    internalForm_.Replace(mvstring(RootOfTwoSign), mvstring(std::sqrt(2.0)));
    ApplyReplacements(internalForm_, OtherNotations);
    ReplaceModuli();
    ReplaceFactorials();
}

// Bars pair in order of appearance: the first opens ABS, the next closes it.
void mvequationstring::ReplaceModuli() {
    std::u16string text;
    bool open = false;
    for (WCHAR c : internalForm_.View()) {
        if (c != u'|') {
            text.push_back(c);
            continue;
        }
        text.append(open ? u"))" : u"(ABS(");
        open = !open;
    }
    internalForm_ = mvstring(text);
}

// The operand of "!" runs left over letters, digits and the decimal
// separator; the first character of the text always joins it. One pass: an
// operand never reaches into an earlier FAC(...), which ends with ")".
void mvequationstring::ReplaceFactorials() {
    const WCHAR decimal = FirstCharacter(GetDecimalSeparator(LOCALE_USER_DEFAULT));
    auto isOperandCharacter = [decimal](WCHAR c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == decimal;
    };
    std::u16string text;
    for (WCHAR c : internalForm_.View()) {
        if (c != u'!' || text.empty()) {
            text.push_back(c);
            continue;
        }
        size_t start = text.size();
        while (start > 0 && isOperandCharacter(text[start - 1])) {
            --start;
        }
        if (start == 1) {
            start = 0;
        }
        const std::u16string operand = text.substr(start);
        text.replace(start, std::u16string::npos, u"FAC(" + operand + u")");
    }
    internalForm_ = mvstring(text);
}

// The scan reads the text as it stands; the products go in afterwards in one
// copy. A product never changes what the scan reads next: it resumes on the
// character the "*" goes in front of, and never looks back past it.
void mvequationstring::InsertImplicitProducts() {
    ApplyReplacements(internalForm_, ProductGuards);
    const WCHAR decimal = FirstCharacter(GetDecimalSeparator(LOCALE_USER_DEFAULT));
    const std::u16string_view text = internalForm_.View();
    std::vector<size_t> products;
    auto productBeforeLastRead = [&](mvparsingstring& scan) {
        const int position = scan.GetPosition() - 1;
        products.push_back(static_cast<size_t>(position));
        scan.SetPosition(static_cast<unsigned>(position));
    };
    mvparsingstring scan(internalForm_);
    while (scan.GetPosition() < scan.GetLength()) {
        if (scan.MatchCharClass(u'+') != 0 || scan.MatchCharClass(u'-') != 0) {
            continue;
        }
        double number = 0.0;
        WCHAR e = 0;
        if (scan.ReadNumber(&number) != 0) {
            scan.ReadChar(&e);
            if (IsAsciiLetter(e) || e == u'(' || IsGreekVariable(e)) {
                productBeforeLastRead(scan);
            } else if (e == u')') {
                scan.MoveBack(1);
            }
            continue;
        }
        scan.ReadChar(&e);
        if (IsAsciiLower(e) || IsGreekVariable(e) || IsPrime(e) || e == u')') {
            WCHAR f = 0;
            if (scan.ReadChar(&f) == 0) {
                continue;
            }
            const bool userFunctionCall = f == u'(' && (e == u'f' || e == u'g');
            if (IsAsciiLetter(f) || IsAsciiDigit(f) || IsGreekVariable(f) || (f == decimal && f != 0) ||
                (f == u'(' && !userFunctionCall)) {
                productBeforeLastRead(scan);
            } else if (f == u')' || IsPrime(f)) {
                scan.MoveBack(1);
            }
        } else if (e == u'^' && scan.GetPosition() >= 2 && IsAsciiUpper(text[scan.GetPosition() - 2])) {
            // The exponent of a function name (SIN^2x, SIN^-1x) takes no product.
            scan.MoveForward(scan.IsCharClass(u'-') != 0 ? 2 : 1);
        }
    }
    internalForm_ = mvstring(WithProductsAt(text, products));
    ApplyReplacements(internalForm_, ProductGuardsUndone);
}

void mvequationstring::BracketFunctionArguments() {
    std::u16string text(internalForm_.View());
    const WCHAR listSeparator = FirstCharacter(GetListSeparator(LOCALE_USER_DEFAULT));
    size_t j = 0;
    while (j < text.size()) {
        if (!IsAsciiUpper(text[j])) {
            ++j;
            continue;
        }
        size_t nameStart = j;
        size_t nameEnd = j + FunctionNameLength(text, j);
        if (text.substr(nameStart, nameEnd - nameStart) == u"E") {
            // The exponent letter of a number such as 2E5.
            j = nameEnd;
            continue;
        }
        std::u16string exponent;
        if (nameEnd + 1 < text.size() && text[nameEnd] == u'^') {
            const size_t exponentLength = text[nameEnd + 1] == u'-' && nameEnd + 2 < text.size() ? 2 : 1;
            exponent = text.substr(nameEnd + 1, exponentLength);
            text.erase(nameEnd, 1 + exponentLength);
            text.insert(nameStart, 1, u'(');
            ++nameStart;
            ++nameEnd;
        }
        const std::u16string power = exponent.empty() ? u"" : u")^" + exponent;
        if (nameEnd < text.size() && text[nameEnd] == u'(') {
            const size_t close = MatchingBracket(text, nameEnd);
            if (!exponent.empty() && close != std::u16string::npos) {
                text.insert(close + 1, power);
            }
        } else {
            const bool nothingFollows = nameEnd == text.size();
            text.insert(nameEnd, 1, u'(');
            if (!nothingFollows) {
                size_t k = nameEnd + 1;
                while (k < text.size() && !EndsArgument(text, k, listSeparator)) {
                    ++k;
                }
                text.insert(k, u")" + power);
            }
        }
        j = nameEnd + 1;
    }
    internalForm_ = mvstring(text);
}

// ---------------------------------------------------------------------------
// Tidying

void mvequationstring::TidyMathText(int flags) {
    mvstring tidied(static_cast<const mvstring&>(*this));
    const bool endsWithTab = !tidied.IsEmpty() && tidied[tidied.GetLength() - 1] == Tab;
    if (endsWithTab) {
        tidied = tidied.Mid(0, tidied.GetLength() - 2);
    }
    if ((flags & TidySigns) != 0) {
        ApplyReplacements(tidied, SignFolds);
    }
    std::u16string text(tidied.View());
    const WCHAR decimal = FirstCharacter(GetDecimalSeparator(LOCALE_USER_DEFAULT));
    if ((flags & TidySmallPowers) != 0) {
        WriteSmallPowers(text);
    }
    if ((flags & TidyZeroTerms) != 0) {
        RemoveZeroTerms(text, decimal);
    }
    if ((flags & TidyUnitCoefficients) != 0) {
        RemoveUnitCoefficients(text, decimal);
    }
    if (!text.empty() && text.front() == u'+') {
        text.erase(0, 1);
    }
    if (endsWithTab) {
        text += Tab;
    }
    mvstring::operator=(mvstring(text));
    internalForm_ = mvstring();
}

// ---------------------------------------------------------------------------
// Persistence

/* Record, class version 1:
     typed text     WriteString: word32 5, then an mvstring record
     internal form  an embedded mvstring object
   Both texts are stored as they are; a failed read leaves both unchanged. */
void mvequationstring::Streamer::Write(opstream& os) const {
    WriteString(os, *GetObject());
    os.writeObject(GetObject()->internalForm_);
}

int mvequationstring::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        is.setError(PS_UNKNOWN_VERSION);
        return is.result();
    }
    mvstring typed;
    mvstring internalForm;
    if (ReadString(is, typed) != PS_OK || is.readObject(internalForm) != PS_OK) {
        return is.result();
    }
    mvequationstring& text = *GetObject();
    static_cast<mvstring&>(text) = typed;
    text.internalForm_ = internalForm;
    return is.result();
}
