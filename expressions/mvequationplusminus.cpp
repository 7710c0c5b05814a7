// Splitting a text with one plus-or-minus sign into its two branches.
#include "expressions/mvequation.h"
#include "expressions/mvequationtext.h"

int mvequation::SplitPlusMinus(mvstring& positive, mvstring& negative) const {
    return mvequationtext::SplitPlusMinus(GetInternalForm(), positive, negative);
}
