// mvmathmlexpression: a MathML element tree and its printer. Implements the
// presentation elements the symbolic expressions need (mrow, mi, mn, mo,
// msup, mfrac, msqrt) and content elements by name: token elements holding
// text (cn, ci), empty elements (lt, leq, eq ...) and elements holding
// others (apply, piece, piecewise ...), which callers build with the Make
// functions below. Printing escapes markup characters and writes every
// character beyond ASCII as a character reference, so the text is plain
// ASCII. Does not implement reading MathML or any layout attributes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace MathML {

class mvmathmlexpression {
public:
    // A token element (mi, mn, mo) holding text.
    static mvmathmlexpression Token(std::string tag, std::u16string text);
    // A layout element (mrow, msup, mfrac, msqrt) holding elements.
    static mvmathmlexpression Layout(std::string tag, std::vector<mvmathmlexpression> children);
    // An element without content, printed as <tag/>.
    static mvmathmlexpression Empty(std::string tag);

    const std::string& Tag() const { return tag_; }
    const std::vector<mvmathmlexpression>& Children() const { return children_; }

    // Prints the element; with asDocument 1 it is wrapped in a math element
    // (a presentation element inside one mrow), with 0 it is printed alone.
    void Print(std::ostream& out, int asDocument) const;

private:
    void PrintElement(std::ostream& out) const;

    std::string tag_;
    std::u16string text_;
    std::vector<mvmathmlexpression> children_;
    bool empty_ = false;
};

// Content elements. Narrow texts are UTF-8, the program's narrow code page.
// A token element holding text ("cn" a number, "ci" a name).
mvmathmlexpression MakeSimpleMathMLExpression(const std::string& tag, const std::string& text);
// An element without content ("lt", "leq", "eq" ...).
mvmathmlexpression MakeEmptyElementMathMLExpression(const std::string& tag);
// An element holding others in order ("apply", "piece", "piecewise" ...).
mvmathmlexpression MakeComplexMathMLExpression(const std::string& tag,
                                               std::vector<mvmathmlexpression> children);

} // namespace MathML
