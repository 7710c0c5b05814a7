/*
 * Holds one style, built on first use; resetting overwrites it in place.
 */
#include "objects2d/calculus/mvdefaulttextboxstyle.h"

mvtextboxdrawoptions& DefaultTextBoxStyle() {
    static mvtextboxdrawoptions style;
    return style;
}

void ResetDefaultTextBoxStyle() {
    DefaultTextBoxStyle() = mvtextboxdrawoptions();
}
