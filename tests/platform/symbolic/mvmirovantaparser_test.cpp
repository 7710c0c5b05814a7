// The symbolic library: typed maths read into expressions and printed as
// presentation MathML, and texts it must refuse.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/symbolic/mvmirovantaparser.h"

namespace {

using Parsing::mvmirovantaparser;
using Parsing::mvparsingfailureexception;

// The two object sets are shared by a test's parsers, while Print makes a new parser and stream
// for each text, so no output carries over from one case to the next.
class SymbolicLibrary : public ::testing::Test {
protected:
    // Function names such as sin come from the user objects, so they must be added before any text
    // is parsed.
    SymbolicLibrary() { userObjects.AddStandardMirovantaObjects(); }

    // With asDocument 1 the markup is wrapped in a math element whose content is a row; with 0 the
    // bare expression is printed. A parsing exception passes straight through to the caller, which
    // the refusal tests rely on.
    std::string Print(const std::u16string& text, int asDocument) {
        mvmirovantaparser parser(standardObjects, userObjects);
        std::ostringstream out;
        parser.ParseExpressionOrEquation(text).MathMLExpression().Print(out, asDocument);
        return out.str();
    }

    MathematicalObjects::mvstandardobjects standardObjects;
    MathematicalObjects::mvuserobjects userObjects;
};

// Gives the part count times over, and an empty text for a count of zero or less.
std::u16string Repeated(const std::u16string& part, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

struct printcase {
    const char16_t* text;
    const char* markup;
};

} // namespace

TEST_F(SymbolicLibrary, PrintsAnEquationAsAMathDocument) {
    // The superscript character U+00B2 is read as a power, so it prints the same msup that x^2
    // would.
    EXPECT_EQ(Print(u"y=x\u00B2", 1),
              "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow><mi>y</mi><mo>=</mo>"
              "<msup><mi>x</mi><mn>2</mn></msup></mrow></math>");
    // A lone token still gets the row the document form promises.
    EXPECT_EQ(Print(u"7", 1),
              "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow><mn>7</mn></mrow></math>");
}

TEST_F(SymbolicLibrary, PrintsTypedMathematics) {
    // The expected rows show how operators group. Powers group to the right: 2^3^x is 2 to the
    // power 3^x. A sign takes in the power after it, so -x^2 negates the square. MOD and DIV bind
    // before both powers and implicit products: x^7mod3 has the exponent 7 mod 3, and 2x div 3 is
    // 2 times (x div 3). Relations chain within a single row, as 0<x>1 does. Round brackets
    // disappear where the layout already groups, in a fraction, root or exponent.
    const printcase cases[] = {
        // Implicit products; a product inside a sum keeps its own row.
        {u"2x+1", "<mrow><mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow><mo>+</mo><mn>1</mn></mrow>"},
        {u"2\u03C0r", "<mrow><mn>2</mn><mo>&#x2062;</mo><mi>&#x3C0;</mi><mo>&#x2062;</mo><mi>r</mi></mrow>"},
        {u"2PI", "<mrow><mn>2</mn><mo>&#x2062;</mo><mi>&#x3C0;</mi></mrow>"},
        // Division by slash is a fraction without the operands' brackets.
        {u"y=(x+1)/(x-1)", "<mrow><mi>y</mi><mo>=</mo><mfrac><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow>"
                           "<mrow><mi>x</mi><mo>&#x2212;</mo><mn>1</mn></mrow></mfrac></mrow>"},
        {u"a\u00D7b\u00F7c*d",
         "<mrow><mi>a</mi><mo>&#xD7;</mo><mi>b</mi><mo>&#xF7;</mo><mi>c</mi><mo>&#xD7;</mo>"
         "<mi>d</mi></mrow>"},
        // Function application, with or without typed brackets, in either case.
        {u"sin(x)", "<mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow></mrow>"},
        {u"SIN x", "<mrow><mi>sin</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow></mrow>"},
        {u"sinhx", "<mrow><mi>sinh</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow></mrow>"},
        {u"exp(2x)", "<mrow><mi>exp</mi><mo>&#x2061;</mo><mrow><mo>(</mo><mrow><mn>2</mn><mo>&#x2062;</mo>"
                     "<mi>x</mi></mrow><mo>)</mo></mrow></mrow>"},
        // Relations are escaped or written as references.
        {u"y\u22642x",
         "<mrow><mi>y</mi><mo>&#x2264;</mo><mrow><mn>2</mn><mo>&#x2062;</mo><mi>x</mi></mrow></mrow>"},
        {u"y<x", "<mrow><mi>y</mi><mo>&lt;</mo><mi>x</mi></mrow>"},
        {u"0<x>1", "<mrow><mn>0</mn><mo>&lt;</mo><mi>x</mi><mo>&gt;</mo><mn>1</mn></mrow>"},
        // Nested brackets each keep their pair.
        {u"((x))", "<mrow><mo>(</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow><mo>)</mo></mrow>"},
        {u"2(x+(1-x))", "<mrow><mn>2</mn><mo>&#x2062;</mo><mrow><mo>(</mo><mrow><mi>x</mi><mo>+</mo><mrow>"
                        "<mo>(</mo><mrow><mn>1</mn><mo>&#x2212;</mo><mi>x</mi></mrow><mo>)</mo></mrow></mrow>"
                        "<mo>)</mo></mrow></mrow>"},
        // Roots, signs and powers.
        {u"\u221A(x+1)", "<msqrt><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow></msqrt>"},
        {u"SQR(x)", "<msqrt><mi>x</mi></msqrt>"},
        {u"-x^2", "<mrow><mo>&#x2212;</mo><msup><mi>x</mi><mn>2</mn></msup></mrow>"},
        {u"x^(n+1)", "<msup><mi>x</mi><mrow><mi>n</mi><mo>+</mo><mn>1</mn></mrow></msup>"},
        {u"2^3^x", "<msup><mn>2</mn><msup><mn>3</mn><mi>x</mi></msup></msup>"},
        {u"x^-1", "<msup><mi>x</mi><mrow><mo>&#x2212;</mo><mn>1</mn></mrow></msup>"},
        {u"x\u00B3\u22121.5", "<mrow><msup><mi>x</mi><mn>3</mn></msup><mo>&#x2212;</mo><mn>1.5</mn></mrow>"},
        {u"y=e^x", "<mrow><mi>y</mi><mo>=</mo><msup><mi>e</mi><mi>x</mi></msup></mrow>"},
        {u"r = \u03B8", "<mrow><mi>r</mi><mo>=</mo><mi>&#x3B8;</mi></mrow>"},
        {u"y=3\u00B1x", "<mrow><mi>y</mi><mo>=</mo><mrow><mn>3</mn><mo>&#xB1;</mo><mi>x</mi></mrow></mrow>"},
        // Moduli: bars pair in order; in brackets they open afresh.
        {u"y=|x|", "<mrow><mi>y</mi><mo>=</mo><mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow></mrow>"},
        {u"|x||y|", "<mrow><mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow><mo>&#x2062;</mo>"
                    "<mrow><mo>|</mo><mi>y</mi><mo>|</mo></mrow></mrow>"},
        {u"|(|x|-1)|", "<mrow><mo>|</mo><mrow><mo>(</mo><mrow><mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"
                       "<mo>&#x2212;</mo><mn>1</mn></mrow><mo>)</mo></mrow><mo>|</mo></mrow>"},
        // Factorials and primes follow their operand.
        {u"5!", "<mrow><mn>5</mn><mo>!</mo></mrow>"},
        {u"(n+1)!/n!", "<mfrac><mrow><mrow><mo>(</mo><mrow><mi>n</mi><mo>+</mo><mn>1</mn></mrow><mo>)</mo>"
                       "</mrow><mo>!</mo></mrow><mrow><mi>n</mi><mo>!</mo></mrow></mfrac>"},
        {u"y'=2y\"", "<mrow><msup><mi>y</mi><mo>&#x2032;</mo></msup><mo>=</mo><mrow><mn>2</mn>"
                     "<mo>&#x2062;</mo><msup><mi>y</mi><mo>&#x2033;</mo></msup></mrow></mrow>"},
        // MOD and DIV in any case, binding more tightly than powers.
        {u"7 MOD 3", "<mrow><mn>7</mn><mo>mod</mo><mn>3</mn></mrow>"},
        {u"2x div 3",
         "<mrow><mn>2</mn><mo>&#x2062;</mo><mrow><mi>x</mi><mo>div</mo><mn>3</mn></mrow></mrow>"},
        {u"x^7mod3", "<msup><mi>x</mi><mrow><mn>7</mn><mo>mod</mo><mn>3</mn></mrow></msup>"},
        // Square and curly brackets are kept, even where round ones go.
        {u"[x+1]", "<mrow><mo>[</mo><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow><mo>]</mo></mrow>"},
        {u"{x}/2", "<mfrac><mrow><mo>{</mo><mi>x</mi><mo>}</mo></mrow><mn>2</mn></mfrac>"},
    };
    for (const printcase& c : cases) {
        // The printed text is repeated in the message because gtest shows compared strings with
        // their quotes escaped; the copy can be pasted into the table after a deliberate change.
        EXPECT_EQ(Print(c.text, 0), c.markup) << Print(c.text, 0);
    }
}

TEST_F(SymbolicLibrary, RefusesMalformedText) {
    // The refusals cover a missing operand on either side ("=x", "y=x+", "MOD 3", "7 MOD"), a
    // function without its argument ("sin"), malformed numbers ("2..", "."), an unknown character
    // ("x#1"), and brackets or bars that stay open, close unopened or close with another kind
    // ("|x", "x)", "[x+1)").
    const char16_t* const texts[] = {u"",      u"y=(", u"+*",  u"x)",    u"sin",   u"y=x+",
                                     u"2..",   u".",   u"x#1", u"=x",    u"|x",    u"||x",
                                     u"[x+1)", u"{x]", u"!",   u"MOD 3", u"7 MOD", u"x div"};
    for (const char16_t* text : texts) {
        // PrintToString is needed because a char16_t pointer sent to the message stream directly
        // would not appear as text.
        EXPECT_THROW(Print(text, 1), mvparsingfailureexception) << "text " << testing::PrintToString(text);
    }
}

// Deep nesting is refused, not allowed to exhaust the stack.
TEST_F(SymbolicLibrary, RefusesNestingBeyondAnyTypedEquation) {
    // This text is unclosed as well as deep. What counts is that it ends in the exception: a stack
    // overflow would take down the whole test program instead of failing one test.
    EXPECT_THROW(Print(std::u16string(100000, u'(') + u"x", 1), mvparsingfailureexception);
    EXPECT_THROW(Print(std::u16string(100000, u'-') + u"x", 1), mvparsingfailureexception);
    EXPECT_THROW(Print(std::u16string(100000, u'\u221A') + u"x", 1), mvparsingfailureexception);
    // Each "x^" opens an exponent inside the one before, so the depth grows with the length
    // although no bracket is typed. The text is otherwise well formed, as are the signs and roots
    // above, so only its nesting can be the reason for refusal.
    EXPECT_THROW(Print(Repeated(u"x^", 100000) + u"x", 1), mvparsingfailureexception);
    // Long chains nest the tree as deeply as brackets do.
    EXPECT_THROW(Print(Repeated(u"x+", 100000) + u"x", 1), mvparsingfailureexception);
    // A run of letters is an implicit product, here of 100000 factors, so it is a long chain
    // without any written operator.
    EXPECT_THROW(Print(std::u16string(100000, u'x'), 1), mvparsingfailureexception);

    // The limit must stay above these two: 50 pairs of brackets, and a sum of 301 terms. Lowering
    // it further would refuse texts that are expected to work.
    const std::u16string moderate = std::u16string(50, u'(') + u"x" + std::u16string(50, u')');
    EXPECT_NO_THROW(Print(moderate, 1));
    EXPECT_NO_THROW(Print(Repeated(u"x+", 300) + u"x", 1));
}

TEST_F(SymbolicLibrary, ReadsWideStandardStrings) {
    // Print takes only a std::u16string, so the wide overload is called on a parser of its own.
    // The root sign U+221A fits in one unit whether wchar_t has 16 or 32 bits, and without
    // brackets the root covers the x that follows.
    mvmirovantaparser parser(standardObjects, userObjects);
    std::ostringstream out;
    parser.ParseExpressionOrEquation(std::wstring(L"y=\u221Ax")).MathMLExpression().Print(out, 0);
    EXPECT_EQ(out.str(), "<mrow><mi>y</mi><mo>=</mo><msqrt><mi>x</mi></msqrt></mrow>");
}

// Without the program's own names only the shared notation is known:
// "sin" reads as three variables.
TEST_F(SymbolicLibrary, ProgramNamesComeFromTheUserObjects) {
    // Nothing is added to this set, unlike the fixture's. The standard objects are still passed to
    // the parser.
    const MathematicalObjects::mvuserobjects noNames;
    mvmirovantaparser parser(standardObjects, noNames);
    std::ostringstream out;
    parser.ParseExpressionOrEquation(u"sinx").MathMLExpression().Print(out, 0);
    // The result is one flat row of four factors joined by the invisible times sign U+2062. With
    // the fixture's names, the similar "sinhx" becomes a function applied to x.
    EXPECT_EQ(out.str(),
              "<mrow><mi>s</mi><mo>&#x2062;</mo><mi>i</mi><mo>&#x2062;</mo><mi>n</mi><mo>&#x2062;</mo>"
              "<mi>x</mi></mrow>");
}
