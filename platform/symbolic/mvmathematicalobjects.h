// mvmathematicalobjects: a table of the names a maths text may use for
// functions and constants, searched by the parser at every name it meets.
// Implements exact and longest-prefix lookup (ASCII letters compare without
// case); does not implement any evaluation of the objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace MathematicalObjects {

// What a name stands for.
enum class mvobjectkind {
    Function,   // applied to the argument that follows it
    SquareRoot, // applied to its argument, printed as a root sign
    Constant,   // a fixed value shown by its own sign
    Operator,   // a word between two operands (MOD, DIV)
};

struct mvmathematicalobject {
    std::u16string name; // as it may be typed
    mvobjectkind kind;
    std::u16string shown; // as it is printed
};

class mvmathematicalobjects {
public:
    virtual ~mvmathematicalobjects() = default;

    void Add(std::u16string name, mvobjectkind kind, std::u16string shown);
    // The object whose name is the longest prefix of text, or null.
    const mvmathematicalobject* FindLongestPrefix(std::u16string_view text) const;

private:
    std::vector<mvmathematicalobject> objects_;
};

} // namespace MathematicalObjects
