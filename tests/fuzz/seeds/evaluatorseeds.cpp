// Seeds of the evaluator harness: the worked formulas and edge cases of the
// evaluator in the internal form, the internal forms of the typed examples
// (as ToInternalForm gives them), and set-ups with constants, secondary
// terms, other main variables and the decimal comma.
#include <string>

#include "core/mvequationstring.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/unicode.h"

namespace {

const char16_t* const Formulas[] = {
    u"2^3^2",
    u"-2^2",
    u"2*-3^2",
    u"2^-1*4",
    u"12/4*3",
    u"12*4/3",
    u"1-2+3",
    u"2+3*4",
    u"7MOD4+1",
    u"x^2MOD3",
    u"SIN(x)^2",
    u"SIN2",
    u"SIN2^2",
    u"",
    u"x+",
    u"*2",
    u"-x^2",
    u"1/0",
    u"2+1/0",
    u"SIN(90)",
    u"TAN(90)",
    u"COSEC(180)",
    u"ARCCOT(0)",
    u"ARCSIN(1.0000001)",
    u"LN(0)",
    u"SQR(-1)",
    u"(-8)^(1/3)",
    u"(-8)^0.3333",
    u"(-8)^(2/3)",
    u"0^-1",
    u"0^0",
    u"FAC(0)",
    u"FAC(5)",
    u"FAC(2.5)",
    u"FAC(-3)",
    u"FAC(171)",
    u"(-7)MOD3",
    u"7MOD(-3)",
    u"(-7)DIV2",
    u"-7DIV2",
    u"7DIV0",
    u"INT(-2.5)",
    u"INT(1E300)",
    u"(x",
    u"()",
    u"(x))",
    u"sin(x)",
    u"∞",
    u"π*x",
    u"PI/2",
    u"EXP(1000)",
    u"10^400",
    u"+x",
    u"x'+y\"",
    u"α+β",
    u"COS(x)+TAN(x)+SEC(x)+COT(x)+ARCCOS(x)+ARCTAN(x)+ARCSEC(x)+ARCCOSEC(x)",
    u"SINH(x)+COSH(x)+TANH(x)+SECH(x)+COSECH(x)+COTH(x)",
    u"ARCSINH(x)+ARCCOSH(x)+ARCTANH(x)+ARCSECH(x)+ARCCOSECH(x)+ARCCOTH(x)",
    u"LOG(x)+ABS(x)+EXP(x)",
    u"((((((((x))))))))",
};

// Formulas for the other set-ups.
const fuzztextcase SetupCases[] = {
    {FuzzEvaluatorConstants, u"a*x+k-b"},
    {FuzzEvaluatorSecondaryTerms, u"x+y*t"},
    {FuzzEvaluatorConstants | FuzzEvaluatorSecondaryTerms, u"a*y+x"},
    {1, u"SIN(t)+x"}, // main variable t
    {2, u"θ^2"},      // main variable θ
    {FuzzEvaluatorRadians, u"SIN(x)+ARCCOS(x)"},
    {FuzzEvaluatorDecimalComma, u"2,5*x+1,5E2"},
};

std::string EvaluatorSeed(uint8_t selector, const std::u16string& formula) {
    if ((selector & FuzzEvaluatorUtf16) != 0) {
        return std::string(1, static_cast<char>(selector)) + EncodeUtf16(formula);
    }
    return std::string(1, static_cast<char>(selector)) + Utf16ToUtf8(formula);
}

} // namespace

std::vector<fuzzseed> EvaluatorSeeds() {
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const char16_t* formula : Formulas) {
        seeds.push_back({"formula-" + std::to_string(index++), EvaluatorSeed(0, formula)});
    }
    index = 0;
    for (const fuzztextcase& entry : SetupCases) {
        seeds.push_back({"setup-" + std::to_string(index++), EvaluatorSeed(entry.selector, entry.text)});
    }
    index = 0;
    for (const std::u16string& typed : TypedExamples()) {
        mvequationstring text{mvstring(typed)};
        text.ToInternalForm();
        // Every fourth in UTF-16LE.
        const uint8_t selector = index % 4 == 0 ? FuzzEvaluatorUtf16 : 0;
        seeds.push_back({"internal-" + std::to_string(index++),
                         EvaluatorSeed(selector, std::u16string(text.GetInternalForm().View()))});
    }
    return seeds;
}
