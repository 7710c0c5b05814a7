// Isolating one variable of an equation's internal form: the variable's
// unit (the variable itself, or the innermost bracket group that holds it)
// is replaced by a marker, the layers around the marker are undone one at a
// time (terms in front and behind, a factor, a divisor, a square root, a
// leading sign), the caller's finishing rule deals with what is left
// (powers, reciprocals), and a bracket group is then solved for the
// variable inside it on the next level. Texts are handled as text; nothing
// is evaluated.
//
// Inequalities are solved with the same steps, but a step is only taken
// when it keeps the set of solutions: exchanging the sides or multiplying
// by a negative number reverses the relation, and a step whose effect on
// the relation depends on a sign that is not a known number (a factor with
// a constant, a root) leaves the text unsolved.
#include "expressions/mvvariableisolation.h"

#include "expressions/mvequationtext.h"

namespace mvequationtext {
namespace {

// Nested levels stop here: a unit that is not a bracket group (a name
// written next to the variable, "ya") would otherwise recur for ever.
constexpr int IsolationLevelLimit = 100;
// Shared by all equations; reset by every return of IsolateVariable.
int isolationLevel = 0;

// Characters that end the variable's unit when it is not a bracket group.
constexpr char16_t unitEnds[] = u"+-*/^";

// The text being solved, its marker and its relation sign.
struct isolation {
    mvstring text;
    mvstring marker;
    WCHAR sign = 0;
    bool inequality = false;

