/*
 * Builds trees of MathML elements and prints them as markup. The static builders, which the Make
 * functions call, fill in one kind of content each: text, nothing or children. PrintElement then
 * walks the tree from the root down and passes text through PrintEscaped, while Print adds the
 * enclosing math element when a whole document is wanted.
 */
#include "platform/symbolic/mvmathmlexpression.h"

#include <cstdio>

#include "platform/win/unicode.h"

namespace MathML {

namespace {

void PrintEscaped(std::ostream& out, const std::u16string& text) {
    for (const char16_t c : text) {
        switch (c) {
        case u'<':
            out << "&lt;";
            break;
        case u'>':
            out << "&gt;";
            break;
        case u'&':
            out << "&amp;";
            break;
        case u'"':
            out << "&quot;";
            break;
        default:
            if (c < 0x80) {
                out << static_cast<char>(c);
            } else {
                // The longest reference, &#xFFFF;, takes 8 characters and a terminator, so 16 are
                // enough; θ (U+03B8) prints as &#x3B8;.
                char reference[16];
                std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
                out << reference;
            }
        }
    }
}

} // namespace

mvmathmlexpression mvmathmlexpression::Token(std::string tag, std::u16string text) {
    mvmathmlexpression element;
    element.tag_ = std::move(tag);
    element.text_ = std::move(text);
    return element;
}

mvmathmlexpression mvmathmlexpression::Empty(std::string tag) {
    mvmathmlexpression element;
    element.tag_ = std::move(tag);
    // Marks the element for the short form; a Layout without children prints as an opening and a
    // closing tag instead.
    element.empty_ = true;
    return element;
}

mvmathmlexpression mvmathmlexpression::Layout(std::string tag, std::vector<mvmathmlexpression> children) {
    mvmathmlexpression element;
    element.tag_ = std::move(tag);
    element.children_ = std::move(children);
    return element;
}

void mvmathmlexpression::Print(std::ostream& out, int asDocument) const {
    if (asDocument == 0) {
        PrintElement(out);
        return;
    }
    out << "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";
    // Presentation elements are m...; content elements stand alone.
    if (tag_ == "mrow" || tag_.empty() || tag_[0] != 'm') {
        PrintElement(out);
    } else {
        // The braces copy this element into a temporary mrow, so the tree itself stays unchanged;
        // an msup comes out as math, mrow, msup.
        Layout("mrow", {*this}).PrintElement(out);
    }
    out << "</math>";
}

void mvmathmlexpression::PrintElement(std::ostream& out) const {
    if (empty_) {
        out << '<' << tag_ << "/>";
        return;
    }
    out << '<' << tag_ << '>';
    // The builders never set both text and children, so the order of the two does not matter.
    PrintEscaped(out, text_);
    for (const mvmathmlexpression& child : children_) {
        child.PrintElement(out);
    }
    out << "</" << tag_ << '>';
}

mvmathmlexpression MakeSimpleMathMLExpression(const std::string& tag, const std::string& text) {
    return mvmathmlexpression::Token(tag, Utf8ToUtf16(text));
}

mvmathmlexpression MakeEmptyElementMathMLExpression(const std::string& tag) {
    return mvmathmlexpression::Empty(tag);
}

mvmathmlexpression MakeComplexMathMLExpression(const std::string& tag,
                                               std::vector<mvmathmlexpression> children) {
    return mvmathmlexpression::Layout(tag, std::move(children));
}

} // namespace MathML
