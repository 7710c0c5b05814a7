/*
 * Judges a factor by its characters alone, so a sign, space, bracket or second letter brings
 * brackets, and empty text becomes "()".
 */
#include "expressions/mvfactortext.h"

#include <string_view>

bool IsSingleTerm(const mvstring& text) {
    if (text.IsEmpty()) {
        return false;
    }
    bool digits = true;
    bool letters = true;
    for (WCHAR character : text.View()) {
        const bool digit = (character >= u'0' && character <= u'9') || character == u'.' || character == u',';
        digits = digits && digit;
        letters = letters && !digit && character > u' ' &&
                  std::u16string_view(u"+-−*×/÷^()[]{}|!=<>,;·").find(character) == std::u16string_view::npos;
    }
    // Digits may run on but a letter must stand alone: "12.5" passes, "ab" and "2x" do not.
    return digits || (letters && text.GetLength() == 1);
}

mvstring FactorText(const mvstring& text) {
    return IsSingleTerm(text) ? text : mvstring(u"(") + text + mvstring(u")");
}
