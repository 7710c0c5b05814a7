/*
 * Registers two spellings of the square root, both with empty text, and the constant π.
 */
#include "platform/symbolic/mvstandardobjects.h"

namespace MathematicalObjects {

mvstandardobjects::mvstandardobjects() {
    Add(u"\u221A", mvobjectkind::SquareRoot, u"");
    Add(u"sqrt", mvobjectkind::SquareRoot, u"");
    Add(u"\u03C0", mvobjectkind::Constant, u"\u03C0");
}

} // namespace MathematicalObjects
