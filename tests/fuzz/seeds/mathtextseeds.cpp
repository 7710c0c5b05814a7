// Seeds of the mathtext harness: the typed examples of the internal form,
// each in UTF-8 in the point locale with every tidy flag, a few in UTF-16LE,
// and the locale cases in the comma, right-to-left and custom locales.
#include <string>

#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/win/unicode.h"

// The worked examples, the edge cases, and the written forms and characters
// the conversion knows.
const std::vector<std::u16string>& TypedExamples() {
    static const std::vector<std::u16string> texts = {
        u"2x",
        u"y = 3x² - 2x + 1",
        u"sin x",
        u"3sin2x",
        u"sin²x",
        u"sin(x)cos(x)",
        u"x sin x",
        u"tan x/2",
        u"√x",
        u"|x-1|",
        u"5!",
        u"e^x",
        u"2πx",
        u"½x",
        u"f(x)+g(x)",
        u"dy/dx = y",
        u"x mod 3",
        u"sin^2(x+1)",
        u"sin(x)^2",
        u"|x|+|y|",
        u"-5!",
        u"(5)!",
        u"5 div 2",
        u"2e",
        u"e^-x",
        u"2E5x",
        u"cos x, sin x",
        u"t h",
        u"arctg x",
        u"SQRT(x)",
        u"arcsinh x + sinh\uF10C x + argsh x",
        u"cosec x·sec x·cot x",
        u"arccosech(x)+csch x",
        u"sen x + tg x + lg x",
        u"x\u00BA + x\uF10C + x\uF10D + x\uF10E + xⁿ",
        u"¼x + ¾ + ⅓",
        u"\uF110x + pi + \u00A4",
        u"50% of x°",
        u"sqrt(x) + sqr x",
        u"exp(x) + e",
        u"5nCr2 + 5nPr2",
        u"d²y/dx² = -y",
        u"d^2y/dx^2 = ẋ + ẍ + \uF108",
        u"y'' = x",
        u"x <= 2, y >= 3",
        u"x \u2212 1 \u2013 2 × 3 ÷ 4",
        u"\u0091x\u0092 + \u0093y\u0094 \u0096 1",
        u"|x|-|",
        u"x!!",
        u"!x",
        u"ln x + log x + int x + abs x + rnd + sng x + conj x",
        u"y = 0x + 0 - 1x^1 + 0.5",
        u"y = +-x^2 --3 ++x =+1\t",
    };
    return texts;
}

namespace {

// Texts of the 3D page, with the settings of the 3D equation dialog.
const fuzztextcase ThreeDimensionalCases[] = {
    {FuzzMathPlotAs2d, u"z=±sqrt(9-x^2-y^2)"},
    {FuzzMathPlotAs2d, u"x^2+y^2+z^2=9"},
    {FuzzMathPlotAs2d, u"x^2+y^2=4"},
    {FuzzMathSpherical, u"r=2+sin θ"},
    {0, u"x=cos t, y=sin t, z=t/5"},
    {0, u"x=cos t·sin φ, y=sin t·sin φ, z=cos φ"},
    {0, u"2z=x+y"},
    {0, u"√z=x"},
    {0, u"z'=x"},
    {0, u"x·y=1"},
    {0, u"1/r=x"},
    {0, u"z=±x±y"},
};

// The cases that depend on the user's locale.
const fuzztextcase LocaleCases[] = {
    {FuzzMathGerman, u"2.5x"},
    {FuzzMathGerman, u"2,5x + sin x; cos x"},
    {FuzzMathRightToLeft, u"\u200Fجا x + قاجا x\u060C س + ص/س"},
    {FuzzMathRightToLeft, u"y=x^2+1"},
    {FuzzMathCustom, u"2.5x + \uF110"},
};

constexpr uint8_t TidyAllFlags = 0x0F << FuzzMathTidyShift;

std::string MathTextSeed(uint8_t selector, const std::u16string& text, bool utf8) {
    std::string seed(1, static_cast<char>(selector | (utf8 ? FuzzMathUtf8 : 0)));
    seed += utf8 ? Utf16ToUtf8(text) : EncodeUtf16(text);
    return seed;
}

} // namespace

std::vector<fuzzseed> MathTextSeeds() {
    std::vector<fuzzseed> seeds;
    size_t index = 0;
    for (const std::u16string& typed : TypedExamples()) {
        // Every fourth text goes in UTF-16LE.
        const bool utf8 = index % 4 != 0;
        seeds.push_back(
            {"typed-" + std::to_string(index++), MathTextSeed(FuzzMathEnglish | TidyAllFlags, typed, utf8)});
    }
    index = 0;
    for (const fuzztextcase& entry : ThreeDimensionalCases) {
        seeds.push_back(
            {"surface-" + std::to_string(index++), MathTextSeed(entry.selector, entry.text, true)});
    }
    index = 0;
    for (const fuzztextcase& entry : LocaleCases) {
        seeds.push_back({"locale-" + std::to_string(index++),
                         MathTextSeed(entry.selector | TidyAllFlags, entry.text, true)});
    }
    return seeds;
}