    int SignIndex(int from = 0) const { return text.Find(mvstring(sign), from); }
    int MarkerIndex() const { return text.Find(marker, 0); }
    // Reverses the relation where it stands in the text.
    void ReverseSign() {
        const int at = SignIndex();
        sign = ReverseRelation(sign);
        if (at >= 0) {
            text = TextBefore(text, at) + mvstring(sign) + TextFrom(text, at + 1);
        }
    }
    // Brackets the right side and appends closing, so that what the
    // rearrangement adds behind it applies to the whole side.
    bool BracketRightSide(int signIndex, const mvstring& closing) {
        if (signIndex < 0) {
            return false;
        }
        text.Insert(mvstring(u"("), signIndex + 1);
        text += closing;
        return true;
    }
    // For an inequality, a multiplication or division by factor: reverses
    // the relation for a negative number; false when the factor's sign is
    // not a known non-zero number.
    bool AcceptFactor(const mvstring& factor) {
        if (!inequality) {
            return true;
        }
        const int factorSign = NumericSign(factor);
        if (factorSign == SignUnknown || factorSign == 0) {
            return false;
        }
        if (factorSign < 0) {
            ReverseSign();
        }
        return true;
    }
};

// Index of the bracket closing the one at open, not looking at or past end;
// -1 when it does not close before end.
int MatchingClose(const mvstring& text, int open, int end) {
    int depth = 0;
    for (int at = open; at < end && at < text.GetLength(); ++at) {
        depth += text[at] == u'(' ? 1 : (text[at] == u')' ? -1 : 0);
        if (depth == 0) {
            return at;
        }
    }
    return -1;
}

// Index of the bracket opening the one at close; -1 when there is none.
int MatchingOpen(const mvstring& text, int close) {
    int depth = 0;
    for (int at = close; at >= 0; --at) {
        depth += text[at] == u')' ? 1 : (text[at] == u'(' ? -1 : 0);
        if (depth == 0) {
            return at;
        }
    }
    return -1;
}

bool IsUnitEnd(WCHAR c, WCHAR sign) {
    if (c == sign) {
        return true;
    }
    for (const char16_t* end = unitEnds; *end != 0; ++end) {
        if (*end == c) {
            return true;
        }
    }
    return false;
}

bool EndsDivisor(WCHAR c) {
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

// Step 7: the unit that holds the variable at u; empty when the text has
// none (a bracket without its partner, no sign after the variable).
mvstring FindUnit(const mvstring& text, int u, WCHAR sign) {
    for (int i = u; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        if (c == u')') {
            int open = i;
            while (open >= 0 && text[open] != u'(') {
                --open;
            }
            return open >= 0 ? text.Mid(open, i) : mvstring();
        }
        if (c == u'(') {
            int depth = 0;
            int j = i;
            for (;; ++j) {
                depth += text[j] == u'(' ? 1 : (text[j] == u')' ? -1 : 0);
                if (depth == 0 || CharAt(text, j + 1) == u'=' || j + 1 >= text.GetLength()) {
                    break;
                }
            }
            if (depth == 0 && CharAt(text, j + 1) == u')') {
                const int open = MatchingOpen(text, j + 1);
                return open >= 0 ? text.Mid(open, j + 1) : mvstring();
            }
            i = j;
            continue;
        }
        if (c == sign) {
            int end = u;
            while (end < i && !IsUnitEnd(text[end], sign)) {
                ++end;
            }
            return text.Mid(u, end - 1);
        }
    }
    return {};
}

// The steps below move what surrounds the marker across the sign; they
// cannot reach into brackets around it (a unit nested in a further group,
// as in ((2*(y)+1))), which would cut the brackets apart.
bool IsOutsideBrackets(const mvstring& text, int index) {
    if (index < 0) {
        return false;
    }
    int depth = 0;
    for (int at = 0; at < index; ++at) {
        depth += text[at] == u'(' ? 1 : (text[at] == u')' ? -1 : 0);
    }
    return depth == 0;
}

// Step 9: terms added in front of the marker go to the right side.
void MoveTermsInFront(isolation& work) {
    const mvstring& text = work.text;
    for (int j = work.MarkerIndex() - 1; j > 0; --j) {
        if (text[j] == u')') {
            j = MatchingOpen(text, j);
            continue;
        }
        if (text[j] == u'+' || text[j] == u'-') {
            work.text = TextFrom(text, j) + mvstring(u"-(") + TextBefore(text, j) + mvstring(u")");
            return;
        }
    }
}

// Step 10: terms added behind the marker go to the right side.
void MoveTermsBehind(isolation& work) {
    const mvstring& text = work.text;
    const int marker = work.MarkerIndex();
    const int signIndex = work.SignIndex(marker);
    if (marker < 0 || signIndex < 0) {
        return;
    }
    for (int j = marker; j < signIndex; ++j) {
        if (text[j] == u'(') {
            const int close = MatchingClose(text, j, signIndex);
            j = close >= 0 ? close : signIndex;
            continue;
        }
        if (text[j] == u'+' || text[j] == u'-') {
            work.text = TextBefore(text, j) + TextFrom(text, signIndex) + mvstring(u"-(") +
                        text.Mid(j, signIndex - 1) + mvstring(u")");
            return;
        }
    }
}

// Step 11: a factor in front of the marker divides the right side.
bool DivideByFactorInFront(isolation& work) {
    const int m = work.MarkerIndex();
    if (m <= 0 || CharAt(work.text, m - 1) != u'*') {
        return true;
    }
    const mvstring factor = TextBefore(work.text, m - 1);
    if (!work.AcceptFactor(factor) || !work.BracketRightSide(work.SignIndex(m), mvstring(u")"))) {
        return false;
    }
    work.text = TextFrom(work.text, m) + mvstring(u"/(") + factor + mvstring(u")");
    return true;
}

// Step 12: a factor behind the marker divides the right side.
bool DivideByFactorBehind(isolation& work) {
    const int m = work.MarkerIndex();
    const int afterMarker = m + work.marker.GetLength();
    if (m < 0 || CharAt(work.text, afterMarker) != u'*') {
        return true;
    }
    const int signIndex = work.SignIndex(m);
    if (signIndex < 0) {
        return false;
    }
    const mvstring factor = work.text.Mid(afterMarker + 1, signIndex - 1);
    if (!work.AcceptFactor(factor)) {
        return false;
    }
    const int q = work.SignIndex(m); // AcceptFactor may have rewritten the sign in place
    work.BracketRightSide(q, mvstring(u")"));
    work.text = TextBefore(work.text, afterMarker) + TextFrom(work.text, q) + mvstring(u"/(") + factor +
                mvstring(u")");
    return true;
}

// Step 13, one divisor: a division of the marker's term multiplies the
// right side. Returns 1 when a divisor was moved, 0 when there is none, -1
// when an inequality cannot take it.
int MultiplyByOneDivisor(isolation& work) {
    const mvstring text = work.text;
    const int m = work.MarkerIndex();
    const int signIndex = work.SignIndex(m);
    if (m < 0 || signIndex < 0) {
        return 0;
    }
    int slash = -1;
    for (int j = m + work.marker.GetLength(); j < signIndex && slash < 0; ++j) {
        const WCHAR c = text[j];
        if (c == u'*' || c == u'+' || c == u'-') {
            return 0;
        }
        slash = c == u'/' ? j : -1;
    }
    if (slash < 0) {
        return 0;
    }
    // The divisor: a balanced bracket group, else the text up to the next
    // "*", "+", "-", "/" or the sign. A following "/" ends it too, so that
    // y/2/3 is multiplied by 2 and then by 3, not by 2/3.
    const int groupEnd = CharAt(text, slash + 1) == u'(' ? MatchingClose(text, slash + 1, signIndex) : -1;
    mvstring multiplier;
    int divisorEnd = groupEnd;
    if (groupEnd >= 0) {
        multiplier = text.Mid(slash + 1, groupEnd);
    } else {
        divisorEnd = slash + 1;
        while (divisorEnd < signIndex && !EndsDivisor(text[divisorEnd])) {
            ++divisorEnd;
        }
        --divisorEnd;
        multiplier = mvstring(u"(") + text.Mid(slash + 1, divisorEnd) + mvstring(u")");
    }
    if (!work.AcceptFactor(multiplier)) {
        return -1;
    }
    work.text = TextBefore(text, slash) + text.Mid(divisorEnd + 1, signIndex - 1) + mvstring(work.sign) +
                mvstring(u"(") + TextFrom(text, signIndex + 1) + mvstring(u")*") + multiplier;
    return 1;
}

bool MultiplyByDivisors(isolation& work) {
    // Each pass removes one "/" in front of the sign.
    for (int passes = work.text.GetLength(); passes > 0; --passes) {
        const int moved = MultiplyByOneDivisor(work);
        if (moved <= 0) {
            return moved == 0;
        }
    }
    return true;
}

// Step 14: a square root around the marker squares the right side. A root
// equals only a right side that is not negative, so the square is written
// as the fourth power of its root, which is undefined where the right side
// is negative: √y=x gives half a parabola, not the whole. Both roots (±√y)
// take every right side, and are squared plainly.
bool SquareRootOfMarker(isolation& work) {
    const int m = work.MarkerIndex();
    if (m < 3 || work.text.Mid(m - 3, m - 1) != u"SQR") {
        return true;
    }
    // Squaring an inequality holds only where its right side is not
    // negative.
    if (work.inequality) {
        return false;
    }
    const bool bothRoots = m >= 4 && work.text[m - 4] == PlusMinus;
    const int start = bothRoots ? m - 4 : m - 3;
    work.text.Delete(start, m - start);
    const int signIndex = work.SignIndex();
    if (bothRoots) {
        return work.BracketRightSide(signIndex, mvstring(u")^2"));
    }
    if (signIndex < 0) {
        return false;
    }
    work.text.Insert(mvstring(u"(SQR("), signIndex + 1);
    work.text += mvstring(u"))^4");
    return true;
}

// Step 15: a leading sign; a minus moves to the right side.
bool RemoveLeadingSign(isolation& work) {
    if (CharAt(work.text, 0) == u'+') {
        work.text.Delete(0, 1);
    }
    if (CharAt(work.text, 0) != u'-') {
        return true;
    }
    work.text.Delete(0, 1);
    if (work.inequality) {
        work.ReverseSign();
    }
    const int signIndex = work.SignIndex();
    if (signIndex < 0) {
        return false;
    }
    work.text.Insert(mvstring(u"-("), signIndex + 1);
    work.text += u')';
    return true;
}

} // namespace

int IsolateVariable(mvstring& text, const mvstring& variable, const IsolationFinish& finish) {
    if (++isolationLevel >= IsolationLevelLimit) {
        isolationLevel = 0;
        return 0;
    }
    const relationsign relation = FindRelationSign(text);
    const bool inequality = relation.found && IsInequalitySign(relation.sign);
    if (variable.IsEmpty() || !relation.found || text.CountOccurrences(variable) != 1 ||
        (HasInequalitySign(text) && CountRelationSigns(text) > 1)) {
        isolationLevel = 0;
        return 0;
    }
    const mvstring saved = text;
    isolation work{text, mvstring(WCHAR(variable[0] - 32)) + mvstring(WCHAR(variable[0] - 32)), relation.sign,
                   inequality};

    int u = work.text.Find(variable, 0);
    if (u > relation.index) {
        const WCHAR exchanged = ReverseRelation(work.sign);
        work.text = TextFrom(work.text, relation.index + 1) + mvstring(exchanged) +
                    TextBefore(work.text, relation.index);
        work.sign = exchanged;
        u = work.text.Find(variable, 0);
    }
    mvstring unit = FindUnit(work.text, u, work.sign);
    bool solved = !unit.IsEmpty();
    if (solved) {
        work.text.Replace(unit, work.marker);
        solved = IsOutsideBrackets(work.text, work.MarkerIndex());
    }
    if (solved) {
        MoveTermsInFront(work);
        MoveTermsBehind(work);
        solved = DivideByFactorInFront(work) && DivideByFactorBehind(work) && MultiplyByDivisors(work) &&
                 SquareRootOfMarker(work) && RemoveLeadingSign(work);
    }
    if (solved) {
        text = work.text;
        solved = finish(work.marker, work.sign) == 1;
    }
    if (!solved) {
        text = saved;
        isolationLevel = 0;
        return 0;
    }
    if (unit.GetLength() >= 2 && unit[0] == u'(' && unit[unit.GetLength() - 1] == u')') {
        unit = unit.Mid(1, unit.GetLength() - 2);
    }
    text.Replace(work.marker, unit);
    const int result = unit == variable ? 1 : IsolateVariable(text, variable, finish);
    isolationLevel = 0;
    return result;
}

} // namespace mvequationtext
