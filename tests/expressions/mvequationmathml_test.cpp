// The equation's typed text as MathML, alone and as the details text, read
// back by an XML parser and laid out by the maths text boxes' renderer.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "expressions/mvequation.h"
#include "platform/mathml/mvmathmlrenderer.h"
#include "platform/win/unicode.h"

TEST(EquationMathML, ConvertsTheTypedText) {
    mvequation equation;
    equation.SetName(mvstring(u"Equation 1"));
    equation.SetText(mvstring(u"y=x\u00B2"));
    const char16_t* expected =
        u"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow><mi>y</mi><mo>=</mo>"
        u"<msup><mi>x</mi><mn>2</mn></msup></mrow></math>";
    EXPECT_EQ(equation.GetMathML(), expected);
    EXPECT_EQ(equation.GetDetailsText(mvequation::DETAILS_MATHML), expected);
    EXPECT_EQ(equation.GetDetailsText(mvequation::DETAILS_MATHML | mvequation::DETAILS_WITHOUT_NAME),
              expected);
}

TEST(EquationMathML, UnreadableTextGivesNoMarkup) {
    mvequation equation;
    equation.SetName(mvstring(u"Equation 1"));
    for (const char16_t* text : {u"y=(", u"+*", u""}) {
        equation.SetText(mvstring(text));
        EXPECT_EQ(equation.GetMathML(), u"");
        EXPECT_EQ(equation.GetDetailsText(mvequation::DETAILS_MATHML), u"");
    }
}

// Moduli, factorials, MOD and square brackets give well-formed MathML with
// the fences and operators MathML writes for them, which the maths text
// boxes' renderer lays out.
TEST(EquationMathML, EveryNotationOfTheEquationsGivesWellFormedMarkup) {
    struct notation {
        const char16_t* text;
        std::vector<std::string> operators;
    };
    const notation cases[] = {
        {u"y=|x|", {"=", "|", "|"}},
        {u"5!", {"!"}},
        {u"7 MOD 3", {"mod"}},
        {u"[x+1]", {"[", "+", "]"}},
        {u"y={x}+1", {"=", "{", "}", "+"}},
    };
    mvequation equation;
    for (const notation& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        equation.SetText(mvstring(c.text));
        const std::string markup = Utf16ToUtf8(equation.GetMathML().View());
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(markup.c_str())) << markup;
        const pugi::xml_node math = document.child("math");
        ASSERT_TRUE(math) << markup;
        EXPECT_STREQ(math.attribute("xmlns").value(), "http://www.w3.org/1998/Math/MathML");
        std::vector<std::string> operators;
        for (const pugi::xpath_node& mo : math.select_nodes(".//mo")) {
            operators.push_back(mo.node().child_value());
        }
        EXPECT_EQ(operators, c.operators) << markup;

        mvmathmlrenderer renderer;
        ASSERT_EQ(renderer.SetMathML(equation.GetMathML().View()), S_OK);
        for (const std::string& sign : c.operators) {
            EXPECT_NE(renderer.GetTexts().find(Utf8ToUtf16(sign)), std::u16string::npos) << sign;
        }
    }
}
