// The equation's typed text as MathML, alone and as the details text.
#include <gtest/gtest.h>

#include "expressions/mvequation.h"

TEST(EquationMathML, ConvertsTheTypedText) {
    mvequation equation;
    equation.name = mvstring(u"Equation 1");
    equation.text = mvstring(u"y=x\u00B2");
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
    equation.name = mvstring(u"Equation 1");
    for (const char16_t* text : {u"y=(", u"+*", u""}) {
        equation.text = mvstring(text);
        EXPECT_EQ(equation.GetMathML(), u"");
        EXPECT_EQ(equation.GetDetailsText(mvequation::DETAILS_MATHML), u"");
    }
}
