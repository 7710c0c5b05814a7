// Preparing an equation's text: the internal form rebuilt from the typed
// text with derivative notation and variable names normalised, the
// trigonometry code, and the substitution of the page's f(x) and g(x)
// definitions into the internal form. The plus-or-minus split lives in
// mvequationplusminus.cpp.
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"

using namespace mvequationtext;

namespace {

// Placeholder for the independent variable while the names are exchanged.
constexpr WCHAR VariablePlaceholder = u'#';
constexpr WCHAR SquareMark = u'\u00B2';

// Index of the bracket that closes the one at open, or the last index when
// the text ends first.
int EndOfBracketGroup(const mvstring& text, int open) {
    int depth = 0;
    int at = open;
    for (; at < text.GetLength(); ++at) {
        const WCHAR c = text[at];
        depth += c == u'(' ? 1 : (c == u')' ? -1 : 0);
        if (depth < 1) {
            return at;
        }
    }
    return text.GetLength() - 1;
}

// The earlier of the next calls of f and g at or after start, or -1.
int FindNextCall(const mvstring& text, int start) {
    const int f = text.Find(mvstring(u"f("), start);
    const int g = text.Find(mvstring(u"g("), start);
    if (f < 0 || g < 0) {
        return f < 0 ? g : f;
    }
    return f < g ? f : g;
}

} // namespace

int mvequation::PrepareText(int flag) {
    mvequationstring prepared(GetText());
    if (!GetXName().IsEmpty() && !GetYName().IsEmpty()) {
        prepared.Replace(mvstring(u"d") + GetYName() + mvstring(u"/d") + GetXName(),
                         GetYName() + mvstring(u"'"));
        prepared.Replace(mvstring(u"d") + mvstring(SquareMark) + GetYName() + mvstring(u"/d") + GetXName() +
                             mvstring(SquareMark),
                         GetYName() + mvstring(SecondDerivativeMark));
    }
    prepared.ToInternalForm();
    SetInternalForm(prepared.GetInternalForm());

    if (!GetXName().IsEmpty() && !GetYName().IsEmpty()) {
        EditInternalForm().Replace(GetXName(), mvstring(VariablePlaceholder));
        EditInternalForm().Replace(GetYName(), mvstring(u"y"));
        EditInternalForm().Replace(mvstring(VariablePlaceholder), mvstring(u"x"));
    }
    SetTrigCode(TrigonometryCode(GetInternalForm()));
    EditInternalForm().Replace(mvstring(Theta), mvstring(u"t"));
    EditInternalForm().Replace(mvstring(u"\t"), mvstring());
    return flag != 0 ? Classify() : 1;
}

void mvequation::SubstituteFunctionDefinitions() {
    BracketFunctionCalls();
    // An undefined function keeps its calls, for the classifier to report,
    // rather than becoming an empty bracket.
    auto substitute = [this](const char16_t* prefix, const mvequationstring& definition) {
        if (!definition.IsEmpty()) {
            SubstituteFunctionCall(mvstring(prefix), definition.GetInternalForm());
        }
    };
    substitute(u"f(", GetFDefinition());
    substitute(u"g(", GetGDefinition());
    // The calls of f that the g(x) definition brought in.
    substitute(u"f(", GetFDefinition());
}

void mvequation::BracketFunctionCalls() {
    int start = 0;
    for (int call = FindNextCall(GetInternalForm(), start); call >= 0;
         call = FindNextCall(GetInternalForm(), start)) {
        EditInternalForm().Insert(mvstring(u"("), call);
        // The call now starts at call + 1 and its own bracket is at call + 2.
        const int close = EndOfBracketGroup(GetInternalForm(), call + 2);
        EditInternalForm().Insert(mvstring(u")"), close + 1);
        start = close + 1;
    }
}

void mvequation::SubstituteFunctionCall(const mvstring& callPrefix, const mvstring& definition) {
    // A definition that calls its own function would never run out of
    // calls; the classifier refuses what is left unsubstituted.
    if (callPrefix.IsEmpty() || Contains(definition, callPrefix)) {
        return;
    }
    const mvstring body = mvstring(u"(") + definition + mvstring(u")");
    for (int call = GetInternalForm().Find(callPrefix, 0);
         call >= 0 && GetInternalForm().GetLength() <= MaximumSubstitutedLength;
         call = GetInternalForm().Find(callPrefix, 0)) {
        const int close = EndOfBracketGroup(GetInternalForm(), call + callPrefix.GetLength() - 1);
        const mvstring callText = GetInternalForm().Mid(call, close);
        mvstring replacement = body;
        replacement.Replace(GetXName(), TextFrom(callText, 1));
        EditInternalForm().Replace(callText, replacement);
    }
}
