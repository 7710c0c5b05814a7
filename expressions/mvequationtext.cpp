#include "expressions/mvequationtext.h"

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
constexpr reversedpair reversedSigns[] = {
    {u'<', u'>'}, {u'>', u'<'}, {LessOrEqual, GreaterOrEqual}, {GreaterOrEqual, LessOrEqual}};

} // namespace

WCHAR CharAt(const mvstring& text, int index) {
    return index >= 0 && index < text.GetLength() ? text[index] : WCHAR(0);
}

mvstring TextFrom(const mvstring& text, int first) {
    return text.Mid(first < 0 ? 0 : first, text.GetLength() - 1);
}

mvstring TextBefore(const mvstring& text, int end) {
    return text.Mid(0, (end > text.GetLength() ? text.GetLength() : end) - 1);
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
    return sign;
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
    return value < 0.0 ? -1 : (value > 0.0 ? 1 : 0);
}

} // namespace mvequationtext
