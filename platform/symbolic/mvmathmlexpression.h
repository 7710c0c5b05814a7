// mvmathmlexpression: a presentation MathML element tree and its printer.
// Implements the elements the symbolic expressions need (mrow, mi, mn, mo,
// msup, mfrac, msqrt); printing escapes markup characters and writes every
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

    const std::string& Tag() const { return tag_; }
    const std::vector<mvmathmlexpression>& Children() const { return children_; }

    // Prints the element; with asDocument 1 it is wrapped in a math element
    // (itself inside one mrow), with 0 it is printed alone.
    void Print(std::ostream& out, int asDocument) const;

private:
    void PrintElement(std::ostream& out) const;

    std::string tag_;
    std::u16string text_;
    std::vector<mvmathmlexpression> children_;
};

} // namespace MathML
