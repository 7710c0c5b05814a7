// Splitting a text with one plus-or-minus sign into its two branches.
#include "expressions/mvequation.h"

namespace {

constexpr char16_t PlusMinus = u'\u00B1';

// Signs after which "±" is the sign of the term that follows, in the order
// they are tried.
constexpr const char16_t* signsBeforeTerm[] = {u"=", u"<", u">", u"\u2264", u"\u2265", u"("};

} // namespace

int mvequation::SplitPlusMinus(mvstring& positive, mvstring& negative) const {
    const mvstring plusMinus(PlusMinus);
    if (internalForm.CountOccurrences(plusMinus) != 1) {
        return 0;
    }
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
